#pragma once
// The sound hub of a scene: one music player and four effect players, each with its clips by
// index, and the two process-wide switches. The switches live in memory only, so every launch
// starts with music and effects on; each operation checks its switch instead of the players
// being muted, which is why a manager made while a switch is off stays silent all the same.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace overhill {

class SoundManager : public Behaviour {
  OVERHILL_COMPONENT(SoundManager)
 public:
  static inline Ref<SoundManager> obj;
  static inline bool ismutemusic = false;
  static inline bool ismutesound = false;

  std::vector<Ref<AudioSource>> MUSICSOURCE;
  Ref<AudioSource> SORUCE1;  // crash
  Ref<AudioSource> SOURCE2;
  Ref<AudioSource> SOURCE3;  // interface clicks
  Ref<AudioSource> SOURCE4;  // engine: pitch set from outside, stoppable
  std::vector<AudioClipPtr> bg_music_clip;  // 0 main loop, 1 failed and menu pages, 2 complete
  std::vector<AudioClipPtr> source1clips;
  std::vector<AudioClipPtr> source2clips;
  std::vector<AudioClipPtr> source3clips;
  std::vector<AudioClipPtr> source4clips;
  bool PlayMusicDefault = true;
  bool PlayMusicLoop = true;
  float bgMusicDelay = 0;

  void Visit(Fields& f) override;
  void Awake() override;

  void PlayBgM(bool sloop, float delay);
  void PlayBgOf(int clipIndex, bool needLoop, float delay);
  void StopBgM();
  void EnableMusic();
  void DisableMusic();
  void EnableSounds();
  void DisableSounds();
  void PlaySource1Clip(int clipindex, float delayy);
  void PlaySource2Clip(int clipindex, float delayy);
  void PlaySource3Clip(int clipindex, float delayy, const std::string& Empty = "");
  void PlaySource4Clip(int clipindex, float delayy);
  void playButtonSound(int clipindex);
  void setPitch(float pitch);
  void stopBikeSound();
  void StopSource2();
  bool IsSource2Playing() const;

  static void ResetStatics();

 private:
  // Puts clips[index] on the player and starts it after delay; an index outside the list or a
  // missing player plays nothing.
  static bool PlayOn(AudioSource* player, const std::vector<AudioClipPtr>& clips, int index,
                     float delay, bool loop);
  std::vector<AudioSource*> EffectPlayers() const;
};

}  // namespace overhill
