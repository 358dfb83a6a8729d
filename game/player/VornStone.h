#pragma once
// VornStone: one Vorn stone as the client knows it: the player's own (by handle, in
// VornStoneInventory), one in a card's stone slot, or one only shown. It joins the server's record
// (BasicItem or BasicItemInfo) with its Item row and derives the enchant level and its text,
// whether it is at its maximum level, and the skill levels it grants (built on first read and
// kept until the data they come from changes).
//
// VornStoneInventory: the player's stones by handle, the count against the limit of 100 (the
// server's count until the list is loaded; equipped stones do not count), and the stone whose
// option re-grant offer waits for the player's choice.
#include <cstdint>
#include <string>

#include "game/core/Singleton.h"
#include "game/messages/Messages.gen.h"
#include "game/player/VornStoneListUIContentData.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/SkillTables.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class InvenCard;

// One option of a stone: an ItemAddOpt row id (0: an empty option) and the level of the skill it
// grants.
struct StoneOption
{
    BRASK_STRUCT(StoneOption)
    int32_t ID;
    int32_t Value;
    bool operator==(const StoneOption&) const = default;
};

class VornStone : public brask::Object
{
    BRASK_CLASS(VornStone, brask::Object)
public:
    using SkillLevelList = System::Collections::Generic::List<brask::Ref<SkillLevel>>;
    using OptionList = System::Collections::Generic::List<StoneOption>;

    static constexpr int32_t kOptionCount = 5;
    static constexpr int32_t MaxLv = 16;
    static constexpr int32_t MaxSkLv = 17;

    // A stone with that handle, item id, level and favourite mark; no options, no card.
    static VornStone* New(int64_t handle, int32_t id, int32_t lvl, bool fav);
    // A copy: handle, item, level, favourite and options; no card, FailCnt 0, fresh marks.
    static VornStone* New(VornStone* stone);
    // A stone of a card's slot record: no handle; the options up to the first empty one.
    static VornStone* New(const BasicItemInfo& itemInfoData);
    // The player's own stone: every field of the record, all five options.
    static VornStone* New(const BasicItem& itemData);

    // ---- Updates
    // Drops the skill lists and the item skills; takes the record's item, level, favourite, fail
    // count and options. The handle, the card and the marks stay.
    void SetData(const BasicItem& itemData);
    // Drops the skill lists and the item skills; the options stay.
    void SetData(int32_t id, int32_t lvl, bool fav);
    // Drops the option skills and the skill lists; the options become (ids[i], values[i]) for
    // every index of ids (empty ones included); none without ids.
    void SetOption(brask::Array<int32_t>* ids, brask::Array<int32_t>* values);
    void SetOption(const int32_t* ids, const int32_t* values, int32_t count);
    OptionList* get_StoneOptions() { return m_StoneOptions; }
    // Appends the options (empties the list when given none); drops no cache.
    void set_StoneOptions(OptionList* options);

    // ---- Plain accessors
    int64_t get_Handle() { return Handle; }
    void set_Handle(int64_t value) { Handle = value; }
    InvenCard* get_CardInfo() { return CardInfo; }
    void set_CardInfo(InvenCard* card) { CardInfo = card; }
    // The Item row, or null when the item id has no row.
    Item* get_ItemInfo() { return ItemInfo; }
    void set_ItemInfo(Item* row) { ItemInfo = row; }
    bool get_Favorite() { return Favorite; }
    void set_Favorite(bool value) { Favorite = value; }
    uint16_t get_FailCnt() { return FailCnt; }
    void set_FailCnt(uint16_t value) { FailCnt = value; }
    VornStoneListUIContentData* get_VSListRenderData() { return VSListRenderData; }
    void set_VSListRenderData(VornStoneListUIContentData* data) { VSListRenderData = data; }
    // The row's It_ID, 0 without a row; writing looks the row up.
    int32_t get_ID();
    void set_ID(int32_t id);
    // The level; 0 without an item row, whatever is stored.
    int32_t get_Lv() { return ItemInfo != nullptr ? lvl : 0; }
    void set_Lv(int32_t value) { lvl = value; }

