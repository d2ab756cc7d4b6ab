/*
 * Registers DemoSpinner as a component type; RegisterGame calls this during its single pass.
 */
#include "game/DemoSpinner.h"
#include "game/Registration.h"

namespace overhill {

void RegisterDemoComponents() { ComponentRegistry::Get().Register<DemoSpinner>(); }

}  // namespace overhill
