#include "Statics.h"

#include <algorithm>
#include <vector>

#include "Application.h"
#include "Input.h"
#include "JsonReadAhead.h"
#include "Random.h"
#include "SceneManager.h"
#include "Settings.h"
#include "Time.h"
#include "WallClock.h"

namespace overhill {
namespace {

using Reset = void (*)();

// Plain function pointers in a vector that is never destroyed: a reset at exit (after other
// statics have gone) still finds its list.
std::vector<Reset>& Resets() {
  static auto* resets = new std::vector<Reset>{
      &Time::ResetStatics,        &Input::ResetStatics,       &Random::ResetStatics,
      &SceneManager::ResetStatics, &Application::ResetStatics, &Settings::ResetStatics,
      &WallClock::ResetStatics,   &JsonReadAhead::ResetStatics,
  };
  return *resets;
}

}  // namespace

void Statics::Add(Reset reset) {
  auto& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

bool Statics::IsRegistered(Reset reset) {
  const auto& resets = Resets();
  return std::find(resets.begin(), resets.end(), reset) != resets.end();
}

void Statics::ResetAll() {
  // By index: a reset may register another class (first use of a library).
  auto& resets = Resets();
  for (std::size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace overhill
