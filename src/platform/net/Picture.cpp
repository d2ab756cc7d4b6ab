/*
 * Turns PNG or JPEG bytes into RGBA pixels, reading the size and, for a PNG, the chunk lengths by
 * hand before SDL_image gets them. DecodeQuietly goes through signature, byte count, size, chunks,
 * decoding and conversion in that order; the first step to fail gives its reason and an empty
 * Picture. Decode wraps it and logs that reason. A decoded Picture keeps its file's bytes, which
 * lets pixels() fill the mutable rgba_ again after ReleasePixels has emptied it, both from const
 * methods.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstring>
#include <optional>

#include "platform/engine/Log.h"

namespace overhill {
namespace {

enum class Format { Png, Jpeg };

// The size a header claims, not yet held against any limit; negative stands for a value too large
// for an int.
struct Size {
  int width;
  int height;
};

// Each length test comes before its memcmp, so short or empty input is not read past its end.
std::optional<Format> Sniff(std::string_view b) {
  if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return Format::Png;
  if (b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0) return Format::Jpeg;
  return std::nullopt;
}

// Going through unsigned char keeps bytes from 0x80 up from turning negative where char is signed.
// Neither this nor Be16 and Be32 check bounds: the caller must.
unsigned Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
// Most significant byte first, as both formats store numbers: 0x01 0x02 gives 258.
unsigned Be16(std::string_view b, std::size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
unsigned long Be32(std::string_view b, std::size_t at) {
  return static_cast<unsigned long>(Be16(b, at)) << 16 | Be16(b, at + 2);
}

// The first chunk of a PNG is IHDR: its width and height come before any pixel data.
std::optional<Size> PngSize(std::string_view b) {
  // After the 8 signature bytes come 4 of length and 4 of type, so the width starts at 16, the
  // height at 20, and both end at 24.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  const unsigned long w = Be32(b, 16), h = Be32(b, 20);
  // The cast to int could not hold these. A negative size sends the file to the size limit's
  // refusal instead of the damaged header's.
  if (w > 0x7fffffff || h > 0x7fffffff) return Size{-1, -1};
  return Size{static_cast<int>(w), static_cast<int>(h)};
}

// Walks every chunk (length, type, data, check) to the end chunk. A chunk that claims more
// bytes than remain would have the decoder wait on, or inflate, data that is not there: such a
// file is refused before any decoding. Empty when the chunks are sound, else why not.
std::string PngChunkFault(std::string_view b) {
  // Past the signature, which Sniff has matched.
  std::size_t at = 8;
  bool sawData = false;
  while (true) {
    // A chunk without data still takes 12 bytes: length, type and check, 4 each. This test also
    // keeps the subtraction below from going under zero.
    if (at + 12 > b.size()) return "the picture is cut short before its end chunk";
    const unsigned long length = Be32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    for (char c : type)
      if (!std::isalpha(static_cast<unsigned char>(c)))
        return fmt::format("the chunk at byte {} has no valid type", at);
    // Subtracting from what remains, rather than adding length to at, cannot overflow. In a file
    // of 100 bytes, a chunk at 33 may claim at most 100 - 33 - 12 = 55.
    if (length > b.size() - at - 12)
      return fmt::format("the {} chunk at byte {} claims {} bytes, more than the {} that remain",
                         type, at, length, b.size() - at - 12);
    sawData |= type == "IDAT";
    // Bytes after the end chunk are not looked at.
    if (type == "IEND") return sawData ? "" : "the picture has no image data";
    // Moves on by at least 12 and at most to the end of the bytes, so the walk ends.
    at += 12 + length;
  }
}

// Walks the JPEG markers up to the first start-of-frame, which holds the size.
std::optional<Size> JpegSize(std::string_view b) {
  // Past the two-byte start-of-image marker.
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (Byte(b, at) != 0xff) return std::nullopt;
    const unsigned marker = Byte(b, at + 1);
    if (marker == 0xff) {  // fill byte
      // One byte, not two: the second 0xff may be the one that introduces the marker.
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length field
      at += 2;
      continue;
    }
    if (marker == 0xda || marker == 0xd9) return std::nullopt;  // scan or end before a frame
    // The length counts its own two bytes but not the marker's, so less than 2 is damage.
    const unsigned length = Be16(b, at + 2);
    if (length < 2 || at + 2 + length > b.size()) return std::nullopt;
    // 0xc4, 0xc8 and 0xcc lie within the range but are no frames: Huffman tables, a reserved code
    // and arithmetic coding settings.
    const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
                              marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      // Marker, length and one byte of sample precision come first: height at 5, width at 7, nine
      // bytes in all.
      if (at + 9 > b.size()) return std::nullopt;
      return Size{static_cast<int>(Be16(b, at + 7)), static_cast<int>(Be16(b, at + 5))};
    }
    // With the marker at 2 and a length of 16, the next marker is at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

SDL_Surface* DecodeSurface(std::string_view bytes, Format format) {
  // A static local is initialised once even when several threads decode at the same time.
  static const bool initialised = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0;
  (void)initialised;
  // Reads the bytes in place, so they must outlive the decoding. The cast holds because
  // DecodeQuietly has refused anything longer than an int can count.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The loaders leave the stream open, whether they succeed or not.
  SDL_RWclose(rw);
  return surface;
}

Picture Refuse(const std::string& why, std::string* out) {
  if (out) *out = why;
  return {};
}

}  // namespace

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

const std::vector<std::uint8_t>& Picture::pixels() const {
  // A picture made straight from pixels has no encoded bytes and is returned as it is. Should
  // decoding fail, the result stays empty.
  if (rgba_.empty() && !encoded_.empty()) rgba_ = DecodeQuietly(encoded_, nullptr).rgba_;
  return rgba_;
}

void Picture::ReleasePixels() const {
  // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
  // Pointers into the pixels end here.
  if (!encoded_.empty()) std::vector<std::uint8_t>().swap(rgba_);
}

std::uint32_t Picture::At(int x, int y) const {
  // The bounds come first, so a point outside does not set off a decoding. It reads as 0,
  // transparent black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels().empty()) return 0;
  const std::uint8_t* p = &pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void Picture::LogRefusal(const std::string& why) { Log::Warningf("Picture not decoded: {}", why); }

Picture Picture::Decode(std::string_view bytes, std::string* why) {
  // A string of its own, so that the log has the reason even when the caller passes no why.
  std::string reason;
  Picture picture = DecodeQuietly(bytes, &reason);
  if (picture.empty()) {
    LogRefusal(reason);
    if (why) *why = reason;
  }
  return picture;
}

Picture Picture::DecodeQuietly(std::string_view bytes, std::string* why) {
  const auto format = Sniff(bytes);
  if (!format) return Refuse("not a PNG or JPEG picture", why);
  if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return Refuse("too many bytes", why);
  // The size is read from the header first, so a small file that claims a huge picture never
  // reaches the decoder's allocation.
  const auto size = *format == Format::Png ? PngSize(bytes) : JpegSize(bytes);
  if (!size) return Refuse("the picture's header is damaged", why);
  if (size->width == 0 || size->height == 0)
    return Refuse(fmt::format("the picture has no pixels ({} x {}); it needs a width and height "
                              "of at least 1",
                              size->width, size->height),
                  why);
  if (size->width < 0 || size->height < 0 || size->width > kMaxSide || size->height > kMaxSide)
    return Refuse(fmt::format("{} x {} pixels is over the {} x {} limit", size->width,
                              size->height, kMaxSide, kMaxSide),
                  why);
  if (*format == Format::Png) {
    if (const std::string fault = PngChunkFault(bytes); !fault.empty()) return Refuse(fault, why);
  }
  SDL_Surface* decoded = DecodeSurface(bytes, *format);
  if (!decoded) return Refuse(std::string("the picture does not decode: ") + IMG_GetError(), why);
  // RGBA32 names the order of the bytes in memory, red first on either endianness, which is what
  // At reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return Refuse(std::string("the picture does not convert: ") + SDL_GetError(), why);
  // The surface's pitch can be wider than its pixels, so rows are copied one by one and packed
  // without padding.
  const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[y * rowBytes], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                rowBytes);
  SDL_UnlockSurface(rgba);
  Picture picture(rgba->w, rgba->h, std::move(pixels));
  // Copies the bytes: the view may not outlive the caller's buffer.
  picture.encoded_ = bytes;
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace overhill
