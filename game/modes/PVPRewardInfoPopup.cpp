#include "game/modes/PVPRewardInfoPopup.h"

#include <sstream>
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/PVPViews.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PvpModeReplies.h" // BuildGalaxyInfo, ApplyGalaxySeasonReward
#include "game/player/ReplyOutcomes.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using screens::S;

PVPLeagueManager& League()
{
    return PVPLeagueManager::Instance();
}

using pvpviews::SetShown;

// The entry of a list by a reward type; none past its end.
GameObject* EntryOf(System::Collections::Generic::List<brask::Ref<GameObject>>* list, PVPRewardType type)
{
    const int32_t i = static_cast<int32_t>(type);
    return list != nullptr && i < list->get_Count() ? list->get_Item(i).Get() : nullptr;
}

void HideEach(System::Collections::Generic::List<brask::Ref<GameObject>>* list)
{
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        SetShown(list->get_Item(i).Get(), false);
}

// The parent of `label` shown with the text "*{amount}", or hidden for 0.
void PromoteAmount(zunda::UILabel* label, int32_t amount)
{
    if (!brask::IsAlive(label))
        return;
    KestoEngine::Transform* parent = brask::Ref<KestoEngine::Transform>(label->get_transform())->get_parent();
    screens::SetActive(parent, amount != 0);
    if (amount != 0)
        label->set_text(S("*" + std::to_string(amount)));
}

bool LobbyPresent()
{
    return ModesLobby::Running() != nullptr;
}

void RegisterFor(MSG_COMMAND reply, KestoEngine::Object* receiver)
{
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(reply), receiver);
}

void DeregisterFor(MSG_COMMAND reply, KestoEngine::Object* receiver)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(reply), receiver);
}
} // namespace

// ---- CPVPRewardInfoItem

void CPVPRewardInfoItem::Ctor()
{
    RewardTypes = ObjectList::New();
}

void CPVPRewardInfoItem::SetRewardInfo(int32_t nLeague, PVPRewardType type)
{
    if (brask::IsAlive(SprIcon.Get()))
        SprIcon->set_spriteName(PVPManager::GetLeagueSpriteName(static_cast<ePVPLEAGUE>(nLeague)));
    boxes::SetLabel(LabelLeague.Get(), boxes::Text(S(FormatValues("ui_pvp_reward_Rank_{0}", nLeague + 1))));
    HideEach(RewardTypes.Get());
    SetShown(EntryOf(RewardTypes.Get(), type), true);

    const auto& rewards = League().PVPSeasonRewards;
    const auto found = rewards.find(static_cast<ePVPLEAGUE>(nLeague));
    const PVPSeasonReward reward = found != rewards.end() ? found->second : PVPSeasonReward(0, 0, 0);
    DBManager* db = DBManager::get_Instance();
    PvpRewardLink* row = brask::IsAlive(db) ? db->GetPVPRewardItem(nLeague) : nullptr;
    switch (type)
    {
        case PVPRewardType::SEASON:
        {
            KestoEngine::Transform* vsParent =
                brask::IsAlive(LabelVS.Get())
                    ? brask::Ref<KestoEngine::Transform>(LabelVS->get_transform())->get_parent()
                    : nullptr;
            screens::SetActive(vsParent, reward.CostCnt >= 1);
            if (reward.CostCnt >= 1)
                boxes::SetLabel(LabelVS.Get(), S("x" + std::to_string(reward.CostCnt)));
            const bool hasCard = reward.Cnt >= 1;
            SetShown(RewardCard.Get(), hasCard);
            SetShown(NoReward.Get(), !hasCard);
            if (hasCard)
            {
                pvpviews::Thumbnail(RewardCardImg.Get(), reward.CardId, 0, false, 0, 0);
                boxes::SetLabel(RewardCardCnt.Get(), S("*" + std::to_string(reward.Cnt)));
            }
            break;
        }
        case PVPRewardType::PROMOTE:
        {
            const int32_t cry = row != nullptr ? row->get_Pr_Promote_Cry() : 0;
            const int32_t stones = row != nullptr ? row->get_Pr_Promote_Vip() : 0;
            PromoteAmount(RewardPromoteCry.Get(), cry);
            PromoteAmount(RewardPromoteDS.Get(), stones);
            SetShown(RewardPromoteNone.Get(), cry == 0 && stones == 0);
            break;
        }
        case PVPRewardType::WIN:
            if (row != nullptr)
            {
                boxes::SetLabel(RewardWinGP.Get(), boxes::Text(row->get_Pr_Reward_GP_Text()));
                boxes::SetLabel(RewardWinGold.Get(), boxes::Text(row->get_Pr_Reward_Gold_Text()));
                boxes::SetLabel(RewardWinStoneBox.Get(), boxes::Text(row->get_Pr_Reward_Item_Text()));
            }
            break;
    }
}

