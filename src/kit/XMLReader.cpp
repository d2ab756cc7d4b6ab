/*
 * Fetches two XML feeds side by side and writes their values into AdManager and KitServicesLink.
 * For each feed a coroutine waits for the body, an Apply method parses it, and a Read method walks
 * its elements until one fails. Values are stored as they are read, so a stop keeps the earlier
 * ones. Picture downloads start from the readings and resolve their links against the feed's own
 * address, which must therefore be set first. AdManager is looked up again after a picture wait,
 * since it may have gone in the meantime.
 */
#include "kit/XMLReader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

#include "kit/AdManager.h"
#include "kit/FeedAddress.h"
#include "kit/FeedFetch.h"
#include "kit/FeedPictureFetch.h"
#include "kit/KitKeys.h"
#include "kit/KitServicesLink.h"
#include "kit/LCMoreGames.h"
#include "kit/MenuAdPage.h"
#include "kit/WelcomeGiftPage.h"
#include "platform/net/Picture.h"
#include "platform/store/PlayerPrefs.h"

namespace overhill {

namespace {

// The values 3 and 7 give "[3, 7]", and an empty list gives "[]".
std::string ListText(const std::vector<int>& items) { return fmt::format("[{}]", fmt::join(items, ", ")); }

std::string SecondsText(float v) { return fmt::format("{}", v); }

// The notification ids are ids: the listing says that they were set, not what they are.
std::string IdText(const std::string& id) {
  return id.empty() ? "(empty)" : fmt::format("(set, {} characters)", id.size());
}

// Parses body into doc; on failure doc is left empty and the reason (with its line) returned.
std::string Parse(pugi::xml_document& doc, const std::string& body, int& line) {
  // Zero stands for no parse error, and is also the line reported when a well-formed body lacks
  // the expected root.
  line = 0;
  doc.reset();
  const pugi::xml_parse_result result = doc.load_buffer(body.data(), body.size());
  if (result) return {};
  // A failed parse can leave part of a tree behind. Emptying it makes the later root lookup yield
  // a null node, so no half-read feed is applied.
  doc.reset();
  // Held between 0 and the body's size, so that the count below stays inside the text.
  const std::size_t offset = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)),
                                                   body.size());
  line = 1 + static_cast<int>(std::count(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  return result.description();
}

}  // namespace

void XMLReader::ResetStatics() { instance.reset(); }

void XMLReader::Awake() { instance = this; }

void XMLReader::OnDestroy() {
  // Another reader's Awake may have taken the place since; then its entry must stay.
  if (instance.get() == this) instance.reset();
}

void XMLReader::Start() {
  // Each coroutine runs on its own, so a failed fetch of one feed does not hold up the other.
  StartCoroutine(LoadAllCommonXML());
  StartCoroutine(LoadMenuAdXML());
}

// ---- the common feed ----

Coroutine XMLReader::LoadAllCommonXML() {
  AdManager* ad = AdManager::instance.get();
  if (!ad) {
    Log::Warning("XMLReader: no AdManager in the scene; the feeds are not read");
    co_return;
  }
  if (!ad->isWifi_OR_Data_Availble()) {
    Log::Info("No Internet Connection to get XML data");
    co_return;
  }
  Log::Error("------------------------XML Reader Start");
  // Copied before the wait: the AdManager may be gone when the fetch returns, and nothing after it
  // uses ad.
  const std::string address = ad->AllCommonUrl;
  const HttpResult fetched = co_await FeedFetch(address);
  if (!fetched.ok) {
    Log::Error("---------- error DoSomething");
    Log::Infof("common feed not fetched: {}", fetched.error);
    co_return;
  }
  ApplyCommonFeed(fetched.body, address);
}

