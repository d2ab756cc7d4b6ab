#include "AudioFileReader.h"

#include <sndfile.h>

#include "AudioClip.h"

namespace overhill {

AudioFileReader::AudioFileReader(const std::string& path) {
  SF_INFO info{};
  file_ = sf_open(path.c_str(), SFM_READ, &info);
  if (!file_) throw AudioClipError("cannot read sound file '" + path + "': " + sf_strerror(nullptr));
  channels_ = info.channels;
}

AudioFileReader::~AudioFileReader() { sf_close(file_); }

std::size_t AudioFileReader::Read(std::int16_t* out, std::size_t frames) {
  const sf_count_t read = sf_readf_short(file_, out, static_cast<sf_count_t>(frames));
  return read > 0 ? static_cast<std::size_t>(read) : 0;
}

bool AudioFileReader::Seek(std::size_t frame) {
  return sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

}  // namespace overhill
