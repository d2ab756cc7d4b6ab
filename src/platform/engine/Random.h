#pragma once
// One seeded random source for the whole process.
#include <cstdint>

namespace overhill {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // An int in [min, max): the maximum is excluded. Returns min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max]: both ends included.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();
  static void ResetStatics();
};

}  // namespace overhill
