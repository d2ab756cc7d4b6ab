#pragma once
// Starts the Facebook SDK and offers login, logout and link sharing to buttons.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace overhill {

class FacebookController : public Behaviour {
  OVERHILL_COMPONENT(FacebookController)
 public:
  std::vector<std::string> perms{"public_profile", "email"};
  static inline Ref<FacebookController> instance;

  void Awake() override;
  void OnDestroy() override;
  void Visit(Fields& f) override;
  void FBLogIn();
  void FBLogOut();
  void FBShare();
  static void ResetStatics();
};

}  // namespace overhill
