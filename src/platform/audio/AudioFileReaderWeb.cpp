// The browser's form of AudioFileReader: the game's two formats, WAV (integer PCM) and
// Ogg Vorbis, read by hand and through vorbisfile, so the download carries no other codec.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "AudioClip.h"
#include "AudioFileReader.h"

namespace overhill {
namespace {

unsigned Le16(const unsigned char* b) { return b[0] | b[1] << 8; }
std::uint32_t Le32(const unsigned char* b) {
  return static_cast<std::uint32_t>(Le16(b)) | static_cast<std::uint32_t>(Le16(b + 2)) << 16;
}

// One sample of a WAV file in 16 bits, as libsndfile gives it.
std::int16_t ToShort(const unsigned char* s, unsigned bits) {
  if (bits == 8) return static_cast<std::int16_t>((s[0] - 128) * 256);
  return static_cast<std::int16_t>(Le16(s + bits / 8 - 2));  // the top 16 bits
}

// vorbisfile reads through the reader's own FILE.
ov_callbacks FileCallbacks() {
  ov_callbacks c{};
  c.read_func = [](void* out, size_t size, size_t n, void* f) {
    return std::fread(out, size, n, static_cast<std::FILE*>(f));
  };
  c.seek_func = [](void* f, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(f), static_cast<long>(offset), whence);
  };
  c.close_func = [](void* f) { return std::fclose(static_cast<std::FILE*>(f)); };
  c.tell_func = [](void* f) { return std::ftell(static_cast<std::FILE*>(f)); };
  return c;
}

}  // namespace

struct AudioFileReader::Decoder {
  std::FILE* file = nullptr;  // vorbisfile's once it opened it
  bool vorbis = false;
  OggVorbis_File ogg{};
  // WAV: where the samples start and how they are laid out.
  long dataStart = 0;
  unsigned frameBytes = 0, bits = 0;
  std::size_t frames = 0, at = 0;
  std::vector<unsigned char> piece;

  ~Decoder() {
    if (vorbis) ov_clear(&ogg);
    else if (file) std::fclose(file);
  }

  // Opens the file as Ogg Vorbis; "" or why not.
  std::string OpenVorbis(int& channels, int& rate, std::size_t& total) {
    std::rewind(file);
    if (ov_open_callbacks(file, &ogg, nullptr, 0, FileCallbacks()) != 0)
      return "not an Ogg Vorbis file";
    vorbis = true;  // ov_clear closes the file from now on
    const vorbis_info* info = ov_info(&ogg, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    const ogg_int64_t pcm = ov_pcm_total(&ogg, -1);
    total = pcm > 0 ? static_cast<std::size_t>(pcm) : 0;
    return {};
  }

  // Walks the RIFF chunks to "fmt " and "data"; "" or why the file is refused.
  std::string OpenWave(int& channels, int& rate, std::size_t& total) {
    std::rewind(file);
    unsigned char head[12];
    if (std::fread(head, 1, 12, file) != 12 || std::memcmp(head + 8, "WAVE", 4) != 0)
      return "not a WAV file";
    bool sawFormat = false;
    unsigned char chunk[8];
    while (std::fread(chunk, 1, 8, file) == 8) {
      const std::uint32_t size = Le32(chunk + 4);
      const std::int64_t next = std::int64_t{std::ftell(file)} + size + (size & 1);  // forward
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        unsigned char f[40] = {};
        if (size < 16 || std::fread(f, 1, size < 40 ? size : 40, file) < 16)
          return "its format chunk is cut short";
        unsigned tag = Le16(f);
        if (tag == 0xfffe && size >= 26) tag = Le16(f + 24);  // WAVE_FORMAT_EXTENSIBLE
        channels = static_cast<int>(Le16(f + 2));
        rate = static_cast<int>(Le32(f + 4));
        bits = Le16(f + 14);
        if (tag != 1 || !(bits == 8 || bits == 16 || bits == 24 || bits == 32))
          return "its samples are not 8, 16, 24 or 32-bit integers";
        frameBytes = bits / 8 * static_cast<unsigned>(channels);
        sawFormat = true;
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        if (!sawFormat) return "its samples come before their format";
        if (frameBytes == 0) return "its format names no channels";
        dataStart = std::ftell(file);
        std::fseek(file, 0, SEEK_END);
        // A header may claim more than the file holds (one written while recording, say).
        const auto held = static_cast<std::uint32_t>(std::max(0L, std::ftell(file) - dataStart));
        total = frames = std::min(held, size) / frameBytes;
        std::fseek(file, dataStart, SEEK_SET);
        return {};
      }
      if (next > std::numeric_limits<long>::max() ||
          std::fseek(file, static_cast<long>(next), SEEK_SET) != 0)
        break;
    }
    return "it holds no samples";
  }

  std::size_t ReadWave(std::int16_t* out, std::size_t count) {
    count = std::min(count, frames - at);
    piece.resize(count * frameBytes);
    const std::size_t got = std::fread(piece.data(), frameBytes, count, file);
    const std::size_t bytesPerSample = bits / 8;
    for (std::size_t i = 0; i < got * frameBytes / bytesPerSample; ++i)
      out[i] = ToShort(piece.data() + i * bytesPerSample, bits);
    at += got;
    return got;
  }

  std::size_t ReadVorbis(std::int16_t* out, std::size_t count, int channels) {
    const std::size_t frameBytes16 = 2 * static_cast<std::size_t>(channels);
    char* to = reinterpret_cast<char*>(out);
    std::size_t done = 0;
    while (done < count * frameBytes16) {
      int section = 0;
      const long got = ov_read(&ogg, to + done, static_cast<int>(count * frameBytes16 - done), 0, 2,
                               1, &section);
      if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done / frameBytes16;
  }
};

AudioFileReader::AudioFileReader(const std::string& path) : decoder_(std::make_unique<Decoder>()) {
  Decoder& d = *decoder_;
  d.file = std::fopen(path.c_str(), "rb");
  std::string why;
  char magic[4] = {};
  if (d.file) (void)!std::fread(magic, 1, 4, d.file);
  if (!d.file) why = "the file cannot be opened";
  else if (std::memcmp(magic, "OggS", 4) == 0) why = d.OpenVorbis(channels_, sampleRate_, frames_);
  else if (std::memcmp(magic, "RIFF", 4) == 0) why = d.OpenWave(channels_, sampleRate_, frames_);
  else why = "the browser build reads WAV and Ogg Vorbis sounds only";
  if (!why.empty()) throw AudioClipError("cannot read sound file '" + path + "': " + why);
}

AudioFileReader::~AudioFileReader() = default;

std::size_t AudioFileReader::Read(std::int16_t* out, std::size_t frames) {
  if (decoder_->vorbis) return decoder_->ReadVorbis(out, frames, channels_);
  return decoder_->ReadWave(out, frames);
}

bool AudioFileReader::Seek(std::size_t frame) {
  Decoder& d = *decoder_;
  if (d.vorbis) return ov_pcm_seek(&d.ogg, static_cast<ogg_int64_t>(frame)) == 0;
  if (frame > d.frames) return false;
  d.at = frame;
  return std::fseek(d.file, d.dataStart + static_cast<long>(frame * d.frameBytes), SEEK_SET) == 0;
}

}  // namespace overhill
