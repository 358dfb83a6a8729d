#pragma once
// TeamFormation: one of the player's five line-ups (forwards, midfielders, defenders, goalkeeper,
// ace, PvP support card) and its wire form Team; TeamFormationManager: the line-ups by team number
// and the main team.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "game/messages/Messages.gen.h"
#include "game/tables/PositionsRows.gen.h" // eChPosition

namespace game
{
class TeamFormation
{
public:
    static constexpr int kTeamCount = 5;
    static constexpr int kSlots = 10; // three lines of three, then the goalkeeper
    static constexpr int kLineSlots = 3;

    // The wire slot of a position and line index: line + (position - 1) * 3.
    static int SlotIndex(eChPosition position, int line) { return line + (static_cast<int>(position) - 1) * 3; }

    int32_t TeamNo() const { return m_TeamNo; }
    void set_TeamNo(int32_t teamNo) { m_TeamNo = teamNo; }
    // The card handle in a position's line (0 = empty); the goalkeeper has line 0 only.
    int64_t GetCard(eChPosition position, int line) const;
    void SetCard(eChPosition position, int line, int64_t handle);
    // The ace as its wire slot, or none.
    std::optional<int> AceSlot() const { return m_AceSlot; }
    void SetAce(eChPosition position, int line) { m_AceSlot = SlotIndex(position, line); }
    void ClearAce() { m_AceSlot.reset(); }
    int64_t get_PVPSupportHandle() const { return m_PvpSupport; }
    void SetPVPCardData(int64_t handle) { m_PvpSupport = handle; }

    // Takes a Team: number iTeamId + 1, the slots by the slot rule, the ace when iAceIndex is 0-9.
    void FromServerData(const Team& team);
    // Fills a Team; without an ace iAceIndex is 0.
    void ToServerData(Team& team) const;
    // The line-up's capacity rating (the least form until the stat formulas exist: 0).
    int32_t CalcTeamCapacity() const { return 0; }

private:
    int32_t m_TeamNo = 0;
    std::array<int64_t, kSlots> m_Slots{};
    std::optional<int> m_AceSlot;
    int64_t m_PvpSupport = 0;
};

class TeamFormationManager
{
public:
    // Formations by team number (1-5).
    std::map<int32_t, TeamFormation>& FormationList() { return m_Formations; }
    // The existing or a new formation for 1-5; null otherwise.
    TeamFormation* GetFormation(int32_t teamNo);
    int32_t MainTeamIdx() const { return m_MainTeamIdx; }
    void set_MainTeamIdx(int32_t teamNo) { m_MainTeamIdx = teamNo; }
    int64_t PvpSupportCardId() const { return m_PvpSupportCardId; }
    void set_PvpSupportCardId(int64_t handle) { m_PvpSupportCardId = handle; }

    // The team last chosen for play.
    int32_t CurTeamIdx() const { return m_CurTeamIdx; }
    // Reads it from the per-user preference "PlayTeamIdx" (1 when none is stored).
    void LoadCurTeamIdx();

    // Marks a line-up changed, to be saved by the next Save.
    void SetChanged(int32_t teamNo) { m_Changed.insert(teamNo); }
    const std::set<int32_t>& ChangedTeams() const { return m_Changed; }
    // Hands `send` one CS_UpdateTeam per changed line-up, only while the connection is active
    // (the changes are then forgotten; without a connection they wait for a later Save). The
    // request carries the line-up's rating and the card in its PvP support slot; sending team 5
    // makes that card the lent one.
    void Save(bool connectionActive, const std::function<void(CS_UpdateTeam*)>& send);

private:
    std::map<int32_t, TeamFormation> m_Formations;
    int32_t m_MainTeamIdx = 1;
    int64_t m_PvpSupportCardId = 0;
    int32_t m_CurTeamIdx = 1;
    std::set<int32_t> m_Changed;
};
} // namespace game
