/*
 * Covers the widget layer: where rectangles end up, which widget a pointer reaches, how presses,
 * holds and clicks are told apart, and how fills, fades and window coordinates are calculated.
 * Most tests share one JSON scene with two overlapping canvases, whose buttons append their path
 * to a common string when clicked. Input goes in through PointerRouter by position, by pointer
 * number or by object name, and the tests read back that string, the button and hold states or the
 * event journal. Much of the input is handled within the call itself, so few tests need to step
 * time.
 */
#include <string>

#include "platform/tween/Tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/GraphicTween.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/PointerRouter.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/TestWorld.h"

namespace overhill {
namespace {

using test::TestWorld;

// Two canvases over the centre of the screen: a page of buttons (order 0) and a pop-up
// (order 5) whose panel and button sit over them.
const char* kScene = R"({"version": 1, "objects": [
  {"name": "PageCanvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "Page", "children": [
      {"name": "Under", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Over", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Play", "position": [600, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Ring", "components": [
        {"type": "Image", "imageType": "Filled", "fillAmount": 3, "raycastTarget": false},
        {"type": "Text", "text": "Go", "alignment": "LowerRight", "raycastTarget": false}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25,
         "raycastTarget": false}]}
    ]}
  ]},
  {"name": "PopUpCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Panel", "position": [-600, 0, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]},
    {"name": "Play", "position": [600, 0, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "PointerEvents"}, {"type": "Button"}]}
  ]}
]})";

class WidgetsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Build();
  }
  // Kept apart from SetUp because the hit tests rebuild the scene for each row. The listeners
  // belong to the objects, so they have to be attached again each time.
  void Build() {
    SceneLoader::LoadSceneJson(Json::parse(kScene), "widgets", 0);
    // The full path is logged since two buttons are both called Play. The names are string
    // literals, so the captured pointers stay valid for as long as the listeners do.
    for (const char* name : {"PageCanvas/Page/Under", "PageCanvas/Page/Over", "PageCanvas/Page/Play",
                             "PopUpCanvas/Play"})
      Find(name)->GetComponent<Button>()->onClick.AddListener([this, name] { clicks += name; clicks += ";"; });
  }

 public:
  // Takes the first part of the path as a root object and looks up the rest below it; a path
  // without a slash gives the root itself. The object must exist, as the result is used directly.
  // It is public because the setup functions in the hit test table call it through a WidgetsTest
  // reference.
  GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    return slash == std::string::npos ? root : root->transform().Find(path.substr(slash + 1))->gameObject();
  }
  std::string clicks;
};

