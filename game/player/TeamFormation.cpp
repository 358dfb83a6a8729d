/*
 * Keeps line-ups as five lines of card slots plus an ace, and converts them between card objects,
 * card handles and the server's team record. Slot searches go through one walk over the lines, and
 * writes by handle first resolve the handle to a card object. The ace is held as a card plus a
 * cached slot, so code that rewrites slots has to set the ace again afterwards. Statistics are
 * computed from the slots on each call. The manager below creates line-ups on demand by number,
 * remembers the current one in the player preferences and sends changed ones to the server.
 */
#include "game/player/TeamFormation.h"

#include <algorithm>
#include <string>

#include "game/core/OptionManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// The slot counts of the lines in m_Positions' order.
constexpr int kLineSizes[TeamFormation::kLineCount] = {3, 3, 3, 1, 1};

void LogWarning(const std::string& line)
{
    KestoEngine::Debug::LogWarning(brask::String::New(line));
}
} // namespace

// ---- Slots

TeamFormation::TeamFormation()
{
    // Gives each line its fixed slot count, 3 + 3 + 3 + 1 + 1 = 11 empty slots. Clear later
    // empties the slots without resizing, so the bounds checks in GetCard and SetCard keep working
    // against these sizes.
    for (int i = 0; i < kLineCount; ++i)
        m_LineList[static_cast<size_t>(i)].assign(static_cast<size_t>(kLineSizes[i]), InvenCardRef());
}

std::shared_ptr<TeamFormation> TeamFormation::New()
{
    // allocate_shared places the object itself in the rooted storage. m_Ace is a plain member, so
    // with make_shared it would lie on the ordinary heap; the line vectors bring their own rooted
    // allocator.
    return std::allocate_shared<TeamFormation>(RootedAllocator<TeamFormation>());
}

// Maps a position to its place in m_Positions, which is also its index in m_LineList. The enum
// value itself is not that index, so m_LineList must be reached through this search; -1 means the
// position is no line.
int TeamFormation::LineIndex(eChPosition pos)
{
    for (int i = 0; i < kLineCount; ++i)
        if (m_Positions[static_cast<size_t>(i)] == pos)
            return i;
    return -1;
}

// Returns true only if f stopped the walk, so the Has... methods can return the result directly.
// Callers that count or sum return false from f to visit all slots. Empty slots are passed too, so
// f has to cope with a null card.
template <class F> bool TeamFormation::ForEachSlot(F&& f) const
{
    for (int i = 0; i < kLineCount; ++i)
    {
        const Line& line = m_LineList[static_cast<size_t>(i)];
        for (size_t idx = 0; idx < line.size(); ++idx)
            if (f(m_Positions[static_cast<size_t>(i)], static_cast<int>(idx), line[idx]))
                return true;
    }
    return false;
}

void TeamFormation::ClearAce()
{
    m_Ace = nullptr;
    m_AceFormationIdx = -1;
    m_AcePosition = eChPosition::NONE;
}

void TeamFormation::Clear()
{
    ClearAce();
    for (Line& line : m_LineList)
        std::fill(line.begin(), line.end(), InvenCardRef());
}

TeamFormation::Line* TeamFormation::GetLineInfo(eChPosition pos)
{
    const int i = LineIndex(pos);
    return i < 0 ? nullptr : &m_LineList[static_cast<size_t>(i)];
}

const TeamFormation::Line* TeamFormation::GetLineInfo(eChPosition pos) const
{
    const int i = LineIndex(pos);
    return i < 0 ? nullptr : &m_LineList[static_cast<size_t>(i)];
}

// Takes over the given vector whole, its length included, and later bounds checks use that length.
// As the ace's cached slot is not refreshed, a caller that moves or replaces the ace this way must
// set the ace again.
void TeamFormation::SetLineInfo(eChPosition pos, Line lineInfo)
{
    Line* line = GetLineInfo(pos);
    if (line == nullptr)
    {
        LogWarning("TeamFormation.SetLineInfo: position " + std::to_string(static_cast<int>(pos)) +
                   " is no line of a team; nothing is replaced");
        return;
    }
    *line = std::move(lineInfo);
}

