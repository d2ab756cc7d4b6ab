/*
 * Counts down by adding up fixed steps and subtracting them from the duration that StartTimer
 * copied into ts. Each step refreshes the label, and the step that reaches zero runs Finish.
 */
#include "level/Timer.h"

#include <cmath>
#include <cstdlib>

#include "driving/CamFollow2D.h"
#include "driving/VehicleController2D.h"
#include "level/GameManager.h"
#include "platform/widgets/Text.h"

namespace overhill {

void Timer::Visit(Fields& f) {
  f("totalseconds", totalseconds)("timeSpend", timeSpend)("timerActive", timerActive);
  f.Method("StartTimer", this, &Timer::StartTimer);
}

void Timer::Start() {
  _timerTxt = gameObject()->GetComponent<Text>();
  // Until the count begins the label shows the whole duration, not a stale figure.
  if (Text* label = _timerTxt.get(); label && !timerActive)
    label->text = Format(std::chrono::seconds(totalseconds));
}

void Timer::StartTimer() {
  // Changes to totalseconds after this point do not affect the running count.
  ts = std::chrono::seconds(totalseconds);
  timerActive = true;
}

std::string Timer::Format(std::chrono::seconds span) {
  const long long total = std::llabs(span.count());
  // 3725 seconds gives 62 minutes, shown as 2, so "02:05"; a negative span shows without its sign.
  return fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60);
}

void Timer::FixedUpdate() {
  if (!timerActive || GameManager::isPause) return;
  timeSpend += Time::deltaTime;
  // Whole seconds, halves to even, so the label turns over at the half-second points.
  const auto counted = static_cast<long long>(std::nearbyint(static_cast<double>(timeSpend)));
  _newTime = ts - std::chrono::seconds(counted);
  if (Text* label = _timerTxt.get()) label->text = Format(_newTime);
  // Because of the rounding, a 60-second count ends at 59.5 seconds.
  if (_newTime.count() <= 0) Finish();
}

void Timer::Finish() {
  timerActive = false;
  // LevelCheck compares this exact text and must see it before LevelComplete sets the completion
  // flag.
  Log::Info("timer Finished successfully..");
  if (GameManager* gm = GameManager::Instance.get()) gm->LevelComplete();
  if (CamFollow2D* cam = CamFollow2D::instance.get()) cam->target.reset();
  for (VehicleController2D* v : FindObjectsOfType<VehicleController2D>()) v->Freeze();
}

}  // namespace overhill
