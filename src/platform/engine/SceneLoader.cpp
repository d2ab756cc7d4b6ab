/*
 * Turns JSON scene and prefab files into live objects. A file is read, capped in depth, parsed and
 * checked for its version; a Builder then walks the object descriptions recursively, creating
 * objects, loading component fields and starting a nested Builder for an embedded prefab. Steps
 * put off during the walk run once the objects they may refer to exist, and after that the world
 * wakes the objects. The builders of one load share one list of built objects, so a failure at any
 * level drops the whole load. Prefabs are cached by path, and their documents can be let go and
 * read again.
 */
#include "SceneLoader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "ComponentRegistry.h"
#include "GameObject.h"
#include "JsonDepth.h"
#include "JsonReadAhead.h"
#include "Log.h"
#include "Prefab.h"
#include "World.h"

namespace overhill {

namespace detail {
// A path that finds nothing throws FieldError, which the Builder turns into a SceneError naming
// the object and component.
GameObject* ResolveRef(FieldContext& ctx, const std::string& path, GameObject* self) {
  GameObject* go = ctx.FindByPath(path, self);
  if (!go) throw FieldError("no object at path '" + path + "'");
  return go;
}
}  // namespace detail

namespace {

std::string& AssetsDirStorage() {
  static std::string dir = "assets";
  return dir;
}

// ApplyObject refuses a key outside this list, so a misspelt key fails the load instead of being
// ignored. A new object key has to be added here too.
const std::vector<std::string> kObjectKeys = {"name",     "active",    "tag",        "layer",
                                              "position", "rotation",  "scale",      "components",
                                              "children", "prefab",    "buildWhenActive"};
// The keys of an embedding object that override its prefab's root once that is built.
const std::vector<std::string> kOverrideKeys = {"name",     "tag",      "layer",
                                                "position", "rotation", "scale"};

// Walks up the parents, putting each name in front: a Wheel under Car under Level gives
// "Level/Car/Wheel".
std::string ObjectPath(const GameObject* go) {
  std::string path = go->name;
  for (const Transform* t = go->transform().parent(); t; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

void DropBuilt(const std::vector<GameObject*>& built) {
  // A half-built file leaves nothing behind.
  for (GameObject* go : built) World::Get().RequestDestroy(go);
  World::Get().FlushDestroyed();
}

// Builds the objects of one file; references resolve among them.
class Builder : public FieldContext {
 public:
  // The label is copied into label_ before it is moved into files_. Members are initialised in the
  // order they are declared, so label_ must stay declared ahead of files_. The built list is held
  // by reference and must outlive the Builder.
  Builder(std::string label, int scene, std::vector<GameObject*>& built)
      : label_(label), scene_(scene), built_(built), files_{std::move(label)} {}

  // A path is "." for the object itself, "./x" for something below it, or starts with the name of
  // one of this Builder's roots: "Car/Wheel" looks for Wheel below a root named Car. When roots
  // share a name, the search moves on to the next if the first has no such child.
  GameObject* FindByPath(const std::string& path, GameObject* self) override {
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0) {
      Transform* t = self ? self->transform().Find(path.substr(2)) : nullptr;
      return t ? t->gameObject() : nullptr;
    }
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* root : roots_) {
      if (root->name != head) continue;
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  }
  GameObject* Current() override { return current_; }
  void Defer(std::function<void()> step) override {
    // The object, component and field are stored with the step, because the walk has moved on by
    // the time it runs and an error must still name them.
    deferred_.push_back({std::move(step), current_, componentType_, field_});
  }
  void SetCurrentField(const std::string& name) override { field_ = name; }
  std::string AssetPath(const std::string& relative) override {
    return SceneLoader::AssetPath(relative);
  }
  const Prefab* LoadPrefab(const std::string& relative) override {
    try {
      return Prefab::Load(relative);
    } catch (const SceneError& e) {
      // Rethrown as the type that AddComponent and RunDeferred catch, so the message gains the
      // object and component whose field named the prefab.
      throw FieldError(e.what());
    }
  }

  GameObject* Build(const Json& desc, Transform* parent) {
    const GameObject* above = parent ? parent->gameObject() : nullptr;
    if (!desc.is_object()) Fail(above, "", "an object must be a JSON object");
    // Depth counts across embedded prefabs, so no chain of files can exhaust the stack.
    if (depth_ >= SceneLoader::kMaxObjectDepth)
      Fail(above, "", "objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                          " levels");
    // Lowers the count again on a throw as well as on a return.
    struct Deeper {
      int& d;
      explicit Deeper(int& depth) : d(++depth) {}
      ~Deeper() { --d; }
    } deeper(depth_);
    GameObject* go = nullptr;
    if (BuiltWhenActive(desc, above)) {
      go = BuildStandIn(desc, parent);
    } else if (auto p = desc.find("prefab"); p != desc.end()) {
      if (!p->is_string()) Fail(above, "", "\"prefab\" must be a path");
      const Prefab* prefab = nullptr;
      try {
        prefab = Prefab::Load(p->get<std::string>());
      } catch (const SceneError& e) {
        Fail(above, "", e.what());
      }
      // With a.json embedding b.json and b.json embedding a.json, files_ is a, b when the second a
      // is met; the match stops the build and chain spells out a -> b -> a.
      std::vector<std::string> chain = files_;
      chain.push_back(prefab->path());
      if (std::find(files_.begin(), files_.end(), prefab->path()) != files_.end()) {
        std::string cycle;
        for (const std::string& f : chain) cycle += (cycle.empty() ? "" : " -> ") + f;
        Fail(above, "", "prefab '" + prefab->path() + "' includes itself: " + cycle);
      }
      Builder inner(prefab->path(), scene_, built_);
      inner.files_ = std::move(chain);
      // The embedding object and the prefab's root are one object, already counted here and
      // counted again by inner.Build. Starting one lower cancels that: at depth_ 3 the inner
      // builder starts at 2 and its root is back at 3.
      inner.depth_ = depth_ - 1;
      std::shared_ptr<const Json> object;
      try {
        // Held for the whole build, since the walk refers into the document while the cached
        // prefab may let go of its own pointer.
        object = prefab->object();
      } catch (const SceneError& e) {
        Fail(above, "", e.what());
      }
      go = inner.Build(*object, parent);
      // Build registers only objects without a parent, so an embedded root is added here for the
      // prefab's own references to find.
      inner.roots_.push_back(go);
      // Must come before ApplyObject below, which may rename the root: the prefab's references
      // look for the name its own file gives.
      inner.RunDeferred();
      // Built once here; a scene embeds many large prefabs, one after another.
      prefab->Release();
      // The prefab has let go, so this may be the last holder; the tree is then freed on another
      // thread where the build has threads.
      JsonReadAhead::Release(std::move(object));
    } else {
      go = World::Get().NewObject(desc.value("name", std::string("GameObject")), scene_, true);
      // Listed at once, before a later step can throw, so a failed load can drop it.
      built_.push_back(go);
      if (parent) go->transform().SetParent(parent, false);
    }
    // Registered before its keys are applied, so a lookup made while its components load can
    // already find it.
    if (!parent) roots_.push_back(go);
    // For an embedded prefab, keys such as name and position replace what the prefab set, while
    // components and children are added to those it built.
    ApplyObject(go, desc);
    return go;
  }

  // An embedded prefab marked "buildWhenActive" (a scene's levels, of which it plays one).
  bool BuiltWhenActive(const Json& desc, const GameObject* above) {
    // Checks as well as answers: a true marker also demands a prefab path, a name and "active":
    // false, while false counts the same as no marker.
    const auto it = desc.find("buildWhenActive");
    if (it == desc.end()) return false;
    if (!it->is_boolean()) Fail(above, "", "'buildWhenActive' must be true or false");
    if (!it->get<bool>()) return false;
    const auto prefab = desc.find("prefab");
    if (prefab == desc.end() || !prefab->is_string())
      Fail(above, "", "'buildWhenActive' is for an object made from a \"prefab\"");
    // The prefab is not read yet and cannot supply a name, but references to the object resolve by
    // name during this load.
    const auto name = desc.find("name");
    if (name == desc.end() || !name->is_string())
      Fail(above, "", "an object built when first active needs its \"name\" beside its prefab");
    const auto active = desc.find("active");
    if (active == desc.end() || *active != false)
      Fail(above, "", "an object built when first active starts inactive (\"active\": false)");
    return true;
  }

  // An inactive object of the embedding's name, keys, components and children; its prefab is
  // read and built into it the first time it is active, so references to it resolve now and
  // a prefab never played is never read.
  GameObject* BuildStandIn(const Json& desc, Transform* parent) {
    GameObject* go = World::Get().NewObject(desc["name"].get<std::string>(), scene_, true);
    built_.push_back(go);
    if (parent) go->transform().SetParent(parent, false);
    Json overrides = Json::object();
    for (const std::string& key : kOverrideKeys)
      if (auto it = desc.find(key); it != desc.end()) overrides[key] = *it;
    // Captured by value, since this Builder is gone, and the document may be, when the object
    // first becomes active.
    go->BuildWhenActive([path = desc["prefab"].get<std::string>(), overrides = std::move(overrides),
                         files = files_, depth = depth_, scene = scene_](GameObject& into) {
      BuildInto(into, path, overrides, files, depth, scene);
    });
    return go;
  }

  static void BuildInto(GameObject& into, const std::string& path, const Json& overrides,
                        const std::vector<std::string>& files, int depth, int scene) {
    std::vector<GameObject*> built;
    try {
      const Prefab* prefab = Prefab::Load(path);
      Builder inner(prefab->path(), scene, built);
      inner.files_ = files;
      inner.files_.push_back(prefab->path());
      // Not one less, as in Build: the root goes straight to ApplyObject and is not counted a
      // second time.
      inner.depth_ = depth;
      if (std::find(files.begin(), files.end(), prefab->path()) != files.end())
        inner.Fail(&into, "", "prefab '" + prefab->path() + "' includes itself");
      std::shared_ptr<const Json> object = prefab->object();
      if (!object->is_object()) inner.Fail(&into, "", "an object must be a JSON object");
      // The prefab's own references name its root by the root's name.
      inner.roots_.push_back(&into);
      // The root's own "active" is skipped, so the prefab cannot switch off the object whose
      // activation started this build.
      inner.ApplyObject(&into, *object, /*withActive=*/false);
      // Runs while the root still carries the prefab's own name, before the overrides rename it.
      inner.RunDeferred();
      prefab->Release();
      JsonReadAhead::Release(std::move(object));
      inner.ApplyObject(&into, overrides);
    } catch (const SceneError& e) {
      DropBuilt(built);
      // EndBuilding is called after a failure too and must not be given objects already dropped.
      built.clear();
      Log::Errorf("{}", e.what());
    }
    World::Get().EndBuilding(built);
  }

  void RunDeferred() {
    for (auto& d : deferred_) {
      // Restores what was current when the step was deferred, so a step that asks for Current()
      // gets its own object.
      current_ = d.object;
      componentType_ = d.componentType;
      try {
        d.step();
      } catch (const FieldError& e) {
        Fail(d.object, d.componentType, "field '" + d.field + "': " + e.what());
      }
    }
    deferred_.clear();
  }

  std::vector<GameObject*> roots_;

 private:
  struct Deferred {
    std::function<void()> step;
    GameObject* object;
    std::string componentType;
    std::string field;
  };

  [[noreturn]] void Fail(const GameObject* go, const std::string& component,
                         const std::string& what) {
    // A null object or an empty component leaves its part out; with both, the text reads like
    // "menu.json: object 'Car/Wheel': component Light: ...".
    std::string msg = label_;
    if (go) msg += ": object '" + ObjectPath(go) + "'";
    if (!component.empty()) msg += ": component " + component;
    throw SceneError(msg + ": " + what);
  }

  template <typename T>
  void ReadTransformValue(GameObject* go, const Json& desc, const char* key, T apply) {
    auto it = desc.find(key);
    // An absent key leaves the value as it is, so an embedding object changes only what it names.
    if (it == desc.end()) return;
    Vector3 v;
    try {
      ReadFloats<3>(*it, &v.x);
    } catch (const FieldError& e) {
      Fail(go, "", std::string("'") + key + "': " + e.what());
    }
    apply(v);
  }

  void ApplyObject(GameObject* go, const Json& desc, bool withActive = true) {
    for (auto& [key, value] : desc.items()) {
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
        Fail(go, "", "unknown key '" + key + "'");
    }
    // Set first, whatever the order in the file, so errors in the later keys report the object
    // under its new name.
    if (auto it = desc.find("name"); it != desc.end()) {
      if (!it->is_string()) Fail(go, "", "'name' must be a text");
      go->name = it->get<std::string>();
    }
    if (auto it = desc.find("tag"); it != desc.end()) {
      if (!it->is_string()) Fail(go, "", "'tag' must be a text");
      go->tag = it->get<std::string>();
    }
    if (auto it = desc.find("layer"); it != desc.end()) {
      // Compared as 64 bits, so a number too large for an int is refused instead of wrapping:
      // 4294967296 would otherwise turn into 0.
      if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)
        Fail(go, "", "'layer' must be a whole number from 0 to 31");
      go->layer = it->get<int>();
    }
    ReadTransformValue(go, desc, "position", [&](Vector3 v) { go->transform().SetLocalPosition(v); });
    ReadTransformValue(go, desc, "rotation", [&](Vector3 v) { go->transform().SetLocalEulerAngles(v); });
    ReadTransformValue(go, desc, "scale", [&](Vector3 v) { go->transform().SetLocalScale(v); });
    if (auto it = desc.find("active"); withActive && it != desc.end()) {
      if (!it->is_boolean()) Fail(go, "", "'active' must be true or false");
      go->SetActive(it->get<bool>());
    }
    if (auto it = desc.find("components"); it != desc.end()) {
      if (!it->is_array()) Fail(go, "", "'components' must be an array");
      // The children listed below do not exist yet, so a component's reference to one of them can
      // resolve only in a deferred step.
      for (const Json& c : *it) AddComponent(go, c);
    }
    if (auto it = desc.find("children"); it != desc.end()) {
      if (!it->is_array()) Fail(go, "", "'children' must be an array");
      for (const Json& child : *it) Build(child, &go->transform());
    }
  }

  void AddComponent(GameObject* go, const Json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      Fail(go, "", "each component needs a \"type\"");
    const std::string type = c["type"].get<std::string>();
    auto comp = ComponentRegistry::Get().Create(type);
    if (!comp) Fail(go, "", "unknown component type '" + type + "'");
    // Taken before the move below leaves comp empty.
    Component* raw = comp.get();
    go->AttachComponent(std::move(comp));
    if (auto e = c.find("enabled"); e != c.end()) {
      if (!e->is_boolean()) Fail(go, type, "'enabled' must be true or false");
      raw->SetEnabled(e->get<bool>());
    }
    current_ = go;
    componentType_ = type;
    Fields fields(Fields::Mode::Load, &c, this);
    try {
      raw->Visit(fields);
    } catch (const FieldError& e) {
      Fail(go, type, e.what());
    }
    for (auto& [key, value] : c.items()) {
      if (key == "type" || key == "enabled") continue;
      const auto& used = fields.used();
      // A key that Visit did not use fails the load, so a misspelt field does not quietly keep its
      // default.
      if (std::find(used.begin(), used.end(), key) == used.end())
        Fail(go, type, "unknown field '" + key + "'");
    }
    componentType_.clear();
  }

  std::string label_;
  int scene_;
  std::vector<GameObject*>& built_;
  // The files being built, outermost first: a prefab already among them is a cycle.
  std::vector<std::string> files_;
  int depth_ = 0;
  std::vector<Deferred> deferred_;
  // What is being loaded at the moment, for Defer to store and for errors to name.
  GameObject* current_ = nullptr;
  std::string componentType_;
  std::string field_;
};

void CheckVersion(const Json& doc, const std::string& label) {
  if (!doc.is_object() || !doc.contains("version"))
    throw SceneError(label + ": missing \"version\"");
  if (!doc["version"].is_number_integer() || doc["version"].get<int>() != kSceneFormatVersion)
    throw SceneError(label + ": unsupported version (this build reads version " +
                     std::to_string(kSceneFormatVersion) + ")");
}


}  // namespace

void SceneLoader::SetAssetsDir(std::string dir) { AssetsDirStorage() = std::move(dir); }
const std::string& SceneLoader::AssetsDir() { return AssetsDirStorage(); }
std::string SceneLoader::AssetPath(const std::string& relative) {
  // With the folder "assets", "menu.json" becomes "assets/menu.json"; a path with a leading slash
  // is used unchanged.
  if (!relative.empty() && relative[0] == '/') return relative;
  return AssetsDirStorage() + "/" + relative;
}

// Also runs on the read-ahead threads. The prefab cache and the kept documents have no lock, so
// this must not touch them.
Json SceneLoader::ReadFile(const std::string& relativePath) {
  const std::string full = AssetPath(relativePath);
  std::ifstream in(full);
  if (!in) throw SceneError(relativePath + ": cannot open " + full);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = std::move(ss).str();
  // Caught before the parser, whose error for blank text would not say that the file is empty.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    throw SceneError(relativePath + ": the file is empty; it needs a JSON object with a "
                     "\"version\"");
  // Nesting is capped before parsing, before a deep tree exists to walk or destroy.
  if (JsonDepth::Of(text) > kMaxJsonDepth)
    throw SceneError(relativePath + ": nests deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels");
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw SceneError(relativePath + ": not valid JSON: " + e.what());
  }
  CheckVersion(doc, relativePath);
  return doc;
}

