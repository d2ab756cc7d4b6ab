/*
 * Draws the process's random numbers from one shared generator, seeded with a fixed default on
 * first use, so the same calls in the same order give the same values. An added or removed draw
 * shifts the results after it.
 */
#include "Random.h"

namespace overhill {
namespace {

// splitmix64 seeds xoshiro256**: fast, and the same sequence on every compiler and library.
struct Xoshiro {
  std::uint64_t s[4];
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  void Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so the four words differ even for a seed of 0.
    for (auto& v : s) v = SplitMix(seed);
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

constexpr std::uint64_t kDefaultSeed = 0x0BE2411ULL;

Xoshiro& Source() {
  static Xoshiro x = [] {
    Xoshiro r;
    r.Seed(kDefaultSeed);
    return r;
  }();
  return x;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Source().Seed(seed); }
void Random::ResetStatics() { Source().Seed(kDefaultSeed); }

int Random::Range(int min, int max) {
  // An empty range draws nothing and leaves the sequence where it was.
  if (max <= min) return min;
  // Widened first, as the span may not fit an int: -2000000000 to 2000000000 spans 4000000000.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Source().Next() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  const std::uint64_t bits = Source().Next() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace overhill
