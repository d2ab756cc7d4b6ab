#pragma once
// Every class with static members offers `static void ResetStatics()` and registers it here
// once, by type; one call then puts the whole process state back to its start (tests start
// fresh this way, and so does each run of the game).
//
//   ComponentRegistry::Get().Register<AdManager>();  // a component: its reset comes with it
//   Statics::Register<Physics2D>();                   // any other class, in its library's
//                                                     // registration function
//
// Resets run in registration order (the engine's own first); a reset registered twice, or
// inherited by a derived component, runs once.
#include <concepts>

namespace overhill {

template <typename T>
concept HasResetStatics = requires {
  { T::ResetStatics() } -> std::same_as<void>;
};

class Statics {
 public:
  template <HasResetStatics T>
  static void Register() {
    Add(&T::ResetStatics);
  }
  static void ResetAll();
  // Whether this reset is registered (tests of the registration itself).
  static bool IsRegistered(void (*reset)());

 private:
  static void Add(void (*reset)());
};

}  // namespace overhill
