#pragma once
// A streamed clip's samples decoded ahead of the voice that plays them, a piece at a time, on a
// thread of the stream's own (a DecoderThread it is lent, or one of its own), so a frame never waits for the decoder (an eighth of a second of
// Ogg Vorbis takes 0.3 ms on an idle machine and several under load). At most kAheadPieces wait
// decoded; the thread sleeps while they do. The browser build has no threads: there a piece is
// decoded when it is taken. The file is opened (when no reader is handed over) and sought on
// the decoder's side too. Only the voice's own thread calls the methods.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace overhill {

class AudioFileReader;
class DecoderThread;

class StreamDecoder {
 public:
  static constexpr std::size_t kAheadPieces = 4;
  static constexpr std::size_t kNoWrap = std::numeric_limits<std::size_t>::max();

  struct Piece {
    std::vector<std::int16_t> samples;  // interleaved by channel
    // Samples read before the loop went back to the file's start, or kNoWrap.
    std::size_t wrapAt = kNoWrap;
  };

  // Reads from reader, or from a reader of path opened on the decoder's side when reader is
  // null, from startFrame on, in pieces of pieceFrames frames. A file that does not have
  // channels channels is refused. Decodes on thread (idle; it must outlive the decoder), or
  // on a thread of its own when none is lent.
  StreamDecoder(std::unique_ptr<AudioFileReader> reader, std::string path, int channels,
                std::size_t startFrame, std::size_t pieceFrames, bool loop,
                DecoderThread* thread = nullptr);
  // Stops decoding and waits for the thread to be done with it (at most a small part of one
  // piece).
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // The next decoded piece; false when none is ready (yet, or any more: ended()), and when the
  // decoder's thread holds the lock this moment, so that a frame never waits. A piece that
  // went back to the file's start after the loop was switched off ends at the file's end, and
  // is the last.
  bool Take(Piece& out);
  // Whether the file's end goes back to its start; pieces decoded ahead follow the change.
  void SetLoop(bool loop);
  // Every piece there is was taken: the file is read to its end without loop, or failed.
  bool ended() const;
  // What went wrong opening or reading the file, once; empty otherwise (or while the thread
  // holds the lock).
  std::string TakeError();

  // Asks the decoder to stop (nothing more is taken); finished() tells when it has (false
  // while the thread holds the lock).
  void Stop();
  bool finished() const;
  // After finished(): the reader, back at the file's start, or null when it cannot be.
  std::unique_ptr<AudioFileReader> TakeReader();

  // Blocks until kAheadPieces wait decoded or the file has ended (tests; a frame never waits).
  void WaitAhead();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace overhill
