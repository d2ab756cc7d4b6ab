#pragma once
// Draws the simulated networks' full-screen test advert over the game: the network's name,
// "Test advert", for a video its countdown, and the close button CloseAd. It sits on an
// always-active object of the start-up scene and shows its Panel while an advert is on screen.
// The back key closes the advert as CloseAd does.
#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

class TestAdOverlay : public Behaviour {
  OVERHILL_COMPONENT(TestAdOverlay)
 public:
  Ref<GameObject> Panel;
  Ref<Text> NetworkLabel;
  Ref<Text> KindLabel;
  Ref<Text> Countdown;
  // Optional: a ring shown with videos, and its filled image that empties as the video runs.
  Ref<GameObject> CountdownRing;
  Ref<Image> CountdownFill;
  // Optional: what an interstitial shows in place of a real advert.
  Ref<GameObject> InterstitialArt;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  // The close button.
  void CloseAd();
};

}  // namespace overhill
