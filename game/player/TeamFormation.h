#pragma once
// The player's five line-ups.
//
//   TeamFormation         one line-up: forwards, midfielders and defenders (three slots each),
//                         the goalkeeper and the support slot, and the ace; the server's
//                         ten-slot Team record; automatic filling under the cost limit; the
//                         line-up's statistics
//   TeamFormationManager  the line-ups by team number (1-5), the current and the main team,
//                         saving changed line-ups to the server
//   TeamFormations        the list wrapper of line-ups
//
// Slots refer to the inventory's own card objects; a line-up never owns a card. After the
// inventory is rebuilt, ReloadFromInven re-resolves every slot by handle.
//
// Server slots: FW 0-2, MF 3-5, DF 6-8, GK 9 (index + line x 3 - 3); the support slot has none.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/HeldCards.h"
#include "game/player/Inventory.h"          // RootedAllocator
#include "game/tables/CharactersRows.gen.h" // Character, eChElement
#include "game/tables/PositionsRows.gen.h"  // eChPosition

namespace game
{
class InvenCard;

class TeamFormation
{
public:
    static constexpr int8_t kTeamCount = 5;
    // The player-versus-player team: the only one whose support slot automatic filling uses.
    static constexpr int8_t kPVPTeamIdx = 5;
    static constexpr int kServerSlots = 10;
    static constexpr int kLineCount = 5;
    // The line order shared by all teams; every slot search walks the lines in this order and
    // each line from index 0 upward.
    static constexpr std::array<eChPosition, kLineCount> m_Positions = {
        eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK, eChPosition::PVP};

    // Slot storage the collector scans: a slot may hold a card made here (an all-star room card)
    // that nothing else refers to.
    using Line = std::vector<InvenCardRef, RootedAllocator<InvenCardRef>>;

    TeamFormation();
    // A new empty team in rooted storage, so the collector also sees its ace.
    static std::shared_ptr<TeamFormation> New();

    int8_t get_Key() const { return m_TeamIdx; }
    int8_t get_TeamIdx() const { return m_TeamIdx; }
    void set_TeamIdx(int8_t teamIdx) { m_TeamIdx = teamIdx; }

    // ---- Slots
    // No ace; every slot, the support slot included, empty.
    void Clear();
    // The live slot array of a line; null for a position that is no line.
    Line* GetLineInfo(eChPosition pos);
    const Line* GetLineInfo(eChPosition pos) const;
    // Replaces a line's slots; the ace fields are not touched.
    void SetLineInfo(eChPosition pos, Line lineInfo);
    // None for an empty slot or a slot that does not exist.
    InvenCardRef GetCard(eChPosition pos, int idx) const;
    // Puts card (or none) into the slot; over the ace's slot the ace is cleared first. A slot that
    // does not exist is reported and left alone.
    void SetCard(InvenCardRef card, eChPosition pos, int idx);
    // Exchanges two slots of one line; an ace among them keeps being the ace at its new slot.
    void SwapCard(eChPosition pos, int idxA, int idxB);
    // The first slot that holds that very card object; NONE and -1 otherwise.
    void GetFormationPosIdx(InvenCard* card, eChPosition& pos, int& idx) const;
    bool HasCard(InvenCard* card) const;
    bool IsAce(InvenCard* card) const { return card != nullptr && card == RawOf(m_Ace); }
    // Some slot (the support slot included) holds a card of that character number.
    bool HasSameNumCard(int32_t num) const;
    // Some slot holds a card of that chain; the support slot only with bIncludePVP.
    bool HasSameChainIDCard(int32_t chain_id, bool bIncludePVP) const;
    // The first empty slot; the support slot counts only for team 5.
    void GetFirstEmptyPosIdx(eChPosition& pos, int& idx) const;
    // The first filled slot, the support slot included.
    void GetFirstExistedCardPosIdx(eChPosition& pos, int& idx) const;
    // The first free slot of the character's expert positions; without isMustMatchPos, else the
    // first empty slot.
    void GetFirstAvailablePosIdx(Character* charInfo, eChPosition& pos, int& idx, bool isMustMatchPos) const;

