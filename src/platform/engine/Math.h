#pragma once
// The vector vocabulary of the game: GLM vectors and quaternions, an RGBA colour, and the
// few helpers components use (lerp, clamp, Euler angles in degrees, Z-X-Y order).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace overhill {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#rrggbb" or "#rrggbbaa"; returns false and leaves out alone when the text is not a colour.
  static bool FromHex(const char* text, Color& out);
};

namespace math {

constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
// An angle in degrees wrapped into [0, 360).
inline float WrapDegrees(float deg) {
  if (deg >= 0 && deg < 360.f) return deg;  // what fmod would give, without its cost
  float w = std::fmod(deg, 360.f);
  if (w < 0) w += 360.f;
  if (w >= 360.f) w -= 360.f;
  return w;
}
// The signed difference b - a wrapped into (-180, 180].
inline float DeltaAngle(float a, float b) {
  float d = WrapDegrees(b - a);
  return d > 180.f ? d - 360.f : d;
}

// Euler angles in degrees, applied in the order Z, then X, then Y (a turn about y last).
Quaternion EulerToQuat(const Vector3& eulerDeg);
// The inverse of EulerToQuat, each angle in [0, 360).
Vector3 QuatToEuler(const Quaternion& q);

}  // namespace math
}  // namespace overhill
