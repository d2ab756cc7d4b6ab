#pragma once
// The kind of a level; one entry per level in LevelHandler::modes.
namespace overhill {

enum class GameMode { Classic = 0, challenge = 1, multiplay = 2, help = 3 };

}  // namespace overhill
