#pragma once
// What the opaque grounds still to be drawn in a frame will paint over: for each pixel column
// of the view, the first row from which everything down to the bottom is theirs. A ground
// covers all that lies below its surface, so whatever was drawn there before it (the sky,
// farther ridges) never shows; the world pass leaves those parts out. Far scenery seen from the
// side is drawn several times over in its lower half otherwise.
#include <vector>

#include <SDL.h>

namespace overhill {

class GroundCover {
 public:
  // Nothing covered in the view (whole pixels).
  void Reset(const SDL_Rect& view);
  // Part of an opaque ground: a rectangle of whole pixels it fills. Columns count as covered
  // down from its top only where it meets what is covered below it, so a ground's pieces are
  // added bottom first.
  void Add(const SDL_Rect& filled);
  // The parts of the rectangle that may still show, in pieces no narrower than a tile of
  // kTile pixels (where the cover is ragged a piece reaches down to its lowest open pixel:
  // a little is drawn that the ground paints over, but rectangles stay few and wide).
  void Visible(const SDL_Rect& r, std::vector<SDL_Rect>& out) const;
  // True when every pixel of the rectangle is covered.
  bool Hides(const SDL_Rect& r) const;

  static constexpr int kTile = 64;

 private:
  // The lowest open row + 1 (the first covered row) over columns [x0, x1) of the view.
  int OpenBottom(int x0, int x1) const;

  SDL_Rect view_{0, 0, 0, 0};
  std::vector<int> top_;  // per column from view_.x: the first covered row
};

}  // namespace overhill
