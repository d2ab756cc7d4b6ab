// The switch to or from full screen takes its steps over the frames after the one that asks,
// drawing nothing in between, and ends at the last state asked for, however quickly the asks
// come: a second press of F11 before the window has changed takes the switch back, one after
// it switches back once the first is done. A real window on SDL's dummy driver.
#include <gtest/gtest.h>

#include <utility>
#include <string>
#include <vector>

#include "app/FullScreenSwitch.h"
#include "platform/render/Renderer.h"

namespace overhill::test {
namespace {

class FullScreenSwitchTest : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("switch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                               SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(target_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (target_) SDL_DestroyRenderer(target_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* target_ = nullptr;
};

TEST_F(FullScreenSwitchTest, EndsAtTheLastStateAskedDrawingNothingWhileTheWindowChanges) {
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> asks;  // frame, full screen on or off: asked in its game step
    std::string drawn;         // each frame: d drawn, - not
    bool fullScreen;
  };
  const Case cases[] = {
      {"on", {{0, true}}, "d--dd", true},
      {"on, taken back before the window changed", {{0, true}, {1, false}}, "d-ddd", false},
      {"on, then off once the window has changed", {{0, true}, {2, false}}, "d--d--dd", false},
      {"on and off within one frame", {{0, true}, {0, false}}, "ddd", false},
      {"what it already is", {{0, false}}, "ddd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, 1280, 720);
    Renderer drawer(target_);
    FullScreenSwitch fullScreen(window_, target_, drawer, 1280, 720, false);
    std::string drawn;
    for (int frame = 0; frame < static_cast<int>(c.drawn.size()); ++frame) {
      drawn += fullScreen.drawsFrame() ? 'd' : '-';
      for (const auto& [at, on] : c.asks)
        if (at == frame) fullScreen.Ask(on);
      fullScreen.Advance();
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(fullScreen.fullScreen(), c.fullScreen);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    EXPECT_EQ(w, c.fullScreen ? desktop.w : 1280);
    EXPECT_EQ(h, c.fullScreen ? desktop.h : 720);
  }
}

}  // namespace
}  // namespace overhill::test
