#pragma once
// What the player's start-up prepares for the game's start-up scenes (call after the script
// runtime starts): the script classes the splash, patch and loading scenes are made of, and the
// game's scene loader and global objects, are known to the runtime by their names.
// Neutral header: the shell's sources include it.
namespace game
{
void PrepareStartupScenes();
}
