#pragma once
// The "Loading" caption of the loading screen, and the removal of that screen once the game
// scene is up (the garage keeps the screen alive across the load).
#include "platform/engine/Engine.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

namespace overhill {

class LoadingAnim : public Behaviour {
  OVERHILL_COMPONENT(LoadingAnim)
 public:
  Ref<Canvas> loadingCanvas;

  void Visit(Fields& f) override { f("loadingCanvas", loadingCanvas); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Coroutine Caption();
  void OnSceneLoaded(const Scene& scene, LoadSceneMode mode);
  EventToken sceneLoadedToken_ = 0;
  CoroutineHandle caption_;
};

}  // namespace overhill
