#pragma once
// The level's countdown on the in-game label. It counts fixed steps only while the session
// runs; at zero the player has survived: the level completes and every vehicle is held.
#include <chrono>
#include <string>

#include "platform/engine/Engine.h"

namespace overhill {

class Text;

class Timer : public Behaviour {
  OVERHILL_COMPONENT(Timer)
 public:
  Ref<Text> _timerTxt;
  int totalseconds = 0;
  float timeSpend = 0;
  std::chrono::seconds ts{0};
  bool timerActive = false;
  std::chrono::seconds _newTime{0};  // time left, whole seconds

  void Visit(Fields& f) override;
  void Start() override;
  void FixedUpdate() override;
  void StartTimer();

  // "mm:ss": the minutes and seconds parts of the span (hours are not shown).
  static std::string Format(std::chrono::seconds span);

 private:
  void Finish();
};

}  // namespace overhill
