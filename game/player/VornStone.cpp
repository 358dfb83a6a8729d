#include "game/player/VornStone.h"

#include "game/player/InvenCard.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
brask::Array<int32_t>* NewOptions(const int32_t* values)
{
    brask::Array<int32_t>* options = brask::Array<int32_t>::New(VornStone::kOptionCount);
    for (int32_t i = 0; i < VornStone::kOptionCount; ++i)
        (*options)[static_cast<uintptr_t>(i)] = values != nullptr ? values[i] : 0;
    return options;
}
} // namespace

VornStone* VornStone::New(int64_t handle, int32_t id, int32_t lvl, bool fav)
{
    VornStone* stone = brask::NewObject<VornStone>();
    stone->m_Handle = handle;
    stone->m_ItemID = id;
    stone->m_Lv = lvl;
    stone->m_Favorite = fav;
    stone->m_OptionIDs = NewOptions(nullptr);
    stone->m_OptionValues = NewOptions(nullptr);
    return stone;
}

VornStone* VornStone::New(const BasicItemInfo& itemInfoData)
{
    VornStone* stone = New(0, itemInfoData.iItemID, itemInfoData.iItemLevel, false);
    stone->m_OptionIDs = NewOptions(itemInfoData.iItemOptionID);
    stone->m_OptionValues = NewOptions(itemInfoData.iItemOptionValue);
    return stone;
}

Item* VornStone::get_ItemInfo()
{
    return TableHolders::GetItem(m_ItemID);
}

int32_t VornStone::get_Lv()
{
    return get_ItemInfo() != nullptr ? m_Lv : 0;
}

BasicItemInfo VornStone::ToItemInfo()
{
    BasicItemInfo info{};
    info.iItemID = m_ItemID;
    info.iItemLevel = static_cast<uint8_t>(m_Lv);
    for (int32_t i = 0; i < kOptionCount; ++i)
    {
        info.iItemOptionID[i] = (*m_OptionIDs)[static_cast<uintptr_t>(i)];
        info.iItemOptionValue[i] = (*m_OptionValues)[static_cast<uintptr_t>(i)];
    }
    return info;
}

void VornStone::Register(brask::ClassBuilder<VornStone>& c)
{
    c.Name("", "VornStone")
        .Field("m_Handle", &VornStone::m_Handle, BRASK_FIELD_PRIVATE)
        .Field("m_ItemID", &VornStone::m_ItemID, BRASK_FIELD_PRIVATE)
        .Field("m_Lv", &VornStone::m_Lv, BRASK_FIELD_PRIVATE)
        .Field("m_Favorite", &VornStone::m_Favorite, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfo", &VornStone::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_OptionIDs", &VornStone::m_OptionIDs, BRASK_FIELD_PRIVATE)
        .Field("m_OptionValues", &VornStone::m_OptionValues, BRASK_FIELD_PRIVATE);
}

void VornStoneInventory::Ctor()
{
    m_Stones = System::Collections::Generic::Dictionary<int64_t, brask::Ref<VornStone>>::New();
}

VornStone* VornStoneInventory::GetVornStone(int64_t handle)
{
    brask::Ref<VornStone> stone;
    return m_Stones->TryGetValue(handle, stone) ? stone.Get() : nullptr;
}

void VornStoneInventory::AddVornStone(VornStone* stone)
{
    m_Stones->set_Item(stone->get_Handle(), stone);
}

void VornStoneInventory::RemoveVornStone(int64_t handle)
{
    m_Stones->Remove(handle);
}

void VornStoneInventory::RemoveVornStoneInCard(InvenCard* card)
{
    if (card == nullptr)
        return;
    brask::Array<int64_t>* handles = card->get_VornStoneHandles();
    for (int64_t handle : *handles)
        if (handle != 0)
            RemoveVornStone(handle);
}

bool VornStoneInventory::get_IsVornStoneCntOver()
{
    return m_Stones->get_Count() > kMaxVornStoneCnt;
}

void VornStoneInventory::Register(brask::ClassBuilder<VornStoneInventory>& c)
{
    c.Name("", "VornStoneInventory")
        .Field("m_Stones", &VornStoneInventory::m_Stones, BRASK_FIELD_PRIVATE)
        .Constructor(&VornStoneInventory::Ctor);
}
} // namespace game
