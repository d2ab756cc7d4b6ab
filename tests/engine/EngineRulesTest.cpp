// Input, random, finding, transforms, events, settings and addresses.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using EngineRules = TestWorld;

// Adds the result of GetKeyDown as 0 or 1, so the totals say in how many steps of each kind the
// press was seen; a press reported twice would show as 2.
class KeyWatcher : public Behaviour {
  OVERHILL_COMPONENT(KeyWatcher)
 public:
  int fixedDowns = 0, updateDowns = 0;
  void FixedUpdate() override { fixedDowns += Input::GetKeyDown(KeyCode::Space); }
  void Update() override { updateDowns += Input::GetKeyDown(KeyCode::Space); }
};

// Fixed steps and frames run at different rates, so a press must be held for the next fixed step
// without being repeated to Update, and given to one fixed step when a frame runs several.
TEST_F(EngineRules, AKeyPressIsSeenOnceByTheNextFixedStepAndOnceByUpdate) {
  auto* w = GameObject::Create()->AddComponent<KeyWatcher>();
  Step(1, Time::fixedDeltaTime);  // leaves no part step in the accumulator
  // A frame too short for a fixed step: Update sees it, and the next fixed step still does.
  Input::PressKey(KeyCode::Space);
  // 0.005 s is shorter than the 0.02 s fixed step, so this frame runs Update alone.
  Step(1, 0.005f);
  EXPECT_EQ(w->updateDowns, 1);
  EXPECT_EQ(w->fixedDowns, 0);
  // Four frames bring the accumulated time right to 0.02 s, where rounding could go either way;
  // the fifth takes it to 0.025 s, so exactly one fixed step has run. Update had the press in the
  // first frame and does not see it again.
  Step(4, 0.005f);
  EXPECT_EQ(w->fixedDowns, 1);
  EXPECT_EQ(w->updateDowns, 1);
  Input::ReleaseKey(KeyCode::Space);
  Input::PressKey(KeyCode::Space);
  // The 0.005 s left over plus 0.1 s still makes five steps. The count goes from 1 to 2, not to 6,
  // because the first of them uses the press up.
  Step(1, 0.1f);  // five fixed steps, one press
  EXPECT_EQ(w->fixedDowns, 2);
}

// Keys stay held from line to line, so each expectation is about the whole set pressed so far.
TEST_F(EngineRules, AxesAreRaw) {
  Input::PressKey(KeyCode::W);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
  // W gives +1 and the down arrow gives -1; held together they cancel to 0 instead of the later
  // key winning.
  Input::PressKey(KeyCode::DownArrow);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
  // The lean axis is the arrows alone: A and D belong to the flips and nothing else.
  Input::PressKey(KeyCode::A);
  Input::PressKey(KeyCode::D);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  // With A and D still down, the arrow alone decides the value.
  Input::PressKey(KeyCode::LeftArrow);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
}

