// The shapes a view visits: still shapes far from it are filed away and not visited, and a
// real level drawn through the index, frame after frame, is the picture drawn by visiting
// every shape.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "driving/MobileControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeIndex.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/UpgradeHandler.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class ShapeIndexTest : public TestWorld {
 protected:
  static void Draw(SoftwareFrame& frame) { Renderer(frame.renderer()).DrawFrame(); }
  // Drops what the index has filed: every shape is visited again until it has held still.
  static void ForgetFiling() {
    ShapeIndex::ResetStatics();
    for (ShapeRenderer* s : ShapeRenderer::live()) ShapeIndex::Add(s);
  }
  static std::size_t VisitedBy(const Camera& camera, float aspect) {
    std::vector<ShapeRenderer*> near;
    ShapeIndex::Near(camera.ProjectionMatrix(aspect) * camera.ViewMatrix(),
                     camera.transform().position(), near);
    return near.size();
  }
};

TEST_F(ShapeIndexTest, StillShapesFarFromTheViewAreNotVisitedUntilTheyMove) {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetLocalPosition({0, 0, -10});
  const Camera& camera = *eye->AddComponent<Camera>();
  GameObject* row = GameObject::Create("Row");
  // Along the course far to the right, and as scenery far behind.
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = GameObject::Create("Far");
    go->transform().SetParent(&row->transform(), false);
    go->transform().SetLocalPosition({1000.f + 0.5f * static_cast<float>(i), 0, i % 2 ? 0.f : 400.f});
    go->AddComponent<ShapeRenderer>()->kind = ShapeKind::Rectangle;
  }
  GameObject* seen = GameObject::Create("Seen");
  seen->AddComponent<ShapeRenderer>()->kind = ShapeKind::Rectangle;
  SoftwareFrame frame(640, 360);
  for (int i = 0; i < ShapeIndex::kStillFrames; ++i) Draw(frame);
  EXPECT_EQ(ShapeIndex::filedCount(), 2001u);
  EXPECT_EQ(VisitedBy(camera, 640.f / 360), 1u);  // the one in view

  // Moving their parent unfiles them all at once; they are visited until they hold again.
  row->transform().SetLocalPosition({-1, 0, 0});
  EXPECT_EQ(ShapeIndex::unfiledCount(), 2000u);
  EXPECT_EQ(VisitedBy(camera, 640.f / 360), 2001u);
  for (int i = 0; i < ShapeIndex::kStillFrames; ++i) Draw(frame);
  EXPECT_EQ(ShapeIndex::unfiledCount(), 0u);

  // Disabled and destroyed shapes leave the index.
  row->SetActive(false);
  EXPECT_EQ(ShapeIndex::filedCount(), 1u);
  Destroy(seen);
  Step();
  EXPECT_EQ(ShapeIndex::filedCount(), 0u);
  EXPECT_EQ(VisitedBy(camera, 640.f / 360), 0u);
}

// Level 12 (the longest course, a rival and every kind of moving obstacle) driven for 20
// seconds, drawn every frame; every two seconds the frame is drawn once more with nothing
// filed, and the two pictures must be the same to the pixel.
TEST_F(ShapeIndexTest, ALevelDrawnThroughTheIndexIsTheLevelDrawnVisitingEveryShape) {
  Random::InitState(1);
  SceneManager::LoadBuildList("scenes/build.json");
  PlayerPrefs::SetInt(GameEnums::helpShowed, 1);
  LevelSelectionHandler::currentLevel = 11;
  UpgradeHandler::selectedBike = 0;
  SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
  ASSERT_TRUE(MobileControls::instance);
  MobileControls::instance->Accelerate();
  Input::SetPointer(true);
  SoftwareFrame frame(480, 270);
  int compared = 0;
  for (int i = 1; i <= 20 * 60; ++i) {
    Step();
    Draw(frame);
    if (i % 120 != 0) continue;
    EXPECT_GT(ShapeIndex::filedCount(), ShapeRenderer::live().size() / 2) << "frame " << i;
    const std::vector<Uint32> indexed = frame.Pixels();
    ForgetFiling();
    Draw(frame);
    EXPECT_TRUE(indexed == frame.Pixels()) << "frame " << i;
    ++compared;
  }
  EXPECT_EQ(compared, 10);
  Input::SetPointer(false);
}

}  // namespace
}  // namespace overhill::test
