// Both feeds and their pictures fetched for real: from the feed routes of `overhill feeds
// serve` on a cpp-httplib server on 127.0.0.1, from servers that fail, stall or answer with
// something that is not XML, and from the bundled tree.
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "KitFeedFixture.h"
#include "app/FeedsServe.h"
#include "kit/LCMoreGames.h"
#include "kit/MenuAdPage.h"
#include "platform/net/Http.h"
#include "platform/widgets/Image.h"
#include "support/LocalHttpServer.h"
#include "support/FileText.h"

namespace overhill::test {
namespace {

// Runs the kit's feed reader, menu advert and more-games strip against two local HTTP servers and
// checks what they end up holding. One server plays the fault chosen in answer or hands out the
// texts in bodies; the other carries the real feed routes over the bundled folder. A kit test
// prepares its answer and bodies, calls StartKit with a server's address or an empty one, then
// steps frames until the result can be checked. The handlers run beside the test's thread, so what
// both touch is atomic or guarded by mutex.
const std::string kFeeds = std::string(OVERHILL_ASSETS_DIR) + "/feeds";

// SetUp starts both servers, but the kit fetches nothing until StartKit builds it. That gap is
// where a test chooses answer, fills bodies and stores preferences.
class FeedFetchingTest : public KitFeedFixture {
 protected:
  // How the test server answers every request under /ads2018/.
  enum class Answer { Status500, NotXml, Slow, Custom };

  void SetUp() override {
    KitFeedFixture::SetUp();
    // The capture is the path below /ads2018/, so a request for /ads2018/p.png looks up "p.png" in
    // bodies. answer is read anew for each request.
    server.server().Get(R"(/ads2018/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string path = req.matches[1];
      switch (answer.load()) {
        case Answer::Status500:
          res.status = 500;
          res.set_content("server trouble", "text/plain");
          return;
        case Answer::NotXml:
          // The status stays a success and the tags stay unclosed, so the fetch works and the
          // failure has to come from the parser.
          res.set_content("<html><body>Sorry, we moved", "text/html");
          return;
        case Answer::Slow:
          // Waits at most 3000 times 5 ms, about 15 seconds, and goes on as soon as release is
          // set.
          for (int i = 0; i < 3000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          res.set_content(ReadFile(kFeeds + "/" + path), "application/xml");
          return;
        case Answer::Custom: {
          std::lock_guard<std::mutex> lock(mutex);
          // Counted before the lookup, so a request answered with 404 counts too.
          ++requests[path];
          const auto it = bodies.find(path);
          if (it == bodies.end()) {
            res.status = 404;
            return;
          }
          res.set_content(it->second, "application/octet-stream");
          return;
        }
      }
    });
    ASSERT_TRUE(server.Start());
    // The routes of `overhill feeds serve` over the bundled feed folder.
    FeedsServe::Mount(feedsServer.server(), kFeeds, [this](const std::string& line) {
      // Called while the feed server handles a request, so the list is shared with the test's
      // thread.
      std::lock_guard<std::mutex> lock(mutex);
      served.push_back(line);
    });
    ASSERT_TRUE(feedsServer.Start());
    // An empty menu scene, for the early opening of the menu.
    const auto empty = profileDir / "Empty.json";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a scene is loaded from it.
    std::ofstream(empty) << R"({"version": 1, "objects": []})";
    SceneManager::SetBuildList({{"Startup", empty.string()}, {"Menu", empty.string()}});
  }
  void TearDown() override {
    // release comes before Stop, because a handler still in the Slow loop could hold up the
    // shutdown for seconds. Both servers stop before the base teardown, as their handlers use this
    // fixture.
    release = true;
    server.Stop();
    feedsServer.Stop();
    KitFeedFixture::TearDown();
  }

  // The kit with its promotion screens, fetching from prefix on the test server.
  void StartKit(const std::string& host) {
    // The address must be stored before MakeKit, since the kit made there fetches from it.
    Settings::Set("kit.configHost", host);
    MakeKit(true);
    GameObject* page = GameObject::Create("MenuAd");
    // Kept across scene loads: the menu can open during a test, and the checks still use
    // menuAdImage and strip afterwards.
    DontDestroyOnLoad(page);
    GameObject* picture = GameObject::Create("MenuAdClick");
    picture->transform().SetParent(&page->transform());
    menuAdImage = picture->AddComponent<Image>();
    MenuAdPage* menuAd = page->AddComponent<MenuAdPage>();
    menuAd->MenuAdImg = menuAdImage;
    GameObject* stripObject = GameObject::Create("LCMoreGames");
    DontDestroyOnLoad(stripObject);
    strip = stripObject->AddComponent<LCMoreGames>();
    // Ten entries, MGBtnClick1 to MGBtnClick10, each with a Picture child. The feeds used here
    // name at most four games, so there are more entries than games.
    for (int i = 0; i < 10; ++i) {
      GameObject* entry = GameObject::Create("MGBtnClick" + std::to_string(i + 1));
      entry->transform().SetParent(&stripObject->transform());
      GameObject* pic = GameObject::Create("Picture");
      pic->transform().SetParent(&entry->transform());
      pic->AddComponent<Image>();
      strip->MGList.push_back(entry);
    }
  }

