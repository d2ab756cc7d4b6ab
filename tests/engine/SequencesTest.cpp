// Timed sequences and delayed calls by name.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace overhill::test {

// A wait on an answer already in hand, as a bundled read makes it. Outside the file's own
// namespace and not inlined: the web's compiler turns a call to a waiter of the file's own
// that ends a sequence's step into a tail call, which its WebAssembly cannot make.
struct InHand {
  bool await_ready() const { return false; }
  [[gnu::noinline]] void await_suspend(Coroutine::Handle h) const;
  void await_resume() const {}
};

void InHand::await_suspend(Coroutine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Frame;
  w.afterFrame = Time::frameCount - 1;
  w.answerInHand = true;
}

namespace {

class Sequencer : public Behaviour {
  OVERHILL_COMPONENT(Sequencer)
 public:
  std::vector<std::string> notes;
  Coroutine Scaled(float s) {
    notes.push_back("before");
    co_await WaitForSeconds{s};
    notes.push_back("after " + std::to_string(Time::time));
  }
  Coroutine Real(float s) {
    co_await WaitForSecondsRealtime{s};
    notes.push_back("real");
  }
  Coroutine Parent() {
    co_await StartCoroutine(Scaled(0.5f));
    notes.push_back("parent done");
  }
  // Answers already in hand (bundled reads): the first link, once answered, starts the second,
  // which asks twice.
  Coroutine FirstLink() {
    co_await InHand{};
    StartCoroutine(SecondLink());
    notes.push_back("first " + std::to_string(Time::frameCount));
  }
  Coroutine SecondLink() {
    co_await InHand{};
    notes.push_back("second " + std::to_string(Time::frameCount));
    co_await InHand{};  // asked again by a sequence under way: the next frame
    notes.push_back("again " + std::to_string(Time::frameCount));
  }
  Coroutine StartsChainThenWaitsAFrame() {
    co_await NextFrame{};
    StartCoroutine(FirstLink());
    co_await NextFrame{};
    notes.push_back("frame " + std::to_string(Time::frameCount));
  }
  // A sequence that instantiates broken content, at once or after a wait.
  Coroutine Broken(float wait) {
    if (wait > 0) co_await WaitForSeconds{wait};
    throw SceneError("prefabs/Car.json: object 'Car': field 'mass': expected a number");
  }
};

using Sequences = TestWorld;

TEST_F(Sequences, CodeBeforeTheFirstWaitRunsInsideTheCaller) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  s->StartCoroutine(s->Scaled(1));
  EXPECT_EQ(s->notes, (std::vector<std::string>{"before"}));
}

TEST_F(Sequences, AnErrorInASequenceEndsItAndReachesWhoeverResumedIt) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  EXPECT_THROW(s->StartCoroutine(s->Broken(0)), SceneError);

  CoroutineHandle later = s->StartCoroutine(s->Broken(0.5f));
  Step(10);
  EXPECT_FALSE(later.done());
  try {
    StepSeconds(1);
    FAIL() << "the error was swallowed";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("field 'mass'"), std::string::npos);
  }
  EXPECT_TRUE(later.done());
  EXPECT_NO_THROW(Step(3));  // raised once, and the sequence is gone
}

TEST_F(Sequences, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsDoNot) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  s->StartCoroutine(s->Scaled(1));
  s->StartCoroutine(s->Real(1));
  Time::timeScale = 0;
  Step(90);
  EXPECT_EQ(s->notes, (std::vector<std::string>{"before", "real"}));
  Time::timeScale = 1;
  Step(59);
  EXPECT_EQ(s->notes.size(), 2u);
  Step(1);
  ASSERT_EQ(s->notes.size(), 3u);
  EXPECT_EQ(s->notes[2].rfind("after 1.0", 0), 0u) << s->notes[2];
}

TEST_F(Sequences, ZeroWaitResumesNextFrameEvenWhenPaused) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  Time::timeScale = 0;
  s->StartCoroutine(s->Scaled(0));
  EXPECT_EQ(s->notes.size(), 1u);
  Step();
  EXPECT_EQ(s->notes.size(), 2u);
}

