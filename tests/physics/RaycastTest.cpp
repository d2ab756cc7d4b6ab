/*
 * Checks raycasts against a fixed row of colliders, and the layer names and masks that filter
 * them. The fixture rebuilds the row for each of its tests, and the rays are cast without running
 * a step, so queries must find colliders that have only just been created. The layer name test
 * needs no world and uses no fixture.
 */
#include <gtest/gtest.h>

#include "PhysicsTest.h"

namespace overhill::test {
namespace {

// Along +x from the origin: a Default box at 2, a trigger at 3, a Hazard box at 4 and an
// OpponentPath guide at 6.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    StaticBox({2, 0}, {0.5f, 2}, LayerMask::kDefault, "Plain");
    StaticBox({3, 0}, {0.5f, 2}, LayerMask::kDefault, "Trigger", true);
    StaticBox({4, 0}, {0.5f, 2}, LayerMask::kHazard, "Spikes");
    Ground({{6, 1}, {6, -1}}, LayerMask::NameToLayer("OpponentPath"), "Guide");
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->name());
    return out;
  }
};

TEST_F(RaycastTest, MasksChooseLayersAndOnlyANamingMaskSeesTheGuide) {
  // The trigger box appears in no list, so rays pass through triggers even when the mask includes
  // their layer. AllLayers leaves out the guide, which only a mask naming its layer finds.
  struct Case {
    int mask;
    std::vector<std::string> all;
  } cases[] = {
      {Physics2D::AllLayers, {"Plain", "Spikes"}},
      {LayerMask::GetMask({"Hazard"}), {"Spikes"}},
      {LayerMask::GetMask({"OpponentPath"}), {"Guide"}},
      {LayerMask::GetMask({"Default", "OpponentPath"}), {"Plain", "Guide"}},
      {LayerMask::GetMask({"Ignore"}), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, c.mask)), c.all) << c.mask;
    RaycastHit2D nearest = Physics2D::Raycast({0, 0}, {1, 0}, 100, c.mask);
    EXPECT_EQ(static_cast<bool>(nearest), !c.all.empty());
    if (nearest) {
      // The single ray must agree with the first entry of RaycastAll, so that list has to run from
      // nearest to farthest.
      EXPECT_EQ(nearest.collider->name(), c.all.front());
    }
  }
}

TEST_F(RaycastTest, HitReportsPointNormalDistanceAndFraction) {
  RaycastHit2D hit = Physics2D::Raycast({0, 0.5f}, {2, 0}, 10);  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 1.75f, 1e-4);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_NEAR(hit.distance, 1.75f, 1e-4);
  // The box is 0.5 wide and centred at 2, so its face is at 1.75. The direction is normalised
  // first: distance is in world units, and the fraction is 1.75 / 10 = 0.175 of the maximum
  // distance.
  EXPECT_NEAR(hit.fraction, 0.175f, 1e-4);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform(), &GameObject::Find("Plain")->transform());
}

TEST_F(RaycastTest, MissesWhatIsOutOfReachBehindOrAroundTheOrigin) {
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.7f));   // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));         // nothing behind
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));          // no direction
  // Starting inside the plain box skips it.
  RaycastHit2D hit = Physics2D::Raycast({2, 0}, {1, 0});
  ASSERT_TRUE(hit);
  // The trigger at 3 is passed over as well, which leaves the box at 4 as the first hit.
  EXPECT_EQ(hit.collider->name(), "Spikes");
  EXPECT_TRUE(Physics2D::RaycastAll({0, 5}, {1, 0}).empty());
}

TEST(LayerMaskNames, NamesAndMasksRoundTrip) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Hazard"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore"), 12);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("OpponentPath")), "OpponentPath");
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // An unknown name adds no bit. Its layer is -1, which must not be used as a shift count.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Hazard", "Nowhere"}), (1 << 0) | (1 << 9));
}

}  // namespace
}  // namespace overhill::test
