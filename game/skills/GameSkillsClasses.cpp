#include "game/skills/GameSkillsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterBattleSkillManagerClasses();
void RegisterSKTarBaseClasses();
} // namespace game

void game::RegisterGameSkillsClasses()
{
    ::game::RegisterBattleSkillManagerClasses();
    ::game::RegisterSKTarBaseClasses();
}
