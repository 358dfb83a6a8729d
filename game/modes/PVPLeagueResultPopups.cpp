/*
 * Runs three popups that report PvP league results: the reward of a finished league, a change of
 * tier and the gold from away wins. The popup queue drives them through PVPPopListCall, where each
 * reads its own optional message from PVPLeagueManager and fills its labels. Closing clears that
 * message, takes the popup out of the queue so the next one can show, unregisters the back key and
 * destroys the game object. Much of the leaving happens in OnDisable, which runs when a close
 * handler deactivates an active popup, so the order of steps in those handlers matters.
 */
#include "game/modes/PVPLeagueResultPopups.h"

#include <string>

#include "game/battle-ui/BattleClearPopup.h" // BuffShownOfType
#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/modes/PVPPopListManager.h"
#include "game/modes/PVPViews.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/UserPrefs.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using screens::Child;
using screens::S;
using screens::SetActive;
using screens::SetLabelAt;
namespace pv = pvpviews;

PVPLeagueManager& League()
{
    return PVPLeagueManager::Instance();
}

CPVPPopListManager* Queue()
{
    return CPVPPopListManager::get_Instance();
}

void SetWaiting(bool waiting)
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // The manager may already be gone, for instance while a scene is torn down; the wait is then
    // simply not changed.
    if (brask::IsAlive(back))
        back->set_Waiting(waiting);
}

// Deregistering from the back-button manager also releases its wait.
void ReleaseBackKey(brask::Object* popup)
{
    boxes::UnregisterBackKey(popup);
    SetWaiting(false);
}

// The membership test lets this be called twice for one popup, as happens when a close handler
// repeats what OnDisable has already done.
void LeaveQueueIfQueued(brask::Object* popup)
{
    if (Queue()->IsHaveObject(popup))
        Queue()->Remove(popup);
}

void DestroyPopup(KestoEngine::Component* popup)
{
    // Destroys the whole game object, not just the popup component on it.
    KestoEngine::Object::Destroy(popup->get_gameObject());
}

void SetPoint(Transform* parent, int32_t value)
{
    // Turns the parent on as well, so a row hidden by an earlier call comes back with its new
    // value.
    SetActive(parent, true);
    SetLabelAt(parent, "LabelPoint", S(std::to_string(value)));
}

brask::String* TierName(int32_t tier)
{
    return PVPManager::GetLeagueNameByLeague(tier);
}
} // namespace

// ---- CPVPRewardPopup

bool CPVPRewardPopup::Queued()
{
    return Queue()->IsHaveObject(this);
}

