#pragma once
// Reads a sound file's samples a piece at a time (16-bit, interleaved by channel), for
// outputs that stream a long clip instead of decoding it whole.
#include <cstddef>
#include <cstdint>
#include <string>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace overhill {

class AudioFileReader {
 public:
  // Throws AudioClipError when the file cannot be read.
  explicit AudioFileReader(const std::string& path);
  ~AudioFileReader();
  AudioFileReader(const AudioFileReader&) = delete;
  AudioFileReader& operator=(const AudioFileReader&) = delete;

  int channels() const { return channels_; }
  // Up to frames frames into out (frames x channels samples); fewer at the end, 0 past it.
  std::size_t Read(std::int16_t* out, std::size_t frames);
  // To that frame from the start; false when the file cannot seek there.
  bool Seek(std::size_t frame);

 private:
  sf_private_tag* file_ = nullptr;
  int channels_ = 1;
};

}  // namespace overhill
