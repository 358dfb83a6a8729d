#pragma once
// VornStone: one stone item that a card can carry in a stone slot: its handle, item id, level,
// favourite mark and options, and the card that wears it. VornStoneInventory: the player's stones
// by handle.
#include <cstdint>

#include "game/core/Singleton.h"
#include "game/messages/Messages.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;

class VornStone : public brask::Object
{
    BRASK_CLASS(VornStone, brask::Object)
public:
    static constexpr int32_t kOptionCount = 5;

    // A stone with that handle, item id, level and favourite mark, no options and no card.
    static VornStone* New(int64_t handle, int32_t id, int32_t lvl, bool fav);
    // A stone of another player's card: item id, level and options of the record; no handle.
    static VornStone* New(const BasicItemInfo& itemInfoData);

    int64_t get_Handle() { return m_Handle; }
    int32_t get_ItemID() { return m_ItemID; }
    // The card that wears the stone, or null.
    InvenCard* get_CardInfo() { return m_CardInfo; }
    void set_CardInfo(InvenCard* card) { m_CardInfo = card; }
    // The stone's Item row, or null when the design data has no row for its id.
    Item* get_ItemInfo();
    // Its level; 0 when it has no Item row.
    int32_t get_Lv();
    bool get_Favorite() { return m_Favorite; }
    // The record as the server sent it (item id, stored level, options).
    BasicItemInfo ToItemInfo();

    int64_t m_Handle;
    int32_t m_ItemID;
    int32_t m_Lv;
    bool m_Favorite;
    brask::Ref<InvenCard> m_CardInfo;
    brask::Ref<brask::Array<int32_t>> m_OptionIDs;
    brask::Ref<brask::Array<int32_t>> m_OptionValues;
};

class VornStoneInventory : public brask::Object
{
    BRASK_CLASS(VornStoneInventory, brask::Object)
public:
    // The most stones the player may hold.
    static constexpr int32_t kMaxVornStoneCnt = 100;

    static VornStoneInventory* get_Instance() { return Singleton<VornStoneInventory>::get_Instance(); }
    void Ctor();
    // The player's stone with that handle, or null.
    VornStone* GetVornStone(int64_t handle);
    // Stores the stone under its handle (a stone of that handle is replaced).
    void AddVornStone(VornStone* stone);
    void RemoveVornStone(int64_t handle);
    // Removes every stone the card wears (each non-zero handle of its stone slots); nothing for
    // no card.
    void RemoveVornStoneInCard(InvenCard* card);
    // More than kMaxVornStoneCnt stones are held.
    bool get_IsVornStoneCntOver();
    int32_t get_Count() { return m_Stones->get_Count(); }

    brask::Ref<System::Collections::Generic::Dictionary<int64_t, brask::Ref<VornStone>>> m_Stones;
};
} // namespace game
