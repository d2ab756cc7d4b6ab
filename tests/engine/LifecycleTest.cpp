/*
 * Checks in what order and in which frame the engine calls a behaviour's steps. Probes append
 * "label.step" entries to a shared journal while the tests create objects, switch them on or off
 * and run frames with Step, and the journal is then compared with the expected sequence. Entries
 * pile up for as long as a test runs, so tests that look at one stretch clear the journal first or
 * cut off its tail. Small extra behaviours cover what a probe cannot show: creating objects in the
 * middle of a frame, and declaring only some of the steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class Lifecycle : public ProbeWorld {
 protected:
  // The journal entries that mention a step, in order.
  std::vector<std::string> Only(const std::string& step) const {
    // The dot is part of the match so that "Update" takes "probe.Update" but not
    // "probe.FixedUpdate" or "probe.LateUpdate".
    std::vector<std::string> out;
    for (auto& e : journal)
      if (e.ends_with("." + step)) out.push_back(e);
    return out;
  }
};

TEST_F(Lifecycle, AddedComponentWakesInsideTheCallAndStartsBeforeFirstStep) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>();
  // No frame has run yet, so both entries were written before AddComponent returned.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  Step(1, 0.02f);
  // Stops the test before the indexing below could read past the end of a short journal.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[2], "probe.Start");
  EXPECT_EQ(journal[3], "probe.FixedUpdate");
}

// Creates a probe from inside its own Update, once.
class Spawner : public Behaviour {
  OVERHILL_COMPONENT(Spawner)
 public:
  // Without this flag every later Update would create another child.
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    // The two marks bracket the creation, so wake-up entries between them prove that the child
    // woke inside the call and not later in the frame.
    Probe::journal->push_back("spawn");
    GameObject::Create("Child")->AddComponent<Probe>()->label = "child";
    Probe::journal->push_back("spawned");
  }
};

TEST_F(Lifecycle, AnObjectCreatedDuringAFrameWakesAtOnceAndStartsBeforeItsFirstStep) {
  GameObject::Create("S")->AddComponent<Spawner>();
  Step(1, 0.01f);  // no fixed step in this frame
  // 0.01 s and 0.015 s add up to 0.025 s, one fixed step. The child made in the first frame's
  // Update therefore gets Start at the head of the second frame, ahead of FixedUpdate.
  Step(1, 0.015f);  // one fixed step
  std::vector<std::string> expected = {"spawn",         "probe.Awake", "probe.OnEnable", "spawned",
                                       "child.Start", "child.FixedUpdate", "child.Update"};
  // The probe's label is set after AddComponent returns, so its wake-up says "probe".
  ASSERT_GE(journal.size(), expected.size());
  journal.resize(expected.size());
  EXPECT_EQ(journal, expected);
}

// Steps declared at different depths below Behaviour.
class OnlyStarts : public Behaviour {
  OVERHILL_COMPONENT(OnlyStarts)
 public:
  // An empty body is enough: what counts is that the class declares the step, not what the step
  // does.
  void Start() override {}
};
class Follows : public Behaviour {
  OVERHILL_COMPONENT(Follows)
 public:
  void LateUpdate() override {}
};
// Declares no step itself; the LateUpdate it inherits must still get it listed.
class FollowsToo : public Follows {
  OVERHILL_COMPONENT(FollowsToo)
};

// The frame walks, for each step, only behaviours whose class declares it: known from the type
// when made, so behaviours that never ran (on inactive objects) are not walked either.
TEST_F(Lifecycle, EachStepListsOnlyTheBehavioursWhoseClassDeclaresIt) {
  GameObject* parked = GameObject::Create("Parked");
  // Switched off before the components are added, so none of them wakes and the lists can only
  // come from their types.
  parked->SetActive(false);
  auto* starts = parked->AddComponent<OnlyStarts>();
  auto* follows = parked->AddComponent<Follows>();
  auto* followsToo = parked->AddComponent<FollowsToo>();
  auto* probe = parked->AddComponent<Probe>();
  Step();
  auto listed = [](World::Phase phase, const Behaviour* b) {
    const auto& list = World::Get().PhaseList(phase);
    return std::find(list.begin(), list.end(), b) != list.end();
  };
  for (const World::Phase phase : {World::kFixedUpdate, World::kUpdate, World::kLateUpdate}) {
    const bool late = phase == World::kLateUpdate;
    // Start is not one of the three phases walked here, so this behaviour belongs in none of their
    // lists.
    EXPECT_FALSE(listed(phase, starts)) << phase;
    EXPECT_EQ(listed(phase, follows), late) << phase;
    EXPECT_EQ(listed(phase, followsToo), late) << phase;
    EXPECT_TRUE(listed(phase, probe)) << phase;  // declares all three, so it waits listed
  }
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Probe>();
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);
  // Activation wakes the probe inside the call; Start is absent because it waits for a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

// The file lists 100, none, -100, and waking runs from low to high, a missing order falling
// between the two: setup, a, session. The probe on the inactive object leaves no entry.
TEST_F(Lifecycle, SceneLoadWakesByExecutionOrderThenSceneOrderThenNotifiesThenStarts) {
  Json doc = Json::parse(R"({"version": 1, "objects": [
    {"name": "late", "components": [{"type": "Probe", "label": "session", "order": 100}]},
    {"name": "a", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "setup", "components": [{"type": "Probe", "label": "setup", "order": -100}]},
    {"name": "b", "active": false, "components": [{"type": "Probe", "label": "hidden"}]}
  ]})");
  SceneManager::sceneLoaded().Add([&](Scene, LoadSceneMode) { journal.push_back("sceneLoaded"); });
  SceneLoader::LoadSceneJson(doc, "inline", 1);
  // The test raises the event itself between the load and the first frame, which fixes its place
  // after every wake-up and before any Start.
  SceneManager::sceneLoaded().Invoke(Scene{"inline", 0, 1}, LoadSceneMode::Single);
  Step();
  std::vector<std::string> expected = {"setup.Awake", "setup.OnEnable", "a.Awake",
                                       "a.OnEnable",  "session.Awake",  "session.OnEnable",
                                       "sceneLoaded", "setup.Start",    "a.Start",
                                       "session.Start"};
  // Drops the step entries after the Starts; a journal that was too short would be padded with
  // empty strings and fail the comparison.
  journal.resize(expected.size());
  EXPECT_EQ(journal, expected);
}

TEST_F(Lifecycle, DisableReachesOnlyWhatWasEnabledAndDestroyRunsAtFrameEnd) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform().SetParent(&parent->transform());
  auto* p1 = parent->AddComponent<Probe>();
  p1->label = "p";
  auto* c1 = child->AddComponent<Probe>();
  c1->label = "c";
  // The child's probe has woken but is disabled, so switching its parent off has nothing to
  // disable there.
  c1->SetEnabled(false);
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable"}));
  parent->SetActive(true);
  journal.clear();
  // The Ref turns false once its object is gone, which makes the moment of destruction visible.
  Ref<GameObject> ref(parent);
  Destroy(parent);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
  // Destruction disables only the enabled probe, but OnDestroy reaches both, parent before child.
  EXPECT_EQ(Only("OnDisable"), (std::vector<std::string>{"p.OnDisable"}));
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(Lifecycle, FixedStepsPerFrameFollowTheFrameRate) {
  GameObject::Create("A")->AddComponent<Probe>();
  struct Case {
    float fps;
    int frames;
    int expectedSteps;
  };
  // Each case runs one second of game time, which at 0.02 s per step is 50 fixed steps whatever
  // the frame rate.
  for (Case c : {Case{30, 30, 50}, Case{60, 60, 50}, Case{144, 144, 50}}) {
    journal.clear();
    Step(c.frames, 1.f / c.fps);
    // The tolerance of one is for the part step that the accumulator carries over from one case to
    // the next.
    EXPECT_NEAR(static_cast<int>(Only("FixedUpdate").size()), c.expectedSteps, 1) << c.fps;
    EXPECT_EQ(static_cast<int>(Only("Update").size()), c.frames) << c.fps;
  }
  journal.clear();
  // With time stopped no fixed step comes due, yet Update still runs once per frame.
  Time::timeScale = 0;
  Step(10);
  EXPECT_TRUE(Only("FixedUpdate").empty());
  EXPECT_EQ(Only("Update").size(), 10u);
}

TEST_F(Lifecycle, ALongFrameIsCappedAtAThirdOfASecond) {
  GameObject::Create("A")->AddComponent<Probe>();
  // The 5 s frame counts as 0.333 s, and 0.333 / 0.02 is 16.65, so 16 whole steps run instead of
  // 250.
  Step(1, 5.0f);
  EXPECT_NEAR(Time::time, 0.333, 1e-6);
  EXPECT_EQ(Only("FixedUpdate").size(), 16u);
}

TEST_F(Lifecycle, FocusLossReachesOnApplicationPause) {
  GameObject::Create("A")->AddComponent<Probe>();
  Step();
  journal.clear();
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Pause", "probe.Resume"}));
}

}  // namespace
}  // namespace overhill::test
