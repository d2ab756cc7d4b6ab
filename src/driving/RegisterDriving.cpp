#include "game/Registration.h"

namespace overhill {

void RegisterDrivingComponents() {}

}  // namespace overhill
