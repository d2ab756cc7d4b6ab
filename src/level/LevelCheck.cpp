/*
 * Works out how a run ended from two sources: log lines, which the constructor's listener passes
 * to OnLine, and the game manager's completion flag, polled by AfterFrame. Both end in Decide,
 * which keeps the first verdict and ignores later ones.
 */
#include "level/LevelCheck.h"

#include "level/GameManager.h"
#include "platform/engine/Engine.h"

namespace overhill {

const char* LevelOutcome::EndingName() const {
  switch (ending) {
    case Ending::Timer: return "timer";
    case Ending::Finish: return "finish";
    case Ending::Fail: return "fail";
    case Ending::None: break;
  }
  return "none";
}

LevelCheck::LevelCheck() {
  token_ = Log::AddListener([this](LogLevel, const std::string& text) { OnLine(text); });
}

LevelCheck::~LevelCheck() { Log::RemoveListener(token_); }

void LevelCheck::OnLine(const std::string& text) {
  if (!runStarted_ && text.rfind("Unfreeze", 0) == 0) {
    runStarted_ = true;
    runStart_ = Time::time;
  } else if (text == "timer Finished successfully..") {
    timerLine_ = true;
    Decide(LevelOutcome::Ending::Timer);
  } else if (text.find("Is in air for long time") != std::string::npos) {
    offGroundLine_ = true;
  } else if (text == "Fail") {
    Decide(LevelOutcome::Ending::Fail);
  }
}

void LevelCheck::AfterFrame() {
  // Timer logs its line before it completes the level, so a completion seen after that line is not
  // taken for a finish.
  if (decided() || timerLine_) return;
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->levelCompleted())
    Decide(LevelOutcome::Ending::Finish);
}

void LevelCheck::Decide(LevelOutcome::Ending ending) {
  if (decided()) return;
  outcome_.ending = ending;
  // Only an off-ground line logged before the failure counts.
  outcome_.offGround = ending == LevelOutcome::Ending::Fail && offGroundLine_;
  outcome_.seconds = runStarted_ ? Time::time - runStart_ : 0;
}

}  // namespace overhill
