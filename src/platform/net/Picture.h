#pragma once
// A decoded picture: width x height pixels, RGBA8, rows top to bottom. Decoded from PNG or JPEG
// bytes only; a picture whose header says more than 4096 x 4096 is refused before decoding.
// A decoded one keeps its file's bytes too, so that once its pixels are on the screen as a
// texture it can let them go (the menu advert: 2 MiB of pixels, 21 kB of PNG) and decode
// them again should another renderer (a screenshot) want them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace overhill {

class Picture {
 public:
  static constexpr int kMaxSide = 4096;

  Picture() = default;
  Picture(int width, int height, std::vector<std::uint8_t> rgba);

  // An empty picture (and a log line saying why) when the bytes are not a PNG or JPEG that
  // decodes, or are too large.
  static Picture Decode(std::string_view bytes, std::string* why = nullptr);
  // The same without the log line, for a decode on another thread: the main thread says why
  // with LogRefusal where it takes the result.
  static Picture DecodeQuietly(std::string_view bytes, std::string* why);
  static void LogRefusal(const std::string& why);

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Decoded again here if they were let go. Main thread only.
  const std::vector<std::uint8_t>& pixels() const;
  // The pixel at (x, y) as 0xRRGGBBAA.
  std::uint32_t At(int x, int y) const;
  // Lets the decoded pixels go when the file's bytes can bring them back.
  void ReleasePixels() const;

 private:
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<std::uint8_t> rgba_;
  std::string encoded_;  // the PNG or JPEG it was decoded from, if it was
};

}  // namespace overhill
