#include "driving/MobileControls.h"

#include "driving/VehicleController2D.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerEvents.h"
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

// The buttons are looked up once the whole layer is built.
void MobileControls::Start() {
  gasButton_ = ButtonEvents("Accelerate");
  brakeButton_ = ButtonEvents("Brake");
  leanLeftButton_ = ButtonEvents("LeanLeft");
  leanRightButton_ = ButtonEvents("LeanRight");
}

// The buttons are this layer's own children, named after what they do.
Ref<PointerEvents> MobileControls::ButtonEvents(const char* name) {
  Transform* child = transform().Find(name);
  return child ? child->gameObject()->GetComponent<PointerEvents>() : nullptr;
}

// The keys hold the same four buttons as the screen does, so a keyboard player gets the same
// throttle build-up, and the same climb out of full reverse after braking: a move learnt on
// one plays the same on the other, and the two can be held together.
bool MobileControls::GasKeyHeld() { return Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W); }
bool MobileControls::BrakeKeyHeld() {
  return Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S);
}
// The arrows only: A is the second flip.
bool MobileControls::LeanLeftKeyHeld() { return Input::GetKey(KeyCode::LeftArrow); }
bool MobileControls::LeanRightKeyHeld() { return Input::GetKey(KeyCode::RightArrow); }

bool MobileControls::DriveKeyHeld() {
  return GasKeyHeld() || BrakeKeyHeld() || LeanLeftKeyHeld() || LeanRightKeyHeld();
}

void MobileControls::FixedUpdate() {
  if (acc || GasKeyHeld()) horizontal = std::min(horizontal + kThrottleStep, 1.f);
  else horizontal = brake || BrakeKeyHeld() ? -1.f : 0.f;

  if (leftlean || LeanLeftKeyHeld()) vertical = std::max(vertical - kLeanStep, -1.f);
  else if (rightlean || LeanRightKeyHeld()) vertical = std::min(vertical + kLeanStep, 1.f);
  else vertical = 0;
}

// A held key lights its button as a finger on it would, so a keyboard player sees what is on.
void MobileControls::Update() {
  if (PointerEvents* e = gasButton_.get()) e->SetKeyHeld(GasKeyHeld());
  if (PointerEvents* e = brakeButton_.get()) e->SetKeyHeld(BrakeKeyHeld());
  if (PointerEvents* e = leanLeftButton_.get()) e->SetKeyHeld(LeanLeftKeyHeld());
  if (PointerEvents* e = leanRightButton_.get()) e->SetKeyHeld(LeanRightKeyHeld());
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
