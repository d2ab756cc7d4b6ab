#pragma once
// Starts the countdowns of the level pieces that fall a time into the run (AutoDestroy with
// fromRunStart), when the run begins. A fresh run keeps every time as the level gives it. A
// continued run restarts the level from its start with only the seconds that were left, often
// fewer than the ground around the start takes to go: left alone, a car that waits there would
// see the clock out. So the ground fitted to the clock comes earlier, all of it by the same
// amount, so that it still falls plank by plank from the start wall at its own pace (a front
// no faster than in a fresh run, which a driving car outruns) and reaches a waiting car before
// the end. Bridges further along keep their times: only a car that drove there meets them.
namespace overhill {

class FallSchedule {
 public:
  // The first fitted fall comes no later than this share of a continued run's seconds.
  static constexpr float kFirstFallShare = 1.f / 3;

  // How many seconds earlier the fitted falls come in a run of secondsLeft, when the first of
  // them is due firstFall seconds into the run: none when it comes early enough already.
  static float EarlierBy(float firstFall, float secondsLeft);

  // Starts every waiting countdown in the scene: continued says the run is a continue with
  // secondsLeft on its clock.
  static void StartRun(bool continued, float secondsLeft);
};

}  // namespace overhill
