#pragma once
// The services prefab of the start-up scene in a test world, with a hub (AdManager) that is
// kept from taking its start-up decision, the settings loaded and every opened address caught.
#include <string>
#include <vector>

#include "kit/AdManager.h"
#include "support/TestWorld.h"

namespace overhill::test {

class ServicesWorld : public TestWorld {
 protected:
  void SetUp() override;
  // A fresh process state for the next case of a table; the profile stays.
  void Restart();
  // The hub, disabled so it takes no start-up decision; its fields and timed sequences work.
  AdManager* MakeHub();
  // The services prefab as the start-up scene has it.
  GameObject* MakeServices();
  void PressBack();
  GameObject* Find(const std::string& path);

  std::vector<std::string> opened;  // addresses handed to the browser
};

}  // namespace overhill::test