void CPVPRewardPopup::PVPPopListCall()
{
    // Activating comes first and runs OnEnable, which registers the back key before any label is
    // filled.
    get_gameObject()->SetActive(true);
    PVPLeagueManager& league = League();
    if (!league.LeagueCompleteMsg.has_value())
        return;
    const PVPLeagueManager::LeagueCompletion& msg = *league.LeagueCompleteMsg;
    const int32_t now = PVPManager::Instance().get_PVPScore();
    // The badge and league name belong to the score before this league's points: with 1200 now and
    // 50 earned, 1150 is used. In the reward-only case earnScore may hold the marker for "nothing
    // saved", which is not a number of points, so the current score is used unchanged.
    const int32_t shownScore =
        league.IsLeagueRewardOnly && msg.earnScore == c_NotSaveLeagueComplete ? now : now - msg.earnScore;
    boxes::SetLabel(LabelLeague.Get(), PVPManager::GetLeagueName(shownScore));
    boxes::SetLabel(LabelStage.Get(), PVPManager::GetStageName(league.NowStage));
    if (brask::IsAlive(SprIcon.Get()))
        SprIcon->set_spriteName(pv::LeagueBadge(shownScore));
    if (!league.IsLeagueRewardOnly)
    {
        SetPoint(ParentTotalPoint.Get(), msg.earnMatchScore);
        SetPoint(ParentGetPoint.Get(), msg.earnScore);
    }
    else
    {
        // A reward-only popup may lack either value, so each row is judged separately: one marked
        // as not saved is hidden, the other still shows its points.
        for (auto [parent, value] :
             {std::pair{ParentTotalPoint.Get(), msg.earnMatchScore}, std::pair{ParentGetPoint.Get(), msg.earnScore}})
            if (value == c_NotSaveLeagueComplete)
                SetActive(parent, false);
            else
                SetPoint(parent, value);
    }
    // A later reward-information reply rebuilds nothing from the kept points.
    for (const char* key : {PVPLeagueManager::c_strSaveLeagueCompleteEC, PVPLeagueManager::c_strSaveLeagueCompleteFL,
                            PVPLeagueManager::c_strSaveLeagueCompletePS, PVPLeagueManager::c_strSaveLeagueCompleteEMC})
        UserPrefs::SetInt(key, c_NotSaveLeagueComplete);
    if (brask::IsAlive(RewardSelect.Get()))
    {
        // Repacks the completion message into the record type the chooser is given, turning the
        // three jackpot flags into 1 or 0.
        SC_GalaxyLeagueComplete* offers = SC_GalaxyLeagueComplete::New();
        offers->gp = msg.gp;
        offers->gold = msg.gold;
        offers->gold_plus = msg.goldPlus;
        offers->stone_box = msg.stoneBox;
        offers->gp_daebak = msg.gpJackpot ? 1 : 0;
        offers->gold_daebak = msg.goldJackpot ? 1 : 0;
        offers->stone_box_daebak = msg.stoneBoxJackpot ? 1 : 0;
        // The chooser's methods are looked up by name and parameter count, so renaming
        // SetPVPReward or Open, or changing their parameters, would compile here but the lookup
        // would return null and the call would be skipped.
        BraskClass* chooser = RewardSelect->GetClass();
        BraskMethod* fill = brask_class_get_method_from_name(chooser, "SetPVPReward", 1);
        BraskMethod* open = brask_class_get_method_from_name(chooser, "Open", 1);
        // The callback is found in the same way, by the name given in Register and its three
        // parameters; keep both in step with OnSelectPvpLeagueReward.
        System::MulticastDelegate* onSelect = System::MulticastDelegate::Create(
            System::Action::StaticClass(), this,
            brask_class_get_method_from_name(GetClass(), "OnSelectPvpLeagueReward", 3));
        void* fillArgs[] = {offers};
        void* openArgs[] = {onSelect};
        // The offers are filled in before the chooser opens, so it has its contents and its
        // callback when it appears.
        if (fill != nullptr)
            brask::detail::InvokeOrThrow(fill, RewardSelect.Get(), fillArgs);
        if (open != nullptr)
            brask::detail::InvokeOrThrow(open, RewardSelect.Get(), openArgs);
    }
    ShowWinEffect();
}

void CPVPRewardPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
    // The wait is set after registering and is lifted by ReleaseBackKey, from Release or Close.
    SetWaiting(true);
}

void CPVPRewardPopup::OnDisable()
{
    // Only leaves the queue and unregisters; lifting the wait is left to the button handlers.
    LeaveQueueIfQueued(this);
    boxes::UnregisterBackKey(this);
}

void CPVPRewardPopup::ShowWinEffect()
{
    // NowStage counts the players left, so 1 means the league was played to its end and the effect
    // shows; at 2 or more it is hidden.
    SetActive(ParentWinEffect.Get(), League().NowStage == 1);
}