// The integer range leaves out its upper bound, while the float range is allowed to return it.
TEST_F(EngineRules, RandomRangesAndSeeds) {
  Random::InitState(7);
  std::vector<int> first;
  bool sawMin = false, sawMaxMinusOne = false;
  // With three possible values, 2000 draws make it practically impossible to miss 0 or 2 by
  // chance, and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    sawMaxMinusOne |= v == 2;
    if (i < 10) first.push_back(v);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty range returns its bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // The same seed must restart the sequence however many numbers were drawn in between, so the
  // first ten values come back in order.
  Random::InitState(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
  for (int i = 0; i < 1000; ++i) {
    // The float literals pick the float overload; whole-number arguments would pick the integer
    // one.
    float f = Random::Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
  }
}

TEST_F(EngineRules, FindingPrefersActiveObjectsAndChildrenMayBeInactive) {
  GameObject* hidden = GameObject::Create("Twin");
  hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  // With no active match, an inactive object is still found, by name and by component type.
  EXPECT_EQ(GameObject::Find("Twin"), hidden);
  EXPECT_EQ(FindObjectOfType<Probe>(), hidden->GetComponent<Probe>());
  GameObject* shown = GameObject::Create("Twin");
  shown->AddComponent<Probe>();
  // The active twin wins although it was created second, so creation order does not decide between
  // active and inactive.
  EXPECT_EQ(GameObject::Find("Twin"), shown);
  EXPECT_EQ(FindObjectOfType<Probe>(), shown->GetComponent<Probe>());
  // The plural search leaves inactive objects out altogether: two probes exist and one is counted.
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);

  GameObject* child = GameObject::Create("Wheel");
  child->transform().SetParent(&shown->transform());
  child->SetActive(false);
  // A search under a transform does not look at the active state, unlike the component search
  // below.
  EXPECT_EQ(shown->transform().Find("Wheel"), &child->transform());
  child->AddComponent<Probe>();
  // The object's own probe counts as well: 1 without the switched-off wheel, 2 when inactive
  // children are asked for.
  EXPECT_EQ(shown->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(shown->GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST_F(EngineRules, TransformsComposeAndEulerAnglesRoundTrip) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetLocalPosition({10, 5, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  // The child's (1, 0, 0) turned 90 degrees about z becomes (0, 1, 0); adding the parent's (10, 5,
  // 0) gives (10, 6, 0). The same turn takes up from (0, 1, 0) to (-1, 0, 0).
  Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 6, 1e-5);
  Vector3 up = child->transform().up();
  EXPECT_NEAR(up.x, -1, 1e-5);
  // A world position has to be turned back into the parent's space before it is stored, so reading
  // it again checks the inverse of the path above.
  child->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
  // Different angle triples can describe one rotation, so the test compares the rotations and not
  // the angles that come back.
  for (Vector3 e : {Vector3{0, 0, 30}, Vector3{20, 40, 60}, Vector3{0, 180, 10}}) {
    Vector3 back = math::QuatToEuler(math::EulerToQuat(e));
    Quaternion a = math::EulerToQuat(e), b = math::EulerToQuat(back);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means
    // equal, whichever sign came out.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1, 1e-4);
  }
}

TEST_F(EngineRules, CachedWorldPosesFollowEveryChangeUpTheHierarchy) {
  // Each change is made after the grandchild's world pose was read (and cached).
  struct Case {
    const char* what;
    // Every change gets all four transforms, so one signature serves changes to any level and the
    // move to another parent.
    std::function<void(Transform& grand, Transform& parent, Transform& child, Transform& other)> change;
  } cases[] = {
      {"grandparent moved", [](Transform& g, Transform&, Transform&, Transform&) { g.SetLocalPosition({3, 4, 0}); }},
      {"grandparent turned", [](Transform& g, Transform&, Transform&, Transform&) { g.SetLocalEulerAngles({0, 0, 45}); }},
      {"parent scaled", [](Transform&, Transform& p, Transform&, Transform&) { p.SetLocalScale({2, 3, 1}); }},
      {"parent flipped", [](Transform&, Transform& p, Transform&, Transform&) { p.SetLocalEulerAngles({0, 180, 0}); }},
      {"child moved", [](Transform&, Transform&, Transform& c, Transform&) { c.SetLocalPosition({0, 2, 0}); }},
      {"child re-parented", [](Transform&, Transform&, Transform& c, Transform& o) { c.SetParent(&o, false); }},
      {"world pose set", [](Transform&, Transform&, Transform& c, Transform&) { c.SetPosition({-7, 1, 0}); }},
      {"placed for drawing", [](Transform&, Transform& p, Transform&, Transform&) { p.PlaceForDrawing({5, 5, 0}, {0, 0, 90}); }},
  };
  for (const Case& c : cases) {
    // Each case builds its hierarchy anew, so one change cannot carry over into the next.
    Frame::ResetWorld();
    Transform& grand = GameObject::Create("G")->transform();
    Transform& parent = GameObject::Create("P")->transform();
    Transform& child = GameObject::Create("C")->transform();
    Transform& other = GameObject::Create("O")->transform();
    // The other parent stands far off, so a stale pose is plain to see: after re-parenting the
    // child must be at (101, 1, 0), not (2, 1, 0).
    other.SetLocalPosition({100, 0, 0});
    parent.SetParent(&grand, false);
    child.SetParent(&parent, false);
    parent.SetLocalPosition({1, 0, 0});
    child.SetLocalPosition({1, 1, 0});
    (void)child.position();
    (void)child.rotation();
    c.change(grand, parent, child, other);
    // What a walk up the hierarchy gives, with nothing cached.
    glm::mat4 expected(1);
    // Going from the child to the root, each local matrix is put on the left, so the root's is
    // applied last. With the parent scaled by (2, 3, 1), the child's (1, 1, 0) becomes (2, 3, 0),
    // and the parent's offset makes it (3, 3, 0).
    for (const Transform* t = &child; t; t = t->parent())
      expected = glm::translate(glm::mat4(1), t->localPosition()) *
                 glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1), t->localScale()) *
                 expected;
    // This constructor takes w first, so this is the identity rotation.
    Quaternion rotation(1, 0, 0, 0);
    for (const Transform* t = &child; t; t = t->parent()) rotation = t->localRotation() * rotation;
    const Vector3 p = child.position();
    EXPECT_NEAR(p.x, expected[3].x, 1e-4) << c.what;
    EXPECT_NEAR(p.y, expected[3].y, 1e-4) << c.what;
    EXPECT_NEAR(std::abs(glm::dot(child.rotation(), rotation)), 1, 1e-5) << c.what;
    const glm::mat4 m = child.localToWorldMatrix();
    // The whole matrix is compared because position and rotation alone would not show a stale
    // scale.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(m[i][j], expected[i][j], 1e-4) << c.what;
  }
}

TEST_F(EngineRules, EventsTakeAndDropHandlersByToken) {
  Event<int> ev;
  int sum = 0;
  EventToken a = ev.Add([&](int v) { sum += v; });
  // Declared before the handler is added, because the lambda captures it by reference and reads
  // the token only when it runs, after Add has returned it.
  EventToken b = 0;
  b = ev.Add([&](int v) {
    sum += 10 * v;
    ev.Remove(b);  // a handler may leave while the event runs
  });
  // The first call adds 1 and 10, and the second handler leaves; the next adds 1, which makes 12.
  // With both handlers gone, the last call changes nothing.
  ev.Invoke(1);
  ev.Invoke(1);
  EXPECT_EQ(sum, 12);
  ev.Remove(a);
  ev.Invoke(1);
  EXPECT_EQ(sum, 12);
}

TEST_F(EngineRules, SettingsNameAnUnknownKeyOrAWrongType) {
  // The defaults also set which keys exist and what type each has; the second document may only
  // override them.
  Json defaults = {{"packageIdentifier", "a.b"}, {"net", {{"timeoutSeconds", 30}}}};
  // Overriding one nested value leaves the other defaults in place, so the identifier is still
  // read from them.
  Settings::LoadJson(defaults, Json{{"net", {{"timeoutSeconds", 5}}}});
  EXPECT_EQ(Settings::GetInt("net.timeoutSeconds"), 5);
  EXPECT_EQ(Application::identifier(), "a.b");
  try {
    Settings::LoadJson(defaults, Json{{"nett", 1}});
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("nett"), std::string::npos);
  }
  try {
    Settings::LoadJson(defaults, Json{{"net", {{"timeoutSeconds", "soon"}}}});
    FAIL();
  } catch (const SettingsError& e) {
    // The message gives the full dotted path, so a nested key can be found in the file.
    EXPECT_NE(std::string(e.what()).find("net.timeoutSeconds"), std::string::npos);
  }
}

TEST_F(EngineRules, OnlyWebAndStoreAddressesAreOpened) {
  std::vector<std::string> opened;
  // Stands in for the platform's opener, so nothing is launched and each address that gets through
  // is recorded.
  Application::urlOpener = [&](const std::string& u) {
    opened.push_back(u);
    return true;
  };
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/a?b=c", true},
      {"HTTP://example.com", true},
      {"market://details?id=com.x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/with space", false},
      {"https://example.com/\n--flag", false},
      {"", false},
      {"https://" + std::string(2041, 'a'), false},
      {"https://" + std::string(2040, 'a'), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
  // Four rows expect to open; a fifth entry would mean that a refused address still reached the
  // opener.
  EXPECT_EQ(opened.size(), 4u);
}

}  // namespace
}  // namespace overhill::test
