#pragma once
// Every class with static members registers its ResetStatics here; one call puts the whole
// process state back to its start (tests start fresh this way).
#include <functional>
#include <string>

namespace overhill {

class Statics {
 public:
  static void Register(const std::string& owner, std::function<void()> reset);
  static void ResetAll();
};

}  // namespace overhill
