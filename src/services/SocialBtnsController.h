#pragma once
// A small panel inviting the player to follow the makers on one social network at a time, for
// coins; it rotates through the networks not used yet, one button at a time. It sits on an
// object that lives from start-up on (so its instance is there to be called) and shows and
// hides its Panel.
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class SocialBtnsController : public Behaviour {
  OVERHILL_COMPONENT(SocialBtnsController)
 public:
  Ref<GameObject> Panel;
  Ref<GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  Ref<Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
  int BtnType = 0;
  bool IsFoundPossibility = false;
  static inline Ref<SocialBtnsController> instance;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();
  static void ResetStatics();

 private:
  GameObject* Button(int index) const;
  static bool Used(int index);
  static int StoredType();
  void HideAll();
};

}  // namespace overhill
