#pragma once
// The script classes of the skills (game/skills, built into the game_match library), registered with
// the script runtime by one call at start-up, so that a scene or a name finds each of them in every
// program that links the library.

namespace game
{
void RegisterGameSkillsClasses();
} // namespace game
