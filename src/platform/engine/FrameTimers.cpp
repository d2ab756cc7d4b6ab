/*
 * Adds up milliseconds per name and turns the sums into one line of text. A Scope's destructor
 * passes its elapsed time to Add, and TakeLine formats the sums, then empties the list for the
 * next frame.
 */
#include "FrameTimers.h"

#include <cstdio>
#include <cstring>

namespace overhill {
namespace {

// By name, in the order they first ran this frame; names are literals, compared by text.
std::vector<std::pair<const char*, double>>& Stretches() {
  // Never deleted, so a timer that ends during static destruction still finds the list.
  static auto* stretches = new std::vector<std::pair<const char*, double>>();
  return *stretches;
}

}  // namespace

void FrameTimers::Enable(bool on) {
  on_ = on;
  Stretches().clear();
}

FrameTimers::Scope::~Scope() {
  if (!name_) return;
  const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start_;
  Add(name_, ms.count());
}

void FrameTimers::Add(const char* name, double ms) {
  // Checked again because timing can be switched off while a Scope is alive.
  if (!on_) return;
  for (auto& [n, total] : Stretches())
    if (n == name || std::strcmp(n, name) == 0) {
      total += ms;
      return;
    }
  Stretches().emplace_back(name, ms);
}

std::string FrameTimers::TakeLine(double minMs) {
  std::string line;
  for (const auto& [name, ms] : Stretches()) {
    if (ms < minMs) continue;
    if (!line.empty()) line += ' ';
    // "fixed steps" at 3.456 ms becomes fixed_steps=3.46.
    for (const char* c = name; *c; ++c) line += *c == ' ' ? '_' : *c;
    char value[32];
    std::snprintf(value, sizeof value, "=%.2f", ms);
    line += value;
  }
  Stretches().clear();
  return line;
}

}  // namespace overhill
