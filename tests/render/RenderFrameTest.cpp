// Frames of small fixture scenes drawn with the software renderer, checked pixel by pixel
// where it matters: the camera's projection, shapes under 3D turns, sky, fog, letterboxing,
// and the widgets (radial fill, label, button looks, a hidden canvas).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <functional>

#include "FrameTestSupport.h"
#include "app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeIndex.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

// 640 x 360: the camera 10 units in front of the plane with a 60 degree view sees
// 2 * 10 * tan(30) = 11.547 units of height, so one unit is 360 / 11.547 = 31.18 pixels.
constexpr float kPixelsPerUnit = 360 / 11.547f;
const SDL_Color kBackground{20, 30, 40, 255};
const SDL_Color kRed{230, 40, 30, 255};
const SDL_Color kBlue{30, 60, 220, 255};
const SDL_Color kGreen{40, 200, 60, 255};

const char* kFixture = R"({
  "version": 1,
  "objects": [
    {"name": "Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#141e28"}]},
    {"name": "Box", "components": [{"type": "ShapeRenderer", "kind": "Rectangle",
                                     "size": [2, 2], "fillColor": "#e6281e"}]},
    {"name": "Marker", "position": [4, 2, 0],
     "components": [{"type": "ShapeRenderer", "kind": "Rectangle", "size": [1, 1],
                     "fillColor": "#1e3cdc"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Dial", "position": [-480, 0, 0],
       "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                      {"type": "Image", "imageType": "Filled", "fillAmount": 0.25,
                       "color": "#28c83c"}]},
      {"name": "Label", "position": [480, 0, 0],
       "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
                      {"type": "Text", "text": "HELLO", "fontSize": 90, "bold": true,
                       "color": "#ffffff"}]}
    ]}
  ]
})";

class RenderFrameTest : public TestWorld {
 protected:
  void Load(const char* scene = kFixture) {
    SceneLoader::LoadSceneJson(Json::parse(scene), "fixture", 0);
    Step(1);
  }
  void Draw(SoftwareFrame& frame) {
    Renderer renderer(frame.renderer());
    renderer.DrawFrame();
  }
  // The run of pixels of a colour through the centre row or column.
  static int Extent(const SoftwareFrame& f, bool horizontal, const SDL_Color& c) {
    int n = 0;
    for (int i = 0; i < (horizontal ? 640 : 360); ++i)
      n += horizontal ? f.Near(i, 180, c, 20) : f.Near(320, i, c, 20);
    return n;
  }
};

TEST_F(RenderFrameTest, WorldShapesLandWhereTheCameraProjectsThem) {
  Load();
  SoftwareFrame frame(640, 360);
  Draw(frame);
  EXPECT_TRUE(frame.Near(320, 180, kRed));
  EXPECT_TRUE(frame.Near(320 + 40, 180, kBackground));  // the box is 62 pixels across
  const int mx = static_cast<int>(320 + 4 * kPixelsPerUnit);
  const int my = static_cast<int>(180 - 2 * kPixelsPerUnit);  // y up in the world, down on screen
  EXPECT_TRUE(frame.Near(mx, my, kBlue));
  EXPECT_TRUE(frame.Near(mx, my + 25, kBackground));
  EXPECT_NEAR(Extent(frame, true, kRed), 2 * kPixelsPerUnit, 2);
}

