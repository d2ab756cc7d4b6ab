/*
 * Stamps each message with the time and level, writes it to standard error and to the open file if
 * there is one, then passes the bare text to the listeners. Everything works on one LogState made
 * on first use, so a message can be written before any setup.
 */
#include "Log.h"

#include <cstdio>
#include <vector>

#include "Time.h"

namespace overhill {
namespace {

struct LogState {
  std::vector<std::pair<std::uint64_t, Log::Listener>> listeners;
  // Tokens only count up, so a removed listener's token is not handed out again.
  std::uint64_t nextToken = 1;
  std::FILE* file = nullptr;
  bool toStderr = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::string Log::FormatLine(double seconds, LogLevel level, std::string_view text) {
  return fmt::format("{:.3f} [{}] {}", seconds, LevelName(level), text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::string line = FormatLine(Time::realtimeSinceStartup, level, text);
  if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", line.c_str());
    // Flushed line by line, so a line has left the process's buffer even if the process then ends
    // abruptly.
    std::fflush(s.file);
  }
  if (s.listeners.empty()) return;
  std::string owned(text);
  // A snapshot, so a listener may add or remove listeners.
  auto snapshot = s.listeners;
  for (auto& [token, listener] : snapshot) listener(level, owned);
}

std::uint64_t Log::AddListener(Listener listener) {
  LogState& s = State();
  s.listeners.emplace_back(s.nextToken, std::move(listener));
  return s.nextToken++;
}

void Log::RemoveListener(std::uint64_t token) {
  auto& l = State().listeners;
  std::erase_if(l, [token](const auto& e) { return e.first == token; });
}

bool Log::OpenFile(const std::string& path, bool append) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  // Cleared before opening, so after an empty path Write finds no file and skips it.
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), append ? "a" : "w");
  return s.file != nullptr;
}

void Log::SetStderr(bool on) { State().toStderr = on; }

}  // namespace overhill
