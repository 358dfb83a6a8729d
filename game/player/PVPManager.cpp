#include "game/player/PVPManager.h"

#include "game/player/ManagementManager.h" // TalentEffectValue

namespace game
{
namespace
{
// Made on first use and kept for the process, like the other plain singletons.
PVPManager* s_Instance = nullptr;
} // namespace

PVPManager& PVPManager::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new PVPManager();
    return *s_Instance;
}

PVPArenaManager& PVPArenaManager::Instance()
{
    static PVPArenaManager* const s_Arena = new PVPArenaManager();
    return *s_Arena;
}

ColosseumManager& ColosseumManager::Instance()
{
    static ColosseumManager* const s_Colosseum = new ColosseumManager();
    return *s_Colosseum;
}

PVPLeagueManager& PVPLeagueManager::Instance()
{
    static PVPLeagueManager* const s_League = new PVPLeagueManager();
    return *s_League;
}

void PVPManager::ResetForTests()
{
    Instance() = PVPManager();
}

int32_t PVPManager::GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const
{
    const CardList* managers = nullptr;
    if (m_Mode == kModeLeague)
        managers = &m_LeagueTargetManagers;
    else if (m_Mode == kModeArena)
        managers = &m_ArenaTargetManagers;
    if (managers == nullptr)
        return 0;
    int32_t v = 0;
    for (const InvenCardRef& card : *managers)
        v += TalentEffectValue(RawOf(card), eEffect);
    return v;
}
} // namespace game