TEST_F(RenderFrameTest, ShapesLeftOutOffScreenComeBackWhereverTheyAreMovedIn) {
  Load();
  // Among many more still shapes far away than the index checks in one frame.
  for (int i = 0; i < 1000; ++i) {
    GameObject* far = GameObject::Create("Far");
    far->transform().SetLocalPosition({200.f + static_cast<float>(i), 0, 0});
    far->AddComponent<ShapeRenderer>()->kind = ShapeKind::Rectangle;
  }
  GameObject* marker = GameObject::Find("Marker");
  GameObject* rig = GameObject::Create("Rig");
  marker->transform().SetParent(&rig->transform(), true);
  const int mx = static_cast<int>(320 + 4 * kPixelsPerUnit);
  const int my = static_cast<int>(180 - 2 * kPixelsPerUnit);
  auto markerShown = [&] {
    SoftwareFrame frame(640, 360);
    Draw(frame);
    return frame.Near(mx, my, kBlue);
  };
  // Frames enough that every shape holding still is filed by where it stands (ShapeIndex).
  auto settle = [&] {
    for (int i = 0; i < ShapeIndex::kStillFrames; ++i) markerShown();
  };
  // Each move takes the marker off screen and back by another way, each time from where it
  // had been filed; it is drawn after each.
  struct Case {
    const char* what;
    std::function<void(bool away)> move;
    int framesToSee = 0;
  } cases[] = {
      {"its own position", [&](bool away) { marker->transform().SetPosition({away ? 40.f : 4.f, 2, 0}); }},
      {"its parent's position", [&](bool away) { rig->transform().SetLocalPosition({away ? -60.f : 0.f, 0, 0}); }},
      {"its parent's turn", [&](bool away) { rig->transform().SetLocalEulerAngles({away ? 90.f : 0.f, 0, 0}); }},
      {"its size", [&](bool away) {
         auto* shape = marker->GetComponent<ShapeRenderer>();
         shape->size = away ? Vector2(0.01f, 0.01f) : Vector2(1, 1);
         marker->transform().SetLocalPosition(away ? Vector3(4, 2, -30) : Vector3(4, 2, 0));
       }},
      // No transform moves here: the index sees the new outline off screen when its turn to
      // be checked comes.
      {"its outline alone", [&](bool away) {
         auto* shape = marker->GetComponent<ShapeRenderer>();
         shape->kind = away ? ShapeKind::Polygon : ShapeKind::Rectangle;
         shape->points = {{40, -0.5f}, {41, -0.5f}, {41, 0.5f}, {40, 0.5f}};
       }, ShapeIndex::kAuditSweepFrames},
  };
  for (const Case& c : cases) {
    settle();
    c.move(true);
    EXPECT_FALSE(markerShown()) << c.what;
    settle();
    c.move(false);
    for (int i = 0; i < c.framesToSee; ++i) markerShown();
    EXPECT_TRUE(markerShown()) << c.what;
  }
  // A big shape mostly off screen still draws its part, and an outline reaching in from a
  // fill that lies outside is drawn too.
  GameObject* wide = GameObject::Create("Wide");
  auto* w = wide->AddComponent<ShapeRenderer>();
  w->kind = ShapeKind::Rectangle;
  w->size = {100, 1};
  w->fillColor = Color(30 / 255.f, 60 / 255.f, 220 / 255.f);
  wide->transform().SetLocalPosition({-49, -3, 0});
  GameObject* rim = GameObject::Create("Rim");
  auto* r = rim->AddComponent<ShapeRenderer>();
  r->kind = ShapeKind::Rectangle;
  r->size = {1, 1};
  r->filled = false;
  r->outlineWidth = 1.2f;
  r->outlineColor = Color(230 / 255.f, 40 / 255.f, 30 / 255.f);
  rim->transform().SetLocalPosition({0, 6.5f, 0});  // its square ends half a unit above the top
  SoftwareFrame frame(640, 360);
  Draw(frame);
  EXPECT_TRUE(frame.Near(10, static_cast<int>(180 + 3 * kPixelsPerUnit), kBlue));
  EXPECT_TRUE(frame.Near(320, 2, kRed));
}

TEST_F(RenderFrameTest, TurnsAboutXAndYForeshortenTheShape) {
  struct Case {
    Vector3 euler;
    float width, height;  // in units, as seen
  };
  const Case cases[] = {
      {{0, 0, 0}, 2, 2},
      {{0, 60, 0}, 1, 2},  // spun about y: half as wide
      {{60, 0, 0}, 2, 1},  // about x: half as tall
      {{0, 0, 45}, 2.828f, 2.828f},  // about z: the diagonal across
  };
  for (const Case& c : cases) {
    Frame::ResetWorld();
    Load();
    GameObject::Find("Box")->transform().SetLocalEulerAngles(c.euler);
    SoftwareFrame frame(640, 360);
    Draw(frame);
    SCOPED_TRACE(testing::Message() << "turned " << c.euler.x << "," << c.euler.y << ","
                                    << c.euler.z);
    // Perspective makes the near half of a turned box a little larger: a few pixels' slack.
    EXPECT_NEAR(Extent(frame, true, kRed), c.width * kPixelsPerUnit, 4);
    EXPECT_NEAR(Extent(frame, false, kRed), c.height * kPixelsPerUnit, 4);
  }
}

