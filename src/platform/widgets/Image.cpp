#include "platform/widgets/Image.h"

#include <array>

namespace overhill {

void Image::Visit(Fields& f) {
  Graphic::Visit(f);
  f("sprite", sprite)("imageType", type)("cornerRadius", cornerRadius)("fillAmount", fillAmount_);
  // Scene values outside 0..1 are held clamped like any other set.
  fillAmount_ = math::Clamp01(fillAmount_);
}

void FieldCodec<ImageType>::Read(const Json& j, ImageType& v, FieldContext&) {
  static constexpr std::array<const char*, 3> kNames = {"Simple", "Sliced", "Filled"};
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 3) {
    v = static_cast<ImageType>(j.get<int>());
    return;
  }
  if (j.is_string())
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (j.get<std::string>() == kNames[i]) {
        v = static_cast<ImageType>(i);
        return;
      }
  throw FieldError("expected \"Simple\", \"Sliced\" or \"Filled\"");
}

}  // namespace overhill