void XMLReader::ApplyCommonFeed(const std::string& body, const std::string& address) {
  Log::Error("implement code");
  // Set before the reading, because ReadMoreGames may start a download that resolves its link
  // against it.
  commonAddress_ = address;
  commonParseError_ = Parse(commonDoc_, body, commonParseLine_);
  // No return here: the reading still runs on the emptied document, so that the failure is also
  // recorded as a stop in common_.
  if (!commonParseError_.empty())
    Log::Error(fmt::format("----------------Error loading :\n{} (line {})", commonParseError_, commonParseLine_));
  Log::Error("------------------------ loaded");
  common_ = FeedReading(body);
  // Only a handle into commonDoc_: the next Parse resets that document, so MainNode has to be
  // taken anew after each one.
  MainNode = commonDoc_.child("GameData");
  ReadAllCommonXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
  Log::Error("---------- ReadingXmlData ------------");
  FeedReading& r = common_;
  AdManager* ad = AdManager::instance.get();
  if (!ad) return;
  // Both a body that did not parse and one with another root end here; the parse error, if there
  // is one, tells them apart.
  if (!MainNode) {
    r.StopAt("GameData", commonParseError_.empty() ? "no root element <GameData>"
                                                   : "not XML: " + commonParseError_,
             commonParseLine_);
    return Stopped(r, "common");
  }
  // In the feed's order; each step stores what it read and says whether the reading goes on.
  const bool readToTheEnd = ReadPopUpLvls(r, *ad) && ReadCoins(r, *ad) && ReadAdType(r, *ad) &&
                            ReadDesc(r, *ad) && ReadAddelay(r, *ad) && ReadShareLink(r, *ad) &&
                            ReadAdIn(r, *ad) && ReadNotification(r) && ReadMoreGames(*ad);
  // The chain of steps ends at the first false: what earlier steps stored stays in AdManager, and
  // later elements are not read.
  if (!readToTheEnd) Stopped(r, "common");
}

bool XMLReader::ReadPopUpLvls(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "PopUpLvls", n)) return false;
  // The first callback empties the built-in list and the second adds one value at a time, straight
  // into AdManager.
  const bool rates = r.IntegerList(n, "RateInLvls", [&] { ad.RatingPopInLevels.clear(); },
                                   [&](std::size_t, int v) { ad.RatingPopInLevels.push_back(v); });
  // Recorded before the result is checked, so the listing shows what the list holds even when its
  // reading was cut short.
  if (n.attribute("RateInLvls")) r.Stored("RatingPopInLevels", ListText(ad.RatingPopInLevels));
  if (!rates) return false;
  const bool shares = r.IntegerList(n, "ShareInLvls", [&] { ad.SharingPopInLevels.clear(); },
                                    [&](std::size_t, int v) { ad.SharingPopInLevels.push_back(v); });
  if (n.attribute("ShareInLvls")) r.Stored("SharingPopInLevels", ListText(ad.SharingPopInLevels));
  return shares;
}

bool XMLReader::ReadCoins(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "Coins", n)) return false;
  if (!r.Integer(n, "RateCoins", ad.RateCoins, FeedValue::kCount)) return false;
  // Recorded before the next value is read: a stop at ShareCoins leaves RateCoins both set and
  // listed.
  r.Stored("RateCoins", std::to_string(ad.RateCoins));
  if (!r.Integer(n, "ShareCoins", ad.ShareCoins, FeedValue::kCount)) return false;
  r.Stored("ShareCoins", std::to_string(ad.ShareCoins));
  return true;
}

bool XMLReader::ReadAdType(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "AdType", n)) return false;
  // Once a rotation list is replaced its slot may point past the new one: the rotations
  // restart from their first usable slot even when the reading stops inside this element.
  bool replaced = false;
  bool ok = r.IntegerList(n, "RotationType", [&] { ad.RotationAdsList.clear(), replaced = true; },
                          [&](std::size_t, int v) { ad.RotationAdsList.push_back(v); });
  // A stop in the first list leaves the second as it was, but replaced may already be true, so the
  // restart below still has to be reached.
  if (ok) {
    r.Stored("RotationAdsList", ListText(ad.RotationAdsList));
    ok = r.IntegerList(n, "RotationRewardType", [&] { ad.RotationVideoAdsList.clear(), replaced = true; },
                       [&](std::size_t, int v) { ad.RotationVideoAdsList.push_back(v); });
    if (ok) r.Stored("RotationVideoAdsList", ListText(ad.RotationVideoAdsList));
  }
  if (replaced) ad.SetInitialAdIndex();
  return ok;
}

