/*
 * Invokes the bound event from Start when the save-point flag is set.
 */
#include "level/SavePointNotice.h"

#include "level/GameManager.h"

namespace overhill {

void SavePointNotice::Start() {
  if (GameManager::startFromSavePoint) onContinue.Invoke();
}

}  // namespace overhill