void CPVPRewardPopup::OnSelectPvpLeagueReward(uint8_t type, int32_t amount, int32_t plusType)
{
    GameObject* shown = nullptr;
    // The reward type doubles as the index into PVPRewardResults, so the list order in the scene
    // must match the reward constants. With type 1, entry 1 is turned on and the others off;
    // destroyed entries are skipped.
    for (int32_t i = 0; PVPRewardResults != nullptr && i < PVPRewardResults->get_Count(); ++i)
        if (GameObject* view = PVPRewardResults->get_Item(i).Get(); brask::IsAlive(view))
        {
            view->SetActive(i == type);
            if (i == type)
                shown = view;
        }
    Transform* result = shown != nullptr ? shown->get_transform() : nullptr;
    if (type == c_nRewardStoneBox)
    {
        // For a stone box the amount goes into the new VornStone rather than into a text label.
        if (VornStoneBehaviour* stone = screens::On<VornStoneBehaviour>(Child(result, "Stone0/VornStone")))
            stone->set_StoneInfo(VornStone::New(0, amount, 1, false));
    }
    else if (type == c_nRewardGold)
    {
        SetLabelAt(result, "LabelText", boxes::TextWith("ui_profile_pvp_arena_gold", amount));
        // Gold is the one reward here with a buff display, so plusType is read in this branch
        // alone.
        LoadBuff(c_nGoldBuffType, GoldBuffItem.Get(), plusType);
    }
    else if (type == c_nRewardGP)
        SetLabelAt(result, "LabelGPText", boxes::TextWith("ui_profile_pvp_arena_gp", amount));
    // Cleared only once a reward is chosen, because PVPPopListCall reads the flag to decide how to
    // show the score and the point rows.
    League().IsLeagueRewardOnly = false;
}

void CPVPRewardPopup::LoadBuff(int32_t buffType, MainBuffItem* buffItem, int32_t plusType)
{
    GameObject* item = brask::IsAlive(buffItem) ? buffItem->get_gameObject() : nullptr;
    const bool isGold = buffType == c_nGoldBuffType;
    // plusType is a set of bits and only the buff bit is tested, so other bits do not affect the
    // result. Without it the buff item is hidden and, for gold, the "off" object takes its place;
    // with it the two swap.
    if ((plusType & c_nBuffApplied) == 0)
    {
        if (item != nullptr)
            item->SetActive(false);
        if (isGold && brask::IsAlive(GoldBuffOffItemObj.Get()))
            GoldBuffOffItemObj->SetActive(true);
        return;
    }
    const BasicBuffInfo shown = BuffShownOfType(buffType);
    if (item != nullptr)
        item->SetActive(true);
    if (isGold && brask::IsAlive(GoldBuffOffItemObj.Get()))
        GoldBuffOffItemObj->SetActive(false);
    if (item != nullptr)
        buffItem->CreateBuffItem(&shown);
}

void CPVPRewardPopup::Release()
{
    ReleaseBackKey(this);
}

void CPVPRewardPopup::RewardBtnClick()
{
    // Must be asked before Close, which deactivates the popup and so takes it out of the queue. A
    // popup opened outside the queue gives up the back key here; Close releases it for both cases.
    if (!Queued())
        Release();
    Close();
}

void CPVPRewardPopup::ResetBtnClick()
{
    if (!Queued())
        Release();
    SubSceneManager* subscenes = SubSceneManager::get_Instance();
    // Each link from the subscene manager to the league screen may be missing, and a null passes
    // through the dynamic_cast as null. The reset is then skipped and the popup still closes.
    SubScene* pvp = brask::IsAlive(subscenes) ? subscenes->GetLoadedSubScene(eSUBSCENE::PVP) : nullptr;
    // The league screen's reset button handler, found by name: the screen lives above the popups.
    auto* card = dynamic_cast<SubScene_PVP*>(pvp);
    if (KestoEngine::ZedaDurerurod* screen = brask::IsAlive(card) ? card->PVPLeagueInfo.Get() : nullptr;
        brask::IsAlive(screen))
        if (BraskMethod* reset = brask_class_get_method_from_name(screen->GetClass(), "BattleResetBtnClick", 0))
            brask::detail::InvokeOrThrow(reset, screen, nullptr);
    Close();
}