bool XMLReader::ReadDesc(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "Desc", n)) return false;
  if (!r.Attribute(n, "RateDesc", ad.RateDesc)) return false;
  r.Stored("RateDesc", ad.RateDesc);
  if (!r.Attribute(n, "ShareDesc", ad.ShareDesc)) return false;
  r.Stored("ShareDesc", ad.ShareDesc);
  return true;
}

bool XMLReader::ReadAddelay(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "Addelay", n)) return false;
  struct Delay {
    const char* attribute;
    const char* field;
    float* value;
  };
  // Each row ties a feed attribute to the name used in the listing and to the field written. A
  // stop at prelfdelay leaves LcAdDelay and LfAdDelay new, while PreLfAdDelay's successors,
  // LsAdDelay and AdDelay, are not reached.
  for (const Delay& d : {Delay{"lcaddelay", "LcAdDelay", &ad.LcAdDelay}, Delay{"lfaddelay", "LfAdDelay", &ad.LfAdDelay},
                         Delay{"prelfdelay", "PreLfAdDelay", &ad.PreLfAdDelay},
                         Delay{"upldelay", "LsAdDelay", &ad.LsAdDelay}}) {
    if (!r.Seconds(n, d.attribute, *d.value)) return false;
    r.Stored(d.field, SecondsText(*d.value));
  }
  // Not negative, so minus AdDelay always fits.
  if (!r.Integer(n, "Addelay", ad.AdDelay, FeedValue::kCount)) return false;
  // Puts the last advert one full delay before time 0: an AdDelay of 30 gives -30. It must follow
  // the reading of AdDelay.
  ad.LastAdShownTime = -static_cast<float>(ad.AdDelay);
  r.Stored("AdDelay", std::to_string(ad.AdDelay));
  r.Stored("LastAdShownTime", SecondsText(ad.LastAdShownTime));
  return true;
}

bool XMLReader::ReadShareLink(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "shareLink", n)) return false;
  if (!r.Attribute(n, "urlFB", ad.ShareUrl)) return false;
  r.Stored("ShareUrl", ad.ShareUrl);
  return true;
}

bool XMLReader::ReadAdIn(FeedReading& r, AdManager& ad) {
  pugi::xml_node n;
  if (!r.Element(MainNode, "AdIn", n)) return false;
  // Not emptied first, unlike the other lists: values go in place by position, so a slot that no
  // value reaches keeps what it held. The size is passed along because i indexes the slots
  // directly.
  const bool ok = r.IntegerList(n, "pages", [] {}, [&](std::size_t i, int v) { ad.AdInPages[i] = v; },
                                ad.AdInPages.size());
  if (n.attribute("pages"))
    r.Stored("AdInPages", ListText(std::vector<int>(ad.AdInPages.begin(), ad.AdInPages.end())));
  return ok;
}

bool XMLReader::ReadNotification(FeedReading& r) {
  const pugi::xml_node note = MainNode.child("Notification");
  if (!note) return true;  // optional
  // Read into locals first, so that a pair that fails to read leaves the ids held by
  // KitServicesLink alone.
  std::string appId, projectId;
  if (!r.Pair(note, "onesignal", appId, projectId)) return false;
  KitServicesLink::SetNotificationIds(appId, projectId);
  r.Stored("OneSignalAppID", IdText(appId));
  r.Stored("GoogleProjectID", IdText(projectId));
  return true;
}