InvenCardRef TeamFormation::GetCard(eChPosition pos, int idx) const
{
    const Line* line = GetLineInfo(pos);
    if (line == nullptr || idx < 0 || static_cast<size_t>(idx) >= line->size())
        return nullptr;
    return (*line)[static_cast<size_t>(idx)];
}

void TeamFormation::SetCard(InvenCardRef card, eChPosition pos, int idx)
{
    Line* line = GetLineInfo(pos);
    if (line == nullptr || idx < 0 || static_cast<size_t>(idx) >= line->size())
    {
        LogWarning("TeamFormation.SetCard: no slot " + std::to_string(idx) + " in position " +
                   std::to_string(static_cast<int>(pos)) + "; the team is unchanged");
        return;
    }
    InvenCardRef& slot = (*line)[static_cast<size_t>(idx)];
    // Must run before the slot is overwritten, while it still shows the old card. It compares with
    // the old content only, so even putting the ace back into its own slot clears the ace;
    // ReloadFromInven and FromServerData therefore set the ace after the slots.
    if (m_Ace != nullptr && slot == m_Ace)
        ClearAce();
    slot = card;
}

void TeamFormation::SwapCard(eChPosition pos, int idxA, int idxB)
{
    Line* line = GetLineInfo(pos);
    if (line == nullptr || idxA < 0 || idxB < 0 || static_cast<size_t>(idxA) >= line->size() ||
        static_cast<size_t>(idxB) >= line->size())
    {
        LogWarning("TeamFormation.SwapCard: slots " + std::to_string(idxA) + " and " + std::to_string(idxB) +
                   " are not both in position " + std::to_string(static_cast<int>(pos)) + "; nothing is swapped");
        return;
    }
    std::swap((*line)[static_cast<size_t>(idxA)], (*line)[static_cast<size_t>(idxB)]);
    // Only a swap that touches the ace's slot needs a new search. With the ace at MF 0, swapping 0
    // and 2 moves the card to MF 2, and FindAceSlot then changes the cached index from 0 to 2.
    if (m_AcePosition == pos && (m_AceFormationIdx == idxA || m_AceFormationIdx == idxB))
        FindAceSlot();
}

// Compares object addresses, not handles or character numbers, so a different object for the same
// card is not found. Both outputs are set to "not found" first, because the walk writes them only
// on a match.
void TeamFormation::GetFormationPosIdx(InvenCard* card, eChPosition& pos, int& idx) const
{
    pos = eChPosition::NONE;
    idx = -1;
    // Without this return a null card would match the first empty slot and be reported as placed
    // there.
    if (card == nullptr)
        return;
    ForEachSlot([&](eChPosition p, int i, const InvenCardRef& c) {
        if (RawOf(c) != card)
            return false;
        pos = p;
        idx = i;
        return true;
    });
}

bool TeamFormation::HasCard(InvenCard* card) const
{
    eChPosition pos;
    int idx;
    GetFormationPosIdx(card, pos, idx);
    return pos != eChPosition::NONE && idx != -1;
}

// Matches by character number, so two different cards of one character count as the same.
// AutoDeploy uses it to keep a character from being placed twice.
bool TeamFormation::HasSameNumCard(int32_t num) const
{
    return ForEachSlot([&](eChPosition, int, const InvenCardRef& c) {
        Character* row = CharInfoOf(c);
        return row != nullptr && row->get_Ch_Number() == num;
    });
}

bool TeamFormation::HasSameChainIDCard(int32_t chain_id, bool bIncludePVP) const
{
    return ForEachSlot([&](eChPosition p, int, const InvenCardRef& c) {
        if (p == eChPosition::PVP && !bIncludePVP)
            return false;
        Character* row = CharInfoOf(c);
        return row != nullptr && row->get_Ch_Chain_Id() == chain_id;
    });
}

void TeamFormation::GetFirstEmptyPosIdx(eChPosition& pos, int& idx) const
{
    pos = eChPosition::NONE;
    idx = -1;
    ForEachSlot([&](eChPosition p, int i, const InvenCardRef& c) {
        // The support line comes last in the walk, so on team 5 it is offered only once all ten
        // field slots are filled. On teams 1-4 a full field gives NONE and -1 even though the
        // support slot is empty.
        if (p == eChPosition::PVP && m_TeamIdx != kPVPTeamIdx)
            return false;
        if (c != nullptr)
            return false;
        pos = p;
        idx = i;
        return true;
    });
}

