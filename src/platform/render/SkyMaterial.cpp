/*
 * Evaluates the two-part sky gradient and reads a sky from JSON, given inline or as a material
 * file's path.
 */
#include "platform/render/SkyMaterial.h"

#include "platform/engine/SceneLoader.h"

namespace overhill {

Color SkyMaterial::At(float t) const {
  t = math::Clamp01(t);
  // Kept off 0 and 1 so that neither division below is by zero.
  const float h = math::Clamp(horizonHeight, 0.001f, 0.999f);
  if (t <= h) return math::Lerp(top, horizon, t / h);
  return math::Lerp(horizon, bottom, (t - h) / (1 - h));
}

void FieldCodec<SkyMaterial>::Read(const Json& j, SkyMaterial& v, FieldContext& ctx) {
  if (j.is_string()) {
    Json file;
    try {
      file = SceneLoader::ReadFile(j.get<std::string>());
    } catch (const std::exception& e) {
      throw FieldError(e.what());
    }
    // A file is read over fresh defaults, an inline object over whatever v already holds.
    v = SkyMaterial{};
    v.name = j.get<std::string>();
    Fields f(Fields::Mode::Load, &file, &ctx);
    v.Visit(f);
    return;
  }
  if (!j.is_object()) throw FieldError("expected a sky material object or a material file path");
  Fields f(Fields::Mode::Load, &j, &ctx);
  v.Visit(f);
}

}  // namespace overhill
