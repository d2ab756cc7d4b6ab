/*
 * Feeds a file's text to the game's own XMLReader and turns what it recorded into a printed report
 * and an exit code. Run rejects an unreadable path before it touches the engine, then loads the
 * settings, registers the game and builds a temporary object holding an AdManager and the reader.
 * The report draws on two sources: the reading, with its stored values and its stop, and the
 * picture addresses held by the AdManager. The world is reset before that object is made and again
 * once the report is written.
 */
#include "app/FeedCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "game/Game.h"
#include "kit/AdManager.h"
#include "kit/FeedAddress.h"
#include "kit/XMLReader.h"
#include "platform/engine/Engine.h"

namespace overhill {
namespace {

// A common feed's pictures are a list, while a category feed has a single address, left out when
// it is empty.
void ListPictures(const AdManager& ad, bool common, const std::filesystem::path& folder, std::ostream& out) {
  std::vector<std::string> addresses;
  if (common)
    addresses = ad.MgImgLinkList;
  else if (!ad.MenuAdImgLink.empty())
    addresses.push_back(ad.MenuAdImgLink);
  for (const std::string& address : addresses) {
    // A relative address is fetched from beside the feed wherever it is served.
    const std::string resolved = FeedAddress::Resolve("bundled:/ads2018/feed.xml", address);
    if (!FeedAddress::IsBundled(resolved)) {
      out << "  picture " << address << ": fetched from there by the game\n";
      continue;
    }
    // BundledFile may give no file at all, so the result is tested before it is dereferenced; both
    // that case and a missing file are listed as not found.
    const auto file = FeedAddress::BundledFile(resolved, folder.string());
    const bool found = file && std::filesystem::is_regular_file(*file);
    out << "  picture " << address << (found ? ": found beside the feed\n" : ": NOT found beside the feed\n");
  }
}

}  // namespace

int FeedCheck::Run(const FeedCheckOptions& options, std::ostream& out) {
  const bool common = options.kind == "common";
  // A folder opens as an empty stream, which would read as a feed with no document.
  std::error_code ec;
  if (std::filesystem::is_directory(options.file, ec)) {
    out << "feed check: " << options.file << " is a folder, not a feed file\n";
    return 2;
  }
  std::ifstream in(options.file, std::ios::binary);
  if (!in) {
    out << "feed check: cannot read " << options.file << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();

  Log::SetStderr(false);
  SceneLoader::SetAssetsDir(AssetsDir());
  Settings::Load(AssetsDir() + "/settings.json", options.settingsFile);
  RegisterGame();
  Frame::ResetWorld();
  GameObject* kit = GameObject::Create("FeedCheck");
  AdManager* ad = kit->AddComponent<AdManager>();
  XMLReader* reader = kit->AddComponent<XMLReader>();
  // Set before the feed is applied, since this check looks for the pictures itself in
  // ListPictures.
  reader->downloadPictures = false;
  reader->packageIdentifier = options.package;
  // Used only in the report's heading; the reader was given the option as it stands, even when
  // empty.
  const std::string package = options.package.empty() ? Application::identifier() : options.package;

  if (common)
    reader->ApplyCommonFeed(text.str(), "bundled:/ads2018/allcomman.xml");
  else
    reader->ApplyCategoryFeed(text.str(), "bundled:/ads2018/feed.xml");
  const FeedReading& reading = common ? reader->commonReading() : reader->categoryReading();

  out << options.file << ", read as the " << (common ? "common feed" : "category feed for " + package)
      << ":\n";
  for (const FeedStored& s : reading.stored()) out << "  " << s.field << " = " << s.value << "\n";
  ListPictures(*ad, common, std::filesystem::path(options.file).parent_path(), out);
  int code = 0;
  if (const auto& stop = reading.stop()) {
    out << "stopped at <" << stop->element << ">";
    if (!stop->attribute.empty()) out << " attribute " << stop->attribute;
    if (!stop->value.empty()) out << " value \"" << stop->value << "\"";
    if (stop->line > 0) out << " (line " << stop->line << ")";
    out << ": " << stop->reason << "\n";
    out << "everything after it keeps the game's built-in defaults\n";
    code = 1;
  } else {
    out << "read to the end\n";
  }
  Frame::ResetWorld();
  Log::SetStderr(true);
  return code;
}

}  // namespace overhill
