#include "ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace overhill {
namespace {

long ReadPid(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  return std::strtol(text, nullptr, 10);
}

}  // namespace

ProfileInUse::ProfileInUse(const std::string& profileDir, long holder)
    : PrefsError("the profile " + profileDir + " is in use by another overhill process" +
                 (holder > 0 ? " (pid " + std::to_string(holder) + ")" : std::string()) +
                 "; quit it first"),
      pid(holder) {}

std::string ProfileLock::FileIn(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "prefs.lock").string();
}

bool ProfileLock::Acquire(const std::string& profileDir, std::string* why, int waitMs) {
  Release();
  const std::string file = FileIn(profileDir);
  bool writable = true;
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A write-protected lock file still takes a lock; only the process id cannot be written.
    writable = false;
    fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
      const long holder = ReadPid(fd);
      close(fd);
      throw ProfileInUse(profileDir, holder);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (writable) {
    // Should this fail, the lock still holds; a second process just cannot name this one.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  owner_ = getpid();
  return true;
}

void ProfileLock::Release() {
  if (fd_ < 0) return;
  // Emptied by the process that wrote its id, so that a stale id is never shown; then
  // closed, which lets the lock go once no other copy of the descriptor is open.
  if (owner_ == getpid()) (void)!ftruncate(fd_, 0);
  close(fd_);
  fd_ = -1;
}

}  // namespace overhill
