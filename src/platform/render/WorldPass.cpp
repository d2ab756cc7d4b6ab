#include "platform/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShapeIndex.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Skyline.h"
#include "platform/render/SpriteRenderer.h"

namespace overhill {
namespace {

// Enough bands that neighbouring ones differ by less than a step of 8-bit colour on the
// gentle gradients we use; each band is a rectangle fill, far cheaper than shaded triangles.
constexpr int kSkyBands = 120;

enum class ItemKind { Shape, Sprite, Particles };

// The four side planes of the view, as (a, b, c, d) with a x + b y + c z + d >= 0 inside.
struct ViewPlanes {
  glm::vec4 planes[4];
  explicit ViewPlanes(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
  }
  // False when the box lies wholly outside one side (then nothing of it reaches the screen).
  bool MayShow(const Vector3& min, const Vector3& max) const {
    for (const glm::vec4& p : planes) {
      const Vector3 far(p.x > 0 ? max.x : min.x, p.y > 0 ? max.y : min.y,
                        p.z > 0 ? max.z : min.z);
      if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
  }
};

// A ground whose fill hides what lies beneath it.
bool OpaqueGround(const ShapeRenderer& shape, const Color& fill) {
  return shape.kind == ShapeKind::Ground && shape.filled && GeometryBatch::ToSdl(fill).a == 255;
}

}  // namespace

struct WorldPass::Item {
  WorldDrawable* drawable;
  float distance;
  ItemKind kind;
  int ground = -1;  // its fill in grounds_, for an opaque ground
};

bool WorldPass::Projection::ToScreen(const glm::mat4& model, const Vector3& local,
                                     SDL_FPoint& out) const {
  const glm::vec4 clip = viewProjection * model * glm::vec4(local, 1);
  if (clip.w <= 1e-4f) return false;
  out.x = viewport.x + (clip.x / clip.w * 0.5f + 0.5f) * viewport.w;
  out.y = viewport.y + (0.5f - clip.y / clip.w * 0.5f) * viewport.h;
  return true;
}

void WorldPass::Draw(const Viewport& viewport) {
  const std::vector<Camera*> cameras = Camera::AllInDrawOrder();
  if (cameras.empty()) {
    projection_.viewport = viewport;
    cover_.Reset(viewport.ClipRect());
    DrawBackground(nullptr, true);
    batch_.Flush();
    return;
  }
  ShapeIndex::Maintain();
  std::vector<Item> items;
  std::vector<ShapeRenderer*> near;
  bool first = true;
  for (Camera* camera : cameras) {
    projection_.viewport = viewport;
    projection_.eye = camera->transform().position();
    projection_.farPlane = camera->farClipPlane;
    projection_.viewProjection =
        camera->ProjectionMatrix(viewport.w / std::max(viewport.h, 1.f)) * camera->ViewMatrix();

    items.clear();
    auto collect = [&](WorldDrawable* d, ItemKind kind) {
      // Going at the end of the frame: no longer drawn.
      if (!d->enabled() || d->destroyed() || d->gameObject()->destroyed()) return;
      const float distance = DistanceTo(d->transform().position());
      if (distance > projection_.farPlane) return;
      items.push_back({d, distance, kind});
    };
    // Only shapes near the view are visited (ShapeIndex), and those wholly outside it are
    // dropped by their kept world boxes before anything of them is projected, so a long
    // level costs next to nothing for what lies off screen.
    const ViewPlanes view(projection_.viewProjection);
    ShapeIndex::Near(projection_.viewProjection, projection_.eye, near);
    for (ShapeRenderer* s : near) {
      Vector3 min, max;
      if (s->WorldBounds(min, max) && !view.MayShow(min, max)) continue;
      collect(s, ItemKind::Shape);
    }
    for (SpriteRenderer* s : SpriteRenderer::live()) collect(s, ItemKind::Sprite);
    for (ParticleSystem* p : ParticleSystem::live()) collect(p, ItemKind::Particles);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      const WorldDrawable& x = *a.drawable;
      const WorldDrawable& y = *b.drawable;
      return std::make_tuple(x.sortingLayer, x.sortingOrder, -a.distance, x.sequence()) <
             std::make_tuple(y.sortingLayer, y.sortingOrder, -b.distance, y.sequence());
    });
    FillGrounds(items);
    DrawBackground(camera, first);
    first = false;
    for (const Item& item : items) {
      switch (item.kind) {
        case ItemKind::Shape:
          DrawShape(*static_cast<ShapeRenderer*>(item.drawable),
                    item.ground >= 0 ? &grounds_[item.ground] : nullptr);
          break;
        case ItemKind::Sprite: DrawSprite(*static_cast<SpriteRenderer*>(item.drawable)); break;
        case ItemKind::Particles:
          DrawParticles(*static_cast<ParticleSystem*>(item.drawable));
          break;
      }
    }
    batch_.Flush();
  }
}

