#pragma once
// Easing curves: each maps a tween's linear progress t in [0, 1] to the eased progress, with
// Ease(0) = 0 and Ease(1) = 1 for every curve (back, elastic and spring overshoot in between).
#include <string>
#include <string_view>

#include "platform/engine/Fields.h"

namespace overhill {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
  Spring,
  Count
};

namespace easing {
// The eased progress; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);
// "OutBack", "InOutBounce", "Spring" ...
std::string_view Name(Ease ease);
// Accepts the names above, case-insensitively, with or without '-' or '_' ("out-back").
bool FromName(std::string_view name, Ease& out);
}  // namespace easing

// Scene files write an ease by name ("OutBack") or by its number.
template <>
struct FieldCodec<Ease> {
  static void Read(const Json& j, Ease& v, FieldContext&);
};

}  // namespace overhill
