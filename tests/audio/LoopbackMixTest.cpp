// What OpenAL actually mixes: rendered through a loopback device, a playing source is heard,
// and mute, the listener's volume, pause and the end of the clip are silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

  // The loudest sample of the next 1/60 s the device mixes, once the streams' decoders have
  // read ahead (a loaded machine must not make a frame's mix silent here).
  float Peak() {
    mixer->WaitForDecoding();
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

// A mono 16-bit WAV file: silence, then a 440 Hz tone, of the given seconds each.
std::string WriteWav(const std::filesystem::path& path, float silentSeconds, float toneSeconds) {
  const auto silent = static_cast<std::size_t>(silentSeconds * kRate);
  const auto frames = silent + static_cast<std::size_t>(toneSeconds * kRate);
  std::vector<std::int16_t> samples(frames, 0);
  for (std::size_t i = silent; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * 440 * i / kRate));
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(frames * 2);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF" << u32(36 + bytes) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(kRate)
      << u32(kRate * 2) << u16(2) << u16(16) << "data" << u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return path.string();
}

TEST_F(LoopbackMix, LongClipsStreamFromTheirFilesWithoutGaps) {
  // Nine seconds of tone, looping: heard in every frame across pieces, the loop's wrap and a
  // long frame that played out everything queued.
  auto tone = AudioClip::LoadFile(WriteWav(profileDir / "tone.wav", 0, 9));
  ASSERT_TRUE(tone->streamed());
  auto* s = GameObject::Create("Music")->AddComponent<AudioSource>();
  s->clip = tone;
  s->loop = true;
  s->Play();
  EXPECT_EQ(mixer->streamCount(), 1u);
  EXPECT_EQ(mixer->bufferCount(), 0u);  // never decoded whole
  float quietest = 1;
  for (int i = 0; i < 60 * 10; ++i) quietest = std::min(quietest, Peak());
  EXPECT_GT(quietest, 0.1f);
  Step(1, 1.5f);
  mixer->Render(kRate * 3 / 2);  // a frame of 1.5 s: the queue ran dry
  Peak();
  EXPECT_GT(Peak(), 0.1f);
  s->Stop();
  EXPECT_EQ(mixer->streamCount(), 0u);

  // Paused before its first piece came from the decoder, it stays silent until unpaused.
  s->Play();
  s->Pause();
  for (int i = 0; i < 3; ++i) EXPECT_LT(Peak(), 1e-3f);
  s->UnPause();
  Peak();
  EXPECT_GT(Peak(), 0.1f);
  s->Stop();

  // Eight silent seconds, then one of tone, on a voice of the output itself: from the start
  // it is silent at first, from 8.2 s heard at once, and without loop it ends with the file.
  auto late = AudioClip::LoadFile(WriteWav(profileDir / "late.wav", 8, 1));
  const int voice = mixer->CreateVoice();
  mixer->Start(voice, late, 0, false, 1, 1);
  Peak();
  EXPECT_LT(Peak(), 1e-3f);
  mixer->Start(voice, late, 8.2f, false, 1, 1);
  Peak();
  EXPECT_GT(Peak(), 0.1f);
  for (int i = 0; i < 60; ++i) Peak();
  EXPECT_LT(Peak(), 1e-3f);
}

}  // namespace
}  // namespace overhill::test