namespace {

// Documents by full path, added only while keep is on and held until it is turned off.
struct ParsedFiles {
  bool keep = false;
  std::map<std::string, std::shared_ptr<const Json>> byPath;
};

ParsedFiles& Parsed() {
  static ParsedFiles parsed;
  return parsed;
}

}  // namespace

std::shared_ptr<const Json> SceneLoader::ReadShared(const std::string& relativePath) {
  ParsedFiles& parsed = Parsed();
  const std::string full = AssetPath(relativePath);
  // Taken even when a kept document will be used, because taking it also removes the entry from
  // the read-ahead list.
  std::shared_ptr<const Json> ahead = JsonReadAhead::Take(full);
  const auto read = [&] { return ahead ? ahead : std::make_shared<const Json>(ReadFile(relativePath)); };
  if (!parsed.keep) return read();
  std::shared_ptr<const Json>& doc = parsed.byPath[full];
  // If the read throws, the entry stays null and the next call tries again.
  if (!doc) doc = read();
  return doc;
}

void SceneLoader::KeepParsedFiles(bool keep) {
  Parsed().keep = keep;
  if (!keep) Parsed().byPath.clear();
}

std::vector<GameObject*> SceneLoader::LoadSceneFile(const std::string& relativePath, int scene) {
  std::shared_ptr<const Json> doc = ReadShared(relativePath);
  std::vector<GameObject*> roots = LoadSceneJson(*doc, relativePath, scene);
  // The deferred steps have run too, so nothing in this load needs the tree any more.
  JsonReadAhead::Release(std::move(doc));
  return roots;
}

