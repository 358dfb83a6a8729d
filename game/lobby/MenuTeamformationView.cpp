#include "game/lobby/MenuTeamformationView.h"

namespace game
{
void MenuTeamformationView::Register(brask::ClassBuilder<MenuTeamformationView>& c)
{
    c.Name("", "MenuTeamformationView");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuTeamformationViewClasses()
{
    brask::ClassOf<MenuTeamformationView>();
}
} // namespace game
