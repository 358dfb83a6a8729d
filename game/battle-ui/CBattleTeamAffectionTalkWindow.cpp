/*
 * Registers the class by name alone, without fields or methods.
 */
#include "game/battle-ui/CBattleTeamAffectionTalkWindow.h"

namespace game
{
void CBattleTeamAffectionTalkWindow::Register(brask::ClassBuilder<CBattleTeamAffectionTalkWindow>& c)
{
    c.Name("", "CBattleTeamAffectionTalkWindow");
}
} // namespace game
