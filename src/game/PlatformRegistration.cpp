#include "game/Registration.h"

namespace overhill {

// Each platform library adds its registration call here as it gains components.
void RegisterPlatformComponents() {}

}  // namespace overhill
