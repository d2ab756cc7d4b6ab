#pragma once
// A player of one clip at a time on its object, with loop, pitch, volume and mute. It can also
// overlay one-shot clips. The playing state is kept here, frame by frame in unscaled time, so it
// reads the same whichever output (OpenAL or the silent one) renders it:
//   - isPlaying() is true from Play() until the clip's length divided by the pitch has passed
//     (forever with loop), true while a PlayDelayed start is pending, false while paused.
//   - pitch 0 holds the place silently; pitch is kept within 0..3.
//   - Disabling the component or its object stops it; playOnAwake plays it each time it is
//     enabled. Changing clip while it plays stops it, as the next Play() starts the new clip.
// Values written to the public fields take effect at once when read by isPlaying() and are sent
// to the output on the next frame (or at the next Play()).
#include <memory>
#include <vector>

#include "AudioClip.h"
#include "platform/engine/Component.h"

namespace overhill {

class AudioSource : public Component {
  OVERHILL_COMPONENT(AudioSource)
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float pitch = 1;   // 1 is the clip's own speed; 0.5 plays it twice as long and an octave lower
  float volume = 1;  // 0..1
  bool mute = false;  // silent, but playing on
  bool playOnAwake = true;

  AudioSource();
  ~AudioSource() override;

  void Visit(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts the clip from the beginning (restarting it if it plays). A disabled source or one
  // without a clip logs a line and stays silent.
  void Play();
  // Starts the clip after that many seconds of unscaled time (0 or less: at once).
  void PlayDelayed(float seconds);
  // Overlays clip at volumeScale without touching the source's own clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // Stops the clip and every one-shot; a pending delayed start is dropped.
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (at pitch 1); settable while playing.
  float time() const { return static_cast<float>(position_); }
  void setTime(float seconds);

  // One frame of unscaled time; called by AudioOutput for every source.
  void Advance(float unscaledDt);
  // The output changed: voices are made again on the new one.
  void ForgetVoices();

 private:
  enum class State { Stopped, Delayed, Playing };
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    double position = 0;
    int voice = -1;
  };

  float EffectivePitch() const;
  float Gain(float scale) const;
  void StartVoice();
  void SyncVoice();
  void ReleaseVoice(int& voice);
  bool CanPlay(const char* what) const;

  State state_ = State::Stopped;
  bool paused_ = false;
  double position_ = 0;     // seconds into the clip
  double delayLeft_ = 0;    // seconds until a delayed start
  std::shared_ptr<AudioClip> playing_;  // the clip the current play started with
  int voice_ = -1;           // the output's voice, made at the first play
  bool voiceRunning_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace overhill
