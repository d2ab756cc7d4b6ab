#pragma once
// The 32 named physics layers and masks of them. A GameObject keeps its layer number in
// GameObject::layer. Named by default: 0 "Default", 9 "Hazard", 10 "OpponentPath" (guide
// surfaces: collides with nothing, seen only by ray casts whose mask names it), 12 "Ignore"
// (scenery the hazard check passes over).
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/Fields.h"

namespace overhill {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kHazard = 9;
  static constexpr int kOpponentPath = 10;
  static constexpr int kIgnore = 12;

  int value = 0;  // one bit per layer

  LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: a mask is its bits
  operator int() const { return value; }          // NOLINT

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (project set-up); an empty name clears it.
  static void SetLayerName(int layer, std::string name);
  static void ResetStatics();
};

// Scene files write a mask as its number or as a list of layer names.
template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& j, LayerMask& v, FieldContext&);
};

}  // namespace overhill