// ---- CPVPRewardInfoPopup

void CPVPRewardInfoPopup::Ctor()
{
    m_ExtraInfos = ObjectList::New();
    m_Notices = ObjectList::New();
}

void CPVPRewardInfoPopup::Start()
{
    RegisterFor(MSG_COMMAND::SC_GALAXY_INFO, this);
    ServerLink::ReqSendMsg(BuildGalaxyInfo(), false);
    const std::pair<zunda::UICheckbox*, const char*> tabs[] = {{m_WinRadioBtn.Get(), "OnStateChangeWin"},
                                                               {m_PromoteRadioBtn.Get(), "OnStateChangePromote"},
                                                               {m_SeasonRadioBtn.Get(), "OnStateChangeSeason"}};
    for (const auto& [button, handler] : tabs)
        if (brask::IsAlive(button))
            button->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, handler);
    HideAll();
}

void CPVPRewardInfoPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void CPVPRewardInfoPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void CPVPRewardInfoPopup::OnStateChangeWin(bool state)
{
    if (state)
        SetRewardInfo(PVPRewardType::WIN);
}

void CPVPRewardInfoPopup::OnStateChangePromote(bool state)
{
    if (state)
        SetRewardInfo(PVPRewardType::PROMOTE);
}

void CPVPRewardInfoPopup::OnStateChangeSeason(bool state)
{
    if (state)
        SetRewardInfo(PVPRewardType::SEASON);
}

void CPVPRewardInfoPopup::HideAll()
{
    SetShown(m_Items.Get(), false);
    HideEach(m_Notices.Get());
    HideEach(m_ExtraInfos.Get());
}

void CPVPRewardInfoPopup::SetRewardInfo(PVPRewardType type)
{
    ++m_FillCount;
    HideAll();
    PVPLeagueManager& league = League();
    const System::DateTime end = System::DateTime::get_Now().AddSeconds(static_cast<double>(league.SeasonResetTime));
    const bool sliders = brask::IsAlive(m_ResetSliderTime.Get()) && brask::IsAlive(m_ResetSliderTimeLabel.Get());
    if (league.IsPreSeason)
    {
        const bool rows = type == PVPRewardType::WIN || (type == PVPRewardType::SEASON && !league.IsPrevSeasonReward);
        if (rows)
        {
            SetShown(m_Items.Get(), true);
            SetShown(EntryOf(m_ExtraInfos.Get(), type), true);
        }
        else
            SetShown(EntryOf(m_Notices.Get(), type), true);
        if (sliders)
        {
            UIUtil::SetRemainTime(m_ResetSliderTime.Get(), end, PVPPreSeasonTermSec, false);
            m_ResetSliderTimeLabel->set_text(UIUtil::ConvertToRemainTime(
                end, S("ui_pvp_reward_day_open"), S("ui_pvp_reward_hour_open"), S("ui_pvp_reward_min_open")));
        }
    }
    else
    {
        SetShown(m_Items.Get(), true);
        SetShown(EntryOf(m_ExtraInfos.Get(), type), true);
        if (sliders)
        {
            UIUtil::SetRemainTime(m_ResetSliderTime.Get(), end, PVPSeasonTermSec, false);
            m_ResetSliderTimeLabel->set_text(UIUtil::ConvertToRemainTimeForPVPReset(end));
        }
    }
    if (brask::IsAlive(m_Items.Get()) && m_Items->get_activeSelf())
    {
        KestoEngine::Transform* items = m_Items->get_transform();
        for (int32_t i = 0; i < items->get_childCount(); ++i)
            if (auto* row = screens::On<CPVPRewardInfoItem>(
                    screens::Child(items, "Item" + std::to_string(i) + "/PVPRewardInfoItem")))
                row->SetRewardInfo(i, type);
    }
    if (type == PVPRewardType::SEASON)
    {
        if (Character* card = league.SeasonRewardCard.Get(); card != nullptr)
            pvpviews::Thumbnail(m_RewardCardImg.Get(), card->get_Ch_ID(), 0, false, 0, 0);
        SetRewardStateType();
    }
}

