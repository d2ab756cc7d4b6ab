#pragma once
// The silent output: hands out voice numbers and plays nothing. The sources keep their state
// themselves, so everything reads as if it played.
#include "AudioBackend.h"

namespace overhill {

class NullAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  int CreateVoice() override { return nextVoice_++; }
  void DestroyVoice(int) override {}
  void Start(int, const std::shared_ptr<AudioClip>&, float, bool, float, float) override {}
  void Update(int, bool, float, float) override {}
  void Pause(int, bool) override {}
  void Stop(int) override {}
  void SetMasterGain(float) override {}

 private:
  int nextVoice_ = 0;
};

}  // namespace overhill
