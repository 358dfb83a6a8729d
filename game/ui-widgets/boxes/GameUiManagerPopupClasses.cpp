#include "game/ui-widgets/boxes/GameUiManagerPopupClasses.h"

// Each source file of the library lists its own classes at its end.
namespace game
{
void RegisterManagerUseSkillPopupClasses();
} // namespace game

void game::RegisterGameUiManagerPopupClasses()
{
    ::game::RegisterManagerUseSkillPopupClasses();
}