    // ---- Ace and handles
    InvenCardRef get_Ace() const { return m_Ace; }
    // Makes the card the ace and searches its slot.
    void set_Ace(InvenCardRef card);
    int64_t get_AceHandle() const { return HandleOf(m_Ace); }
    void set_AceHandle(int64_t handle) { set_Ace(HeldCard(handle)); }
    int32_t get_AceFormationIdx() const { return m_AceFormationIdx; }
    void set_AceFormationIdx(int32_t idx) { m_AceFormationIdx = idx; }
    eChPosition get_AcePosition() const { return m_AcePosition; }
    std::array<int64_t, 3> get_FwHandleList() const { return LineHandles(eChPosition::FW); }
    std::array<int64_t, 3> get_MfHandleList() const { return LineHandles(eChPosition::MF); }
    std::array<int64_t, 3> get_DfHandleList() const { return LineHandles(eChPosition::DF); }
    void set_FwHandleList(const std::array<int64_t, 3>& handles) { SetLineHandles(eChPosition::FW, handles); }
    void set_MfHandleList(const std::array<int64_t, 3>& handles) { SetLineHandles(eChPosition::MF, handles); }
    void set_DfHandleList(const std::array<int64_t, 3>& handles) { SetLineHandles(eChPosition::DF, handles); }
    int64_t get_GkHandle() const { return HandleOf(GetCard(eChPosition::GK, 0)); }
    void set_GkHandle(int64_t handle) { SetCard(HeldCard(handle), eChPosition::GK, 0); }
    int64_t get_PVPSupportHandle() const { return HandleOf(GetCard(eChPosition::PVP, 0)); }
    void set_PVPSupportHandle(int64_t handle) { SetCard(HeldCard(handle), eChPosition::PVP, 0); }
    void SetPVPCardData(int64_t CardHandle) { set_PVPSupportHandle(CardHandle); }
    // Takes over another team's content through handles.
    void Copy(const TeamFormation& team);
    // Re-resolves every slot and the ace through the inventory.
    void ReloadFromInven();

    // ---- Server records
    // iAceIndex < 0 keeps the ace; 10 and above keep it too and are reported.
    void FromServerData(const Team& teamData);
    // A card of an all-star room (not an inventory card) into its server slot, the room's owner
    // card as the ace. A slot of 10 or above places nothing and is reported.
    void SetCardFromBasicAllStarSlotInfo(const BasicAllStarSlotInfo& info);
    void ToServerData(Team& outTeamData) const;
    static void ToFormationPosIdxFromServerIdx(int serverIdx, eChPosition& outPos, int& outIdx);
    static uint8_t ToServerIdxFromFormationPosIdx(eChPosition pos, int idx);

    // ---- Automatic filling and statistics
    // Fills the team from the inventory's cards in deploy-priority order under the player's
    // cost limit.
    void AutoDeploy();
    // The same over a given card order and cost limit.
    void AutoDeploy(std::span<const InvenCardRef> cardsByPriority, int32_t costLimit);
    // Ch_Cost of the field slots; the support card is not counted.
    int32_t CalcCurCost() const;
    // Sum of Ch_Value over all eleven slots / 11.
    float CalcTeamCardValue() const;
    // Sum of the cards' capacity (POW + TEC + PHY + SPD) over all eleven slots.
    int32_t CalcTeamCapacity() const;
    // Sums of the cards' Attack, Defence and HitPoint over the filled slots.
    int32_t CalcTeamAttack() const;
    int32_t CalcTeamDefence() const;
    int32_t CalcTeamHitPoint() const;
    int32_t GetCardCntWithElement(eChElement element) const;
    // Filled slots, the support slot included.
    int32_t GetValidCardsCount() const;
    // The ace, else the first filled slot, else none.
    InvenCardRef GetExceptionAceCard() const;
    // The card in the slot, or for an empty slot a placeholder player of the line (not placed).
    InvenCardRef GetCardExceptionExtra(eChPosition pos, int idx, uint16_t level, eChElement element) const;
    // Before a match: every filled slot's position bonus and chain effects with this team, the
    // friend's card and the opponent's cards (and with bRecalcGameStat its game stats); the
    // support card with its line PVP.
    void CheckAllPositionBonusAndChainEff(InvenCard* friendCard, InvenCard::CardList* enemyCardList,
                                          bool bRecalcGameStat, bool bIncludePVP);

private:
    static int LineIndex(eChPosition pos);
    std::array<int64_t, 3> LineHandles(eChPosition pos) const;
    void SetLineHandles(eChPosition pos, const std::array<int64_t, 3>& handles);
    void ClearAce();
    // Refreshes the ace's slot by searching the slots.
    void FindAceSlot();
    // Every slot in line order; f(pos, idx, card) returns true to stop.
    template <class F> bool ForEachSlot(F&& f) const;

