// Clips from files: the game's own sounds, scene fields naming them, and files that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class AudioClips : public TestWorld {};

// The shipped sounds: lengths as the game needs them, loud enough, never clipped, and the loops
// join without a jump at the seam.
TEST_F(AudioClips, TheGamesSoundsLoadAndLoopCleanly) {
  struct Case {
    const char* path;
    float minSeconds, maxSeconds;
    bool loops;
  };
  const Case cases[] = {
      {"sounds/music0.ogg", 10, 30, true},  {"sounds/music1.ogg", 10, 30, true},
      {"sounds/music2.ogg", 1, 8, false},   {"sounds/crash.wav", 0.3f, 3, false},
      {"sounds/click.wav", 0.01f, 0.3f, false}, {"sounds/engine.wav", 0.2f, 3, true},
      {"sounds/idle.wav", 0.2f, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto clip = AudioClip::LoadAsset(c.path);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    const auto& s = clip->samples();
    const int ch = clip->channels();
    int peak = 0;
    double largestStep = 0, meanStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      if (i >= static_cast<std::size_t>(ch)) {
        const double step = std::abs(s[i] - s[i - ch]);
        largestStep = std::max(largestStep, step);
        meanStep += step;
      }
    }
    meanStep /= static_cast<double>(s.size());
    EXPECT_GT(peak, 6000) << "too quiet";
    EXPECT_LT(peak, 32000) << "clipped";
    // The first and last samples are near zero for one-shots (no click at start or end) and,
    // for loops, the step from the last frame to the first is like any other step.
    for (int k = 0; k < ch; ++k) {
      const double seam = std::abs(s[k] - s[s.size() - ch + k]);
      if (c.loops) {
        EXPECT_LE(seam, std::max(largestStep * 0.5, meanStep * 8)) << "channel " << k;
      } else {
        EXPECT_LT(std::abs(s[s.size() - ch + k]), 300) << "ends with a click";
      }
    }
  }
  EXPECT_EQ(AudioClip::LoadAsset("sounds/click.wav")->name(), "click");
  EXPECT_EQ(AudioClip::LoadAsset("sounds/click.wav"), AudioClip::LoadAsset("sounds/click.wav"));
}

TEST_F(AudioClips, SceneFieldsReadClipsAndListsAndNameABadFile) {
  auto roots = SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Player", "components": [{"type": "AudioSource", "clip": "sounds/engine.wav",
      "loop": true, "pitch": 0.5, "volume": 0.8, "mute": false, "playOnAwake": true}]}]})"),
                                          "inline", 1);
  auto* s = roots.at(0)->GetComponent<AudioSource>();
  ASSERT_TRUE(s && s->clip);
  EXPECT_EQ(s->clip->name(), "engine");
  EXPECT_FLOAT_EQ(s->pitch, 0.5f);
  EXPECT_TRUE(s->isPlaying());  // playOnAwake

  struct Holder {
    std::vector<std::shared_ptr<AudioClip>> clips;
    void Visit(Fields& f) { f("clips", clips); }
  } holder;
  struct Context : FieldContext {
    GameObject* FindByPath(const std::string&, GameObject*) override { return nullptr; }
    GameObject* Current() override { return nullptr; }
    void Defer(std::function<void()> step) override { step(); }
    std::string AssetPath(const std::string& r) override { return SceneLoader::AssetPath(r); }
    const Prefab* LoadPrefab(const std::string&) override { return nullptr; }
  } ctx;
  const Json list = Json::parse(R"({"clips": ["sounds/crash.wav", null, "sounds/click.wav"]})");
  FieldCodec<Holder>::Read(list, holder, ctx);
  ASSERT_EQ(holder.clips.size(), 3u);
  EXPECT_EQ(holder.clips[0]->name(), "crash");
  EXPECT_FALSE(holder.clips[1]);

  // A missing file and a file that is no sound both fail the load, naming file and field.
  const auto broken = profileDir / "broken.wav";
  std::ofstream(broken) << "RIFF but not really a sound";
  const std::vector<std::string> badPaths = {"sounds/nope.wav", broken.string()};
  for (const std::string& path : badPaths) {
    SCOPED_TRACE(path);
    std::string error;
    try {
      SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [{"name": "Speaker",
        "components": [{"type": "AudioSource", "clip": ")" + path + R"("}]}]})"),
                                 "bad.json", 1);
    } catch (const SceneError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Speaker"), std::string::npos) << error;
    EXPECT_NE(error.find("'clip'"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }

  // A list reads its files side by side, yet fails on its first bad element as one by one
  // would, and what read before it is the clip LoadFile gives.
  const Json mixed = Json::parse(R"({"clips": ["sounds/music1.ogg", ")" + broken.string() +
                                 R"(", "sounds/nope.wav", "sounds/music2.ogg"]})");
  std::string error;
  try {
    FieldCodec<Holder>::Read(mixed, holder, ctx);
  } catch (const FieldError& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("element 1: sound '" + broken.string() + "'"), std::string::npos) << error;
  EXPECT_EQ(holder.clips.at(0), AudioClip::LoadAsset("sounds/music1.ogg"));
  EXPECT_TRUE(holder.clips.at(0)->streamed());
  // Every piece of music streams, the short jingle too (its frame would decode it whole);
  // effects are decoded whole.
  EXPECT_TRUE(AudioClip::LoadAsset("sounds/music2.ogg")->streamed());
  EXPECT_FALSE(AudioClip::LoadAsset("sounds/crash.wav")->streamed());
}

}  // namespace
}  // namespace overhill::test
