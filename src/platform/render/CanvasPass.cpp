#include "platform/render/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace overhill {
namespace {

constexpr float kTurn = 6.2831853f;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

SDL_FPoint CanvasPass::ToScreen(const glm::mat3& toCanvas, const Vector2& local) const {
  const glm::vec3 c = toCanvas * glm::vec3(local, 1);
  return SDL_FPoint{viewport_.x + (c.x + Canvas::kReferenceWidth * 0.5f) * scale_,
                    viewport_.y + (Canvas::kReferenceHeight * 0.5f - c.y) * scale_};
}

std::array<SDL_FPoint, 4> CanvasPass::Corners(const glm::mat3& toCanvas, const UiRect& rect) const {
  return {ToScreen(toCanvas, {rect.min.x, rect.max.y}), ToScreen(toCanvas, rect.max),
          ToScreen(toCanvas, {rect.max.x, rect.min.y}), ToScreen(toCanvas, rect.min)};
}

void CanvasPass::Draw(const Viewport& viewport) {
  viewport_ = viewport;
  scale_ = viewport.w / Canvas::kReferenceWidth;
  for (Canvas* canvas : Canvas::InDrawOrder()) DrawTree(canvas->gameObject(), true);
  batch_.Flush();
}

void CanvasPass::DrawTree(GameObject* go, bool isRoot) {
  if (!go->activeInHierarchy()) return;
  // A nested canvas draws in its own turn, by its own sorting order.
  if (!isRoot && go->GetComponent<Canvas>()) return;
  const Button* button = go->GetComponent<Button>();
  const PointerEvents* events = go->GetComponent<PointerEvents>();
  Color tint = button ? button->CurrentTint() : Color::White();
  if (events && events->held()) tint = Multiply(tint, events->heldColor);
  const Image* image = go->GetComponent<Image>();
  const Text* text = go->GetComponent<Text>();
  if ((image && image->enabled()) || (text && text->enabled())) {
    const UiRect rect = RectTransform::LocalRectOf(go);
    const glm::mat3 toCanvas = RectTransform::CanvasMatrixOf(go);
    if (image && image->enabled()) DrawImage(*image, rect, toCanvas, Multiply(image->color, tint));
    if (text && text->enabled()) DrawText(*text, rect, toCanvas, Multiply(text->color, tint));
  }
  for (Transform* child : go->transform().children()) DrawTree(child->gameObject(), false);
}

void CanvasPass::DrawImage(const Image& image, const UiRect& rect, const glm::mat3& toCanvas,
                           const Color& colour) {
  if (colour.a <= 0) return;
  const SDL_Color c = GeometryBatch::ToSdl(colour);
  const TextureCache::Picture* picture =
      image.picture ? textures_.Get(image.picture) : textures_.Get(image.sprite);
  if ((image.picture || !image.sprite.empty()) && !picture) return;  // a missing picture draws nothing
  switch (image.type) {
    case ImageType::Filled:
      if (image.fillMethod == FillMethod::Horizontal)
        DrawHorizontal(picture, rect, image, toCanvas, c);
      else
        DrawRadial(picture, rect, image.fillAmount(), toCanvas, c);
      return;
    case ImageType::Sliced:
      if (picture) {
        const float source = std::max(1.f, std::min(picture->width, picture->height) * 0.5f - 1);
        DrawSliced(*picture, rect, image.cornerRadius > 0 ? image.cornerRadius : source, toCanvas,
                   c);
        return;
      }
      break;
    case ImageType::Simple:
      break;
  }
  if (!picture && image.cornerRadius > 0) {
    DrawRounded(rect, image.cornerRadius, toCanvas, c);
    return;
  }
  const std::array<SDL_FPoint, 4> corners = Corners(toCanvas, rect);
  if (!picture && CoversView(corners)) {
    if (c.a < 255) {
      // Folded into the colours beneath where it can be, else one blended fill.
      if (!batch_.Dim(c))
        batch_.Shade(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y),
                     std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[3].y), c);
      return;
    }
    batch_.HideAll();  // an opaque screen: nothing beneath shows
  }
  batch_.Quad(picture ? picture->texture : nullptr, corners.data(), c);
}

bool CanvasPass::CoversView(const std::array<SDL_FPoint, 4>& q) const {
  // Upright (corners top left, top right, bottom right, bottom left) and over every edge.
  const bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
  return upright && std::min(q[0].x, q[1].x) <= viewport_.x &&
         std::max(q[0].x, q[1].x) >= viewport_.x + viewport_.w &&
         std::min(q[0].y, q[3].y) <= viewport_.y &&
         std::max(q[0].y, q[3].y) >= viewport_.y + viewport_.h;
}