bool XMLReader::ReadMoreGames(AdManager& ad) {
  const pugi::xml_node more = MainNode.child("moregames");
  if (!more) return true;  // optional: the lists keep what they held
  MoreGamesNode = more;
  ad.MgImgLinkList.clear();
  // Attribute numbers start at 1 and slots at 0, so mgImgLink1 goes to slot 0. A missing attribute
  // adds no slot.
  for (int i = 1; i <= 10; ++i)
    if (pugi::xml_attribute a = more.attribute(("mgImgLink" + std::to_string(i)).c_str()))
      ad.MgImgLinkList.push_back(a.value());
  ad.MgLinkToList.clear();
  // Bounded by the picture links found: with four of them, mgLinkto1 to mgLinkto4 are looked up.
  for (std::size_t i = 1; i <= ad.MgImgLinkList.size(); ++i)
    if (pugi::xml_attribute a = more.attribute(("mgLinkto" + std::to_string(i)).c_str()))
      ad.MgLinkToList.push_back(a.value());
  // One empty slot per picture link, made before the download starts: DownloadImg checks its index
  // against this list, and a null slot means that no picture has come yet.
  ad.MgImgList.assign(ad.MgImgLinkList.size(), nullptr);
  for (std::size_t i = 0; i < ad.MgImgLinkList.size(); ++i)
    common_.Stored(fmt::format("MgImgLinkList[{}]", i), ad.MgImgLinkList[i]);
  for (std::size_t i = 0; i < ad.MgLinkToList.size(); ++i)
    common_.Stored(fmt::format("MgLinkToList[{}]", i), ad.MgLinkToList[i]);
  // Only the first link is started here; each DownloadImg then starts the one after it.
  if (!ad.MgImgLinkList.empty() && downloadPictures) StartCoroutine(DownloadImg(ad.MgImgLinkList[0], 0));
  return true;
}

// ---- the category feed ----

Coroutine XMLReader::LoadMenuAdXML() {
  AdManager* ad = AdManager::instance.get();
  // Silent, because LoadAllCommonXML already warns of a missing AdManager.
  if (!ad) co_return;
  if (!ad->isWifi_OR_Data_Availble()) {
    Log::Info("No Internet Connection to get XML data");
    co_return;
  }
  Log::Error("------------------------MenuAdXML Reader Start");
  const std::string address = ad->MenuAdUrl;
  const HttpResult fetched = co_await FeedFetch(address);
  if (!fetched.ok) {
    Log::Error("---------- error DoSomething");
    Log::Infof("category feed not fetched: {}", fetched.error);
    co_return;
  }
  ApplyCategoryFeed(fetched.body, address);
}

void XMLReader::ApplyCategoryFeed(const std::string& body, const std::string& address) {
  Log::Error("implement code");
  categoryAddress_ = address;
  categoryParseError_ = Parse(categoryDoc_, body, categoryParseLine_);
  if (!categoryParseError_.empty()) {
    Log::Error(fmt::format("----------------Error loading :\n{} (line {})", categoryParseError_, categoryParseLine_));
    // Called here because, with the document emptied, the reading below stops at the missing root
    // and does not get to its own call.
    KitServicesLink::InitOneSignalLocally();
  }
  Log::Error("------------------------ loaded");
  category_ = FeedReading(body);
  MainMenuAdNode = categoryDoc_.child("games");
  ReadMenuAdXmlData();
}