void TeamFormation::GetFirstExistedCardPosIdx(eChPosition& pos, int& idx) const
{
    pos = eChPosition::NONE;
    idx = -1;
    ForEachSlot([&](eChPosition p, int i, const InvenCardRef& c) {
        if (c == nullptr)
            return false;
        pos = p;
        idx = i;
        return true;
    });
}

// Tries the main expert position first, then the three secondary ones in order, and takes the
// first whose own slot is free. An expert position names one exact slot, line and index, so a free
// neighbour in the same line does not count.
void TeamFormation::GetFirstAvailablePosIdx(Character* charInfo, eChPosition& pos, int& idx, bool isMustMatchPos) const
{
    pos = eChPosition::NONE;
    idx = -1;
    if (charInfo != nullptr)
    {
        const eChExpertPosition experts[] = {charInfo->get_Ch_PositionM(), charInfo->get_Ch_PositionS1(),
                                             charInfo->get_Ch_PositionS2(), charInfo->get_Ch_PositionS3()};
        for (eChExpertPosition expert : experts)
        {
            // The first NONE ends the list; expert positions after it are not looked at.
            if (expert == eChExpertPosition::NONE)
                break;
            Position* row = TableHolders::GetPosition(expert);
            if (row == nullptr)
                continue;
            // A row naming a line the team lacks, or an index outside it, names no slot.
            const Line* line = GetLineInfo(row->get_positionH());
            const int w = row->get_positionW();
            if (line == nullptr || w < 0 || static_cast<size_t>(w) >= line->size())
                continue;
            if ((*line)[static_cast<size_t>(w)] == nullptr)
            {
                pos = row->get_positionH();
                idx = w;
                return;
            }
        }
    }
    // Also reached with a null charInfo: then any empty slot will do, or with isMustMatchPos the
    // outputs stay NONE and -1.
    if (!isMustMatchPos)
        GetFirstEmptyPosIdx(pos, idx);
}

// ---- Ace and handles

void TeamFormation::FindAceSlot()
{
    eChPosition pos;
    int idx;
    GetFormationPosIdx(RawOf(m_Ace), pos, idx);
    m_AcePosition = pos;
    m_AceFormationIdx = idx;
}

void TeamFormation::set_Ace(InvenCardRef card)
{
    if (card == nullptr)
    {
        ClearAce();
        return;
    }
    m_Ace = card;
    FindAceSlot();
}

std::array<int64_t, 3> TeamFormation::LineHandles(eChPosition pos) const
{
    std::array<int64_t, 3> handles{};
    for (int i = 0; i < 3; ++i)
        handles[static_cast<size_t>(i)] = HandleOf(GetCard(pos, i));
    return handles;
}

// Builds a fresh line of three and replaces the old one through SetLineInfo, not SetCard, so the
// ace is not cleared even if its slot changes.
void TeamFormation::SetLineHandles(eChPosition pos, const std::array<int64_t, 3>& handles)
{
    Line line(3, InvenCardRef());
    for (size_t i = 0; i < 3; ++i)
        line[i] = HeldCard(handles[i]);
    SetLineInfo(pos, std::move(line));
}

void TeamFormation::Copy(const TeamFormation& team)
{
    m_TeamIdx = team.m_TeamIdx;
    set_FwHandleList(team.get_FwHandleList());
    set_MfHandleList(team.get_MfHandleList());
    set_DfHandleList(team.get_DfHandleList());
    set_GkHandle(team.get_GkHandle());
    set_AceHandle(team.get_AceHandle());
    set_PVPSupportHandle(team.get_PVPSupportHandle());
}

void TeamFormation::ReloadFromInven()
{
    // Read before any slot is written: set_GkHandle and set_PVPSupportHandle go through SetCard,
    // which clears the ace when it sits in that slot, and its handle would then be lost.
    const int64_t ace = get_AceHandle();
    set_FwHandleList(get_FwHandleList());
    set_MfHandleList(get_MfHandleList());
    set_DfHandleList(get_DfHandleList());
    set_GkHandle(get_GkHandle());
    set_PVPSupportHandle(get_PVPSupportHandle());
    // Last, because the ace's slot is found by object address. The slots must already hold the
    // inventory's present objects, or the search would compare the new ace with old ones.
    set_AceHandle(ace);
}

