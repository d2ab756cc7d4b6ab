#pragma once
// A test world that loads small scenes written in the test as the Menu or MainGame scene, with
// a real sound manager on the game's sound files, and records what the kit would be told.
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/engine/JsonReadAhead.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TestWorld.h"
#include "ui/AdManagerLink.h"

namespace overhill::test {

class ScreenFixture : public TestWorld {
 public:
  // The sound manager object: music on "Sound/Music", effects on "Sound/S1" ... "Sound/S4".
  static Json SoundObject();

 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
  }

  static Json SoundObjectImpl() {
    Json children = Json::array();
    for (const char* name : {"Music", "S1", "S2", "S3", "S4"})
      children.push_back({{"name", name},
                          {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}});
    Json manager = {{"type", "SoundManager"},
                    {"MUSICSOURCE", {"Sound/Music"}},
                    {"SORUCE1", "Sound/S1"},
                    {"SOURCE2", "Sound/S2"},
                    {"SOURCE3", "Sound/S3"},
                    {"SOURCE4", "Sound/S4"},
                    {"bg_music_clip",
                     {"sounds/music0.ogg", "sounds/music1.ogg", "sounds/music2.ogg"}},
                    {"source1clips", {"sounds/click.wav", "sounds/engine.wav", "sounds/crash.wav"}},
                    {"source2clips", {"sounds/idle.wav", "sounds/engine.wav"}},
                    {"source3clips", {"sounds/click.wav"}},
                    {"source4clips", {"sounds/engine.wav"}}};
    return {{"name", "Sound"}, {"components", {manager}}, {"children", children}};
  }

  // Writes the objects as a scene file and loads it under that scene name.
  void LoadScene(const std::string& sceneName, const Json& objects) {
    const auto file = profileDir / (sceneName + ".json");
    // Every scene is this one file: a read ahead by the last scene's pages holds its old text.
    JsonReadAhead::ResetStatics();
    std::ofstream(file) << Json{{"version", 1}, {"objects", objects}}.dump();
    SceneManager::SetBuildList({{"Startup", file.string()},
                                {"Menu", file.string()},
                                {"MainGame", file.string()}});
    SceneManager::LoadNow(SceneManager::IndexOf(sceneName));
  }

  // Records every report to the kit, as if an AdManager existed.
  void AttachKit() {
    AdManagerLink::runActions = [this](int page, int level, int score) {
      kitCalls.emplace_back(page, level, score);
    };
    AdManagerLink::showLCMoreGames = [this] { ++moreGamesShown; };
    AdManagerLink::hideLCMoreGames = [] {};
  }

  static GameObject* Object(const std::string& name) { return GameObject::Find(name); }
  AudioSource* MusicPlayer() { return Object("Music")->GetComponent<AudioSource>(); }
  // The music clip's name and loop flag while it plays, or "" when silent.
  std::pair<std::string, bool> Music() {
    AudioSource* m = MusicPlayer();
    if (!m->isPlaying() || !m->clip) return {"", false};
    return {m->clip->name(), m->loop};
  }

  std::vector<std::tuple<int, int, int>> kitCalls;
  int moreGamesShown = 0;
};

inline Json ScreenFixture::SoundObject() { return SoundObjectImpl(); }

}  // namespace overhill::test
