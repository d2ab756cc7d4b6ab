#pragma once
// The pictures of one SDL_Renderer, loaded once from assets and kept until the cache goes.
// A picture that cannot be read is logged once and drawn as nothing.
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

namespace overhill {

class Picture;

class TextureCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit TextureCache(SDL_Renderer* target) : target_(target) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A picture file relative to assets, or none.
  const Picture* Get(const std::string& assetPath);
  // A picture decoded at run time; its texture is made on first use and kept while it is
  // drawn. One not drawn for a few seconds of frames goes (the menu advert's is 2 MiB, shown
  // once or twice a run) and is made again from the picture if it comes back.
  const Picture* Get(const std::shared_ptr<const ::overhill::Picture>& runtime);
  // Ages the run-time pictures' textures; those unused for long go.
  void EndFrame();
  int runtimeTextures() const { return static_cast<int>(runtime_.size()); }
  // A white disc with a soft rim, for particles.
  const Picture& Dot();
  // A picture made from a surface the caller owns (the surface is only read).
  Picture FromSurface(SDL_Surface* surface);

 private:
  SDL_Renderer* target_;
  std::map<std::string, Picture> pictures_;  // a failed load is kept as an empty picture
  Picture dot_;
  struct RuntimeEntry {
    std::shared_ptr<const ::overhill::Picture> picture;
    Picture texture;
    long long lastUsed = 0;
  };
  std::map<const ::overhill::Picture*, RuntimeEntry> runtime_;
  long long frame_ = 0;
};

}  // namespace overhill
