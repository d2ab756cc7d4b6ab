#pragma once
// Plays the game as a phone tester's monkey does: taps whatever can be pressed on screen, holds
// press-and-hold controls for a while, presses the back key, at random moments drawn from its
// own seed (the game's random source is left to --seed). It knows no widget by name, so pages
// and overlays added later are pressed like the rest.
//
// It also watches: outside a run and a load, 10 s of game time with nothing on screen to press
// is a soft-lock, reported in the log and ended with exit code 1.
#include <cstdint>
#include <random>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace overhill {

class Monkey {
 public:
  static constexpr double kSoftLockSeconds = 10;

  explicit Monkey(std::uint64_t seed);
  // Before every frame: releases what is due, then maybe acts.
  void BeforeFrame();
  // After every frame: the soft-lock watch. Asks the game to quit with 1 on a soft-lock.
  void AfterFrame();
  bool softLocked() const { return softLocked_; }
  // The game was started again from a fresh process state (and a clock from 0).
  void Relaunched();
  // One line of what it did, for the end of the log.
  std::string Summary() const;

 private:
  void Act();
  void Tap(GameObject* widget);
  void Hold(GameObject* widget);
  void Release();
  double Uniform(double lo, double hi);
  static bool InRunOrLoad();

  std::mt19937_64 random_;
  double nextActAt_ = 0;
  double releaseAt_ = -1;  // while a control is held
  Ref<GameObject> held_;
  bool backDown_ = false;
  double pressableSeenAt_ = -1;  // -1 until the first look
  double nextWatchAt_ = 0;
  bool softLocked_ = false;
  int taps_ = 0, holds_ = 0, backs_ = 0, launches_ = 1;
};

}  // namespace overhill
