/*
 * Describes the lobby's buff list widget to the class library at startup, exposing its two refresh
 * methods under their names.
 */
#include "game/player/LobbyBadges.h"

namespace game
{
void CMainBuffItemList::Register(brask::ClassBuilder<CMainBuffItemList>& c)
{
    c.Name("", "CMainBuffItemList")
        .Method("UpdateBuffItemRemainTime", &CMainBuffItemList::UpdateBuffItemRemainTime)
        .Method("UpdateMainBuffItemList", &CMainBuffItemList::UpdateMainBuffItemList);
}
BRASK_REGISTER_AT_STARTUP(CMainBuffItemList)
} // namespace game
