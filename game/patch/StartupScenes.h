#pragma once
// What the player's start-up prepares for the game's start-up scenes (call after the script
// runtime starts): the script classes the splash, patch and loading scenes are made of, and the
// game's scene loader and global objects, are known to the runtime by their names.
// Neutral header: the shell's sources include it.
#include <vector>

namespace game
{
void PrepareStartupScenes();
// The script classes screens add to objects by class name at run time: the build lists their
// script assets with its script manager, so that the names resolve in the player.
const std::vector<const char*>& ClassesAddedByName();
} // namespace game
