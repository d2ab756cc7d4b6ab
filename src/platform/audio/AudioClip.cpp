#include "AudioClip.h"

#include <sndfile.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "platform/engine/SceneLoader.h"

namespace overhill {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<AudioClip>>();
  return *cache;
}

std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::shared_ptr<AudioClip> Decode(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file)
    throw AudioClipError("cannot read sound file '" + path + "': " + sf_strerror(nullptr));
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{file};
  if (info.channels < 1 || info.channels > 2)
    throw AudioClipError("sound file '" + path + "' has " + std::to_string(info.channels) +
                         " channels; only mono and stereo are played");
  if (info.samplerate <= 0 || info.frames <= 0)
    throw AudioClipError("sound file '" + path + "' holds no samples");
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * info.channels);
  const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
  if (read <= 0) throw AudioClipError("sound file '" + path + "' could not be decoded");
  samples.resize(static_cast<std::size_t>(read) * info.channels);
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(),
                                     std::move(samples), info.channels, info.samplerate);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 44100 : sampleRate),
      id_(NextClipId()) {}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(samplesPerChannel()) / sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& relativePath) {
  return LoadFile(SceneLoader::AssetPath(relativePath));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  const std::string key = std::filesystem::path(path).lexically_normal().string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto clip = Decode(key);
  cache[key] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

void AudioClip::ClearCache() { Cache().clear(); }

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& v,
                                                  FieldContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("expected the path of a sound file, or null");
  const std::string relative = j.get<std::string>();
  try {
    v = AudioClip::LoadFile(ctx.AssetPath(relative));
  } catch (const AudioClipError& e) {
    throw FieldError(std::string("sound '") + relative + "': " + e.what());
  }
}

}  // namespace overhill
