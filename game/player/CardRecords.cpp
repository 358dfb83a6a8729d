// The card screens' records the card instances read: the skins the player owns and wears, and the
// chain missions completed per base character.
#include <algorithm>

#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/CardListUIContentData.h"
#include "game/player/InvenCard.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ServerLink.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/services/Debug.h"
#include "game/tables/TableHolders.h"

namespace game
{
// Keeps the given array itself, not a copy, so each entry needs its own; otherwise opening a skin
// for one character would open it for another.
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

// The other methods use the dictionary without a null test, so the constructor must have run
// before any of them.
void CharSkinManager::Ctor()
{
    m_Infos = System::Collections::Generic::Dictionary<int32_t, brask::Ref<EquipedSkinInfo>>::New();
}

// A plain lookup: null means that no record has arrived for the character, and none is created.
// Use EntryOf when the entry is about to be written.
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

// Finds the entry or creates and stores one that wears nothing and owns no special skin. This lets
// purchase and equip replies arrive before any full record of the character.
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

// Overwrites the whole entry, closed flags included, so a skin missing from the record's mask is
// no longer owned afterwards.
void CharSkinManager::AddInfo(const BasicEquipedSkinInfo& record)
{
    EquipedSkinInfo* info = EntryOf(record.card_base_id);
    info->basic_skin = record.basic_skin;
    info->special_skin = record.special_skin;
    // Bit i of the mask stands for special skin i: a mask of 5 (binary 101) opens skins 0 and 2
    // and closes skin 1.
    for (int32_t i = 0; i < kSpecialSkinCnt; ++i)
        (*info->special_open)[static_cast<uintptr_t>(i)] = (record.special_open >> i & 1) != 0;
}

void CharSkinManager::SetOpenSpecialSkin(int32_t base_id, int32_t skinIdx)
{
    // Tested before EntryOf, so a refused index neither writes outside the flags nor leaves an
    // empty entry behind.
    if (skinIdx < 0 || skinIdx >= kSpecialSkinCnt)
    {
        // Only three special skins have an owned flag.
        KestoEngine::Debug::LogError(brask::String::New("The special skin " + std::to_string(skinIdx) + " of " +
                                                        std::to_string(base_id) + " is outside 0-2; refused"));
        return;
    }
    (*EntryOf(base_id)->special_open)[static_cast<uintptr_t>(skinIdx)] = true;
}

// Any type other than BASIC goes to the special skin. The value is stored as given: 0 for none,
// otherwise the skin's index plus 1.
void CharSkinManager::SetEquipSkin(int32_t base_id, uint8_t skinType, uint8_t equip)
{
    EquipedSkinInfo* info = EntryOf(base_id);
    if (skinType == static_cast<uint8_t>(eSkinType::BASIC))
        info->basic_skin = equip;
    else
        info->special_skin = equip;
}

// Hands out the waiting box and forgets it first, so one box answers one reply, and a box
// registered while the first is being served is not wiped.
SkinListBox* CharSkinManager::TakeWaitMsgBox()
{
    SkinListBox* box = m_WaitMsgBox;
    m_WaitMsgBox = nullptr;
    return box;
}

// Only passes the message on to the waiting box; the records stay as they are, and with no box
// waiting nothing happens.
void CharSkinManager::OnRcvSkinInfo(const SC_SkinInfo& msg)
{
    if (SkinListBox* box = TakeWaitMsgBox())
        box->ConfirmOpen(msg);
}

void CharSkinManager::OnRecvBuySkin(const SC_BuySkin& msg, ReplyOutcomes& out)
{
    // The skin is marked as owned before the box is told, so a box that reads these records
    // already finds it open. The box hears of a failed purchase too, besides the queued notice.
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
    // Worn skins are stored from 1 because 0 means none: index 0 becomes 1, index 2 becomes 3, and
    // type 2 gives 0 even when the index is not 0.
    const uint8_t worn = msg.equip_type == kTakeOff ? 0 : static_cast<uint8_t>(msg.equiped_skin_index + 1);
    // Recorded before the screens below are called, so they redraw from the new skin.
    SetEquipSkin(msg.card_base_id, msg.skin_type, worn);
    if (SkinListBox* box = TakeWaitMsgBox())
    {
        if (CardInfoScreen* detail = CardInfoScreen::get_Instance(); box->FromCardInfoPopup && detail != nullptr)
            detail->OnEquipSkin();
        box->OnEquip();
    }
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back(
            {ScreenCallKind::MenuMain_RefreshUserPlayerCardImg, {static_cast<int64_t>(msg.card_base_id)}});
}

// Adds one column over the character's open special skins, or over just the worn one when
// equippedOnly is set. A basic skin never counts.
template <class Column> int32_t CharSkinManager::SumOpenSkins(InvenCard* card, bool equippedOnly, Column column)
{
    // The bonus belongs to cards in the player's own inventory; a null card or one that is not
    // held there, such as another player's, gets 0.
    if (card == nullptr || !PlayerState::Instance().inventory.HasCard(card->get_Handle()))
        return 0;
    Character* row = card->get_CharInfo();
    // GetInfo and not EntryOf, so asking for a bonus never creates a record.
    EquipedSkinInfo* info = GetInfo(row->get_Ch_Number());
    if (info == nullptr)
        return 0;
    int32_t sum = 0;
    brask::Array<int32_t>* skins = row->m_Ch_Skins;
    for (uintptr_t i = 0; i < skins->Length(); ++i)
    {
        // The table's skin list may be longer than the owned flags; a skin without a flag counts
        // as closed. With flags true, false, true and special_skin 3, the worn-only sum skips
        // index 0 (3 is not 1) and takes index 2.
        const bool open = info->special_open != nullptr && i < info->special_open->Length() && (*info->special_open)[i];
        if (!open || (equippedOnly && info->special_skin != i + 1))
            continue;
        // A skin number with no table row adds nothing and the sum goes on.
        if (CharacterSkin* skin = TableHolders::GetCharacterSkin((*skins)[i]))
            sum += column(skin);
    }
    return sum;
}

// The status bonus comes from the worn special skin alone, and only while that skin is also marked
// as owned.
int32_t CharSkinManager::GetIncStatBySkin(InvenCard* card)
{
    return SumOpenSkins(card, true, [](CharacterSkin* skin) { return skin->get_Ch_status(); });
}

// The luck bonus counts every owned special skin, worn or not.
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

// Returns a new array each time, all false when nothing is stored, so it is never null. Changes to
// it are lost unless they are stored again with SetData.
brask::Array<bool>* CharChainManager::GetData(int32_t card_id)
{
    brask::Array<bool>* flags = brask::Array<bool>::New(kMissionCnt);
    brask::Ref<brask::Array<bool>> stored;
    // Copies only what both arrays have, so a shorter or null stored array is accepted and the
    // rest stays false.
    if (m_Data->TryGetValue(card_id, stored) && stored != nullptr)
        for (uintptr_t i = 0; i < kMissionCnt && i < stored->Length(); ++i)
            (*flags)[i] = (*stored)[i];
    return flags;
}

// Stores the array itself, so later changes by the caller reach the record.
void CharChainManager::SetData(int32_t card_id, brask::Array<bool>* flags)
{
    m_Data->set_Item(card_id, flags);
}

void CharChainManager::SetData(const BasicCompletedCharChain& record)
{
    // An empty mask removes the entry; GetData then answers all false, which reads the same as
    // nothing completed.
    if (record.position == 0)
    {
        m_Data->Remove(record.card_id);
        return;
    }
    brask::Array<bool>* flags = brask::Array<bool>::New(kMissionCnt);
    // Here position is a bit mask, not a number: 5 marks the first and third missions. Earlier
    // flags are replaced, not merged.
    for (int32_t bit = 0; bit < kChainPositions; ++bit)
        (*flags)[static_cast<uintptr_t>(bit)] = (record.position >> bit & 1) != 0;
    m_Data->set_Item(record.card_id, flags);
}

// Unlike the record version, position is a mission number counted from 1, and the flags already
// set are kept.
void CharChainManager::SetData(int32_t card_id, int32_t position, int32_t completed)
{
    if (completed != 1 || position < 1 || position > kChainPositions)
        return;
    // GetData gives a copy, so the changed flags must be written back below or the completion
    // would be lost.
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

// Forgets only which mission is being played; the completed flags in m_Data remain.
void CharChainManager::ClearCurChain()
{
    CurChainCharBaseID = 0;
    CurChainPosition = 0;
    CurChainValue = 0;
}

// Goes from character to chain to mission and gives null when either table row is missing.
// CurChainPosition counts from 1 and the chain's missions from 0, so position 1 reads mission 0.
CnMissionInfo* CharChainManager::get_CurChainMissionInfo()
{
    Character* character = TableHolders::GetCharacter(CurChainCharBaseID);
    CharacterCh* chain = character != nullptr ? TableHolders::GetCharacterCh(character->get_Ch_Chain_Id()) : nullptr;
    return chain != nullptr ? chain->GetMissionInfo(CurChainPosition - 1) : nullptr;
}

namespace
{
// Bits of the effect's Effect_Mission, tested separately, so 3 accepts a partner on either side.
constexpr int32_t kPartnerOwnSide = 1;
constexpr int32_t kPartnerRivalSide = 2;

// The partner numbers of a mission, up to the first 0.
std::vector<int32_t> PartnersOf(CnMissionInfo* mission)
{
    // A 0 ends the list even if numbers follow: 12, 30, 0, 45 gives 12 and 30. A null array gives
    // an empty list, which no card can match.
    std::vector<int32_t> partners;
    brask::Array<int32_t>* numbers = mission->get_Characters();
    for (uintptr_t i = 0; numbers != nullptr && i < numbers->Length() && (*numbers)[i] != 0; ++i)
        partners.push_back((*numbers)[i]);
    return partners;
}

Character* RowOf(InvenCard* card)
{
    return card != nullptr ? card->get_CharInfo() : nullptr;
}

bool IsPartner(InvenCard* card, const std::vector<int32_t>& partners)
{
    Character* row = RowOf(card);
    // Partners are matched by chain id, whereas the mission's main character is matched by
    // Ch_Number in CheckChainMission.
    return row != nullptr && std::find(partners.begin(), partners.end(), row->get_Ch_Chain_Id()) != partners.end();
}
} // namespace

// True means that the line-ups meet the current mission and the progress request was handed to
// ServerLink. The main character must be among the user's own cards; the partner may also come
// from the friend or the enemy, as the effect's side bits allow.
bool CharChainManager::CheckChainMission(const std::vector<InvenCard*>& userCardList, InvenCard* friendCard,
                                         const std::vector<InvenCard*>& enemyCardList)
{
    CnMissionInfo* mission = get_CurChainMissionInfo();
    if (mission == nullptr)
        return false;
    EffectDB* effect = TableHolders::GetEffectDB(mission->get_Effect());
    if (effect == nullptr)
        return false;
    const int32_t sides = effect->get_Effect_Mission();
    const std::vector<int32_t> partners = PartnersOf(mission);
    bool main = false;
    bool partner = false;
    for (InvenCard* card : userCardList)
    {
        Character* row = RowOf(card);
        if (row == nullptr)
            continue;
        // Both searches share one pass and keep what they found, so the order of the cards does
        // not matter. Empty slots were skipped above.
        main = main || row->get_Ch_Number() == CurChainCharBaseID;
        partner = partner || ((sides & kPartnerOwnSide) != 0 && IsPartner(card, partners));
        if (main && partner)
            break;
    }
    // The friend and the enemies are looked at only when the partner alone is missing; without the
    // main character the mission fails anyway.
    if (main && !partner)
    {
        if ((sides & kPartnerOwnSide) != 0 && friendCard != nullptr)
            partner = IsPartner(friendCard, partners);
        if (!partner)
        {
            // With sides 1, a partner missing from the own cards and the friend ends the check
            // here; with 2 or 3 the enemy cards get their turn.
            if ((sides & kPartnerRivalSide) == 0)
                return false;
            partner = std::any_of(enemyCardList.begin(), enemyCardList.end(),
                                  [&](InvenCard* card) { return IsPartner(card, partners); });
        }
    }
    if (!main || !partner)
        return false;
    ServerLink::ReqSendMsg(
        BuildCharacterChain(kChainProgress, static_cast<uint8_t>(CurChainPosition), CurChainCharBaseID), false);
    return true;
}

CS_CharacterChain* BuildCharacterChain(uint8_t command, uint8_t position, int32_t character)
{
    CS_CharacterChain* msg = CS_CharacterChain::New();
    msg->chain_command = command;
    msg->chain_position = position;
    msg->card_base_id = character;
    return msg;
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
namespace
{
// Starts on, so a marking pass that turns it off must turn it on again or later changes no longer
// reach the bound entries.
bool s_IsImmediatelyApply = true;
} // namespace

// Fills the fields directly and pushes nothing, since no entry is bound yet.
CardListUIContentData* CardListUIContentData::New(int32_t selectNum, bool isDeployed, std::optional<int32_t> remainCost,
                                                  eSortCategory printCategory, bool isUsed)
{
    CardListUIContentData* data = brask::NewObject<CardListUIContentData>();
    data->m_SelectNum = selectNum;
    data->m_IsDeployed = isDeployed;
    data->m_RemainCost = remainCost.value_or(0);
    data->m_HasRemainCost = remainCost.has_value();
    data->m_PrintCategory = printCategory;
    data->m_IsUsed = isUsed;
    return data;
}

bool CardListUIContentData::get_IsImmediatelyApply()
{
    return s_IsImmediatelyApply;
}

void CardListUIContentData::set_IsImmediatelyApply(bool value)
{
    // Turning it back on does not replay what was changed meanwhile; the list has to be redrawn
    // for that.
    s_IsImmediatelyApply = value;
}

CardListEntryView* CardListUIContentData::PushTarget()
{
    // Tests that the entry is still alive, because the data can outlive the list entry it was
    // bound to.
    return s_IsImmediatelyApply && brask::IsAlive(TargetContent.Get()) ? TargetContent.Get() : nullptr;
}

void CardListUIContentData::set_SelectNum(int32_t value)
{
    m_SelectNum = value;
    if (CardListEntryView* entry = PushTarget())
        entry->set_SelectNum(value);
    // The used flag follows the number: 3 makes the card used, 0 frees it. The entry is sent the
    // number only, not the flag.
    m_IsUsed = value != 0;
}

void CardListUIContentData::set_IsDeployed(bool value)
{
    m_IsDeployed = value;
    if (CardListEntryView* entry = PushTarget())
        entry->SetDeployed(value);
}

void CardListUIContentData::set_RemainCost(std::optional<int32_t> value)
{
    m_RemainCost = value.value_or(0);
    // The separate flag tells a remaining cost of 0 from no cost at all: 0 makes the entry compare
    // with CalcCost(0), none makes it call UncheckCost.
    m_HasRemainCost = value.has_value();
    if (CardListEntryView* entry = PushTarget())
    {
        if (value)
            entry->CalcCost(*value);
        else
            entry->UncheckCost();
    }
}

void CardListUIContentData::set_PrintCategory(eSortCategory value)
{
    m_PrintCategory = value;
    if (CardListEntryView* entry = PushTarget())
        entry->PrintCategory(value);
}

void CardListUIContentData::set_IsUsed(bool value)
{
    // Goes through set_SelectNum so that a bound entry drops its number too. Setting true leaves
    // the number alone, so a card can be used while its number is 0.
    if (!value)
        set_SelectNum(0);
    m_IsUsed = value;
    if (CardListEntryView* entry = PushTarget())
        entry->set_IsUsed(value);
}

// The remaining cost is registered as its two plain fields; its accessors, which pass a
// std::optional, are not in the method list.
void CardListUIContentData::Register(brask::ClassBuilder<CardListUIContentData>& c)
{
    using Self = CardListUIContentData;
    c.Name("", "CardListUIContentData")
        .Field("m_SelectNum", &Self::m_SelectNum, BRASK_FIELD_PRIVATE)
        .Field("m_IsDeployed", &Self::m_IsDeployed, BRASK_FIELD_PRIVATE)
        .Field("m_RemainCost", &Self::m_RemainCost, BRASK_FIELD_PRIVATE)
        .Field("m_HasRemainCost", &Self::m_HasRemainCost, BRASK_FIELD_PRIVATE)
        .Field("m_PrintCategory", &Self::m_PrintCategory, BRASK_FIELD_PRIVATE)
        .Field("m_IsUsed", &Self::m_IsUsed, BRASK_FIELD_PRIVATE)
        .Field("TargetContent", &Self::TargetContent)
        .Method("get_IsImmediatelyApply", &Self::get_IsImmediatelyApply)
        .Method("set_IsImmediatelyApply", &Self::set_IsImmediatelyApply)
        .Method("get_SelectNum", &Self::get_SelectNum)
        .Method("set_SelectNum", &Self::set_SelectNum)
        .Method("get_IsDeployed", &Self::get_IsDeployed)
        .Method("set_IsDeployed", &Self::set_IsDeployed)
        .Method("get_PrintCategory", &Self::get_PrintCategory)
        .Method("set_PrintCategory", &Self::set_PrintCategory)
        .Method("get_IsUsed", &Self::get_IsUsed)
        .Method("set_IsUsed", &Self::set_IsUsed);
}

void CardListEntryView::Register(brask::ClassBuilder<CardListEntryView>& c)
{
    c.Name("", "CardListEntryView");
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSortCategory)
{
    c.Name("", "eSortCategory").EnumOf<int32_t>();
}