  // Steps frames, letting real time pass, until done() holds (bounded so a fault cannot hang).
  template <typename Done>
  bool StepUntil(Done done, double seconds = 20) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done() is tested before the clock, so a condition that already holds needs no frame, and one
    // met by the last step still counts.
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Step();
      // Frames alone pass too fast for a fetch over a socket; the pause gives the server and the
      // fetch time to work.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool AllPictures() const {
    // An empty list counts as not ready. Otherwise the loop would find no gap in it and report
    // success before the common feed was read.
    if (!ad->menuAdImg || ad->MgImgList.empty()) return false;
    for (const auto& p : ad->MgImgList)
      if (!p) return false;
    return true;
  }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    // A path that was never asked for gives 0, as operator[] adds a zero entry.
    return requests[path];
  }
  static std::string Png() { return ReadFile(kFeeds + "/pictures/more-games-1.png"); }

  LocalHttpServer server;
  LocalHttpServer feedsServer;
  // With Custom and nothing in bodies, a request gets a 404.
  std::atomic<Answer> answer{Answer::Custom};
  std::atomic<bool> release{false};
  // Guards requests and served, which the handlers write. Tests fill bodies without it, which
  // works only because they do so before StartKit sends the first request.
  std::mutex mutex;
  std::map<std::string, std::string> bodies;
  std::map<std::string, int> requests;
  std::vector<std::string> served;
  // Set by StartKit and owned by its game object, so it is null in a test that starts no kit.
  Image* menuAdImage = nullptr;
  LCMoreGames* strip = nullptr;
};

TEST_F(FeedFetchingTest, BothFeedsAndTheirPicturesArriveFromTheServedFeedFolder) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  StartKit(feedsServer.Url(""));
  // The advert's picture comes through the category feed and the strip through the common one, and
  // either may finish last, so the wait covers both.
  ASSERT_TRUE(StepUntil([&] { return AllPictures() && strip->IsCreatedMGList; }));
  EXPECT_EQ(ad->MgImgList.size(), 4u);
  EXPECT_EQ(strip->MgListCount, 4);
  EXPECT_EQ(menuAdImage->picture, ad->menuAdImg) << "the advert's picture is on its page";
  EXPECT_EQ(ad->MgImgList[0]->width(), 400);
  // The pictures were asked for beside the feeds, under the host's feed folder.
  std::vector<std::string> lines;
  {
    // Copied under the lock, so that the searches below do not hold up a handler.
    std::lock_guard<std::mutex> lock(mutex);
    lines = served;
  }
  for (const char* path : {"/ads2018/allcomman.xml", "/ads2018/Driving.xml", "/ads2018/pictures/menu-advert.png",
                           "/ads2018/pictures/more-games-4.png"}) {
    bool seen = false;
    for (const auto& l : lines) seen = seen || l.find(std::string("GET ") + path + " 200") != std::string::npos;
    EXPECT_TRUE(seen) << path;
  }
  EXPECT_TRUE(Logged("---------- OpenMenuScene from XML Reader is Menuloaded=False"));
  EXPECT_TRUE(StepUntil([&] { return ad->IsMenuLoaded; }, 5)) << "the advert's arrival opens the menu at once";
}

TEST_F(FeedFetchingTest, TheServeRoutesAnswerOnlyFromTheFeedFolder) {
  httplib::Client client("127.0.0.1", feedsServer.port());
  struct Case {
    const char* path;
    int status;
  };
  // Two real files answer 200. The rest must give 404: a missing file, a folder, paths that climb
  // out with ".." written plainly or as %2e%2e, and a path without the /ads2018 prefix.
  for (const Case& c : {Case{"/ads2018/allcomman.xml", 200}, Case{"/ads2018/pictures/menu-advert.png", 200},
                        Case{"/ads2018/missing.xml", 404}, Case{"/ads2018/pictures/", 404},
                        Case{"/ads2018/../settings.json", 404}, Case{"/ads2018/%2e%2e/settings.json", 404},
                        Case{"/ads2018/pictures/../../settings.json", 404}, Case{"/allcomman.xml", 404}}) {
    const auto res = client.Get(c.path);
    // A result without a response must not be dereferenced, so a failed connection ends the test
    // here.
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
  }
  EXPECT_EQ(client.Get("/ads2018/Driving.xml")->get_header_value("Content-Type"), "application/xml");
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_FALSE(served.empty());
  // rfind with position 0 can match only at the start, so this checks a prefix; the rest of the
  // line after the status is left open.
  EXPECT_EQ(served.front().rfind("GET /ads2018/allcomman.xml 200 ", 0), 0u) << served.front();
}

