/*
 * Keeps one process-wide flag for whether AdMob has started: a non-empty application id sets it,
 * an empty one clears it.
 */
#include "platform/sdk/MobileAds.h"

#include "platform/engine/Log.h"

namespace overhill {

namespace {
bool initialized_ = false;
}

void MobileAds::Initialize(const std::string& appId) {
  initialized_ = !appId.empty();
  Log::Info(initialized_ ? "AdMob: initialised" : "AdMob: no application id, not initialised");
}

bool MobileAds::initialized() { return initialized_; }
void MobileAds::ResetStatics() { initialized_ = false; }

}  // namespace overhill
