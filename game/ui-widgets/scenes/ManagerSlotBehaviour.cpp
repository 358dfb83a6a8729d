/*
 * Shows one manager slot of the player, main or sub, and passes its clicks to a parent component.
 * Refresh is the entry point: it runs the one-time Init, works out the lock, and hands the slot's
 * card to SetCard, which fills the widgets or falls back to Clear. UpdateCoolTime compares the
 * slot's charge time with the clock and keeps m_IsUp, which is true during cool time, in step; a
 * change seen outside set-up also plays its effects through PlaySlotPosTween. Slot data is read
 * from PlayerState at each use and not kept here. ManagerStatCtrls separately prints a card's
 * level and position.
 */
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // the main menu's manager skill popup
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/InstantSpriteAnimationHelper.h"
#include "game/ui-widgets/scenes/Global.h"
#include "scripting-api/core/Object.h" // TypeOfClass
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using brask::String;

String* S(const std::string& text)
{
    return String::New(text);
}

String* KeyText(const char* key)
{
    return services::GetText(S(key));
}

// A label that is unset or already destroyed is skipped, so a layout may leave out widgets.
// SetActive below follows the same rule.
void SetText(zunda::UILabel* label, String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

void SetActive(KestoEngine::GameObject* obj, bool active)
{
    if (brask::IsAlive(obj))
        obj->SetActive(active);
}

bool IsActive(KestoEngine::GameObject* obj)
{
    // Reads the object's own switch and not its parents', so a lock inside a hidden panel still
    // counts as active. A missing object counts as inactive.
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

// The texts and the unlock rank of a slot's position (SP, TR, CT); the title of any other position
// is the trainer position's name and it keeps its kind caption.
struct SlotTexts
{
    // The four strings are text-table keys, not display texts; Init passes them through KeyText.
    const char* mainTitle;
    const char* subTitle;
    const char* mainCaption;
    const char* subCaption;
    int32_t unlockRank;
};

const SlotTexts* TextsOf(eChPosition pos)
{
    // The tables are static, so the returned pointer stays valid after the call.
    static const SlotTexts kSponsor = {"ui_management_sponsor_main", "ui_management_sponsor_sub",
                                       "ui_management_main_sponsor", "ui_management_sub_sponsor",
                                       Global::SUB_SPONSOR_UNLOCK_RANK};
    static const SlotTexts kTrainer = {"ui_management_trainer_main", "ui_management_trainer_sub",
                                       "ui_management_main_trainer", "ui_management_sub_trainer",
                                       Global::SUB_TRAINER_UNLOCK_RANK};
    static const SlotTexts kScouter = {"ui_management_scouter_main", "ui_management_scouter_sub",
                                       "ui_management_main_scouter", "ui_management_sub_scouter",
                                       Global::SUB_SCOUTER_UNLOCK_RANK};
    switch (pos)
    {
        case eChPosition::SP: return &kSponsor;
        case eChPosition::TR: return &kTrainer;
        case eChPosition::CT: return &kScouter;
        // Callers must expect null for other positions: Init then uses the fallback title and
        // leaves the caption and m_UnlockRank alone.
        default: return nullptr;
    }
}

// The receiver's instance method of that name taking exactly (eChPosition, eManagerType), on its
// class or an ancestor; null when there is none.
BraskMethod* ClickHandlerOf(BraskClass* klass, const char* name)
{
    BraskType* posType = brask::TypeOf<eChPosition>();
    BraskType* kindType = brask::TypeOf<eManagerType>();
    // The search goes from the receiver's own class upwards, so a handler declared there is found
    // before an ancestor's of the same name.
    for (BraskClass* k = klass; k != nullptr; k = k->parent)
    {
        // The cursor must start at null for each class, as that is how the runtime begins a new
        // method listing.
        void* iter = nullptr;
        while (BraskMethod* m = brask_class_get_methods(k, &iter))
        {
            // Parameter types are compared by identity, so a method taking plain integers in place
            // of the two enums does not match.
            if (m->name == name && brask_method_is_instance(m) && m->params.size() == 2 && m->params[0] == posType &&
                m->params[1] == kindType)
                return m;
        }
    }
    return nullptr;
}
} // namespace

KestoEngine::Color ManagerSlotBehaviour::SkillFontColor_CoolTime()
{
    // The engine's colour channels run from 0 to 1, hence the division: 114, 173 and 254 become
    // about 0.447, 0.678 and 0.996.
    return KestoEngine::Color(114.0f / 255.0f, 173.0f / 255.0f, 254.0f / 255.0f, 1.0f);
}

KestoEngine::Color ManagerSlotBehaviour::SkillFontColor_Active()
{
    return KestoEngine::Color(167.0f / 255.0f, 254.0f / 255.0f, 0.0f, 1.0f);
}

ManagerSlotInfo* ManagerSlotBehaviour::SlotData()
{
    // Can be null when the player has no such slot, and the callers test for that.
    return PlayerState::Instance().managers.GetSlot(m_Position, m_Type);
}

void ManagerSlotBehaviour::Init()
{
    // Texts, icon and unlock rank depend only on position and type, so they are set once; changing
    // either field after the first call has no effect on them.
    if (m_IsInit)
        return;
    const SlotTexts* texts = TextsOf(m_Position);
    const bool main = m_Type == eManagerType::MAIN;
    const char* title = texts == nullptr ? "ui_ch_pos_tr" : main ? texts->mainTitle : texts->subTitle;
    SetText(m_TitleLabel.Get(), KeyText(title));
    ResourceManager* resources = ResourceManager::get_Instance();
    if (brask::IsAlive(m_RightTopIcon.Get()) && brask::IsAlive(resources))
        m_RightTopIcon->set_spriteName(resources->GetManagerElementIconSprName(m_Position));
    if (texts != nullptr)
    {
        SetText(m_TypeLabel.Get(), KeyText(main ? texts->mainCaption : texts->subCaption));
        m_UnlockRank = texts->unlockRank;
    }
    // Written before the rank is cleared below, so the label of a main slot still gets the
    // position's rank while m_UnlockRank itself ends at 0.
    SetText(m_LockRankValLabel.Get(), S(std::to_string(m_UnlockRank)));
    if (main)
        m_UnlockRank = 0;
    m_IsInit = true;
}

void ManagerSlotBehaviour::Refresh()
{
    Init();
    // Only a sub slot can be locked, and reaching the rank is enough: with an unlock rank of 10,
    // level 9 is locked and level 10 is open. Init must have run first, since it supplies
    // m_UnlockRank.
    const bool locked =
        m_Type == eManagerType::SUB && PlayerState::Instance().assets.get_Level() < static_cast<uint32_t>(m_UnlockRank);
    // Set before the card, because Clear reads the lock's state to decide whether an empty slot
    // shows its add mark.
    SetActive(m_LockObj.Get(), locked);
    if (ManagerSlotInfo* slot = SlotData())
        SetCard(slot->SlotCard.Get());
}

void ManagerSlotBehaviour::SetCard(InvenCard* card)
{
    // A null card means an empty slot, which is a normal state and not an error.
    if (card == nullptr)
    {
        Clear();
        return;
    }
    SetActive(m_AddObj.Get(), false);
    SetActive(m_CardObj.Get(), true);
    Character* character = card->get_CharInfo();
    ResourceManager* resources = ResourceManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (brask::IsAlive(m_CardImgTexture.Get()))
    {
        // Switched off before the new image is requested, so the previous card's picture is not
        // shown under the new card's data.
        m_CardImgTexture->set_enabled(false);
        if (brask::IsAlive(resources) && brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(
                m_CardImgTexture->get_gameObject(), resources->GetCardImageCSName(card),
                KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
        if (brask::IsAlive(resources) && character != nullptr)
            resources->AdjustPositionFriendListCardImg(m_CardImgTexture->get_transform(), character, nullptr);
    }
    if (brask::IsAlive(m_SprCardBg.Get()) && brask::IsAlive(resources) && character != nullptr)
        m_SprCardBg->set_spriteName(
            resources->GetCardFrameBackSpriteName(character->get_Ch_Element(), character->get_Ch_Value(), true, false));
    SetActive(m_TimeInfoObj.Get(), true);
    // A card without character data yields no skill, and the label is then left untouched.
    Skill* skill = character != nullptr ? TableHolders::GetSkill(character->get_Skill_Main_ID()) : nullptr;
    if (skill != nullptr)
        SetText(m_SkillLabel.Get(), TableHolders::GetText(skill->get_Sk_na_id_Symbol()));
    // Passing true sets the cool-time look directly, so showing a card does not set off the
    // effect, popup or sound meant for a real change.
    UpdateCoolTime(true);
}

void ManagerSlotBehaviour::Clear()
{
    SetActive(m_CardObj.Get(), false);
    SetActive(m_TimeInfoObj.Get(), false);
    // An empty slot invites a card only when it is unlocked; a locked one shows the lock alone.
    SetActive(m_AddObj.Get(), !IsActive(m_LockObj.Get()));
    // Set directly and not through PlaySlotPosTween, so emptying a slot plays no ready sound.
    set_IsUp(false);
}

void ManagerSlotBehaviour::set_IsUp(bool value)
{
    // The active controls are the opposite of cool time: they are hidden while value is true and
    // shown once the skill is ready.
    SetActive(m_ActiveCtrls.Get(), !value);
    if (brask::IsAlive(m_SkillLabel.Get()))
        m_SkillLabel->set_color(value ? SkillFontColor_CoolTime() : SkillFontColor_Active());
    m_IsUp = value;
}

void ManagerSlotBehaviour::UpdateCoolTime(bool bInit)
{
    ManagerSlotInfo* slot = SlotData();
    if (slot == nullptr || slot->SlotCard == nullptr)
        return;
    // Positive until the charge completes. With completion at 12:00:30, a call at 12:00:00 leaves
    // 30 seconds and counts as cooling; at 12:00:30 the rest is 0 and the skill is ready.
    const System::TimeSpan remain = slot->ChargeCompleteTime - System::DateTime::get_Now();
    SetText(m_TimeLabel.Get(), UIUtil::ConvertToCoolTimeStr(remain));
    const bool cooling = remain.get_TotalSeconds() > 0;
    // Set-up takes over the state silently, while later calls go through the change check in
    // PlaySlotPosTween.
    if (bInit)
        set_IsUp(cooling);
    else
        PlaySlotPosTween(cooling);
}

void ManagerSlotBehaviour::PlaySlotPosTween(bool bUp)
{
    // Makes repeated calls harmless: the effects below run once per change, since both branches
    // end by storing the new state.
    if (bUp == m_IsUp)
        return;
    ManagerSlotInfo* slot = SlotData();
    InvenCard* card = slot != nullptr ? slot->SlotCard.Get() : nullptr;
    Character* character = card != nullptr ? card->get_CharInfo() : nullptr;
    // Cool time has just begun, which means the skill was used: the effect plays and the lobby
    // shows the skill popup.
    if (bUp)
    {
        if (brask::IsAlive(m_UseEff.Get()))
            m_UseEff->Play();
        LobbyScreen* lobby = LobbyScreen::get_Instance();
        // A non-null character implies a non-null card, because it was read from that card; this
        // is why card needs no test of its own.
        if (character != nullptr && lobby != nullptr)
            lobby->OpenManagerUseSkillPopup(character->get_Ch_ID(), card->get_Lv(), character->get_Skill_Main_ID(),
                                            card->get_MainSkLv());
        set_IsUp(true);
        return;
    }
    // Cool time has just ended, so the character's ready sound announces it if there is a
    // character to speak.
    CSoundManager* sound = CSoundManager::get_Instance();
    if (character != nullptr && brask::IsAlive(sound))
        sound->PlayCharReadySound(character->get_Ch_ID(), false, false);
    set_IsUp(false);
}

void ManagerSlotBehaviour::Close()
{
    // Hides the card alone; the time display and m_IsUp keep their state until the next Refresh.
    SetActive(m_CardObj.Get(), false);
}

void ManagerSlotBehaviour::OnClickSlot()
{
    // The lock object's visible state doubles as the lock flag, so clicks depend on the last
    // Refresh.
    if (IsActive(m_LockObj.Get()))
        return;
    SendClickMsgToParent("OnClickSlot");
}

void ManagerSlotBehaviour::OnClickUseBtn()
{
    SendClickMsgToParent("OnClickUseBtn");
}

void ManagerSlotBehaviour::SendClickMsgToParent(const char* funcName)
{
    // The local Ref keeps the receiver referenced during the call, even if the handler replaces
    // m_ParentBehaviour.
    brask::Ref<KestoEngine::ZedaDurerurod> receiver = m_ParentBehaviour;
    if (!brask::IsAlive(receiver.Get()))
        return;
    BraskMethod* method = ClickHandlerOf(receiver->GetClass(), funcName);
    // A parent that declares no matching handler simply does not react to this click.
    if (method == nullptr)
        return;
    // The runtime takes value arguments by address, so both are copied into locals that live until
    // the call returns. Their order must match the types ClickHandlerOf checks.
    eChPosition pos = m_Position;
    eManagerType type = m_Type;
    void* args[] = {&pos, &type};
    brask::detail::InvokeOrThrow(method, receiver.Get(), args);
}

void ManagerSlotBehaviour::Register(brask::ClassBuilder<ManagerSlotBehaviour>& c)
{
    using Self = ManagerSlotBehaviour;
    // The run-time state m_UnlockRank, m_IsInit and m_IsUp is left out of the registered fields;
    // those listed are the slot's identity, its parent and its widgets.
    c.Name("", "ManagerSlotBehaviour")
        .Field("m_Position", &Self::m_Position)
        .Field("m_Type", &Self::m_Type)
        .Field("m_ParentBehaviour", &Self::m_ParentBehaviour)
        .Field("m_CardObj", &Self::m_CardObj)
        .Field("m_CardImgTexture", &Self::m_CardImgTexture)
        .Field("m_SprCardBg", &Self::m_SprCardBg)
        .Field("m_AddObj", &Self::m_AddObj)
        .Field("m_LockObj", &Self::m_LockObj)
        .Field("m_LockRankValLabel", &Self::m_LockRankValLabel)
        .Field("m_RightTopIcon", &Self::m_RightTopIcon)
        .Field("m_TimeInfoObj", &Self::m_TimeInfoObj)
        .Field("m_TimeLabel", &Self::m_TimeLabel)
        .Field("m_TypeLabel", &Self::m_TypeLabel)
        .Field("m_SkillLabel", &Self::m_SkillLabel)
        .Field("m_ActiveCtrls", &Self::m_ActiveCtrls)
        .Field("m_UseBtn", &Self::m_UseBtn)
        .Field("m_UseEff", &Self::m_UseEff)
        .Field("m_SlotBtn", &Self::m_SlotBtn)
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Method("Init", &Self::Init)
        .Method("Refresh", &Self::Refresh)
        .Method("Clear", &Self::Clear)
        .Method("Close", &Self::Close)
        .Method("OnClickSlot", &Self::OnClickSlot)
        .Method("OnClickUseBtn", &Self::OnClickUseBtn);
}

void ManagerStatCtrls::Print(InvenCard* cardInfo)
{
    // Without a card or its character data the controls keep what they showed before.
    if (cardInfo == nullptr || cardInfo->get_CharInfo() == nullptr)
        return;
    const eChPosition pos = cardInfo->get_CharInfo()->get_Ch_Position();
    // The level needs no resources, so it is written before the check below and appears even when
    // the icon and position text cannot be looked up.
    SetText(m_LvLabel.Get(), S(std::to_string(cardInfo->get_Lv())));
    ResourceManager* resources = ResourceManager::get_Instance();
    if (!brask::IsAlive(resources))
        return;
    if (brask::IsAlive(m_PosIcon.Get()))
        m_PosIcon->set_spriteName(resources->GetManagerIconSprName(pos));
    SetText(m_PosLabel.Get(), resources->GetChPositionText(pos));
}

void ManagerStatCtrls::Register(brask::ClassBuilder<ManagerStatCtrls>& c)
{
    using Self = ManagerStatCtrls;
    c.Name("", "ManagerStatCtrls")
        .Field("m_LvLabel", &Self::m_LvLabel)
        .Field("m_PosIcon", &Self::m_PosIcon)
        .Field("m_PosLabel", &Self::m_PosLabel)
        .Method("Print", &Self::Print);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterManagerSlotBehaviourClasses()
{
    brask::ClassOf<ManagerSlotBehaviour>();
    brask::ClassOf<ManagerStatCtrls>();
}
} // namespace game
