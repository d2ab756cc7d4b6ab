#pragma once
// The game clock. Scaled time stops at timeScale 0; unscaled time always runs.
namespace overhill {

struct Time {
  static constexpr float fixedDeltaTime = 0.02f;   // seconds per fixed physics step
  static constexpr float maximumDeltaTime = 0.333f;  // scaled seconds a frame may take at most

  static inline double time = 0;                 // scaled seconds since start
  static inline double unscaledTime = 0;         // real seconds since start
  static inline double realtimeSinceStartup = 0; // same as unscaledTime; what the log prints
  static inline double fixedTime = 0;            // scaled seconds of fixed steps done
  static inline float deltaTime = 0;             // the fixed step inside FixedUpdate
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline bool inFixedTimeStep = false;
  static inline long long frameCount = 0;

  static void ResetStatics();
};

}  // namespace overhill
