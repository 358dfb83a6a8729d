#include "game/patch/StartupScenes.h"

#include "game/battle-ui/BattleClearCardContent.h"
#include "game/battle-ui/BattleClearCardContentsPanel.h"
#include "game/core/AppBackButtonManager.h"
#include "game/match/BattleAtlasMaker.h"
#include "game/match/MatchStartReplies.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "game/ui-widgets/effects/SuccessHeartEffect.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "game/player/FriendInfo.h"
#include "game/player/CUpdateGlobe.h"
#include "game/lobby/BeginnerManager.h"
#include "game/lobby/CMainBuffItemList.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/lobby/GiftBoxBehaviour.h"
#include "game/lobby/GridExpansion.h"
#include "game/lobby/ItemColInfo.h"
#include "game/lobby/ItemCollectionSet.h"
#include "game/lobby/PartnerInfoBehaviour.h"
#include "game/ui-widgets/boxes/CMaintenanceItem.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/player/MailManager.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/tutorial/TutorialManager.h"
#include "game/core/CDownloadTexture.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/cards/RecallCharContent.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsSubHelper.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardScreenHooks.h"
#include "game/cards/CCardInfoSpeechBubble.h"
#include "game/cards/CharChainAchievementPopup.h"
#include "game/cards/CharChainPopupBehaviour.h"
#include "game/cards/CardStatCtrls.h"
#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/core/CSoundManager.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/card-views/FullSizeCard.h"
#include "game/ui-widgets/card-views/FullSizeCardBgEffectPlayer.h"
#include "game/ui-widgets/card-views/DefiniteEnchantItem.h"
#include "game/ui-widgets/card-views/Fake3dObject.h"
#include "game/ui-widgets/card-views/FailHeartEffect.h"
#include "game/ui-widgets/card-views/FormationFriendUIContent.h"
#include "game/ui-widgets/controls/InstantSpriteAnimationHelper.h"
#include "game/ui-widgets/controls/LabelScroller.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "game/ui-widgets/controls/LocalizeObjSelector.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/TweenFill.h"
#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "game/ui-widgets/controls/UIDragObjectLimited.h"
#include "game/ui-widgets/controls/UIFrameAnimation.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/effects/ScalePumping.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/core/UpdatePatchManager.h"
#include "game/login/screen/LoginManager.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "game/login/screen/TitleStarEff.h"
#include "game/ui-widgets/effects/CAttachClippingPos.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/battle-ui/BattleEnterCard.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/CBallMove.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleCompeteEffect.h"
#include "game/battle-ui/BattleCompeteGreat.h"
#include "game/battle-ui/BattleGoalEffect.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattleLongPass.h"
#include "game/battle-ui/BattleSWFState.h"
#include "game/battle-ui/BattleSWFState_Fight.h"
#include "game/battle-ui/BattleSWFState_Goal.h"
#include "game/battle-ui/BattleSWFState_LongPass.h"
#include "game/battle-ui/BattleSWFState_Shoot.h"
#include "game/battle-ui/BattleLinePushComponent.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/BattleUserDamage.h"
#include "game/battle-ui/CBallShootEffect.h"
#include "game/battle-ui/CBattleActionListItem.h"
#include "game/battle-ui/CBattleActiveSkillInfo.h"
#include "game/battle-ui/CBattleSkill.h"
#include "game/battle-ui/CBattleSkillBar.h"
#include "game/battle-ui/SkillBarInfoPopup.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "game/battle-ui/BattleBuffSkillIcon2.h"
#include "game/battle-ui/BattleCardInfoPopup.h"
#include "game/battle-ui/Old_BattleCardInfoPopup.h"
#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/battle-ui/CBattlePresentSituationItem.h"
#include "game/battle-ui/BattleLoadingAnimation.h"
#include "game/battle-ui/BattleLoadingManager.h"
#include "game/battle-ui/CBattleTeamAffectionBtn.h"
#include "game/battle-ui/CBattleTeamAffectionTalkWindow.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/CBattleElementSmall.h"
#include "game/battle-ui/CBattleGKInfo.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/Log_Base.h"
#include "game/battle-ui/RivalPlayerCard.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/CardSkillEffectActive.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/CardSkillEffectNotHP.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/BattleGuidePopup.h"
#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/BattleLosePopup.h"
#include "game/battle-ui/BattleResultPopup.h"
#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardManager.h"
#include "game/cards/CharacterTypeInfoPopupBehaviour.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/ShowEffectCard.h"
#include "game/cards/ShowEffectStone.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/MainArrowIcon.h"
#include "game/lobby/MainBackground.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MainNavigation.h"
#include "game/lobby/MainPage.h"
#include "game/lobby/MenuCharacter.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/lobby/MenuTeamformationView.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuContents.h"
#include "game/lobby/MenuGameList.h"
#include "game/lobby/MenuFriendList.h"
#include "game/lobby/MailListItem.h"
#include "game/lobby/MailPanel.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/lobby/MenuMain.h"
#include "game/shop/MsgBoxRecall.h"
#include "game/shop/PackageBoxParts.h"
#include "game/shop/MsgBox1YearPackage.h"
#include "game/shop/MsgBox30DaysPackage.h"
#include "game/shop/MsgBoxBonusPackage.h"
#include "game/shop/MsgBoxDailyPackage.h"
#include "game/shop/MsgBoxMonthlyPackage.h"
#include "game/shop/MsgBoxPurchasePackage.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/MsgBoxVipStore.h"
#include "game/shop/MsgBoxVipStoreNotice.h"
#include "game/shop/MsgBoxYN_SelectItem.h"
#include "game/shop/MsgBoxYN_VipStoreBuy.h"
#include "game/shop/SkinStoreMain.h"
#include "game/shop/VipStoreItem.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/lobby/TopUserInfo.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/modes/SubContentsMenuBackground.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/cards/CardRewardBehaviour.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/shop/GachaBanner.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/GachaSceneTab.h"
#include "game/shop/RareGacha1Layout.h"
#include "game/shop/BuyCashPage.h"
#include "game/shop/CashListItem.h"
#include "game/shop/GoldListItem.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/shop/ShopSubMenu.h"
#include "game/shop/TransferMarketPanel.h"
#include "game/shop/TransferMarketRefresh.h"
#include "game/shop/SkyPerformBehaviour.h"
#include "game/cards/CardManageSubMenu.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/CardLvUpEffect.h"
#include "game/cards/EnchantPerfomBehaviours.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/PlusBonusResultEffectBehaviour.h"
#include "game/cards/SellTap.h"
#include "game/cards/UpgradeGuidePopup.h"
#include "game/cards/UpgradeTap.h"
#include "game/cards/EvolutionTap.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/TeamCapacityPopup.h"
#include "game/cards/GetGoldGpDisplayBehaviour.h"
#include "game/cards/CardDisassemblePopupBehaviour.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/lobby/WeatherEffect.h"
#include "game/modes/MenuCardThumb.h"
#include "game/modes/ColosseumRewardPopup.h"
#include "game/modes/LeagueOpenEffect.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/modes/MatchShopListItem.h"
#include "game/modes/StoryEventPopup.h"
#include "game/shop/MissionClasses.h"
#include "game/modes/GameList.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/PVPArenaViews.h"
#include "game/modes/PVPLeagueBracket.h"
#include "game/modes/PVPLeagueResultPopups.h"
#include "game/modes/PVPRankingPopup.h"
#include "game/modes/PVPRewardInfoPopup.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MatchButtonInfo.h"
#include "game/stones/StoneSubPopup.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStonePopup.h"
#include "game/stones/VornStoneSlotBehaviour.h"
#include "game/ui-widgets/boxes/ChatInfoPopups.h"
#include "game/ui-widgets/boxes/ChatLink.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "game/ui-widgets/boxes/MsgBoxOpenGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyGiftBoxBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "game/ui-widgets/boxes/DupLoginPopup.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "game/ui-widgets/boxes/MsgBoxExit.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "game/cards/SkillInfoBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/battle-ui/RankUpEffect.h"
#include "game/battle-ui/BattleMenuPopup.h"
#include "game/battle-ui/CTeamInfo.h"
#include "game/battle-ui/MatchScoreBoard.h"
#include "game/battle-ui/CBattleShoot.h"
#include "game/battle-ui/CBattleSkillBtn.h"
#include "game/battle-ui/CStar.h"
#include "game/battle-ui/UserPlayerCard.h"
#include "game/battle-ui/CBattleWinFlashEffect.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/CBattleSpeechBubble.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelOfferwallManager.h"
#include "game/login/QelPushManager.h"
#include "game/login/PartytrackManager.h"
#include "game/login/loading/Loading.h"
#include "game/patch/SplashManager.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/LogMsgBoxManager.h"
#include "game/ui-widgets/boxes/LogMsgBoxPanel.h"
#include "game/ui-widgets/card-views/EndlessScroller.h"
#include "game/ui-widgets/card-views/EndlessScrollerItem.h"
#include "game/ui-widgets/card-views/EndlessScrollerManager.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/controls/BoxColliderUILabel.h"
#include "game/ui-widgets/controls/UIDragPanelContentsException.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "game/ui-widgets/effects/SideCover.h"
#include "game/ui-widgets/scenes/GameCenterManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "game/ui-widgets/scenes/Global.h"
#include "game/ui-widgets/scenes/MATEventManager.h"
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"
#include "game/ui-widgets/scenes/InitManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "zunda/ChatInput.h"
#include "zunda/LanguageSelection.h"
#include "zunda/Localization.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UITexture.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UICheckboxControlledComponent.h"
#include "zunda/UICheckboxControlledObject.h"
#include "zunda/UIDragCamera.h"
#include "zunda/UIDragObject.h"
#include "zunda/UIDraggableCamera.h"
#include "zunda/UIGrid.h"
#include "zunda/UIInput.h"
#include "game/ui-widgets/boxes/MsgBoxBuff.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/boxes/MsgBoxMentSoundOnOff.h"
#include "game/ui-widgets/boxes/MsgBoxScoutInfo.h"
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"
#include "game/ui-widgets/boxes/ManagerUseSkillPopup.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/card-views/EvolutionPopupBehaviour.h"
#include "game/cards/BasicStatDisplayBehaviour.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkinListContent.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxIncResultBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"
#include "zunda/UIInputSaved.h"
#include "zunda/UIInputValidator.h"
#include "zunda/UILabel.h"
#include "zunda/UILocalize.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UIPopupList.h"
#include "zunda/UISavedOption.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITable.h"
#include "zunda/UITextList.h"
#include "zunda/UITooltip.h"
#include "game/patch/GameClassLists.h"

