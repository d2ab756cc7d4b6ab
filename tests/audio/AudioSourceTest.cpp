// Sources must read the same whichever output renders them: the silent one, OpenAL on its
// default device (ctest opens OpenAL Soft's null driver) and an OpenAL loopback device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

constexpr float kFrame = 1.f / 60;

// OpenAL Soft's silent driver, unless the caller chose one: tests never play on a sound card.
// Set before OpenAL's first call, which reads it once per process.
const bool kSilentDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

enum class Output { Silent, OpenAlDevice, OpenAlLoopback };

std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / rate));
  return AudioClip::FromSamples("tone", std::move(samples), 1, rate);
}

class AudioSources : public TestWorld, public ::testing::WithParamInterface<Output> {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    try {
      switch (GetParam()) {
        case Output::Silent: AudioOutput::Use(std::make_unique<NullAudioBackend>()); break;
        case Output::OpenAlDevice: AudioOutput::Use(OpenAlAudioBackend::OpenDefault()); break;
        case Output::OpenAlLoopback: AudioOutput::Use(OpenAlAudioBackend::OpenLoopback(44100)); break;
      }
    } catch (const AudioDeviceError& e) {
      GTEST_SKIP() << "no OpenAL device here: " << e.what();
    }
  }
  void TearDown() override {
    AudioOutput::Shutdown();
    TestWorld::TearDown();
  }

  AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->playOnAwake = playOnAwake;
    source->clip = std::move(clip);
    return source;
  }
  void Frames(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
};

TEST_P(AudioSources, PlayEndsAfterTheClipLengthOverThePitchUnlessLooping) {
  struct Case {
    float pitch;
    bool loop;
    float timeScale;  // sound runs in real time: a paused game does not hold it
    float playsFor;   // seconds; < 0: forever
  };
  const Case cases[] = {{1, false, 1, 0.5f}, {2, false, 1, 0.25f}, {0.5f, false, 1, 1.f},
                        {1, false, 0, 0.5f}, {1, true, 1, -1},     {0, false, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop << " timeScale "
                                    << c.timeScale);
    Time::timeScale = c.timeScale;
    AudioSource* s = Source(Tone(0.5f));
    s->pitch = c.pitch;
    s->loop = c.loop;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    if (c.playsFor < 0) {
      Frames(3);
      EXPECT_TRUE(s->isPlaying());
    } else {
      Frames(c.playsFor - 2 * kFrame);
      EXPECT_TRUE(s->isPlaying());
      Frames(3 * kFrame);
      EXPECT_FALSE(s->isPlaying());
    }
    Destroy(s->gameObject());
    Step();
  }
}

TEST_P(AudioSources, DelayedPlayWaitsThenPlaysTheWholeClip) {
  AudioSource* s = Source(Tone(0.5f));
  s->PlayDelayed(1.f);
  EXPECT_TRUE(s->isPlaying());  // a pending start counts, so a caller does not start it twice
  Frames(1.2f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 2 * kFrame);
  Frames(0.4f);
  EXPECT_FALSE(s->isPlaying());

  s->PlayDelayed(1.f);
  s->Stop();  // drops the pending start
  Frames(1.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSources, MuteKeepsPlayingAndPauseHoldsThePlace) {
  AudioSource* s = Source(Tone(0.5f));
  s->mute = true;
  s->Play();
  Frames(0.2f);
  EXPECT_TRUE(s->isPlaying());

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(1);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 2 * kFrame);

  AudioListener::pause = true;  // the global pause holds every source the same way
  Frames(1);
  AudioListener::pause = false;
  Frames(0.2f);
  EXPECT_TRUE(s->isPlaying());
  Frames(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSources, EnablingAndDisablingFollowTheComponent) {
  auto clip = Tone(0.5f);
  // playOnAwake plays as soon as the component is enabled on an active object.
  auto* go = GameObject::Create("Music");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = clip;
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());

  // Disabling stops it; a disabled source refuses to play, with a line in the log.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->playOnAwake = false;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Logged("cannot play while disabled"));
  s->SetEnabled(true);
  EXPECT_FALSE(s->isPlaying());

  // A new clip put on a playing source stops the old one; Play starts the new one.
  s->Play();
  s->clip = Tone(0.25f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());

  // No clip: nothing plays, and the log says why.
  s->clip.reset();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Logged("has no clip to play"));
}

TEST_P(AudioSources, OneShotsOverlayAndAWorldResetStopsEverything) {
  AudioSource* s = Source(Tone(1.f));
  s->loop = true;
  s->Play();
  s->PlayOneShot(Tone(0.25f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());  // Stop takes the one-shots too

  s->PlayOneShot(Tone(0.25f));
  EXPECT_TRUE(s->isPlaying());
  Frames(0.3f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->clip != nullptr);  // the source's own clip is untouched

  AudioSource* music = Source(Tone(1.f));
  music->loop = true;
  music->Play();
  Frame::ResetWorld();
  EXPECT_TRUE(AudioOutput::Sources().empty());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSources,
                         ::testing::Values(Output::Silent, Output::OpenAlDevice,
                                           Output::OpenAlLoopback),
                         [](const auto& info) {
                           switch (info.param) {
                             case Output::Silent: return "Silent";
                             case Output::OpenAlDevice: return "OpenAlDevice";
                             default: return "OpenAlLoopback";
                           }
                         });

}  // namespace
}  // namespace overhill::test