    std::array<Line, kLineCount> m_LineList;
    InvenCardRef m_Ace = nullptr;
    int32_t m_AceFormationIdx = -1;
    eChPosition m_AcePosition = eChPosition::NONE;
    int8_t m_TeamIdx = 0;
};

class TeamFormationManager
{
public:
    static constexpr const char* c_strSavePlayTeamIndex = "PlayTeamIdx";
    using FormationMap = std::map<int8_t, std::shared_ptr<TeamFormation>>;

    FormationMap& FormationList() { return m_FormationList; }
    // None unless 1 <= teamIdx <= 5; otherwise the stored team, or a new empty one stored.
    TeamFormation* GetFormation(int32_t teamIdx);
    // Stores the team under its TeamIdx, replacing an older one.
    void SetFormation(std::shared_ptr<TeamFormation> team);
    TeamFormation* CurTeamFormation() { return GetFormation(m_CurTeamIdx); }
    int8_t CurTeamIdx() const { return m_CurTeamIdx; }
    // Writes it and stores it under the per-user key of "PlayTeamIdx".
    void set_CurTeamIdx(int8_t teamIdx);
    // The stored index, 1 when none; an index outside 1-5 is kept as stored.
    void LoadCurTeamIdx();
    int8_t MainTeamIdx() const { return m_MainTeamIdx; }
    void set_MainTeamIdx(int8_t teamIdx) { m_MainTeamIdx = teamIdx; }
    void ReloadFromInven();
    // Whether any of teams 1-5 holds the card (missing teams are made empty on the way).
    bool HasCardAtAnyFormation(InvenCard* card);
    // A placeholder player of a line and element at a level: handle 0, nothing else set.
    static InvenCard* CreateExceptitonExtra(eChPosition pos, uint16_t level, eChElement element);
    // The card's position bonus for a slot, then its game stats.
    static void SetPositionBonus(InvenCard* _InvenCard, eChPosition pos, int index);
    // The summed capacity of every card of every list.
    static int32_t GetTeamCapacity(const std::vector<std::vector<InvenCardRef>>& InvenCardList);
    // Sends the given teams to the server, one CS_UpdateTeam each, while the connection is
    // activated; nothing otherwise (the changes stay on the device).
    void Save(const std::set<int8_t>& modifiedIdxs);

private:
    FormationMap m_FormationList;
    int8_t m_CurTeamIdx = 1;
    int8_t m_MainTeamIdx = 0;
};

class TeamFormations
{
public:
    std::vector<std::shared_ptr<TeamFormation>>& DataList() { return m_DataList; }
    static int8_t CurTeamIdx() { return s_CurTeamIdx; }
    static void set_CurTeamIdx(int8_t teamIdx) { s_CurTeamIdx = teamIdx; }
    static int8_t CurTeamIdxStatic() { return s_CurTeamIdx; }

private:
    std::vector<std::shared_ptr<TeamFormation>> m_DataList;
    static inline int8_t s_CurTeamIdx = 1;
};
} // namespace game
