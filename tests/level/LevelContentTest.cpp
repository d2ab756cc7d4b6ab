/*
 * Reads the scenes, levels and vehicle templates as JSON and checks them against each other and
 * against the garage's rating tables, without running a scene. The lookup helpers hand back
 * pointers and references into the parsed documents, so each document is held in a local for as
 * long as its parts are used. One test goes through the levels in play order, the other through
 * the vehicles in garage order, and both rely on parallel arrays sharing one index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "progress/UpgradeHandler.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

// The shipped scene, levels and vehicles, read as data.
class Content : public TestWorld {
 protected:
  // Gives the first component of the type on this object alone, not on its children, or null when
  // there is none. The result points into the object. Callers that dereference it at once treat
  // the component as required.
  static const Json* Component(const Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const Json& c : object["components"])
      if (c.value("type", "") == type) return &c;
    return nullptr;
  }
  // Visits the object itself before its children, depth first and in file order; the showroom
  // check depends on that order.
  static void Walk(const Json& object, const std::function<void(const Json&)>& visit) {
    visit(object);
    if (object.contains("children"))
      for (const Json& child : object["children"]) Walk(child, visit);
  }
  // Looks only at the scene's top-level objects. A missing name throws, which fails the test there
  // instead of leaving a null to be dereferenced.
  static const Json& SceneObject(const Json& scene, const std::string& name) {
    for (const Json& o : scene["objects"])
      if (o.value("name", "") == name) return o;
    throw std::runtime_error("no object " + name);
  }
};

TEST_F(Content, LevelsAreCompleteOrderedAndUseEveryKindOfObstacle) {
  const Json scene = SceneLoader::ReadFile("scenes/MainGame.json");
  const Json& setup = *Component(SceneObject(scene, "LevelSetup"), "LevelHandler");
  const auto& levels = setup["allLevels"];
  // These sizes are asserted, not merely expected, because the loop below indexes all three arrays
  // with the same i.
  ASSERT_GE(levels.size(), 20u);
  ASSERT_EQ(setup["challengeDurations"].size(), levels.size());
  ASSERT_EQ(setup["modes"].size(), levels.size());
  EXPECT_EQ(setup["modes"][0], 0);
  EXPECT_GE(setup["skyboxes"].size(), 3u);
  // With at least as many entries here as skyboxes, an index that is valid for the skyboxes is
  // valid for these tables too.
  EXPECT_GE(setup["bgs"].size(), setup["skyboxes"].size());
  EXPECT_GE(setup["_fogColors"].size(), setup["skyboxes"].size());

  std::set<std::string> obstacles;
  int challenges = 0, finishes = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    char file[64];
    // File numbers start at 1 and are padded to two digits: index 0 reads levels/level01.json,
    // index 11 reads levels/level12.json.
    std::snprintf(file, sizeof file, "levels/level%02zu.json", i + 1);
    SCOPED_TRACE(file);
    // Copied out, since the parsed file is a temporary that is gone after this statement.
    const Json level = SceneLoader::ReadFile(file)["object"];
    EXPECT_EQ(level["name"], levels[i]);
    if (i > 0) {
      // Equal neighbours pass; only a duration shorter than the one before it fails.
      EXPECT_GE(setup["challengeDurations"][i], setup["challengeDurations"][i - 1]);
    }
    for (int vehicle : {0, 6, 12}) {
      // The buffer can be reused because SCOPED_TRACE has already taken its own copy of the
      // level's name.
      std::snprintf(file, sizeof file, "levels/solutions/level%02zu-v%d.script", i + 1, vehicle);
      EXPECT_TRUE(std::filesystem::exists(SceneLoader::AssetPath(file))) << file;
    }

    // These flags start afresh for each level, while the obstacle set above gathers over all of
    // them.
    bool guide = false, finish = false, ignoredScenery = false, hazard = false, terrain = false;
    Walk(level, [&](const Json& o) {
      const int layer = o.value("layer", 0);
      if (o.value("name", "") == "Terrain") {
        terrain = true;
        // Chains are solid from above only when their points run left to right.
        const auto& pts = (*Component(o, "EdgeCollider2D"))["points"];
        // The comparison is strict, so two points at the same x, a vertical step, fail as well.
        for (std::size_t k = 1; k < pts.size(); ++k)
          EXPECT_GT(pts[k][0].get<float>(), pts[k - 1][0].get<float>()) << "point " << k;
      }
      if (layer == 10 && Component(o, "EdgeCollider2D")) guide = true;
      if (o.value("tag", "") == "FinishPoint") {
        const Json* line = Component(o, "BoxCollider2D");
        EXPECT_TRUE(line && line->value("isTrigger", false)) << "the finish line is a trigger";
        finish = true;
      }
      if (layer == 12) ignoredScenery = true;
      if (layer == 9) hazard = true;
      for (const char* kind : {"Pendulum", "Roller", "Rotator", "SwingSideways", "ScaleTween",
                               "AutoDestroy"})
        if (Component(o, kind)) obstacles.insert(kind);
    });
    EXPECT_TRUE(terrain && hazard && ignoredScenery);
    const bool challenge = setup["modes"][i] == 1;
    // Checked both ways: a challenge must have a guide chain, and a level of another mode must not
    // have one.
    EXPECT_EQ(guide, challenge);
    challenges += challenge;
    finishes += finish;
  }
  EXPECT_GE(challenges, 3);
  // Every course ends at a finish line: no vehicle, however fast, meets the end wall.
  EXPECT_EQ(finishes, static_cast<int>(levels.size()));
  // Six is the number of kinds listed in the walk. The set spans the whole game, so a single level
  // may lack some of them.
  EXPECT_EQ(obstacles.size(), 6u);
}

TEST_F(Content, VehiclesFollowTheGarageAndOpponentsDriveThemselves) {
  const Json scene = SceneLoader::ReadFile("scenes/MainGame.json");
  const Json& session = *Component(SceneObject(scene, "Session"), "GameManager");
  const auto& players = session["playerRefs"];
  ASSERT_EQ(players.size(), UpgradeHandler::speeds.size());
  // Per vehicle: what each garage rating sets in its template.
  struct Handling { float force, lean, mass, grip, frequency, damping; };
  std::vector<Handling> handling;
  std::set<std::string> looks;
  // The garage's vehicles, in garage order: the look each draws.
  std::vector<std::string> showroomLooks;
  const Json menu = SceneLoader::ReadFile("scenes/Menu.json");
  for (const Json& root : menu["objects"])
    Walk(root, [&](const Json& o) {
      // rfind with position 0 matches only at the start, so this is a prefix test: "Car3" passes,
      // "OldCar" does not. Only a direct child named Look is taken.
      if (o.value("name", "").rfind("Car", 0) != 0 || !o.contains("children")) return;
      for (const Json& child : o["children"])
        if (child.value("name", "") == "Look") showroomLooks.push_back(child.value("prefab", ""));
    });
  // Needed before the loop compares showroom and template by index; a car without a Look child, or
  // an extra one, would shift the pairs.
  ASSERT_EQ(showroomLooks.size(), players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    const Json v = SceneLoader::ReadFile(players[i].get<std::string>())["object"];
    SCOPED_TRACE(players[i].get<std::string>());
    EXPECT_EQ(v["name"], UpgradeHandler::carNames[i]);
    const Json& controller = *Component(v, "VehicleController2D");
    EXPECT_EQ(controller.value("controlss", 0), 0);
    EXPECT_NE(Component(v, "FailChecker"), nullptr);  // on the body, not on a wheel
    for (const char* ref : {"DustEff", "fireEff1", "fireEff2", "idleClip"})
      EXPECT_FALSE(controller.value(ref, "").empty()) << ref;
    // The body is drawn from a look file, the one the garage shows.
    std::string look;
    for (const Json& child : v["children"])
      if (child.value("name", "") == "Look") look = child.value("prefab", "");
    // Stops here because the next line opens the file by this path.
    ASSERT_FALSE(look.empty());
    // What is collected is the fill colour of the look's first component, so two vehicles with
    // different look files but the same colour count as one and fail the size check after the
    // loop.
    looks.insert(SceneLoader::ReadFile(look)["object"]["components"][0].value("fillColor", ""));
    EXPECT_EQ(showroomLooks.at(i), look) << "the garage shows another body";
    const Json* wheel = nullptr;
    for (const Json& child : v["children"])
      if (child.value("name", "") == "BackWheel") wheel = &child;
    ASSERT_NE(wheel, nullptr);
    const Json& joint = (*Component(v, "WheelJoint2D"))["suspension"];
    // Plain numbers are stored because the template they come from is destroyed at the end of each
    // pass.
    handling.push_back({controller["Acceleration"].get<float>(),
                        controller["leanTorque"].get<float>(),
                        (*Component(v, "Rigidbody2D"))["mass"].get<float>(),
                        (*Component(*wheel, "CircleCollider2D"))["friction"].get<float>(),
                        joint["frequency"].get<float>(), joint["dampingRatio"].get<float>()});
  }
  EXPECT_EQ(looks.size(), players.size());
  // No two drive alike: each has a top speed (force over mass) and a mass of its own.
  std::set<float> masses, topSpeeds;
  // Sets drop duplicates, so a full-sized set proves that all values differ. The ratio needs its
  // own set: force 30 with mass 2 and force 15 with mass 1 differ in both values, yet both give
  // 15.
  for (const Handling& h : handling) {
    masses.insert(h.mass);
    topSpeeds.insert(h.force / h.mass);
  }
  EXPECT_EQ(masses.size(), players.size());
  EXPECT_EQ(topSpeeds.size(), players.size());
  // A better rating always means more of what it stands for (handling: a lighter body).
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Every ordered pair is tried, so testing only "less than" is enough: ratings 3 and 5 are
    // compared when i holds the 3. Equal ratings, and a vehicle paired with itself, demand
    // nothing.
    for (std::size_t j = 0; j < players.size(); ++j) {
      SCOPED_TRACE(testing::Message() << "vehicles " << i << " and " << j);
      const Handling &a = handling[i], &b = handling[j];
      if (UpgradeHandler::speeds[i] < UpgradeHandler::speeds[j]) {
        EXPECT_LT(a.force, b.force);
      }
      if (UpgradeHandler::handlings[i] < UpgradeHandler::handlings[j]) {
        EXPECT_LT(a.lean, b.lean);
        // Mass runs the other way from lean and grip, so raising a vehicle's handling rating means
        // lowering its mass below that of every vehicle rated lower.
        EXPECT_GT(a.mass, b.mass);
        EXPECT_LT(a.grip, b.grip);
      }
      if (UpgradeHandler::suspentions[i] < UpgradeHandler::suspentions[j]) {
        EXPECT_LT(a.frequency, b.frequency);
        EXPECT_LT(a.damping, b.damping);
      }
    }
  }
  const auto& opponents = session["opponentRefs"];
  ASSERT_GE(opponents.size(), 2u);
  for (const Json& path : opponents) {
    const Json v = SceneLoader::ReadFile(path.get<std::string>())["object"];
    EXPECT_EQ((*Component(v, "VehicleController2D"))["controlss"], 1);
    bool checker = false;
    // Searches the whole tree, so a checker on a wheel is found too; the players' check above
    // looks at the root object only. Once found, the flag stays true for the rest of the walk.
    Walk(v, [&](const Json& o) { checker = checker || Component(o, "FailChecker"); });
    EXPECT_FALSE(checker);
  }
}

}  // namespace
}  // namespace overhill::test
