#include "StreamDecoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#ifndef __EMSCRIPTEN__
#include <chrono>
#endif

#include "AudioClip.h"
#include "AudioFileReader.h"
#include "DecoderThread.h"

namespace overhill {

struct StreamDecoder::State {
  // The decoder's side alone (its thread, or Take where there are no threads).
  std::unique_ptr<AudioFileReader> reader;
  std::string path;
  int channels = 1;
  std::size_t startFrame = 0;
  std::size_t pieceFrames = 0;
  bool opened = false;

  // Shared, under the lock.
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Piece> ready;
  bool loop = false;
  bool readToEnd = false;  // the decoder read the file's end (without loop) or failed
  bool closed = false;     // the last piece was taken: nothing more is handed out
  bool done = false;       // the decoder stopped and rewound its reader
  std::string error;
  // Read between the small reads a piece is made of, so that stopping waits for one of them.
  std::atomic<bool> stopping{false};
  std::unique_ptr<DecoderThread> ownThread;  // when none was handed over
  DecoderThread* thread = nullptr;

  // Opens the file if no reader was handed over and goes to the start frame; the reason
  // when it cannot.
  std::string Open() {
    opened = true;
    try {
      if (!reader) reader = std::make_unique<AudioFileReader>(path);
    } catch (const AudioClipError& e) {
      return e.what();
    }
    if (reader->channels() != channels) {
      reader.reset();
      return "sound file '" + path + "' changed while it was played";
    }
    if (!reader->Seek(startFrame)) return "sound file '" + path + "' cannot be sought";
    return {};
  }

  // The next piece from the reader; atEnd once nothing more is to be read with this loop.
  Piece Decode(bool withLoop, bool& atEnd) {
    // A read of a sixteenth of a piece at a time: a stop waits for one of them.
    const std::size_t step = std::max<std::size_t>(pieceFrames / 16, 64);
    const auto ch = static_cast<std::size_t>(channels);
    Piece p;
    p.samples.resize(pieceFrames * ch);
    std::size_t got = 0;
    bool rewound = false;
    while (got < pieceFrames && !stopping) {
      const std::size_t n =
          reader->Read(p.samples.data() + got * ch, std::min(step, pieceFrames - got));
      if (n > 0) {
        got += n;
        rewound = false;
        continue;
      }
      // At the end: a looping stream reads on from the start (once, so an empty file stops).
      if (!withLoop || rewound || !reader->Seek(0)) {
        atEnd = true;
        break;
      }
      rewound = true;
      if (p.wrapAt == kNoWrap) p.wrapAt = got * ch;
    }
    p.samples.resize(got * ch);
    return p;
  }

  // Under the lock: the decoder reached the end, or failed with why.
  void MarkEnd(const std::string& why) {
    readToEnd = true;
    if (!why.empty() && error.empty()) error = why;
  }

#ifndef __EMSCRIPTEN__
  static constexpr std::chrono::milliseconds kLookAgain{40};

  void Run() {
    const std::string why = Open();
    if (!why.empty()) {
      std::lock_guard<std::mutex> l(lock);
      MarkEnd(why);
    }
    while (why.empty()) {
      bool withLoop = false;
      {
        std::unique_lock<std::mutex> l(lock);
        // The voice takes pieces without waking the thread (a wake-up on a busy machine can
        // hand the frame's processor to it): it looks again on its own, well before the
        // queued second runs out. A stop or a loop switched on wakes it.
        while (!stopping && (readToEnd || closed || ready.size() >= kAheadPieces))
          changed.wait_for(l, kLookAgain);
        if (stopping) break;
        withLoop = loop;
      }
      bool atEnd = false;
      Piece p = Decode(withLoop, atEnd);
      {
        std::lock_guard<std::mutex> l(lock);
        if (stopping) break;
        if (!p.samples.empty()) ready.push_back(std::move(p));
        if (atEnd) MarkEnd({});
      }
      changed.notify_all();
    }
    // The clip keeps the reader at the start for its next play.
    if (reader && !reader->Seek(0)) reader.reset();
    {
      std::lock_guard<std::mutex> l(lock);
      done = true;
    }
    changed.notify_all();
  }
#else
  // No threads: the piece Take asks for is decoded there.
  void DecodeOneHere() {
    if (!opened) {
      const std::string why = Open();
      if (!why.empty()) MarkEnd(why);
    }
    if (readToEnd || closed) return;
    bool atEnd = false;
    Piece p = Decode(loop, atEnd);
    if (!p.samples.empty()) ready.push_back(std::move(p));
    if (atEnd) MarkEnd({});
  }
#endif
};

StreamDecoder::StreamDecoder(std::unique_ptr<AudioFileReader> reader, std::string path,
                             int channels, std::size_t startFrame, std::size_t pieceFrames,
                             bool loop, DecoderThread* thread)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.reader = std::move(reader);
  s.path = std::move(path);
  s.channels = std::max(1, channels);
  s.startFrame = startFrame;
  s.pieceFrames = std::max<std::size_t>(pieceFrames, 1);
  s.loop = loop;
  if (!thread) {
    s.ownThread = std::make_unique<DecoderThread>();
    thread = s.ownThread.get();
  }
  s.thread = thread;
#ifndef __EMSCRIPTEN__
  thread->Run([&s] { s.Run(); });
#endif
}

