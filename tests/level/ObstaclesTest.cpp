/*
 * Steps level obstacles in a bare test world and compares their angle, spin or scale with the
 * values expected at chosen moments. Time moves in two ways: StepTo runs fixed steps up to a
 * moment counted from start, which a test must capture first, while StepSeconds runs on from
 * wherever the clock stands. Each test builds its own objects in code, so no level data takes
 * part.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "level/AutoDestroy.h"
#include "level/Pendulum.h"
#include "level/Roller.h"
#include "level/Rotator.h"
#include "level/ScaleTween.h"
#include "level/SwingSideways.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class Obstacles : public TestWorld {
 protected:
  // Reads the local angle as a signed turn from zero, so 305 degrees comes back as -55 and swings
  // to either side compare directly.
  static float Z(GameObject* go) {
    return math::DeltaAngle(0, go->transform().localEulerAngles().z);
  }
  // Steps fixed steps of 0.02 s until the scaled clock reaches the time since start.
  void StepTo(double seconds) {
    while (Time::time < start + seconds - 1e-6) Step(1, Time::fixedDeltaTime);
  }
  // Origin for StepTo. It has to be set from Time::time before the first step that counts, or the
  // moments shift by the world's age.
  double start = 0;
};

TEST_F(Obstacles, PendulumReachesItsEndAQuarterPeriodInAndOpensItsLowerEnd) {
  GameObject* go = GameObject::Create("Pendulum");
  auto* p = go->AddComponent<Pendulum>();
  p->pivot = go;
  start = Time::time;
  StepTo(std::numbers::pi / 2);  // half a period of pi s at speed 2
  EXPECT_NEAR(Z(go), 55, 1);
  StepTo(std::numbers::pi);
  EXPECT_NEAR(Z(go), -5 * std::numbers::pi, 1);  // the lower end opened by 5 deg/s
  // At 5 degrees a second the lower end needs 11 s to reach -55. By 12 s it would stand at -60 if
  // nothing held it, so this also checks the stop.
  StepTo(12);
  EXPECT_FLOAT_EQ(p->startAngle, -55);
}

TEST_F(Obstacles, PendulumWithTheFullArcKeepsItAndADraggedOneStaysPut) {
  // The swing is a world angle: a tilted mount does not tilt it.
  GameObject* mount = GameObject::Create("Mount");
  mount->transform().SetLocalEulerAngles({0, 0, 30});
  GameObject* go = GameObject::Create("Pendulum");
  go->transform().SetParent(&mount->transform());
  auto* p = go->AddComponent<Pendulum>();
  p->pivot = go;
  p->startAngle = -55;
  Step(1, Time::fixedDeltaTime);
  EXPECT_NEAR(math::DeltaAngle(0, go->transform().eulerAngles().z), -55, 0.1);
  // The mount adds 30 degrees, so the local angle must be -55 - 30 = -85 for the world angle to be
  // -55.
  EXPECT_NEAR(Z(go), -85, 0.1);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(p->startAngle, -55);
  p->dragging = true;
  const float z = Z(go);
  StepSeconds(1);
  EXPECT_EQ(Z(go), z);
}

TEST_F(Obstacles, RollerSpinsTheWayItsStartValueSaysAndNotWhilePaused) {
  struct Case { int val; float sign; };
  for (Case c : {Case{1, 1}, Case{2, -1}, Case{5, -1}}) {
    SCOPED_TRACE(c.val);
    GameObject* go = GameObject::Create("Roller");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    go->AddComponent<CircleCollider2D>();
    auto* roller = go->AddComponent<Roller>();
    roller->ActivateRoller(c.val);
    EXPECT_TRUE(roller->isActive);
    StepSeconds(0.5f);
    // Multiplying by the expected sign lets one comparison cover both directions.
    EXPECT_GT(c.sign * body->angularVelocity(), 100);

    Time::timeScale = 0;
    const float spin = body->angularVelocity();
    Step(30);
    EXPECT_EQ(body->angularVelocity(), spin);
    // The clock has to run again before the next case, whose roller is expected to spin up within
    // half a second.
    Time::timeScale = 1;
    Destroy(go);
    Step();
  }
  EXPECT_TRUE(Logged("ActivateRoller"));
}

TEST_F(Obstacles, RotatorTurnsFiftyDegreesASecondPerUnitOfSpeedUnlessGameDriven) {
  GameObject* free = GameObject::Create("Free");
  auto* r = free->AddComponent<Rotator>();
  r->rotationSpeed = 1;
  GameObject* held = GameObject::Create("Held");
  auto* h = held->AddComponent<Rotator>();
  h->rotationSpeed = 1;
  // No game is started in this test, so a rotator that depends on it must not move at all.
  h->gameDepended = true;
  StepSeconds(1);
  EXPECT_NEAR(Z(free), 50, 0.5);
  EXPECT_EQ(Z(held), 0);
}

TEST_F(Obstacles, SidewaysSwingSweepsOneTenEitherWayThreeSecondsALeg) {
  GameObject* go = GameObject::Create("Swing");
  go->AddComponent<SwingSideways>()->ActivateIt(0);
  start = Time::time;
  struct Moment { double at; float z; };
  for (Moment m : {Moment{1.5, 55}, Moment{3, 110}, Moment{6, 0}, Moment{9, -110},
                   Moment{12, 0}, Moment{15, 110}}) {
    // The check comes one fixed step late. At 110 degrees in 3 s that is about 0.7 degrees, within
    // the tolerance of 2.
    StepTo(m.at + 0.02);
    EXPECT_NEAR(Z(go), m.z, 2) << "at " << m.at;
  }
}

TEST_F(Obstacles, ScalePulseAndSelfRemoval) {
  GameObject* pulse = GameObject::Create("Pulse");
  pulse->AddComponent<ScaleTween>();
  GameObject* doomed = GameObject::Create("Doomed");
  doomed->AddComponent<AutoDestroy>()->duration = 2;
  // The reference turns false once the object is gone, which a plain pointer could not show.
  Ref<GameObject> watch(doomed);
  StepSeconds(1);
  EXPECT_NEAR(pulse->transform().localScale().x, 1.2f, 0.02f);
  // The steps add up to 1.9 s here and 2.1 s after the next, on either side of the 2 s duration.
  StepSeconds(0.9f);
  EXPECT_TRUE(watch);
  StepSeconds(0.2f);
  EXPECT_FALSE(watch);
  EXPECT_NEAR(pulse->transform().localScale().x, 1.0f, 0.05f);
}

}  // namespace
}  // namespace overhill::test
