#pragma once
// The rule the renderer's caches share for what they made on demand: an entry not drawn for
// three seconds of frames goes with its texture, and is made again if it is drawn again.
#include <SDL.h>

namespace overhill {

constexpr long long kUnusedTextureFrames = 180;  // three seconds at 60 frames a second

// Drops the entries of a map whose `lastUsed` frame is more than unusedFrames before frame,
// destroying the texture textureOf(entry) gives (which may be null).
template <class Map, class TextureOf>
void DropUnusedTextures(Map& entries, long long frame, TextureOf textureOf,
                        long long unusedFrames = kUnusedTextureFrames) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > unusedFrames) {
      if (SDL_Texture* texture = textureOf(it->second)) SDL_DestroyTexture(texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace overhill
