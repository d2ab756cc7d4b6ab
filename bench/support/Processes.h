#pragma once
// Whole programs run as a player runs them: a child process with its own environment, timed
// from the fork to its exit, with its peak resident memory; and an X server of our own (Xvfb)
// for the runs in a real X11 window.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace overhill::bench {

struct ProcessRun {
  double ms = -1;        // fork to exit
  long maxRssKiB = -1;   // peak resident memory
  double cpuMs = -1;     // user and system time of all its threads
  int exitCode = -1;
  bool ok() const { return exitCode == 0 && ms >= 0; }
};

// The programs beside this benchmark: build/<dir>/<name> for this one in build/<dir>/bench/.
inline std::filesystem::path BuildDir() {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path();
}

// Runs argv[0] with argv, the environment changed by env (an empty value unsets), its output
// to /dev/null, or its standard output to the file stdoutTo where one is given.
inline ProcessRun RunProcess(const std::vector<std::string>& argv,
                             const std::vector<std::pair<std::string, std::string>>& env = {},
                             const std::filesystem::path& stdoutTo = {}) {
  ProcessRun out;
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    for (const auto& [name, value] : env) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    const std::string out = stdoutTo.empty() ? "/dev/null" : stdoutTo.string();
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr))
      _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (child < 0) return out;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return out;
  out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  out.maxRssKiB = usage.ru_maxrss;  // kibibytes on Linux
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  out.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// An Xvfb server on a display of its own for as long as this lives; ok() is false when Xvfb
// is not installed or did not come up.
class XServer {
 public:
  XServer() {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    for (int n = 90 + getpid() % 100; n < 400 && display_.empty(); n += 7) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      std::fflush(nullptr);
      pid_ = fork();
      if (pid_ == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
          _exit(127);
        const std::string d = ":" + std::to_string(n);
        execl("/usr/bin/Xvfb", "Xvfb", d.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid_ < 0) return;
      for (int i = 0; i < 300 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (std::filesystem::exists(socket)) display_ = ":" + std::to_string(n);
      else Stop();
    }
  }
  ~XServer() { Stop(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace overhill::bench