void CPVPRewardPopup::Close()
{
    // The message goes before the popup is deactivated, since deactivating runs OnDisable and
    // leaves the queue; a popup shown next does not find the old completion.
    League().LeagueCompleteMsg.reset();
    get_gameObject()->SetActive(false);
    // OnDisable has unregistered an active popup already, but the wait on the back button is
    // lifted only here.
    ReleaseBackKey(this);
    DestroyPopup(this);
}

// ---- PVPPromoteRewardPopup

void PVPPromoteRewardPopup::PVPPopListCall()
{
    PVPLeagueManager& league = League();
    const int32_t tier = static_cast<int32_t>(league.get_PVPLeague());
    const auto& msg = league.PromoteRewardMsg;
    // A message with both amounts at zero counts as no reward and falls through to the tier
    // comparison. With 10 crystals and no chawonsuk the popup itself is shown.
    if (msg.has_value() && (msg->crystals != 0 || msg->chawonsuk != 0))
    {
        get_gameObject()->SetActive(true);
        const std::string desc = boxes::Text(S("ui_pvp_promotion_reward0"))->ToUTF8();
        boxes::SetLabel(LabelDesc.Get(), S(FormatValues(desc, TierName(tier)->ToUTF8())));
        if (brask::IsAlive(CryReward.Get()))
            CryReward->SetData(msg->crystals);
        if (brask::IsAlive(VStoneReward.Get()))
            VStoneReward->SetData(msg->chawonsuk);
        if (brask::IsAlive(SprLeague.Get()))
            SprLeague->set_spriteName(PVPManager::GetLeagueSpriteName(static_cast<ePVPLEAGUE>(tier)));
    }
    else if (const int32_t prev = league.get_PrevEnterLeague(); prev != tier)
    {
        // Tiers compare as numbers: from 2 to 3 is a promotion and from 3 to 2 a demotion. The
        // notice text takes the old tier's name first, then the new one.
        const bool promoted = prev < tier;
        const std::string text = boxes::Text(S(promoted ? "ui_pvp_promotion" : "ui_pvp_demotion"))->ToUTF8();
        // This local shares its name with the boxes namespace, but a name before :: is looked up
        // only among namespaces and types, so boxes::ActionOf below still finds the namespace.
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->OpenByFullStrDesc(
                boxes::ActionOf(this, GetClass(), "CloseBtnClick"),
                S(promoted ? "ui_pvp_promotion_title" : "ui_pvp_demotion_title"),
                S(FormatValues(text, TierName(prev)->ToUTF8(), TierName(tier)->ToUTF8())));
    }
    // Saved last and in every case, after the previous tier has been read for the comparison and
    // the notice.
    PVPLeagueManager::SaveLeague(tier);
}

void PVPPromoteRewardPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void PVPPromoteRewardPopup::OnDisable()
{
    LeaveQueueIfQueued(this);
    boxes::UnregisterBackKey(this);
}

void PVPPromoteRewardPopup::CloseBtnClick()
{
    // For a shown popup this runs OnDisable, which leaves the queue and unregisters the back key;
    // the repeated steps below serve the notice case.
    get_gameObject()->SetActive(false);
    League().PromoteRewardMsg.reset();
    // A notice's popup was never shown, so its disable handler did not run: it leaves the queue
    // here, and the next popup shows.
    LeaveQueueIfQueued(this);
    boxes::UnregisterBackKey(this);
    DestroyPopup(this);
}

// ---- CPVPAwayWinPopup

void CPVPAwayWinPopup::PVPPopListCall()
{
    get_gameObject()->SetActive(true);
    const auto& msg = League().AwayRewardMsg;
    if (!msg.has_value())
        return;
    // The gold balance is taken to include the reward already, so the earlier balance is found by
    // subtraction: 12500 now with 500 won shows 12000 before and 12500 after.
    const int64_t gold = PlayerAssetManager::get_Instance().get_Gold();
    boxes::SetLabel(LabelDesc.Get(), boxes::TextWith("ui_pvp_win_reward", msg->winCount));
    boxes::SetLabel(LabelGold.Get(), S(std::to_string(msg->totalGold)));
    boxes::SetLabel(LabelPrev.Get(), UIUtil::ConvertToNumStrWithComma(gold - msg->totalGold));
    boxes::SetLabel(LabelNext.Get(), UIUtil::ConvertToNumStrWithComma(gold));
}

