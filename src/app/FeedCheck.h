#pragma once
// `overhill feed check`: reads a feed file with the game's own reader, as the game would, and
// lists each value it stored, then where and why the reading stopped. A studio edits its feeds
// by hand; this is how one is checked before it is uploaded.
#include <ostream>
#include <string>

namespace overhill {

struct FeedCheckOptions {
  std::string file;
  std::string kind;     // "common" or "category"
  std::string package;  // the category feed's element to read; empty: the game's own
  std::string settingsFile;
};

class FeedCheck {
 public:
  // 0 when the reading reached the end, 1 when it stopped early or the file is not XML,
  // 2 when the file cannot be read.
  static int Run(const FeedCheckOptions& options, std::ostream& out);
};

}  // namespace overhill
