#pragma once
// The calls a server reply, or a screen, makes of the screens, typed: the kind of call (named after
// the screen and the operation, "MenuMain.OnGameStart") and the fields it carries (its numbers and
// texts, in the order the screen reads them; none for most).
//
// A screen installs the carrier of its kinds where it starts (InstallScreenCalls); the reply road
// hands each call of a reply's outcomes to the carrier installed for its kind (CarryOutScreenCall)
// and knows no screen. A call that no carrier takes (none installed, or its screen is not there and
// the carrier says so) is reported in the log by its kind, never kept.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game
{
// Each kind with the name the log and the tests show it by.
#define KESTO_SCREEN_CALLS(X) \
    X(CSoundManager_PlaySound, "CSoundManager.PlaySound") \
    X(CSoundManager_StopBGM, "CSoundManager.StopBGM") \
    X(CardInfoPopup_InitCollectionCardInfo, "CardInfoPopup.InitCollectionCardInfo") \
    X(CardInfoPopup_OnRecvCollectionInfo, "CardInfoPopup.OnRecvCollectionInfo") \
    X(CardInfoPopup_Open, "CardInfoPopup.Open") \
    X(CardInfoPopup_RefreshLockButton, "CardInfoPopup.RefreshLockButton") \
    X(CardInfoPopup_RefreshVornStone, "CardInfoPopup.RefreshVornStone") \
    X(CardInfoPopup_Reveal, "CardInfoPopup.Reveal") \
    X(CardListItem_RefreshLockIcon, "CardListItem.RefreshLockIcon") \
    X(CardManagement_Refresh, "CardManagement.Refresh") \
    X(ChatPanel_ShowPlaceholder, "ChatPanel.ShowPlaceholder") \
    X(ClubCreateWizard_ShowCompletion, "ClubCreateWizard.ShowCompletion") \
    X(ClubMemberCard_Close, "ClubMemberCard.Close") \
    X(ClubMemberPanel_Reload, "ClubMemberPanel.Reload") \
    X(ClubScreens_CloseOnConfirm, "ClubScreens.CloseOnConfirm") \
    X(CollectionPanel_OpenPage, "CollectionPanel.OpenPage") \
    X(ColosseumPage_RefreshReward, "ColosseumPage.RefreshReward") \
    X(ColosseumRewardBox, "ColosseumRewardBox") \
    X(EvolutionPopup_PlayEffect, "EvolutionPopup.PlayEffect") \
    X(Forum_ClearInput, "Forum.ClearInput") \
    X(FriendListPanel_Open, "FriendListPanel.Open") \
    X(FriendPanel_ClearSearchInput, "FriendPanel.ClearSearchInput") \
    X(GiftBox_Refresh, "GiftBox.Refresh") \
    X(LeagueRewardSelect_Close, "LeagueRewardSelect.Close") \
    X(LovePopup_Close, "LovePopup.Close") \
    X(LovePopup_PlayAffectionEffect, "LovePopup.PlayAffectionEffect") \
    X(MailBox_PlayReveal, "MailBox.PlayReveal") \
    X(MailBox_RedrawList, "MailBox.RedrawList") \
    X(MainDirectShowPopupManager_Queue, "MainDirectShowPopupManager.Queue") \
    X(ManagementMain_Refresh, "ManagementMain.Refresh") \
    X(ManagementMain_VornStoneProduceID, "ManagementMain.VornStoneProduceID") \
    X(MatchPreparation_Open, "MatchPreparation.Open") \
    X(MenuMain_AllStarListArrived, "MenuMain.AllStarListArrived") \
    X(MenuMain_AllStarListRefreshGameListInfo, "MenuMain.AllStarListRefreshGameListInfo") \
    X(MenuMain_CloseTeamFormationView, "MenuMain.CloseTeamFormationView") \
    X(MenuMain_OnGameStart, "MenuMain.OnGameStart") \
    X(MenuMain_OnGameStartSafe, "MenuMain.OnGameStartSafe") \
    X(MenuMain_OpenDailyEventPopup, "MenuMain.OpenDailyEventPopup") \
    X(MenuMain_OpenQuietDailyEventPopup, "MenuMain.OpenQuietDailyEventPopup") \
    X(MenuMain_RefreshUserPlayerCardImg, "MenuMain.RefreshUserPlayerCardImg") \
    X(MenuMain_RightArrowClick, "MenuMain.RightArrowClick") \
    X(MenuMain_SetMainHeroinSprite, "MenuMain.SetMainHeroinSprite") \
    X(MenuMain_ShowCollection, "MenuMain.ShowCollection") \
    X(MenuMain_ShowSponsorMissionPopup, "MenuMain.ShowSponsorMissionPopup") \
    X(MenuMain_UpdateMission, "MenuMain.UpdateMission") \
    X(MissionRewardManager_ShowMissionRewardPopup, "MissionRewardManager.ShowMissionRewardPopup") \
    X(MissionRewardPopup_ShowPending, "MissionRewardPopup.ShowPending") \
    X(MonthlyPackage_OpenReward, "MonthlyPackage.OpenReward") \
    X(MonthlyPackage_RefreshNotice, "MonthlyPackage.RefreshNotice") \
    X(MsgBox1YearPackageExt_OpenSafe, "MsgBox1YearPackageExt.OpenSafe") \
    X(MsgBox30DaysPackageExt_OpenSafe, "MsgBox30DaysPackageExt.OpenSafe") \
    X(MsgBoxBonusPackageExt_OpenSafe, "MsgBoxBonusPackageExt.OpenSafe") \
    X(MsgBoxBonusPackageExt_RefreshFirstPurchaseSafe, "MsgBoxBonusPackageExt.RefreshFirstPurchaseSafe") \
    X(MsgBoxDailyackageExt_OpenSafe, "MsgBoxDailyackageExt.OpenSafe") \
    X(MsgBoxIncResult_Open, "MsgBoxIncResult.Open") \
    X(MsgBoxLodgeLimitOver_Open, "MsgBoxLodgeLimitOver.Open") \
    X(MsgBoxMonthlyPackageExt_OpenSafe, "MsgBoxMonthlyPackageExt.OpenSafe") \
    X(MsgBoxMultiBtn_Close, "MsgBoxMultiBtn.Close") \
    X(MsgBoxOpenMail_Open, "MsgBoxOpenMail.Open") \
    X(MsgBoxRecall_HideConfirm, "MsgBoxRecall.HideConfirm") \
    X(MsgBoxRecall_ResultState, "MsgBoxRecall.ResultState") \
    X(MsgBoxReward_OpenStoneEvolution, "MsgBoxReward.OpenStoneEvolution") \
    X(MsgBoxVipStore_Open, "MsgBoxVipStore.Open") \
    X(MsgBoxVipStore_OpenErrorPopup, "MsgBoxVipStore.OpenErrorPopup") \
    X(MsgBoxVipStore_OpenStoneShortagePopup, "MsgBoxVipStore.OpenStoneShortagePopup") \
    X(MsgBoxVipStore_ShowEffect, "MsgBoxVipStore.ShowEffect") \
    X(MsgBoxVipStore_UpdateRemainCnt, "MsgBoxVipStore.UpdateRemainCnt") \
    X(MsgBoxVornStoneLimitOver_Close, "MsgBoxVornStoneLimitOver.Close") \
    X(PVPRewardCardBox, "PVPRewardCardBox") \
    X(PVPScene_Close, "PVPScene.Close") \
    X(PVPScene_Refresh, "PVPScene.Refresh") \
    X(PVPScene_RefreshReward, "PVPScene.RefreshReward") \
    X(PVPScene_ShowLeagueRewardPopup, "PVPScene.ShowLeagueRewardPopup") \
    X(PVPTokenShopPopup_Open, "PVPTokenShopPopup.Open") \
    X(PackageNoticeBehaviour_Refresh, "PackageNoticeBehaviour.Refresh") \
    X(Sound_Play, "Sound.Play") \
    X(SpecialMatchList_Refresh, "SpecialMatchList.Refresh") \
    X(SpecializePopup_OpenNotEnoughGold, "SpecializePopup.OpenNotEnoughGold") \
    X(SponsorMissionUI_LeaveChangeMode, "SponsorMissionUI.LeaveChangeMode") \
    X(SponsorPopup_Redraw, "SponsorPopup.Redraw") \
    X(SponsorPopup_Refresh, "SponsorPopup.Refresh") \
    X(SponsorSubScene_Redraw, "SponsorSubScene.Redraw") \
    X(SubScene_Profile_RefreshChainInfo, "SubScene_Profile.RefreshChainInfo") \
    X(ThirtyDaysPackageNoticeBehaviour_Refresh, "ThirtyDaysPackageNoticeBehaviour.Refresh") \
    X(TopUserInfo_DestroyIncUserInfo, "TopUserInfo.DestroyIncUserInfo") \
    X(TopUserInfo_RefreshRecallBtn, "TopUserInfo.RefreshRecallBtn") \
    X(TransferMarketPanel_OpenStoneInfo, "TransferMarketPanel.OpenStoneInfo") \
    X(TransferMarketPanel_ShowSeasonOff, "TransferMarketPanel.ShowSeasonOff") \
    X(TutorialManager_SaveStep, "TutorialManager.SaveStep") \
    X(VSCombineTab_PlayCombine, "VSCombineTab.PlayCombine") \
    X(VSEnchantPopupUI_Close, "VSEnchantPopupUI.Close") \
    X(VSEnchantPopupUI_RefreshLock, "VSEnchantPopupUI.RefreshLock") \
    X(VSSellTab_FinishSale, "VSSellTab.FinishSale") \
    X(VornStoneListItem_RefreshLock, "VornStoneListItem.RefreshLock") \
    X(VornStoneManageMain_OnRecvDel, "VornStoneManageMain.OnRecvDel") \
    X(VornStoneManageMain_RefreshEquip, "VornStoneManageMain.RefreshEquip") \
    X(VornStoneManageMain_RefreshLock, "VornStoneManageMain.RefreshLock") \
    X(VornStonePopup_OnRecvVornStoneList, "VornStonePopup.OnRecvVornStoneList")

enum class ScreenCallKind : uint16_t
{
#define KESTO_SCREEN_CALL_KIND(kind, name) kind,
    KESTO_SCREEN_CALLS(KESTO_SCREEN_CALL_KIND)
#undef KESTO_SCREEN_CALL_KIND
        Count
};

// The kind's name ("MenuMain.OnGameStart"); "?" for a value outside the list.
const char* ScreenCallName(ScreenCallKind kind);

// A field of a call: a number (an id, a handle, a count, a priority) or a text (a text key, a
// sound, sprite or prefab name, "card" or "stone").
using ScreenCallField = std::variant<int64_t, std::string>;

struct ScreenCall
{
    ScreenCallKind kind = ScreenCallKind::Count;
    std::vector<ScreenCallField> fields;

    // Whether the fields are, in order, numbers and texts as `shape` spells them ('N' a number, 'T'
    // a text: "NNN", "TTTNNTN"); "" for a call without fields.
    bool Reads(std::string_view shape) const;
    // The number at `index`; 0 when the field there is a text or there is none.
    int64_t NumberAt(size_t index) const;
    // The text at `index`; empty when the field there is a number or there is none.
    const std::string& TextAt(size_t index) const;
    // The name, then each field after a space: the form the log shows.
    std::string Text() const;
    bool operator==(const ScreenCall&) const = default;
};

// The calls' texts, in order.
std::vector<std::string> CallTexts(const std::vector<ScreenCall>& calls);
bool HasCall(const std::vector<ScreenCall>& calls, ScreenCallKind kind);

// Carries a call out on its screen; false when the screen cannot take it (the call is then logged).
using ScreenCallCarrier = bool (*)(const ScreenCall& call);

// Installs `carrier` for each of `kinds`, in place of what was installed for them before.
void InstallScreenCalls(std::initializer_list<ScreenCallKind> kinds, ScreenCallCarrier carrier);
// The carrier installed for `kind`, or null.
ScreenCallCarrier ScreenCallCarrierOf(ScreenCallKind kind);
// Hands `call` to its kind's carrier; false, and the call reported in the log by its text, when no
// carrier is installed or the carrier does not take it.
bool CarryOutScreenCall(const ScreenCall& call);
// Forgets every installed carrier (tests start as a fresh process would).
void ResetScreenCallsForTests();
} // namespace game
