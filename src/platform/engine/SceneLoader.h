#pragma once
// Builds objects from scene and prefab files:
//   {"version": 1, "objects": [ {object}, ... ]}      a scene
//   {"version": 1, "object": {object}}                 a prefab
// An object: name, active, tag, layer, position, rotation (Euler degrees), scale,
// components [{"type": ..., "enabled": ..., fields}], children [...], and optionally
// "prefab": "path.json" to start from that file's object (the other keys then override).
// With "buildWhenActive": true (and a "name", and "active": false) the prefab is read and
// built into the object the first time it is active: a scene's levels, of which it plays one.
// A bad file fails with a SceneError naming the file, the object path and the field.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fields.h"

namespace overhill {

class Transform;
class GameObject;

struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int kSceneFormatVersion = 1;

class SceneLoader {
 public:
  // The deepest a data file's JSON may nest, and objects their children (embedded prefabs
  // included); the game's own files stay far below both.
  static constexpr int kMaxJsonDepth = 256;
  static constexpr int kMaxObjectDepth = 64;

  // The folder asset paths are relative to.
  static void SetAssetsDir(std::string dir);
  static const std::string& AssetsDir();
  static std::string AssetPath(const std::string& relative);

  // Reads and parses a JSON data file; checks its "version".
  static Json ReadFile(const std::string& relativePath);
  // The same, shared: while KeepParsedFiles is on, each file is read and parsed once and the
  // document kept (by its full path) for every later load, as a program that loads the same
  // scene over and over wants; off (the default), nothing is kept.
  static std::shared_ptr<const Json> ReadShared(const std::string& relativePath);
  static void KeepParsedFiles(bool keep);

  // Builds every object of a scene file into the given scene and wakes them. Returns roots.
  static std::vector<GameObject*> LoadSceneFile(const std::string& relativePath, int scene);
  // Builds from an already parsed scene document (tests).
  static std::vector<GameObject*> LoadSceneJson(const Json& doc, const std::string& label,
                                                int scene);
  // Builds one copy of a prefab's object under parent (or at the root of scene) and wakes it.
  static GameObject* BuildPrefab(const Json& object, const std::string& label, Transform* parent,
                                 int scene, const Vector3* position, const Quaternion* rotation);
};

}  // namespace overhill
