#pragma once
// A template of objects from a data file ({"version": 1, "object": {...}}), parsed once and
// cached; Instantiate builds a fresh copy of it.
#include <memory>
#include <string>

#include "Fields.h"

namespace overhill {

class Prefab {
 public:
  Prefab() = default;
  // Relative to the assets folder, e.g. "vehicles/jeep.json". Throws SceneError.
  static const Prefab* Load(const std::string& relativePath);
  static const Prefab* FromJson(const std::string& label, Json object);
  static void ClearCache();

  bool valid() const { return object_ != nullptr; }
  const std::string& path() const { return path_; }
  const Json& object() const { return *object_; }

 private:
  std::string path_;
  std::shared_ptr<const Json> object_;
};

// A prefab field is the file's path relative to the assets folder (or null).
template <>
struct FieldCodec<const Prefab*> {
  static void Read(const Json& j, const Prefab*& v, FieldContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError("expected the path of a prefab file");
    v = ctx.LoadPrefab(j.get<std::string>());
  }
};

}  // namespace overhill
