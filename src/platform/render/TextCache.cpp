/*
 * Turns strings into white textures and keeps them in a map keyed by text, size, weight, wrap
 * width and alignment. On a miss, Get takes a font from Font, has Render rasterise the text and
 * uploads the surface. Get stamps entries with the frame counter that EndFrame advances, and that
 * difference decides when they are dropped. Textures and fonts are released with the cache, so the
 * renderer has to outlive it.
 */
#include "platform/render/TextCache.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/UnusedTextures.h"

namespace overhill {
namespace {

// Asked for only once a font is open, which it took.
const FontLibrary& Ttf() { return *FontLibrary::Get(nullptr); }

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, entry] : labels_)
    if (entry.label.texture) SDL_DestroyTexture(entry.label.texture);
  for (std::vector<OpenFont>& open : fonts_)
    for (OpenFont& f : open) Ttf().TTF_CloseFont(f.font);
}

// Prefers a font already open at this size, opens another while the weight has fewer than
// kSizesPerWeight, and otherwise resizes the least recently used one. The cache keeps ownership,
// and a later call may resize the same font, so use the result at once.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  std::vector<OpenFont>& open = fonts_[bold ? 1 : 0];
  OpenFont* leastRecent = nullptr;
  for (OpenFont& f : open) {
    if (f.pixelSize == pixelSize) {
      // Counts requests, not frames, so two sizes used within one frame still have an order.
      f.lastUsed = ++fontUses_;
      return f.font;
    }
    if (!leastRecent || f.lastUsed < leastRecent->lastUsed) leastRecent = &f;
  }
  if (open.size() < kSizesPerWeight) {
    // A failed open is remembered, so new labels do not go back to the disk; sizes already open
    // are still found by the loop above.
    if (fontMissing_[bold ? 1 : 0]) return nullptr;
    std::string why;
    const FontLibrary* ttf = FontLibrary::Get(&why);
    if (!ttf || (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0)) {
      if (!fontMissingLogged_)
        Log::Errorf("the font library did not start: {}", ttf ? TTF_GetError() : why);
      fontMissingLogged_ = true;
      fontMissing_[0] = fontMissing_[1] = true;
      return nullptr;
    }
    const std::string file =
        SceneLoader::AssetPath(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    TTF_Font* font = ttf->TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
      if (!fontMissingLogged_) Log::Errorf("font {} could not be opened: {}", file, TTF_GetError());
      fontMissingLogged_ = true;
      fontMissing_[bold ? 1 : 0] = true;
      return nullptr;
    }
    open.push_back({font, pixelSize, ++fontUses_});
    return font;
  }
  // On failure the slot's size becomes 0, which matches no request because Get refuses sizes below
  // 1. Its lastUsed is left alone, so it is the first to be resized next time.
  if (Ttf().TTF_SetFontSize(leastRecent->font, pixelSize) != 0) {
    leastRecent->pixelSize = 0;  // whatever size it was left at, it is known no more
    Log::Errorf("the font could not be sized to {} pixels: {}", pixelSize, TTF_GetError());
    return nullptr;
  }
  leastRecent->pixelSize = pixelSize;
  leastRecent->lastUsed = ++fontUses_;
  return leastRecent->font;
}

// Wrapped text is laid out as wide as its wrap width, each line placed in it by the
// alignment. One line that fits is drawn at its own width instead, with the offset that
// layout gives it (centred, half the box less half the line, each rounded down, as the font
// library places it): the same pixels in a texture often a fifth as large.
SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, int wrapWidth,
                               int horizontal, Label& label) {
  const SDL_Color white{255, 255, 255, 255};
  // front and back need non-empty text, which Get ensures. The casts matter because isspace is
  // undefined for negative values, which UTF-8 bytes can be as plain char.
  const bool oneLine = text.find_first_of("\r\n") == std::string::npos &&
                       !std::isspace(static_cast<unsigned char>(text.front())) &&
                       !std::isspace(static_cast<unsigned char>(text.back()));
  int w = 0, h = 0;
  if (wrapWidth > 0 && oneLine && Ttf().TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= wrapWidth) {
    if (SDL_Surface* s = Ttf().TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
      label.boxWidth = wrapWidth;
      // A centred 67-pixel line in a 280-pixel box starts at 140 - 33 = 107; halving the
      // difference instead would give 106.
      label.left = horizontal == 0   ? 0
                   : horizontal == 2 ? wrapWidth - s->w
                                     : wrapWidth / 2 - s->w / 2;
      return s;
    }
  }
  SDL_Surface* s = Ttf().TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                        static_cast<Uint32>(wrapWidth));
  // The lines are already placed within this picture, so left stays 0 and the box is the picture's
  // own width.
  if (s) label.boxWidth = s->w;
  return s;
}

const TextCache::Label* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                       int wrapWidth, int horizontal) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  pixelSize = std::min(pixelSize, 512);
  Key key{text, pixelSize, bold, std::max(wrapWidth, 0), horizontal};
  auto it = labels_.find(key);
  if (it == labels_.end()) {
    Entry entry;
    if (TTF_Font* font = Font(pixelSize, bold)) {
      // Alignment is a setting of the font, which labels share, so it is set again before each
      // rendering.
      Ttf().TTF_SetFontWrappedAlign(font, horizontal == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                          : horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
      if (SDL_Surface* s = Render(font, text, wrapWidth, horizontal, entry.label)) {
        entry.label.texture = SDL_CreateTextureFromSurface(target_, s);
        entry.label.width = s->w;
        entry.label.height = s->h;
        if (entry.label.texture) SDL_SetTextureBlendMode(entry.label.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
      }
    }
    // A label that failed is stored too, with a null texture, so it is not rendered afresh each
    // time it is asked for.
    it = labels_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  // Map entries do not move, so the pointer holds until EndFrame or DropUndrawn drops the entry.
  return it->second.label.texture ? &it->second.label : nullptr;
}

void TextCache::DropUndrawn() {
  // With a limit of 0 only entries stamped with the current frame stay; after EndFrame's increment
  // even those would go.
  DropUnusedTextures(labels_, frame_, [](const auto& entry) { return entry.label.texture; }, 0);
}

void TextCache::EndFrame() {
  ++frame_;
  DropUnusedTextures(labels_, frame_, [](const auto& entry) { return entry.label.texture; });
}

}  // namespace overhill