namespace game
{
namespace
{
// The chat client's reach into the lobby and the battle: their broken indicators and the battle's
// open chat panel.
void InstallChatScreens()
{
    ChatScreens screens;
    screens.brokenIndicators = [] {
        std::vector<KestoEngine::GameObject*> shown;
        if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu) && menu->ChatServerBroken != nullptr)
            shown.push_back(menu->ChatServerBroken.Get());
        if (PopupPanelManager* popups = PopupPanelManager::get_Instance();
            brask::IsAlive(popups) && popups->m_ChatServerBroken != nullptr)
            shown.push_back(popups->m_ChatServerBroken.Get());
        if (ClubMainPanel* club = ClubMainPanel::get_Instance();
            brask::IsAlive(club) && club->m_ChatBrokenState != nullptr)
            shown.push_back(club->m_ChatBrokenState.Get());
        return shown;
    };
    screens.battleChat = [](ChatMessage* line) {
        LoadSceneManager* scenes = LoadSceneManager::get_Instance();
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        if (!brask::IsAlive(scenes) || scenes->eLoadScene != eSCENE::BATTLE || !brask::IsAlive(popups) ||
            !popups->IsChatOpen())
            return false;
        popups->get_ChatPanelPopup()->PrintChatMessage(line);
        return true;
    };
    ChatNetworkManager::InstallScreens(std::move(screens));
    // The chat screens' reach into the match and the lobby.
    ChatLink& link = ChatLink::Installed();
    link.battleChat = []() -> ChatPanel* {
        LoadSceneManager* scenes = LoadSceneManager::get_Instance();
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        if (!brask::IsAlive(scenes) || scenes->eLoadScene != eSCENE::BATTLE || !brask::IsAlive(popups) ||
            !popups->IsChatOpen())
            return nullptr;
        return popups->get_ChatPanelPopup();
    };
    link.battleBox = [](bool notice) -> MsgBoxYNBehaviour* {
        LoadSceneManager* scenes = LoadSceneManager::get_Instance();
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        if (!brask::IsAlive(scenes) || scenes->eLoadScene != eSCENE::BATTLE || !brask::IsAlive(popups) ||
            !brask::IsAlive(popups->MsgBoxYN.Get()) || !brask::IsAlive(popups->MsgBoxNotice.Get()))
            return nullptr;
        return notice ? popups->MsgBoxNotice.Get() : popups->MsgBoxYN.Get();
    };
    link.directClubList = [](int32_t clubId, brask::String* clubName) {
        MenuMain* menu = MenuMain::instance.Get();
        if (!brask::IsAlive(menu))
            return false;
        MenuMain::ObjectList* search = MenuMain::ObjectList::New();
        search->Add(static_cast<brask::Object*>(brask::detail::Box(brask::ValueClassOf<int32_t>(), &clubId)));
        search->Add(clubName);
        menu->DirectClubList(search);
        return true;
    };
}

