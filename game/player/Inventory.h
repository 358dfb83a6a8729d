#pragma once
// Inventory: the player's held cards by handle, for the whole process (the one the reply handlers
// fill is PlayerState's). The server's replies fill it (the full list after login, single
// additions, updates and removals, the card count); everything else finds the player's cards
// here: by handle, character id, chain id or base character number, or sorted for automatic team
// building. Holders keep references to the inventory's own cards, so an update in place reaches
// every holder.
//
// InvenCards: a list wrapper of cards in the form of the design-data tables' list wrappers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/player/InvenCard.h"
#include "game/player/RootedAllocator.h"

namespace game
{
class Inventory
{
public:
    // A holder's reference to a card of the inventory (cards live on the collected heap).
    using CardRef = brask::Ref<InvenCard>;
    using CardList = std::vector<CardRef, RootedAllocator<CardRef>>;
    // By handle; "first" in the lookups below means the lowest handle.
    using CardMap = std::map<int64_t, CardRef, std::less<int64_t>, RootedAllocator<std::pair<const int64_t, CardRef>>>;

    // The highest capacity that can be bought.
    static constexpr int32_t AbsoluteMaxCardCnt = 510;

    // The process's inventory.
    static Inventory& get_Instance();

    // ---- Counts and capacity
    // The number of held cards once the full list has arrived; the server's count before.
    int32_t CurCardCnt() const;
    // The server's count, used until the full list arrives.
    void set_CurCardCnt(int32_t count) { m_VirtualCardCnt = count; }
    // The account's capacity (MaxInven).
    static int32_t MaxCardCnt();
    static bool IsExpansionEnd() { return MaxCardCnt() >= AbsoluteMaxCardCnt; }
    bool IsCardCntOver() const { return CurCardCnt() > MaxCardCnt(); }
    // "{count}[BFB6AB]/{capacity}[-]": the slash and the capacity in the toolkit's colour markup.
    std::string CardCntStr() const;

    // ---- Reset and the arrival of the full list
    // Removes every card; the full list has not arrived.
    void Clear();
    bool IsInit() const { return m_IsInit; }
    void set_IsInit(bool init) { m_IsInit = init; }
    const std::function<void()>& OnRecvCardListFunc() const { return m_OnRecvCardListFunc; }
    void set_OnRecvCardListFunc(std::function<void()> func) { m_OnRecvCardListFunc = std::move(func); }
    bool HasOnRecvCardListFunc() const { return static_cast<bool>(m_OnRecvCardListFunc); }
    // Takes the waiting callback out, then runs it (once).
    void OnRecvCardList();

    // ---- Lookups (none changes the collection)
    // The held card with that handle, or null.
    InvenCard* GetCard(int64_t handle) const;
    bool HasCard(int64_t handle) const { return m_Cards.count(handle) != 0; }
    const CardMap& Cards() const { return m_Cards; }
    // Null for id 0; else the first card of that id not in `excluded`. A card without a
    // character row counts as id 0.
    CardRef GetCardByID(int32_t id, const CardList* excluded = nullptr) const;
    // Every such card (empty for id 0).
    CardList GetCardsByID(int32_t id, const CardList* excluded = nullptr) const;
    // One entry per id, in order, each a card not taken by the entries before; null where no
    // card is left.
    CardList GetCardsByID(const std::vector<int32_t>& idList) const;
    // The first card whose row's Ch_Chain_Id is chainID, or null.
    CardRef GetCardByChainID(int32_t chainID) const;
    // Every card whose row's Ch_Number is baseID.
    CardList GetCardsByBaseID(int32_t baseID) const;

    // ---- Changes
    // Stores the card under its handle, then Save. A handle already held is an error that
    // changes nothing (false).
    bool AddCard(InvenCard* card);
    // The stones the card wears leave the stone inventory, then the card goes and Save runs.
    // False (nothing removed) when the handle is not held.
    bool RemoveCard(int64_t handle);
    // Updates the held card of the record's handle in place, or adds a new user card.
    void UpdateCard(const BasicCard& cardData);
    // Every card is no longer new.
    void ClearNew();
    // The held cards except managers, the highest deploy priority first, ties by the higher
    // Ch_Value (automatic team building reads them in this order).
    CardList GetCardListSortedByDeployPriority() const;
    // -1 when a comes before b in that order, 1 when after, 0 when they tie.
    static int32_t CompareDeployPriority(InvenCard* a, InvenCard* b);
    // Stores nothing.
    void Save() {}

private:
    CardMap m_Cards;
    int32_t m_VirtualCardCnt = 0;
    bool m_IsInit = false;
    std::function<void()> m_OnRecvCardListFunc;
};

class InvenCards
{
public:
    const Inventory::CardList& get_DataList() const { return DataList; }
    void set_DataList(Inventory::CardList list) { DataList = std::move(list); }

    Inventory::CardList DataList;
};
} // namespace game
