#pragma once
// Scenes by name and build index. LoadScene takes effect at the end of the frame: the old
// scene's objects are destroyed (objects kept alive stay), the new file is built and woken,
// then sceneLoaded fires.
#include <string>
#include <vector>

#include "Event.h"

namespace overhill {

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool IsValid() const { return buildIndex >= 0; }
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
 public:
  // The build list: scene name and its file relative to the assets folder, in index order.
  static void SetBuildList(std::vector<std::pair<std::string, std::string>> scenes);
  // The build list from a data file relative to the assets folder
  //   {"version": 1, "scenes": [{"name": ..., "file": ...}, ...]}
  // in index order. Throws SceneError naming the file.
  static void LoadBuildList(const std::string& relativePath);
  static int SceneCount();

  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // Starts reading the named scene's file, and the prefabs it embeds, on a thread, for a load
  // the player is likely to ask for soon: its load then only builds. Nothing happens for a name
  // not in the build list; a file that cannot be read fails at its load, as it would have.
  static void ReadAhead(const std::string& name);
  static bool LoadPending();
  static Scene GetActiveScene();

  static Event<Scene, LoadSceneMode>& sceneLoaded();

  // The frame's end: performs a requested load. Throws SceneError when the file is bad.
  static void ProcessPendingLoad();
  // Loads at once (the first scene of a run, and tests).
  static void LoadNow(int buildIndex);
  static int IndexOf(const std::string& name);
  // The file of a build index relative to the assets folder, or "" when there is none.
  static std::string FileOf(int buildIndex);

  static void ResetStatics();
};

}  // namespace overhill