TEST_F(RenderFrameTest, CameraLookAtTurnsTheViewTowardsThePoint) {
  Load();
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->LookAt({4, 2, 0});
  SoftwareFrame frame(640, 360);
  Draw(frame);
  EXPECT_TRUE(frame.Near(320, 180, kBlue));  // the marker is now straight ahead
}

TEST_F(RenderFrameTest, RadialFillCoversAQuarterClockwiseFromTheTop) {
  Load();
  SoftwareFrame frame(640, 360);
  Draw(frame);
  // The dial: centre (160, 180), 100 pixels across (canvas 1920 wide drawn at 640).
  EXPECT_TRUE(frame.Near(185, 155, kGreen));        // top right quarter: filled
  EXPECT_TRUE(frame.Near(135, 155, kBackground));   // top left: not yet
  EXPECT_TRUE(frame.Near(185, 205, kBackground));   // bottom right: not yet
  EXPECT_TRUE(frame.Near(161, 135, kGreen));        // just right of twelve o'clock
  EXPECT_TRUE(frame.Near(205, 179, kGreen));        // just above three o'clock
}

TEST_F(RenderFrameTest, LabelDrawsInsideItsRectangle) {
  Load();
  SoftwareFrame frame(640, 360);
  Draw(frame);
  const SDL_Color white{255, 255, 255, 255};
  int inside = 0, outside = 0;
  for (int y = 100; y < 260; ++y)
    for (int x = 340; x < 640; ++x) {
      const bool inRect = x >= 380 && x < 580 && y >= 147 && y < 213;
      if (frame.Near(x, y, white, 40)) ++(inRect ? inside : outside);
    }
  EXPECT_GT(inside, 400);  // five bold capitals 30 pixels high
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderFrameTest, RadialFillOfAPictureFollowsItsAmount) {
  // A pictured fill (the countdown ring) takes the same sweep with the picture's pixels.
  Load(R"({"version": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Ring", "components": [
        {"type": "RectTransform", "sizeDelta": [1080, 1080]},
        {"type": "Image", "sprite": "sprites/panel.png", "imageType": "Filled",
         "fillAmount": 0.75}]}]}]})");
  SoftwareFrame frame(640, 360);
  Draw(frame);
  const SDL_Color white{255, 255, 255, 255};
  EXPECT_TRUE(frame.Near(380, 120, white));  // top right
  EXPECT_TRUE(frame.Near(380, 240, white));  // bottom right
  EXPECT_TRUE(frame.Near(260, 240, white));  // bottom left
  EXPECT_TRUE(frame.Near(260, 120, SDL_Color{0, 0, 0, 255}));  // top left: the last quarter
}

