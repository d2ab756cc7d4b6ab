#include "platform/render/GroundCover.h"

#include <algorithm>

namespace overhill {

void GroundCover::Reset(const SDL_Rect& view) {
  view_ = view;
  top_.assign(static_cast<std::size_t>(std::max(view.w, 0)), view.y + view.h);
}

void GroundCover::Add(const SDL_Rect& filled) {
  const int x0 = std::max(filled.x, view_.x) - view_.x;
  const int x1 = std::min(filled.x + filled.w, view_.x + view_.w) - view_.x;
  const int bottom = filled.y + filled.h;
  for (int i = x0; i < x1; ++i)
    if (bottom >= top_[i]) top_[i] = std::min(top_[i], filled.y);
}

int GroundCover::OpenBottom(int x0, int x1) const {
  int open = view_.y;
  for (int i = x0; i < x1; ++i) open = std::max(open, top_[i]);
  return open;
}

void GroundCover::Visible(const SDL_Rect& r, std::vector<SDL_Rect>& out) const {
  const int x0 = std::max(r.x, view_.x), x1 = std::min(r.x + r.w, view_.x + view_.w);
  const int y0 = r.y, y1 = r.y + r.h;
  if (x1 <= x0 || y1 <= y0) return;
  const std::size_t first = out.size();
  for (int a = x0; a < x1;) {
    // Pieces end on tile edges (counted from the output's left), the last one at x1.
    int b = std::min(x1, (a / kTile + 1) * kTile);
    if (x1 - b < kTile / 2) b = x1;  // no sliver at the end
    const int bottom = std::min(y1, OpenBottom(a - view_.x, b - view_.x));
    if (bottom > y0) {
      const bool joins = out.size() > first && out.back().x + out.back().w == a &&
                         out.back().y + out.back().h == bottom;
      if (joins)
        out.back().w = b - out.back().x;  // as high as the piece before: one rectangle
      else
        out.push_back({a, y0, b - a, bottom - y0});
    }
    a = b;
  }
}

bool GroundCover::Hides(const SDL_Rect& r) const {
  const int x0 = std::max(r.x, view_.x), x1 = std::min(r.x + r.w, view_.x + view_.w);
  if (x1 <= x0) return r.w > 0;  // outside the view: nothing of it shows
  return OpenBottom(x0 - view_.x, x1 - view_.x) <= r.y;
}

}  // namespace overhill
