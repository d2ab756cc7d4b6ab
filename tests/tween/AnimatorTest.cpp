/*
 * Steps an Animator through real frames and checks the object's scale during and after a clip.
 */
#include <gtest/gtest.h>

#include "platform/tween/Animator.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using AnimatorTest = TestWorld;

TEST_F(AnimatorTest, ATriggerPlaysItsClipAndSettlesBackAnUnknownOneDoesNothing) {
  GameObject* go = GameObject::Create("Car");
  auto* animator = go->AddComponent<Animator>();
  animator->clips.push_back({"reset", {0.2f, 0.2f, 0}, 0.4f, 0});
  animator->SetTrigger("jump");
  Step(6);
  // No clip is called jump, so the scale stays as it was, though the trigger's name is still
  // remembered.
  EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(animator->lastTrigger(), "jump");

  animator->SetTrigger("reset");
  Step(6);  // 0.1 s: on the way up
  EXPECT_GT(go->transform().localScale().x, 1.05f);
  // Makes 0.5 s since the trigger, past the clip's 0.4.
  StepSeconds(0.4f);
  EXPECT_NEAR(go->transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(go->transform().localScale().z, 1, 1e-4);
}

}  // namespace
}  // namespace overhill::test
