#include "FontLibrary.h"

#include <future>

#include "platform/engine/SharedLibrary.h"

namespace overhill {
namespace {

using Loaded = LoadedFunctions<FontLibrary>;

Loaded Load() {
  // The soname the build was made against on Debian: the ABI these declarations are for.
  SharedLibrary library("libSDL2_ttf-2.0.so.0", "SDL2_ttf");
  Loaded out;
  FontLibrary& f = out.functions;
  library.Find("TTF_WasInit", f.TTF_WasInit);
  library.Find("TTF_Init", f.TTF_Init);
  library.Find("TTF_OpenFont", f.TTF_OpenFont);
  library.Find("TTF_CloseFont", f.TTF_CloseFont);
  library.Find("TTF_SetFontSize", f.TTF_SetFontSize);
  library.Find("TTF_SetFontWrappedAlign", f.TTF_SetFontWrappedAlign);
  library.Find("TTF_SizeUTF8", f.TTF_SizeUTF8);
  library.Find("TTF_RenderUTF8_Blended", f.TTF_RenderUTF8_Blended);
  library.Find("TTF_RenderUTF8_Blended_Wrapped", f.TTF_RenderUTF8_Blended_Wrapped);
  out.error = library.error();
  return out;
}

const Loaded& Opened() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const FontLibrary* FontLibrary::Get(std::string* why) { return Opened().Get(why); }

void FontLibrary::LoadAhead() {
  // Kept, so that a full teardown waits for the opening rather than leaving it running.
  static std::future<void> opening = std::async(std::launch::async, [] { Opened(); });
}

}  // namespace overhill