void CPVPAwayWinPopup::OnEnable()
{
    // A queued popup does not register for the back key itself; only one opened outside the queue
    // does.
    if (!Queue()->IsHaveObject(this))
        boxes::RegisterBackKey(this);
}

void CPVPAwayWinPopup::OnDisable()
{
    LeaveQueueIfQueued(this);
}

void CPVPAwayWinPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
    // Deactivating has by now taken an active popup out of the queue through OnDisable, so this
    // test passes for a popup that was queued as well.
    if (!Queue()->IsHaveObject(this))
        boxes::UnregisterBackKey(this);
    League().AwayRewardMsg.reset();
    DestroyPopup(this);
}

void CPVPRewardPopup::Register(brask::ClassBuilder<CPVPRewardPopup>& c)
{
    using Self = CPVPRewardPopup;
    // PVPPopListCall looks up OnSelectPvpLeagueReward by the string given here, so the two must
    // stay the same. Release, LoadBuff and Queued are not listed, being called directly from C++.
    c.Name("", "CPVPRewardPopup")
        .Field("ParentGetPoint", &Self::ParentGetPoint)
        .Field("ParentTotalPoint", &Self::ParentTotalPoint)
        .Field("ParentWinEffect", &Self::ParentWinEffect)
        .Field("SprIcon", &Self::SprIcon)
        .Field("LabelLeague", &Self::LabelLeague)
        .Field("LabelStage", &Self::LabelStage)
        .Field("RewardSelect", &Self::RewardSelect)
        .Field("PVPRewardResults", &Self::PVPRewardResults)
        .Field("GoldBuffItem", &Self::GoldBuffItem)
        .Field("GoldBuffOffItemObj", &Self::GoldBuffOffItemObj)
        .Method("PVPPopListCall", &Self::PVPPopListCall)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("RewardBtnClick", &Self::RewardBtnClick)
        .Method("ResetBtnClick", &Self::ResetBtnClick)
        .Method("Close", &Self::Close)
        .Method("ShowWinEffect", &Self::ShowWinEffect)
        .Method("OnSelectPvpLeagueReward", &Self::OnSelectPvpLeagueReward)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void PVPPromoteRewardPopup::Register(brask::ClassBuilder<PVPPromoteRewardPopup>& c)
{
    using Self = PVPPromoteRewardPopup;
    // CloseBtnClick must stay registered under this name, because the tier notice passes it by
    // name as its button action.
    c.Name("", "PVPPromoteRewardPopup")
        .Field("CryReward", &Self::CryReward)
        .Field("VStoneReward", &Self::VStoneReward)
        .Field("LabelDesc", &Self::LabelDesc)
        .Field("SprLeague", &Self::SprLeague)
        .Method("PVPPopListCall", &Self::PVPPopListCall)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void CPVPAwayWinPopup::Register(brask::ClassBuilder<CPVPAwayWinPopup>& c)
{
    using Self = CPVPAwayWinPopup;
    c.Name("", "CPVPAwayWinPopup")
        .Field("LabelDesc", &Self::LabelDesc)
        .Field("LabelGold", &Self::LabelGold)
        .Field("LabelPrev", &Self::LabelPrev)
        .Field("LabelNext", &Self::LabelNext)
        .Method("PVPPopListCall", &Self::PVPPopListCall)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPLeagueResultPopupsClasses()
{
    brask::ClassOf<CPVPRewardPopup>();
    brask::ClassOf<PVPPromoteRewardPopup>();
    brask::ClassOf<CPVPAwayWinPopup>();
}
} // namespace game
