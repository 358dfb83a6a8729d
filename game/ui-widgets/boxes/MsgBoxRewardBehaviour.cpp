#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"

#include "game/cards/CardInfoPopup.h"
#include "game/core/Util.h" // eRewardType, eMissionRewardType, GetRewardType
#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChapterRewards.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // MissionNotices
#include "game/ui-widgets/boxes/RewardData.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using brask::String;
using RewardList = MsgBoxRewardBehaviour::RewardList;

constexpr const char* c_SndGet = "snd_match_get";

// A card reward as the specialised openings make it: level 1, not new, no plus counts.
RewardData* PlainCard(int32_t id)
{
    return RewardData_Card::New(id, 1, false);
}

// The mission-like kinds: a card or a card box shows a card, an item box an item.
RewardData* MissionLike(eRewardType type, int32_t value)
{
    if (type == eRewardType::CARD || type == eRewardType::CARDBOX)
        return PlainCard(value);
    if (type == eRewardType::ITEMBOX)
        return RewardData::New(eRewardType::ITEM, value);
    return RewardData::New(type, value);
}

RewardList* ListOf(std::initializer_list<RewardData*> rewards)
{
    RewardList* list = RewardList::New();
    for (RewardData* r : rewards)
        list->Add(r);
    return list;
}

void SetActive(KestoEngine::Component* c, bool active)
{
    if (brask::Ref<KestoEngine::Component>(c) != nullptr)
        c->get_gameObject()->SetActive(active);
}
} // namespace

void MsgBoxRewardBehaviour::Ctor()
{
    m_HalfCellWidth = 1.0f;
}

void MsgBoxRewardBehaviour::Init()
{
    if (m_IsInit)
        return;
    if (m_Grid != nullptr)
        m_HalfCellWidth = m_Grid->cellWidth * 0.5f;
    m_IsInit = true;
}

void MsgBoxRewardBehaviour::Awake()
{
    if (m_NoticeBar == nullptr)
        return;
    // The bar slides in, then fades out, then hides itself.
    if (auto* slide = m_NoticeBar->GetComponent<zunda::TweenPosition>())
        slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnNoticeSlidIn");
    if (auto* fade = m_NoticeBar->GetComponent<zunda::TweenAlpha>())
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "OnNoticeFaded");
}

void MsgBoxRewardBehaviour::OnNoticeSlidIn(zunda::UITweener*)
{
    if (auto* fade = m_NoticeBar->GetComponent<zunda::TweenAlpha>())
    {
        fade->set_enabled(true);
        fade->Play(true);
        fade->Reset();
    }
}

void MsgBoxRewardBehaviour::OnNoticeFaded(zunda::UITweener*)
{
    m_NoticeBar->SetActive(false);
}

void MsgBoxRewardBehaviour::Open(RewardList* rewardList, System::Action* onCloseFunc, bool bPlaySWF, String* noticeTxt)
{
    Init();
    boxes::SetShown(this, true);
    m_NextCheckNewCardIdx = 0;
    m_OnCloseFunc = onCloseFunc;
    if (m_BackStar != nullptr)
        if (auto* effect = m_BackStar->GetComponent<KestoEngine::ParticleSystem>())
        {
            if (bPlaySWF)
                effect->Play();
            else
                effect->Stop();
        }
    if (m_NoticeBar != nullptr)
    {
        m_NoticeBar->SetActive(noticeTxt != nullptr);
        if (noticeTxt != nullptr)
        {
            boxes::SetLabel(m_NoticeBarLabel.Get(), noticeTxt);
            if (auto* slide = m_NoticeBar->GetComponent<zunda::TweenPosition>())
            {
                slide->Play(true);
                slide->Reset();
            }
            if (auto* fade = m_NoticeBar->GetComponent<zunda::TweenAlpha>())
            {
                fade->set_enabled(false);
                fade->set_alpha(1.0f);
            }
        }
    }
    const int32_t count = rewardList != nullptr ? rewardList->get_Count() : 0;
    if (m_Grid != nullptr)
        m_Grid->get_transform()->set_localPosition(
            KestoEngine::Vector3(-m_HalfCellWidth * static_cast<float>(count - 1), 0.0f, 0.0f));
    if (m_RewardListItems == nullptr)
        return;
    for (int32_t i = 0; i < m_RewardListItems->get_Count(); ++i)
    {
        brask::Ref<RewardListItem> item = m_RewardListItems->get_Item(i);
        if (item != nullptr)
            item->SetData(i < count ? rewardList->get_Item(i).Get() : nullptr);
    }
}

