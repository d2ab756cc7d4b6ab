#include "game/Registration.h"

namespace overhill {

void RegisterLevelComponents() {}

}  // namespace overhill
