/*
 * Draws one full-canvas image per sprite in a fresh world and prints red values from the frame's
 * middle row, then the log lines, for reading by eye.
 */
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"
namespace overhill::test {
class Scratch : public TestWorld {};
TEST_F(Scratch, Ring) {
  for (const char* spr : {"sprites/ring.png", "sprites/panel.png", "sprites/coin.png"}) {
  // Without this the previous sprite's canvas would still be there to draw.
  Frame::ResetWorld();
  std::string scene = std::string(R"({"version": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Btn", "components": [
        {"type": "RectTransform", "sizeDelta": [1920, 1080]},
        {"type": "Image", "color": "#c8c8c8", "sprite": ")") + spr + R"("}]}]}]})";
  SceneLoader::LoadSceneJson(Json::parse(scene), "x", 0);
  Step(1);
  SoftwareFrame fr(320,180);
  { Renderer r(fr.renderer()); r.DrawFrame(); }
  printf("%s:", spr);
  // Twenty samples, x = 160 to 312, from the centre towards the right edge.
  for (int x = 160; x < 320; x += 8) { auto c = fr.At(x, 90); printf(" %d", c.r); }
  printf("\n");
  }
  for (auto& l : logLines()) printf("log %s\n", l.c_str());
}
}
