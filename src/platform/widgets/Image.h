#pragma once
// A sprite or flat colour panel. Filled images draw fillAmount of themselves: Radial360 a part
// of a full turn, from the top going clockwise (countdown rings); Horizontal the left part of
// the rectangle, growing to the right (rating bars, progress bars).
#include <memory>
#include <string>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

namespace overhill {

class Picture;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Radial360, Horizontal };

class Image : public Graphic {
  OVERHILL_COMPONENT(Image)
 public:
  // Relative to assets ("sprites/panel.png"); empty: a flat colour.
  std::string sprite;
  // A picture made at run time (a downloaded advert), drawn whole in place of sprite while set.
  std::shared_ptr<const Picture> picture;
  // Written "imageType" in scene files, as "type" names the component there.
  ImageType type = ImageType::Simple;
  // How a Filled image shows its fill amount.
  FillMethod fillMethod = FillMethod::Radial360;
  // Rounded corners of a flat or sliced panel, in canvas units.
  float cornerRadius = 0;

  void Visit(Fields& f) override;

  // Always within 0..1; setting clamps.
  float fillAmount() const { return math::Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

  // The part of rect a horizontal fill covers: its left fillAmount, full height.
  UiRect HorizontalFillOf(const UiRect& rect) const;

 private:
  float fillAmount_ = 1;
};

template <>
struct FieldCodec<ImageType> {
  static void Read(const Json& j, ImageType& v, FieldContext&);
};

template <>
struct FieldCodec<FillMethod> {
  static void Read(const Json& j, FillMethod& v, FieldContext&);
};

}  // namespace overhill