void WorldPass::FillGrounds(std::vector<Item>& items) {
  cover_.Reset(projection_.viewport.ClipRect());
  grounds_.clear();
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (item->kind != ItemKind::Shape) continue;
    ShapeRenderer& shape = *static_cast<ShapeRenderer*>(item->drawable);
    if (!OpaqueGround(shape, RenderSettings::Fogged(shape.fillColor, item->distance))) continue;
    GroundFill whole;
    ProjectGround(shape.CachedOutline(), shape.transform().localToWorldMatrix(), whole);
    GroundFill& shown = grounds_.emplace_back();
    item->ground = static_cast<int>(grounds_.size()) - 1;
    for (const SDL_Rect& slab : whole.slabs) cover_.Visible(slab, shown.slabs);
    for (std::size_t i = 0; i + 3 < whole.slopes.size(); i += 4) {
      const SDL_FPoint* q = &whole.slopes[i];
      const float x0 = std::min(q[0].x, q[3].x), x1 = std::max(q[1].x, q[2].x);
      const float y0 = std::min(q[0].y, q[1].y);
      const SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                         static_cast<int>(std::ceil(x1) - std::floor(x0)), 1};
      if (!cover_.Hides(box)) shown.slopes.insert(shown.slopes.end(), q, q + 4);
    }
    // Bottom first, so that each slab meets the part of its columns already covered.
    std::sort(whole.slabs.begin(), whole.slabs.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
      return a.y + a.h > b.y + b.h;
    });
    for (const SDL_Rect& slab : whole.slabs) cover_.Add(slab);
  }
}

void WorldPass::DrawBackground(const Camera* camera, bool first) {
  if (!first) return;  // later cameras draw over the first one's picture
  const Viewport& v = projection_.viewport;
  std::vector<SDL_Rect> shown;
  auto fill = [&](float y0, float y1, const Color& colour) {
    shown.clear();
    cover_.Visible(GeometryBatch::PixelRect({v.x, y0, v.w, y1 - y0}), shown);
    const SDL_Color c = GeometryBatch::ToSdl(colour);
    for (const SDL_Rect& r : shown)
      batch_.Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
                  static_cast<float>(r.y + r.h), c);
  };
  if (RenderSettings::skybox && batch_.SmoothShadingIsCheap()) {
    DrawSmoothSky(*RenderSettings::skybox);
    return;
  }
  if (RenderSettings::skybox) {
    const SkyMaterial& sky = *RenderSettings::skybox;
    for (int i = 0; i < kSkyBands; ++i) {
      const float t0 = static_cast<float>(i) / kSkyBands;
      const float t1 = static_cast<float>(i + 1) / kSkyBands;
      // Whole pixel edges, so neighbouring bands neither overlap nor leave a seam.
      const float y0 = std::floor(v.y + t0 * v.h), y1 = std::floor(v.y + t1 * v.h);
      if (y1 <= y0) continue;
      fill(y0, y1, sky.At((t0 + t1) * 0.5f));
    }
    return;
  }
  fill(v.y, v.y + v.h, camera ? camera->backgroundColor : Color::Black());
}

// The sky's two gradients (top to horizon, horizon to bottom) as shaded rectangles, in the
// pieces of the view the grounds leave open; each piece's colours are the gradient's at its
// edges, so a cut piece shades as the whole would.
void WorldPass::DrawSmoothSky(const SkyMaterial& sky) {
  const Viewport& v = projection_.viewport;
  std::vector<SDL_Rect> shown;
  cover_.Visible(v.ClipRect(), shown);
  const float horizon = v.y + math::Clamp(sky.horizonHeight, 0.001f, 0.999f) * v.h;
  const float bands[2][2] = {{v.y, horizon}, {horizon, v.y + v.h}};
  auto colourAt = [&](float y) { return GeometryBatch::ToSdl(sky.At((y - v.y) / v.h)); };
  for (const SDL_Rect& r : shown)
    for (const auto& band : bands) {
      const float y0 = std::max(static_cast<float>(r.y), band[0]);
      const float y1 = std::min(static_cast<float>(r.y + r.h), band[1]);
      if (y1 <= y0) continue;
      batch_.VerticalGradient(static_cast<float>(r.x), y0, static_cast<float>(r.x + r.w), y1,
                              colourAt(y0), colourAt(y1));
    }
}

