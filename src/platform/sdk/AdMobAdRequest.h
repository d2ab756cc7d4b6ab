#pragma once
// An AdMob ad request. The game builds them with no options; the keywords are there for the
// shape of the call and are ignored by the simulation.
#include <string>
#include <vector>

namespace overhill {

struct AdMobAdRequest {
  std::vector<std::string> keywords;
};

}  // namespace overhill
