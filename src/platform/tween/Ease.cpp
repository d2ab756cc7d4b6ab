/*
 * Shapes the progress of a tween and turns ease names into enum values and back. Most families are
 * written as an ease-in curve from which Out and InOut build the other forms by mirroring; bounce
 * and elastic start from the ease-out curve instead. Evaluate handles the end points itself, so
 * the curves see only progress strictly between 0 and 1. One name table, kept in enum order,
 * serves Name, FromName and the scene file reader.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

namespace overhill {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;          // overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // Four parabolic hops, each lower than the last.
  constexpr float n = 7.5625f, d = 2.75f;
  // n is d squared, so neighbouring pieces meet at 1: at t = 1/d the first gives 1, and the second
  // starts at n * (0.5/d)^2 + 0.75 = 1.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // At t = 1 this gives about 1.0005, not 1; the early return in Evaluate makes the end exact.
  return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}

// A damped sine that overshoots and settles, with the swing quickening as it goes.
float Spring(float t) {
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
         (1 + 1.2f * (1 - t));
}

float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InExpo(float t) { return std::pow(2.f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// InOut halves the height and with it the overshoot, so this variant uses the larger kBackInOut to
// keep about 10%.
float InBackInOut(float t) { return (kBackInOut + 1) * t * t * t - kBackInOut * t * t; }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InElastic(float t) { return 1 - OutElastic(1 - t); }

float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

// The index is the enum value, so a new ease needs its name at the same position here.
constexpr std::array<std::string_view, static_cast<int>(Ease::Count)> kNames = {
    "Linear",    "InQuad",     "OutQuad",     "InOutQuad",    "InCubic",     "OutCubic",
    "InOutCubic", "InExpo",    "OutExpo",     "InOutExpo",    "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack",    "InBounce",    "OutBounce",
    "InOutBounce", "InElastic", "OutElastic", "InOutElastic", "Spring"};

std::string Simplified(std::string_view name) {
  std::string s;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

namespace easing {

// NaN fails the t > 0 test and so gives 0 as well.
float Evaluate(Ease ease, float t) {
  // The end points are exact for every curve, so a finished tween rests on its value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(t, InQuad);
    case Ease::InOutQuad: return InOut(t, InQuad);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(t, InCubic);
    case Ease::InOutCubic: return InOut(t, InCubic);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out(t, InExpo);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(t, InCirc);
    case Ease::InOutCirc: return InOut(t, InCirc);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(t, InBack);
    case Ease::InOutBack: return InOut(t, InBackInOut);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOut(t, InElastic);
    case Ease::Spring: return Spring(t);
    case Ease::Count: break;
  }
  return t;
}

std::string_view Name(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < static_cast<int>(Ease::Count) ? kNames[i] : std::string_view("Linear");
}

// Both sides are simplified before comparing, so "out-back" matches "OutBack". On false, out is
// left untouched.
bool FromName(std::string_view name, Ease& out) {
  const std::string wanted = Simplified(name);
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    if (Simplified(kNames[i]) == wanted) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace easing

void FieldCodec<Ease>::Read(const Json& j, Ease& v, FieldContext&) {
  // Numbers follow the enum order (14 is OutBack), so reordering the enum changes what numbered
  // scene files mean. A number with a fraction part, even 14.0, is refused.
  if (j.is_number_integer()) {
    const int i = j.get<int>();
    if (i < 0 || i >= static_cast<int>(Ease::Count)) throw FieldError("no ease has that number");
    v = static_cast<Ease>(i);
    return;
  }
  if (!j.is_string() || !easing::FromName(j.get<std::string>(), v))
    throw FieldError("expected the name of an ease, such as \"OutBack\"");
}

}  // namespace overhill