// A rounded panel: three upright bands (fast rectangle fills) and a fan in each corner.
void CanvasPass::DrawRounded(const UiRect& rect, float radius, const glm::mat3& toCanvas,
                             const SDL_Color& colour) {
  const Vector2 size = rect.size();
  const float r = std::min({radius, size.x * 0.5f, size.y * 0.5f});
  const Vector2 lo = rect.min, hi = rect.max;
  auto quad = [&](Vector2 a, Vector2 b) {  // a bottom left, b top right
    const SDL_FPoint q[4] = {ToScreen(toCanvas, {a.x, b.y}), ToScreen(toCanvas, b),
                             ToScreen(toCanvas, {b.x, a.y}), ToScreen(toCanvas, a)};
    batch_.Quad(nullptr, q, colour);
  };
  // Rectangle fills and triangles round their shared edges differently and leave hairline
  // cracks; an opaque panel's bands reach a pixel into the corners to cover them (a
  // translucent one would show the overlap, so it keeps exact edges). The pixel is measured
  // in the object's own units, which its scale (a stage drawn 60 times over) stretches.
  const float objectScale = std::max(glm::length(glm::vec2(toCanvas[0])), 1e-6f);
  const float e = colour.a == 255 && r > 0 ? 1 / (scale_ * objectScale) : 0;
  quad({lo.x + r - e, lo.y}, {hi.x - r + e, hi.y});
  if (r <= 0) return;
  quad({lo.x, lo.y + r - e}, {lo.x + r, hi.y - r + e});
  quad({hi.x - r, lo.y + r - e}, {hi.x, hi.y - r + e});
  // Enough steps that the arc looks round at its drawn size.
  const int steps = std::clamp(static_cast<int>(r * scale_ * 0.5f), 3, 16);
  const Vector2 centres[4] = {{hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r},
                              {hi.x - r, lo.y + r}};
  for (int k = 0; k < 4; ++k) {
    const SDL_FPoint centre = ToScreen(toCanvas, centres[k]);
    for (int i = 0; i < steps; ++i) {
      const float a0 = kTurn * 0.25f * (k + static_cast<float>(i) / steps);
      const float a1 = kTurn * 0.25f * (k + static_cast<float>(i + 1) / steps);
      batch_.Triangle(centre,
                      ToScreen(toCanvas, centres[k] + r * Vector2(std::cos(a0), std::sin(a0))),
                      ToScreen(toCanvas, centres[k] + r * Vector2(std::cos(a1), std::sin(a1))),
                      colour);
    }
  }
}

// Nine pieces: the corners keep their size, the edges stretch one way, the centre both.
void CanvasPass::DrawSliced(const TextureCache::Picture& picture, const UiRect& rect,
                            float border, const glm::mat3& toCanvas, const SDL_Color& colour) {
  const Vector2 size = rect.size();
  const float b = std::min({border, size.x * 0.5f, size.y * 0.5f});
  const float bu = std::min(0.5f, b / std::max(1, picture.width));
  const float bv = std::min(0.5f, b / std::max(1, picture.height));
  const float xs[4] = {rect.min.x, rect.min.x + b, rect.max.x - b, rect.max.x};
  const float ys[4] = {rect.max.y, rect.max.y - b, rect.min.y + b, rect.min.y};  // top down
  const float us[4] = {0, bu, 1 - bu, 1};
  const float vs[4] = {0, bv, 1 - bv, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const SDL_FPoint q[4] = {ToScreen(toCanvas, {xs[col], ys[row]}),
                               ToScreen(toCanvas, {xs[col + 1], ys[row]}),
                               ToScreen(toCanvas, {xs[col + 1], ys[row + 1]}),
                               ToScreen(toCanvas, {xs[col], ys[row + 1]})};
      const SDL_FPoint uv[4] = {{us[col], vs[row]}, {us[col + 1], vs[row]},
                                {us[col + 1], vs[row + 1]}, {us[col], vs[row + 1]}};
      batch_.Quad(picture.texture, q, colour, uv);
    }
}

