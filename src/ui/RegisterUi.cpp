#include "game/Registration.h"

namespace overhill {

void RegisterUiComponents() {}

}  // namespace overhill
