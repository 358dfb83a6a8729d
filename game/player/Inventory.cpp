/*
 * Keeps the player's cards by handle and serves lookups by handle, character id, chain id and base
 * number. Server records come in through UpdateCard, which refreshes a held card or passes a new
 * one to AddCard. Adding and removing a card call Save, and removal first takes the card's stones
 * out of the stone inventory. The lookups that read the character row report cards without one and
 * pass over them. Cards can also be listed by deploy priority for team building.
 */
#include "game/player/Inventory.h"

#include <algorithm> // std::find, std::stable_sort

#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void LogError(const std::string& line)
{
    KestoEngine::Debug::LogError(brask::String::New(line));
}

// The card's id as the id lookups see it: 0 without a character row.
int32_t IdOf(InvenCard& card)
{
    return card.get_ID();
}

// A null list excludes nothing. The scan is linear, so long exclusion lists make the id lookups
// slower.
bool Contains(const Inventory::CardList* list, const Inventory::CardRef& card)
{
    return list != nullptr && std::find(list->begin(), list->end(), card) != list->end();
}

// The row of a card that the row lookups read; a card without one is reported and skipped.
Character* RowForLookup(InvenCard& card)
{
    Character* row = card.get_CharInfo();
    if (row == nullptr)
        LogError("The card " + std::to_string(card.get_Handle()) + " has no character row");
    return row;
}
} // namespace

Inventory& Inventory::get_Instance()
{
    return PlayerState::Instance().inventory;
}

// ---- Counts and capacity ------------------------------------------------------------------------
int32_t Inventory::CurCardCnt() const
{
    // Until the list is initialised the map says nothing about the real number, so the separately
    // kept count is given instead.
    return m_IsInit ? static_cast<int32_t>(m_Cards.size()) : m_VirtualCardCnt;
}

int32_t Inventory::MaxCardCnt()
{
    return PlayerAssetManager::get_Instance().AssetInfo().MaxInven;
}

std::string Inventory::CardCntStr() const
{
    return std::to_string(CurCardCnt()) + "[BFB6AB]/" + std::to_string(MaxCardCnt()) + "[-]";
}

// ---- Reset and arrival --------------------------------------------------------------------------
void Inventory::Clear()
{
    m_Cards.clear();
    // From here on CurCardCnt answers with m_VirtualCardCnt again, not with the size of the
    // emptied map.
    m_IsInit = false;
}

void Inventory::OnRecvCardList()
{
    // Taken out first: the callback may leave a new one.
    std::function<void()> func = std::move(m_OnRecvCardListFunc);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly. This has
    // to happen before the call, or it would wipe a callback set during it.
    m_OnRecvCardListFunc = nullptr;
    if (func)
        func();
}

// ---- Lookups --------------------------------------------------------------------------------------
InvenCard* Inventory::GetCard(int64_t handle) const
{
    auto it = m_Cards.find(handle);
    return it == m_Cards.end() ? nullptr : it->second.Get();
}

Inventory::CardRef Inventory::GetCardByID(int32_t id, const CardList* excluded) const
{
    // Cards without a character row report id 0, so a search for 0 would otherwise return one of
    // them.
    if (id == 0)
        return nullptr;
    for (const auto& [handle, card] : m_Cards)
        if (IdOf(*card) == id && !Contains(excluded, card))
            return card;
    return CardRef();
}

Inventory::CardList Inventory::GetCardsByID(int32_t id, const CardList* excluded) const
{
    CardList found;
    if (id == 0)
        return found;
    for (const auto& [handle, card] : m_Cards)
        if (IdOf(*card) == id && !Contains(excluded, card))
            found.push_back(card);
    return found;
}

Inventory::CardList Inventory::GetCardsByID(const std::vector<int32_t>& idList) const
{
    CardList found;
    // The result has one entry per requested id, in the same order, with null where no card is
    // left. The growing list is also the exclusion list, so no card is used twice: ids 7, 7 with a
    // single card 7 give that card and then null.
    found.reserve(idList.size());
    for (int32_t id : idList)
        found.push_back(GetCardByID(id, &found));
    return found;
}

Inventory::CardRef Inventory::GetCardByChainID(int32_t chainID) const
{
    for (const auto& [handle, card] : m_Cards)
        if (Character* row = RowForLookup(*card); row != nullptr && row->get_Ch_Chain_Id() == chainID)
            return card;
    return nullptr;
}

Inventory::CardList Inventory::GetCardsByBaseID(int32_t baseID) const
{
    CardList found;
    for (const auto& [handle, card] : m_Cards)
        if (Character* row = RowForLookup(*card); row != nullptr && row->get_Ch_Number() == baseID)
            found.push_back(card);
    return found;
}

// ---- Changes --------------------------------------------------------------------------------------
bool Inventory::AddCard(InvenCard* card)
{
    if (card == nullptr)
        return false;
    // A held card is never replaced here; new data for it goes through UpdateCard.
    if (HasCard(card->get_Handle()))
    {
        LogError("The card " + std::to_string(card->get_Handle()) + " is held already; it is not added again");
        return false;
    }
    m_Cards.emplace(card->get_Handle(), CardRef(card));
    Save();
    return true;
}

bool Inventory::RemoveCard(int64_t handle)
{
    auto it = m_Cards.find(handle);
    if (it == m_Cards.end())
        return false;
    // The stones the card wears leave with it.
    VornStoneInventory::get_Instance()->RemoveVornStoneInCard(it->second.Get());
    m_Cards.erase(it);
    Save();
    return true;
}

void Inventory::UpdateCard(const BasicCard& cardData)
{
    // A held card is changed in place, so whoever else refers to it sees the new values.
    if (InvenCard* held = GetCard(cardData.iHandle))
        held->SetData(cardData);
    else
        AddCard(InvenCard::New(cardData, eINVENCARD_OWN::USER));
}

void Inventory::ClearNew()
{
    for (const auto& [handle, card] : m_Cards)
        card->set_IsNew(false);
}

Inventory::CardList Inventory::GetCardListSortedByDeployPriority() const
{
    // The order of CompareDeployPriority, with each card's priority (its capacity with every
    // bonus) computed once instead of at every comparison.
    struct Keyed
    {
        CardRef card;
        float priority;
        int32_t value;
    };
    // The entries hold card references in a native vector, which the collector sees only through
    // RootedAllocator.
    std::vector<Keyed, RootedAllocator<Keyed>> keyed;
    for (const auto& [handle, card] : m_Cards)
        if (Character* row = RowForLookup(*card); row != nullptr && !card->get_IsManager())
            keyed.push_back({card, card->get_DeployPriority(), row->get_Ch_Value()});
    // Higher priority first, then higher Ch_Value; full ties keep the map's order. This must stay
    // in step with CompareDeployPriority.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.value > b.value;
    });
    CardList cards;
    cards.reserve(keyed.size());
    for (const Keyed& k : keyed)
        cards.push_back(k.card);
    return cards;
}

// Negative puts a first: priorities 260 and 130 give -1. Both cards need a character row, and both
// priorities are recomputed at each call.
int32_t Inventory::CompareDeployPriority(InvenCard* a, InvenCard* b)
{
    const float pa = a->get_DeployPriority(), pb = b->get_DeployPriority();
    if (pa > pb)
        return -1;
    if (pa < pb)
        return 1;
    const int32_t va = a->get_CharInfo()->get_Ch_Value(), vb = b->get_CharInfo()->get_Ch_Value();
    return va > vb ? -1 : (va < vb ? 1 : 0);
}
} // namespace game
