#pragma once
// Reads a sound file's samples a piece at a time (16-bit, interleaved by channel): whole for a
// short clip, in pieces for outputs that stream a long one instead of decoding it whole. The
// desktop reads whatever libsndfile reads; the browser build reads WAV and Ogg Vorbis
// (AudioFileReaderWeb.cpp), the formats the game ships.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace overhill {

class AudioFileReader {
 public:
  // Throws AudioClipError when the file cannot be read.
  explicit AudioFileReader(const std::string& path);
  ~AudioFileReader();
  AudioFileReader(const AudioFileReader&) = delete;
  AudioFileReader& operator=(const AudioFileReader&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Frames (one sample per channel) the file's header announces.
  std::size_t frames() const { return frames_; }
  // Up to frames frames into out (frames x channels samples); fewer at the end, 0 past it.
  std::size_t Read(std::int16_t* out, std::size_t frames);
  // To that frame from the start; false when the file cannot seek there.
  bool Seek(std::size_t frame);

 private:
  struct Decoder;  // the library's handle, one per form
  std::unique_ptr<Decoder> decoder_;
  int channels_ = 1;
  int sampleRate_ = 0;
  std::size_t frames_ = 0;
};

}  // namespace overhill
