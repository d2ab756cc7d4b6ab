#pragma once
// Makes a page animate: when the page is enabled its groups slide in from their sides, fade
// and scale in; on request they slide and fade out and the page deactivates itself.
//
// Every tween here, and the wait before the page deactivates, counts real time: the pause page
// is shown while the game clock stands still, and a page that waited for scaled time would
// never arrive or leave. The wait is a tween rather than a timed sequence so that, like a
// delayed call, it keeps counting while the page is inactive and ends only with the page.
#include <unordered_map>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/CommonUIActions.h"
#include "ui/UiElementSet.h"

namespace overhill {

class UIBase : public CommonUIActions {
  OVERHILL_COMPONENT(UIBase)
 public:
  UiElementSet topElements;
  UiElementSet bottomElements;
  UiElementSet leftElements;
  UiElementSet rightElements;
  UiElementSet onlyFadeElements;
  UiElementSet AnimElements;
  UiElementSet scaleElements;
  Ease momentEaseIn = Ease::OutBack;
  Ease momentEaseOut = Ease::OutBounce;
  bool needBtnOpenSound = true;  // false leaves the top group out of the entry
  float outDelay = 0.1f;         // kept for scene files; the exit fades start at once
  bool needFade = true;          // page-wide switch for the entry fades
  bool IsScaleAnim = false;      // allows the pulse of AnimElements

  void Visit(Fields& f) override;
  void OnEnable() override { TweenInAllElements(); }

  void TweenInAllElements();
  // Animates the page out; it deactivates once the exit is over. Returns the seconds until then.
  // While it goes the page takes no pointer, so a second press cannot act on it.
  float TweenOutAllElements();
  // Shows the page: an inactive page is activated (and enters); a page on its way out drops
  // its exit and enters again from where its elements belong.
  void Show();
  bool exiting() const { return exitPending_; }
  void ScaleAllElements();
  void FadeIn(GameObject* gob, float delay, float time);
  void FadeOut(GameObject* gob, float delay, float time);
  // The end of the exit: elements back in place for the next entry, the page deactivated.
  virtual void OnCompleteTween();
  void ScaleLoopObjects();
  void StopScaleLoopObjects();

 private:
  struct Side {
    UiElementSet* set;
    Vector3 direction;  // the way out
  };
  std::vector<Side> Sides();
  // Every tween the page starts counts real time and is kept, so a later entry or exit can stop
  // the one under way instead of fighting it.
  Tween Realtime(Tween t);
  bool Animating();
  void StopAnimations();
  void CancelExit();
  void SetTakesPointer(bool on);
  // Where an element rests: read when an entry starts on a still page, kept while it moves.
  Vector3 PlaceOf(GameObject* el, bool moving);
  void CompleteAfter(float seconds);
  bool exitPending_ = false;
  std::vector<Tween> running_;
  Tween exitEnd_;
  std::unordered_map<const GameObject*, Vector3> places_;
};

}  // namespace overhill
