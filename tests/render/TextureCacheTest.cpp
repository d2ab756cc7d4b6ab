// Pictures decoded at run time become textures of each renderer that draws them: the first
// lets the decoded pixels go, and a second (a screenshot's) still draws the same picture. A
// texture not drawn for three seconds of frames goes, and comes back when drawn again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FrameTestSupport.h"
#include "platform/engine/SceneLoader.h"
#include "platform/net/Picture.h"
#include "platform/render/TextureCache.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

class TextureCacheTest : public TestWorld {};

std::vector<Uint32> Drawn(SoftwareFrame& frame, TextureCache& cache,
                          const std::shared_ptr<const Picture>& picture) {
  SDL_RenderClear(frame.renderer());
  const TextureCache::Picture* texture = cache.Get(picture);
  EXPECT_NE(texture, nullptr);
  if (!texture) return {};
  SDL_RenderCopy(frame.renderer(), texture->texture, nullptr, nullptr);
  return frame.Pixels();
}

std::vector<Uint32> Drawn(const std::shared_ptr<const Picture>& picture) {
  SoftwareFrame frame(picture->width(), picture->height());
  TextureCache cache(frame.renderer());
  return Drawn(frame, cache, picture);
}

std::shared_ptr<const Picture> FeedPicture() {
  std::ifstream in(SceneLoader::AssetPath("feeds/pictures/more-games-1.png"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return std::make_shared<const Picture>(Picture::Decode(bytes.str()));
}

TEST_F(TextureCacheTest, ADecodedPictureDrawsTheSameInEveryRendererAfterItsFirstTexture) {
  const auto picture = FeedPicture();
  ASSERT_FALSE(picture->empty());
  const std::vector<std::uint8_t> decoded = picture->pixels();
  const std::uint32_t corner = picture->At(picture->width() - 1, picture->height() - 1);

  const std::vector<Uint32> first = Drawn(picture);
  EXPECT_EQ(picture->pixels(), decoded);  // decoded again from the file's bytes
  EXPECT_EQ(picture->At(picture->width() - 1, picture->height() - 1), corner);
  EXPECT_EQ(Drawn(picture), first);
}

TEST_F(TextureCacheTest, APictureNotDrawnForThreeSecondsLetsItsTextureGo) {
  const auto picture = FeedPicture();
  ASSERT_FALSE(picture->empty());
  SoftwareFrame frame(picture->width(), picture->height());
  TextureCache cache(frame.renderer());
  const std::vector<Uint32> first = Drawn(frame, cache, picture);
  for (int i = 0; i < 180; ++i) cache.EndFrame();
  EXPECT_EQ(cache.runtimeTextures(), 1);  // three seconds is still kept
  ASSERT_NE(cache.Get(picture), nullptr);  // drawn again: three more
  for (int i = 0; i < 180; ++i) cache.EndFrame();
  EXPECT_EQ(cache.runtimeTextures(), 1);
  cache.EndFrame();
  EXPECT_EQ(cache.runtimeTextures(), 0);
  EXPECT_EQ(Drawn(frame, cache, picture), first);
  EXPECT_EQ(cache.runtimeTextures(), 1);
}

}  // namespace
}  // namespace overhill::test
