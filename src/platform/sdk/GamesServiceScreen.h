#pragma once
// The games service's leaderboard and achievements screens, drawn from what the game reported.
// While one shows, the back key closes it, as on a phone.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace overhill {

class GamesServiceScreen : public Behaviour {
  OVERHILL_COMPONENT(GamesServiceScreen)
 public:
  Ref<GameObject> Panel;
  Ref<Text> Heading;
  std::vector<Ref<Text>> Rows;  // one line each

  void Visit(Fields& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void CloseScreen();
};

}  // namespace overhill
