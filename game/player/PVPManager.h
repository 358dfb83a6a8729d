#pragma once
// PVPManager: what the player-versus-player modes keep that the player's state reads: the lent
// support card and the current target's managers (the league's target in mode 1, the arena's in
// mode 0). The modes' screens fill the targets.
#include <cstdint>
#include <vector>

#include "game/player/HeldCards.h"
#include "game/player/RootedAllocator.h"
#include "game/tables/SkillsRows.gen.h" // eSKEFFECT

namespace game
{
class PVPManager
{
public:
    static constexpr int32_t kModeArena = 0;
    static constexpr int32_t kModeLeague = 1;

    static PVPManager& Instance();
    static void ResetForTests();

    int64_t SupportCardID() const { return m_SupportCardID; }
    void set_SupportCardID(int64_t handle) { m_SupportCardID = handle; }
    int32_t Mode() const { return m_Mode; }
    void set_Mode(int32_t mode) { m_Mode = mode; }
    // The manager cards of the league's and the arena's current target (other players' cards,
    // kept where the collector sees them).
    using CardList = std::vector<InvenCardRef, RootedAllocator<InvenCardRef>>;
    CardList& LeagueTargetManagers() { return m_LeagueTargetManagers; }
    CardList& ArenaTargetManagers() { return m_ArenaTargetManagers; }

    // The sum of the effect over the current target's managers' talents; 0 in any other mode.
    int32_t GetValuePVPTargetByAllManager(eSKEFFECT eEffect) const;

private:
    int64_t m_SupportCardID = 0;
    int32_t m_Mode = kModeArena;
    CardList m_LeagueTargetManagers;
    CardList m_ArenaTargetManagers;
};
} // namespace game
