#include "PictureDecoding.h"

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

PictureDecoding::PictureDecoding(std::string bytes) : work_(std::make_unique<Work>()) {
  work_->bytes = std::move(bytes);
#ifndef __EMSCRIPTEN__
  // The bytes stay in work_, which moves with this object but never moves itself.
  work_->decoded = std::async(std::launch::async, DecodeBytes, std::cref(work_->bytes));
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
