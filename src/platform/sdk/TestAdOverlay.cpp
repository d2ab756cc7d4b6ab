/*
 * Polls AdScreen each frame and copies its state into the bound widgets, keeping no advert state
 * of its own. The close button and the back key both end in CloseAd, which only asks AdScreen to
 * close; the panel goes when a later Update finds no advert showing.
 */
#include "platform/sdk/TestAdOverlay.h"

#include "platform/sdk/AdScreen.h"
#include "platform/widgets/BackKeyClaims.h"
#include "platform/widgets/Image.h"

namespace overhill {

void TestAdOverlay::Visit(Fields& f) {
  f("Panel", Panel)("NetworkLabel", NetworkLabel)("KindLabel", KindLabel)("Countdown", Countdown)(
      "CountdownRing", CountdownRing)("CountdownFill", CountdownFill)(
      "InterstitialArt", InterstitialArt);
  f.Method("CloseAd", this, &TestAdOverlay::CloseAd);
}

void TestAdOverlay::Awake() {
  // The lambdas capture this, so the claim must not outlive the component; OnDestroy withdraws it
  // by the same pointer.
  BackKeyClaims::Add({this, [] { return AdScreen::isShowing(); }, [this] { CloseAd(); }});
}

void TestAdOverlay::OnDestroy() { BackKeyClaims::Withdraw(this); }

// Brings the panel in line with AdScreen without waiting for the first Update.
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
  if (GameObject* ring = CountdownRing.get()) ring->SetActive(video);
  if (GameObject* art = InterstitialArt.get()) art->SetActive(!video);
  if (Image* fill = CountdownFill.get(); fill && video)
    fill->SetFillAmount(AdScreen::FractionLeft());
}

void TestAdOverlay::CloseAd() { AdScreen::Close(); }

}  // namespace overhill