void XMLReader::ReadMenuAdXmlData() {
  FeedReading& r = category_;
  AdManager* ad = AdManager::instance.get();
  if (!ad) return;
  if (!MainMenuAdNode) {
    r.StopAt("games", categoryParseError_.empty() ? "no root element <games>"
                                                  : "not XML: " + categoryParseError_,
             categoryParseLine_);
    return Stopped(r, "category");
  }
  const std::string package = packageIdentifier.empty() ? Application::identifier() : packageIdentifier;
  // The element's name is the package identifier itself. Without such an element the shared
  // "common" one is read, and if that is missing too the reading stops.
  pugi::xml_node game = MainMenuAdNode.child(package.c_str());
  if (game) {
    Log::Info("---------- found");
    // Ids are looked for only in the game's own element, not in "common". A pair that cannot be
    // read ends the whole reading, so the advert's links are not taken either.
    if (game.attribute("onesignal")) {
      std::string appId, projectId;
      if (!r.Pair(game, "onesignal", appId, projectId)) return Stopped(r, "category");
      KitServicesLink::SetNotificationIds(appId, projectId);
      r.Stored("OneSignalAppID", IdText(appId));
      r.Stored("GoogleProjectID", IdText(projectId));
    }
  } else {
    Log::Info("not found");
    if (!r.Element(MainMenuAdNode, "common", game)) return Stopped(r, "category");
  }
  // Shows in the listing which element was used, the package's or "common".
  r.Stored("element", game.name());
  struct Text {
    const char* attribute;
    const char* field;
    std::string* value;
  };
  for (const Text& t : {Text{"mimg", "MenuAdImgLink", &ad->MenuAdImgLink}, Text{"linkto", "MenuAdLinkTo", &ad->MenuAdLinkTo},
                        Text{"MgLink", "MgLink", &ad->MgLink}, Text{"exitLink", "ExitLink", &ad->ExitLink}}) {
    // Writes directly into AdManager, so a stop at linkto leaves the new MenuAdImgLink in place;
    // no picture is fetched then, since the download starts only after the loop.
    if (!r.Attribute(game, t.attribute, *t.value)) return Stopped(r, "category");
    r.Stored(t.field, *t.value);
  }
  KitServicesLink::LoadDummyUrls();
  if (!ad->MenuAdImgLink.empty() && downloadPictures) StartCoroutine(LoadMenuAd());
  KitServicesLink::InitOneSignalLocally();
}

// ---- pictures ----

Coroutine XMLReader::LoadMenuAd() {
  const AdManager* before = AdManager::instance.get();
  if (!before) co_return;
  FeedPicture got = co_await FeedPictureFetch(FeedAddress::Resolve(categoryAddress_, before->MenuAdImgLink));
  const HttpResult& fetched = got.fetched;
  if (!fetched.ok) {
    Log::Info("menuAd not loaded=" + fetched.error);
    co_return;
  }
  // Looked up again, because the AdManager seen before the wait may have been destroyed; before
  // must not be used from here on.
  AdManager* ad = AdManager::instance.get();
  if (!ad) co_return;
  Log::Infof("---------- OpenMenuScene from XML Reader is Menuloaded={}", ad->IsMenuLoaded ? "True" : "False");
  // A body that is not a picture is a failed download: no advert, and no early menu for it.
  std::string why;
  Picture picture = got.Take(&why);
  if (picture.empty()) {
    Log::Info("menuAd not loaded=" + why);
    co_return;
  }
  ad->menuAdImg = std::make_shared<const Picture>(std::move(picture));
  // Done before the menu may be opened below, so the page already holds the picture when the
  // advert is shown.
  if (MenuAdPage* page = MenuAdPage::instance.get()) page->SetMenuAdTexture();
  const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
  const bool giftShowing = gift && gift->isShowing();
  // A gift page on screen goes first, since closing it continues the start-up by itself. The flag
  // is stored as text: only "true" lets the menu open early, and a key not yet stored reads as
  // "false".
  if (!giftShowing && PlayerPrefs::GetString(KitKeys::IsGotWelcomeGift, "false") == "true")
    ad->OpenMenuScene(0, true);
}

