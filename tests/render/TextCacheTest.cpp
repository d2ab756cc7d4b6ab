// Labels drawn with the game's font: a few open fonts per weight serve every size, each
// resized when more sizes are drawn than are open, so a label must come out the same
// whatever sizes were drawn before it.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/FontLibrary.h"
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

// The same, drawn where it starts in its box.
std::vector<Uint32> DrawnInBox(SoftwareFrame& frame, const TextCache::Label& label) {
  SDL_SetRenderDrawColor(frame.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(frame.renderer());
  const SDL_Rect at{label.left, 0, label.width, label.height};
  SDL_RenderCopy(frame.renderer(), label.texture, nullptr, &at);
  SDL_RenderPresent(frame.renderer());
  return frame.Pixels();
}

// The text laid out by the font library across the whole wrap width, as a label once was.
std::vector<Uint32> DrawnWrapped(SoftwareFrame& frame, const char* text, int pixels, int wrap,
                                 int horizontal) {
  std::string why;
  const FontLibrary* ttf = FontLibrary::Get(&why);
  EXPECT_NE(ttf, nullptr) << why;
  if (!ttf) return {};
  TTF_Font* font = ttf->TTF_OpenFont(SceneLoader::AssetPath("fonts/DejaVuSans.ttf").c_str(), pixels);
  EXPECT_NE(font, nullptr);
  if (!font) return {};
  ttf->TTF_SetFontWrappedAlign(font, horizontal == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                     : horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = ttf->TTF_RenderUTF8_Blended_Wrapped(font, text, {255, 255, 255, 255},
                                                       static_cast<Uint32>(wrap));
  ttf->TTF_CloseFont(font);
  EXPECT_NE(s, nullptr);
  if (!s) return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(frame.renderer(), s);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(frame.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(frame.renderer());
  const SDL_Rect at{0, 0, s->w, s->h};
  SDL_RenderCopy(frame.renderer(), texture, nullptr, &at);
  SDL_RenderPresent(frame.renderer());
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(s);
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

// A line that fits its box keeps only its own pixels and says where they start; drawn there,
// it is the box's layout to the pixel, left, centred and right. Text that wraps stays as wide
// as its box.
TEST_F(TextCacheTest, ALineNarrowerThanItsBoxKeepsItsOwnWidthAtTheBoxsPlace) {
  struct Case {
    const char* text;
    int pixels;
    int wrap;
    int horizontal;
    bool cropped;
  };
  const Case cases[] = {{"1", 96, 280, 1, true},
                        {"Level 7", 46, 281, 1, true},  // an odd box: halves rounded down
                        {"SCORE", 40, 300, 0, true},
                        {"00:16", 40, 300, 2, true},
                        {"Sign in to keep your best score", 24, 200, 1, false},
                        {"Sign in to keep your best score", 24, 200, 2, false}};
  SoftwareFrame frame(400, 200);
  TextCache cache(frame.renderer());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " aligned " << c.horizontal);
    const TextCache::Label* label = cache.Get(c.text, c.pixels, false, c.wrap, c.horizontal);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->boxWidth, c.wrap);
    EXPECT_EQ(label->width < c.wrap, c.cropped);
    if (!c.cropped) {
      EXPECT_EQ(label->left, 0);
    }
    EXPECT_EQ(DrawnInBox(frame, *label), DrawnWrapped(frame, c.text, c.pixels, c.wrap, c.horizontal));
  }
}

// After the output changes size the labels are made at their new sizes; those not drawn in
// that frame go at once rather than three seconds later, and those drawn stay as they are.
TEST_F(TextCacheTest, DroppingTheUndrawnKeepsOnlyThisFramesLabels) {
  SoftwareFrame frame(400, 200);
  TextCache cache(frame.renderer());
  ASSERT_NE(cache.Get("PLAY", 48, true, 300, 1), nullptr);
  ASSERT_NE(cache.Get("MENU", 48, true, 300, 1), nullptr);
  cache.EndFrame();
  const TextCache::Label* kept = cache.Get("PLAY", 72, true, 450, 1);
  ASSERT_NE(kept, nullptr);
  cache.DropUndrawn();
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 1);
  EXPECT_EQ(cache.Get("PLAY", 72, true, 450, 1), kept);
}

}  // namespace
}  // namespace overhill::test