TEST_F(RenderFrameTest, HorizontalFillScaledRoundPanelsAndTranslucentPanels) {
  // A bar filled a quarter from the left, a disc drawn as a 2 x 2 rounded panel scaled 150
  // times (as the garage stage scales its vehicles): its corners stay cut at that scale, and a
  // half-transparent white panel over the black background.
  Load(R"({"version": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "position": [-480, 0, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [600, 120]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25,
         "color": "#28c83c"}]},
      {"name": "Disc", "position": [480, 0, 0], "scale": [150, 150, 1], "components": [
        {"type": "RectTransform", "sizeDelta": [2, 2]},
        {"type": "Image", "cornerRadius": 1, "color": "#28c83c"}]},
      {"name": "Veil", "position": [0, -400, 0], "components": [
        {"type": "RectTransform", "sizeDelta": [600, 200]}, {"type": "Image", "color": "#ffffff80"}]}]}]})");
  SoftwareFrame frame(640, 360);
  Draw(frame);
  const SDL_Color black{0, 0, 0, 255};
  // The bar spans x 60..260 at this size; its quarter 60..110.
  EXPECT_TRUE(frame.Near(62, 180, kGreen));
  EXPECT_TRUE(frame.Near(107, 165, kGreen));
  EXPECT_TRUE(frame.Near(114, 180, black));
  EXPECT_TRUE(frame.Near(250, 180, black));
  // The disc: centre (480, 180), radius 50 pixels.
  EXPECT_TRUE(frame.Near(480, 180, kGreen));
  EXPECT_TRUE(frame.Near(480, 133, kGreen));
  EXPECT_TRUE(frame.Near(523, 137, black)) << "the corner of the square stays empty";
  EXPECT_TRUE(frame.Near(437, 223, black));
  // A translucent panel lets what lies beneath show through (a screen dimmer).
  EXPECT_TRUE(frame.Near(320, 313, SDL_Color{128, 128, 128, 255}, 3));
}

TEST_F(RenderFrameTest, LabelAlignmentPutsTheTextAtThatSideOfItsRectangle) {
  struct Case {
    const char* alignment;
    float cx, cy;  // where the ink's centre falls, as a fraction of the full-screen label
  };
  const Case cases[] = {{"UpperLeft", 0.1f, 0.1f},
                        {"MiddleCenter", 0.5f, 0.5f},
                        {"LowerRight", 0.9f, 0.9f}};
  for (const Case& c : cases) {
    Frame::ResetWorld();
    Load((std::string(R"({"version": 1, "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "L", "components": [{"type": "RectTransform", "sizeDelta": [1920, 1080]},
          {"type": "Text", "text": "MM", "fontSize": 120, "alignment": ")") +
          c.alignment + R"("}]}]}]})")
             .c_str());
    SoftwareFrame frame(640, 360);
    Draw(frame);
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < 360; ++y)
      for (int x = 0; x < 640; ++x)
        if (frame.At(x, y).r > 128) sx += x, sy += y, ++n;
    SCOPED_TRACE(c.alignment);
    ASSERT_GT(n, 50);
    EXPECT_NEAR(sx / n / 640, c.cx, 0.1);
    EXPECT_NEAR(sy / n / 360, c.cy, 0.1);
  }
}

TEST_F(RenderFrameTest, HiddenCanvasDrawsNothing) {
  Load();
  GameObject::Find("Canvas")->GetComponent<Canvas>()->SetEnabled(false);
  SoftwareFrame frame(640, 360);
  Draw(frame);
  EXPECT_TRUE(frame.Near(185, 155, kBackground));
}

TEST_F(RenderFrameTest, ButtonsTintTheirGraphicByState) {
  Load(R"({"version": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Btn", "components": [
        {"type": "RectTransform", "sizeDelta": [1920, 1080]},
        {"type": "Image", "color": "#c8c8c8"},
        {"type": "Button", "normalColor": "#ffffff", "pressedColor": "#808080",
         "disabledColor": "#404040"}]}]}]})");
  Button* button = GameObject::Find("Btn")->GetComponent<Button>();
  struct Case {
    const char* state;
    bool pressed, interactable;
    Uint8 expected;
  };
  const Case cases[] = {{"normal", false, true, 200},
                        {"pressed", true, true, 100},
                        {"disabled", false, false, 50}};
  for (const Case& c : cases) {
    button->SetPressed(c.pressed);
    button->interactable = c.interactable;
    SoftwareFrame frame(320, 180);
    Draw(frame);
    SCOPED_TRACE(c.state);
    EXPECT_TRUE(frame.Near(160, 90, SDL_Color{c.expected, c.expected, c.expected, 255}, 3));
  }
}

