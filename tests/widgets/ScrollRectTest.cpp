/*
 * Checks how a ScrollRect shares pointer input with the buttons inside it: a press that barely
 * moves is a click, a longer one drags the content. Each test places the strip, sends a press,
 * moves and a release through PointerRouter, then compares the strip's x and the clicks collected.
 * The scene is built anew for each test, but the table tests reuse it from row to row and
 * therefore reset the strip and, where they compare it, the click list.
 */
#include <string>

#include "platform/widgets/Button.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/ScrollRect.h"
#include "support/TestWorld.h"

namespace overhill {
namespace {

using test::TestWorld;

// A window 1000 wide over the centre (x -500..500) onto a strip of five 200-wide items, 300
// apart. Placed at x -400 the items reach from -500 to 900. Item3 is locked (its button off).
const char* kScene = R"({"version": 1, "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Window", "components": [{"type": "RectTransform", "sizeDelta": [1000, 300]},
      {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "ScrollRect", "content": "Canvas/Window/Strip"}],
     "children": [
      {"name": "Strip", "position": [-400, 0, 0], "components": [{"type": "RectTransform", "sizeDelta": [0, 200]}],
       "children": [
        {"name": "Item0", "position": [0, 0, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Item1", "position": [300, 0, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Item2", "position": [600, 0, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Item3", "position": [900, 0, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
          {"type": "Button", "enabled": false}]},
        {"name": "Item4", "position": [1200, 0, 0], "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]}
      ]}
    ]}
  ]}
]})";

class ScrollRectTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneLoader::LoadSceneJson(Json::parse(kScene), "scroll", 0);
    strip = GameObject::Find("Canvas")->transform().Find("Window/Strip")->gameObject();
    // Every item gets a listener, the locked one included, so a click that wrongly reached it
    // would appear in the list. Names are appended in order, which also exposes double clicks.
    for (Transform* item : strip->transform().children())
      item->gameObject()->GetComponent<Button>()->onClick.AddListener(
          [this, item] { clicks += item->gameObject()->name + ";"; });
  }

  // Presses at x, moves through the points, lets go at the last one.
  void Gesture(float pressX, std::initializer_list<float> moves) {
    PointerRouter::Feed(true, {pressX, 0});
    // With no moves the release happens at the press point, which makes the gesture a plain click.
    float x = pressX;
    for (float m : moves) {
      x = m;
      PointerRouter::Feed(true, {x, 0});
    }
    PointerRouter::Feed(false, {x, 0});
  }
  float stripX() const { return strip->transform().localPosition().x; }
  // Writes the position directly, without the limits of the ScrollRect, so a test can also start
  // from a place that no drag could reach.
  void PlaceStrip(float x) { strip->transform().SetLocalPosition({x, 0, 0}); }

  GameObject* strip = nullptr;
  std::string clicks;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragWithinItsItems) {
  struct Case {
    const char* name;
    float start, press;
    std::initializer_list<float> moves;
    float expectedX;
    const char* expectedClicks;
  };
  // The limits follow from the items. Item0 touches the left edge at strip x -400 (-400 - 100 =
  // -500) and Item4 the right edge at -800 (1200 - 800 + 100 = 500). Within them the strip moves
  // as far as the pointer has moved from the press: pressed at -400 and dragged to -700, it goes
  // from -400 to -700. Starting at 600, past the limit, it refuses to go further out but follows a
  // drag back to 500.
  const Case cases[] = {
      {"a wobble within the threshold clicks", -400, -400, {-392, -405}, -400, "Item0;"},
      {"a drag follows the pointer from the press", -400, -400, {-380, -550, -700}, -700, ""},
      {"leftwards it stops with the last item at the right edge", -400, -400, {-1600}, -800, ""},
      {"the first item stops at the left edge", -700, -100, {300}, -400, ""},
      {"a press between items drags too", -400, -250, {-450}, -600, ""},
      {"a press on a locked item drags too", -700, 200, {100}, -800, ""},
      {"placed past a limit it is not snapped back", 600, 0, {100}, 600, ""},
      {"and drags back in from there", 600, 0, {-100}, 500, ""},
  };
  for (const Case& c : cases) {
    PlaceStrip(c.start);
    clicks.clear();
    Gesture(c.press, c.moves);
    EXPECT_FLOAT_EQ(stripX(), c.expectedX) << c.name;
    EXPECT_EQ(clicks, c.expectedClicks) << c.name;
  }
}

TEST_F(ScrollRectTest, AnEdgeMarginStopsEitherEndShortOfTheWindowsEdge) {
  // Each limit moves out by the margin, so the strip ranges from -850 to -350 instead of -800 to
  // -400.
  GameObject::Find("Canvas")->transform().Find("Window")->gameObject()->GetComponent<ScrollRect>()->edgeMargin = 50;
  struct Case {
    const char* name;
    float start, press;
    std::initializer_list<float> moves;
    float expectedX;
  };
  const Case cases[] = {
      {"the last item stops 50 short of the right edge", -400, -400, {-1600}, -850},
      {"the first item 50 past the left edge", -700, -100, {300}, -350},
  };
  for (const Case& c : cases) {
    PlaceStrip(c.start);
    Gesture(c.press, c.moves);
    EXPECT_FLOAT_EQ(stripX(), c.expectedX) << c.name;
  }
}

TEST_F(ScrollRectTest, TheLastItemCanBeReachedAndClicked) {
  // Item4 starts outside the window (its centre at 800); after a drag it is under the
  // pointer and a plain press clicks it.
  Gesture(-100, {-500, -900});
  // The 800 units dragged would put the strip at -1200, but it stops at -800. Item4's centre is
  // then at 1200 - 800 = 400, where the next press lands.
  EXPECT_FLOAT_EQ(stripX(), -800);
  Gesture(400, {});
  EXPECT_EQ(clicks, "Item4;");
  // Item1 was at 300 - 400 = -100, exactly where the drag was pressed, so it is the button that
  // could have been left looking pressed.
  EXPECT_FALSE(strip->transform().Find("Item1")->gameObject()->GetComponent<Button>()->pressed())
      << "a drag leaves no button looking pressed";
}

}  // namespace
}  // namespace overhill