void CPVPRewardInfoPopup::SetRewardStateType()
{
    TweenAlphaGroup* tween = BtnPrevSeasonRewardTw.Get();
    if (!brask::IsAlive(tween))
        return;
    PVPLeagueManager& league = League();
    if (league.IsPreSeason && !league.IsPrevSeasonReward)
    {
        tween->set_enabled(true);
        tween->Play(true);
        tween->Reset();
        return;
    }
    tween->set_enabled(false);
    tween->set_alpha(c_fInactiveAlpha);
}

void CPVPRewardInfoPopup::SelectTab(zunda::UICheckbox* button, PVPRewardType type)
{
    const int32_t before = m_FillCount;
    if (brask::IsAlive(button))
        button->set_isChecked(true);
    if (m_FillCount == before)
        SetRewardInfo(type);
}

void CPVPRewardInfoPopup::OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg)
{
    KestoEngine::Debug::Log(S("CPVPRewardInfoPopup SC_GalaxyInfo"));
    DeregisterFor(MSG_COMMAND::SC_GALAXY_INFO, this);
    if (msg == nullptr)
        return;
    PVPLeagueManager& league = League();
    league.SetPVPLeagueInfo(*msg);
    if (league.IsPreSeason && !league.IsPrevSeasonReward)
        SelectTab(m_SeasonRadioBtn.Get(), PVPRewardType::SEASON);
    else
        SelectTab(m_WinRadioBtn.Get(), PVPRewardType::WIN);
}

void CPVPRewardInfoPopup::ClickGetRewardBtn()
{
    RegisterFor(MSG_COMMAND::SC_GALAXY_SEASON_REWARD, this);
    ServerLink::ReqSendMsg(CS_GalaxySeasonReward::New(), false);
}

void CPVPRewardInfoPopup::OnRecv_SC_GalaxySeasonReward(SC_GalaxySeasonReward* msg)
{
    DeregisterFor(MSG_COMMAND::SC_GALAXY_SEASON_REWARD, this);
    if (msg == nullptr)
        return;
    const bool lobby = LobbyPresent();
    ReplyOutcomes out;
    ApplyGalaxySeasonReward(*msg, lobby, League(), out);
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    for (const ReplyOutcomes::Box& box : out.boxes)
        if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->Open(nullptr, S(box.title), S(box.text));
    for (const ScreenCall& call : out.screenCalls)
    {
        if (call.kind == ScreenCallKind::PVPScene_RefreshReward)
            SetRewardStateType();
        else if (call.kind == ScreenCallKind::PVPRewardCardBox && lobby && brask::IsAlive(boxes) &&
                 brask::IsAlive(boxes->MsgBoxReward.Get()))
        {
            // The reward card, its count and the stones that come with it.
            boxes->MsgBoxReward->OpenPVPRewardCards(static_cast<int32_t>(call.NumberAt(0)),
                                                    static_cast<int32_t>(call.NumberAt(1)),
                                                    static_cast<int32_t>(call.NumberAt(2)));
        }
    }
}

