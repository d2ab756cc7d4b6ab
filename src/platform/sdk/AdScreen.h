#pragma once
// The full-screen test advert that the simulated networks show over the game: an interstitial
// stays until its close button; a rewarded video runs for "sdk.ads.videoSeconds" (5 by
// default) with a countdown, closing it before the end forfeits the reward, and at the end it
// closes itself as watched. One advert at a time. The overlay component draws what is here
// and sends its CloseAd button to Close. The game hears an application pause while an advert
// shows and a resume once it has gone.
#include <functional>
#include <string>

namespace overhill {

class AdScreen {
 public:
  enum class Kind { Interstitial, RewardedVideo };
  // Runs (through the SDK event queue) once the advert has gone: watchedToEnd is true for a
  // video that ran its full length and for an interstitial that was closed.
  using Ended = std::function<void(bool watchedToEnd)>;

  // False, and nothing opens, while another advert is on screen.
  static bool Open(const std::string& network, Kind kind, Ended ended);
  static bool isShowing();
  static const std::string& network();
  static Kind kind();
  static float videoSeconds();
  // Whole seconds left of a video, counted up from a fraction (5, 4, ... 1).
  static int SecondsLeft();
  // The part of a video still to run, 1 down to 0.
  static float FractionLeft();
  // The close button: ends the advert now.
  static void Close();
  // Ends a video whose time is up; the frame calls it.
  static void Poll();
  static void ResetStatics();
};

}  // namespace overhill
