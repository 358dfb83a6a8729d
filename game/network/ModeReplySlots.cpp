#include "game/network/ModeReplySlots.h"

namespace game::ModeReplySlots
{
namespace
{
const Battle* s_Battle = nullptr;
const Tables* s_Tables = nullptr;
} // namespace

void InstallBattle(const Battle* battle)
{
    s_Battle = battle;
}

const Battle* GetBattle()
{
    return s_Battle;
}

void InstallTables(const Tables* tables)
{
    s_Tables = tables;
}

Pvpseason* GetPVPSeasonInfo(int32_t seasonId)
{
    return s_Tables != nullptr ? s_Tables->pvpSeason(seasonId) : nullptr;
}

Vipstore* GetVipStore(int32_t categoryId)
{
    return s_Tables != nullptr ? s_Tables->vipStore(categoryId) : nullptr;
}

package* GetPackage(int32_t id)
{
    return s_Tables != nullptr ? s_Tables->packageRow(id) : nullptr;
}
} // namespace game::ModeReplySlots
