#include "app/ScriptJitter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Time.h"

namespace overhill {
namespace {

// splitmix64: a fixed, portable mix, so a draw shifts the same keys on every build (the
// standard distributions differ between libraries).
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

bool IsKeyChange(ScriptAction::Kind kind) {
  using K = ScriptAction::Kind;
  return kind == K::Click || kind == K::Down || kind == K::Up || kind == K::Key ||
         kind == K::KeyDown || kind == K::KeyUp || kind == K::Back;
}

// Lines due at the same moment: the same "at", or the same log text and delay.
bool SameMoment(const ScriptLine& a, const ScriptLine& b) {
  return a.at == b.at && a.onText == b.onText && a.after == b.after;
}

}  // namespace

Script ShiftKeyChanges(const Script& script, int maxSteps, std::uint64_t draw) {
  std::vector<ScriptLine> lines = script.lines();
  if (maxSteps <= 0) return Script(std::move(lines));
  std::vector<const ScriptLine*> moments;  // the first line of each moment, in script order
  const std::vector<ScriptLine>& original = script.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsKeyChange(lines[i].action.kind)) continue;
    const ScriptLine& line = original[i];
    auto it = std::find_if(moments.begin(), moments.end(),
                           [&](const ScriptLine* m) { return SameMoment(*m, line); });
    const auto index = static_cast<std::uint64_t>(it - moments.begin());
    if (it == moments.end()) moments.push_back(&line);
    const auto span = static_cast<std::uint64_t>(2 * maxSteps + 1);
    const int steps = static_cast<int>(Mix(Mix(draw) ^ index) % span) - maxSteps;
    const double shift = steps * static_cast<double>(Time::fixedDeltaTime);
    double& due = lines[i].at ? *lines[i].at : lines[i].after;
    due = std::max(0.0, due + shift);
  }
  return Script(std::move(lines));
}

}  // namespace overhill