TEST_F(FeedFetchingTest, AServerErrorLeavesTheDefaults) {
  answer = Answer::Status500;
  StartKit(server.Url(""));
  // Both failures must be logged first, or the checks for untouched defaults could pass merely
  // because a fetch was still under way.
  ASSERT_TRUE(StepUntil([&] { return LogIndex("category feed not fetched") >= 0 && LogIndex("common feed not fetched") >= 0; }));
  EXPECT_TRUE(Logged("---------- error DoSomething"));
  EXPECT_TRUE(Logged("HTTP 500"));
  EXPECT_EQ(ad->RotationAdsList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ad->AdDelay, 90);
  EXPECT_TRUE(ad->MenuAdImgLink.empty());
  EXPECT_TRUE(ad->MgImgList.empty());
  // A failed fetch starts no notifications, unlike a body that arrives and does not parse, which
  // starts them once.
  EXPECT_EQ(notificationStarts, 0);
}

TEST_F(FeedFetchingTest, ASlowServerHoldsNoFrame) {
  answer = Answer::Slow;
  StartKit(server.Url(""));
  const long long before = Time::frameCount;
  const auto start = std::chrono::steady_clock::now();
  // The handler holds its answer for up to 15 seconds, so a single frame that waited for it would
  // break the 5 second limit below.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(Time::frameCount - before, 20);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "a frame waited for the server";
  EXPECT_TRUE(ad->MenuAdImgLink.empty());
  // One request for each feed is still open after the 20 frames.
  EXPECT_EQ(Http::pending(), 2);
  // Lets both handlers answer, which shows that the waiting requests were alive and still deliver
  // their feeds.
  release = true;
  ASSERT_TRUE(StepUntil([&] { return !ad->MenuAdImgLink.empty() && ad->MgImgLinkList.size() == 4; }));
}

TEST_F(FeedFetchingTest, ABodyThatIsNotXmlIsAParseFailure) {
  answer = Answer::NotXml;
  StartKit(server.Url(""));
  // Waits for a recorded stop in both readings, which a fetch that merely failed would not show as
  // a parse error.
  ASSERT_TRUE(StepUntil([&] { return reader->commonReading().stop() && reader->categoryReading().stop(); }));
  EXPECT_TRUE(Logged("----------------Error loading :\n"));
  EXPECT_NE(reader->commonReading().stop()->reason.find("not XML"), std::string::npos);
  EXPECT_EQ(ad->RotationAdsList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(notificationStarts, 1) << "a category feed that does not parse still starts notifications";
}

TEST_F(FeedFetchingTest, PicturesAreFetchedOnceAndABadOneLeavesAnEmptySlot) {
  bodies["allcomman.xml"] = R"(<GameData>
    <PopUpLvls RateInLvls="1" ShareInLvls="2"/><Coins RateCoins="1" ShareCoins="1"/>
    <AdType RotationType="1" RotationRewardType="1"/><Desc RateDesc="" ShareDesc=""/>
    <Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="1"/>
    <shareLink urlFB=""/><AdIn pages="1"/>
    <moregames mgImgLink1="p.png" mgImgLink2="p.png" mgImgLink3="bad.png" mgImgLink4="q.png"
               mgLinkto1="market://1" mgLinkto2="market://2" mgLinkto3="market://3" mgLinkto4="market://4"/>
  </GameData>)";
  bodies["Driving.xml"] = R"(<games><common mimg="bad.png" linkto="" MgLink="" exitLink=""/></games>)";
  bodies["p.png"] = Png();
  bodies["q.png"] = Png();
  bodies["bad.png"] = "this is not a picture";
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  answer = Answer::Custom;
  StartKit(server.Url(""));
  // The chain is p, p, bad, q. It ends on a newly downloaded picture, and that builds the strip;
  // compare the chain that ends on a repeat.
  ASSERT_TRUE(StepUntil([&] { return strip->IsCreatedMGList; }));
  EXPECT_EQ(Requests("p.png"), 1) << "a repeated address reuses the picture";
  EXPECT_TRUE(ad->MgImgList[0]);
  EXPECT_EQ(ad->MgImgList[1], ad->MgImgList[0]);
  EXPECT_FALSE(ad->MgImgList[2]) << "a body that is no picture leaves its slot empty";
  EXPECT_TRUE(ad->MgImgList[3]) << "and the chain goes on";
  // The count follows the addresses, so the slot without a picture is included.
  EXPECT_EQ(strip->MgListCount, 4);
  // The menu advert's body was no picture either: no advert, and no early menu for it.
  ASSERT_TRUE(StepUntil([&] { return Logged("menuAd not loaded="); }));
  EXPECT_FALSE(ad->menuAdImg);
  // A few more frames, so that a menu opened late by mistake would show in the two checks below.
  Step(5);
  EXPECT_FALSE(Logged("IsFromXml=True"));
  EXPECT_FALSE(ad->IsMenuLoaded);
}

