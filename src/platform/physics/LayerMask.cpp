/*
 * Keeps one table of 32 layer names, shared by the lookups in both directions and by the decoder
 * of scene fields. Names are turned into bits at the moment of the call, so renaming a layer later
 * leaves existing masks as they were.
 */
#include "LayerMask.h"

#include <array>

namespace overhill {
namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[LayerMask::kDefault] = "Default";
  names[LayerMask::kHazard] = "Hazard";
  names[LayerMask::kOpponentPath] = "OpponentPath";
  names[LayerMask::kIgnore] = "Ignore";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // "Hazard" and "Ignore" give 512 + 4096 = 4608; unsigned bits let layer 31 use the top one.
  unsigned bits = 0;
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) bits |= 1u << layer;
  return static_cast<int>(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[layer] = std::move(name);
}

void LayerMask::ResetStatics() { Names() = DefaultNames(); }

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& v, FieldContext&) {
  if (j.is_number_integer()) {
    // Going through long long lets 4294967295 arrive whole and wrap to -1, every bit set.
    v.value = static_cast<int>(j.get<long long>());
    return;
  }
  if (!j.is_array()) throw FieldError("expected a mask number or a list of layer names");
  unsigned bits = 0;
  for (const Json& n : j) {
    if (!n.is_string()) throw FieldError("expected layer names");
    const int layer = LayerMask::NameToLayer(n.get<std::string>());
    if (layer < 0) throw FieldError("no layer is named '" + n.get<std::string>() + "'");
    bits |= 1u << layer;
  }
  // Assigned last, so a list that throws leaves the old mask untouched.
  v.value = static_cast<int>(bits);
}

}  // namespace overhill
