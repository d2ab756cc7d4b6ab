#pragma once
// Chooses the scene's sky from a list of gradient materials, with an optional fog colour for
// each; the choice takes effect when the component is enabled and whenever Select is called.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/render/SkyMaterial.h"

namespace overhill {

class Sky : public Component {
  OVERHILL_COMPONENT(Sky)
 public:
  std::vector<SkyMaterial> materials;
  // Parallel to materials; a material without an entry leaves the fog colour alone.
  std::vector<Color> fogColors;
  int index = 0;
  bool fog = true;
  // Linear fog between these distances from the camera, in world units.
  float fogStartDistance = 150;
  float fogEndDistance = 600;

  void Visit(Fields& f) override;
  void OnEnable() override { Apply(); }

  // Makes materials[i] the scene's sky; an index out of range is logged and ignored.
  void Select(int i);
  // The material after the current one, wrapping round.
  void Next();

 private:
  void Apply();
};

}  // namespace overhill
