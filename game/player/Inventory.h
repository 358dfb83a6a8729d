#pragma once
// Inventory: the player's cards by handle, whether the full card list has arrived, and the
// continuation a screen leaves while it waits for that list.
#include <cstdint>
#include <functional>
#include <map>

#include "game/player/InvenCard.h"
#include "game/player/RootedAllocator.h"

namespace game
{
class Inventory
{
public:
    // The held card with that handle, or null.
    InvenCard* GetCard(int64_t handle);
    // Adds or replaces the card under its handle (one card per handle).
    void AddCard(const InvenCard& card);
    // False when no card has that handle.
    bool RemoveCard(int64_t handle);
    // Applies the record to the held card with its handle, or adds a new user card built from it.
    void UpdateCard(const BasicCard& card);
    bool HasCard(int64_t handle) const { return m_Cards.count(handle) != 0; }
    void Clear() { m_Cards.clear(); }
    using CardMap =
        std::map<int64_t, InvenCard, std::less<int64_t>, RootedAllocator<std::pair<const int64_t, InvenCard>>>;
    const CardMap& Cards() const { return m_Cards; }

    int32_t CurCardCnt() const { return m_CurCardCnt; }
    void set_CurCardCnt(int32_t count) { m_CurCardCnt = count; }
    bool IsInit() const { return m_IsInit; }
    void set_IsInit(bool init) { m_IsInit = init; }
    void set_OnRecvCardListFunc(std::function<void()> func) { m_OnRecvCardList = std::move(func); }
    bool HasOnRecvCardListFunc() const { return static_cast<bool>(m_OnRecvCardList); }
    // Runs the stored continuation once and clears it.
    void OnRecvCardList();

private:
    CardMap m_Cards;
    int32_t m_CurCardCnt = 0;
    bool m_IsInit = false;
    std::function<void()> m_OnRecvCardList;
};
} // namespace game
