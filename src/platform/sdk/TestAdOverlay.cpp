#include "platform/sdk/TestAdOverlay.h"

#include "platform/sdk/AdScreen.h"
#include "platform/widgets/Image.h"

namespace overhill {

void TestAdOverlay::Visit(Fields& f) {
  f("Panel", Panel)("NetworkLabel", NetworkLabel)("KindLabel", KindLabel)("Countdown", Countdown)(
      "CountdownRing", CountdownRing);
  f.Method("CloseAd", [this] { CloseAd(); });
}

void TestAdOverlay::Start() { Update(); }

void TestAdOverlay::Update() {
  const bool showing = AdScreen::isShowing();
  GameObject* panel = Panel.get();
  if (panel && panel->activeSelf() != showing) panel->SetActive(showing);
  if (!showing) return;
  const bool video = AdScreen::kind() == AdScreen::Kind::RewardedVideo;
  if (Text* t = NetworkLabel.get()) t->text = AdScreen::network();
  if (Text* t = KindLabel.get()) t->text = video ? "Test advert: rewarded video" : "Test advert";
  if (Text* t = Countdown.get()) {
    t->gameObject()->SetActive(video);
    if (video) t->text = std::to_string(AdScreen::SecondsLeft());
  }
  if (GameObject* ring = CountdownRing.get()) {
    ring->SetActive(video);
    if (Image* image = ring->GetComponent<Image>(); image && video)
      image->SetFillAmount(static_cast<float>(AdScreen::SecondsLeft()) / AdScreen::videoSeconds());
  }
}

void TestAdOverlay::CloseAd() { AdScreen::Close(); }

}  // namespace overhill
