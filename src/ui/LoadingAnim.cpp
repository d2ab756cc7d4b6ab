/*
 * Runs the dotted caption as a coroutine while enabled, and listens for loaded scenes over the
 * same span. When the scene named MainGame arrives, it destroys the loading canvas's object.
 */
#include "ui/LoadingAnim.h"

namespace overhill {

namespace {
constexpr int kMaxDots = 3;
constexpr float kStepSeconds = 0.1f;
}  // namespace

void LoadingAnim::OnEnable() {
  if (Text* label = gameObject()->GetComponent<Text>()) label->text.clear();
  caption_ = StartCoroutine(Caption());
  sceneLoadedToken_ = SceneManager::sceneLoaded().Add(
      [this](Scene scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void LoadingAnim::OnDisable() {
  // Undoes both halves of OnEnable, so each later enable starts one caption loop and one
  // subscription.
  StopCoroutine(caption_);
  SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
}

Coroutine LoadingAnim::Caption() {
  Text* label = gameObject()->GetComponent<Text>();
  if (!label) co_return;
  label->text = "Loading";
  int dots = 0;
  // Shows one, two, then three dots at 0.1 s each, so a round takes about 0.3 s. The loop has no
  // exit of its own; OnDisable stops it.
  for (;;) {
    // Reset just before the next dot, so plain "Loading" never shows for longer than an instant.
    if (dots == kMaxDots) {
      label->text = "Loading";
      dots = 0;
    }
    label->text += ".";
    ++dots;
    co_await WaitForSeconds{kStepSeconds};
  }
}

void LoadingAnim::OnSceneLoaded(const Scene& scene, LoadSceneMode mode) {
  Log::Infof("OnSceneLoaded: {}", scene.name);
  Log::Info(mode == LoadSceneMode::Single ? "Single" : "Additive");
  if (scene.name == "MainGame" && loadingCanvas) Destroy(loadingCanvas->gameObject());
}

}  // namespace overhill
