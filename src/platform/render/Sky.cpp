/*
 * Copies the chosen gradient and the fog settings into the shared RenderSettings, which the world
 * pass reads as it draws. Select checks and stores an index, then Apply does the copying, so a
 * field changed directly shows only after the next Apply.
 */
#include "platform/render/Sky.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderSettings.h"

namespace overhill {

void Sky::Visit(Fields& f) {
  f("materials", materials)("fogColors", fogColors)("index", index)("fog", fog)(
      "fogStartDistance", fogStartDistance)("fogEndDistance", fogEndDistance);
  f.Method("Select", this, &Sky::Select);
  f.Method("Next", this, &Sky::Next);
}

void Sky::Select(int i) {
  if (i < 0 || i >= static_cast<int>(materials.size())) {
    Log::Warningf("Sky: no material {} (it has {})", i, materials.size());
    return;
  }
  index = i;
  Apply();
}

void Sky::Next() {
  if (materials.empty()) return;
  // With three materials, index 2 gives 3 % 3 = 0, the first again.
  Select((index + 1) % static_cast<int>(materials.size()));
}

void Sky::Apply() {
  // OnEnable comes here without Select's check, and index is a loaded field that may not fit the
  // list.
  if (index < 0 || index >= static_cast<int>(materials.size())) return;
  RenderSettings::skybox = materials[index];
  RenderSettings::fog = fog;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  if (index < static_cast<int>(fogColors.size())) RenderSettings::fogColor = fogColors[index];
}

}  // namespace overhill
