#pragma once
// The game's log: one line per message, "<unscaled seconds> [level] text", to standard error
// and to an optional file. Tests and the script runner listen to it through a capture hook.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace overhill {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string& text)>;

  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <typename... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Info(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Warning(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Error(fmt::format(f, std::forward<Args>(args)...));
  }

  // Returns a token for RemoveListener.
  static std::uint64_t AddListener(Listener listener);
  static void RemoveListener(std::uint64_t token);

  // Where lines go besides the listeners. An empty path closes the file; append keeps what the
  // file holds (one log over many runs in a process).
  static bool OpenFile(const std::string& path, bool append = false);
  static void SetStderr(bool on);

  static std::string_view LevelName(LogLevel level);
  // The line as it is written: "5.520 [info] text".
  static std::string FormatLine(double seconds, LogLevel level, std::string_view text);
};

}  // namespace overhill
