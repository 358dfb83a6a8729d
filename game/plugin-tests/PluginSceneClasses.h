#pragma once
// The platform test scenes' components as the player knows them: asking for each class registers
// it with the script runtime, so a test scene's script assets find them. Called where the player
// prepares the game's classes; only a --plugin-scene build has scenes that use them.
namespace game
{
void RegisterPluginSceneClasses();
} // namespace game