TEST_F(RenderFrameTest, SkyGradientFillsTheViewportAndBarsStayBlack) {
  Load();
  SkyMaterial sky;
  sky.top = Color(1, 0, 0);
  sky.horizon = Color(0.5f, 0, 0.5f);
  sky.bottom = Color(0, 0, 1);
  sky.horizonHeight = 0.5f;
  RenderSettings::skybox = sky;
  GameObject::Find("Canvas")->SetActive(false);
  GameObject::Find("Box")->SetActive(false);
  GameObject::Find("Marker")->SetActive(false);
  // Flat bands where shading is dear (this software renderer), shaded rectangles elsewhere.
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "shaded" : "bands");
    SoftwareFrame frame(640, 480);  // 4:3: the 16:9 picture is 360 high with 60-pixel bars
    Renderer renderer(frame.renderer());
    renderer.batch().SetSmoothShadingIsCheap(smooth);
    renderer.DrawFrame();
    EXPECT_TRUE(frame.Near(320, 30, SDL_Color{0, 0, 0, 255}, 0));
    EXPECT_TRUE(frame.Near(320, 450, SDL_Color{0, 0, 0, 255}, 0));
    EXPECT_TRUE(frame.Near(320, 61, SDL_Color{255, 0, 0, 255}, 12));
    EXPECT_TRUE(frame.Near(320, 240, SDL_Color{128, 0, 128, 255}, 12));
    EXPECT_TRUE(frame.Near(320, 418, SDL_Color{0, 0, 255, 255}, 12));
    EXPECT_NEAR(renderer.lastScreensFilled(), 0.75, 0.01);  // the 16:9 picture, once
  }
}

// A far flat ridge and a nearer sloping ground under a plain sky. The sky and the ridge are
// left out where the nearer ground covers them (only an opaque one does), and the picture is
// the one drawn back to front in full.
TEST_F(RenderFrameTest, GroundsHideWhatTheyCoverWithoutChangingThePicture) {
  const SDL_Color kSky{30, 60, 220, 255};
  const SDL_Color kRidge{40, 200, 60, 255};
  struct Case {
    const char* what;
    float nearAlpha;
    double leastScreens, mostScreens;  // pixels filled, in screens of the frame
  };
  const Case cases[] = {
      // Back to front in full the frame fills 1 + 0.56 + 0.33 screens. The ridge hides the
      // sky under its top (0.44 left); an opaque near ground hides the ridge under its own.
      {"opaque", 1, 0.999, 1.15},
      {"translucent: the ridge is drawn in full beneath it", 0.5f, 1.3, 1.36},
  };
  Load(R"({"version": 1, "objects": [
    {"name": "Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Ridge", "position": [0, 0, 5], "components": [{"type": "ShapeRenderer",
      "kind": "Ground", "points": [[-30, 1], [30, 1]], "fillColor": "#28c83c"}]},
    {"name": "Near", "components": [{"type": "ShapeRenderer", "kind": "Ground",
      "points": [[-15, -3], [15, -1]], "fillColor": "#e6281e"}]}]})");
  SkyMaterial sky;
  sky.top = sky.horizon = sky.bottom = Color(30 / 255.f, 60 / 255.f, 220 / 255.f);
  RenderSettings::skybox = sky;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject::Find("Near")->GetComponent<ShapeRenderer>()->fillColor.a = c.nearAlpha;
    SoftwareFrame frame(640, 360);
    Renderer renderer(frame.renderer());
    renderer.DrawFrame();
    // The ridge's top is 159 pixels down; the near ground's 242 in the middle, 211 to 273
    // from the right edge to the left.
    for (int x : {5, 320, 635}) {
      EXPECT_TRUE(frame.Near(x, 150, kSky, 2)) << x;
      EXPECT_TRUE(frame.Near(x, 165, kRidge, 2)) << x;
    }
    EXPECT_TRUE(frame.Near(320, 235, kRidge, 2));
    if (c.leastScreens < 1) {
      for (int x : {5, 320, 635}) EXPECT_TRUE(frame.Near(x, 300, kRed, 2)) << x;
      EXPECT_TRUE(frame.Near(320, 250, kRed, 2));
    }
    EXPECT_GE(renderer.lastScreensFilled(), c.leastScreens);
    EXPECT_LE(renderer.lastScreensFilled(), c.mostScreens);
  }
}

