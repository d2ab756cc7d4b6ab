#pragma once
// The more-games strip on the level-complete and level-fail pages: one of the studio's other
// games at a time, the next one each time it opens, across runs too ("LastShownMGIndex").
// Its entries get their pictures once, when the feed reader's downloads are done; touching an
// entry opens that game's address. Hidden when created.
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

class LCMoreGames : public Behaviour {
  OVERHILL_COMPONENT(LCMoreGames)
 public:
  static constexpr const char* kLastShownMGIndex = "LastShownMGIndex";

  static inline Ref<LCMoreGames> instance;
  // One entry per more-games slot; each holds an image (its "Picture" child) and a button.
  std::vector<Ref<GameObject>> MGList;
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Hands AdManager's more-games pictures to the entries.
  void CreateMGList(int count);
  void Open();
  void Close();
  void MGBtnClick(int index);

  // The entry the next opening shows, from the stored index of the last one.
  static int NextEntry(long long lastShown, int count, int entries);

  static void ResetStatics();
};

}  // namespace overhill