std::vector<GameObject*> SceneLoader::LoadSceneJson(const Json& doc, const std::string& label,
                                                    int scene) {
  // ReadFile has checked a document from a file, but JSON passed in directly has had no check yet.
  CheckVersion(doc, label);
  if (!doc.contains("objects") || !doc["objects"].is_array())
    throw SceneError(label + ": a scene needs an \"objects\" array");
  std::vector<GameObject*> built;
  Builder builder(label, scene, built);
  try {
    for (const Json& desc : doc["objects"]) builder.Build(desc, nullptr);
    // Waits for all top-level objects, so the first in the file can refer to the last.
    builder.RunDeferred();
  } catch (...) {
    DropBuilt(built);
    throw;
  }
  // The list holds children as well as roots, and nothing is woken until the whole scene has been
  // built.
  World::Get().Wake(built);
  return builder.roots_;
}

GameObject* SceneLoader::BuildPrefab(const Json& object, const std::string& label,
                                     Transform* parent, int scene, const Vector3* position,
                                     const Quaternion* rotation) {
  std::vector<GameObject*> built;
  Builder builder(label, scene, built);
  GameObject* go = nullptr;
  try {
    // Built without the parent, so that Build registers it as a root and the prefab's references
    // can find it; the parent is attached afterwards.
    go = builder.Build(object, nullptr);
    builder.RunDeferred();
  } catch (...) {
    DropBuilt(built);
    throw;
  }
  if (parent) go->transform().SetParent(parent, false);
  // Placed after the parent is attached and before Wake, so components wake with the object where
  // it was asked to be.
  if (position) go->transform().SetPosition(*position);
  if (rotation) go->transform().SetRotation(*rotation);
  World::Get().Wake(built);
  return go;
}

