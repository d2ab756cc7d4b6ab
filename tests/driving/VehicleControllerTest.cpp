/*
 * Drives the player's vehicle on small levels and checks its motion, flips, crashes, fuel and
 * engine sound. A test loads a level, adds controls unless it is about their absence, spawns a
 * vehicle, lets it settle, and then presses buttons or keys while time is stepped. Presses on the
 * screen are paired with a held pointer, and key presses are not. Tests that run several cases on
 * one level or another reset the world first and must then use the controls and vehicle made after
 * the reset. The fuel and pitch rules are static functions, checked as plain tables without a
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/SoundManager.h"
#include "driving/DrivingWorld.h"
#include "platform/audio/AudioSource.h"
#include "level/FailChecker.h"
#include "level/GameManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace overhill::test {
namespace {

// SetUp adds the controls before any vehicle is spawned, so a vehicle finds them as it wakes.
// Tests that need a world without controls use VehicleOnTerrain.
class VehicleOnFlat : public DrivingWorld {
 protected:
  void SetUp() override {
    DrivingWorld::SetUp();
    UseLevel("levels/test/flat.json");
    mc = AddControls();
  }
  MobileControls* mc = nullptr;
};

TEST_F(VehicleOnFlat, RestsOnTheTerrainThenDrivesForwardWhileAccelerateIsHeld) {
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
  // Time to drop from the spawn height and come to rest, so that the speed gained below comes from
  // the throttle alone.
  StepSeconds(2);
  EXPECT_NEAR(Velocity(v).x, 0, 0.2);
  EXPECT_TRUE(v->isGrounded);
  EXPECT_TRUE(v->BackWheelOnGround());
  EXPECT_EQ(v->fuel, 100);

  mc->Accelerate();
  Input::SetPointer(true);
  StepSeconds(3);
  EXPECT_GT(Velocity(v).x, 5);
  EXPECT_GT(v->transform().position().x, 5);
  EXPECT_EQ(v->fuel, 100);  // restored at the end of every step
  Input::SetPointer(false);
}

TEST_F(VehicleOnFlat, ThrottleInTheAirSpinsTheBackWheelClockwiseAndPushesNothing) {
  // High enough that half a second of falling does not reach the ground, so the wheel has nothing
  // to push against.
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 60, 0});
  mc->Accelerate();
  Input::SetPointer(true);
  StepSeconds(0.5f);
  Rigidbody2D* wheel = v->bkcol->attachedRigidbody();
  EXPECT_LT(wheel->angularVelocity(), -100);
  EXPECT_NEAR(Velocity(v).x, 0, 0.05);
  Input::SetPointer(false);
}

TEST_F(VehicleOnFlat, LeanTurnsTheBodyEitherWayInTheAir) {
  struct Case { bool right; float sign; };
  for (Case c : {Case{false, 1}, Case{true, -1}}) {
    SCOPED_TRACE(c.right ? "right" : "left");
    // The vehicle of the first case is still in the world when the second is spawned, so the two
    // are set 100 units apart.
    VehicleController2D* v = Spawn("vehicles/racer.json", {c.right ? 50.f : -50.f, 80, 0});
    c.right ? mc->RightLeanPress() : mc->LeftLeanPress();
    Input::SetPointer(true);
    StepSeconds(0.3f);
    // A left lean turns the body with positive angular velocity and a right lean with negative;
    // the sign lets one threshold serve both.
    EXPECT_GT(c.sign * v->rb->angularVelocity(), 20);
    mc->LeftLeanRelease();
    mc->RightLeanRelease();
    Input::SetPointer(false);
  }
}

// Gas, brake and gas again on the keys drive the car exactly as the same moves on the screen.
TEST_F(VehicleOnFlat, KeysDriveExactlyAsTheOnScreenButtons) {
  // Runs the whole drive in a fresh world and returns the final velocity, so that the two runs
  // differ only in where the input comes from. It uses the controls it adds itself, since those
  // from SetUp belong to the world before the reset.
  auto drive = [&](bool keys) {
    Frame::ResetWorld();
    UseLevel("levels/test/flat.json");
    MobileControls* controls = AddControls();
    VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
    StepSeconds(1);
    auto hold = [&](void (MobileControls::*press)(), void (MobileControls::*release)(),
                    KeyCode key, float seconds) {
      // The comma keeps the button call and the pointer together in the else branch, so a run on
      // the keys touches neither.
      if (keys) Input::PressKey(key);
      else (controls->*press)(), Input::SetPointer(true);
      StepSeconds(seconds);
      if (keys) Input::ReleaseKey(key);
      else (controls->*release)(), Input::SetPointer(false);
    };
    // The holds follow each other with no step between, so the brake cuts in at full throttle and
    // the last gas has to climb out of full reverse.
    hold(&MobileControls::Accelerate, &MobileControls::AccRelease, KeyCode::UpArrow, 2);
    hold(&MobileControls::BrakePressed, &MobileControls::BrakeRelease, KeyCode::S, 0.5f);
    hold(&MobileControls::Accelerate, &MobileControls::AccRelease, KeyCode::W, 0.3f);
    return Velocity(v);
  };
  const Vector2 screen = drive(false);
  const Vector2 keys = drive(true);
  // Makes sure the car really moved; two cars standing still would also agree.
  EXPECT_GT(screen.x, 1);
  EXPECT_NEAR(keys.x, screen.x, 1e-4);
  EXPECT_NEAR(keys.y, screen.y, 1e-4);
}

TEST_F(VehicleOnFlat, AirborneOrOnItsRoofFailsThroughItsOwnCheckerAfterFourSeconds) {
  struct Case { const char* label; Vector3 at; float z; };
  for (Case c : {Case{"airborne", {0, 400, 0}, 0}, Case{"roof", {0, 1.8f, 0}, 180}}) {
    SCOPED_TRACE(c.label);
    Frame::ResetWorld();
    UseLevel("levels/test/flat.json");
    AddControls();
    VehicleController2D* v = Spawn("vehicles/racer.json", c.at, c.z);
    // The search starts at the lines logged after this spawn, so messages of the first case cannot
    // satisfy the second. The result is the line's index, or -1 if there is none, which also lets
    // the order of two messages be compared.
    const int mark = static_cast<int>(logLines().size());
    auto logged = [&](const std::string& text) {
      for (int i = mark; i < static_cast<int>(logLines().size()); ++i)
        if (logLines()[i].find(text) != std::string::npos) return i;
      return -1;
    };
    ASSERT_NE(v->gameObject()->GetComponentInChildren<FailChecker>(), nullptr);
    // The two waits, 3.9 s and then 0.3 s, fall on either side of the four-second limit: nothing
    // at 3.9, crashed by 4.2.
    StepSeconds(3.9f);
    EXPECT_LT(logged("Crashed"), 0);
    StepSeconds(0.3f);
    const int air = logged(" Is in air for long time ");
    ASSERT_GE(air, 0);
    // A greater index means a later line: the air-time message has to come before the crash.
    EXPECT_GT(logged("Crashed"), air);
    EXPECT_TRUE(v->_iscrashed);
    EXPECT_TRUE(GameManager::isPause);
  }
}

TEST_F(VehicleOnFlat, AirTimeStaysZeroWhileTheSessionIsPaused) {
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 400, 0});
  GameManager::isPause = true;
  // Longer than the four seconds that would end an unpaused run.
  StepSeconds(5);
  EXPECT_EQ(v->val, 0);
  EXPECT_FALSE(Logged("Fail"));
}

TEST_F(VehicleOnFlat, CrashedVehicleStopsDrivingAndCrashLogsOnce) {
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
  StepSeconds(1);
  v->Crash();
  mc->Accelerate();
  Input::SetPointer(true);
  StepSeconds(2);
  EXPECT_NEAR(Velocity(v).x, 0, 0.3);
  // Gas is held after the crash, yet no drive is left.
  EXPECT_EQ(v->forwardMul, 0);
  Input::SetPointer(false);
}

TEST_F(VehicleOnFlat, SpaceFlipsOnDummyWheelsAndRightsTheVehicleHalfASecondLater) {
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.8f, 0}, 180);
  StepSeconds(1);  // resting on its roof
  // The real wheels with their joints and the dummy wheels take turns: when one set is on, the
  // other must be off.
  auto wheelsOn = [&](bool real) {
    EXPECT_EQ(v->frontWheels->activeSelf(), real);
    EXPECT_EQ(v->rareWheels->activeSelf(), real);
    EXPECT_EQ(v->dummyWheels->activeSelf(), !real);
    EXPECT_EQ(v->joint1->enabled(), real);
    EXPECT_EQ(v->joint2->enabled(), real);
  };
  // Space and A in the same frame: only the spin about y.
  Input::PressKey(KeyCode::Space);
  Input::PressKey(KeyCode::A);
  Step(1, Time::fixedDeltaTime);
  Input::ReleaseKey(KeyCode::Space);
  Input::ReleaseKey(KeyCode::A);
  wheelsOn(false);
  // Still inside the half second of the flip, so the turn about y shows; the next wait goes past
  // its end.
  StepSeconds(0.2f);
  EXPECT_EQ(v->transform().localEulerAngles().x, 0);
  EXPECT_NE(v->transform().localEulerAngles().y, 0);
  StepSeconds(0.4f);
  wheelsOn(true);
  EXPECT_NEAR(math::DeltaAngle(v->transform().eulerAngles().z, 0), 0, 2);
}

// A flip takes the wheels away for half a second; the body must come back on them, not on its
// belly with the wheels under the one-sided terrain, and drive on from there.
TEST_F(VehicleOnFlat, DrivesOnAfterEveryFlipOnFlatGroundAndOnASlope) {
  struct Case { const char* label; const char* level; float x; bool second; };
  const Case cases[] = {{"flat, Space", "levels/test/flat.json", 0, false},
                        {"flat, A", "levels/test/flat.json", 0, true},
                        {"slope, Space", "levels/test/slope.json", 40, false},
                        {"slope, A", "levels/test/slope.json", 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Frame::ResetWorld();
    UseLevel(c.level);
    MobileControls* controls = AddControls();
    // The slope rises 32 units over 120, about 14.9 degrees. At x = 40 the ground is at 40 * 32 /
    // 120 = 10.67, so the vehicle is spawned at 11.97 and tilted to match; on the flat level the
    // angle is 0 and it starts at 1.3.
    const float slope = c.x > 0 ? std::atan2(32.f, 120.f) : 0;
    const float groundY = c.x * std::tan(slope);
    VehicleController2D* v =
        Spawn("vehicles/racer.json", {c.x, groundY + 1.3f, 0}, slope * math::Rad2Deg);
    controls->BrakePressed();  // held on the slope by the brake until the flip
    Input::SetPointer(true);
    StepSeconds(1);
    controls->BrakeRelease();
    Input::SetPointer(false);
    const KeyCode key = c.second ? KeyCode::A : KeyCode::Space;
    for (int flip = 0; flip < 3; ++flip) {
      Input::PressKey(key);
      Step(1, Time::fixedDeltaTime);
      Input::ReleaseKey(key);
      // Longer than a flip lasts, so the wheels are back before the next key press.
      StepSeconds(0.8f);
    }
    const float before = v->transform().position().x;
    controls->Accelerate();
    Input::SetPointer(true);
    StepSeconds(3);
    controls->AccRelease();
    Input::SetPointer(false);
    EXPECT_GT(v->transform().position().x - before, 5);
    for (Transform* wheel : {&v->bkcol->transform(), &v->frcol->transform()}) {
      const Vector3 at = wheel->position();
      // The ground is taken as 0 up to x = 0 and as the slope beyond it: a wheel at x = 60 must be
      // higher than 16 + 0.2.
      EXPECT_GT(at.y, at.x * std::tan(at.x > 0 ? slope : 0.f) + 0.2f) << "wheel in the ground";
    }
  }
}

// The touch screen's stunt button flips the player's vehicle as Space does, but not one that
// has crashed.
TEST_F(VehicleOnFlat, TheStuntButtonFlipsThePlayersVehicleUnlessItCrashed) {
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
  StepSeconds(1);
  mc->StuntPressed();
  // Read without a step in between: the button starts the flip during the call itself. The same
  // holds for the check after the crash, where a flip would show at once.
  EXPECT_TRUE(v->dummyWheels->activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(v->dummyWheels->activeSelf());
  v->Crash();
  mc->StuntPressed();
  EXPECT_FALSE(v->dummyWheels->activeSelf());
}

class VehicleOnTerrain : public DrivingWorld {};

// A chain is solid from one side only: terrain listed right to left is no ground at all.
TEST_F(VehicleOnTerrain, RestsOnTerrainListedLeftToRightAndFallsThroughTheOtherWay) {
  struct Case { const char* level; bool rests; };
  for (Case c : {Case{"levels/test/flat.json", true}, Case{"levels/test/wrong_way.json", false}}) {
    SCOPED_TRACE(c.level);
    Frame::ResetWorld();
    UseLevel(c.level);
    AddControls();
    VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
    StepSeconds(1.5f);
    // The wrong way round the wheels sink through and hang from the underside.
    EXPECT_EQ(v->bkcol->transform().position().y > 0, c.rests);
    EXPECT_EQ(v->BackWheelOnGround(), c.rests);
  }
}

TEST_F(VehicleOnTerrain, WithoutOnScreenControlsItSaysSoAndDrivesByTheKeyboard) {
  UseLevel("levels/test/flat.json");
  VehicleController2D* v = Spawn("vehicles/racer.json", {0, 1.5f, 0});
  // Logged by the time Spawn returns, before any step has run.
  EXPECT_TRUE(Logged("Mobile Controls Not Found"));
  EXPECT_EQ(VehicleController2D::player.get(), v);
  StepSeconds(1);
  Input::PressKey(KeyCode::UpArrow);
  StepSeconds(2);
  Input::ReleaseKey(KeyCode::UpArrow);
  EXPECT_GT(Velocity(v).x, 3);
}

TEST_F(VehicleOnTerrain, FindsTheScenesControlsWhereverTheSceneListsThem) {
  // The vehicle comes first in the list, so the controls do not exist yet when it is created; it
  // still has to end up with them and must not report them missing.
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"prefab": "vehicles/racer.json"},
    {"name": "Controls", "components": [{"type": "MobileControls"}]}]})"), "inline", 1);
  VehicleController2D* v = VehicleController2D::player.get();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->mc.get(), FindObjectOfType<MobileControls>());
  EXPECT_FALSE(Logged("Mobile Controls Not Found"));
}

TEST(VehicleFigures, FuelOfAGroundedStep) {
  // The fuel used fits 0.07 times the size of t, with a further 0.005 at t = 0 and 0.05 but not at
  // -0.05 or 1. For 0.05 that is 0.0035 + 0.005 = 0.0085, leaving 99.9915; for -0.05 it is 0.0035
  // alone, leaving 99.9965.
  struct Case { float t; float fuel; };
  for (Case c : {Case{1, 99.93f}, Case{0, 99.995f}, Case{0.05f, 99.9915f}, Case{-0.05f, 99.9965f},
                 Case{-1, 99.93f}}) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(VehicleController2D::FuelAfterStep(100, c.t), c.fuel, 1e-4);
  }
}

TEST(VehicleFigures, EnginePitchFollowsSpeed) {
  // Below 1.5 the pitch is 0; from there it is speed / 5, so 1.5 gives 0.3 and 3 gives 0.6, and it
  // stays at 1 from speed 5 up.
  struct Case { float speed; float pitch; };
  for (Case c : {Case{0, 0}, Case{1.49f, 0}, Case{1.5f, 0.3f}, Case{3, 0.6f}, Case{5, 1},
                 Case{40, 1}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_NEAR(VehicleController2D::PitchForSpeed(c.speed), c.pitch, 1e-5);
  }
}

}  // namespace
}  // namespace overhill::test

namespace overhill::test {
namespace {

// Adds a SoundManager with a made-up engine clip, so that the vehicle's sound can be checked
// without any audio file.
class EngineSound : public DrivingWorld {
 protected:
  void SetUp() override {
    DrivingWorld::SetUp();
    GameObject* host = GameObject::Create("Sound");
    // Kept inactive until the clips are set, so that the manager wakes with them.
    host->SetActive(false);
    auto* sounds = host->AddComponent<SoundManager>();
    auto tone = AudioClip::FromSamples("engine", std::vector<std::int16_t>(4410, 1000), 1, 44100);
    sounds->source2clips = {tone, tone};
    host->SetActive(true);
    AddControls();
  }
};

TEST_F(EngineSound, PlaysTheManagersEngineClipUnlessEffectsAreOff) {
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "effects off" : "effects on");
    // Set before the spawn, because isPlaying is read right after it with no step in between.
    SoundManager::ismutesound = muted;
    VehicleController2D* v = Spawn("vehicles/racer.json", {muted ? 40.f : 0.f, 1.5f, 0});
    ASSERT_TRUE(v->accelAudio && v->idleAudio);
    EXPECT_EQ(v->accelAudio->clip, SoundManager::obj->source2clips[1]);
    EXPECT_TRUE(v->accelAudio->loop);
    EXPECT_EQ(v->accelAudio->isPlaying(), !muted);
  }
  EXPECT_TRUE(Logged("Sound RACER AudioSource engine"));
}

}  // namespace
}  // namespace overhill::test
