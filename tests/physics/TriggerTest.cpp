/*
 * Checks when trigger entries are reported, to which objects and how often. A probe component
 * writes the entries it hears to a journal owned by the running test, and the tests compare that
 * journal exactly, so a missing, repeated or reordered entry fails. Objects without a probe stay
 * silent, which is why some journals show only one side of a contact.
 */
#include <gtest/gtest.h>

#include "PhysicsTest.h"

namespace overhill::test {
namespace {

// Records "self<-other" for every trigger entry it hears.
class TriggerProbe : public Behaviour {
  OVERHILL_COMPONENT(TriggerProbe)
 public:
  // Points at the running test's journal and does not own it. It is static because the probes are
  // created by the component system, which hands them no test object. While it is null, entries
  // are dropped.
  static inline std::vector<std::string>* journal = nullptr;
  void OnTriggerEnter2D(Collider2D* other) override {
    if (journal) journal->push_back(name() + "<-" + other->name());
  }
};

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ComponentRegistry::Get().Register<TriggerProbe>();
    TriggerProbe::journal = &journal;
  }
  void TearDown() override {
    // The world is torn down while the journal is still attached, and the pointer is cleared
    // before the fixture and its vector are destroyed.
    PhysicsTest::TearDown();
    TriggerProbe::journal = nullptr;
  }
  std::vector<std::string> journal;
};

TEST_F(TriggerTest, EntryReachesBothObjectsOnceWhateverTheKinds) {
  struct Case {
    bool zoneTrigger, ballTrigger;
    RigidbodyType2D ballType;
    bool reported;
  } cases[] = {
      {true, false, RigidbodyType2D::Dynamic, true},
      {true, true, RigidbodyType2D::Dynamic, true},     // sensor against sensor
      {false, true, RigidbodyType2D::Dynamic, true},
      {false, false, RigidbodyType2D::Dynamic, false},  // a collision, not a trigger
      {true, false, RigidbodyType2D::Kinematic, false}, // kinematic against static
  };
  for (const Case& c : cases) {
    Frame::ResetWorld();
    // Resetting the world does not empty the journal, so it is cleared for each case, after the
    // reset so that nothing from the old world stays in it.
    journal.clear();
    GameObject* zone = StaticBox({0, 0}, {4, 4}, 0, "Zone", c.zoneTrigger);
    zone->AddComponent<TriggerProbe>();
    Rigidbody2D* ball = Ball({-3, 0}, 0.5f, "Ball");
    ball->gameObject()->GetComponent<CircleCollider2D>()->isTrigger = c.ballTrigger;
    ball->gameObject()->AddComponent<TriggerProbe>();
    ball->gravityScale = 0;
    ball->SetBodyType(c.ballType);
    // Slide in (or be carried in) and stay inside for a while.
    for (int i = 0; i < 60; ++i) {
      // The zone reaches from -2 to 2. The carried ball moves 0.05 a step and ends at -0.05, well
      // inside.
      if (c.ballType == RigidbodyType2D::Kinematic) ball->transform().SetPosition({-3 + i * 0.05f, 0, 0});
      else if (i == 0) ball->SetVelocity({5, 0});
      // After 20 steps of 0.02 s at speed 5 the ball has gone 2 units, from -3 to -1. Stopping it
      // there keeps it inside for the other 40 steps, where a repeated entry would show up.
      if (i == 20 && c.ballType == RigidbodyType2D::Dynamic) ball->SetVelocity({0, 0});
      FixedSteps(1);
    }
    const std::vector<std::string> expected =
        c.reported ? std::vector<std::string>{"Zone<-Ball", "Ball<-Zone"} : std::vector<std::string>{};
    EXPECT_EQ(journal, expected) << "zone trigger " << c.zoneTrigger << " ball trigger "
                                 << c.ballTrigger << " type " << static_cast<int>(c.ballType);
  }
}