// ---- prefabs ----

namespace {
// A map's nodes stay put as others are added, so the pointers Load hands out hold until
// ClearCache.
std::map<std::string, Prefab>& PrefabCache() {
  static std::map<std::string, Prefab> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const Json> Prefab::ReadObject(const std::string& relativePath) {
  const std::shared_ptr<const Json> doc = SceneLoader::ReadShared(relativePath);
  const auto object = doc->find("object");
  if (object == doc->end() || !object->is_object())
    throw SceneError(relativePath + ": a prefab needs an \"object\"");
  // Points at the "object" member but owns the whole document, which lives as long as this pointer
  // does.
  return std::shared_ptr<const Json>(doc, &*object);  // shares the document
}

const Prefab* Prefab::Load(const std::string& relativePath) {
  auto& cache = PrefabCache();
  if (auto it = cache.find(relativePath); it != cache.end()) return &it->second;
  Prefab p;
  p.path_ = relativePath;
  p.fromFile_ = true;
  // Read into a local first, so a file that fails to read leaves no entry in the cache.
  p.object_ = ReadObject(relativePath);
  return &(cache[relativePath] = std::move(p));
}

const Prefab* Prefab::FromJson(const std::string& label, Json object) {
  Prefab p;
  p.path_ = label;
  p.object_ = std::make_shared<const Json>(std::move(object));
  // A label used before is assigned in place: pointers handed out earlier now show the new
  // template.
  return &(PrefabCache()[label] = std::move(p));
}

std::shared_ptr<const Json> Prefab::object() const {
  // Empty after Release, which spares prefabs made from memory; path_ is then the file to read
  // again.
  if (!object_) object_ = ReadObject(path_);
  return object_;
}

void Prefab::Release() const {
  if (fromFile_) object_.reset();
}

void Prefab::ReleaseDocuments() {
  for (const auto& [path, prefab] : PrefabCache()) prefab.Release();
}

void Prefab::ClearCache() { PrefabCache().clear(); }

GameObject* Instantiate(const Prefab& prefab) {
  // The temporary pointer from object() lives until BuildPrefab returns, so the template survives
  // a release during the build.
  return SceneLoader::BuildPrefab(*prefab.object(), prefab.path(), nullptr,
                                  World::Get().activeScene, nullptr, nullptr);
}
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
  return SceneLoader::BuildPrefab(*prefab.object(), prefab.path(), nullptr,
                                  World::Get().activeScene, &position, &rotation);
}
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  // The copy joins its parent's scene, or the active one when the parent is null.
  return SceneLoader::BuildPrefab(*prefab.object(), prefab.path(), parent,
                                  parent ? parent->gameObject()->sceneHandle()
                                         : World::Get().activeScene,
                                  nullptr, nullptr);
}

}  // namespace overhill
