#pragma once
// One game process owns a profile at a time: it holds an exclusive lock on the profile's
// prefs.lock file for as long as its store is open, with its process id written in the file so
// that a second process can say who holds it. The lock goes with the process, however it ends.
#include <string>

#include "PrefsError.h"

namespace overhill {

// Another process holds the profile.
struct ProfileInUse : PrefsError {
  ProfileInUse(const std::string& profileDir, long pid);
  long pid;  // the holder's process id, 0 when it could not be read
};

class ProfileLock {
 public:
  // How long Acquire waits for a holder that lets go (a tool's write is over in milliseconds).
  static constexpr int kWaitMs = 1000;

  ProfileLock() = default;
  ~ProfileLock() { Release(); }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Takes the lock of profileDir, waiting up to waitMs for a holder to let go. Throws
  // ProfileInUse when another process still holds it. Returns
  // false, saying why, when there can be no lock file (a write-protected folder without one):
  // nothing can be saved there either, so there is nothing to guard.
  bool Acquire(const std::string& profileDir, std::string* why = nullptr, int waitMs = kWaitMs);
  // Lets go. Only this process's copy of the file is closed, so a forked child that lets go
  // leaves its parent's lock in place.
  void Release();
  bool held() const { return fd_ >= 0; }

  static std::string FileIn(const std::string& profileDir);

 private:
  int fd_ = -1;
  long owner_ = 0;  // the process that took the lock (a forked child inherits the descriptor)
};

}  // namespace overhill
