/*
 * Reads sound files through libsndfile, converting samples to 16 bits as they are read. The
 * constructor opens the file and copies its format; Read and Seek then share the one handle, so
 * each Read continues where the last call left off.
 */
#include "AudioFileReader.h"

#include <sndfile.h>

#include "AudioClip.h"

namespace overhill {

struct AudioFileReader::Decoder {
  SNDFILE* file = nullptr;
  ~Decoder() { sf_close(file); }
};

AudioFileReader::AudioFileReader(const std::string& path) : decoder_(std::make_unique<Decoder>()) {
  SF_INFO info{};
  decoder_->file = sf_open(path.c_str(), SFM_READ, &info);
  // No handle exists after a failed open, so the error text is asked for with null.
  if (!decoder_->file)
    throw AudioClipError("cannot read sound file '" + path + "': " + sf_strerror(nullptr));
  channels_ = info.channels;
  sampleRate_ = info.samplerate;
  frames_ = info.frames > 0 ? static_cast<std::size_t>(info.frames) : 0;
}

AudioFileReader::~AudioFileReader() = default;

std::size_t AudioFileReader::Read(std::int16_t* out, std::size_t frames) {
  const sf_count_t read = sf_readf_short(decoder_->file, out, static_cast<sf_count_t>(frames));
  return read > 0 ? static_cast<std::size_t>(read) : 0;
}

bool AudioFileReader::Seek(std::size_t frame) {
  return sf_seek(decoder_->file, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

}  // namespace overhill
