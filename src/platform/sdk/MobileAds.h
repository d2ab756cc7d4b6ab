#pragma once
// AdMob's start: initialised once with the application id. The id is kept, never logged.
#include <string>

namespace overhill {

class MobileAds {
 public:
  static void Initialize(const std::string& appId);
  static bool initialized();
  static void ResetStatics();
};

}  // namespace overhill