// ---- Server records

void TeamFormation::FromServerData(const Team& teamData)
{
    // The server counts teams from 0, the game from 1: iTeamId 4 is team 5. ToServerData subtracts
    // the 1 again. The support slot is not part of the record and keeps its card here.
    m_TeamIdx = static_cast<int8_t>(teamData.iTeamId + 1);
    const int64_t* h = teamData.iCardHandle;
    set_FwHandleList({h[0], h[1], h[2]});
    set_MfHandleList({h[3], h[4], h[5]});
    set_DfHandleList({h[6], h[7], h[8]});
    set_GkHandle(h[9]);
    if (teamData.iAceIndex < 0)
        return;
    if (teamData.iAceIndex >= kServerSlots)
    {
        LogWarning("Team " + std::to_string(teamData.iTeamId + 1) + ": ace index " +
                   std::to_string(teamData.iAceIndex) + " names no slot; the current ace is kept");
        return;
    }
    // The ace index points into the same ten handles. The slots are filled by now, so the search
    // for the ace's slot can find the card: index 4 takes h[4], which was just placed at MF 1.
    set_AceHandle(h[teamData.iAceIndex]);
}

void TeamFormation::ToServerData(Team& outTeamData) const
{
    // Resets the whole record first, so nothing from an earlier use of outTeamData remains.
    outTeamData = Team{};
    outTeamData.iTeamId = static_cast<int8_t>(m_TeamIdx - 1);
    int k = 0;
    for (eChPosition pos : {eChPosition::FW, eChPosition::MF, eChPosition::DF})
        for (int i = 0; i < 3; ++i)
            outTeamData.iCardHandle[k++] = HandleOf(GetCard(pos, i));
    // After the three lines of three, k is 9, the goalkeeper's server slot.
    outTeamData.iCardHandle[k] = HandleOf(GetCard(eChPosition::GK, 0));
    outTeamData.iAceIndex = 0;
    // Only the ten field slots have a server slot: an ace in the support slot (which would give
    // 21) is reported like a team without an ace.
    if (m_AcePosition != eChPosition::NONE && m_AcePosition != eChPosition::PVP && m_AceFormationIdx != -1)
        outTeamData.iAceIndex = static_cast<int8_t>(m_AceFormationIdx + static_cast<int>(m_AcePosition) * 3 - 3);
}

void TeamFormation::ToFormationPosIdxFromServerIdx(int serverIdx, eChPosition& outPos, int& outIdx)
{
    if (serverIdx >= 0 && serverIdx <= 2)
        outPos = eChPosition::FW;
    else if (serverIdx >= 3 && serverIdx <= 5)
        outPos = eChPosition::MF;
    else if (serverIdx >= 6 && serverIdx <= 8)
        outPos = eChPosition::DF;
    else if (serverIdx == 9)
        outPos = eChPosition::GK;
    else
        outPos = eChPosition::NONE;
    // Works for all lines because each starts at a multiple of 3: 5 gives MF 2, 7 gives DF 1 and 9
    // gives GK 0. For a number outside 0-9 the index is written as well, so callers must check
    // outPos for NONE.
    outIdx = serverIdx % 3;
}

// The reverse of the method above, for field slots only: MF 1 gives 1 + 2 x 3 - 3 = 4, GK 0 gives
// 0 + 4 x 3 - 3 = 9. Nothing is checked, so the caller must pass an existing field slot.
uint8_t TeamFormation::ToServerIdxFromFormationPosIdx(eChPosition pos, int idx)
{
    return static_cast<uint8_t>(idx + static_cast<int>(pos) * 3 - 3);
}

// ---- Automatic filling and statistics

void TeamFormation::AutoDeploy()
{
    AutoDeploy(PlayerState::Instance().inventory.GetCardListSortedByDeployPriority(), PlayerCostLimit());
}

