#pragma once
// The on-screen driving buttons: press and release set held flags, and every fixed step turns
// them, and the driving keys, into a throttle that builds up and a lean that is immediate. Lives on its own canvas
// (the Canvas on this object), which the screens switch off to hide the controls.
#include "platform/engine/Engine.h"

namespace overhill {

class Image;
class PointerEvents;
class Text;

class MobileControls : public Behaviour {
  OVERHILL_COMPONENT(MobileControls)
 public:
  static inline Ref<MobileControls> instance;
  static void ResetStatics() { instance.reset(); }

  float horizontal = 0;  // the throttle, -1..1
  float vertical = 0;    // the lean, -1 (left)..1 (right)
  bool acc = false;
  bool brake = false;
  bool leftlean = false;
  bool rightlean = false;
  Ref<Image> fuelui;  // its first child is the out-of-fuel notice
  Ref<Text> stuntsTxt;

  void Visit(Fields& f) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void Accelerate() { acc = true; }
  void AccRelease() { acc = false; }
  void BrakePressed() { brake = true; }
  void BrakeRelease() { brake = false; }
  void LeftLeanPress() { leftlean = true; }
  void LeftLeanRelease() { leftlean = false; }
  void RightLeanPress() { rightlean = true; }
  void RightLeanRelease() { rightlean = false; }

  // The stunt button: the player's vehicle flips as Space would flip it.
  void StuntPressed();

  // Gas Up/W, brake Down/S, lean the Left and Right arrows: held keys press the buttons too.
  static bool DriveKeyHeld();

  float GetAcc() const { return horizontal; }
  float GetLean() const { return vertical; }
  // The fuel display hook: fuel never runs down in this game, so nothing is shown.
  void SetPlayerFuelGUI(float fuell);
  void ShowOutofFuelUI();
  void HideOutofFuelUI();

 private:
  Ref<PointerEvents> ButtonEvents(const char* name);
  static bool GasKeyHeld();
  static bool BrakeKeyHeld();
  static bool LeanLeftKeyHeld();
  static bool LeanRightKeyHeld();
  void ShowCrashOnFuel() {}
  void SetNoticeActive(bool on);

  // The four buttons' press state, found once: a held key lights its button.
  Ref<PointerEvents> gasButton_, brakeButton_, leanLeftButton_, leanRightButton_;
};

}  // namespace overhill
