#include "PictureDecoding.h"

#include <vector>

#ifndef __EMSCRIPTEN__
#include <future>
#endif

namespace overhill {

namespace {

struct Decoded {
  Picture picture;
  std::string why;
};

Decoded DecodeBytes(const std::string& bytes) {
  Decoded d;
  d.picture = Picture::DecodeQuietly(bytes, &d.why);
  return d;
}

}  // namespace

struct PictureDecoding::Work {
  std::string bytes;
#ifndef __EMSCRIPTEN__
  std::future<Decoded> decoded;
#endif
};

namespace {

// Decodings started ahead that no decoding has taken over yet (main thread only).
std::vector<std::unique_ptr<PictureDecoding::Work>>& Ahead() {
  static std::vector<std::unique_ptr<PictureDecoding::Work>> ahead;
  return ahead;
}

}  // namespace

std::unique_ptr<PictureDecoding::Work> PictureDecoding::Begin(std::string bytes) {
  auto& ahead = Ahead();
  for (auto it = ahead.begin(); it != ahead.end(); ++it) {
    if ((*it)->bytes != bytes) continue;
    std::unique_ptr<Work> work = std::move(*it);
    ahead.erase(it);
    return work;
  }
  auto work = std::make_unique<Work>();
  work->bytes = std::move(bytes);
#ifndef __EMSCRIPTEN__
  // The bytes stay in work, which moves with its owner but never moves itself.
  work->decoded = std::async(std::launch::async, DecodeBytes, std::cref(work->bytes));
#endif
  return work;
}

PictureDecoding::PictureDecoding(std::string bytes) : work_(Begin(std::move(bytes))) {}

void PictureDecoding::DecodeAhead(std::string bytes) {
#ifndef __EMSCRIPTEN__
  // Asked twice (a start made again in one process), the bytes are decoded once.
  for (const auto& work : Ahead())
    if (work->bytes == bytes) return;
  Ahead().push_back(Begin(std::move(bytes)));
#else
  (void)bytes;  // no threads: nothing to gain
#endif
}

PictureDecoding::PictureDecoding(PictureDecoding&&) noexcept = default;
PictureDecoding& PictureDecoding::operator=(PictureDecoding&&) noexcept = default;
PictureDecoding::~PictureDecoding() = default;  // a future of std::async waits for its thread

Picture PictureDecoding::Take(std::string* why) {
  if (!work_) return {};
#ifndef __EMSCRIPTEN__
  Decoded d = work_->decoded.get();
#else
  Decoded d = DecodeBytes(work_->bytes);
#endif
  work_.reset();
  if (d.picture.empty()) {
    Picture::LogRefusal(d.why);
    if (why) *why = d.why;
  }
  return std::move(d.picture);
}

}  // namespace overhill