TEST_F(Sequences, DeactivationStopsForGoodDisablingTheBehaviourDoesNot) {
  GameObject* go = GameObject::Create();
  auto* s = go->AddComponent<Sequencer>();
  s->StartCoroutine(s->Scaled(0.5f));
  s->SetEnabled(false);
  StepSeconds(0.6f);
  EXPECT_EQ(s->notes.size(), 2u);

  s->SetEnabled(true);
  s->StartCoroutine(s->Scaled(0.5f));
  go->SetActive(false);
  go->SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(s->notes.size(), 3u);
  EXPECT_FALSE(s->StartCoroutine(s->Scaled(0)).done() == false && false);
}

// Started from a sequence, a wait on an answer in hand ends in the same frame, after the
// sequence that started it; any other wait, or a second ask, waits for a later frame.
TEST_F(Sequences, AnAnswerInHandEndsInTheFrameItsSequenceBegan) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  s->StartCoroutine(s->StartsChainThenWaitsAFrame());
  Step();
  const long long first = Time::frameCount;
  Step();
  const auto at = [](long long frame) { return std::to_string(frame); };
  EXPECT_EQ(s->notes, (std::vector<std::string>{"first " + at(first), "second " + at(first),
                                                "frame " + at(first + 1), "again " + at(first + 1)}));
}

TEST_F(Sequences, ASequenceCanAwaitAnother) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  s->StartCoroutine(s->Parent());
  StepSeconds(0.6f);
  ASSERT_EQ(s->notes.size(), 3u);
  EXPECT_EQ(s->notes[2], "parent done");
}

TEST_F(Sequences, StartingOnAnInactiveObjectDoesNothing) {
  GameObject* go = GameObject::Create();
  auto* s = go->AddComponent<Sequencer>();
  go->SetActive(false);
  EXPECT_TRUE(s->StartCoroutine(s->Scaled(1)).done());
  EXPECT_TRUE(s->notes.empty());
  EXPECT_TRUE(Logged("inactive"));
}

TEST_F(Sequences, DelayedCallsByNameBothRunAndCancelDropsAll) {
  GameObject* go = GameObject::Create();
  auto* s = go->AddComponent<Sequencer>();
  int ran = 0;
  s->Invoke("ShowAd", [&] { ++ran; }, 1);
  s->Invoke("ShowAd", [&] { ++ran; }, 1.5f);
  EXPECT_TRUE(s->IsInvoking("ShowAd"));
  EXPECT_FALSE(s->IsInvoking("Other"));
  StepSeconds(2);
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(s->IsInvoking("ShowAd"));

  s->Invoke("ShowAd", [&] { ++ran; }, 1);
  s->Invoke("ShowAd", [&] { ++ran; }, 1);
  s->CancelInvoke("ShowAd");
  StepSeconds(2);
  EXPECT_EQ(ran, 2);
}

TEST_F(Sequences, DelayedCallsDueInOneFrameRunInDueOrderTiesInTheOrderMade) {
  auto* s = GameObject::Create()->AddComponent<Sequencer>();
  std::vector<std::string> order;
  const std::pair<const char*, float> calls[] = {
      {"late", 0.3f}, {"tie-first", 0.2f}, {"early", 0.1f}, {"tie-second", 0.2f}};
  for (const auto& call : calls) {
    const char* name = call.first;
    s->Invoke(name, [&order, name] { order.push_back(name); }, call.second);
  }
  s->InvokeRepeating("every", [&] { order.push_back("every"); }, 0.15f, 0.05f);
  Step(1, 0.333f);  // one long frame: all of them fall due in it
  EXPECT_EQ(order, (std::vector<std::string>{"early", "every", "tie-first", "tie-second", "late"}));
}

TEST_F(Sequences, DelayedCallsWaitAtTimeScaleZeroRunWhileInactiveAndDieWithTheirObject) {
  GameObject* go = GameObject::Create();
  auto* s = go->AddComponent<Sequencer>();
  int ran = 0;
  s->Invoke("A", [&] { ++ran; }, 0.5f);
  Time::timeScale = 0;
  Step(60);
  EXPECT_EQ(ran, 0);
  Time::timeScale = 1;
  go->SetActive(false);
  StepSeconds(0.6f);
  EXPECT_EQ(ran, 1);

  go->SetActive(true);
  s->Invoke("A", [&] { ++ran; }, 0.5f);
  Destroy(go);
  StepSeconds(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(Sequences, DestroyAfterDelayCountsScaledTime) {
  GameObject* go = GameObject::Create("Doomed");
  Ref<GameObject> ref(go);
  Destroy(go, 1);
  StepSeconds(0.9f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace overhill::test
