// The browser's SDL2_ttf is linked into the program.
#include "FontLibrary.h"

namespace overhill {
namespace {

FontLibrary Linked() {
  FontLibrary f;
  f.TTF_WasInit = &::TTF_WasInit;
  f.TTF_Init = &::TTF_Init;
  f.TTF_OpenFont = &::TTF_OpenFont;
  f.TTF_CloseFont = &::TTF_CloseFont;
  f.TTF_SetFontSize = &::TTF_SetFontSize;
  f.TTF_SetFontWrappedAlign = &::TTF_SetFontWrappedAlign;
  f.TTF_SizeUTF8 = &::TTF_SizeUTF8;
  f.TTF_RenderUTF8_Blended = &::TTF_RenderUTF8_Blended;
  f.TTF_RenderUTF8_Blended_Wrapped = &::TTF_RenderUTF8_Blended_Wrapped;
  return f;
}

}  // namespace

// The table is built on the first call and then shared, so callers must not free it. The result is
// never null, and the string argument goes unused.
const FontLibrary* FontLibrary::Get(std::string*) {
  static const FontLibrary linked = Linked();
  return &linked;
}

void FontLibrary::LoadAhead() {}

}  // namespace overhill
