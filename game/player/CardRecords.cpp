// The card screens' records the card instances read: the skins the player owns and wears, and the
// chain missions completed per base character.
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/InvenCard.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h"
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

void CharSkinManager::Clear()
{
    m_Infos->Clear();
}

EquipedSkinInfo* CharSkinManager::EntryOf(int32_t base_id)
{
    EquipedSkinInfo* info = GetInfo(base_id);
    if (info == nullptr)
    {
        info = EquipedSkinInfo::New(0, 0, brask::Array<bool>::New(kSpecialSkinCnt));
        SetInfo(base_id, info);
    }
    return info;
}

void CharSkinManager::AddInfo(const BasicEquipedSkinInfo& record)
{
    EquipedSkinInfo* info = EntryOf(record.card_base_id);
    info->basic_skin = record.basic_skin;
    info->special_skin = record.special_skin;
    for (int32_t i = 0; i < kSpecialSkinCnt; ++i)
        (*info->special_open)[static_cast<uintptr_t>(i)] = (record.special_open >> i & 1) != 0;
}

void CharSkinManager::SetOpenSpecialSkin(int32_t base_id, int32_t skinIdx)
{
    if (skinIdx < 0 || skinIdx >= kSpecialSkinCnt)
        return;
    (*EntryOf(base_id)->special_open)[static_cast<uintptr_t>(skinIdx)] = true;
}

void CharSkinManager::SetEquipSkin(int32_t base_id, uint8_t skinType, uint8_t equip)
{
    EquipedSkinInfo* info = EntryOf(base_id);
    if (skinType == static_cast<uint8_t>(eSkinType::BASIC))
        info->basic_skin = equip;
    else
        info->special_skin = equip;
}

SkinListBox* CharSkinManager::TakeWaitMsgBox()
{
    SkinListBox* box = m_WaitMsgBox;
    m_WaitMsgBox = nullptr;
    return box;
}

void CharSkinManager::OnRcvSkinInfo(const SC_SkinInfo& msg)
{
    if (SkinListBox* box = TakeWaitMsgBox())
        box->ConfirmOpen(msg);
}

void CharSkinManager::OnRecvBuySkin(const SC_BuySkin& msg, ReplyOutcomes& out)
{
    if (msg.error_code == 0)
        SetOpenSpecialSkin(msg.card_base_id, msg.new_skin_index);
    else
        out.boxes.push_back({"Notice", "ui_ch_skin_notice", "ui_cashshop_vipsotre_unusual", ""});
    if (SkinListBox* box = TakeWaitMsgBox())
        box->OnBuy(msg);
}

void CharSkinManager::OnRecvEquipSkin(const SC_EquipSkin& msg, ReplyOutcomes& out)
{
    if (msg.error_code != 0)
        return;
    // Taking a skin off wears none, whatever index the reply carries.
    constexpr uint8_t kTakeOff = 2;
    const uint8_t worn = msg.equip_type == kTakeOff ? 0 : static_cast<uint8_t>(msg.equiped_skin_index + 1);
    SetEquipSkin(msg.card_base_id, msg.skin_type, worn);
    if (SkinListBox* box = TakeWaitMsgBox())
    {
        if (box->FromCardInfoPopup)
            out.screenCalls.push_back("CardInfoPopup.OnEquipSkin");
        box->OnEquip();
    }
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back("MenuMain.RefreshUserPlayerCardImg " + std::to_string(msg.card_base_id));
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

void CharChainManager::SetData(const BasicCompletedCharChain& record)
{
    if (record.position == 0)
    {
        m_Data->Remove(record.card_id);
        return;
    }
    brask::Array<bool>* flags = brask::Array<bool>::New(kMissionCnt);
    for (int32_t bit = 0; bit < kChainPositions; ++bit)
        (*flags)[static_cast<uintptr_t>(bit)] = (record.position >> bit & 1) != 0;
    m_Data->set_Item(record.card_id, flags);
}

void CharChainManager::SetData(int32_t card_id, int32_t position, int32_t completed)
{
    if (completed != 1 || position < 1 || position > kChainPositions)
        return;
    brask::Array<bool>* flags = GetData(card_id);
    (*flags)[static_cast<uintptr_t>(position - 1)] = true;
    m_Data->set_Item(card_id, flags);
}

bool CharChainManager::IsFullCompleted(int32_t card_id)
{
    brask::Array<bool>* flags = GetData(card_id);
    for (uintptr_t i = 0; i < static_cast<uintptr_t>(kChainPositions); ++i)
        if (!(*flags)[i])
            return false;
    return true;
}

void CharChainManager::Clear()
{
    m_Data->Clear();
}

void CharChainManager::ClearCurChain()
{
    CurChainCharBaseID = 0;
    CurChainPosition = 0;
    CurChainValue = 0;
}

void CharChainManager::Register(brask::ClassBuilder<CharChainManager>& c)
{
    c.Name("", "CharChainManager")
        .Field("m_Data", &CharChainManager::m_Data, BRASK_FIELD_PRIVATE)
        .Field("CurChainCharBaseID", &CharChainManager::CurChainCharBaseID)
        .Field("CurChainPosition", &CharChainManager::CurChainPosition)
        .Field("CurChainValue", &CharChainManager::CurChainValue)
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