void MsgBoxRewardBehaviour::SetTitle(String* titleKey, zunda::UISprite* icon)
{
    boxes::SetLabel(m_TitleLabel.Get(), boxes::Text(titleKey));
    for (zunda::UISprite* each : {m_TitleIcon.Get(), m_TitleIconLeague.Get(), m_TitleIconMission.Get()})
        SetActive(each, each == icon && icon != nullptr);
}

void MsgBoxRewardBehaviour::OpenAllStarReward(RewardList* rewardList, System::Action* onCloseFunc)
{
    SetTitle(String::New("ui_rmatch_reward"), m_TitleIcon.Get());
    Open(rewardList, onCloseFunc, true);
}

void MsgBoxRewardBehaviour::OpenCollectionReward(SC_CollectionReward* msg, System::Action* onCloseFunc)
{
    SetTitle(String::New("ui_rmatch_reward"), nullptr);
    Open(ListOf({RewardData::New(eRewardType::CASH, brask::Ref<SC_CollectionReward>(msg)->value)}), onCloseFunc, true);
    boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OpenTradeResult(SC_Enchant* msg, System::Action* onCloseFunc)
{
    brask::Ref<SC_Enchant> trade = msg;
    SetTitle(String::New("ui_trade_title"), nullptr);
    Open(ListOf({RewardData_Card::New(trade->new_card, 1, trade->isnewcard == 1, trade->iPOWplusCnt, trade->iTECplusCnt,
                                      trade->iPHYplusCnt, trade->iSPDplusCnt, 0)}),
         onCloseFunc, true);
}

void MsgBoxRewardBehaviour::OpenGiftResult(eRewardType type, int32_t value, System::Action* onCloseFunc)
{
    SetTitle(String::New("ui_giftbox_open_result_title"), nullptr);
    Open(ListOf({type == eRewardType::CARD ? PlainCard(value) : RewardData::New(type, value)}), onCloseFunc, true);
    boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OpenMailRandomBox(int32_t nRewardType, int32_t nValue, System::Action* onCloseFunc)
{
    SetTitle(String::New("ui_randombox_reward_title"), nullptr);
    const auto type = static_cast<eRewardType>(static_cast<uint8_t>(nRewardType & 0xFF));
    Open(ListOf({MissionLike(type, nValue)}), onCloseFunc, true);
    boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OpenVornStoneReward(VornStone* rewardStone, String* titleTxtID, System::Action* onCloseFunc)
{
    if (brask::Ref<VornStone>(rewardStone) == nullptr)
        return;
    SetTitle(titleTxtID, nullptr);
    Open(ListOf({RewardData::New(eRewardType::ITEM, rewardStone->get_ID())}), onCloseFunc, true);
}

void MsgBoxRewardBehaviour::OpenVornStoneEvolution(VornStone* resultStone, System::Action* onCloseFunc)
{
    OpenVornStoneReward(resultStone, String::New("ui_item_evol_title"), onCloseFunc);
}

void MsgBoxRewardBehaviour::OpenLeagueMatchReward(int32_t nLeagueChapterId, bool bReward, System::Action* onCloseFunc)
{
    SetTitle(String::New("chapter_win_reward"), m_TitleIconLeague.Get());
    RewardList* list = RewardList::New();
    int32_t kind = 0;
    int32_t value = 0;
    if (boxes::LeagueChapterReward(nLeagueChapterId, kind, value))
    {
        const eRewardType type = Util::GetRewardType(static_cast<eMissionRewardType>(kind));
        list->Add(type == eRewardType::CARD ? PlainCard(value) : RewardData::New(type, value));
    }
    else
    {
        KestoEngine::Debug::LogWarning(String::New("The league chapter " + std::to_string(nLeagueChapterId) +
                                                   " has no row; the reward box shows its title alone."));
    }
    Open(list, onCloseFunc, bReward);
    if (bReward)
        boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OpenPVPRewardCards(int32_t cardid, int32_t cardcnt, int32_t vipstonecnt)
{
    SetTitle(String::New("ui_pvp_season_result_title"), m_TitleIconMission.Get());
    RewardList* list = RewardList::New();
    if (cardcnt > 0)
        list->Add(RewardData_Card::New(cardid, 1, false, 0, 0, 0, 0, static_cast<uint16_t>(cardcnt)));
    if (vipstonecnt > 0)
        list->Add(RewardData::New(eRewardType::VSTONE, vipstonecnt));
    Open(list, nullptr, true);
    boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OpenMissionReward(eMissionRewardType rewardType, int32_t nValue,
                                              System::Action* onCloseFunc, String* noticeTxt)
{
    SetTitle(String::New("ui_rmatch_reward"), m_TitleIconMission.Get());
    Open(ListOf({MissionLike(Util::GetRewardType(rewardType), nValue)}), onCloseFunc, true, noticeTxt);
    boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OpenMissionRewardList(ByteArray* arRewardType, brask::Array<int32_t>* arRewardValue,
                                                  System::Action* onCloseFunc)
{
    SetTitle(String::New("ui_rmatch_reward"), m_TitleIconMission.Get());
    RewardList* list = RewardList::New();
    const uintptr_t kinds = arRewardType != nullptr ? arRewardType->Length() : 0;
    const uintptr_t values = arRewardValue != nullptr ? arRewardValue->Length() : 0;
    for (uintptr_t i = 0; i < kinds; ++i)
    {
        const uint8_t entry = arRewardType->Data()[i];
        // 0 marks an empty slot; a kind without its value entry is skipped.
        if (entry == 0 || i >= values)
            continue;
        const eRewardType type = Util::GetRewardType(static_cast<eMissionRewardType>(entry - 1));
        const int32_t value = arRewardValue->Data()[i];
        list->Add(type == eRewardType::CARD ? PlainCard(value) : RewardData::New(type, value));
    }
    Open(list, onCloseFunc, true);
}

void MsgBoxRewardBehaviour::OpenColosseumReward(eMissionRewardType rewardType, int32_t nValue, int32_t chawonsuk,
                                                System::Action* onCloseFunc)
{
    SetTitle(String::New("ui_rmatch_reward"), m_TitleIconMission.Get());
    RewardList* list = ListOf({RewardData::New(Util::GetRewardType(rewardType), nValue)});
    if (chawonsuk > 0)
        list->Add(RewardData::New(eRewardType::VSTONE, chawonsuk));
    Open(list, onCloseFunc, true, boxes::Text(String::New("ui_notice_vipstone_receive")));
    boxes::PlaySound(c_SndGet);
}

void MsgBoxRewardBehaviour::OnClickConfirmBtn()
{
    boxes::SetShown(this, false);
    if (CheckNewCard())
        return;
    // Taken first: the action may open this box again with a new one.
    brask::Ref<System::Action> action = m_OnCloseFunc;
    m_OnCloseFunc = nullptr;
    boxes::Run(action.Get());
    boxes::PlaySound(boxes::c_SndConfirm);
}

bool MsgBoxRewardBehaviour::CheckNewCard()
{
    if (m_RewardListItems == nullptr)
        return false;
    for (int32_t i = m_NextCheckNewCardIdx; i < m_RewardListItems->get_Count(); ++i)
    {
        brask::Ref<RewardListItem> item = m_RewardListItems->get_Item(i);
        if (item == nullptr || !item->get_gameObject()->get_activeSelf() || !item->get_IsNewCard())
            continue;
        brask::Ref<MsgBoxManager> manager = MsgBoxManager::get_Instance();
        CardInfoPopup* popup = manager != nullptr ? brask::Cast<CardInfoPopup>(manager->CardInfoPopup.Get()) : nullptr;
        if (brask::Ref<CardInfoPopup>(popup) == nullptr)
            return false;
        m_NextCheckNewCardIdx = i + 1;
        popup->OnCloseFunc = boxes::ActionOf(this, MsgBoxRewardBehaviour::StaticClass(), "OnClickConfirmBtn");
        RewardData_Card* card = item->get_CardInfo();
        InvenCard* held = InvenCard::New(0, card->get_ID(), card->Lv, 0, 0, card->POWPlusCnt, card->TECPlusCnt,
                                         card->PHYPlusCnt, card->SPDPlusCnt, 0, nullptr, nullptr, 0, 0, 0, false);
        popup->Open(held, true, true, nullptr, false, false, true, false, true);
        return true;
    }
    return false;
}

void MsgBoxRewardBehaviour::OnEnable()
{
    boxes::RegisterBackKey(this);
    boxes::PlaySound(boxes::c_SndOpen);
}

void MsgBoxRewardBehaviour::OnDisable()
{
    boxes::UnregisterBackKey(this);
    if (m_NoticeBar != nullptr)
        m_NoticeBar->SetActive(false);
    // The notices queued behind the rewards show once the box has closed.
    MissionNotices::Show();
}

bool MsgBoxRewardBehaviour::IsShown()
{
    return boxes::IsShown(this);
}

void MsgBoxRewardBehaviour::Register(brask::ClassBuilder<MsgBoxRewardBehaviour>& c)
{
    using Self = MsgBoxRewardBehaviour;
    c.Name("", "MsgBoxRewardBehaviour")
        .Field("m_BackStar", &Self::m_BackStar)
        .Field("m_TitleIcon", &Self::m_TitleIcon)
        .Field("m_TitleIconLeague", &Self::m_TitleIconLeague)
        .Field("m_TitleIconMission", &Self::m_TitleIconMission)
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_RewardListItems", &Self::m_RewardListItems)
        .Field("m_NoticeBar", &Self::m_NoticeBar)
        .Field("m_NoticeBarLabel", &Self::m_NoticeBarLabel)
        .Field("m_OnCloseFunc", &Self::m_OnCloseFunc, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_HalfCellWidth", &Self::m_HalfCellWidth, BRASK_FIELD_PRIVATE)
        .Field("m_NextCheckNewCardIdx", &Self::m_NextCheckNewCardIdx, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Init", &Self::Init)
        .Method("Open", &Self::Open)
        .Method("OpenAllStarReward", &Self::OpenAllStarReward)
        .Method("OpenGiftResult", &Self::OpenGiftResult)
        .Method("OpenMailRandomBox", &Self::OpenMailRandomBox)
        .Method("OpenVornStoneReward", &Self::OpenVornStoneReward)
        .Method("OpenVornStoneEvolution", &Self::OpenVornStoneEvolution)
        .Method("OpenLeagueMatchReward", &Self::OpenLeagueMatchReward)
        .Method("OpenPVPRewardCards", &Self::OpenPVPRewardCards)
        .Method("OpenMissionRewardList", &Self::OpenMissionRewardList)
        .Method("OnClickConfirmBtn", &Self::OnClickConfirmBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("CheckNewCard", &Self::CheckNewCard)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnNoticeSlidIn", &Self::OnNoticeSlidIn, 0x0001 /* private */)
        .Method("OnNoticeFaded", &Self::OnNoticeFaded, 0x0001 /* private */);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxRewardBehaviourClasses()
{
    brask::ClassOf<MsgBoxRewardBehaviour>();
}
} // namespace game
