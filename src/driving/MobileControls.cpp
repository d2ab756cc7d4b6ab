#include "driving/MobileControls.h"

#include "driving/VehicleController2D.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

namespace {
constexpr float kThrottleStep = 0.1f;  // per fixed step: full throttle after ten steps
constexpr float kLeanStep = 3;         // reaches the end stop in one step
}  // namespace

void MobileControls::Visit(Fields& f) {
  f("horizontal", horizontal)("vertical", vertical)("fuelui", fuelui)("stuntsTxt", stuntsTxt);
  f.Method("Accelerate", this, &MobileControls::Accelerate);
  f.Method("AccRelease", this, &MobileControls::AccRelease);
  f.Method("BrakePressed", this, &MobileControls::BrakePressed);
  f.Method("BrakeRelease", this, &MobileControls::BrakeRelease);
  f.Method("LeftLeanPress", this, &MobileControls::LeftLeanPress);
  f.Method("LeftLeanRelease", this, &MobileControls::LeftLeanRelease);
  f.Method("RightLeanPress", this, &MobileControls::RightLeanPress);
  f.Method("RightLeanRelease", this, &MobileControls::RightLeanRelease);
  f.Method("StuntPressed", this, &MobileControls::StuntPressed);
  f.Method("ShowOutofFuelUI", this, &MobileControls::ShowOutofFuelUI);
  f.Method("HideOutofFuelUI", this, &MobileControls::HideOutofFuelUI);
}

void MobileControls::Awake() {
  instance = this;
  if (Text* t = stuntsTxt.get()) t->text.clear();
}

void MobileControls::FixedUpdate() {
  if (acc) horizontal = std::min(horizontal + kThrottleStep, 1.f);
  else horizontal = brake ? -1.f : 0.f;

  if (leftlean) vertical = std::max(vertical - kLeanStep, -1.f);
  else if (rightlean) vertical = std::min(vertical + kLeanStep, 1.f);
  else vertical = 0;
}

void MobileControls::StuntPressed() {
  VehicleController2D* v = VehicleController2D::player.get();
  // Like the keys, only a vehicle that is driving flips.
  if (v && !v->_paused && !v->_iscrashed) v->Flip1();
}

void MobileControls::SetPlayerFuelGUI(float) {}

void MobileControls::SetNoticeActive(bool on) {
  Image* image = fuelui.get();
  if (!image || image->transform().childCount() == 0) {
    Log::Warning("MobileControls.fuelui has no out-of-fuel notice");
    return;
  }
  image->transform().GetChild(0)->gameObject()->SetActive(on);
}

void MobileControls::ShowOutofFuelUI() {
  SetNoticeActive(true);
  Invoke("ShowCrashOnFuel", [this] { ShowCrashOnFuel(); }, 3);
}

void MobileControls::HideOutofFuelUI() { SetNoticeActive(false); }

}  // namespace overhill
