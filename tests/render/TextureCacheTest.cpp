// Pictures decoded at run time become textures of each renderer that draws them: the first
// lets the decoded pixels go, and a second (a screenshot's) still draws the same picture.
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

std::vector<Uint32> Drawn(const std::shared_ptr<const Picture>& picture) {
  SoftwareFrame frame(picture->width(), picture->height());
  TextureCache cache(frame.renderer());
  const TextureCache::Picture* texture = cache.Get(picture);
  EXPECT_NE(texture, nullptr);
  if (!texture) return {};
  SDL_RenderCopy(frame.renderer(), texture->texture, nullptr, nullptr);
  return frame.Pixels();
}

TEST_F(TextureCacheTest, ADecodedPictureDrawsTheSameInEveryRendererAfterItsFirstTexture) {
  std::ifstream in(SceneLoader::AssetPath("feeds/pictures/more-games-1.png"), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const auto picture = std::make_shared<const Picture>(Picture::Decode(bytes.str()));
  ASSERT_FALSE(picture->empty());
  const std::vector<std::uint8_t> decoded = picture->pixels();
  const std::uint32_t corner = picture->At(picture->width() - 1, picture->height() - 1);

  const std::vector<Uint32> first = Drawn(picture);
  EXPECT_EQ(picture->pixels(), decoded);  // decoded again from the file's bytes
  EXPECT_EQ(picture->At(picture->width() - 1, picture->height() - 1), corner);
  EXPECT_EQ(Drawn(picture), first);
}

}  // namespace
}  // namespace overhill::test
