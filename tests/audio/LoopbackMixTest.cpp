// What OpenAL actually mixes: rendered through a loopback device, a playing source is heard,
// and mute, the listener's volume, pause and the end of the clip are silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

constexpr int kRate = 44100;

class LoopbackMix : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    try {
      auto device = OpenAlAudioBackend::OpenLoopback(kRate);
      mixer = device.get();
      AudioOutput::Use(std::move(device));
    } catch (const AudioDeviceError& e) {
      GTEST_SKIP() << e.what();
    }
  }
  void TearDown() override {
    AudioOutput::Shutdown();
    TestWorld::TearDown();
  }

  // The loudest sample of the next 1/60 s the device mixes.
  float Peak() {
    Step();
    const auto mix = mixer->Render(kRate / 60);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    return peak;
  }

  OpenAlAudioBackend* mixer = nullptr;
};

TEST_F(LoopbackMix, OnlyAnAudibleSourceReachesTheMix) {
  std::vector<std::int16_t> samples(kRate / 2);  // half a second of a 440 Hz tone
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * 440 * i / kRate));
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = AudioClip::FromSamples("tone", std::move(samples), 1, kRate);

  EXPECT_EQ(Peak(), 0.f);
  s->Play();
  EXPECT_GT(Peak(), 0.1f);

  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const Case silencers[] = {
      {"mute", [s](bool on) { s->mute = on; }},
      {"volume 0", [s](bool on) { s->volume = on ? 0.f : 1.f; }},
      {"listener volume 0", [](bool on) { AudioListener::volume = on ? 0.f : 1.f; }},
      {"listener pause", [](bool on) { AudioListener::pause = on; }},
      {"source pause", [s](bool on) { on ? s->Pause() : s->UnPause(); }},
      {"pitch 0", [s](bool on) { s->pitch = on ? 0.f : 1.f; }},
  };
  for (const Case& c : silencers) {
    SCOPED_TRACE(c.what);
    s->Play();
    c.set(true);
    Peak();  // the mixer ramps gain changes over a few samples
    EXPECT_LT(Peak(), 1e-3f);
    c.set(false);
    Peak();
    EXPECT_GT(Peak(), 0.1f);
  }

  // Half a second later the clip has run out, in the mix as in the source's state.
  for (int i = 0; i < 35; ++i) Peak();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Peak(), 0.f);
}

TEST_F(LoopbackMix, BuffersAreSharedPerClipAndFreedWithIt) {
  auto clip = AudioClip::FromSamples("blip", std::vector<std::int16_t>(4410, 1000), 1, 44100);
  auto* a = GameObject::Create("A")->AddComponent<AudioSource>();
  auto* b = GameObject::Create("B")->AddComponent<AudioSource>();
  a->clip = b->clip = clip;
  a->Play();
  b->Play();
  EXPECT_EQ(mixer->bufferCount(), 1u);
  EXPECT_EQ(mixer->voiceCount(), 2u);

  Destroy(a->gameObject());
  Destroy(b->gameObject());
  Step();
  EXPECT_EQ(mixer->voiceCount(), 0u);
  clip.reset();
  auto other = AudioClip::FromSamples("other", std::vector<std::int16_t>(4410, 1000), 1, 44100);
  auto* c = GameObject::Create("C")->AddComponent<AudioSource>();
  c->clip = other;
  c->Play();
  EXPECT_EQ(mixer->bufferCount(), 1u);  // the freed clip's buffer went when the next was made
}

}  // namespace
}  // namespace overhill::test