// The part of the rectangle swept by a hand turning clockwise from twelve o'clock through
// amount of a full turn, as a fan from the centre through the rectangle's edge.
void CanvasPass::DrawRadial(const TextureCache::Picture* picture, const UiRect& rect,
                            float amount, const glm::mat3& toCanvas, const SDL_Color& colour) {
  if (amount <= 0) return;
  const Vector2 centre = rect.center();
  const Vector2 half = rect.size() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  // Where a ray from the centre at this clockwise angle from up leaves the rectangle.
  auto edgeAt = [&](float angle) {
    const Vector2 d(std::sin(angle), std::cos(angle));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  std::vector<Vector2> rim;
  const float end = amount * kTurn;
  rim.push_back(edgeAt(0));
  // The rectangle's corners lie at these angles; the fan must pass through each one it sweeps.
  const float cornerAngle = std::atan2(half.x, half.y);
  const float corners[4] = {cornerAngle, kTurn * 0.5f - cornerAngle, kTurn * 0.5f + cornerAngle,
                            kTurn - cornerAngle};
  for (float a : corners)
    if (a < end) rim.push_back(edgeAt(a));
  rim.push_back(edgeAt(end));

  std::vector<SDL_Vertex> vertices;
  auto vertex = [&](const Vector2& p) {
    const Vector2 uv((p.x - rect.min.x) / (2 * half.x), (rect.max.y - p.y) / (2 * half.y));
    vertices.push_back(SDL_Vertex{ToScreen(toCanvas, p), colour, {uv.x, uv.y}});
  };
  vertex(centre);
  for (const Vector2& p : rim) vertex(p);
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  batch_.Mesh(picture ? picture->texture : nullptr, vertices.data(),
              static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

// The left fillAmount of the rectangle: a bar that grows to the right. A picture is cut, not
// squeezed; a rounded panel keeps its corners (a sliver turns into a small pill).
void CanvasPass::DrawHorizontal(const TextureCache::Picture* picture, const UiRect& rect,
                                const Image& image, const glm::mat3& toCanvas,
                                const SDL_Color& colour) {
  const float amount = image.fillAmount();
  if (amount <= 0 || rect.size().x <= 0) return;
  const UiRect filled = image.HorizontalFillOf(rect);
  if (!picture && image.cornerRadius > 0) {
    DrawRounded(filled, image.cornerRadius, toCanvas, colour);
    return;
  }
  const SDL_FPoint uv[4] = {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
  batch_.Quad(picture ? picture->texture : nullptr, Corners(toCanvas, filled).data(), colour, uv);
}

void CanvasPass::DrawText(const Text& text, const UiRect& rect, const glm::mat3& toCanvas,
                          const Color& colour) {
  if (colour.a <= 0 || text.text.empty()) return;
  const int pixelSize = static_cast<int>(std::lround(text.fontSize * scale_));
  const int wrap = static_cast<int>(rect.size().x * scale_);
  const TextCache::Label* label =
      text_.Get(text.text, pixelSize, text.bold, std::max(wrap, 1), text.horizontal());
  if (!label) return;
  // The label's box in the object's units (canvas units before the object's scale).
  const float w = label->boxWidth / scale_, h = label->height / scale_;
  const int hz = text.horizontal(), vt = text.vertical();
  const float x0 = hz == 0 ? rect.min.x : hz == 2 ? rect.max.x - w : rect.center().x - w * 0.5f;
  const float yTop = vt == 0 ? rect.max.y : vt == 2 ? rect.min.y + h : rect.center().y + h * 0.5f;
  const SDL_FPoint topLeft = ToScreen(toCanvas, {x0, yTop}), topRight = ToScreen(toCanvas, {x0 + w, yTop}),
                   bottomRight = ToScreen(toCanvas, {x0 + w, yTop - h}),
                   bottomLeft = ToScreen(toCanvas, {x0, yTop - h});
  // The part of the box the picture covers, cut along the box's edges on screen, so that
  // drawn a texel a pixel, as labels are, each texel lands where the whole box put it.
  const auto cut = [&](const SDL_FPoint& from, const SDL_FPoint& to, int texels) {
    if (texels <= 0) return from;
    if (texels >= label->boxWidth) return to;
    return SDL_FPoint{from.x + (to.x - from.x) * texels / label->boxWidth,
                      from.y + (to.y - from.y) * texels / label->boxWidth};
  };
  const int right = label->left + label->width;
  SDL_FPoint q[4] = {cut(topLeft, topRight, label->left), cut(topLeft, topRight, right),
                     cut(bottomLeft, bottomRight, right), cut(bottomLeft, bottomRight, label->left)};
  OnWholePixels(q, label->width, label->height);
  batch_.Quad(label->texture, q, GeometryBatch::ToSdl(colour), GeometryBatch::Texels::White);
}

// A label drawn upright a texel a pixel whose corner falls between pixels (a box of odd size
// centred on a whole pixel) has every texel boundary on a pixel centre, where the GL's nearest
// texel is a matter of rounding noise: rows and columns doubled or dropped, and moved by any
// change of its geometry. Such a label is moved to the whole pixel the software renderer puts
// it on (it drops the fraction), so both draw each texel once, at the same place.
void CanvasPass::OnWholePixels(SDL_FPoint q[4], int width, int height) {
  constexpr float kTolerance = 1e-3f;
  const auto near = [&](float a, float b) { return std::abs(a - b) < kTolerance; };
  const bool upright = near(q[0].y, q[1].y) && near(q[3].y, q[2].y) && near(q[0].x, q[3].x) &&
                       near(q[1].x, q[2].x);
  if (!upright || !near(q[1].x - q[0].x, static_cast<float>(width)) ||
      !near(q[3].y - q[0].y, static_cast<float>(height)))
    return;
  const float x = std::trunc(q[0].x), y = std::trunc(q[0].y);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  q[0] = {x, y}, q[1] = {x + w, y}, q[2] = {x + w, y + h}, q[3] = {x, y + h};
}

}  // namespace overhill
