/*
 * Loads a sound in two steps: opening a file reads its header and makes the clip, and samples()
 * decodes the rest on its first call. LoadAsset, LoadFile and the scene field codecs meet in one
 * cache, so a file asked for twice gives the same clip until ClearCache. Preload fills that cache
 * ahead of a list of loads. A streamed clip holds on to the reader that read its header, while
 * others open the file again to decode.
 */
#include "AudioClip.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#ifndef __EMSCRIPTEN__
#include <future>
#endif

#include "AudioFileReader.h"
#include "platform/engine/FrameTimers.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"

namespace overhill {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  // Allocated once and not deleted, so cached clips are not torn down during static destruction at
  // exit.
  static auto* cache = new std::map<std::string, std::shared_ptr<AudioClip>>();
  return *cache;
}

std::uint64_t NextClipId() {
  // Counting starts at 1, so the header's initial 0 is no clip's id; the atomic keeps ids distinct
  // across threads.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// The file's reader, refused unless it holds mono or stereo samples.
std::unique_ptr<AudioFileReader> OpenPlayable(const std::string& path) {
  auto f = std::make_unique<AudioFileReader>(path);
  if (f->channels() < 1 || f->channels() > 2)
    throw AudioClipError("sound file '" + path + "' has " + std::to_string(f->channels()) +
                         " channels; only mono and stereo are played");
  if (f->sampleRate() <= 0 || f->frames() == 0)
    throw AudioClipError("sound file '" + path + "' holds no samples");
  return f;
}

std::shared_ptr<AudioClip> ClipOf(const std::string& path, std::unique_ptr<AudioFileReader> f) {
  auto clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path,
                                          f->frames(), f->channels(), f->sampleRate());
  // At 44100 Hz a file of 88200 frames or more keeps its reader; for a shorter one the reader is
  // destroyed on return.
  if (clip->streamed()) clip->KeepReader(std::move(f));
  return clip;
}

std::shared_ptr<AudioClip> ReadHeader(const std::string& path) { return ClipOf(path, OpenPlayable(path)); }

std::string CacheKey(const std::string& path) {
  // "music/../sounds/a.wav" and "sounds/a.wav" become one key. The change is purely textual, so a
  // relative and an absolute path to one file stay separate entries.
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 44100 : sampleRate),
      id_(NextClipId()) {
  // The division drops an incomplete last frame: 5 samples in 2 channels make 2 frames.
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

// file_ copies path before path_ moves from it. Members initialise in declaration order, so file_
// must stay declared ahead of path_.
AudioClip::AudioClip(std::string name, std::string path, std::size_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      file_(path),
      path_(std::move(path)),
      frames_(frames),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 44100 : sampleRate),
      id_(NextClipId()) {}

// Defined here, where AudioFileReader is complete, because the unique_ptr member needs the full
// type to delete it.
AudioClip::~AudioClip() = default;

std::unique_ptr<AudioFileReader> AudioClip::TakeReader() const { return std::move(reader_); }

void AudioClip::KeepReader(std::unique_ptr<AudioFileReader> reader) const {
  // The first reader kept wins; a second one handed in is destroyed on return.
  if (!reader_) reader_ = std::move(reader);
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (path_.empty()) return samples_;
  const FrameTimers::Scope timer("clip decode");
  const std::string path = path_;
  // Cleared before decoding, so a failed file is not tried again: later calls return the same
  // silence.
  path_.clear();
  try {
    const auto f = OpenPlayable(path);
    const auto channels = static_cast<std::size_t>(f->channels());
    samples_.assign(f->frames() * channels, 0);
    const std::size_t read = f->Read(samples_.data(), f->frames());
    if (read == 0) throw AudioClipError("sound file '" + path + "' could not be decoded");
    // Read may deliver fewer frames than asked for. If the header says 1000 and 900 arrive, this
    // cuts to 900 and the last resize pads 100 silent frames.
    samples_.resize(read * channels);
  } catch (const AudioClipError& e) {
    Log::Error(e.what());
    samples_.clear();
  }
  // The length stays as the header gave it, so playing state agrees on every output.
  samples_.resize(frames_ * static_cast<std::size_t>(channels_), 0);
  return samples_;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(samplesPerChannel()) / sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& relativePath) {
  return LoadFile(SceneLoader::AssetPath(relativePath));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  const std::string key = CacheKey(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // If this throws, nothing has been cached, so the next request tries the file again.
  auto clip = ReadHeader(key);
  cache[key] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

void AudioClip::Preload(const std::vector<std::string>& paths) {
#ifndef __EMSCRIPTEN__
  std::vector<std::string> keys;
  for (const std::string& path : paths) {
    const std::string key = CacheKey(path);
    // Duplicates within the list are dropped too, so no file is opened on two threads.
    if (!Cache().count(key) && std::find(keys.begin(), keys.end(), key) == keys.end())
      keys.push_back(key);
  }
  if (keys.size() < 2) return;  // one file reads as quickly here as on a thread
  std::vector<std::future<std::unique_ptr<AudioFileReader>>> reads;
  for (const std::string& key : keys)
    reads.push_back(std::async(std::launch::async, [key]() -> std::unique_ptr<AudioFileReader> {
      try {
        // An AudioClipError becomes null and is skipped below; other exceptions come out of get()
        // on the calling thread.
        return OpenPlayable(key);
      } catch (const AudioClipError&) {
        return nullptr;
      }
    }));
  // The clips are made here, in the list's order, so their ids are what a load one by one gives.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (auto f = reads[i].get()) Cache()[keys[i]] = ClipOf(keys[i], std::move(f));
#else
  (void)paths;  // no threads: each file is read when loaded
#endif
}

// A file loaded after this becomes a new clip with a new id, even while the old clip is still in
// use.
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
    // Rethrown as a FieldError that names the path as the scene wrote it.
    throw FieldError(std::string("sound '") + relative + "': " + e.what());
  }
}

void FieldCodec<std::vector<std::shared_ptr<AudioClip>>>::Read(
    const Json& j, std::vector<std::shared_ptr<AudioClip>>& v, FieldContext& ctx) {
  if (!j.is_array()) throw FieldError("expected an array");
  std::vector<std::string> paths;
  for (const Json& e : j)
    if (e.is_string()) paths.push_back(ctx.AssetPath(e.get<std::string>()));
  // Elements that are not strings were left out of paths; the loop below clears the nulls and
  // rejects the rest by index.
  AudioClip::Preload(paths);
  v.assign(j.size(), nullptr);
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      FieldCodec<std::shared_ptr<AudioClip>>::Read(j[i], v[i], ctx);
    } catch (const FieldError& e) {
      throw FieldError("element " + std::to_string(i) + ": " + e.what());
    }
  }
}

}  // namespace overhill
