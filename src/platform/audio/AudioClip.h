#pragma once
// A sound: 16-bit samples, one or two channels, loaded once per file (whatever AudioFileReader
// reads: WAV and Ogg Vorbis everywhere) and shared by every source that plays it. Loading reads
// the file's header; the samples are decoded when an output first needs them, so scenes that list
// music load quickly and the silent output never decodes at all. A long file (music) is streamed:
// an output reads it a piece at a time as it plays and never decodes it whole. A component field of
// type std::shared_ptr<AudioClip> (or a vector of them) is read from its asset path in scene files.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Fields.h"

namespace overhill {

// A sound file that could not be opened or decoded; the text names the file.
struct AudioClipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AudioFileReader;

class AudioClip {
 public:
  // A file by its path relative to the assets folder ("sounds/click.wav"); cached by path.
  // Throws AudioClipError.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& relativePath);
  // A file by its full path; cached by path. Throws AudioClipError.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
  // A clip made in memory (tests, generated sounds). samples are interleaved by channel.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate);
  // Reads the headers of the files not cached yet side by side, on threads of their own, and
  // caches those that read: an Ogg Vorbis header sets its decoder up (a millisecond each), and
  // a scene lists its music together. Files that do not read are left for LoadFile to refuse
  // with its own error. Full paths.
  static void Preload(const std::vector<std::string>& paths);
  // Forgets the cached files (clips in use stay alive with their users).
  static void ClearCache();

  // The file name without folder and extension, as the editor shows it.
  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const;
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  std::size_t samplesPerChannel() const { return frames_; }
  // Decodes a file's samples on first use; a file that fails then gives silence and a log line.
  const std::vector<std::int16_t>& samples() const;
  // Files at least this long are streamed from file() rather than decoded whole: every piece
  // of music, even a short jingle, while the game's effects (at most a second and a half) are
  // decoded whole. A stream is decoded on a thread of its own; a clip decoded whole is
  // decoded in the frame that first plays it (about 3 ms a second of Ogg Vorbis).
  static constexpr float kStreamedSeconds = 2;
  bool streamed() const { return !file_.empty() && length() >= kStreamedSeconds; }
  // The sound file it was loaded from; empty for clips made in memory.
  const std::string& file() const { return file_; }
  // A streamed clip keeps a reader of its file at the file's start (the one its header was read
  // with, or one a stream gave back when it ended), so that a stream's start need not open the
  // file and set its decoder up again (for Ogg Vorbis a third of a start's work). Null when
  // none is kept; a stream takes it and gives it back at the start again, or not at all.
  std::unique_ptr<AudioFileReader> TakeReader() const;
  void KeepReader(std::unique_ptr<AudioFileReader> reader) const;
  // Unique per clip for the life of the process; outputs key their buffers on it.
  std::uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
  // A file whose header was read: frames per channel, decoded later from path.
  AudioClip(std::string name, std::string path, std::size_t frames, int channels, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::string name_;
  std::string file_;
  mutable std::string path_;  // empty once decoded, or for clips made in memory
  mutable std::vector<std::int16_t> samples_;
  mutable std::unique_ptr<AudioFileReader> reader_;
  std::size_t frames_ = 0;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::uint64_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// "sounds/crash.wav" or null. A missing or broken file fails the field with the file's name.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void Read(const Json& j, std::shared_ptr<AudioClip>& v, FieldContext& ctx);
};

// A list of them: their headers read side by side (AudioClip::Preload), then each element as
// above, so a broken file fails the field just as it would alone.
template <>
struct FieldCodec<std::vector<std::shared_ptr<AudioClip>>> {
  static void Read(const Json& j, std::vector<std::shared_ptr<AudioClip>>& v, FieldContext& ctx);
};

}  // namespace overhill
