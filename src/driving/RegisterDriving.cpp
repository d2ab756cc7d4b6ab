/*
 * Registers the vehicle, its on-screen controls, the chase camera and the computer driver with the
 * shared component registry, one type per call.
 */
#include "driving/AiVehicleBalance2D.h"
#include "driving/CamFollow2D.h"
#include "driving/MobileControls.h"
#include "driving/VehicleController2D.h"
#include "game/Registration.h"

namespace overhill {

void RegisterDrivingComponents() {
  auto& registry = ComponentRegistry::Get();
  registry.Register<VehicleController2D>();
  registry.Register<MobileControls>();
  registry.Register<CamFollow2D>();
  registry.Register<AiVehicleBalance2D>();
}

}  // namespace overhill
