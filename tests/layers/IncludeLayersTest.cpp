// The include rules of the layers, checked on the source tree by folder kind, so new folders
// are held to them as soon as they exist:
//   - the libraries behind the platform (SDL, Box2D, curl, OpenAL) are included only in
//     src/platform and src/app;
//   - src/platform never includes game code (or src/app);
//   - game code (every other folder of src/) never includes src/app.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

enum class Kind { Platform, App, Game };

Kind KindOf(const fs::path& relative) {  // relative to src/
  const std::string top = relative.begin()->string();
  if (top == "platform") return Kind::Platform;
  if (top == "app") return Kind::App;
  return Kind::Game;
}

bool IsPlatformLibraryHeader(const std::string& header) {
  static const std::regex kHeaders(R"((SDL2/.*|SDL(_\w+)?\.h|box2d/.*|curl/.*|AL/.*|al\.h|alc\.h|efx\.h))");
  return std::regex_match(header, kHeaders);
}

// Every include of the tree under srcRoot that breaks a rule, as "file:line: why".
std::vector<std::string> LayerFaults(const fs::path& srcRoot) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
    const fs::path rel = fs::relative(entry.path(), srcRoot);
    if (rel.begin() == std::prev(rel.end())) continue;  // files at src/ itself belong to no layer
    const Kind kind = KindOf(rel);
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string header = m[2];
      const std::string where = rel.generic_string() + ":" + std::to_string(number) + ": ";
      if (kind == Kind::Game && IsPlatformLibraryHeader(header)) {
        faults.push_back(where + header + " is a platform library; game code uses src/platform");
        continue;
      }
      if (m[1] != "\"") continue;
      // A quoted include names a file next to this one or from src/.
      fs::path target = entry.path().parent_path() / header;
      if (!fs::exists(target)) target = srcRoot / header;
      if (!fs::exists(target)) continue;
      const fs::path targetRel = fs::relative(fs::weakly_canonical(target), fs::canonical(srcRoot));
      if (targetRel.empty() || *targetRel.begin() == "..") continue;
      const Kind targetKind = KindOf(targetRel);
      if (kind == Kind::Platform && targetKind != Kind::Platform)
        faults.push_back(where + header + ": src/platform never includes game or app code");
      if (kind == Kind::Game && targetKind == Kind::App)
        faults.push_back(where + header + ": game code never includes src/app");
    }
  }
  return faults;
}

TEST(IncludeLayers, TheSourceTreeKeepsTheLayerRules) {
  const auto faults = LayerFaults(fs::path(OVERHILL_SOURCE_DIR) / "src");
  for (const auto& f : faults) ADD_FAILURE() << f;
}

// The checker itself, on small trees that break each rule once.
TEST(IncludeLayers, EachKindOfBreachIsFoundAndNamed) {
  const fs::path root = fs::temp_directory_path() / ("overhill-layers-" + std::to_string(getpid()));
  fs::remove_all(root);
  const auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  write("platform/engine/Log.h", "#include <string>\n");
  write("platform/render/Draw.cpp", "#include <SDL.h>\n#include \"platform/engine/Log.h\"\n");
  write("app/Main.h", "#include <SDL.h>\n");
  write("kit/Good.cpp", "#include \"platform/engine/Log.h\"\n#include <nlohmann/json.hpp>\n");
  // One breach per file, in folders that a list of today's folders would not know.
  write("services/Bad.cpp", "#include <SDL2/SDL_mixer.h>\n");
  write("kit/Physics.h", "  #  include <box2d/box2d.h>\n");
  write("newgame/Net.cpp", "#include <curl/curl.h>\n");
  write("newgame/Sound.cpp", "#include <AL/al.h>\n");
  write("platform/sdk/Ads.cpp", "#include \"kit/Good.cpp\"\n");
  write("platform/net/Fetch.cpp", "#include \"app/Main.h\"\n");
  write("kit/Front.cpp", "#include \"app/Main.h\"\n");
  write("kit/Near.cpp", "#include \"Physics.h\"\n");  // next to it, in its own layer: fine

  const auto faults = LayerFaults(root);
  const std::vector<std::string> expected = {
      "services/Bad.cpp:1: SDL2/SDL_mixer.h is a platform library",
      "kit/Physics.h:1: box2d/box2d.h is a platform library",
      "newgame/Net.cpp:1: curl/curl.h is a platform library",
      "newgame/Sound.cpp:1: AL/al.h is a platform library",
      "platform/sdk/Ads.cpp:1: kit/Good.cpp: src/platform never includes game or app code",
      "platform/net/Fetch.cpp:1: app/Main.h: src/platform never includes game or app code",
      "kit/Front.cpp:1: app/Main.h: game code never includes src/app",
  };
  EXPECT_EQ(faults.size(), expected.size());
  for (const auto& e : expected) {
    bool found = false;
    for (const auto& f : faults) found |= f.rfind(e, 0) == 0;
    EXPECT_TRUE(found) << "not found: " << e;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace overhill::test