// A dimmer over the whole view folds into the colours beneath it when they are all its
// vertices' own (shapes, text); over a picture it is drawn; an opaque one hides everything
// beneath, which is then not drawn. The picture is the same each way.
TEST_F(RenderFrameTest, ScreenShadesLookTheSameFoldedDrawnOrHiding) {
  struct Case {
    const char* what;
    bool pictureBeneath;
    float alpha;
    SDL_Color background, box;  // seen through the shade
    double leastScreens, mostScreens;
  };
  // 0.6 of #0b1330 over the background (20, 30, 40) and over the red box.
  const SDL_Color kDimmedBackground{15, 23, 45, 255}, kDimmedBox{99, 27, 41, 255};
  const SDL_Color kShade{11, 19, 48, 255};
  const Case cases[] = {
      {"a dimmer over shapes and text: folded", false, 0.6f, kDimmedBackground, kDimmedBox, 0.999, 1.2},
      {"a dimmer over a picture: drawn", true, 0.6f, kDimmedBackground, kDimmedBox, 1.99, 2.2},
      {"an opaque shade: alone", true, 1, kShade, kShade, 0.999, 1.001},
  };
  Load();
  GameObject* canvas = GameObject::Find("Canvas");
  GameObject* coin = GameObject::Create("Coin");
  coin->transform().SetParent(&canvas->transform(), false);
  coin->transform().SetLocalPosition({-800, 400, 0});
  coin->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  coin->AddComponent<Image>()->sprite = "sprites/coin.png";
  GameObject* shade = GameObject::Create("Shade");
  shade->transform().SetParent(&canvas->transform(), false);
  shade->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
  Image* shadeImage = shade->AddComponent<Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    coin->SetActive(c.pictureBeneath);
    shadeImage->color = Color(11 / 255.f, 19 / 255.f, 48 / 255.f, c.alpha);
    Step(1);
    SoftwareFrame frame(640, 360);
    Renderer renderer(frame.renderer());
    renderer.DrawFrame();
    EXPECT_TRUE(frame.Near(20, 20, c.background, 3));
    EXPECT_TRUE(frame.Near(320, 180, c.box, 3));
    EXPECT_GE(renderer.lastScreensFilled(), c.leastScreens);
    EXPECT_LE(renderer.lastScreensFilled(), c.mostScreens);
  }
}

TEST_F(RenderFrameTest, FogTintsFarShapesTowardsTheFogColour) {
  Load();
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(1, 1, 1);
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 40;
  RenderSettings::fogMaxAmount = 1;
  GameObject::Find("Canvas")->SetActive(false);
  GameObject* box = GameObject::Find("Box");
  box->transform().SetPosition({0, 0, 10});  // 20 units from the camera: half fogged
  box->transform().SetLocalScale({2, 2, 1});
  SoftwareFrame frame(640, 360);
  Draw(frame);
  // (230, 40, 30) half way to white.
  EXPECT_TRUE(frame.Near(320, 180, SDL_Color{242, 147, 142, 255}, 4));
}

TEST_F(RenderFrameTest, ScreenshotWritesAPngOfTheSettingsSize) {
  Load();
  const std::string path = (profileDir / "shots" / "frame.png").string();
  Settings::Load(SceneLoader::AssetPath("settings.json"), "");
  Settings::Set("screenshot.width", 320);
  Settings::Set("screenshot.height", 180);
  ASSERT_TRUE(SaveScreenshot(path));  // its folder is made on the way
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 180);
  // The box is in the middle of the picture.
  Uint8 r, g, b;
  SDL_LockSurface(png);
  const auto* row = static_cast<const Uint8*>(png->pixels) + 90 * png->pitch;
  Uint32 pixel = 0;
  std::memcpy(&pixel, row + 160 * png->format->BytesPerPixel, png->format->BytesPerPixel);
  SDL_GetRGB(pixel, png->format, &r, &g, &b);
  SDL_UnlockSurface(png);
  SDL_FreeSurface(png);
  EXPECT_NEAR(r, kRed.r, 8);
  EXPECT_NEAR(g, kRed.g, 8);
}

}  // namespace
}  // namespace overhill::test
