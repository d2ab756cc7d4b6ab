/*
 * Parses hex colours into floats and converts between Euler angles in degrees and quaternions;
 * both conversions assume the same rotation order and must change together.
 */
#include "Math.h"

#include <cstdlib>
#include <cstring>

namespace overhill {

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  std::size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha stays 255 when only six digits are given: "#ff8000" becomes 1, 0.502, 0, 1.
  unsigned v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < n / 2; ++i) {
    char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(pair, &end, 16));
    if (end != pair + 2) return false;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

namespace math {

Quaternion EulerToQuat(const Vector3& e) {
  const Quaternion qx = glm::angleAxis(e.x * Deg2Rad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(e.y * Deg2Rad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(e.z * Deg2Rad, Vector3(0, 0, 1));
  // Rotate about z first, then x, then y: q = qy * qx * qz.
  return qy * qx * qz;
}

Vector3 QuatToEuler(const Quaternion& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // For R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
  const float sx = Clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or 270 degrees, y and z turn about the same axis and cannot be told apart, so z
    // is set to 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

}  // namespace math
}  // namespace overhill