StreamDecoder::~StreamDecoder() {
  Stop();
  state_->thread->WaitIdle();
}

bool StreamDecoder::Take(Piece& out) {
  State& s = *state_;
  // A frame does not wait for the decoder: when its thread holds the lock (briefly, unless the
  // machine's load holds the thread back) the piece waits for the next frame.
  std::unique_lock<std::mutex> l(s.lock, std::try_to_lock);
  if (!l.owns_lock()) return false;
#ifdef __EMSCRIPTEN__
  if (s.ready.empty()) s.DecodeOneHere();
#endif
  if (s.closed || s.ready.empty()) return false;
  out = std::move(s.ready.front());
  s.ready.pop_front();
  if (!s.loop && out.wrapAt != kNoWrap) {
    // Decoded while the loop was on, played after it went off: the file ends here.
    out.samples.resize(out.wrapAt);
    out.wrapAt = kNoWrap;
    s.closed = true;
    s.ready.clear();
  }
  return !out.samples.empty();
}

void StreamDecoder::SetLoop(bool loop) {
  State& s = *state_;
  {
    std::lock_guard<std::mutex> l(s.lock);
    // A stream read to its end without loop reads on from the start once it loops.
    if (loop && !s.loop && s.error.empty()) s.readToEnd = false;
    s.loop = loop;
  }
  s.changed.notify_all();
}

bool StreamDecoder::ended() const {
  std::lock_guard<std::mutex> l(state_->lock);
  return state_->closed || (state_->readToEnd && state_->ready.empty());
}

std::string StreamDecoder::TakeError() {
  std::unique_lock<std::mutex> l(state_->lock, std::try_to_lock);
  return l.owns_lock() ? std::exchange(state_->error, {}) : std::string();
}

void StreamDecoder::Stop() {
  State& s = *state_;
  {
    std::lock_guard<std::mutex> l(s.lock);
    s.stopping = true;
    s.closed = true;  // nothing more is handed out
    s.ready.clear();
#ifdef __EMSCRIPTEN__
    if (s.reader && !s.reader->Seek(0)) s.reader.reset();
    s.done = true;
#endif
  }
  s.changed.notify_all();
}

bool StreamDecoder::finished() const {
  std::unique_lock<std::mutex> l(state_->lock, std::try_to_lock);
  return l.owns_lock() && state_->done;
}

std::unique_ptr<AudioFileReader> StreamDecoder::TakeReader() {
  if (!finished()) return nullptr;
  state_->thread->WaitIdle();  // it has only to return
  return std::move(state_->reader);
}

void StreamDecoder::WaitAhead() {
#ifndef __EMSCRIPTEN__
  State& s = *state_;
  s.changed.notify_all();  // it need not wait to look again
  std::unique_lock<std::mutex> l(s.lock);
  s.changed.wait(l, [&] {
    return s.done || s.closed || s.readToEnd || s.ready.size() >= kAheadPieces;
  });
#endif
}

}  // namespace overhill
