#pragma once
// A template of objects from a data file ({"version": 1, "object": {...}}), parsed and checked
// once and cached; Instantiate builds a fresh copy of it. A prefab read from a file lets go of
// its parsed document once a scene has been built with it (a game scene embeds twenty levels,
// about 5 MiB of parsed documents, of which it plays one) and reads the file again when it is
// next used.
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

  // Lets go of the parsed documents of every prefab read from a file.
  static void ReleaseDocuments();

  bool valid() const { return object_ != nullptr || fromFile_; }
  const std::string& path() const { return path_; }
  // The template, read from its file again if it was let go. Throws SceneError when the file
  // can no longer be read.
  std::shared_ptr<const Json> object() const;
  // Lets go of the parsed document (one made from JSON in memory keeps it).
  void Release() const;

 private:
  static std::shared_ptr<const Json> ReadObject(const std::string& relativePath);

  std::string path_;
  bool fromFile_ = false;
  mutable std::shared_ptr<const Json> object_;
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
