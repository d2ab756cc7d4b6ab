#include "app/PlatformServices.h"

namespace overhill {

void StartPlatformServices(const std::string&, bool) {}
void StopPlatformServices() {}

}  // namespace overhill
