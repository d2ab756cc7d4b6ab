/*
 * Keeps each source's playing state on its own clock and makes the output's voices follow it.
 * Play, PlayDelayed and PlayOneShot set up state; Advance moves the positions each frame, ends
 * what has run out and finishes with SyncVoice, which starts, updates or pauses voices to match.
 * Because the position lives here and not in the voice, a voice can be lost and started again at
 * the same place.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "AudioBackend.h"
#include "AudioListener.h"
#include "AudioOutput.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace overhill {
namespace {

constexpr float kMaxPitch = 3;
// OpenAL takes no pitch of 0; below this a source is sent silent at this pitch instead.
constexpr float kMinAudiblePitch = 0.01f;

}  // namespace

AudioSource::AudioSource() { AudioOutput::Add(this); }

AudioSource::~AudioSource() {
  // Voices go back to the output here, since nothing else holds their numbers once the source is
  // gone.
  ReleaseVoice(voice_);
  for (OneShot& shot : oneShots_) ReleaseVoice(shot.voice);
  AudioOutput::Remove(this);
}

void AudioSource::Visit(Fields& f) {
  f("clip", clip)("loop", loop)("pitch", pitch)("volume", volume)("mute", mute)(
      "playOnAwake", playOnAwake);
  f.Method("Play", this, &AudioSource::Play);
  f.Method("Stop", this, &AudioSource::Stop);
  f.Method("Pause", this, &AudioSource::Pause);
  f.Method("UnPause", this, &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
  // Checking the clip here keeps an empty source from logging Play's warning each time it is
  // enabled.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warningf("AudioSource on '{}': cannot {} while disabled",
                gameObject() ? gameObject()->name : std::string("(no object)"), what);
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  if (!clip) {
    Log::Warningf("AudioSource on '{}' has no clip to play", gameObject()->name);
    return;
  }
  playing_ = clip;
  state_ = State::Playing;
  paused_ = false;
  position_ = 0;
  delayLeft_ = 0;
  StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
  // Written as a negation so that NaN also starts at once.
  if (!(seconds > 0)) {
    Play();
    return;
  }
  if (!CanPlay("play")) return;
  if (!clip) {
    Log::Warningf("AudioSource on '{}' has no clip to play", gameObject()->name);
    return;
  }
  // The voice is silenced but kept; StartVoice uses it again when the delay runs out.
  if (voiceRunning_) AudioOutput::Backend().Stop(voice_);
  voiceRunning_ = false;
  playing_ = clip;
  state_ = State::Delayed;
  paused_ = false;
  position_ = 0;
  delayLeft_ = seconds;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!oneShot) return;
  // Voice -1 makes SyncVoice create and start one. The scale is clamped to 0..1, so a one-shot
  // can't be louder than the source's own volume.
  oneShots_.push_back(OneShot{oneShot, std::clamp(volumeScale, 0.f, 1.f), 0, -1});
  SyncVoice();
}

void AudioSource::Stop() {
  if (voiceRunning_) AudioOutput::Backend().Stop(voice_);
  voiceRunning_ = false;
  for (OneShot& shot : oneShots_) ReleaseVoice(shot.voice);
  oneShots_.clear();
  state_ = State::Stopped;
  paused_ = false;
  position_ = 0;
  delayLeft_ = 0;
  // An empty playing_ also turns setTime into a no-op until the next play.
  playing_.reset();
}

void AudioSource::Pause() {
  if (state_ == State::Stopped && oneShots_.empty()) return;
  paused_ = true;
  SyncVoice();
}

void AudioSource::UnPause() {
  paused_ = false;
  SyncVoice();
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  // Comparing clips makes a swapped clip read as not playing at once, before Advance ends the old
  // play.
  const bool main = state_ != State::Stopped && clip == playing_;
  return main || !oneShots_.empty();
}

void AudioSource::setTime(float seconds) {
  if (!playing_) return;
  position_ = std::clamp<double>(seconds, 0, playing_->length());
  if (state_ == State::Playing) StartVoice();
}

float AudioSource::EffectivePitch() const {
  if (!(pitch > 0)) return 0;  // also NaN
  return std::min(pitch, kMaxPitch);
}

float AudioSource::Gain(float scale) const {
  // Pitches under the floor are silenced here because the voice itself still runs at
  // kMinAudiblePitch.
  if (mute || EffectivePitch() < kMinAudiblePitch) return 0;
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  return v * scale;
}

void AudioSource::Advance(float unscaledDt) {
  // A new clip put on a playing source ends the old play; the next Play() starts the new one.
  if (state_ != State::Stopped && clip != playing_) {
    if (voiceRunning_) AudioOutput::Backend().Stop(voice_);
    voiceRunning_ = false;
    state_ = State::Stopped;
    position_ = 0;
    playing_.reset();
  }
  // Time stands still for the clip, the delay and the one-shots alike, but the sync still sends
  // volume, mute and the pause itself to the output.
  if (paused_ || AudioListener::pause || !(unscaledDt > 0)) {
    SyncVoice();
    return;
  }
  const double step = static_cast<double>(unscaledDt) * EffectivePitch();

  if (state_ == State::Delayed) {
    // The delay counts real seconds, unaffected by pitch. With 0.010 s left, a 0.016 s frame gives
    // -0.006, so at pitch 2 the clip starts 0.012 s in.
    delayLeft_ -= unscaledDt;
    if (delayLeft_ <= 0) {
      // The part of the frame after the delay ran out is already played.
      position_ = -delayLeft_ * EffectivePitch();
      delayLeft_ = 0;
      state_ = State::Playing;
    }
  } else if (state_ == State::Playing) {
    position_ += step;
  }
  if (state_ == State::Playing) {
    const double length = playing_->length();
    if (position_ >= length) {
      if (loop && length > 0) {
        // Keeps the overshoot: 2.1 s into a 2 s clip becomes 0.1 s. The voice is not restarted, as
        // it was given the loop flag and wraps by itself. The length check above keeps fmod from
        // dividing by zero.
        position_ = std::fmod(position_, length);
      } else {
        if (voiceRunning_) AudioOutput::Backend().Stop(voice_);
        voiceRunning_ = false;
        state_ = State::Stopped;
        position_ = 0;
        playing_.reset();
      }
    }
  }

  // One-shots move on even while the main clip is stopped or delayed, and follow the source's
  // current pitch.
  for (OneShot& shot : oneShots_) shot.position += step;
  auto done = std::remove_if(oneShots_.begin(), oneShots_.end(), [this](OneShot& shot) {
    if (shot.position < shot.clip->length()) return false;
    // Released inside the predicate, while the finished entry still holds its voice number;
    // remove_if may overwrite it afterwards.
    ReleaseVoice(shot.voice);
    return true;
  });
  oneShots_.erase(done, oneShots_.end());

  // Comes last so that a delay that ended this frame starts its voice at the new position, and
  // finished plays are not started again.
  SyncVoice();
}

void AudioSource::StartVoice() {
  AudioBackend& out = AudioOutput::Backend();
  if (voice_ < 0) voice_ = out.CreateVoice();
  const float p = std::max(EffectivePitch(), kMinAudiblePitch);
  out.Start(voice_, playing_, static_cast<float>(position_), loop, p, Gain(1));
  voiceRunning_ = true;
  // A voice started during a pause is held straight away; the position stays put until the pause
  // ends.
  if (paused_ || AudioListener::pause) out.Pause(voice_, true);
}

void AudioSource::SyncVoice() {
  AudioBackend& out = AudioOutput::Backend();
  const bool hold = paused_ || AudioListener::pause;
  const float p = std::max(EffectivePitch(), kMinAudiblePitch);
  if (state_ == State::Playing) {
    // Reached when a delay has just ended or the output was replaced; the voice picks up at
    // position_.
    if (!voiceRunning_) {
      StartVoice();
    } else {
      out.Update(voice_, loop, p, Gain(1));
      out.Pause(voice_, hold);
    }
  }
  for (OneShot& shot : oneShots_) {
    if (shot.voice < 0) {
      shot.voice = out.CreateVoice();
      out.Start(shot.voice, shot.clip, static_cast<float>(shot.position), false, p,
                Gain(shot.volumeScale));
    } else {
      out.Update(shot.voice, false, p, Gain(shot.volumeScale));
    }
    out.Pause(shot.voice, hold);
  }
}

void AudioSource::ReleaseVoice(int& voice) {
  if (voice < 0) return;
  AudioOutput::Backend().DestroyVoice(voice);
  // Clearing the caller's number makes a second release do nothing.
  voice = -1;
}

void AudioSource::ForgetVoices() {
  // The numbers are dropped without DestroyVoice, since they belong to the output being left and
  // could name another source's voice on the next one.
  voice_ = -1;
  voiceRunning_ = false;
  for (OneShot& shot : oneShots_) shot.voice = -1;
}

}  // namespace overhill
