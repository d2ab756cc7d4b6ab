#pragma once
// The run's feedback on the in-game screen: a bar that fills as the player's vehicle nears the
// finish line, and in a challenge the rival's lead or lag in metres. The bar's track is
// hidden on a level without a finish line, the gap's backing outside a challenge.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

class CourseProgress : public Behaviour {
  OVERHILL_COMPONENT(CourseProgress)
 public:
  Ref<Image> bar;    // horizontal fill: 0 at the start, 1 at the finish line
  Ref<Text> gapTxt;  // "RIVAL 12 m AHEAD"

  void Visit(Fields& f) override { f("bar", bar)("gapTxt", gapTxt); }
  void Start() override;
  void Update() override;

  // The gap label for a rival that far ahead of the player (negative: behind), in metres.
  static std::string GapText(float metresAhead);

 private:
  bool FindCourse();

  bool found_ = false;
  float startX_ = 0;
  float finishX_ = 0;
  bool hasFinish_ = false;
  Ref<GameObject> rival_;
};

}  // namespace overhill
