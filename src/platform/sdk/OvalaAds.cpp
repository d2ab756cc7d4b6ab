/*
 * Takes each placement through a cycle of loading, ready and shown, and starts loading again when
 * its advert closes. Initialize starts the cycle for the two standard placements; asking about or
 * showing any other placement starts it there. All state sits in one static record, and load
 * results and failed shows come back through the event queue. Until Initialize has accepted a game
 * id nothing loads, so a show answers Failed.
 */
#include "platform/sdk/OvalaAds.h"

#include <set>

#include "platform/engine/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/NetworkAnswers.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {

namespace {

struct OvalaState {
  bool initialized = false;
  std::set<std::string> ready;
  std::set<std::string> loading;
  // Goes up by one at each reset and is never set back, so an event queued before the reset finds
  // another number and delivers nothing.
  long long generation = 0;
};

OvalaState& S() {
  static OvalaState state;
  return state;
}

void Later(float delay, std::function<void()> deliver) {
  const long long gen = S().generation;
  SdkEventQueue::Post(delay, [deliver, gen] {
    if (S().generation == gen) deliver();
  });
}

// Fills a placement after the load time; without a fill it tries again later.
void Load(const std::string& placement) {
  OvalaState& s = S();
  // A placement sits in at most one of the two sets, so it has one load running at a time. During
  // the five seconds after a failed load it is in neither: a call to IsReady can start a new load
  // at once, and the booked retry then returns here.
  if (!s.initialized || s.ready.count(placement) || s.loading.count(placement)) return;
  s.loading.insert(placement);
  NetworkAnswers answers = NetworkAnswers::For("ovala");
  const bool ok = answers.LoadSucceeds(nullptr);
  Later(answers.loadSeconds, [placement, ok] {
    S().loading.erase(placement);
    if (ok) S().ready.insert(placement);
    else Later(5, [placement] { Load(placement); });
  });
}

}  // namespace

bool OvalaAds::isSupported() { return true; }

void OvalaAds::Initialize(const std::string& gameId) {
  if (gameId.empty()) {
    Log::Info("Ovala Ads: no game id, not initialised");
    return;
  }
  S().initialized = true;
  Log::Info("Ovala Ads: initialised");
  Load(kDefaultPlacement);
  Load(kRewardedPlacement);
}

bool OvalaAds::isInitialized() { return S().initialized; }
bool OvalaAds::IsReady() { return IsReady(kDefaultPlacement); }

bool OvalaAds::IsReady(const std::string& placementId) {
  // Asking is what starts a placement loading the first time.
  Load(placementId);
  return S().ready.count(placementId) > 0;
}

void OvalaAds::Show(ResultCallback callback) { Show(kDefaultPlacement, std::move(callback)); }

void OvalaAds::Show(const std::string& placementId, ResultCallback callback) {
  OvalaState& s = S();
  auto answer = [callback](OvalaShowResult r) {
    Later(0, [callback, r] {
      if (callback) callback(r);
    });
  };
  Load(placementId);
  if (!s.ready.count(placementId) || NetworkAnswers::For("ovala").showFails) {
    answer(OvalaShowResult::Failed);
    return;
  }
  const bool rewarded = placementId != kDefaultPlacement;
  const bool rewards = NetworkAnswers::For("ovala").rewards;
  if (!AdScreen::Open("Ovala Ads",
                      rewarded ? AdScreen::Kind::RewardedVideo : AdScreen::Kind::Interstitial,
                      [callback, placementId, rewarded, rewards](bool toEnd) {
                        OvalaShowResult r = OvalaShowResult::Finished;
                        // Only a rewarded placement can answer Skipped: one watched to its end
                        // with rewards switched off does, while an interstitial closed early still
                        // answers Finished.
                        if (rewarded && !(toEnd && rewards)) r = OvalaShowResult::Skipped;
                        Load(placementId);
                        if (callback) callback(r);
                      })) {
    answer(OvalaShowResult::Failed);
    return;
  }
  // The fill is spent only once the screen has opened, so a failed show leaves the placement ready
  // for another try.
  s.ready.erase(placementId);
}

void OvalaAds::ResetStatics() {
  OvalaState& s = S();
  const long long gen = s.generation + 1;
  s = OvalaState{};
  s.generation = gen;
}

}  // namespace overhill
