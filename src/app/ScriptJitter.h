#pragma once
// A player never presses a key on the very frame a script does. ShiftKeyChanges moves every key
// change of a script (a press, a release, a click) by a whole number of fixed physics steps,
// from -maxSteps to +maxSteps, so a replay shows whether a run's timing survives a person's
// hands. Lines due at the same moment are one key change (a foot going from the throttle to the
// brake) and move together. The shifts come from the draw number alone, the same on every
// platform, so a failing draw can be replayed.
#include <cstdint>

#include "app/Script.h"

namespace overhill {

Script ShiftKeyChanges(const Script& script, int maxSteps, std::uint64_t draw);

}  // namespace overhill