TEST_F(TriggerTest, LeavingAndComingBackIsANewEntry) {
  GameObject* zone = StaticBox({0, 0}, {2, 2}, 0, "Zone", true);
  zone->AddComponent<TriggerProbe>();
  Rigidbody2D* ball = Ball({0, 0}, 0.3f, "Ball");
  ball->gravityScale = 0;
  // The ball starts inside the zone, and that first overlap already counts as an entry.
  FixedSteps(3);
  ball->transform().SetPosition({10, 0, 0});
  FixedSteps(3);
  ball->transform().SetPosition({0, 0, 0});
  FixedSteps(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone<-Ball", "Zone<-Ball"}));
}

TEST_F(TriggerTest, DisabledTriggerIsOutOfTheStepUntilEnabled) {
  GameObject* zone = StaticBox({0, 0}, {2, 2}, 0, "Zone", true);
  zone->AddComponent<TriggerProbe>();
  auto* box = zone->GetComponent<BoxCollider2D>();
  // Disabled before the first step, so the zone has never taken part in the simulation when the
  // journal is checked.
  box->SetEnabled(false);
  Rigidbody2D* ball = Ball({0, 0}, 0.3f, "Ball");
  ball->gravityScale = 0;
  FixedSteps(5);
  EXPECT_TRUE(journal.empty());
  box->SetEnabled(true);
  // The ball has not moved, so enabling the zone around it must report the entry without any
  // crossing of its edge.
  FixedSteps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone<-Ball"}));
  // Switched off and on again while the ball is inside: a new entry.
  box->SetEnabled(false);
  FixedSteps(2);
  box->SetEnabled(true);
  FixedSteps(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Zone<-Ball", "Zone<-Ball"}));
}

TEST_F(TriggerTest, TriggerOnAChildTellsTheBodysObjectToo) {
  Rigidbody2D* car = Ball({0, 0}, 0.3f, "Car");
  car->gravityScale = 0;
  car->gameObject()->AddComponent<TriggerProbe>();
  GameObject* sensor = StaticBox({0, 0}, {1, 1}, 0, "Sensor", true);
  // The sensor now rides on the car's body and overlaps the car's own circle from the start. The
  // journal must not show that overlap, as both colliders belong to one body.
  sensor->transform().SetParent(&car->transform(), false);
  sensor->AddComponent<TriggerProbe>();
  StaticBox({5, 0}, {1, 4}, LayerMask::kHazard, "Spikes");
  car->SetVelocity({5, 0});
  // The spikes' face is at 4.5. The sensor reaches 0.5 ahead of the car and touches it with the
  // car at x = 4, after about 40 steps; the solid circle would stop the car only at 4.2.
  FixedSteps(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"Sensor<-Spikes", "Car<-Spikes"}));
}

TEST_F(TriggerTest, ATriggerRidingATurningBodyFarOutIsEnteredOnce) {
  // A kinematic arm turned by game code every step, far from the origin, as level obstacles
  // are; its trigger rides on a child object. Float noise in the rider's place on the body
  // must not rebuild it (which would end and restart every contact on it).
  for (float x : {0.f, 219.f, 2000.f}) {
    Frame::ResetWorld();
    journal.clear();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetLocalPosition({x, 3, 0});
    arm->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetParent(&arm->transform(), false);
    zone->transform().SetLocalPosition({0.3f, 0.2f, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    // The box reaches 3 from its centre, and that centre is less than 0.4 from the arm's axis. The
    // ball on the axis therefore stays inside at any angle, and a second entry can only come from
    // a rebuilt collider.
    box->size = {6, 6};
    box->isTrigger = true;
    Rigidbody2D* ball = Ball({x, 3}, 0.5f, "Ball");
    ball->gravityScale = 0;
    ball->gameObject()->AddComponent<TriggerProbe>();
    for (int i = 0; i < 200; ++i) {
      // The arm turns 0.7 degrees a step, to 139.3 in the end. Near x = 2000 neighbouring floats
      // are about 0.0001 apart, so the rider's place worked out from world positions shifts
      // slightly between steps.
      arm->transform().SetLocalEulerAngles({0, 0, 0.7f * static_cast<float>(i)});
      FixedSteps(1);
    }
    EXPECT_EQ(journal, std::vector<std::string>{"Ball<-Zone"}) << "at x = " << x;
  }
}

}  // namespace
}  // namespace overhill::test
