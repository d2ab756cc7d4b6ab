#pragma once
// The banner that tells the player, over every scene, that what they earn is not reaching the
// disk and why: while the store keeps changes it cannot write. It takes no clicks, so play goes
// on under it; after a few seconds it folds into a small pill at the bottom edge, out of the
// way of the buttons above it, and opens again whenever the reason changes. It goes away by
// itself once everything is saved.
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

namespace overhill {

class SaveBanner : public Behaviour {
  OVERHILL_COMPONENT(SaveBanner)
 public:
  static constexpr const char* kPrefab = "prefabs/SaveBanner.json";
  // Real seconds the whole banner stays open before it folds.
  static constexpr double kOpenSeconds = 8;

  Ref<Canvas> canvas;     // shown while progress is not saved
  Ref<GameObject> full;   // the banner with its heading and reason
  Ref<Text> title;
  Ref<Text> detail;
  Ref<GameObject> folded;  // the pill it folds into
  Ref<Text> foldedLabel;

  void Visit(Fields& f) override {
    f("canvas", canvas)("full", full)("title", title)("detail", detail)("folded", folded)(
        "foldedLabel", foldedLabel);
  }
  void Awake() override;
  void Update() override;

  // One banner for the whole run, kept across scene loads (the program calls this once the
  // first scene is there).
  static void Spawn();
  // The banner's heading and its folded label for a state of the store; empty while saved.
  static std::string TitleFor(SaveStatus::State state);
  static std::string FoldedFor(SaveStatus::State state);

 private:
  void Show(const SaveStatus& status);
  void Fold(bool fold);
  SaveStatus shown_;
  double openedAt_ = 0;
  bool folded_ = false;
};

}  // namespace overhill