void WorldPass::DrawShape(ShapeRenderer& shape, const GroundFill* ground) {
  const glm::mat4 model = shape.transform().localToWorldMatrix();
  const float distance = DistanceTo(shape.transform().position());
  const Color fill = RenderSettings::Fogged(shape.fillColor, distance);
  const std::vector<Vector2>& outline = shape.CachedOutline();
  if (shape.filled && fill.a > 0) {
    if (shape.kind == ShapeKind::Ground) {
      if (ground) {
        DrawGround(*ground, fill);
      } else {
        GroundFill whole;
        ProjectGround(outline, model, whole);
        DrawGround(whole, fill);
      }
    } else if (shape.kind != ShapeKind::Line) {
      std::vector<SDL_FPoint> screen(outline.size());
      bool visible = true;
      for (std::size_t i = 0; i < outline.size() && visible; ++i)
        visible = projection_.ToScreen(model, Vector3(outline[i], 0), screen[i]);
      if (visible) {
        const SDL_Color c = GeometryBatch::ToSdl(fill);
        if (outline.size() == 4 && shape.kind == ShapeKind::Rectangle) {
          batch_.Quad(nullptr, screen.data(), c);
        } else {
          const std::vector<int>& tris = shape.FillTriangles();
          std::vector<SDL_Vertex> vertices(screen.size());
          for (std::size_t i = 0; i < screen.size(); ++i) vertices[i] = {screen[i], c, {0, 0}};
          batch_.Mesh(nullptr, vertices.data(), static_cast<int>(vertices.size()), tris.data(),
                      static_cast<int>(tris.size()));
        }
      }
    }
  }
  if (shape.outlineWidth > 0 && shape.outlineColor.a > 0)
    DrawStroke(outline, shape.closed(), shape.outlineWidth, model,
               RenderSettings::Fogged(shape.outlineColor, distance));
}

// The ground is filled as vertical strips from its surface down to the bottom of the screen:
// a column under each segment, merged into wide slabs (Skyline.h), and one thin triangle
// along each slope, so the large area goes through the fast rectangle path.
void WorldPass::ProjectGround(const std::vector<Vector2>& surface, const glm::mat4& model,
                              GroundFill& out) const {
  const Viewport& v = projection_.viewport;
  const float bottom = v.y + v.h;
  std::vector<SkylineColumn> columns;
  std::vector<SDL_FPoint>& slopes = out.slopes;
  SDL_FPoint previous{};
  bool havePrevious = false;
  for (const Vector2& p : surface) {
    SDL_FPoint point;
    if (!projection_.ToScreen(model, Vector3(p, 0), point)) {
      havePrevious = false;
      continue;
    }
    if (havePrevious) {
      SDL_FPoint a = previous, b = point;
      if (a.x > b.x) std::swap(a, b);
      const bool onScreen = b.x >= v.x && a.x <= v.x + v.w && std::min(a.y, b.y) < bottom;
      if (onScreen && b.x > a.x) {
        const float low = std::max(a.y, b.y);
        columns.push_back({a.x, b.x, low});
        // The slope as a sliver reaching a pixel into the slab below and into the next
        // sliver: the software rasteriser rounds neighbouring triangles' shared edges apart,
        // which would leave hairline seams.
        if (std::abs(a.y - b.y) > 0.25f) {
          const SDL_FPoint right{b.x + 1, b.y};
          slopes.insert(slopes.end(), {a, right, SDL_FPoint{right.x, low + 1},
                                       SDL_FPoint{a.x, low + 1}});
        }
      }
    }
    previous = point;
    havePrevious = true;
  }
  // A ground drawn right to left (turned about y) gives its columns in falling x.
  if (columns.size() > 1 && columns.front().x0 > columns.back().x0)
    std::reverse(columns.begin(), columns.end());
  for (const SDL_FRect& r : SkylineRects(columns, bottom)) {
    const SDL_Rect pixels = GeometryBatch::PixelRect(r);
    if (pixels.w > 0 && pixels.h > 0) out.slabs.push_back(pixels);
  }
}

// The slabs go first, in one run, then the slivers: interleaving them would cost a call per
// segment.
void WorldPass::DrawGround(const GroundFill& ground, const Color& fill) {
  const SDL_Color c = GeometryBatch::ToSdl(fill);
  for (const SDL_Rect& r : ground.slabs)
    batch_.Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
                static_cast<float>(r.y + r.h), c);
  for (std::size_t i = 0; i + 3 < ground.slopes.size(); i += 4)
    batch_.Quad(nullptr, &ground.slopes[i], c);
}

