#include "game/Registration.h"

namespace overhill {

void RegisterProgressComponents() {}

}  // namespace overhill
