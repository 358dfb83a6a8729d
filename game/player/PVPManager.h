#pragma once
// PVPManager: what the player-versus-player modes keep that the player's state reads: the lent
// support card and the current target's managers (the league's target in mode 1, the arena's in
// mode 0). The modes' screens fill the targets.
// Beside it, what the match reads of the colosseum and the league until their screens exist:
// ColosseumManager's champion match level and PVPLeagueManager's current league index.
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

// The colosseum mode as the match reads it: the champion match level being played, 0 for none.
class ColosseumManager
{
public:
    static ColosseumManager& Instance();
    static void ResetForTests() { Instance() = ColosseumManager(); }

    int32_t get_ChampMatchLv() const { return m_ChampMatchLv; }
    void set_ChampMatchLv(int32_t level) { m_ChampMatchLv = level; }

private:
    int32_t m_ChampMatchLv = 0;
};

// The player-versus-player league as the match reads it: the player's current league index.
class PVPLeagueManager
{
public:
    static PVPLeagueManager& Instance();
    static void ResetForTests() { Instance() = PVPLeagueManager(); }

    int32_t get_PVPLeague() const { return m_PVPLeague; }
    void set_PVPLeague(int32_t league) { m_PVPLeague = league; }

private:
    int32_t m_PVPLeague = 0;
};

// The player-versus-player arena as the match reads it: the current win streak (0 until the
// arena's mode state is kept).
class PVPArenaManager
{
public:
    static PVPArenaManager& Instance();
    static void ResetForTests() { Instance() = PVPArenaManager(); }

    int32_t get_Victories() const { return m_Victories; }
    void set_Victories(int32_t streak) { m_Victories = streak; }

private:
    int32_t m_Victories = 0;
};
} // namespace game
