/*
 * Counts the levels and vehicles of the scene named MainGame by walking its JSON. Read hands each
 * root object to Visit, which recurses through embedded prefabs and children and writes what it
 * finds into one shared result.
 */
#include "app/GameContent.h"

#include "platform/engine/Engine.h"

namespace overhill {
namespace {

// Deep enough for any real nesting of embedded prefabs; a deeper chain is a cycle.
constexpr int kMaxPrefabDepth = 16;

int CountOf(const Json& component, const char* field) {
  auto it = component.find(field);
  return it != component.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

// Depth grows by one per embedded prefab and not per child, so nested children do not use up the
// limit. The prefab is walked before the object's own components and children, so a count found in
// those replaces the prefab's.
void Visit(const Json& object, int depth, GameContent& out) {
  if (!object.is_object() || depth > kMaxPrefabDepth) return;
  if (auto p = object.find("prefab"); p != object.end() && p->is_string()) {
    const Json prefab = SceneLoader::ReadFile(p->get<std::string>());
    if (auto inner = prefab.find("object"); inner != prefab.end()) Visit(*inner, depth + 1, out);
  }
  if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
    for (const Json& c : *comps) {
      const std::string type = c.value("type", "");
      if (type == "GameManager") out.vehicles = CountOf(c, "playerRefs");
      else if (type == "LevelHandler") out.levels = CountOf(c, "allLevels");
    }
  }
  if (auto kids = object.find("children"); kids != object.end() && kids->is_array())
    for (const Json& child : *kids) Visit(child, depth, out);
}

}  // namespace

GameContent GameContent::Read() {
  GameContent out;
  const std::string file = SceneManager::FileOf(SceneManager::IndexOf("MainGame"));
  // With no file for the scene both counts stay 0.
  if (file.empty()) return out;
  const Json scene = SceneLoader::ReadFile(file);
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const Json& o : *objects) Visit(o, 0, out);
  return out;
}

}  // namespace overhill
