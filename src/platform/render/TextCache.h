#pragma once
// Text drawn with the game's font (DejaVu Sans from assets/fonts), one white texture per
// label, size and wrap width, tinted when drawn. Textures unused for a few seconds of frames
// are dropped, so a counting label does not pile them up. A few open fonts per weight are
// sized for the labels they draw, the least recently used one sized anew: a font opened per
// size keeps its own copy of the font's tables, about 90 kB each over the twenty-odd sizes
// the screens use, while a single font resized for every label loses its rendered glyphs at
// each change of size, and a page whose labels alternate between two sizes (level selection's
// forty) then renders every glyph afresh, about seven times the work.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace overhill {

class TextCache {
 public:
  struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // The box the label is placed by (its wrap width), and where the picture starts in it: a
    // line narrower than its box keeps only its own pixels (level selection's "1" in a
    // 280-pixel box is 67 pixels wide), at the place laying it out in the box gives it.
    int boxWidth = 0;
    int left = 0;
  };

  explicit TextCache(SDL_Renderer* target) : target_(target) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // horizontal: 0 left, 1 centre, 2 right (for the lines of wrapped text). wrapWidth 0: no
  // wrapping but at line breaks. None for empty text or when the font is missing.
  const Label* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                   int horizontal);
  // Ages the entries; those unused for long go.
  void EndFrame();
  // Drops every label not drawn in this frame (call before EndFrame). Once the output has
  // changed size, labels are made at their new sizes, and those at the old ones would be drawn
  // again only if it changed back.
  void DropUndrawn();
  int size() const { return static_cast<int>(labels_.size()); }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  SDL_Surface* Render(TTF_Font* font, const std::string& text, int wrapWidth, int horizontal,
                      Label& label);

  // Sizes kept open at once for each weight: a screen uses two to four.
  static constexpr std::size_t kSizesPerWeight = 4;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    long long lastUsed = 0;
  };

  using Key = std::tuple<std::string, int, bool, int, int>;
  struct Entry {
    Label label;
    long long lastUsed = 0;
  };
  SDL_Renderer* target_;
  std::vector<OpenFont> fonts_[2];  // regular, bold
  bool fontMissing_[2] = {false, false};  // tried once and could not be opened
  long long fontUses_ = 0;
  std::map<Key, Entry> labels_;
  long long frame_ = 0;
  bool fontMissingLogged_ = false;
};

}  // namespace overhill
