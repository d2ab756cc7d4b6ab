#pragma once
// A picture decoding on a thread of its own while the main thread runs its frames: started with
// the bytes when they arrive, taken where the picture is wanted, waiting for it if need be.
// Taking it says what was wrong, in the log and in why, as Picture::Decode does at that
// moment. The browser's build has no threads: there it decodes when taken.
#include <memory>
#include <string>

#include "Picture.h"

namespace overhill {

class PictureDecoding {
 public:
  explicit PictureDecoding(std::string bytes);
  PictureDecoding(PictureDecoding&&) noexcept;
  PictureDecoding& operator=(PictureDecoding&&) noexcept;
  // Waits for a decoding not taken.
  ~PictureDecoding();

  // The picture, once; empty (and why not) when the bytes are no picture that decodes.
  Picture Take(std::string* why = nullptr);

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

}  // namespace overhill
