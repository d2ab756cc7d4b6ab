#pragma once
// OpenAL Soft: a device and context, an AL source per voice and an AL buffer per clip, made
// when first played and kept while the clip lives. A streamed clip (music) has instead a few
// buffers of its own on the voice that plays it, each refilled once played with a piece its
// decoder's thread read ahead from the file. OpenAL Soft 1.19 does not fall back to a silent
// device when no sound card opens, so opening throws and the caller picks the silent output.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AudioBackend.h"

namespace overhill {

struct AudioDeviceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class OpenAlAudioBackend : public AudioBackend {
 public:
  // The default device. Throws AudioDeviceError.
  static std::unique_ptr<OpenAlAudioBackend> OpenDefault();
  // A device that mixes only when Render asks (ALC_SOFT_loopback), stereo float at sampleRate.
  // Throws AudioDeviceError when the extension is missing.
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate);
  ~OpenAlAudioBackend() override;

  const char* Name() const override { return "OpenAL"; }
  const std::string& deviceName() const;
  // Mixes frames of interleaved stereo samples (loopback devices only; empty otherwise).
  std::vector<float> Render(int frames);
  // Voices and buffers alive (tests).
  std::size_t voiceCount() const;
  std::size_t bufferCount() const;

  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Start(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds, bool loop,
             float pitch, float gain) override;
  void Update(int voice, bool loop, float pitch, float gain) override;
  void Pause(int voice, bool paused) override;
  void Stop(int voice) override;
  void SetMasterGain(float gain) override;
  void Refill() override;
  // Voices that play a streamed clip (tests).
  std::size_t streamCount() const;
  // Blocks until every stream has its pieces decoded ahead and every stopped stream's decoder
  // has finished (tests, so that what a frame hands the mix does not hang on the machine's
  // load; a frame never waits).
  void WaitForDecoding();

  struct Impl;

 private:
  explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace overhill