// Works in two passes. The first puts cards into free slots of their own expert positions; those
// that fit the cost but find no such slot wait in rest. The second puts these into whatever slots
// are still empty. Both keep the given priority order and never take a placed card out again. The
// first card placed becomes the ace.
void TeamFormation::AutoDeploy(std::span<const InvenCardRef> cardsByPriority, int32_t costLimit)
{
    // Empties the slots but keeps m_TeamIdx, which decides whether the support slot may be filled
    // in the second pass.
    Clear();
    int32_t cost = 0;
    std::vector<InvenCardRef> rest;
    for (const InvenCardRef& card : cardsByPriority)
    {
        Character* row = CharInfoOf(card);
        if (row == nullptr)
            continue;
        if (HasSameNumCard(row->get_Ch_Number()))
            continue;
        // Too expensive now: not kept for the second pass.
        if (cost + row->get_Ch_Cost() > costLimit)
            continue;
        eChPosition pos;
        int idx;
        GetFirstAvailablePosIdx(row, pos, idx, true);
        if (pos == eChPosition::NONE || idx == -1)
        {
            rest.push_back(card);
            continue;
        }
        SetCard(card, pos, idx);
        cost += row->get_Ch_Cost();
        if (m_Ace == nullptr)
            set_Ace(card);
        // With the limit used up exactly, filling ends and the waiting cards are dropped. For a
        // limit of 20 and placeable cards costing 8, 9, 5 and 3: 8, then 17, the 5 is skipped as
        // 22 is too much, and the 3 makes 20.
        if (cost == costLimit)
            return;
    }

    eChPosition pos;
    int idx;
    GetFirstEmptyPosIdx(pos, idx);
    if (pos == eChPosition::NONE || idx == -1)
        return;
    for (const InvenCardRef& card : rest)
    {
        Character* row = CharInfoOf(card);
        // Checked again, because a card of the same character may have been placed after this one
        // was put aside. The row needs no null check: only cards with a row get into rest.
        if (HasSameNumCard(row->get_Ch_Number()))
            continue;
        const bool support = pos == eChPosition::PVP;
        // The support slot costs nothing.
        if (!support && cost + row->get_Ch_Cost() > costLimit)
            continue;
        SetCard(card, pos, idx);
        if (!support)
            cost += row->get_Ch_Cost();
        if (m_Ace == nullptr)
            set_Ace(card);
        if (cost == costLimit)
            return;
        GetFirstEmptyPosIdx(pos, idx);
        if (pos == eChPosition::NONE || idx == -1)
            return;
    }
}

int32_t TeamFormation::CalcCurCost() const
{
    int32_t cost = 0;
    ForEachSlot([&](eChPosition p, int, const InvenCardRef& c) {
        Character* row = CharInfoOf(c);
        if (p != eChPosition::PVP && row != nullptr)
            cost += row->get_Ch_Cost();
        return false;
    });
    return cost;
}

float TeamFormation::CalcTeamCardValue() const
{
    int32_t sum = 0;
    ForEachSlot([&](eChPosition, int, const InvenCardRef& c) {
        if (Character* row = CharInfoOf(c))
            sum += row->get_Ch_Value();
        return false;
    });
    // Divides by all eleven slots, not by the filled ones, so gaps lower the value: ten cards of
    // 55 give 550 / 11 = 50.
    return static_cast<float>(sum) / 11.0f;
}

namespace
{
// UIUtil.GetCardCapacity: POW + TEC + PHY + SPD with every bonus, 0 for no card. A card whose
// character has no row has no stats and counts 0 too.
int32_t CardCapacity(const InvenCardRef& card)
{
    return CharInfoOf(card) != nullptr ? RawOf(card)->get_Capacity() : 0;
}

// The sum of one derived stat over the filled slots of cards with a character row.
template <class Stat> int32_t SumOverCards(const TeamFormation& team, Stat stat)
{
    // The pointer from GetLineInfo is used unchecked because the positions come from m_Positions,
    // and each of those is a line.
    int32_t sum = 0;
    for (eChPosition pos : TeamFormation::m_Positions)
        for (const InvenCardRef& c : *team.GetLineInfo(pos))
            if (CharInfoOf(c) != nullptr)
                sum += stat(RawOf(c));
    return sum;
}
} // namespace

int32_t TeamFormation::CalcTeamCapacity() const
{
    int32_t sum = 0;
    ForEachSlot([&](eChPosition, int, const InvenCardRef& c) {
        sum += CardCapacity(c);
        return false;
    });
    return sum;
}