// The lobby's small widgets: the buff icons, the gift box, the event banner, the maintenance
// banner, the beginner's guide arrow (placed by the tutorial's arrow piece), the partner badge,
// the collection book's stone rows and the lists' slide-in.
void RegisterLobbyWidgets()
{
    CMainBuffItemList::StaticClass();
    MainBuffItem::StaticClass();
    GiftBoxBehaviour::StaticClass();
    EventBanner::StaticClass();
    CMaintenanceItem::StaticClass();
    BeginnerManager::StaticClass();
    BeginnerManager::PlaceArrow = &TP_Arrow::PlaceOn;
    PartnerInfoBehaviour::StaticClass();
    ItemCollectionSet::StaticClass();
    ItemColInfo::StaticClass();
    GridExpansion::StaticClass();
}
// The VIP store's, the recall box's, the skin store's and the selection box's classes, and the replies' reach
// into the store and the recall box.
void InstallVipStoreScreens()
{
    MsgBoxVipStore::StaticClass();
    VipStoreItem::StaticClass();
    MsgBoxVipStoreNotice::StaticClass();
    MsgBoxYN_VipStoreBuy::StaticClass();
    MsgBoxSelectItem::StaticClass();
    VipStoreSelectItem::StaticClass();
    MsgBoxYN_SelectItem::StaticClass();
    MsgBoxRecall::StaticClass();
    MsgBoxRecallNotice::StaticClass();
    // The skin store's screen (its skin list box is the card screens').
    SkinStoreMain::StaticClass();
    InstallVipStoreCalls();
    InstallRecallBoxCalls();
}
// The package boxes' classes, and the shop state's and the replies' reach into them.
void InstallPackageBoxes()
{
    MsgBox1YearPackage::StaticClass();
    MsgBox30DaysPackage::StaticClass();
    MsgBoxBonusPackage::StaticClass();
    MsgBoxDailyPackage::StaticClass();
    MsgBoxMonthlyPackage::StaticClass();
    MsgBoxPurchasePackage::StaticClass();
    InstallPackageBoxCalls();
}

} // namespace