// A stroke of constant width along the points, with mitred joins (limited so that sharp
// corners do not spike), as one quad per segment.
void WorldPass::DrawStroke(const std::vector<Vector2>& points, bool closed, float width,
                           const glm::mat4& model, const Color& colour) {
  const std::size_t n = points.size();
  if (n < 2) return;
  const float half = width * 0.5f;
  auto normalOf = [](Vector2 d) {
    const float len = glm::length(d);
    return len < 1e-6f ? Vector2(0, 0) : Vector2(-d.y, d.x) / len;
  };
  std::vector<Vector2> left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    const Vector2 prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
    const Vector2 nIn = hasPrev ? normalOf(points[i] - prev) : normalOf(next - points[i]);
    const Vector2 nOut = hasNext ? normalOf(next - points[i]) : nIn;
    Vector2 miter = nIn + nOut;
    const float len = glm::length(miter);
    miter = len < 1e-6f ? nOut : miter / len;
    const float scale = half / std::max(glm::dot(miter, nOut), 0.5f);
    left[i] = points[i] + miter * scale;
    right[i] = points[i] - miter * scale;
  }
  const SDL_Color c = GeometryBatch::ToSdl(colour);
  const Viewport& v = projection_.viewport;
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t j = (i + 1) % n;
    SDL_FPoint q[4];
    if (!projection_.ToScreen(model, Vector3(left[i], 0), q[0]) ||
        !projection_.ToScreen(model, Vector3(left[j], 0), q[1]) ||
        !projection_.ToScreen(model, Vector3(right[j], 0), q[2]) ||
        !projection_.ToScreen(model, Vector3(right[i], 0), q[3]))
      continue;
    const float minX = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
    const float maxX = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    if (maxX < v.x || minX > v.x + v.w) continue;
    batch_.Quad(nullptr, q, c);
  }
}

void WorldPass::DrawSprite(SpriteRenderer& sprite) {
  const TextureCache::Picture* picture = textures_.Get(sprite.sprite);
  if (!picture) return;
  const Vector2 size = sprite.SizeFor(picture->width, picture->height);
  const float x0 = -sprite.pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite.pivot.y * size.y, y1 = y0 + size.y;
  const glm::mat4 model = sprite.transform().localToWorldMatrix();
  const Vector3 corners[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
  SDL_FPoint screen[4];
  for (int i = 0; i < 4; ++i)
    if (!projection_.ToScreen(model, corners[i], screen[i])) return;
  const float u0 = sprite.flipX ? 1.f : 0.f, u1 = 1 - u0;
  const float v0 = sprite.flipY ? 1.f : 0.f, v1 = 1 - v0;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // Modulation can only darken a picture, so the fog tints it towards the fog's hue.
  const float fog = RenderSettings::FogAmount(DistanceTo(sprite.transform().position()));
  Color tint = sprite.color;
  if (fog > 0) {
    const Color f = math::Lerp(Color::White(), RenderSettings::fogColor, fog);
    tint = {tint.r * f.r, tint.g * f.g, tint.b * f.b, tint.a};
  }
  batch_.Quad(picture->texture, screen, GeometryBatch::ToSdl(tint), uv);
}

void WorldPass::DrawParticles(ParticleSystem& system) {
  if (system.particleCount() == 0) return;
  const TextureCache::Picture* picture =
      system.sprite.empty() ? &textures_.Dot() : textures_.Get(system.sprite);
  if (!picture || !picture->texture) return;
  const auto texels =
      system.sprite.empty() ? GeometryBatch::Texels::White : GeometryBatch::Texels::Coloured;
  const glm::mat4 identity(1);
  for (const ParticleSystem::Particle& p : system.particles()) {
    SDL_FPoint centre, edge;
    if (!projection_.ToScreen(identity, p.position, centre) ||
        !projection_.ToScreen(identity, p.position + Vector3(p.size * 0.5f, 0, 0), edge))
      continue;
    const float r = std::abs(edge.x - centre.x);
    if (r < 0.25f) continue;
    const float t = p.age / p.lifetime;
    const Color colour =
        RenderSettings::Fogged(math::Lerp(system.startColor, system.endColor, t),
                               DistanceTo(p.position));
    const SDL_FPoint q[4] = {{centre.x - r, centre.y - r},
                             {centre.x + r, centre.y - r},
                             {centre.x + r, centre.y + r},
                             {centre.x - r, centre.y + r}};
    batch_.Quad(picture->texture, q, GeometryBatch::ToSdl(colour), texels);
  }
}

}  // namespace overhill
