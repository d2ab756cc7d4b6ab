#pragma once
// A sky: a vertical gradient from the colour at the top of the screen through a horizon colour
// to the colour at the bottom. Scenes write one inline,
//   {"name": "Dusk", "top": "#2b3a67", "horizon": "#f7b267", "bottom": "#f4845f"}
// or as the path of a material file in assets ("materials/SkyDusk.json", the same object with a
// "version").
#include <string>

#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace overhill {

struct SkyMaterial {
  std::string name;
  Color top{0.33f, 0.62f, 0.93f, 1};
  Color horizon{0.74f, 0.88f, 0.98f, 1};
  Color bottom{0.86f, 0.93f, 0.98f, 1};
  // Where the horizon colour sits, as a fraction of the screen height from the top.
  float horizonHeight = 0.65f;

  void Visit(Fields& f) {
    f("name", name)("top", top)("horizon", horizon)("bottom", bottom)("horizonHeight",
                                                                      horizonHeight);
  }
  // The gradient's colour at t (0 top of the screen, 1 bottom).
  Color At(float t) const;
  bool operator==(const SkyMaterial&) const = default;
};

template <>
struct FieldCodec<SkyMaterial> {
  static void Read(const Json& j, SkyMaterial& v, FieldContext& ctx);
};

}  // namespace overhill