void PrepareStartupScenes()
{
    // Every class of the game's libraries and of the toolkit, so that each scene's script asset,
    // and each class a screen adds by name, finds its class in the player.
    RegisterGameClassLists();
    // The chat client, its pop-up line and what it reaches on the screens.
    ChatNetworkManager::StaticClass();
    ChatElement::StaticClass();
    InstallChatScreens();
    // The game connection's wait indicator, watchdog and retry box, whose prefabs the connection
    // instantiates from the game's resources.
    NetworkWaitUI::StaticClass();
    CCheckNetResponse::StaticClass();
    MsgBoxNetworkRetry::StaticClass();
    // The high-resolution pictures' season folders come from the design data.
    services::SetHighTextureSeasonLookup(
        [](int32_t id) { return DBManager::get_Instance()->GetHighTextureSeason(id); });
    // The card screens reach the resources, the boxes, the server client and the match card.
    InstallCardScreenServices();
    // The VIP store with its selection box, reached by the store's replies.
    InstallVipStoreScreens();
    InstallPackageBoxes();
    // The shop's match page binds its items, the match screens' offers, to the server's list.
    ShopSubMenu::InstallMatchItemBinder([](KestoEngine::GameObject* item, const BasicMatchMakret& offer) {
        if (auto* view = item->GetComponent<MatchShopListItem>(); brask::IsAlive(view))
            view->SetData(offer);
    });
    // The tutorial's manager, states, task components and pieces; the screens reach the manager
    // through TutorialService, which makes it when first asked.
    RegisterTutorialClasses();
    RegisterLobbyWidgets();
    // Asking for a class registers it with the runtime, so a scene's script asset finds it.
    SplashManager::StaticClass();
    zunda::TweenAlpha::StaticClass();
    UpdatePatchManager::StaticClass();
    AppBackButtonManager::StaticClass();
    MsgBoxYNBehaviour::StaticClass();
    MaintenanceNotice::StaticClass();
    MsgBoxExit::StaticClass();
    DupLoginPopup::StaticClass();
    MsgBox2BtnBehaviour::StaticClass();
    MsgBoxManager::StaticClass();
    ForumPanel::StaticClass();
    MsgBoxIncResultBehaviour::StaticClass();
    MsgBoxFP::StaticClass();
    MsgBoxPVPEnter::StaticClass();
    MsgBoxBuff::StaticClass();
    MsgBoxCardList::StaticClass();
    MsgBoxSelectMainTeam::StaticClass();
    MsgBoxMentSoundOnOff::StaticClass();
    MsgBoxScoutInfo::StaticClass();
    ManagerSlotBehaviour::StaticClass();
    ManagerStatCtrls::StaticClass();
    ManagerUseSkillPopup::StaticClass();
    EvolutionEffect::StaticClass();
    EvolutionPopupBehaviour::StaticClass();
    BasicStatDisplayBehaviour::StaticClass();
    CardListUIContentCopy::StaticClass();
    SpecializeSlotBehaviour::StaticClass();
    SpecializePopupBehaviour::StaticClass();
    MsgBoxSkinList::StaticClass();
    MsgBoxYN_SkinStoreBuy::StaticClass();
    SkinListContent::StaticClass();
    MsgBoxLodgeLimitOver::StaticClass();
    zunda::UIButton::StaticClass();
    MsgBoxOptionSelect::StaticClass();
    CSoundManager::StaticClass();
    zunda::UISlider::StaticClass();
    zunda::UILabel::StaticClass();
    zunda::UISprite::StaticClass();
    zunda::UIButtonMessage::StaticClass();
    Loading::StaticClass();
    // The lobby "main": its controller, the page strip, pages, menus, arrows and navigation bar,
    // the content buttons and their row, the game-list frame, the character, the background and
    // banner of the battle page, and the queue of the popups that open by themselves.
    MenuMain::StaticClass();
    MainBackground::StaticClass();
    MainPage::StaticClass();
    MainMenus::StaticClass();
    MainArrowIcon::StaticClass();
    MainNavigation::StaticClass();
    MenuContents::StaticClass();
    MenuContent::StaticClass();
    MenuGameList::StaticClass();
    MenuFriendList::StaticClass();
    // The mailbox level's screen, tabs and rows.
    MailPanel::StaticClass();
    Mail_ReadTab::StaticClass();
    Mail_WriteTab::StaticClass();
    MailListItem::StaticClass();
    MenuCharacter::StaticClass();
    SubContentsMenuBackground::StaticClass();
    EventBanner::StaticClass();
    MenuTeamformationView::StaticClass();
    MenuChapterListItem::StaticClass();
    MenuMatchListItem::StaticClass();
    MainDirectShowPopupManager::StaticClass();
    // The lobby's top bar, its daily reward calendars and the manage page's manager panel; the
    // recall box's card view.
    TopUserInfo::StaticClass();
    DailyEventPopup::StaticClass();
    DailyEventItem::StaticClass();
    QuietDailyEventPopup::StaticClass();
    QuietDailyEventItem::StaticClass();
    ManagementMain::StaticClass();
    ManagementSelection::StaticClass();
    RecallCharContent::StaticClass();
    ShopSubMenu::StaticClass();
    BuyCashPage::StaticClass();
    CashListItem::StaticClass();
    GoldListItem::StaticClass();
    PurchaseBottomNoticeBar::StaticClass();
    PackageItem::StaticClass();
    TransferMarketRefresh::StaticClass();
    TransferMarketPanel::StaticClass();
    CardManageSubMenu::StaticClass();
    // The card detail's chain items, the chain popup with its confirmation box, and the chain
    // achievement presentation the mission notices show.
    ChainItem::StaticClass();
    CharChainPopupBehaviour::StaticClass();
    CharChainConfirmPopup::StaticClass();
    CharChainAchievementPopup::StaticClass();
    // The card detail's subtitle bubble and clover explanation.
    CCardInfoSpeechBubble::StaticClass();
    CloverInfoPopup::StaticClass();
    // The card-management level: the screen, its formation tab with its places and popup.
    CardManageMain::StaticClass();
    EvolutionTap::StaticClass();
    CardLvUpEffect::StaticClass();
    EnchantBasePerfomBehaviour::StaticClass();
    EnchantMatPerfomBehaviour::StaticClass();
    EnchantTap::StaticClass();
    PlusBonusResultEffectBehaviour::StaticClass();
    SellTap::StaticClass();
    UpgradeGuideItem::StaticClass();
    UpgradeGuidePopup::StaticClass();
    UpgradeTap::StaticClass();
    FormationTap::StaticClass();
    FormationUIContent::StaticClass();
    TeamCapacityPopup::StaticClass();
    // The sell tabs' gained gold and GP display, the enchant tab's limit-break breakdown notice.
    GetGoldGpDisplayBehaviour::StaticClass();
    CardDisassemblePopupBehaviour::StaticClass();
    zunda::UIDraggablePanel::StaticClass();
    zunda::UIDragPanelContents::StaticClass();
    LoadSceneManager::StaticClass();
    // The title scene: the login flow with its boxes, both seasons' title art and the title's
    // star effect; the first season's logo adds its clip follower by class.
    LoginManager::StaticClass();
    LoginTitleSeason2::StaticClass();
    TitleStarEff::StaticClass();
    CAttachClippingPos::StaticClass();
    // The account platform manager, which the platform's replies reach by its object's name, and
    // the push manager it starts once the device is registered with the plugin it adds; the
    // offerwall manager the login screen starts, with its plugin and receiver; the ad tracker the
    // patch scene starts.
    QelDovraManager::StaticClass();
    QelPushManager::StaticClass();
    QelPushPlugin::StaticClass();
    QelOfferwallManager::StaticClass();
    QelOfferwallPlugin::StaticClass();
    OfferwallCallback::StaticClass();
    PartytrackManager::StaticClass();
    Global::StaticClass();
    InitManager::StaticClass();
    // The toolkit's option controls, layouts, text input and localization, typewriter and chat,
    // and the drag components the screens are built of.
    zunda::UIGrid::StaticClass();
    zunda::UITable::StaticClass();
    zunda::UICheckbox::StaticClass();
    zunda::UICheckboxControlledComponent::StaticClass();
    zunda::UICheckboxControlledObject::StaticClass();
    zunda::UIInput::StaticClass();
    zunda::UIInputValidator::StaticClass();
    zunda::UIInputSaved::StaticClass();
    zunda::Localization::StaticClass();
    zunda::UILocalize::StaticClass();
    zunda::LanguageSelection::StaticClass();
    zunda::UIPopupList::StaticClass();
    zunda::UISavedOption::StaticClass();
    zunda::TypewriterEffect::StaticClass();
    zunda::UITextList::StaticClass();
    zunda::ChatInput::StaticClass();
    zunda::UIDragObject::StaticClass();
    zunda::UIDraggableCamera::StaticClass();
    zunda::UIDragCamera::StaticClass();
    // The badges and asset views of the lobby's and the other screens' top bars.
    PlayerAssetUpdater::StaticClass();
    CUpdateGlobe::StaticClass();
    CMainBuffItemList::StaticClass();
    FriendUpdater::StaticClass();
    MailUpdater::StaticClass();
    // The result popup's hearts and team panel, the card detail's affection popup, and the
    // match's atlas maker.
    TeamAffectionEffect::StaticClass();
    SuccessHeartEffect::StaticClass();
    CrossLightEffect::StaticClass();
    TeamAffectionInfoPopup::StaticClass();
    BattleClearCardContentsPanel::StaticClass();
    BattleClearCardContent::StaticClass();
    BattleAtlasMaker::StaticClass();
    // The lobby's sub-scenes: their manager and the entry card of every kind.
    SubSceneManager::StaticClass();
    for (int32_t kind = 1; kind < kSubSceneKindCount; ++kind)
        CardClassOf(static_cast<eSUBSCENE>(kind));
    // The battle page's game-mode lists with their records and information panels, the menus
    // behind the content tiles, and the friend panel the lists choose a partner on.
    GameList::StaticClass();
    GameListNORMAL::StaticClass();
    GameListSPECIAL::StaticClass();
    GameListSTORY::StaticClass();
    GameListCOLOSSEUM::StaticClass();
    GameListColosseumInfo::StaticClass();
    GameListLEAGUE::StaticClass();
    GameListALLSTAR::StaticClass();
    GameListNOTHING::StaticClass();
    GameListNORMALData::StaticClass();
    GameListSPECIALData::StaticClass();
    GameListInfo::StaticClass();
    // The PvP screen with its bracket, ranking, arena entries and popups.
    GameListLEAGUEInfo::StaticClass();
    CPVPMatchList::StaticClass();
    CPVPMatchItem::StaticClass();
    CPVPLine::StaticClass();
    CPVPRankItem::StaticClass();
    CPVPRankingPopup::StaticClass();
    CPVPArenaItem::StaticClass();
    CPVPArenaUserInfo::StaticClass();
    CPVPArenaVictoriesPopup::StaticClass();
    CPVPGlobeShopPopup::StaticClass();
    CPVPRewardPopup::StaticClass();
    PVPPromoteRewardPopup::StaticClass();
    CPVPAwayWinPopup::StaticClass();
    CPVPRewardInfoItem::StaticClass();
    CPVPRewardInfoPopup::StaticClass();
    GameMenu::StaticClass();
    GameMenuNORMAL::StaticClass();
    GameMenuSPECIAL::StaticClass();
    GameMenuCOLOSSEUM::StaticClass();
    GameMenuPVP::StaticClass();
    GameMenuALLSTAR::StaticClass();
    GameMenuSTORY::StaticClass();
    MatchButtonInfo::StaticClass();
    MatchButtonInfoNORMAL::StaticClass();
    MatchButtonInfoSPECIAL::StaticClass();
    MatchButtonInfoCOLOSSEUM::StaticClass();
    MatchButtonInfoLEAGUE::StaticClass();
    MatchButtonInfoALLSTAR::StaticClass();
    FriendListPanel::StaticClass();
    MenuFriendListItem::StaticClass();
    // The match scene: its managers (the scene manager brings its 18 states), the card and
    // command panels, and its speech bubble templates.
    BattleSceneManager::StaticClass();
    BattlePlayManager::StaticClass();
    BattleSkillManager::StaticClass();
    CardPanelManager::StaticClass();
    CommandPanelManager::StaticClass();
    CBattleSpeechBubble::StaticClass();
    // The computer players' manager, the auto button's automatic play, the popup panel and the skill
    // popup it makes.
    BattleAIManager::StaticClass();
    BattleAutoAIManager::StaticClass();
    PopupPanelManager::StaticClass();
    BattleMenuPopup::StaticClass();
    BattleLosePopup::StaticClass();
    BattleClearPopup::StaticClass();
    BattleClearPopupBox::StaticClass();
    BattleResultPopup::StaticClass();
    BattleRankingPopup::StaticClass();
    RankUpEffect::StaticClass();
    RankUpRewardPopup::StaticClass();
    // The clear screen's popups, boxes, effect and views of other screens it opens or fills.
    BattleTeamAffectionPopup::StaticClass();
    CBattleTeamAffectionBtn::StaticClass();
    CBattleTeamAffectionTalkWindow::StaticClass();
    CardInfoPopup::StaticClass();
    ShowEffect::StaticClass();
    ShowEffectCard::StaticClass();
    CharacterTypeInfoPopupBehaviour::StaticClass();
    CardManager::StaticClass();
    ShowEffectStone::StaticClass();
    StoneCollectionPopupBehaviour::StaticClass();
    VornStonePopup::StaticClass();
    ChatPanel::StaticClass();
    ChatListItem::StaticClass();
    ChatNoticeLine::StaticClass();
    ChatNoticePopup::StaticClass();
    ChatUserInfoPopup::StaticClass();
    ChatCardInfoPopup::StaticClass();
    ChatStoneInfoPopup::StaticClass();
    MsgBoxYN_ReqFriendBehaviour::StaticClass();
    MatchWeather::StaticClass();
    WeatherEffect::StaticClass();
    WeatherEffectHOT::StaticClass();
    WeatherEffectRAIN::StaticClass();
    WeatherEffectGRAVITY::StaticClass();
    WeatherEffectWIND::StaticClass();
    WeatherEffectGRAVE::StaticClass();
    MainBuffItem::StaticClass();
    // The match information popup with its battle panels and mission lines, and the pre-match
    // team view with its thumbnails.
    MainMatchInfo::StaticClass();
    MainMatchInfoDropItem::StaticClass();
    // The lobby's result popup with its item and the item's four kinds.
    MainMatchRewardPopup::StaticClass();
    MainMatchRewardItemData::StaticClass();
    MainMatchRewardItem::StaticClass();
    MainMatchRewardItemBASE::StaticClass();
    MainMatchRewardItemCARD::StaticClass();
    MainMatchRewardItemITEM::StaticClass();
    MainMatchRewardItemGP::StaticClass();
    MainMatchRewardItemBOSS::StaticClass();
    MatchLeagueRewardPopup::StaticClass();
    // The league's ranking popup and opening effect, the colosseum's reward table and the match
    // shop's entry.
    MatchRankingPopup::StaticClass();
    MatchRankListItem::StaticClass();
    LeagueOpenEffect::StaticClass();
    ColosseumRewardPopup::StaticClass();
    MatchShopListItem::StaticClass();
    MatchInfoBattle::StaticClass();
    MatchInfoBattleFREE::StaticClass();
    MatchInfoBattleNORMAL::StaticClass();
    MatchInfoBattleSPECIAL::StaticClass();
    MatchInfoBattleCOLOSSEUM::StaticClass();
    MatchInfoBattleLEAGUE::StaticClass();
    MatchInfoBattleARENA::StaticClass();
    MatchInfoBattlePVP::StaticClass();
    RegisterMissionClasses();
    MainBattleTeamFormationView::StaticClass();
    StoryEventPopup::StaticClass();
    MenuCardThumbBase::StaticClass();
    MenuCardThumb::StaticClass();
    MenuCardThumbFriend::StaticClass();
    VornStoneBehaviour::StaticClass();
    VornStoneSlotBehaviour::StaticClass();
    VSEnchantPopupUI::StaticClass();
    // The enchant popup's re-grant, choice and guaranteed-enchant sub-popups.
    OptRefresh::StaticClass();
    OptSelect::StaticClass();
    DefinitePopup::StaticClass();
    DefiniteInfoPopup::StaticClass();
    // The message-box tree's boxes that send requests and show rewards, with the reward slots,
    // their renderers and the notice bar's tweens.
    MsgBoxYN_ShopBehaviour::StaticClass();
    MsgBoxYN_TransferHoldBehaviour::StaticClass();
    MsgBoxOpenMail::StaticClass();
    MsgBoxWriteMail::StaticClass();
    MsgBoxWriteMemo::StaticClass();
    zunda::UIInput::StaticClass();
    MsgBoxRewardBehaviour::StaticClass();
    RewardListItem::StaticClass();
    EXPRewardBehaviour::StaticClass();
    GOLDRewardBehaviour::StaticClass();
    GPRewardBehaviour::StaticClass();
    LPRewardBehaviour::StaticClass();
    FPRewardBehaviour::StaticClass();
    ITEMRewardBehaviour::StaticClass();
    EVENTBOXRewardBehaviour::StaticClass();
    zunda::TweenPosition::StaticClass();
    // The package and gift-box boxes.
    MsgBoxYN_BuyBeginnerPackage::StaticClass();
    MsgBoxYN_BuyGiftBoxBehaviour::StaticClass();
    MsgBoxOpenGiftBoxBehaviour::StaticClass();
    // The manager boxes and the skill view.
    MsgBoxYN_ChangeManagerBehaviour::StaticClass();
    MsgBoxYN_UseManagerSkillBehaviour::StaticClass();
    SkillInfoBehaviour::StaticClass();
    BattleGuidePopup::StaticClass();
    CTeamInfo::StaticClass();
    MatchScoreBoard::StaticClass();
    CBattleWinFlashEffect::StaticClass();
    CBattleShoot::StaticClass();
    CBattleSkillBtn::StaticClass();
    CStar::StaticClass();
    UserPlayerCard::StaticClass();
    SkillInfoPopupBehaviour::StaticClass();
    // The presentation frame: the cut-in panel with its states and effects, the back bar, the
    // background, the battle log with its line kinds, and the rival's card view class.
    SWFPanelManager::StaticClass();
    BattleSWFState_Normal::StaticClass();
    BattleSWFState_AttackEffect::StaticClass();
    BattleSWFState_BattleTurnWin::StaticClass();
    BattleSWFState_Turn::StaticClass();
    BattleSWFState_Shoot::StaticClass();
    BattleSWFState_Goal::StaticClass();
    BattleSWFState_Fight::StaticClass();
    BattleSWFState_LongPass::StaticClass();
    BattleSWFState_MiddleShoot::StaticClass();
    BattleCompeteEffect::StaticClass();
    BattleCompeteGreat::StaticClass();
    BattleGoalEffect::StaticClass();
    BattleKickoff::StaticClass();
    BattleLongPass::StaticClass();
    BattleGoalEffectBall::StaticClass();
    // The battle panel with its displays' parts, the command buttons and the small HUD items.
    BattlePanelManager::StaticClass();
    CBallShootEffect::StaticClass();
    CBattleGKInfo::StaticClass();
    CBattleActiveSkillInfo::StaticClass();
    CBattleSkill::StaticClass();
    CBattleSkillBar::StaticClass();
    SkillBarInfoPopup::StaticClass();
    SkillSlotBehaviour::StaticClass();
    SkillPanelManager::StaticClass();
    BattleBuffSkillIcon::StaticClass();
    BattleBuffSkillIcon2::StaticClass();
    CElementIcon::StaticClass();
    BattleCardInfoPopup::StaticClass();
    Old_BattleCardInfoPopup::StaticClass();
    BattlePresentSituationPopup::StaticClass();
    CBattlePresentSituationItem::StaticClass();
    BattleLoadingManager::StaticClass();
    BattleLoadingAnimation::StaticClass();
    CBattleCommand::StaticClass();
    CBattleActionListItem::StaticClass();
    CBattleElementSmall::StaticClass();
    BattleUserDamage::StaticClass();
    BattleLinePushComponent::StaticClass();
    BackBarPanelManager::StaticClass();
    BackGroundPanelManager::StaticClass();
    BattleLogManager::StaticClass();
    RegisterLogLineClasses();
    RivalPlayerCard::StaticClass();
    // The card panel's views with their gauge drivers and pop-ups, the entry row's cards and the ball.
    BattleCard::StaticClass();
    CIncATBCompo::StaticClass();
    CEffectByPass::StaticClass();
    CEffectByBlock::StaticClass();
    CActiveGoalKeeperGuard::StaticClass();
    BattleEnterCard::StaticClass();
    CBallMove::StaticClass();
    zunda::UITexture::StaticClass();
    // The card view's skill-effect entry templates and computer player.
    CardSkillEffectHP::StaticClass();
    CardSkillEffectNotHP::StaticClass();
    CardSkillEffectActive::StaticClass();
    BattleAI::StaticClass();
    BattleAI_ABI::StaticClass();
    BattleAI_BAL::StaticClass();
    BattleAI_INT::StaticClass();
    BattleAI_PHY::StaticClass();
    BattleAI_SPD::StaticClass();
    // The flip-books and the game's tweens the battle, card and lobby prefabs carry.
    zunda::UISpriteAnimation::StaticClass();
    zunda::UIPauseSpriteAnimation::StaticClass();
    UISpriteAnimationInstant::StaticClass();
    UIFrameAnimation::StaticClass();
    InstantSpriteAnimationHelper::StaticClass();
    TweenAlphaGroup::StaticClass();
    TweenFill::StaticClass();
    TweenScaleGroup::StaticClass();
    Tween360Rotation::StaticClass();
    // The full-size card, its background decorations and its picture download.
    FullSizeCard::StaticClass();
    FullSizeCardBgEffectPlayer::StaticClass();
    CDownloadTexture::StaticClass();
    // The thumbnail and icon atlases, and the rarity stars that thumbnails carry.
    ThumbnailAtlasManager::StaticClass();
    RarityStarsHelper::StaticClass();
    RarityStarsBehaviour::StaticClass();
    RarityStarsSubHelper::StaticClass();
    // The button helpers, drag objects, localizing widgets and small view components of the screens.
    UIButtonMessageForLongPress::StaticClass();
    UIDragObjectLimit::StaticClass();
    UIDragObjectLimited::StaticClass();
    UILocalizeSprite::StaticClass();
    UIStaticLabel::StaticClass();
    LabelScroller::StaticClass();
    LegendTxt::StaticClass();
    LimitBreakInfoBehaviour::StaticClass();
    LocalizeObjSelector::StaticClass();
    // The panels that come out and go back, and the tab pages.
    SimpleComeOutBehaviour::StaticClass();
    TabPageBehaviour::StaticClass();
    TabPageParent::StaticClass();
    // The small effects that screens add to labels and widgets by their class names.
    CIncreaseNum::StaticClass();
    CDecreaseNum::StaticClass();
    CGraduallyIncreaseNum::StaticClass();
    CGraduallyDecreaseNum::StaticClass();
    CSmoothIncreaseUISlider::StaticClass();
    CSmoothDecreaseUISlider::StaticClass();
    CIncreaseProgressBar::StaticClass();
    CDecreaseProgressBar::StaticClass();
    CFlickProgressBar::StaticClass();
    CSwitchOnOff::StaticClass();
    CSwitchOnOff2::StaticClass();
    CSwitchPosition::StaticClass();
    CPanelSwitchOnOffAlpha::StaticClass();
    CPanelAlphaCount::StaticClass();
    CFlashActive::StaticClass();
    CLabelColorAlphaFlash::StaticClass();
    CSwitchSprite::StaticClass();
    CSwitchScaleAlpha::StaticClass();
    CScalePumping::StaticClass();
    CLightEffect::StaticClass();
    CScalePumping2::StaticClass();
    CLightEffectLabel::StaticClass();
    CCameraShakeLocal::StaticClass();
    CShakePosition::StaticClass();
    CCameraShake2::StaticClass();
    CListTween::StaticClass();
    CListTweenPosition::StaticClass();
    CFadeInOut::StaticClass();
    CPanelClippingMove::StaticClass();
    CDelaySpriteAnimation::StaticClass();
    CSprAnimInstantEffect::StaticClass();
    CMoveAlpha::StaticClass();
    PauseSprAnimByFindIndex::StaticClass();
    // The breaking heart of the match's affection effect, the parallax of flat scenes, and the list
    // rows of the all-star formation and the stone enchant popup.
    FailHeartEffect::StaticClass();
    Fake3dObject::StaticClass();
    CardListUIContent::StaticClass();
    // The card list, the card manage popup and the card stat panel.
    CardListUI::StaticClass();
    CardManagePopupUI::StaticClass();
    CardStatCtrls::StaticClass();
    FormationFriendUIContent::StaticClass();
    DefiniteEnchantItem::StaticClass();
    // The main menu's downloaded heroine atlases, which the loading scene's login branch scans.
    HeroineAtlasManager::StaticClass();
    // The grid helpers' closures, the banner carousel, the endless scroller, the scroll item's
    // content switch, the label-sized collider, the side covers and the sort panel, the text list's
    // paragraphs and the tooltip, the log panel and its manager.
    AdjustCriterionInfo::StaticClass();
    UIGridExt::StaticClass();
    UIGridExtAdjustClosure::StaticClass();
    UIGridExtFocusClosure::StaticClass();
    InfiniteScrollBehaviour::StaticClass();
    EndlessScrollerManager::StaticClass();
    EndlessScroller::StaticClass();
    EndlessScrollerItem::StaticClass();
    UIDragPanelContentsException::StaticClass();
    BoxColliderUILabel::StaticClass();
    SideCover::StaticClass();
    SortOptionPanel::StaticClass();
    zunda::UITextList::Paragraph::StaticClass();
    zunda::UITooltip::StaticClass();
    LogMsgBoxManager::StaticClass();
    LogMsgBoxPanel::StaticClass();
    // The gacha screen with its tabs, banners, buttons, performance and result popup, and the
    // face-down cards and card renderer they show.
    GachaScenePanel::StaticClass();
    GachaSceneTab::StaticClass();
    MsgBoxPatPatHelp::StaticClass();
    GachaBanner::StaticClass();
    GachaVoiceLine::StaticClass();
    RareGacha1Layout::StaticClass();
    RareGacha10Layout::StaticClass();
    GachaPerformPage::StaticClass();
    GachaShipBehaviour::StaticClass();
    SkyPerformBehaviour::StaticClass();
    MeteorPerformBehaviour::StaticClass();
    GachaFinishPopupBehaviour::StaticClass();
    SealedCardBehaviour::StaticClass();
    CardRewardBehaviour::StaticClass();
    // The platforms' game services and the attribution tracker with its receiver; the tracker's
    // user id is the account platform's.
    GameCenterManager::StaticClass();
    GooglePlayManager::StaticClass();
    MATEventManager::StaticClass();
    AttributionTrackerDelegate::StaticClass();
    static const MATEventManager::AccountIds kAccountIds = {
        [] { return QelDovraManager::get_Instance()->get_GuestUID(); },
        [] { return QelDovraManager::get_Instance()->get_UID(); },
    };
    MATEventManager::SetAccountIds(&kAccountIds);
}

const std::vector<const char*>& ClassesAddedByName()
{
    static const std::vector<const char*> kNames = {
        "CIncreaseNum",
        "CGraduallyIncreaseNum",
        "CGraduallyDecreaseNum",
        "CSmoothIncreaseUISlider",
        "CPanelSwitchOnOffAlpha",
        "CScalePumping2",
        "CFlashActive",
        "CCameraShakeLocal",
        // The cut-in panel's states and the battle log's line kinds.
        "BattleSWFState_Normal",
        "BattleSWFState_Shoot",
        "BattleSWFState_Goal",
        "BattleSWFState_Fight",
        "BattleSWFState_LongPass",
        "BattleSWFState_MiddleShoot",
        "LOG_Critical",
        "LOG_Counter",
        "LOG_ElementBonus",
        "LOG_ShootChance",
        "LOG_GKDown",
        "LOG_SkillPassive",
        "LOG_SkillActive",
        "LOG_SkillItem",
        // The mission lists' claim senders.
        "MissionRewardMsgNormal",
        "MissionRewardMsgSponsor",
        "MissionRewardMsgChain",
    };
    return kNames;
}
} // namespace game
