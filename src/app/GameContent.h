#pragma once
// What the game scene offers, read from its files without building it: how many levels and
// how many player vehicles there are. The command line checks its choices against these.
namespace overhill {

struct GameContent {
  int levels = 0;    // entries of the level setup's allLevels
  int vehicles = 0;  // entries of the session's playerRefs

  // Reads the scene named "MainGame" in the build list (and the prefabs it embeds). Throws
  // SceneError when a file cannot be read.
  static GameContent Read();
};

}  // namespace overhill