int XMLReader::IsFoundMGLink(int Index) const {
  const AdManager* ad = AdManager::instance.get();
  if (!ad || Index < 0 || static_cast<std::size_t>(Index) >= ad->MgImgLinkList.size()) return -1;
  const std::string& address = ad->MgImgLinkList[static_cast<std::size_t>(Index)];
  // With links A, B, A and only slot 0 filled, Index 2 gives 0, while Index 0 gives -1 because
  // slot 2 is still empty.
  for (std::size_t j = 0; j < ad->MgImgLinkList.size(); ++j) {
    if (static_cast<int>(j) == Index) continue;
    // The size check comes before the picture is looked at, since the links and the pictures are
    // separate lists.
    if (ad->MgImgLinkList[j] == address && j < ad->MgImgList.size() && ad->MgImgList[j]) return static_cast<int>(j);
  }
  return -1;
}

// Fills one picture slot, by reuse or by fetching, and then starts the next. The address is taken
// by value: a reference into MgImgLinkList could dangle if another reading cleared that list
// during the wait.
Coroutine XMLReader::DownloadImg(std::string url, int Index) {
  AdManager* ad = AdManager::instance.get();
  if (!ad || Index < 0 || static_cast<std::size_t>(Index) >= ad->MgImgList.size()) co_return;
  const int reuse = IsFoundMGLink(Index);
  // The next link starts inside this one and moves NextMGIndex on, so this link keeps its own.
  const std::size_t nextIndex = static_cast<std::size_t>(Index) + 1;
  NextMGIndex = Index + 1;
  const auto startNext = [this, nextIndex](AdManager& m) {
    // The next slot must have both a target and a picture link; the chain ends at the first one
    // that lacks either.
    if (nextIndex < m.MgLinkToList.size() && nextIndex < m.MgImgLinkList.size())
      StartCoroutine(DownloadImg(m.MgImgLinkList[nextIndex], static_cast<int>(nextIndex)));
  };
  if (reuse >= 0) {
    // Both slots share one decoded picture, and no second fetch is made.
    ad->MgImgList[static_cast<std::size_t>(Index)] = ad->MgImgList[static_cast<std::size_t>(reuse)];
    startNext(*ad);
    co_return;
  }
  FeedPicture got = co_await FeedPictureFetch(FeedAddress::Resolve(commonAddress_, url));
  const HttpResult& fetched = got.fetched;
  // Both checks are repeated after the wait: the AdManager may have gone, and a new reading may
  // have made the list shorter.
  ad = AdManager::instance.get();
  if (!ad || static_cast<std::size_t>(Index) >= ad->MgImgList.size()) co_return;
  // A failed fetch or a body that is not a picture leaves the slot empty; the chain goes on.
  // Only a body that came is decoded: a failed fetch is named by its own failure.
  std::string why;
  Picture picture = fetched.ok ? got.Take(&why) : Picture{};
  if (picture.empty())
    Log::Warningf("more-games picture {} not loaded: {}", Index + 1, fetched.ok ? why : fetched.error);
  else
    ad->MgImgList[static_cast<std::size_t>(Index)] = std::make_shared<const Picture>(std::move(picture));
  // Reached after a failure too, so one bad picture does not cost the ones behind it.
  startNext(*ad);
  // Built once a fetched picture completes the chain (a chain that ends on a reuse builds none).
  LCMoreGames* strip = LCMoreGames::instance.get();
  // With three slots only Index 2 passes, as its nextIndex is 3. CreateMGList sets
  // IsCreatedMGList, which keeps a later chain from building the strip again.
  if (strip && !strip->IsCreatedMGList && nextIndex >= ad->MgImgList.size())
    strip->CreateMGList(static_cast<int>(ad->MgImgList.size()));
}

void XMLReader::Stopped(const FeedReading& reading, const char* feed) const {
  // The stop is empty when the reading was not cut short, and then nothing is logged. An empty
  // attribute or value drops out of the text together with its space, equals sign and quotes.
  const auto& s = reading.stop();
  if (!s) return;
  Log::Warningf("{} feed reading stopped at <{}>{}{} (line {}): {}", feed, s->element,
                s->attribute.empty() ? "" : " " + s->attribute,
                s->value.empty() ? "" : "=\"" + s->value + "\"", s->line, s->reason);
}

}  // namespace overhill
