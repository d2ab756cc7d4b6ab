#pragma once
// The menu advert: a full-screen picture of one of the studio's other games, named by the
// category feed and shown once per run when the menu scene has loaded. Touching the picture
// opens the advertised address; the close button grows in late. Hidden when created. While it
// shows, the back key closes it as the close button does. It belongs to the menu it was opened
// on: when that scene goes, the advert goes with it, shown or still waiting to show.
#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"

namespace overhill {

class MenuAdPage : public Behaviour {
  OVERHILL_COMPONENT(MenuAdPage)
 public:
  static inline Ref<MenuAdPage> instance;
  Ref<Image> MenuAdImg;
  Ref<GameObject> CloseBtn;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Shows the advert after AdManager's menuAdDelay seconds of game time.
  void Open();
  void showMenuAd();
  // Puts AdManager's menuAdImg on the advert's image.
  void SetMenuAdTexture();
  void MenuAdClick();
  void Close();

  static void ResetStatics();

 private:
  void OnSceneLoaded(const Scene& scene);

  int openedInScene_ = -1;  // the handle of the scene Open was last called in
  EventToken sceneLoadedToken_ = 0;
};

}  // namespace overhill