int32_t TeamFormation::CalcTeamAttack() const
{
    return SumOverCards(*this, [](InvenCard* card) { return card->get_Attack(); });
}

int32_t TeamFormation::CalcTeamDefence() const
{
    return SumOverCards(*this, [](InvenCard* card) { return card->get_Defence(); });
}

int32_t TeamFormation::CalcTeamHitPoint() const
{
    return SumOverCards(*this, [](InvenCard* card) { return card->get_HitPoint(); });
}

int32_t TeamFormation::GetCardCntWithElement(eChElement element) const
{
    int32_t n = 0;
    ForEachSlot([&](eChPosition, int, const InvenCardRef& c) {
        Character* row = CharInfoOf(c);
        if (row != nullptr && row->get_Ch_Element() == element)
            ++n;
        return false;
    });
    return n;
}

// Counts any card in a slot, even one without a character row, which the sums and the element
// count leave out.
int32_t TeamFormation::GetValidCardsCount() const
{
    int32_t n = 0;
    ForEachSlot([&](eChPosition, int, const InvenCardRef& c) {
        if (c != nullptr)
            ++n;
        return false;
    });
    return n;
}

InvenCardRef TeamFormation::GetExceptionAceCard() const
{
    if (m_Ace != nullptr)
        return m_Ace;
    eChPosition pos;
    int idx;
    GetFirstExistedCardPosIdx(pos, idx);
    // For an empty team the search gives NONE and -1, and GetCard turns that into no card.
    return GetCard(pos, idx);
}

InvenCardRef TeamFormation::GetCardExceptionExtra(eChPosition pos, int idx, uint16_t level, eChElement element) const
{
    if (InvenCardRef card = GetCard(pos, idx); card != nullptr)
        return card;
    // Makes a new placeholder on each call and leaves the slot empty, so two calls for one slot
    // return different objects.
    return TeamFormationManager::CreateExceptitonExtra(pos, level, element);
}

// Handles one card completely before the next: position bonus, then chain effects, then, if asked,
// the game stats. Changes no slot and not the ace.
void TeamFormation::CheckAllPositionBonusAndChainEff(InvenCard* friendCard, InvenCard::CardList* enemyCardList,
                                                     bool bRecalcGameStat, bool bIncludePVP)
{
    ForEachSlot([&](eChPosition pos, int idx, const InvenCardRef& c) {
        if (c == nullptr)
            return false;
        InvenCard* card = RawOf(c);
        card->CheckPositionBonus(pos, idx);
        card->CalcChainEff(this, friendCard, enemyCardList, true, bIncludePVP);
        if (bRecalcGameStat)
            card->CalcGameStats();
        return false;
    });
}

void TeamFormation::SetCardFromBasicAllStarSlotInfo(const BasicAllStarSlotInfo& info)
{
    if (info.joined_pos >= kServerSlots)
    {
        LogWarning("All-star slot " + std::to_string(info.joined_pos) + " names no slot of a team; card " +
                   std::to_string(info.card_id) + " is not placed");
        return;
    }
    // Copies the passive levels into an array of the card's own kind, which is the form
    // InvenCard::New takes.
    auto* passive = InvenCard::ByteArray::New(InvenCard::kSpecializeLvCnt);
    for (uintptr_t i = 0; i < static_cast<uintptr_t>(InvenCard::kSpecializeLvCnt); ++i)
        (*passive)[i] = info.passive_lv[i];
    InvenCard* card = InvenCard::New(0, info.card_id, info.card_lv, 0, 0, info.iPOWplusCnt, info.iTECplusCnt,
                                     info.iPHYplusCnt, info.iSPDplusCnt, 0, passive, nullptr, 0, 0, 0, false);
    card->set_UserHandle(info.user_handle);
    eChPosition pos;
    int idx;
    ToFormationPosIdxFromServerIdx(info.joined_pos, pos, idx);
    SetCard(card, pos, idx);
    // Only after SetCard, so that the search for the ace's slot finds the new card.
    if (info.is_owner_card == 1)
        set_Ace(card);
}

// ---- TeamFormationManager

