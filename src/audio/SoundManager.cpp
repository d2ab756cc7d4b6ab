/*
 * Starts clips by index on a scene's music and effect players. Each start goes through PlayOn,
 * which checks the player and the index, after the caller has checked the static switch for music
 * or effects. The switches are shared by every instance, while enabling and disabling also change
 * the players of this one. Awake publishes the instance in obj and may start the default music, so
 * that player and its clips must be set by then.
 */
#include "audio/SoundManager.h"

#include "platform/store/PlayerPrefs.h"

namespace overhill {

void SoundManager::Visit(Fields& f) {
  f("MUSICSOURCE", MUSICSOURCE)("SORUCE1", SORUCE1)("SOURCE2", SOURCE2)("SOURCE3", SOURCE3)(
      "SOURCE4", SOURCE4)("bg_music_clip", bg_music_clip)("source1clips", source1clips)(
      "source2clips", source2clips)("source3clips", source3clips)("source4clips", source4clips)(
      "PlayMusicDefault", PlayMusicDefault)("PlayMusicLoop", PlayMusicLoop)("bgMusicDelay",
                                                                            bgMusicDelay);
  f.Method("EnableMusic", this, &SoundManager::EnableMusic);
  f.Method("DisableMusic", this, &SoundManager::DisableMusic);
  f.Method("EnableSounds", this, &SoundManager::EnableSounds);
  f.Method("DisableSounds", this, &SoundManager::DisableSounds);
  f.Method("StopBgM", this, &SoundManager::StopBgM);
  f.Method("playButtonSound", this, &SoundManager::playButtonSound);
}

void SoundManager::Awake() {
  obj = this;
  const int musicStats = PlayerPrefs::GetInt("Music", 1);
  Log::Infof(" ismutemusic{} musicStats{}", ismutemusic ? "True" : "False", musicStats);
  if (PlayMusicDefault) PlayBgM(PlayMusicLoop, bgMusicDelay);
}

bool SoundManager::PlayOn(AudioSource* player, const std::vector<AudioClipPtr>& clips, int index,
                          float delay, bool loop) {
  // With three clips, 0 to 2 pass and 3 is refused; an empty list refuses every index. Returning
  // before the assignments leaves the player's current clip and loop flag alone.
  if (!player || index < 0 || index >= static_cast<int>(clips.size())) return false;
  player->clip = clips[index];
  player->loop = loop;
  player->PlayDelayed(delay);
  return true;
}

void SoundManager::PlayBgM(bool sloop, float delay) { PlayBgOf(0, sloop, delay); }

void SoundManager::PlayBgOf(int clipIndex, bool needLoop, float delay) {
  // The empty test must precede MUSICSOURCE[0]; a null first entry is left to PlayOn.
  if (ismutemusic || MUSICSOURCE.empty()) return;
  PlayOn(MUSICSOURCE[0].get(), bg_music_clip, clipIndex, delay, needLoop);
}

void SoundManager::StopBgM() {
  if (ismutemusic || MUSICSOURCE.empty() || !MUSICSOURCE[0]) return;
  MUSICSOURCE[0]->Stop();
}

void SoundManager::EnableMusic() {
  for (auto& m : MUSICSOURCE) {
    if (!m) continue;
    m->SetEnabled(true);
    m->mute = false;
  }
  // Cleared before PlayBgM, which returns at once while the switch is set. Music restarts with
  // clip 0, looping, whatever played before.
  ismutemusic = false;
  PlayBgM(true, 0);
  Log::Info("EnableMusic");
}

void SoundManager::DisableMusic() {
  Log::Info("DisableMusic");
  // From here StopBgM returns early too, so the silence comes from disabling and muting the
  // players.
  ismutemusic = true;
  for (auto& m : MUSICSOURCE) {
    if (!m) continue;
    m->SetEnabled(false);
    m->mute = true;
  }
}

// Leaves out unset players, so callers can use each pointer untested.
std::vector<AudioSource*> SoundManager::EffectPlayers() const {
  std::vector<AudioSource*> out;
  for (AudioSource* s : {SORUCE1.get(), SOURCE2.get(), SOURCE3.get(), SOURCE4.get()})
    if (s) out.push_back(s);
  return out;
}

// Unlike EnableMusic, starts no clip itself.
void SoundManager::EnableSounds() {
  ismutesound = false;
  const auto players = EffectPlayers();
  for (AudioSource* s : players) s->SetEnabled(true);
  for (AudioSource* s : players) s->mute = false;
}

void SoundManager::DisableSounds() {
  ismutesound = true;
  const auto players = EffectPlayers();
  for (AudioSource* s : players) s->SetEnabled(false);
  for (AudioSource* s : players) s->mute = true;
}

void SoundManager::PlaySource1Clip(int clipindex, float delayy) {
  if (ismutesound) return;
  // Passing the player's own loop flag keeps PlayOn from changing it; the left operand guards a
  // missing player.
  PlayOn(SORUCE1.get(), source1clips, clipindex, delayy, SORUCE1 && SORUCE1->loop);
}

void SoundManager::PlaySource2Clip(int clipindex, float delayy) {
  if (ismutesound) return;
  PlayOn(SOURCE2.get(), source2clips, clipindex, delayy, SOURCE2 && SOURCE2->loop);
}

void SoundManager::PlaySource3Clip(int clipindex, float delayy, const std::string&) {
  if (ismutesound) return;
  PlayOn(SOURCE3.get(), source3clips, clipindex, delayy, SOURCE3 && SOURCE3->loop);
}

void SoundManager::PlaySource4Clip(int clipindex, float delayy) {
  // A player already sounding is left to run, so repeated calls do not restart its clip.
  if (ismutesound || !SOURCE4 || SOURCE4->isPlaying()) return;
  PlayOn(SOURCE4.get(), source4clips, clipindex, delayy, SOURCE4->loop);
}

// Shares its player and clips with PlaySource1Clip, so each replaces the other's clip.
void SoundManager::playButtonSound(int clipindex) {
  if (ismutesound) return;
  PlayOn(SORUCE1.get(), source1clips, clipindex, 0, SORUCE1 && SORUCE1->loop);
}

// Ignores the effects switch, so the pitch stays current while effects are off.
void SoundManager::setPitch(float pitch) {
  if (SOURCE4) SOURCE4->pitch = pitch;
}

void SoundManager::stopBikeSound() {
  if (!ismutesound && SOURCE4) SOURCE4->Stop();
}

void SoundManager::StopSource2() {
  if (!ismutesound && SOURCE2) SOURCE2->Stop();
}

bool SoundManager::IsSource2Playing() const { return SOURCE2 && SOURCE2->isPlaying(); }

void SoundManager::ResetStatics() {
  obj.reset();
  ismutemusic = false;
  ismutesound = false;
}

}  // namespace overhill
