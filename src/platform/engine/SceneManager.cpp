/*
 * Holds one process-wide record of the build list, the active scene and at most one requested
 * load. A request by name or index is checked against the build list and only leaves an index
 * behind; ProcessPendingLoad takes that index and hands it to LoadNow, which does the whole
 * switch. The build list must therefore be set before a scene is asked for. A bad request is
 * logged and dropped, while a bad index given straight to LoadNow throws.
 */
#include "SceneManager.h"

#include "JsonReadAhead.h"
#include "Log.h"
#include "Prefab.h"
#include "SceneLoader.h"
#include "World.h"

namespace overhill {
namespace {

// A pending of -1 means no load is requested. Handles count from 1 because a handle of 0 in active
// means no scene has been loaded.
struct SceneState {
  std::vector<std::pair<std::string, std::string>> build;
  Scene active;
  int pending = -1;
  int nextHandle = 1;
  Event<Scene, LoadSceneMode> loaded;
};

SceneState& S() {
  static SceneState s;
  return s;
}

}  // namespace

void SceneManager::SetBuildList(std::vector<std::pair<std::string, std::string>> scenes) {
  S().build = std::move(scenes);
}

void SceneManager::LoadBuildList(const std::string& relativePath) {
  Json doc = SceneLoader::ReadFile(relativePath);
  std::vector<std::pair<std::string, std::string>> list;
  if (!doc.contains("scenes") || !doc["scenes"].is_array())
    throw SceneError(relativePath + ": needs a \"scenes\" array");
  for (const Json& s : doc["scenes"]) {
    if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() ||
        !s["file"].is_string())
      throw SceneError(relativePath + ": each scene needs a \"name\" and a \"file\"");
    list.emplace_back(s["name"].get<std::string>(), s["file"].get<std::string>());
  }
  if (list.empty())
    throw SceneError(relativePath + ": the \"scenes\" list is empty; list at least the first "
                     "scene, as {\"name\": \"Startup\", \"file\": \"scenes/Startup.json\"}");
  // The list is swapped in only once every entry has passed, so a bad file leaves the current
  // build list as it was.
  SetBuildList(std::move(list));
}

int SceneManager::SceneCount() { return static_cast<int>(S().build.size()); }

int SceneManager::IndexOf(const std::string& name) {
  // Names are compared exactly, and of two equal names the lower index wins.
  for (std::size_t i = 0; i < S().build.size(); ++i)
    if (S().build[i].first == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::FileOf(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
  return S().build[static_cast<std::size_t>(buildIndex)].second;
}

void SceneManager::LoadScene(const std::string& name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Errorf("Scene '{}' couldn't be loaded because it is not in the build list", name);
    return;
  }
  // A later request in the same frame replaces this one, so only the last is loaded.
  S().pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Errorf("Scene with build index {} couldn't be loaded: the build list has {} scenes",
                buildIndex, SceneCount());
    return;
  }
  S().pending = buildIndex;
}

void SceneManager::ReadAhead(const std::string& name) {
  const int index = IndexOf(name);
  if (index >= 0) JsonReadAhead::Start(FileOf(index));
}

bool SceneManager::LoadPending() { return S().pending >= 0; }
Scene SceneManager::GetActiveScene() { return S().active; }
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::ProcessPendingLoad() {
  const int index = S().pending;
  if (index < 0) return;
  // Cleared before the load, not after: objects woken by it or sceneLoaded listeners may request
  // another scene, and that request has to survive until the next call.
  S().pending = -1;
  LoadNow(index);
}

void SceneManager::LoadNow(int buildIndex) {
  SceneState& s = S();
  if (buildIndex < 0 || buildIndex >= SceneCount())
    throw SceneError("no scene with build index " + std::to_string(buildIndex) + ": the build " +
                     "list has " + std::to_string(SceneCount()) + " (scenes/build.json)");
  World& world = World::Get();
  if (s.active.handle != 0) world.DestroyScene(s.active.handle);
  // Each load takes a fresh handle, even for the same scene: loading index 2 twice gives handles 1
  // and 2, which keeps the two sets of objects apart.
  Scene next{s.build[buildIndex].first, buildIndex, s.nextHandle++};
  // Set before the build, so code that runs as the new objects wake already sees the new scene as
  // active.
  s.active = next;
  world.activeScene = next.handle;
  SceneLoader::LoadSceneFile(s.build[buildIndex].second, next.handle);
  // What the scene will instantiate later (a vehicle, a banner) is read again then.
  Prefab::ReleaseDocuments();
  s.loaded.Invoke(next, LoadSceneMode::Single);
}

// The build list is kept, and no objects are destroyed here. Handle numbering starts again at 1.
void SceneManager::ResetStatics() {
  SceneState& s = S();
  s.active = {};
  s.pending = -1;
  s.nextHandle = 1;
  s.loaded.Clear();
  World::Get().activeScene = 0;
}

}  // namespace overhill