InvenCard* TeamFormationManager::CreateExceptitonExtra(eChPosition pos, uint16_t level, eChElement element)
{
    return InvenCard::New(0, InvenCard::GetIDByPosition(pos, element), level, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
                          0, 0, false);
}

void TeamFormationManager::SetPositionBonus(InvenCard* _InvenCard, eChPosition pos, int index)
{
    if (_InvenCard == nullptr)
        return;
    _InvenCard->CheckPositionBonus(pos, index);
    _InvenCard->CalcGameStats();
}

int32_t TeamFormationManager::GetTeamCapacity(const std::vector<std::vector<InvenCardRef>>& InvenCardList)
{
    int32_t sum = 0;
    for (const std::vector<InvenCardRef>& list : InvenCardList)
        for (const InvenCardRef& card : list)
            sum += CardCapacity(card);
    return sum;
}

// Teams come into being on first request, so 1-5 never gives null. The map keeps the ownership: a
// caller should not hold the pointer past a SetFormation for the same number, which replaces the
// stored team.
TeamFormation* TeamFormationManager::GetFormation(int32_t teamIdx)
{
    if (teamIdx < 1 || teamIdx > TeamFormation::kTeamCount)
        return nullptr;
    std::shared_ptr<TeamFormation>& team = m_FormationList[static_cast<int8_t>(teamIdx)];
    if (team == nullptr)
    {
        team = TeamFormation::New();
        // The team has to know its own number: ToServerData sends it, and automatic filling uses
        // the support slot only for number 5.
        team->set_TeamIdx(static_cast<int8_t>(teamIdx));
    }
    return team.get();
}

void TeamFormationManager::SetFormation(std::shared_ptr<TeamFormation> team)
{
    if (team == nullptr)
        return;
    // Read before the move, which leaves team empty. The number must be set by then: a fresh team
    // has 0, and GetFormation never returns what is stored under 0.
    const int8_t key = team->get_TeamIdx();
    m_FormationList[key] = std::move(team);
}

void TeamFormationManager::set_CurTeamIdx(int8_t teamIdx)
{
    m_CurTeamIdx = teamIdx;
    brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(c_strSavePlayTeamIndex));
    KestoEngine::PlayerPrefs::SetInt(key, teamIdx);
}

void TeamFormationManager::LoadCurTeamIdx()
{
    brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(c_strSavePlayTeamIndex));
    // Kept as stored, even outside 1-5: CurTeamFormation is then none.
    m_CurTeamIdx = static_cast<int8_t>(KestoEngine::PlayerPrefs::GetInt(key, 1));
}

void TeamFormationManager::ReloadFromInven()
{
    // Visits stored teams only and, unlike HasCardAtAnyFormation, creates none. The entries are
    // used unchecked, so nobody may put a null team into the map.
    for (auto& [idx, team] : m_FormationList)
        team->ReloadFromInven();
}

bool TeamFormationManager::HasCardAtAnyFormation(InvenCard* card)
{
    for (int32_t teamIdx = 1; teamIdx <= TeamFormation::kTeamCount; ++teamIdx)
        if (GetFormation(teamIdx)->HasCard(card))
            return true;
    return false;
}

// Goes through the numbers in ascending order, as the set is sorted, and skips any outside 1-5.
// While the connection is not activated, PVPManager is not updated either.
void TeamFormationManager::Save(const std::set<int8_t>& modifiedIdxs)
{
    if (!ServerLink::IsActivated())
        return;
    for (int8_t teamIdx : modifiedIdxs)
    {
        TeamFormation* team = GetFormation(teamIdx);
        if (team == nullptr)
            continue;
        CS_UpdateTeam* msg = CS_UpdateTeam::New();
        team->ToServerData(msg->updated_team);
        // Sent beside the team record, which has only the ten field slots. The capacity that
        // follows does include the support card.
        msg->support_card_sid = team->get_PVPSupportHandle();
        msg->ability = team->CalcTeamCapacity();
        ServerLink::ReqSendMsg(msg, false);
        // Only team 5 passes its support card on to PVPManager; a support card in another team
        // goes to the server alone.
        if (teamIdx == TeamFormation::kPVPTeamIdx)
            PVPManager::Instance().set_SupportCardID(msg->support_card_sid);
    }
}
} // namespace game
