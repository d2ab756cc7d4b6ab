#pragma once
// Ground that gives way under a car that stands still: on a level's root, it watches the
// player's car while the run is on. A car that has made less than stillMetres of headway (new
// road, ahead or behind) for stillSeconds sees the ground under it crack and shed dust; still there warningSeconds later,
// the ground goes: the car's solid colliders stop touching anything, it drops through, and the
// run is lost as at a hazard. A car that moves on in the warning is safe. Waiting out the clock
// on a quiet stretch is not a way to beat a level; a short wait for a pendulum still is.
#include "platform/engine/Engine.h"

namespace overhill {

class VehicleController2D;

class CrumblingGround : public Behaviour {
  OVERHILL_COMPONENT(CrumblingGround)
 public:
  float stillSeconds = 8;    // standing this long starts the warning
  float warningSeconds = 2;  // then the ground goes, unless the car moved on
  float stillMetres = 1;     // new road that counts as moving on

  void Visit(Fields& f) override {
    f("stillSeconds", stillSeconds)("warningSeconds", warningSeconds)("stillMetres", stillMetres);
  }
  void FixedUpdate() override;

  // Seconds the car has stood where it stands now (0 while moving or outside a run).
  float stillFor() const { return stillFor_; }
  bool warning() const { return static_cast<bool>(cracks_); }
  bool gaveWay() const { return gaveWay_; }

 private:
  void MovedOn();
  void Forget();
  void Warn(VehicleController2D& car);
  void ClearWarning();
  void GiveWay(VehicleController2D& car);

  bool anchored_ = false;
  float behind_ = 0;  // the stretch of road (x) covered since the car last made headway
  float ahead_ = 0;
  float stillFor_ = 0;
  bool gaveWay_ = false;
  Ref<GameObject> cracks_;  // the warning drawn on the ground under the car
};

}  // namespace overhill
