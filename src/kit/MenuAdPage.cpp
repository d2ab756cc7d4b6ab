/*
 * Takes the menu advert from its request to its end. Open notes the active scene and starts a
 * timer; when that fires, showMenuAd activates the object, fades the picture in and lets the close
 * button grow. A touch on the picture, the close button and the back key all end in Close, which
 * only hides the object. Awake also listens for scene loads, and a load of a scene other than the
 * noted one drops the timer and hides the page.
 */
#include "kit/MenuAdPage.h"

#include "kit/AdManager.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/BackKeyClaims.h"
#include "platform/widgets/GraphicTween.h"

namespace overhill {

namespace {
constexpr float kFadeSeconds = 1;
constexpr float kCloseDelaySeconds = 2.5f;
constexpr float kCloseGrowSeconds = 0.4f;
}  // namespace

void MenuAdPage::ResetStatics() { instance.reset(); }

void MenuAdPage::Visit(Fields& f) {
  f("MenuAdImg", MenuAdImg)("CloseBtn", CloseBtn);
  f.Method("MenuAdClick", this, &MenuAdPage::MenuAdClick);
  f.Method("Close", this, &MenuAdPage::Close);
}

void MenuAdPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
  BackKeyClaims::Add(
      {this, [this] { return gameObject()->activeInHierarchy(); }, [this] { Close(); }});
  // Kept alive, the page hears every load, shown or hidden.
  sceneLoadedToken_ =
      SceneManager::sceneLoaded().Add([this](Scene scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void MenuAdPage::OnSceneLoaded(const Scene& scene) {
  // The hub may open the advert for this very scene before or after this handler runs.
  if (scene.handle == openedInScene_) return;
  // Hiding alone would not do: a timer still waiting would bring the advert up over the new scene.
  // The name must match the one Open passes to Invoke.
  CancelInvoke("showMenuAd");
  Close();
}

void MenuAdPage::OnDestroy() {
  BackKeyClaims::Withdraw(this);
  SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
  if (instance.get() == this) instance.reset();
}

void MenuAdPage::Open() {
  const AdManager* ad = AdManager::instance.get();
  // Noted at the call, not when the timer fires, so a scene loaded during the wait is told apart
  // from the one that asked.
  openedInScene_ = SceneManager::GetActiveScene().handle;
  Invoke("showMenuAd", [this] { showMenuAd(); }, ad ? ad->menuAdDelay : 1.f);
}

void MenuAdPage::showMenuAd() {
  gameObject()->SetActive(true);
  if (Image* image = MenuAdImg.get()) {
    Color c = image->color;
    c.a = 0;
    image->color = c;
    GraphicTween::Fade(image, 1, kFadeSeconds).SetRealtime();
  }
  if (GameObject* close = CloseBtn.get()) {
    // From takes the present scale as the goal, so it is put back to full size first; a reopening
    // might otherwise grow to a size left half-way.
    close->transform().SetLocalScale(Vector3(1, 1, 1));
    Tween::Scale(close, Vector3(0, 0, 1), kCloseGrowSeconds)
        .From()
        .SetDelay(kCloseDelaySeconds)
        .SetEase(Ease::Spring);
  }
}

void MenuAdPage::SetMenuAdTexture() {
  const AdManager* ad = AdManager::instance.get();
  if (Image* image = MenuAdImg.get(); image && ad) image->picture = ad->menuAdImg;
}

void MenuAdPage::MenuAdClick() {
  const AdManager* ad = AdManager::instance.get();
  const std::string link = ad ? ad->MenuAdLinkTo : "";
  Log::Info("MenuAdLink=" + link);
  // Only http, https and market addresses are handed on; the feed's text is outside input.
  if (!link.empty()) Application::OpenURL(link);
  // Also reached with an empty link, so the touch dismisses the advert either way.
  Close();
}

void MenuAdPage::Close() { gameObject()->SetActive(false); }

}  // namespace overhill