TEST_F(FeedFetchingTest, APictureThatCouldNotBeFetchedIsNamedByWhyNotByADecodingOfNothing) {
  bodies["allcomman.xml"] = R"(<GameData>
    <PopUpLvls RateInLvls="1" ShareInLvls="2"/><Coins RateCoins="1" ShareCoins="1"/>
    <AdType RotationType="1" RotationRewardType="1"/><Desc RateDesc="" ShareDesc=""/>
    <Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="1"/>
    <shareLink urlFB=""/><AdIn pages="1"/>
    <moregames mgImgLink1="gone.png" mgImgLink2="q.png" mgLinkto1="market://1" mgLinkto2="market://2"/>
  </GameData>)";
  bodies["Driving.xml"] = R"(<games><common mimg="" linkto="" MgLink="" exitLink=""/></games>)";
  bodies["q.png"] = Png();
  answer = Answer::Custom;
  StartKit(server.Url(""));
  // gone.png has no entry in bodies and gets a 404, yet the chain goes on to q.png and builds the
  // strip.
  ASSERT_TRUE(StepUntil([&] { return strip->IsCreatedMGList; }));
  EXPECT_FALSE(ad->MgImgList[0]);
  EXPECT_TRUE(ad->MgImgList[1]) << "the chain goes on past a failed fetch";
  // The log counts pictures from 1, so picture 1 is slot 0 of MgImgList.
  EXPECT_TRUE(Logged("more-games picture 1 not loaded: "));
  EXPECT_FALSE(Logged("Picture not decoded")) << "no body came, so none was decoded";
}

TEST_F(FeedFetchingTest, AChainEndingOnARepeatedPictureDoesNotBuildTheStrip) {
  bodies["allcomman.xml"] = R"(<GameData>
    <PopUpLvls RateInLvls="1" ShareInLvls="2"/><Coins RateCoins="1" ShareCoins="1"/>
    <AdType RotationType="1" RotationRewardType="1"/><Desc RateDesc="" ShareDesc=""/>
    <Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="1"/>
    <shareLink urlFB=""/><AdIn pages="1"/>
    <moregames mgImgLink1="p.png" mgImgLink2="q.png" mgImgLink3="p.png"
               mgLinkto1="market://1" mgLinkto2="market://2" mgLinkto3="market://3"/>
  </GameData>)";
  bodies["Driving.xml"] = R"(<games><common mimg="" linkto="" MgLink="" exitLink=""/></games>)";
  bodies["p.png"] = Png();
  bodies["q.png"] = Png();
  answer = Answer::Custom;
  StartKit(server.Url(""));
  // The third address repeats the first, so its slot is filled without a download. Waiting for
  // that slot proves the chain reached its end before the strip is checked.
  ASSERT_TRUE(StepUntil([&] { return ad->MgImgList.size() == 3 && ad->MgImgList[2]; }));
  Step(5);
  EXPECT_EQ(ad->MgImgList[2], ad->MgImgList[0]);
  EXPECT_FALSE(strip->IsCreatedMGList);
  EXPECT_EQ(Requests("p.png"), 1);
  EXPECT_FALSE(ad->menuAdImg) << "an empty mimg downloads no advert";
}

TEST_F(FeedFetchingTest, OfflineNothingIsFetched) {
  Application::SetOffline(true);
  StartKit(feedsServer.Url(""));
  Step(30);
  // Restored before the checks, since the setting is global and would otherwise reach later tests.
  Application::SetOffline(false);
  EXPECT_EQ(LogIndex("No Internet Connection to get XML data") >= 0, true);
  EXPECT_EQ(Http::pending(), 0);
  std::lock_guard<std::mutex> lock(mutex);
  // The feed server was running and its address was set, so an empty list means that no request
  // was sent.
  EXPECT_TRUE(served.empty());
}

TEST_F(FeedFetchingTest, AnEmptyHostReadsTheBundledFeedsThroughTheSameReader) {
  StartKit("");
  ASSERT_TRUE(StepUntil([&] { return AllPictures() && strip->IsCreatedMGList; }));
  EXPECT_EQ(ad->MgImgList.size(), 4u);
  EXPECT_EQ(ad->menuAdImg->width(), 960);
  std::lock_guard<std::mutex> lock(mutex);
  // The feed server runs here too, so a request sent to it by mistake would be listed.
  EXPECT_TRUE(served.empty()) << "the bundled feeds need no network";
}

}  // namespace
}  // namespace overhill::test