    // ---- Derived values
    bool get_IsMaxLv() { return ItemInfo != nullptr && lvl > MaxLv - 1; }
    // "+{0} " with the level - 1 from level 2 on (with an item row); "" otherwise.
    std::string get_LvStr();
    // The row's skills at the stone's level (17 at the maximum level); empty without a row.
    SkillLevelList* get_ItemSkillLevels();
    // The options' skills at the options' values (empty options and missing rows skipped).
    SkillLevelList* get_ItemOptSkillLevels();
    // The item skills followed by the option skills.
    SkillLevelList* get_SkillLevels();
    // The record a card's slot carries (the item id as written, the level, the options).
    BasicItemInfo ToItemInfo();

    // Fields in declaration order.
    brask::Ref<SkillLevelList> m_Skills;
    brask::Ref<SkillLevelList> m_ItemSkills;
    brask::Ref<SkillLevelList> m_ItemOptSkills;
    int32_t lvl;
    brask::Ref<OptionList> m_StoneOptions;
    int64_t Handle;
    brask::Ref<InvenCard> CardInfo;
    brask::Ref<Item> ItemInfo;
    bool Favorite;
    uint16_t FailCnt;
    brask::Ref<VornStoneListUIContentData> VSListRenderData;
    // The item id last written, which ToItemInfo hands back to the server's records even when no
    // row has it (ID reads the row).
    int32_t m_RecordItemID;

private:
    void Init(int64_t handle, int32_t id, int32_t level, bool fav);
};

class VornStoneInventory : public brask::Object
{
    BRASK_CLASS(VornStoneInventory, brask::Object)
public:
    using StoneMap = System::Collections::Generic::Dictionary<int64_t, brask::Ref<VornStone>>;
    // The most stones the player may hold.
    static constexpr int32_t kMaxVornStoneCnt = 100;

    static VornStoneInventory* get_Instance() { return Singleton<VornStoneInventory>::get_Instance(); }
    static void ResetForTests() { Singleton<VornStoneInventory>::ResetForTests(); }
    void Ctor();
    // The player's stone with that handle, or null.
    VornStone* GetVornStone(int64_t handle);
    // Stores the stone under its handle unless that handle is held (the held stone and its data
    // stay); a null stone adds nothing.
    void AddVornStone(VornStone* stone);
    // An absent handle changes nothing.
    void RemoveVornStone(int64_t handle);
    // Removes every stone the card wears (each non-zero handle of its stone slots); nothing for
    // no card.
    void RemoveVornStoneInCard(InvenCard* card);
    // No stones, no pending stone, not loaded; the server's count stays.
    void Clear();
    StoneMap* get_VornStones() { return m_VornStones; }
    bool get_IsInit() { return IsInit; }
    void set_IsInit(bool value) { IsInit = value; }
    // The server's count until the list is loaded; then the held stones no card wears.
    int32_t get_CurVornStoneCnt();
    // Writes the server's count only.
    void set_CurVornStoneCnt(int32_t count) { m_VirtualVornStoneCnt = count; }
    static int32_t get_MaxVornStoneCnt() { return kMaxVornStoneCnt; }
    // More than 100 count: exactly 100 is not over.
    bool get_IsVornStoneCntOver() { return get_CurVornStoneCnt() > kMaxVornStoneCnt; }
    // "[ADFE00]{count}[-] / 100".
    std::string get_VornStoneCntStr();
    VornStone* get_OptRefershVornStone() { return OptRefershVornStone; }
    void set_OptRefershVornStone(VornStone* stone) { OptRefershVornStone = stone; }

    // Fields in declaration order.
    brask::Ref<StoneMap> m_VornStones;
    int32_t m_VirtualVornStoneCnt;
    bool IsInit;
    brask::Ref<VornStone> OptRefershVornStone;
};
} // namespace game
