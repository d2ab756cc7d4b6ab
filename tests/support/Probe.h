/*
 * Probes turn their lifecycle calls into text lines in one list, reached through a static pointer,
 * so calls from several probes can be compared in the order they came. ProbeWorld owns the list
 * and sets the pointer for the length of a test.
 */
#pragma once
// A behaviour that records every lifecycle call it gets, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestWorld.h"

namespace overhill::test {

class Probe : public Behaviour {
  OVERHILL_COMPONENT(Probe)
 public:
  static inline std::vector<std::string>* journal = nullptr;
  std::string label = "probe";
  int order = 0;

  void Visit(Fields& f) override { f("label", label)("order", order); }
  int ExecutionOrder() const override { return order; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

 private:
  // A probe labelled a adds "a.Awake", for example. Without a journal the call is dropped.
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// A test world whose probes write into `journal`.
class ProbeWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ComponentRegistry::Get().Register<Probe>();
    Probe::journal = &journal;
  }
  void TearDown() override {
    // The world is reset in here while the journal is still attached, so calls made by that reset
    // are recorded too. The pointer is cleared afterwards because the list dies with the fixture.
    TestWorld::TearDown();
    Probe::journal = nullptr;
  }
  std::vector<std::string> journal;
};

}  // namespace overhill::test