void CPVPRewardInfoPopup::ClickShowRewardBtn()
{
    Character* reward = League().SeasonRewardCard.Get();
    CardInfoPopup* popup = CardInfoPopup::get_Instance();
    if (!LobbyPresent() || reward == nullptr || !brask::IsAlive(popup))
        return;
    InvenCard* card = InvenCard::New();
    card->set_ID(reward->get_Ch_ID());
    card->set_Lv(1);
    popup->Open(card, false, true, nullptr, true, false, false, false, true);
}

void CPVPRewardInfoPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
    KestoEngine::Object::Destroy(get_gameObject());
}

void CPVPRewardInfoItem::Register(brask::ClassBuilder<CPVPRewardInfoItem>& c)
{
    using Self = CPVPRewardInfoItem;
    c.Name("", "CPVPRewardInfoItem")
        .Field("SprIcon", &Self::SprIcon)
        .Field("LabelLeague", &Self::LabelLeague)
        .Field("LabelVS", &Self::LabelVS)
        .Field("RewardCard", &Self::RewardCard)
        .Field("RewardCardImg", &Self::RewardCardImg)
        .Field("RewardCardCnt", &Self::RewardCardCnt)
        .Field("NoReward", &Self::NoReward)
        .Field("RewardWinGP", &Self::RewardWinGP)
        .Field("RewardWinGold", &Self::RewardWinGold)
        .Field("RewardWinStoneBox", &Self::RewardWinStoneBox)
        .Field("RewardPromoteCry", &Self::RewardPromoteCry)
        .Field("RewardPromoteDS", &Self::RewardPromoteDS)
        .Field("RewardPromoteNone", &Self::RewardPromoteNone)
        .Field("RewardTypes", &Self::RewardTypes)
        .Constructor(&Self::Ctor);
}

void CPVPRewardInfoPopup::Register(brask::ClassBuilder<CPVPRewardInfoPopup>& c)
{
    using Self = CPVPRewardInfoPopup;
    c.Name("", "CPVPRewardInfoPopup")
        .Field("m_Items", &Self::m_Items)
        .Field("m_WinRadioBtn", &Self::m_WinRadioBtn)
        .Field("m_PromoteRadioBtn", &Self::m_PromoteRadioBtn)
        .Field("m_SeasonRadioBtn", &Self::m_SeasonRadioBtn)
        .Field("m_ExtraInfos", &Self::m_ExtraInfos)
        .Field("m_Notices", &Self::m_Notices)
        .Field("m_ResetSliderTime", &Self::m_ResetSliderTime)
        .Field("m_ResetSliderTimeLabel", &Self::m_ResetSliderTimeLabel)
        .Field("m_ResetSliderParent", &Self::m_ResetSliderParent)
        .Field("BtnPrevSeasonRewardTw", &Self::BtnPrevSeasonRewardTw)
        .Field("m_RewardCardImg", &Self::m_RewardCardImg)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnStateChangeWin", &Self::OnStateChangeWin)
        .Method("OnStateChangePromote", &Self::OnStateChangePromote)
        .Method("OnStateChangeSeason", &Self::OnStateChangeSeason)
        .Method("HideAll", &Self::HideAll)
        .Method("SetRewardStateType", &Self::SetRewardStateType)
        .Method("OnRecv_SC_GalaxyInfo", &Self::OnRecv_SC_GalaxyInfo)
        .Method("ClickGetRewardBtn", &Self::ClickGetRewardBtn)
        .Method("OnRecv_SC_GalaxySeasonReward", &Self::OnRecv_SC_GalaxySeasonReward)
        .Method("ClickShowRewardBtn", &Self::ClickShowRewardBtn)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPRewardInfoPopupClasses()
{
    brask::ClassOf<CPVPRewardInfoItem>();
    brask::ClassOf<CPVPRewardInfoPopup>();
}
} // namespace game
