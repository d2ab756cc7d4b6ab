#include <gtest/gtest.h>

#include <cstring>

#include "ChallengeWorld.h"
#include "PhysicsTest.h"

namespace overhill::test {
namespace {

class DeterminismTest : public PhysicsTest {
 protected:
  // Loads the challenge-like level, runs 1,000 fixed steps and hashes every body's pose.
  std::uint64_t RunAndHash() {
    challenge::RegisterTypes();
    SceneLoader::LoadSceneJson(challenge::SceneJson(), "challenge", 1);
    FixedSteps(1000);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the bits of the floats
    auto mix = [&](float f) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
      }
    };
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) {
      mix(rb->position().x);
      mix(rb->position().y);
      mix(rb->rotation());
    }
    return h;
  }
};

TEST_F(DeterminismTest, SameWorldSameStepsSameHashAfterAReload) {
  const std::uint64_t first = RunAndHash();
  // The run did something: the vehicles drove off and the probe saw ground.
  EXPECT_GT(GameObject::Find("Vehicle0")->GetComponent<Rigidbody2D>()->position().x, 10);
  EXPECT_GT(challenge::RayProbe::hits, 0);
  Frame::ResetWorld();
  EXPECT_EQ(RunAndHash(), first);
  Frame::ResetWorld();
  EXPECT_EQ(RunAndHash(), first);
}

}  // namespace
}  // namespace overhill::test
