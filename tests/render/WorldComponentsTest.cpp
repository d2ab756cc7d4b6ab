// The world components' run-time behaviour: particle emission that follows its rate and
// stops at 0, and the sky choice reaching the scene's render settings.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class WorldComponentsTest : public TestWorld {};

TEST_F(WorldComponentsTest, EmissionFollowsTheRateAndStopsAtZero) {
  auto* dust = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
  dust->rateOverTime = 30;
  dust->startLifetime = 0.5f;
  StepSeconds(1.f);
  // Half-second lives at 30 a second: about 15 alive at any moment (lifetimes vary by 20%).
  EXPECT_NEAR(dust->particleCount(), 15, 4);

  dust->SetRateOverTime(0);
  StepSeconds(0.7f);  // every particle outlives its life
  EXPECT_EQ(dust->particleCount(), 0);

  dust->SetRateOverTime(600);  // the game sets speed x 20
  dust->maxParticles = 50;
  StepSeconds(0.3f);
  EXPECT_EQ(dust->particleCount(), 50);  // capped
}

TEST_F(WorldComponentsTest, ParticlesFreezeWhenTimeStops) {
  auto* fire = GameObject::Create("Fire")->AddComponent<ParticleSystem>();
  fire->rateOverTime = 60;
  StepSeconds(0.5f);
  const int alive = fire->particleCount();
  const Vector3 first = fire->particles().front().position;
  Time::timeScale = 0;
  Step(30);
  EXPECT_EQ(fire->particleCount(), alive);
  EXPECT_EQ(fire->particles().front().position, first);
}

TEST_F(WorldComponentsTest, SkyChoiceSetsTheSceneSkyAndFog) {
  SceneLoader::LoadSceneJson(Json::parse(R"({"version": 1, "objects": [
    {"name": "Sky", "components": [{"type": "Sky", "index": 1,
      "materials": ["materials/SkyDay.json", {"name": "Plain", "top": "#000000"}],
      "fogColors": ["#cfe8f3", "#123456"]}]}]})"),
                             "fixture", 0);
  ASSERT_TRUE(RenderSettings::skybox.has_value());
  EXPECT_EQ(RenderSettings::skybox->name, "Plain");
  EXPECT_TRUE(RenderSettings::fog);
  Color fog;
  ASSERT_TRUE(Color::FromHex("#123456", fog));
  EXPECT_EQ(RenderSettings::fogColor, fog);

  Sky* sky = GameObject::Find("Sky")->GetComponent<Sky>();
  sky->Next();  // wraps round to the file's material
  EXPECT_EQ(RenderSettings::skybox->name, "Day");
  sky->Select(7);  // out of range: logged, nothing changes
  EXPECT_EQ(RenderSettings::skybox->name, "Day");
  EXPECT_TRUE(Logged("Sky: no material 7"));
}

}  // namespace
}  // namespace overhill::test
