/*
 * Sets a level up in one pass of Awake: it settles the index, switches the level's root on, sets
 * the timer, hides the finish effects, records the mode and picks the scenery. The per-level
 * tables share that index, and a missing entry is logged and leaves a default rather than stopping
 * the scene.
 */
#include "level/LevelHandler.h"

#include "level/GameManager.h"
#include "level/Timer.h"
#include "platform/render/RenderSettings.h"
#include "progress/LevelSelectionHandler.h"

namespace overhill {

void LevelHandler::Visit(Fields& f) {
  f("allLevels", allLevels)("challengeDurations", challengeDurations)("modes", modes);
  f("opponentSpeeds", opponentSpeeds);
  f("isTesting", isTesting)("testingLevel", testingLevel);
  f("bgs", bgs)("skyboxes", skyboxes)("_fogColors", _fogColors);
}

bool LevelHandler::DurationOf(int level, int& seconds) const {
  seconds = 0;
  if (level < 0 || level >= static_cast<int>(challengeDurations.size())) return false;
  seconds = challengeDurations[level];
  return true;
}

// Unlike DurationOf, this leaves speed untouched when it returns false, so the caller's own value
// survives.
bool LevelHandler::OpponentSpeedOf(int level, float& speed) const {
  if (level < 0 || level >= static_cast<int>(opponentSpeeds.size())) return false;
  // Written as a negated test so that NaN is refused along with 0 and negative speeds.
  if (!(opponentSpeeds[level] > 0)) return false;
  speed = opponentSpeeds[level];
  return true;
}

void LevelHandler::Awake() {
  // This must precede the read below, since everything after it uses the index read there.
  if (isTesting) LevelSelectionHandler::currentLevel = testingLevel;
  const int level = LevelSelectionHandler::currentLevel;
  SwitchOnLevel(level);

  Timer* timer = FindObjectOfType<Timer>();
  if (!timer) Log::Warning("No Timer in the scene: the level has no countdown");
  // The mode tested is the one the previous level left: this level's is recorded below.
  if (timer && (GameManager::_mode == GameMode::Classic ||
                GameManager::_mode == GameMode::challenge)) {
    // Without an entry the timer keeps the duration the scene gave it, rather than 0,
    // which would end the level in its first step.
    if (int seconds = 0; DurationOf(level, seconds)) timer->totalseconds = seconds;
    else Log::Warningf("challengeDurations has no entry for level index {}", level);
  }
  // Comes after the table lookup so that the seconds left win over the full duration, whatever the
  // mode.
  if (timer && GameManager::startFromSavePoint) timer->totalseconds = GameManager::remainingSeconds;

  finisheffects = GameObject::Find("FinishEffects");
  if (GameObject* fx = finisheffects.get()) fx->SetActive(false);
  else Log::Warning("No FinishEffects object in the scene");

  if (level >= 0 && level < static_cast<int>(modes.size())) {
    GameManager::_mode = modes[level];
  } else {
    Log::Warningf("modes has no entry for level index {}: keeping mode {}", level,
                  static_cast<int>(GameManager::_mode));
  }
  setUpBg();
}

void LevelHandler::SwitchOnLevel(int level) {
  // Every root goes off before the index is checked, so a bad index leaves no level on.
  for (auto& l : allLevels)
    if (l) l->SetActive(false);
  if (level < 0 || level >= static_cast<int>(allLevels.size()) || !allLevels[level]) {
    Log::Errorf("allLevels has no level at index {} ({} levels)", level, allLevels.size());
    return;
  }
  allLevels[level]->SetActive(true);
}

void LevelHandler::setUpBg() {
  for (auto& b : bgs)
    if (b) b->SetActive(false);
  if (skyboxes.empty()) {
    Log::Warning("LevelHandler.skyboxes is empty: keeping the scene's sky");
    return;
  }
  // One draw picks sky, fog and background together, so the three lists must be kept in the same
  // order.
  const int a = Random::Range(0, static_cast<int>(skyboxes.size()));
  RenderSettings::skybox = skyboxes[a];
  if (a < static_cast<int>(_fogColors.size())) RenderSettings::fogColor = _fogColors[a];
  else Log::Warningf("_fogColors has no entry {}: keeping the fog colour", a);
  if (a < static_cast<int>(bgs.size()) && bgs[a]) bgs[a]->SetActive(true);
  else Log::Warningf("bgs has no entry {}: no background", a);
}

}  // namespace overhill
