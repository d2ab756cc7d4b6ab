/*
 * Loads an image's fields from scene data and works out the area of a horizontal fill. Both enum
 * readers share one lookup that accepts a name or an index, and throw a FieldError on anything
 * else.
 */
#include "platform/widgets/Image.h"

#include <array>

namespace overhill {
namespace {

// Scene files name an enumeration's value or give its number.
template <typename E, std::size_t N>
bool ReadEnum(const Json& j, E& v, const std::array<const char*, N>& names) {
  // The range is checked before the cast: with three names, 3 is refused and v keeps its old
  // value.
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(N)) {
    v = static_cast<E>(j.get<int>());
    return true;
  }
  if (j.is_string())
    for (std::size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) {
        // The index becomes the value, so the names must stay in the enum's declaration order.
        v = static_cast<E>(i);
        return true;
      }
  return false;
}

}  // namespace

void Image::Visit(Fields& f) {
  Graphic::Visit(f);
  f("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("cornerRadius", cornerRadius)(
      "fillAmount", fillAmount_);
  // Scene values outside 0..1 are held clamped like any other set.
  fillAmount_ = math::Clamp01(fillAmount_);
}

UiRect Image::HorizontalFillOf(const UiRect& rect) const {
  UiRect filled = rect;
  // With min.x 100, width 200 and fillAmount 0.25, the right edge lands at 150.
  filled.max.x = rect.min.x + rect.size().x * fillAmount();
  return filled;
}

void FieldCodec<ImageType>::Read(const Json& j, ImageType& v, FieldContext&) {
  static constexpr std::array<const char*, 3> kNames = {"Simple", "Sliced", "Filled"};
  if (!ReadEnum(j, v, kNames)) throw FieldError("expected \"Simple\", \"Sliced\" or \"Filled\"");
}

void FieldCodec<FillMethod>::Read(const Json& j, FillMethod& v, FieldContext&) {
  static constexpr std::array<const char*, 2> kNames = {"Radial360", "Horizontal"};
  if (!ReadEnum(j, v, kNames)) throw FieldError("expected \"Radial360\" or \"Horizontal\"");
}

}  // namespace overhill
