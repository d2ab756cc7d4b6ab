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

  // Starts decoding bytes at once, for a decoding of the same bytes made later, which takes
  // this one over rather than starting again: a start decodes the bundled feeds' pictures
  // while its window opens, so that the frame their answers come in finds them decoded.
  static void DecodeAhead(std::string bytes);

  struct Work;

 private:
  // A decoding of these bytes: the one started ahead for them, or a new one.
  static std::unique_ptr<Work> Begin(std::string bytes);
  std::unique_ptr<Work> work_;
};

}  // namespace overhill
