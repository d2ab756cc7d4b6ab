#pragma once
// A sprite or flat colour panel. Filled images draw fillAmount of a full turn, from the top
// going clockwise (countdown rings, stat bars use Simple or Filled).
#include <string>

#include "platform/widgets/Graphic.h"

namespace overhill {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
  OVERHILL_COMPONENT(Image)
 public:
  // Relative to assets ("sprites/panel.png"); empty: a flat colour.
  std::string sprite;
  // Written "imageType" in scene files, as "type" names the component there.
  ImageType type = ImageType::Simple;
  // Rounded corners of a flat or sliced panel, in canvas units.
  float cornerRadius = 0;

  void Visit(Fields& f) override;

  // Always within 0..1; setting clamps.
  float fillAmount() const { return math::Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

 private:
  float fillAmount_ = 1;
};

template <>
struct FieldCodec<ImageType> {
  static void Read(const Json& j, ImageType& v, FieldContext&);
};

}  // namespace overhill
