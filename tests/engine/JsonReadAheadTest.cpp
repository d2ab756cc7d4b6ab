// A scene read ahead is what the load would have read itself: the same document, the prefabs it
// names read after it, the same error for a broken file, and taken once, so that the next load
// reads the file as it is then. The browser's build reads nothing ahead.
#include "platform/engine/JsonReadAhead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/SceneLoader.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

namespace fs = std::filesystem;

class JsonReadAheadTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no threads in the browser: nothing is read ahead";
#endif
    savedAssets_ = SceneLoader::AssetsDir();
    assets_ = profileDir / "assets";
    fs::create_directories(assets_ / "prefabs");
    SceneLoader::SetAssetsDir(assets_.string());
  }
  void TearDown() override {
    JsonReadAhead::ResetStatics();
    if (!savedAssets_.empty()) SceneLoader::SetAssetsDir(savedAssets_);
    TestWorld::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(assets_ / relative) << text;
  }
  std::string Full(const std::string& relative) const { return (assets_ / relative).string(); }

  // The message a plain read of the file throws, or "" when it reads.
  static std::string PlainReadError(const std::string& relative) {
    try {
      SceneLoader::ReadFile(relative);
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }

 private:
  fs::path assets_;
  std::string savedAssets_;
};

TEST_F(JsonReadAheadTest, TheLoadTakesTheSceneAndItsPrefabsOnceEach) {
  Write("prefabs/Box.json", R"({"version": 1, "object": {"name": "Box"}})");
  Write("Scene.json",
        R"({"version": 1, "objects": [{"name": "A", "children": [{"prefab": "prefabs/Box.json"}]}]})");
  JsonReadAhead::Start("Scene.json");
  JsonReadAhead::WaitForReads();
  const auto scene = JsonReadAhead::Take(Full("Scene.json"));
  ASSERT_TRUE(scene);
  EXPECT_EQ(*scene, SceneLoader::ReadFile("Scene.json"));
  const auto box = JsonReadAhead::Take(Full("prefabs/Box.json"));
  ASSERT_TRUE(box);
  EXPECT_EQ((*box)["object"]["name"], "Box");

  // Taken: a later load reads the file as it stands now.
  EXPECT_FALSE(JsonReadAhead::Take(Full("Scene.json")));
  Write("Scene.json", R"({"version": 1, "objects": [{"name": "B"}]})");
  EXPECT_EQ((*SceneLoader::ReadShared("Scene.json"))["objects"][0]["name"], "B");
}

TEST_F(JsonReadAheadTest, ABrokenFileFailsItsLoadAsAPlainReadWould) {
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"Cut.json", R"({"version": 1, "objects": [)"},
      {"Empty.json", "  \n"},
      {"Old.json", R"({"version": 0, "objects": []})"},
      {"Missing.json", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.text) Write(c.file, c.text);
    const std::string expected = PlainReadError(c.file);
    ASSERT_FALSE(expected.empty());
    JsonReadAhead::Start(c.file);
    JsonReadAhead::WaitForReads();  // the thread's own read met the fault
    try {
      SceneLoader::ReadShared(c.file);
      ADD_FAILURE() << "the load read a broken file";
    } catch (const SceneError& e) {
      EXPECT_EQ(e.what(), expected);
    }
  }
}

TEST_F(JsonReadAheadTest, ALoadThatComesBeforeTheThreadReadsTheFileItself) {
  Write("Scene.json", R"({"version": 1, "objects": [{"prefab": "prefabs/Box.json"}]})");
  Write("prefabs/Box.json", R"({"version": 1, "object": {"name": "Box"}})");
  // However far the thread got, the load reads the same documents, and nothing is left over.
  for (int i = 0; i < 20; ++i) {
    JsonReadAhead::Start("Scene.json");
    EXPECT_EQ(*SceneLoader::ReadShared("Scene.json"), SceneLoader::ReadFile("Scene.json"));
    JsonReadAhead::WaitForReads();
    EXPECT_EQ((*SceneLoader::ReadShared("prefabs/Box.json"))["object"]["name"], "Box");
    EXPECT_FALSE(JsonReadAhead::Take(Full("Scene.json")));
    EXPECT_FALSE(JsonReadAhead::Take(Full("prefabs/Box.json")));
  }
}

TEST_F(JsonReadAheadTest, AWorldResetForgetsWhatNoLoadTook) {
  Write("Scene.json", R"({"version": 1, "objects": []})");
  JsonReadAhead::Start("Scene.json");
  Frame::ResetWorld();
  EXPECT_FALSE(JsonReadAhead::Take(Full("Scene.json")));
}

}  // namespace
}  // namespace overhill::test
