#pragma once
// Where sources are heard. The sources keep their own state (AudioSource.h); an output only
// mirrors it in voices: a voice plays one clip from an offset, with loop, pitch and gain.
#include <memory>

namespace overhill {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;

  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  // Plays clip from offsetSeconds into it; replaces what the voice played.
  virtual void Start(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds,
                     bool loop, float pitch, float gain) = 0;
  // Pitch is above 0 here; a source at pitch 0 is sent as gain 0.
  virtual void Update(int voice, bool loop, float pitch, float gain) = 0;
  virtual void Pause(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetMasterGain(float gain) = 0;
  // Once a frame: streamed clips get their next pieces queued.
  virtual void Refill() {}
};

}  // namespace overhill
