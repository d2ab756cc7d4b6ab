/*
 * Makes and owns textures from three sources: asset files, kept for the cache's life, pictures
 * decoded at run time, and one generated dot. Both Get overloads look in their own map first and
 * upload through FromSurface on a miss, storing failures too so that they are not retried at each
 * draw. Only run-time entries carry a frame stamp, so EndFrame ages those alone.
 */
#include "platform/render/TextureCache.h"

#include <cmath>

#include <SDL_image.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/net/Picture.h"
#include "platform/render/UnusedTextures.h"

namespace overhill {

TextureCache::~TextureCache() {
  for (auto& [path, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
  if (dot_.texture) SDL_DestroyTexture(dot_.texture);
  for (auto& [key, entry] : runtime_)
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
}

TextureCache::Picture TextureCache::FromSurface(SDL_Surface* surface) {
  Picture p;
  p.texture = SDL_CreateTextureFromSurface(target_, surface);
  if (!p.texture) return p;
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  p.width = surface->w;
  p.height = surface->h;
  return p;
}

const TextureCache::Picture* TextureCache::Get(const std::string& assetPath) {
  if (assetPath.empty()) return nullptr;
  auto it = pictures_.find(assetPath);
  if (it == pictures_.end()) {
    Picture p;
    if (SDL_Surface* s = IMG_Load(SceneLoader::AssetPath(assetPath).c_str())) {
      p = FromSurface(s);
      SDL_FreeSurface(s);
    }
    if (!p.texture) Log::Errorf("picture {} could not be loaded: {}", assetPath, IMG_GetError());
    it = pictures_.emplace(assetPath, p).first;
  }
  return it->second.texture ? &it->second : nullptr;
}

const TextureCache::Picture* TextureCache::Get(const std::shared_ptr<const ::overhill::Picture>& runtime) {
  if (!runtime || runtime->empty()) return nullptr;
  // The address can serve as the key because the entry shares ownership of the picture: no other
  // picture can take that address while the entry exists.
  auto it = runtime_.find(runtime.get());
  if (it == runtime_.end()) {
    Picture p;
    // The pixels are RGBA bytes in memory order, which SDL calls ABGR8888 on little-endian
    // machines and RGBA32 everywhere.
    const std::vector<std::uint8_t>& pixels = runtime->pixels();
    // The surface borrows these pixels without copying them, so they may be released only after
    // the texture is made and the surface freed. The const_cast holds because the surface is only
    // read.
    SDL_Surface* s = pixels.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), runtime->width(), runtime->height(), 32,
        runtime->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      p = FromSurface(s);
      SDL_FreeSurface(s);
    }
    if (!p.texture) Log::Errorf("a downloaded picture could not be made a texture: {}", SDL_GetError());
    else runtime->ReleasePixels();  // the texture holds them now
    it = runtime_.emplace(runtime.get(), RuntimeEntry{runtime, p}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture.texture ? &it->second.texture : nullptr;
}

void TextureCache::EndFrame() {
  ++frame_;
  DropUnusedTextures(runtime_, frame_, [](const auto& entry) { return entry.texture.texture; });
}

const TextureCache::Picture& TextureCache::Dot() {
  if (dot_.texture) return dot_;
  constexpr int kSize = 32;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  // The result can have a null texture, which callers must check; the next call then tries again.
  if (!s) return dot_;
  auto* pixels = static_cast<Uint32*>(s->pixels);
  const float r = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distance of the pixel's centre from the disc's, as a fraction of the radius. Pixel (0, 16)
      // gives about 15.51 / 16 = 0.969, so a is about 0.154 and alpha 39.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      // Solid core, a soft outer fifth: reads as a puff rather than a hard coin.
      const float a = d >= 1 ? 0.f : d < 0.8f ? 1.f : (1 - d) / 0.2f;
      const Uint32 alpha = static_cast<Uint32>(a * 255.f + 0.5f);
      // pitch is in bytes and may include padding, hence the division by 4 bytes a pixel.
      // Transparent pixels are white as well, so a filtered rim does not darken.
      pixels[y * (s->pitch / 4) + x] = (alpha << 24) | 0xFFFFFFu;
    }
  dot_ = FromSurface(s);
  SDL_FreeSurface(s);
  return dot_;
}

}  // namespace overhill
