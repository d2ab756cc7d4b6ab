/*
 * Checks picture decoding with files that are encoded in memory, some of them then damaged at
 * chosen bytes. The same decoder is reached three ways: directly through Picture::Decode, on a
 * separate thread through PictureDecoding, and after a download through HttpFetchPicture. Colours
 * are written as 0xRRGGBBAA both when filling a picture and when reading it back with At. Refusals
 * are checked by their reason and, in some tests, by the number of log lines they leave.
 */
#include "platform/net/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "NetTestHelpers.h"
#include "platform/net/HttpFetchPicture.h"
#include "platform/net/PictureDecoding.h"
#include "support/LocalHttpServer.h"

namespace overhill::test {
namespace {

enum class Encoding { Png, Jpeg };

// Encodes a width x height picture filled by fill(x, y) -> 0xRRGGBBAA, in memory.
template <typename Fill>
std::string Encode(Encoding encoding, int width, int height, Fill fill) {
  // RGBA32 names the order of the bytes in memory, red first, whatever the machine's byte order.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = fill(x, y);
      // Rows are found through pitch, since a surface may pad them beyond width * 4 bytes.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      // Takes the highest byte first: 0x11223344 is stored as 11 22 33 44.
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(c >> (24 - 8 * k));
    }
  // The memory stream cannot grow, so the encoded file has to fit into this 1 MiB.
  std::string buffer(1 << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 after the stream keeps it open, because its position is read next to learn how much was
  // written. A failed encoding gives an empty string.
  const int rc = encoding == Encoding::Png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 95);
  buffer.resize(rc == 0 ? static_cast<std::size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buffer;
}

std::string Solid(Encoding encoding, int width, int height, std::uint32_t rgba = 0xff0000ff) {
  return Encode(encoding, width, height, [rgba](int, int) { return rgba; });
}

class PictureTest : public NetTest {};

TEST_F(PictureTest, DecodesPngToRgbaRowsTopToBottom) {
  // The colours include half and zero alpha, so a decoder that dropped or premultiplied
  // transparent colours would be noticed.
  const std::uint32_t colours[2][3] = {{0xff0000ff, 0x00ff0080, 0x0000ff00},
                                       {0x11223344, 0xffffffff, 0x000000ff}};
  const std::string png = Encode(Encoding::Png, 3, 2, [&](int x, int y) { return colours[y][x]; });
  ASSERT_FALSE(png.empty());
  const Picture p = Picture::Decode(png);
  ASSERT_EQ(p.width(), 3);
  ASSERT_EQ(p.height(), 2);
  ASSERT_EQ(p.pixels().size(), 3u * 2 * 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p.At(x, y), colours[y][x]) << x << "," << y;
  EXPECT_EQ(p.pixels()[0], 0xff);  // red first in memory
}

TEST_F(PictureTest, DecodesJpeg) {
  const Picture p = Picture::Decode(Solid(Encoding::Jpeg, 16, 8, 0x2080e0ff));
  ASSERT_EQ(p.width(), 16);
  ASSERT_EQ(p.height(), 8);
  const std::uint32_t c = p.At(5, 5);
  // JPEG is lossy, so each colour may be off by 8. It has no alpha, which must therefore read as
  // fully opaque.
  EXPECT_NEAR(int(c >> 24), 0x20, 8);
  EXPECT_NEAR(int(c >> 16 & 0xff), 0x80, 8);
  EXPECT_NEAR(int(c >> 8 & 0xff), 0xe0, 8);
  EXPECT_EQ(c & 0xff, 0xffu);
}

TEST_F(PictureTest, RefusesPicturesOverTheSizeLimitFromTheHeader) {
  // A real file just over the limit each way, and a tiny file whose header lies: the header
  // alone decides, so the lying file is refused as too large rather than as broken.
  std::string liar = Solid(Encoding::Png, 2, 2);
  const char huge[8] = {0, 0, 0x13, (char)0x88, 0, 0, 0x13, (char)0x88};  // 5000 x 5000
  // In a PNG the 8-byte signature is followed by the header chunk's length and type, 4 bytes each,
  // so width and height start at byte 16. The chunk's checksum is left unchanged, yet the size
  // must be the reason given.
  liar.replace(16, 8, huge, 8);
  const std::string cases[] = {Solid(Encoding::Png, Picture::kMaxSide + 1, 1),
                               Solid(Encoding::Png, 1, Picture::kMaxSide + 1),
                               Solid(Encoding::Jpeg, Picture::kMaxSide + 1, 8), liar};
  for (const auto& bytes : cases) {
    std::string why;
    EXPECT_TRUE(Picture::Decode(bytes, &why).empty());
    EXPECT_NE(why.find("over the 4096 x 4096 limit"), std::string::npos) << why;
  }
  // The limit itself is allowed; only one pixel more is refused.
  EXPECT_EQ(Picture::Decode(Solid(Encoding::Png, Picture::kMaxSide, 1)).width(), Picture::kMaxSide);
}

// A real PNG with four bytes at `at` written over.
std::string WithBytes(std::string png, std::size_t at, std::uint32_t value) {
  // PNG stores its numbers with the highest byte first, so the value is written that way.
  for (int k = 0; k < 4; ++k) png[at + k] = static_cast<char>(value >> (24 - 8 * k));
  return png;
}

// Each case damages one thing in a good file. 16 << 20 is the 16777216 in the message. Cutting 6
// bytes lands inside the end chunk, which is 12 bytes long. 0x31323334 spells the digits 1234,
// while chunk types are made of letters. Zeros at bytes 16 and 20 clear the width and the height.
TEST_F(PictureTest, ChunksAreCheckedBeforeDecodingAndEachFaultSaysWhatIsWrong) {
  const std::string png = Solid(Encoding::Png, 4, 4);
  // The type follows the 4-byte length, so stepping back 4 gives the start of the chunk; idat + 4
  // is then the type again.
  const std::size_t idat = png.find("IDAT") - 4;  // the chunk's length field
  const struct {
    std::string bytes;
    std::string says;
  } cases[] = {
      // A small file whose data chunk claims 16 MiB: refused without reading on.
      {WithBytes(png, idat, 16u << 20), "the IDAT chunk at byte " + std::to_string(idat) +
                                            " claims 16777216 bytes, more than the"},
      {png.substr(0, png.size() - 6), "cut short before its end chunk"},
      {WithBytes(png, idat + 4, 0x31323334), "has no valid type"},
      {WithBytes(WithBytes(png, 16, 0), 20, 0), "no pixels (0 x 0)"},
      {WithBytes(png, 16, 0), "no pixels (0 x 4)"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_TRUE(Picture::Decode(c.bytes, &why).empty());
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // Bytes after the end chunk are ignored rather than treated as damage.
  EXPECT_FALSE(Picture::Decode(png + "trailing bytes after the end").empty());
}

TEST_F(PictureTest, RefusesEverythingElseWithALogLine) {
  const std::string png = Solid(Encoding::Png, 4, 4);
  const std::string jpeg = Solid(Encoding::Jpeg, 4, 4);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  // 64 KiB is ample for a 4 x 4 bitmap of 4 bytes a pixel; the string is cut to the written length
  // below.
  std::string bmp(1 << 16, '\0');
  SDL_RWops* rw = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
  SDL_SaveBMP_RW(s, rw, 0);
  bmp.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);

  const std::string cases[] = {
      "",
      "hello, not a picture",
      bmp,                                            // decodable by the library, not wanted
      "GIF89a\x01\x00\x01\x00\x00\x00\x00;",
      png.substr(0, 40),                              // cut short in its data
      png.substr(0, 8) + std::string(100, 'x'),       // a signature and garbage
      jpeg.substr(0, jpeg.size() / 3),
      std::string("\xff\xd8\xff\xd9", 4),             // a JPEG with no frame
  };
  for (const auto& bytes : cases) {
    const std::size_t linesBefore = logLines().size();
    EXPECT_TRUE(Picture::Decode(bytes).empty()) << bytes.size() << " bytes";
    // Exactly one line for each refusal, even when the caller does not ask for the reason.
    EXPECT_EQ(logLines().size(), linesBefore + 1);
  }
}

TEST_F(PictureTest, ADecodingOnItsOwnThreadGivesWhatDecodeGivesAndLogsWhenTaken) {
  const std::string png = Encode(Encoding::Png, 5, 3, [](int x, int y) {
    // Gives all 15 pixels different values, so misplaced pixels would show in the comparison.
    return static_cast<std::uint32_t>(0x10203000 + x * 16 + y);
  });
  const std::string cases[] = {png, png.substr(0, 40), "hello, not a picture", ""};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
    std::string expectedWhy;
    const Picture expected = Picture::Decode(bytes, &expectedWhy);
    // Counted after the direct Decode above, so that any line it logs is not charged to the
    // decoding under test.
    const std::size_t linesBefore = logLines().size();
    PictureDecoding decoding(bytes);
    EXPECT_EQ(logLines().size(), linesBefore);  // nothing from the decoding's thread
    std::string why;
    // Take hands over the picture and the reason. The log line for a failure appears only now, on
    // the calling thread.
    const Picture got = decoding.Take(&why);
    EXPECT_EQ(got.width(), expected.width());
    EXPECT_EQ(got.height(), expected.height());
    EXPECT_EQ(got.pixels(), expected.pixels());
    EXPECT_EQ(why, expectedWhy);
    EXPECT_EQ(logLines().size(), linesBefore + (expected.empty() ? 1 : 0));
    if (expected.empty()) {
      EXPECT_EQ(logLines().back(), "Picture not decoded: " + expectedWhy);
    }
  }
  // One left untaken is waited for when it goes.
  { PictureDecoding dropped(png); }
}

class PictureFetcher : public Behaviour {
  OVERHILL_COMPONENT(PictureFetcher)
 public:
  std::vector<PictureResult> results;
  void Visit(Fields&) override {}
  // The list is taken by value so that it lives in the coroutine across its waits, which also
  // keeps the loop's reference valid. Addresses are fetched one after another, so results keep
  // their order.
  Coroutine FetchAll(std::vector<std::string> urls) {
    for (const auto& url : urls) results.push_back(co_await HttpFetchPicture(url));
  }
};

TEST_F(PictureTest, FetchesAndDecodesInATimedSequence) {
  LocalHttpServer server;
  const std::string png = Solid(Encoding::Png, 5, 3, 0x00ff00ff);
  server.server().Get("/pic.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(png, "image/png");
  });
  server.server().Get("/not.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>", "text/html");
  });
  ASSERT_TRUE(server.Start());

  ComponentRegistry::Get().Register<PictureFetcher>();
  auto* b = GameObject::Create("Fetcher")->AddComponent<PictureFetcher>();
  // The three addresses give a good picture, a successful download that is no picture, and a path
  // without a route, which the server answers with 404.
  b->StartCoroutine(b->FetchAll({server.Url("/pic.png"), server.Url("/not.png"), server.Url("/none")}));
  ASSERT_TRUE(StepUntil([&] { return b->results.size() == 3; }));
  EXPECT_TRUE(b->results[0].ok) << b->results[0].error;
  EXPECT_EQ(b->results[0].picture.width(), 5);
  // The last pixel of the 5 x 3 picture, so its far corner has arrived too.
  EXPECT_EQ(b->results[0].picture.At(4, 2), 0x00ff00ffu);
  EXPECT_FALSE(b->results[1].ok);
  EXPECT_EQ(b->results[1].error, "not a PNG or JPEG picture");
  EXPECT_FALSE(b->results[2].ok);
  // A failed download keeps its HTTP error instead of being reported as a bad picture.
  EXPECT_EQ(b->results[2].error, "HTTP 404");
}

}  // namespace
}  // namespace overhill::test
