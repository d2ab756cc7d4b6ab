// Labels drawn with the game's font: a few open fonts per weight serve every size, each
// resized when more sizes are drawn than are open, so a label must come out the same
// whatever sizes were drawn before it.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/render/TextCache.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class TextCacheTest : public TestWorld {};

// The label drawn alone in white on black at the frame's top left corner.
std::vector<Uint32> Drawn(SoftwareFrame& frame, const TextCache::Label& label) {
  SDL_SetRenderDrawColor(frame.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(frame.renderer());
  const SDL_Rect at{0, 0, label.width, label.height};
  SDL_RenderCopy(frame.renderer(), label.texture, nullptr, &at);
  SDL_RenderPresent(frame.renderer());
  return frame.Pixels();
}

TEST_F(TextCacheTest, ALabelIsTheSameWhateverSizesWereDrawnBefore) {
  struct Case {
    const char* text;
    int pixels;
    bool bold;
    int wrap;
  };
  const Case cases[] = {{"Level 1", 64, false, 0},
                        {"PLAY", 72, true, 0},
                        {"Sign in to keep your best score", 24, false, 200},
                        {"Level 2", 64, false, 0},
                        {"MENU", 30, true, 0},
                        {"PLAY", 72, true, 0},  // the cached one, after another size
                        // More regular sizes than are kept open: the oldest ones are resized.
                        {"1", 96, false, 0},
                        {"SCORE", 40, false, 0},
                        {"00:16", 72, false, 0},
                        {"Level 3", 64, false, 0},
                        {"2", 96, false, 0},
                        {"Sign in to keep your best score", 24, false, 200}};
  SoftwareFrame frame(400, 200);
  TextCache shared(frame.renderer());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextCache fresh(frame.renderer());
    const TextCache::Label* sized = shared.Get(c.text, c.pixels, c.bold, c.wrap, 1);
    const TextCache::Label* opened = fresh.Get(c.text, c.pixels, c.bold, c.wrap, 1);
    ASSERT_NE(sized, nullptr);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(sized->width, opened->width);
    EXPECT_EQ(sized->height, opened->height);
    EXPECT_GT(sized->height, c.pixels * 0.9);
    EXPECT_EQ(Drawn(frame, *sized), Drawn(frame, *opened));
  }
}

}  // namespace
}  // namespace overhill::test
