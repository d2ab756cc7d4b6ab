#pragma once
// SDL2_ttf, opened by the program itself rather than mapped by the loader at start: it brings
// FreeType, HarfBuzz, GLib, graphite2, PCRE2, Brotli, libpng and zlib, a millisecond of mapping
// and relocating before main. A window's start opens it on a thread of its own (LoadAhead) while
// the settings, the store and the scenes load, so that the first label finds it open. The
// browser's SDL2_ttf is linked in and filled in here as it is.
#include <SDL_ttf.h>

#include <string>

namespace overhill {

// The functions the text cache calls, by their own names.
struct FontLibrary {
  decltype(&::TTF_WasInit) TTF_WasInit = nullptr;
  decltype(&::TTF_Init) TTF_Init = nullptr;
  decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
  decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
  decltype(&::TTF_SetFontSize) TTF_SetFontSize = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) TTF_SetFontWrappedAlign = nullptr;
  decltype(&::TTF_SizeUTF8) TTF_SizeUTF8 = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) TTF_RenderUTF8_Blended_Wrapped = nullptr;

  // The library, opened once for the process (from any thread, waiting for an opening under
  // way); null with why set when it cannot be opened (then no text is drawn).
  static const FontLibrary* Get(std::string* why);
  // Starts opening it on a thread of its own, for text drawn later.
  static void LoadAhead();
};

}  // namespace overhill
