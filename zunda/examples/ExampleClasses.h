#pragma once
// The example components as the player knows them: asking for each class registers it with the
// script runtime, so an examples scene's script assets find them. Called where the player and the
// play-data generator prepare the game's classes.
namespace zunda
{
void RegisterExampleClasses();
} // namespace zunda
