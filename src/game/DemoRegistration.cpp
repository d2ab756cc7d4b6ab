#include "game/Registration.h"

namespace overhill {

void RegisterDemoComponents() {}

}  // namespace overhill