TEST_F(WidgetsTest, RectsFollowAnchorsPivotAndParentScale) {
  GameObject* canvas = GameObject::Create("C");
  canvas->AddComponent<Canvas>();
  GameObject* group = GameObject::Create("Group");  // no RectTransform: stretches over the canvas
  group->transform().SetParent(&canvas->transform(), false);
  GameObject* box = GameObject::Create("Box");
  box->transform().SetParent(&group->transform(), false);
  auto* rt = box->AddComponent<RectTransform>();

  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    float groupScale;
    UiRect expected;
  };
  // The canvas runs from -960 to 960 and from -540 to 540. In the top-left case the anchor is at
  // (-960, 540), and the offset (20, -10) puts the pivot at (-940, 530), from where the 100 by 50
  // box extends right and down. When stretched, sizeDelta is added to the parent's size: 1920 -
  // 100 = 1820 wide, hence -910 to 910. At half scale the centre moves from 300 to 150 and the
  // width falls to 100, giving 100 to 200.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, 1, {{-100, -50}, {100, 50}}},
      {"offset from the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {300, -40}, 1,
       {{200, -90}, {400, 10}}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -10}, 1,
       {{-940, 480}, {-840, 530}}},
      {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -80}, {0, 0}, 1,
       {{-910, -500}, {910, 500}}},
      // The parent's scale shrinks position and size about the canvas centre.
      {"parent at half scale", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {300, 0}, 0.5f,
       {{100, -25}, {200, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    box->transform().SetLocalPosition({c.position.x, c.position.y, 0});
    group->transform().SetLocalScale({c.groupScale, c.groupScale, 1});
    // Read straight after the fields change, with no frame between, so the rectangle has to
    // reflect their current values.
    const UiRect r = rt->CanvasRect();
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
  }
}

TEST_F(WidgetsTest, PointerReachesOnlyTheTopmostInteractableWidget) {
  struct Case {
    const char* name;
    std::function<void(WidgetsTest&)> setup;
    Vector2 point;
    const char* expected;  // path of the widget, or "" for none
  };
  const Case cases[] = {
      {"later sibling drawn on top", [](WidgetsTest&) {}, {0, 0}, "PageCanvas/Page/Over"},
      {"outside the top one", [](WidgetsTest&) {}, {150, 150}, "PageCanvas/Page/Under"},
      {"higher canvas wins", [](WidgetsTest&) {}, {600, 0}, "PopUpCanvas/Play"},
      {"disabled canvas is skipped",
       [](WidgetsTest& t) { t.Find("PopUpCanvas")->GetComponent<Canvas>()->SetEnabled(false); },
       {600, 0}, "PageCanvas/Page/Play"},
      {"inactive object is skipped", [](WidgetsTest& t) { t.Find("PageCanvas/Page/Over")->SetActive(false); },
       {0, 0}, "PageCanvas/Page/Under"},
      {"non-interactable button lets it through",
       [](WidgetsTest& t) { t.Find("PageCanvas/Page/Over")->GetComponent<Button>()->interactable = false; },
       {0, 0}, "PageCanvas/Page/Under"},
      {"a panel without handler blocks",
       [](WidgetsTest& t) { t.Find("PopUpCanvas/Panel")->transform().SetLocalPosition({0, 0, 0}); },
       {0, 0}, ""},
      {"a widget scaled to nothing is not hit",
       [](WidgetsTest& t) { t.Find("PageCanvas/Page")->transform().SetLocalScale({0, 0, 1}); },
       {0, 0}, ""},
      {"a switched-off group passes the pointer to what lies beneath",
       [](WidgetsTest& t) {
         // The panel now lies under the pop-up's button at the same point and has no handler, so
         // on its own it would block the pointer. The group sits on the canvas root and covers
         // both, and the press must pass through the pair of them.
         t.Find("PopUpCanvas/Panel")->transform().SetLocalPosition({600, 0, 0});
         t.Find("PopUpCanvas")->AddComponent<CanvasGroup>()->interactable = false;
       },
       {600, 0}, "PageCanvas/Page/Play"},
      {"a switched-off group above the button refuses it",
       [](WidgetsTest& t) { t.Find("PageCanvas/Page")->AddComponent<CanvasGroup>()->interactable = false; },
       {0, 0}, ""},
      {"nothing there", [](WidgetsTest&) {}, {-900, 500}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setups disable, move and hide things, so each row starts from a new world. Build has to
    // follow at once, since Find needs the new objects.
    Frame::ResetWorld();
    Build();
    c.setup(*this);
    GameObject* hit = PointerRouter::HitTest(c.point);
    // An empty path stands for no hit; the first character is tested so that Find is not called
    // with it.
    EXPECT_EQ(hit, *c.expected ? Find(c.expected) : nullptr)
        << (hit ? hit->name : std::string("none"));
    clicks.clear();
    // The same point is also pressed and released for real, because the hit test and the click
    // have to agree on the widget.
    PointerRouter::PointerDown(c.point);
    PointerRouter::PointerUp(c.point);
    EXPECT_EQ(clicks, *c.expected ? std::string(c.expected) + ";" : "");
  }
}

TEST_F(WidgetsTest, ReleaseGoesToThePressedWidgetWhichClicksAndLooksPressedOnlyOverIt) {
  // The object carries both PointerEvents and a Button, so one press shows how the two differ: the
  // button's look follows the pointer, while the hold lasts until the release.
  auto* events = Find("PopUpCanvas/Play")->GetComponent<PointerEvents>();
  std::string journal;
  events->onPointerDown.AddListener([&] { journal += "down;"; });
  events->onPointerUp.AddListener([&] { journal += "up;"; });

  auto* button = Find("PopUpCanvas/Play")->GetComponent<Button>();
  // Feed is given the state of the pointer, not an event: the first true is a press, further ones
  // are moves, and false is the release.
  PointerRouter::Feed(true, {600, 0});
  EXPECT_TRUE(button->pressed());
  PointerRouter::Feed(true, {0, 0});  // dragged off while held: nothing new but its look
  EXPECT_FALSE(button->pressed()) << "a release here would not click it";
  EXPECT_TRUE(events->held()) << "a hold control stays held wherever the pointer goes";
  PointerRouter::Feed(true, {620, 10});
  EXPECT_TRUE(button->pressed()) << "back over it";
  PointerRouter::Feed(true, {0, 0});
  // The release happens over another button of the page, yet the pressed widget gets the up event
  // and neither of the two is clicked.
  PointerRouter::Feed(false, {0, 0});
  EXPECT_EQ(journal, "down;up;");
  EXPECT_EQ(clicks, "") << "released off the widget: no click";
  EXPECT_FALSE(button->pressed());

  PointerRouter::Feed(true, {600, 0});
  PointerRouter::Feed(false, {600, 0});
  // The journal was not cleared, so it now holds the pairs from both presses, while the click list
  // gains its first entry.
  EXPECT_EQ(journal, "down;up;down;up;");
  EXPECT_EQ(clicks, "PopUpCanvas/Play;");
}

// A quick second tap on a close button that has just hidden its pop-up does not press what the
// pop-up covered, whichever pointer makes it: a touch screen numbers each touch of a finger
// afresh. A tap elsewhere or after the moment passes still does.
TEST_F(WidgetsTest, TheSecondTapOfADoubleTapOnAClosingButtonReachesNothingBeneath) {
  // The pop-up goes a frame after its button's click, as a phone service's dialog does.
  GameObject* popUp = Find("PopUpCanvas");
  bool closing = false;
  // Added beside the listener from Build, so the click is still logged. It only raises a flag,
  // which lets the test hide the pop-up after the release has been fully handled.
  Find("PopUpCanvas/Play")->GetComponent<Button>()->onClick.AddListener([&] { closing = true; });
  constexpr long long kMouse = PointerRouter::kPrimary;
  struct Case {
    const char* name;
    long long first, second;  // the pointers of the two taps
    Vector2 at;               // where the second tap lands
    float after;              // seconds of real time between the taps
    const char* expected;
  };
  // Both Play buttons are centred on (600, 0), so with the pop-up gone a tap at (605, 3) would
  // land on the page's one. The waits of 0.1 s and 0.4 s lie on either side of the moment during
  // which such a tap is swallowed. The tap at (0, 0) comes just as early but is far from the
  // closed button, so it counts.
  const Case cases[] = {
      {"a double tap", kMouse, kMouse, {605, 3}, 0.1f, "PopUpCanvas/Play;"},
      {"after the moment", kMouse, kMouse, {605, 3}, 0.4f, "PopUpCanvas/Play;PageCanvas/Page/Play;"},
      {"a finger's next touch", 6, 7, {605, 3}, 0.1f, "PopUpCanvas/Play;"},
      {"its next touch after the moment", 8, 9, {605, 3}, 0.4f,
       "PopUpCanvas/Play;PageCanvas/Page/Play;"},
      {"elsewhere", kMouse, kMouse, {0, 0}, 0.1f, "PopUpCanvas/Play;PageCanvas/Page/Over;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popUp->SetActive(true);
    clicks.clear();
    PointerRouter::PointerDown({600, 0}, c.first);
    PointerRouter::PointerUp({600, 0}, c.first);
    if (closing) popUp->SetActive(false);
    closing = false;
    // The moment is measured in unscaled time, which the test moves forward by hand instead of
    // running frames.
    Time::unscaledTime += c.after;
    PointerRouter::PointerDown(c.at, c.second);
    PointerRouter::PointerUp(c.at, c.second);
    EXPECT_EQ(clicks, c.expected);
    // Lets the moment set up by this row pass, so it cannot swallow the first tap of the next.
    Time::unscaledTime += 1;
  }
  // A click that leaves its widget where it was sets nothing up.
  clicks.clear();
  // Two taps with no time between them both click, since the button stays in place after the
  // first.
  PointerRouter::PointerDown({0, 0});
  PointerRouter::PointerUp({0, 0});
  PointerRouter::PointerDown({0, 0});
  PointerRouter::PointerUp({0, 0});
  EXPECT_EQ(clicks, "PageCanvas/Page/Over;PageCanvas/Page/Over;");
}

// A held driving button is drawn pressed while any pointer holds it: two fingers on it, one
// lifted, it stays held; a script's held name counts like a finger.
TEST_F(WidgetsTest, AWidgetIsHeldWhileAnyPointerHoldsIt) {
  auto* events = Find("PopUpCanvas/Play")->GetComponent<PointerEvents>();
  PointerRouter::PointerDown({600, 0}, 1);
  PointerRouter::PointerDown({610, 0}, 2);
  EXPECT_TRUE(events->held());
  // Lifting one of two fingers must not end the hold; held turns false only when the last one
  // leaves.
  PointerRouter::PointerUp({600, 0}, 1);
  EXPECT_TRUE(events->held());
  PointerRouter::PointerUp({610, 0}, 2);
  EXPECT_FALSE(events->held());
  // The name fits two objects, and the one on the higher canvas is taken, which is the widget
  // being watched here.
  ASSERT_TRUE(PointerRouter::PointerDownByName("Play"));
  EXPECT_TRUE(events->held());
  PointerRouter::PointerUpByName("Play");
  EXPECT_FALSE(events->held());
}

TEST_F(WidgetsTest, ByNameThePickIsTheDrawnOnTopOne) {
  EXPECT_TRUE(PointerRouter::ClickByName("Play"));
  EXPECT_EQ(clicks, "PopUpCanvas/Play;");

  // With the upper canvas off, the same name leads to the page's button instead.
  Find("PopUpCanvas")->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(PointerRouter::ClickByName("Play"));
  EXPECT_EQ(clicks, "PopUpCanvas/Play;PageCanvas/Page/Play;");

  Find("PageCanvas/Page/Play")->GetComponent<Button>()->interactable = false;
  // Both buttons are now out of reach, one on a disabled canvas and the other not interactable, so
  // the call reports failure instead of clicking something else.
  EXPECT_FALSE(PointerRouter::ClickByName("Play"));
  EXPECT_FALSE(PointerRouter::ClickByName("NoSuchButton"));
  EXPECT_FALSE(PointerRouter::ClickByName("Panel")) << "no handler, nothing to click";

  // Held by name: two controls at once, each released on its own.
  Find("PopUpCanvas")->GetComponent<Canvas>()->SetEnabled(true);
  std::string journal;
  auto* events = Find("PopUpCanvas/Play")->GetComponent<PointerEvents>();
  events->onPointerDown.AddListener([&] { journal += "down;"; });
  events->onPointerUp.AddListener([&] { journal += "up;"; });
  EXPECT_TRUE(PointerRouter::PointerDownByName("Play"));
  // Pressing a second name must not let go of the first: each has its own hold, so releasing Play
  // leaves Over pressed.
  EXPECT_TRUE(PointerRouter::PointerDownByName("Over"));
  EXPECT_TRUE(PointerRouter::PointerUpByName("Play"));
  EXPECT_EQ(journal, "down;up;");
  EXPECT_TRUE(Find("PageCanvas/Page/Over")->GetComponent<Button>()->pressed());
  EXPECT_TRUE(PointerRouter::PointerUpByName("Over"));
  // The first two entries come from ClickByName above. The other two show that a press and release
  // by name also make a click, listed in the order of release.
  EXPECT_EQ(clicks, "PopUpCanvas/Play;PageCanvas/Page/Play;PopUpCanvas/Play;PageCanvas/Page/Over;");
}

TEST_F(WidgetsTest, FillAmountClampsAndFieldsReadByName) {
  auto* ring = Find("PageCanvas/Page/Ring")->GetComponent<Image>();
  EXPECT_EQ(ring->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(ring->fillAmount(), 1) << "a scene value above 1 reads as 1";
  // Each pair is the value set and the value read back, with results kept between 0 and 1.
  const float cases[][2] = {{-0.5f, 0}, {0, 0}, {0.8f, 0.8f}, {1, 1}, {2, 1}};
  for (const auto& c : cases) {
    ring->SetFillAmount(c[0]);
    EXPECT_FLOAT_EQ(ring->fillAmount(), c[1]) << c[0];
  }
  EXPECT_EQ(ring->fillMethod, FillMethod::Radial360) << "rings are the default";
  auto* label = Find("PageCanvas/Page/Ring")->GetComponent<Text>();
  EXPECT_EQ(label->text, "Go");
  // LowerRight splits into one index for each axis, and both are 2, for right and for bottom.
  EXPECT_EQ(label->horizontal(), 2);
  EXPECT_EQ(label->vertical(), 2);
}

TEST_F(WidgetsTest, HorizontalFillCoversTheLeftPartOfTheBar) {
  GameObject* go = Find("PageCanvas/Page/Bar");
  auto* bar = go->GetComponent<Image>();
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  const UiRect rect = RectTransform::LocalRectOf(go);  // -200..200 by -20..20
  struct Case {
    float amount, right;
  };
  // The scene's 0.25 first, then the ends and the clamps.
  const Case cases[] = {{0.25f, -100}, {0, -200}, {0.5f, 0}, {1, 200}, {-1, -200}, {3, 200}};
  bool first = true;
  for (const Case& c : cases) {
    // The first row skips the setter so that the 0.25 read from the scene is tested itself. The
    // right edge is the left edge plus the share of the width: -200 + 0.25 * 400 = -100. Amounts
    // of -1 and 3 count as 0 and 1, giving -200 and 200.
    if (!first) bar->SetFillAmount(c.amount);
    first = false;
    const UiRect filled = bar->HorizontalFillOf(rect);
    EXPECT_FLOAT_EQ(filled.min.x, -200) << c.amount << ": the fill always starts at the left edge";
    EXPECT_FLOAT_EQ(filled.max.x, c.right) << c.amount;
    EXPECT_FLOAT_EQ(filled.min.y, -20) << c.amount;
    EXPECT_FLOAT_EQ(filled.max.y, 20) << c.amount;
  }
}

TEST_F(WidgetsTest, FadesAndColourTweensReachTheirValues) {
  auto* image = Find("PopUpCanvas/Panel")->GetComponent<Image>();
  auto* text = Find("PageCanvas/Page/Ring")->GetComponent<Text>();
  image->SetAlpha(0.5f);
  // From makes 0 the starting value and the current alpha of 0.5 the end. The start is applied at
  // once, although the fade itself waits 0.2 s.
  GraphicTween::Fade(image, 0, 0.4f).From().SetDelay(0.2f).SetEase(Ease::OutBack);
  EXPECT_FLOAT_EQ(image->alpha(), 0) << "a fade from 0 starts transparent at once";
  GraphicTween::ColorTo(text, {1, 0, 0, 0.25f}, 1);
  // Long enough for both: the fade ends at 0.2 + 0.4 = 0.6 s and the colour change at 1 s. An
  // OutBack ease goes past its target on the way, so the value is read only after the end.
  StepSeconds(1.1f, 0.1f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
  EXPECT_EQ(text->color, (Color{1, 0, 0, 0.25f}));

  // Keyed by the graphic's object: killing that object's tweens stops the fade too.
  GraphicTween::Fade(image, 1, 1);
  EXPECT_TRUE(Tween::IsTweening(image->gameObject()));
  // Passing true finishes the tween instead of leaving it where it stands, so the alpha jumps from
  // 0.5 to the target 1.
  Tween::Kill(image->gameObject(), true);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
}

TEST(Canvas, WindowPixelsMapToTheFittedReference) {
  struct Case {
    Vector2 window, pixels, canvas;
  };
  // Canvas coordinates have their origin in the centre of a 1920 by 1080 reference. In a 960 by
  // 540 window each pixel is worth two units, so pixel 960 gives (960 - 480) * 2 = 960. A 2400
  // wide window has (2400 - 1920) / 2 = 240 pixels of bar on each side, so pixel 240 is the left
  // edge, -960.
  const Case cases[] = {
      {{1920, 1080}, {960, 540}, {0, 0}},
      {{960, 540}, {960, 540}, {960, 540}},
      {{960, 540}, {0, 0}, {-960, -540}},
      // A wider window keeps the reference whole and centred: bars at the sides.
      {{2400, 1080}, {240, 0}, {-960, -540}},
  };
  for (const Case& c : cases) {
    const Vector2 v = Canvas::WindowToCanvas(c.pixels, c.window);
    EXPECT_NEAR(v.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(v.y, c.canvas.y, 1e-3f);
    // Converting back must return the pixel started from, which catches a scale or offset that is
    // applied in one direction only.
    const Vector2 back = Canvas::CanvasToWindow(v, c.window);
    EXPECT_NEAR(back.x, c.pixels.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixels.y, 1e-3f);
  }
}

}  // namespace
}  // namespace overhill
