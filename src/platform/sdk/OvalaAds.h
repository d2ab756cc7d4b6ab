#pragma once
// The simulated Ovala Ads client: initialised with a game id (kept, never logged), it keeps
// its placements loaded on its own. A show answers through its callback with Finished,
// Skipped or Failed; a placement that is not ready answers Failed.
#include <functional>
#include <string>

namespace overhill {

enum class OvalaShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class OvalaAds {
 public:
  using ResultCallback = std::function<void(OvalaShowResult)>;
  // The default placement serves interstitials.
  static constexpr const char* kDefaultPlacement = "video";
  // The network's standard placement for rewarded videos.
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  static bool isSupported();
  static void Initialize(const std::string& gameId);
  static bool isInitialized();
  static bool IsReady();
  static bool IsReady(const std::string& placementId);
  static void Show(ResultCallback callback);
  static void Show(const std::string& placementId, ResultCallback callback);

  static void ResetStatics();
};

}  // namespace overhill
