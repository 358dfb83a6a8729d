/*
 * Keeps a stone's data beside three skill lists derived from it, and keeps the player's stones in
 * a map by handle. The item list comes from the item row and level, the option list from the
 * options, and the combined list joins both. Each is built on first read and handed out as the
 * same object until SetData or SetOption nulls the ones that depend on what it changes. The
 * inventory counts its map only once IsInit is set; before that it reports a stored number.
 */
#include "game/player/VornStone.h"

#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"

namespace game
{
void StoneOption::Register(brask::ClassBuilder<StoneOption>& c)
{
    c.Name("", "StoneOption").Field("ID", &StoneOption::ID).Field("Value", &StoneOption::Value);
}

void VornStone::Init(int64_t handle, int32_t id, int32_t level, bool fav)
{
    // SetOption, set_StoneOptions and the option getters use this list without a null check, so a
    // stone has to be made through New, which runs Init, before anything else is called on it.
    m_StoneOptions = OptionList::New();
    VSListRenderData = VornStoneListUIContentData::New();
    Handle = handle;
    set_ID(id);
    lvl = level;
    Favorite = fav;
}

VornStone* VornStone::New(int64_t handle, int32_t id, int32_t lvl, bool fav)
{
    VornStone* stone = brask::NewObject<VornStone>();
    stone->Init(handle, id, lvl, fav);
    return stone;
}

VornStone* VornStone::New(VornStone* other)
{
    VornStone* stone = New(other->get_Handle(), other->get_ID(), other->get_Lv(), other->get_Favorite());
    // set_StoneOptions appends to the new stone's own empty list, so the two stones share no
    // option list and later changes to one leave the other alone.
    stone->set_StoneOptions(other->get_StoneOptions());
    return stone;
}

VornStone* VornStone::New(const BasicItemInfo& itemInfoData)
{
    VornStone* stone = New(0, itemInfoData.iItemID, itemInfoData.iItemLevel, false);
    // A slot record's options end at the first empty one.
    for (int32_t i = 0; i < kOptionCount && itemInfoData.iItemOptionID[i] != 0; ++i)
        stone->m_StoneOptions->Add(StoneOption{itemInfoData.iItemOptionID[i], itemInfoData.iItemOptionValue[i]});
    return stone;
}

VornStone* VornStone::New(const BasicItem& itemData)
{
    VornStone* stone = New(itemData.sid, itemData.id, itemData.level, itemData.favorite != 0);
    stone->FailCnt = itemData.fail_count;
    // Empty options are stored too, so index i of the list stays slot i of the record;
    // get_ItemOptSkillLevels skips them when it reads.
    stone->SetOption(itemData.option_id, itemData.option_value, kOptionCount);
    return stone;
}

void VornStone::SetData(const BasicItem& itemData)
{
    // This call drops the item and combined lists and SetOption drops the option list, so after
    // both no skill list built from the old record is left.
    SetData(itemData.id, itemData.level, itemData.favorite != 0);
    FailCnt = itemData.fail_count;
    SetOption(itemData.option_id, itemData.option_value, kOptionCount);
}

void VornStone::SetData(int32_t id, int32_t level, bool fav)
{
    // The combined list contains the item skills, so it has to go with them. The option skills
    // depend on neither item nor level, so m_ItemOptSkills is kept.
    m_Skills = nullptr;
    m_ItemSkills = nullptr;
    set_ID(id);
    lvl = level;
    Favorite = fav;
}

void VornStone::SetOption(const int32_t* ids, const int32_t* values, int32_t count)
{
    m_ItemOptSkills = nullptr;
    m_Skills = nullptr;
    // The list is emptied in place, so a pointer taken earlier from get_StoneOptions shows the new
    // options. With null ids the loop does not run and the stone ends up without options.
    m_StoneOptions->Clear();
    for (int32_t i = 0; ids != nullptr && i < count; ++i)
        m_StoneOptions->Add(StoneOption{ids[i], values[i]});
}

void VornStone::SetOption(brask::Array<int32_t>* ids, brask::Array<int32_t>* values)
{
    if (ids == nullptr)
    {
        SetOption(nullptr, nullptr, 0);
        return;
    }
    // The ids decide the count and surplus values are ignored: three ids with five values give
    // three options.
    const int32_t count = static_cast<int32_t>(ids->Length());
    // The records carry as many values as ids; a shorter values array would be read past its end.
    if (values == nullptr || values->Length() < ids->Length())
        brask::Throw<System::ArgumentException>("SetOption needs a value for every option id");
    SetOption(ids->Data(), values->Data(), count);
}

void VornStone::set_StoneOptions(OptionList* options)
{
    if (options == nullptr)
    {
        m_StoneOptions->Clear();
        return;
    }
    // The count is read once before the loop. Each Add would raise it if the stone were handed its
    // own list, and a loop that asked again would not end.
    const int32_t count = options->get_Count();
    for (int32_t i = 0; i < count; ++i)
        m_StoneOptions->Add(options->get_Item(i));
}

int32_t VornStone::get_ID()
{
    return ItemInfo != nullptr ? ItemInfo->get_It_ID() : 0;
}

void VornStone::set_ID(int32_t id)
{
    m_RecordItemID = id;
    ItemInfo = TableHolders::GetItem(id);
}

std::string VornStone::get_LvStr()
{
    // Level 1 gives no text, level 2 gives "+1 " and level 16 gives "+15 ".
    if (ItemInfo == nullptr || lvl < 2)
        return "";
    return "+" + std::to_string(lvl - 1) + " ";
}

VornStone::SkillLevelList* VornStone::get_ItemSkillLevels()
{
    if (m_ItemSkills != nullptr)
        return m_ItemSkills;
    SkillLevelList* list = SkillLevelList::New();
    if (ItemInfo != nullptr && ItemInfo->m_It_Skill_ids != nullptr)
    {
        // MaxLv - 1 is 15, so a stone of level 15 grants its skills at 15, while level 16 and
        // above jumps to 17; skill level 16 is not produced here.
        const int32_t level = get_Lv() > MaxLv - 1 ? MaxSkLv : get_Lv();
        IntList* ids = ItemInfo->m_It_Skill_ids;
        for (int32_t i = 0; i < ids->get_Count(); ++i)
            if (Skill* skill = TableHolders::GetSkill(ids->get_Item(i)))
                list->Add(SkillLevel::New(level, skill));
    }
    // An empty result is kept as well, so a stone without an item row does not repeat the lookup
    // until SetData drops the list.
    m_ItemSkills = list;
    return list;
}

VornStone::SkillLevelList* VornStone::get_ItemOptSkillLevels()
{
    if (m_ItemOptSkills != nullptr)
        return m_ItemOptSkills;
    SkillLevelList* list = SkillLevelList::New();
    for (int32_t i = 0; i < m_StoneOptions->get_Count(); ++i)
    {
        const StoneOption option = m_StoneOptions->get_Item(i);
        if (option.ID == 0)
            continue;
        // An option names its skill indirectly: its ID picks the ItemAddOpt row, the row's
        // Add_Sk_ID picks the skill, and the option's Value becomes the level. An option with ID 7
        // and Value 3 grants the skill of row 7 at level 3.
        ItemAddOpt* row = TableHolders::GetItemAddOpt(option.ID);
        if (row == nullptr)
            continue;
        if (Skill* skill = TableHolders::GetSkill(row->get_Add_Sk_ID()))
            list->Add(SkillLevel::New(option.Value, skill));
    }
    m_ItemOptSkills = list;
    return list;
}

VornStone::SkillLevelList* VornStone::get_SkillLevels()
{
    if (m_Skills != nullptr)
        return m_Skills;
    SkillLevelList* list = SkillLevelList::New();
    // The combined list refers to the same SkillLevel objects as the two parts, so a change to one
    // of them shows in both places. Calling the getters here also fills their own caches.
    for (SkillLevelList* part : {get_ItemSkillLevels(), get_ItemOptSkillLevels()})
        for (int32_t i = 0; i < part->get_Count(); ++i)
            list->Add(part->get_Item(i));
    m_Skills = list;
    return list;
}

BasicItemInfo VornStone::ToItemInfo()
{
    // The record starts zeroed, so slots beyond the stone's options keep id 0, which is where New
    // stops reading a slot record.
    BasicItemInfo info{};
    info.iItemID = m_RecordItemID;
    // The level is narrowed to one byte, so only 0 to 255 pass unchanged. It is the stored lvl,
    // not get_Lv, which reads 0 without an item row.
    info.iItemLevel = static_cast<uint8_t>(lvl);
    for (int32_t i = 0; i < kOptionCount && i < m_StoneOptions->get_Count(); ++i)
    {
        const StoneOption option = m_StoneOptions->get_Item(i);
        info.iItemOptionID[i] = option.ID;
        info.iItemOptionValue[i] = option.Value;
    }
    return info;
}

void VornStone::Register(brask::ClassBuilder<VornStone>& c)
{
    c.Name("", "VornStone")
        .Field("m_Skills", &VornStone::m_Skills, BRASK_FIELD_PRIVATE)
        .Field("m_ItemSkills", &VornStone::m_ItemSkills, BRASK_FIELD_PRIVATE)
        .Field("m_ItemOptSkills", &VornStone::m_ItemOptSkills, BRASK_FIELD_PRIVATE)
        .Field("lvl", &VornStone::lvl, BRASK_FIELD_PRIVATE)
        .Field("m_StoneOptions", &VornStone::m_StoneOptions, BRASK_FIELD_PRIVATE)
        .Field("Handle", &VornStone::Handle)
        .Field("CardInfo", &VornStone::CardInfo)
        .Field("ItemInfo", &VornStone::ItemInfo)
        .Field("Favorite", &VornStone::Favorite)
        .Field("FailCnt", &VornStone::FailCnt)
        .Field("VSListRenderData", &VornStone::VSListRenderData)
        .Field("m_RecordItemID", &VornStone::m_RecordItemID, BRASK_FIELD_PRIVATE);
}

void VornStoneInventory::Ctor()
{
    m_VornStones = StoneMap::New();
}

VornStone* VornStoneInventory::GetVornStone(int64_t handle)
{
    brask::Ref<VornStone> stone;
    return m_VornStones->TryGetValue(handle, stone) ? stone.Get() : nullptr;
}

void VornStoneInventory::AddVornStone(VornStone* stone)
{
    // The handle is the only key, so stones made from slot records, which all carry handle 0,
    // could not be held side by side.
    if (stone == nullptr || m_VornStones->ContainsKey(stone->get_Handle()))
        return;
    m_VornStones->Add(stone->get_Handle(), stone);
}

void VornStoneInventory::RemoveVornStone(int64_t handle)
{
    m_VornStones->Remove(handle);
}

void VornStoneInventory::RemoveVornStoneInCard(InvenCard* card)
{
    if (card == nullptr)
        return;
    // A handle of 0 marks a slot with no stone to remove. Only the inventory's entries go; the
    // card's own handles are not written here.
    brask::Array<int64_t>* handles = card->get_VornStoneHandles();
    for (int64_t handle : *handles)
        if (handle != 0)
            RemoveVornStone(handle);
}

void VornStoneInventory::Clear()
{
    m_VornStones->Clear();
    OptRefershVornStone = nullptr;
    // From here get_CurVornStoneCnt reports m_VirtualVornStoneCnt again, until IsInit is set.
    IsInit = false;
}

int32_t VornStoneInventory::get_CurVornStoneCnt()
{
    if (!IsInit)
        return m_VirtualVornStoneCnt;
    // Equipped stones are told apart by CardInfo alone, so it has to be kept current: with 12
    // stones held and 5 of them naming a card, the count is 7. The whole map is walked on each
    // call.
    int32_t free = 0;
    m_VornStones->ForEach([&](int64_t, const brask::Ref<VornStone>& stone) {
        if (stone->get_CardInfo() == nullptr)
            ++free;
    });
    return free;
}

std::string VornStoneInventory::get_VornStoneCntStr()
{
    // The count is not capped, so a player over the limit sees a number such as 103 before the
    // 100.
    return "[ADFE00]" + std::to_string(get_CurVornStoneCnt()) + "[-] / " + std::to_string(kMaxVornStoneCnt);
}

void VornStoneInventory::Register(brask::ClassBuilder<VornStoneInventory>& c)
{
    c.Name("", "VornStoneInventory")
        .Field("m_VornStones", &VornStoneInventory::m_VornStones, BRASK_FIELD_PRIVATE)
        .Field("m_VirtualVornStoneCnt", &VornStoneInventory::m_VirtualVornStoneCnt, BRASK_FIELD_PRIVATE)
        .Field("IsInit", &VornStoneInventory::IsInit)
        .Field("OptRefershVornStone", &VornStoneInventory::OptRefershVornStone)
        .Constructor(&VornStoneInventory::Ctor);
}
} // namespace game
