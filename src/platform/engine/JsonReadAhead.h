#pragma once
// Scene and prefab files read and parsed ahead, on a thread of their own, for a load that is
// sure to come: a start reads the start-up scene and the menu it opens while the store, the
// services and the window open. Each file read ahead also has the prefab files it names read
// after it. The load that then reads such a file takes its document, waiting for it if its
// read is under way, or the error that read met, just as its own read would have thrown it; a
// file the thread has not begun yet the load reads itself. The browser's build has no threads:
// there nothing is read ahead and every load reads its own file.
#include <memory>
#include <string>

#include "Fields.h"

namespace overhill {

class JsonReadAhead {
 public:
  // Starts reading the file (relative to the assets folder) unless it is being read already.
  static void Start(const std::string& relativePath);
  // The document read ahead for this full path, taken (the next read of it reads the file), or
  // null when none was read ahead or its read had not begun. Throws SceneError as
  // SceneLoader::ReadFile would have.
  static std::shared_ptr<const Json> Take(const std::string& fullPath);
  // Waits for every read started (tests).
  static void WaitForReads();
  // Waits for every read under way and forgets what none took (a world reset).
  static void ResetStatics();
};

}  // namespace overhill
