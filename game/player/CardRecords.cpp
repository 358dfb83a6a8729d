// The card screens' records the card instances read: the skins the player owns and wears, and the
// chain missions completed per base character.
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"

namespace game
{
EquipedSkinInfo* EquipedSkinInfo::New(uint8_t basicSkin, uint8_t specialSkin, brask::Array<bool>* specialOpen)
{
    EquipedSkinInfo* info = brask::NewObject<EquipedSkinInfo>();
    info->basic_skin = basicSkin;
    info->special_skin = specialSkin;
    info->special_open = specialOpen;
    return info;
}

void EquipedSkinInfo::Register(brask::ClassBuilder<EquipedSkinInfo>& c)
{
    c.Name("", "EquipedSkinInfo")
        .Field("basic_skin", &EquipedSkinInfo::basic_skin)
        .Field("special_skin", &EquipedSkinInfo::special_skin)
        .Field("special_open", &EquipedSkinInfo::special_open);
}

void CharSkinManager::Ctor()
{
    m_Infos = System::Collections::Generic::Dictionary<int32_t, brask::Ref<EquipedSkinInfo>>::New();
}

EquipedSkinInfo* CharSkinManager::GetInfo(int32_t base_id)
{
    brask::Ref<EquipedSkinInfo> info;
    return m_Infos->TryGetValue(base_id, info) ? info.Get() : nullptr;
}

void CharSkinManager::SetInfo(int32_t base_id, EquipedSkinInfo* info)
{
    m_Infos->set_Item(base_id, info);
}

template <class Column> int32_t CharSkinManager::SumOpenSkins(InvenCard* card, bool equippedOnly, Column column)
{
    if (card == nullptr || !PlayerState::Instance().inventory.HasCard(card->get_Handle()))
        return 0;
    Character* row = card->get_CharInfo();
    EquipedSkinInfo* info = GetInfo(row->get_Ch_Number());
    if (info == nullptr)
        return 0;
    int32_t sum = 0;
    brask::Array<int32_t>* skins = row->m_Ch_Skins;
    for (uintptr_t i = 0; i < skins->Length(); ++i)
    {
        const bool open = info->special_open != nullptr && i < info->special_open->Length() && (*info->special_open)[i];
        if (!open || (equippedOnly && info->special_skin != i + 1))
            continue;
        if (CharacterSkin* skin = TableHolders::GetCharacterSkin((*skins)[i]))
            sum += column(skin);
    }
    return sum;
}

int32_t CharSkinManager::GetIncStatBySkin(InvenCard* card)
{
    return SumOpenSkins(card, true, [](CharacterSkin* skin) { return skin->get_Ch_status(); });
}

int32_t CharSkinManager::GetIncCloverBySkin(InvenCard* card)
{
    return SumOpenSkins(card, false, [](CharacterSkin* skin) { return skin->get_Ch_luck(); });
}

void CharSkinManager::Register(brask::ClassBuilder<CharSkinManager>& c)
{
    c.Name("", "CharSkinManager")
        .Field("m_Infos", &CharSkinManager::m_Infos, BRASK_FIELD_PRIVATE)
        .Constructor(&CharSkinManager::Ctor);
}

void CharChainManager::Ctor()
{
    m_Data = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::Array<bool>>>::New();
}

brask::Array<bool>* CharChainManager::GetData(int32_t card_id)
{
    brask::Array<bool>* flags = brask::Array<bool>::New(kMissionCnt);
    brask::Ref<brask::Array<bool>> stored;
    if (m_Data->TryGetValue(card_id, stored) && stored != nullptr)
        for (uintptr_t i = 0; i < kMissionCnt && i < stored->Length(); ++i)
            (*flags)[i] = (*stored)[i];
    return flags;
}

void CharChainManager::SetData(int32_t card_id, brask::Array<bool>* flags)
{
    m_Data->set_Item(card_id, flags);
}

void CharChainManager::Register(brask::ClassBuilder<CharChainManager>& c)
{
    c.Name("", "CharChainManager")
        .Field("m_Data", &CharChainManager::m_Data, BRASK_FIELD_PRIVATE)
        .Constructor(&CharChainManager::Ctor);
}
} // namespace game

namespace game
{
void CardListUIContentData::Register(brask::ClassBuilder<CardListUIContentData>& c)
{
    c.Name("", "CardListUIContentData")
        .Field("SelectNum", &CardListUIContentData::SelectNum)
        .Field("IsDeployed", &CardListUIContentData::IsDeployed)
        .Field("RemainCost", &CardListUIContentData::RemainCost)
        .Field("HasRemainCost", &CardListUIContentData::HasRemainCost)
        .Field("IsUsed", &CardListUIContentData::IsUsed);
}
} // namespace game
