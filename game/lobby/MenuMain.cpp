// The lobby controller's start-up (Awake, OnEnable, Start), its page changes and the resume of an
// interrupted tutorial; and the controller's answers to its seam LobbyScreen.
#include "game/core/ScreenCall.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/core/AsClass.h"
#include "game/lobby/MenuMain.h"

#include "game/lobby/CollectionPanel.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/ProfileInfoPopup.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AppSettings.h"
#include "game/cards/CardInfoPopup.h"
#include "game/core/CSoundManager.h"
#include "game/core/GameActions.h" // StringAction
#include "game/core/OptionManager.h"
#include "game/core/RoadLog.h"
#include "game/core/SubScenes.h"
#include "game/dbmanager/DBManager.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/lobby/BeginnerManager.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/OptionInfoPopup.h"
#include "game/lobby/NoticeBubble.h"
#include "game/lobby/MainArrowIcon.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MainPage.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/MenuCharacter.h"
#include "game/lobby/MenuContents.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/lobby/ThirtyDaysPackageNoticeBehaviour.h"
#include "game/lobby/TopUserInfo.h"
#include "game/messages/Messages.gen.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ServerLink.h"
#include "game/player/CashPriceManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/lobby/CMainBuffItemList.h"
#include "game/lobby/GiftBoxBehaviour.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/modes/StoryEventManager.h"
#include "game/shop/ShopReplies.h" // BuildMatchPackage
#include "game/shop/ShopSubMenu.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxFP.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "stand-ins/brask/BraskApi.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The seam's view of the running controller.
class RunningLobby : public LobbyScreen
{
public:
    // The forwards below go through this test, so a call that arrives after the lobby was
    // destroyed does nothing, or returns null or false, instead of touching a dead controller. The
    // pointer is set in Awake and cleared in OnDestroy.
    static MenuMain* Menu()
    {
        MenuMain* menu = MenuMain::instance.Get();
        return brask::IsAlive(menu) ? menu : nullptr;
    }
    void SetPopupMenuUnShow(bool isIncludeShop) override
    {
        if (MenuMain* menu = Menu())
            menu->SetPopupMenuUnShow(isIncludeShop);
    }
    void OnRecvDisplay(const std::string& notice, const std::string& news) override
    {
        // The bubble is tested apart from the controller, because a lobby can run without one;
        // RefreshNoticeList allows for the same case.
        if (MenuMain* menu = Menu(); menu != nullptr && brask::IsAlive(menu->NoticeBubble.Get()))
            menu->NoticeBubble->OnRecvDisplay(notice, news);
    }
    // The profile popup the lobby holds while its sub-scene is loaded.
    ProfileMemoScreen* get_ProfileInfoPopup() override { return ProfileInfoPopup::HeldMemoScreen(); }
    void OpenProfile(const BasicProfile& info, int64_t orderSid) override
    {
        // This does not ask for the controller: the popup comes straight from the seam's own table
        // of screens, where the loaded sub-scenes' screens are kept.
        ProfileInfoPopupExt::OpenSafe(As<ProfileInfoPopup>(GetScreen("ProfileInfoPopup")), info, orderSid);
    }
    void OpenBuyCashPage() override
    {
        if (MenuMain* menu = Menu())
            menu->OpenBuyCashPage();
    }
    void onGotoBack() override
    {
        if (MenuMain* menu = Menu())
            menu->onGotoBack();
    }
    void ShowCurPage(bool flag) override
    {
        if (MenuMain* menu = Menu())
            menu->ShowCurPage(flag);
    }
    // A store that is already loaded is opened in place. Otherwise its sub-scene is loaded under
    // the main scene root, so the first call costs a load and later ones do not while the store
    // lives.
    void OpenSkinStore() override
    {
        MenuMain* menu = Menu();
        if (menu == nullptr)
            return;
        KestoEngine::ZedaDurerurod* store = menu->Slot("SkinStore");
        if (brask::IsAlive(store))
            SkinStoreMainExt::OpenSafe(store);
        else
            menu->LoadSubScene(eSUBSCENE::SKIN_STORE, menu->MainSceneRootTrans.Get());
    }
    KestoEngine::ZedaDurerurod* get_SkinStore() override
    {
        MenuMain* menu = Menu();
        KestoEngine::ZedaDurerurod* store = menu != nullptr ? menu->Slot("SkinStore") : nullptr;
        return brask::IsAlive(store) ? store : nullptr;
    }
    void ShowTransferMarket(eTransferMarketType marketType) override
    {
        if (MenuMain* menu = Menu())
            menu->ShowTransferMarket(marketType);
    }
    void OpenBuyGoldPage() override
    {
        if (MenuMain* menu = Menu())
            menu->OpenBuyGoldPage();
    }
    void SetShowParentBackGround(bool bShow) override
    {
        if (MenuMain* menu = Menu())
            menu->SetShowParentBackGround(bShow);
    }
    KestoEngine::GameObject* get_subContentsMenuBg() override
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? menu->subContentsMenuBg.Get() : nullptr;
    }
    void AllInitGameList() override
    {
        if (MenuMain* menu = Menu())
            menu->AllInitGameList();
    }
    KestoEngine::Transform* get_AnchorTrans() override
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? menu->AnchorTrans.Get() : nullptr;
    }
    // A loaded market is not enough: its object must also be switched on. The flag read is the
    // object's own, so a hidden parent does not change the answer.
    bool get_TransferMarketShown() override
    {
        MenuMain* menu = Menu();
        KestoEngine::ZedaDurerurod* market = menu != nullptr ? menu->Slot("TransferMarketPanel") : nullptr;
        return brask::IsAlive(market) &&
               brask::Ref<KestoEngine::GameObject>(market->get_gameObject())->get_activeSelf();
    }
    void SetClubEmblem() override
    {
        if (MenuMain* menu = Menu())
            menu->SetClubEmblem();
    }
    void OnComeBack() override
    {
        if (MenuMain* menu = Menu())
            menu->OnComeBack();
    }
    void onGoToMain() override
    {
        if (MenuMain* menu = Menu())
            menu->onGoToMain();
    }
    // Gives null for no lobby, no loaded view, a screen of another class or a destroyed view, so
    // callers can treat all four as one case.
    MainBattleTeamFormationView* get_teamformationView() override
    {
        MenuMain* menu = Menu();
        auto* view = menu != nullptr ? As<MainBattleTeamFormationView>(menu->Slot("teamformationView")) : nullptr;
        return brask::IsAlive(view) ? view : nullptr;
    }
    void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override
    {
        if (MenuMain* menu = Menu())
            menu->SetGameList(type, ChapterData, eChapterType, bNewChapter);
    }
    bool get_ShopSubMenuShown() override
    {
        MenuMain* menu = Menu();
        return menu != nullptr && brask::IsAlive(menu->ShopSubMenu.Get()) && menu->ShopSubMenu->get_IsShow();
    }
    // Goes directly to the shop's sub-menu, unlike OpenBuyGoldPage, which asks the controller.
    void ShopOpenBuyGoldPage() override
    {
        MenuMain* menu = Menu();
        if (menu != nullptr && brask::IsAlive(menu->ShopSubMenu.Get()))
            menu->ShopSubMenu->OpenBuyGoldPage();
    }
    void ConfirmOpenBuyGoldPage() override
    {
        if (MenuMain* menu = Menu())
            menu->ConfirmOpenBuyGoldPage();
    }
    void LoadSpecialSchedule() override
    {
        if (MenuMain* menu = Menu())
            menu->LoadSubScene(eSUBSCENE::SPECIAL_SCHEDULE, menu->AnchorTrans.Get());
    }
    // New special matches: an open special list goes back to its chapters; with no content open
    // the special list opens; another content is left alone.
    static void RefreshSpecialList(MenuMain* menu)
    {
        if (menu->eGameContent == eCONTENT::SPECIAL)
        {
            auto* list = As<GameListSPECIAL>(GameMenu::GetGameList(eCONTENT::SPECIAL));
            if (brask::IsAlive(list))
                list->OnRefreshChapter();
        }
        else if (menu->eGameContent == eCONTENT::NOTHING)
            menu->SetGameList(eCONTENT::SPECIAL, nullptr, eCHAPTER::NOTHING, false);
    }
    // A virtual method cannot be a template, so each reply type has its own override, and all four
    // forward to the one template below. A new kind of match reply needs another overload here and
    // in the seam.
    bool QueueMatchRewardPopup(const SC_MatchComplete& msg) override { return QueueRewardPopup(msg); }
    bool QueueMatchRewardPopup(const SC_ColosseumComplete& msg) override { return QueueRewardPopup(msg); }
    bool QueueMatchRewardPopup(const SC_ArenaMatchComplete& msg) override { return QueueRewardPopup(msg); }
    bool QueueMatchRewardPopup(const SC_GalaxyMatchComplete& msg) override { return QueueRewardPopup(msg); }
    // The result popup made from its prefab, filled from the reply and queued after the popups of
    // higher priority.
    template <class Msg> bool QueueRewardPopup(const Msg& msg)
    {
        constexpr int32_t kRewardPopupPriority = 6;
        MenuMain* menu = Menu();
        MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance();
        // The popup object is created only when both the controller and the queue are there, so no
        // popup is made that could not be queued.
        KestoEngine::GameObject* obj =
            menu != nullptr && brask::IsAlive(queue) ? menu->CreateMainMatchRewardPopup() : nullptr;
        MainMatchRewardPopup* popup = obj != nullptr ? obj->GetComponent<MainMatchRewardPopup>() : nullptr;
        // False tells the caller that nothing was queued, whether the lobby, the queue, the object
        // or its component was missing.
        if (!brask::IsAlive(popup))
            return false;
        // The popup is filled before it joins the queue, because PlayShowPopup may show it at once
        // and it must have its data by then.
        popup->SetMatchComplete(msg);
        queue->AddObject(obj, kRewardPopupPriority);
        queue->PlayShowPopup();
        return true;
    }
    // The market screen's stone popup, while the screen is loaded. The screen stands above the
    // lobby: its popup is read through the field's registration.
    static StoneCollectionPopupBehaviour* MarketStonePopup(MenuMain* menu)
    {
        KestoEngine::ZedaDurerurod* market = menu->Slot("TransferMarketPanel");
        // The field is found by its text name. If the market screen renames or no longer registers
        // m_StonePopup, the lookup gives null and the stone reveal answers false, with no error at
        // build time.
        BraskClassField* field =
            brask::IsAlive(market) ? brask_class_get_field_from_name(market->GetClass(), "m_StonePopup") : nullptr;
        if (field == nullptr)
            return nullptr;
        brask::Object* popup = nullptr;
        brask_field_get_value(market, field, &popup);
        // The value arrives as a plain object, and static_cast does not check its class. This test
        // is what makes the cast below valid, and it also turns away an unset or destroyed popup.
        if (!brask::IsAlive(popup) ||
            !brask_class_is_subclass_of(popup->GetClass(), StoneCollectionPopupBehaviour::StaticClass(), false))
            return nullptr;
        return static_cast<StoneCollectionPopupBehaviour*>(popup);
    }
    // A market buy's card reveal, fields ID CLOVER NEW: the bought card (a level-1 preview with its
    // clovers, new when NEW is 1) in the card popup with the character's appearance voice, whose end
    // shows the popup's speech bubble. False when the fields do not read or no popup is there.
    static bool RevealMarketCard(const ScreenCall& call)
    {
        MsgBoxManager* boxes = MsgBoxManager::get_Instance();
        CardInfoPopup* popup = brask::IsAlive(boxes) ? As<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
        // The fields are checked before NumberAt reads them. For example, fields 105 3 1 show card
        // 105 with 3 clovers as new, while 105 3 0 shows the same card as one already known.
        if (!call.Reads("NNN") || !brask::IsAlive(popup))
            return false;
        const auto id = static_cast<int32_t>(call.NumberAt(0));
        const auto clover = static_cast<int32_t>(call.NumberAt(1));
        const bool isNew = call.NumberAt(2) == 1;
        // The card exists for the display: it is built here with handle 0 and is not looked up in
        // the inventory. The clover count is cut to 16 bits, so it must lie within 0 to 65535 to
        // show correctly.
        InvenCard* card =
            InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, static_cast<uint16_t>(clover), false);
        // The popup is opened before the voice starts, because the voice's end calls back into
        // this popup for the speech bubble.
        popup->Open(card, isNew, true, nullptr, false, false, true, false, true);
        if (CSoundManager* sound = CSoundManager::get_Instance())
            sound->PlayAppearSound(id, true, StringAction::Create(popup, "CreateCardInfoSpeechBubble"));
        return true;
    }
    // A market buy's stone reveal, fields HANDLE ID: the held stone of HANDLE, or a level-1 stone of
    // ID when none is held, in the market's stone popup while the market exists.
    static bool RevealMarketStone(MenuMain* menu, const ScreenCall& call)
    {
        StoneCollectionPopupBehaviour* popup = MarketStonePopup(menu);
        // Wrong fields or a missing popup end the reveal before a stone is looked up or built.
        if (!call.Reads("NN") || popup == nullptr)
            return false;
        // Handle 0 means that no held stone is named, so the inventory is not asked. A handle that
        // the inventory no longer knows ends in the same fallback: fields 0 7 show a level-1 stone
        // of ID 7.
        const int64_t handle = call.NumberAt(0);
        const auto id = static_cast<int32_t>(call.NumberAt(1));
        VornStone* stone = handle != 0 ? VornStoneInventory::get_Instance()->GetVornStone(handle) : nullptr;
        popup->OpenStoneInfo(stone != nullptr ? stone : VornStone::New(0, id, 1, false));
        return true;
    }
    // The all-star replies' calls: a new room list (arrived) refreshes the open all-star list, or
    // opens it over the battle page when no content is open (another open content is left alone); a
    // created room refreshes the list's information panel.
    static void CarryOutAllStarCall(MenuMain* menu, bool arrived)
    {
        // The list is set only while all-star is the open content, so a non-null list below also
        // means that the player is looking at it.
        GameListALLSTAR* list =
            menu->eGameContent == eCONTENT::ALLSTAR ? As<GameListALLSTAR>(menu->get_CurGameList()) : nullptr;
        // A created room changes just the information panel, so with no all-star list open there
        // is nothing to do and no list is opened for it.
        if (!arrived)
        {
            if (list != nullptr)
                list->RefreshGameListInfo();
        }
        else if (list != nullptr)
            list->OnRefreshRoom();
        else if (menu->eGameContent == eCONTENT::NOTHING && menu->CurPage == eMAINPAGE::BATTLE)
            menu->SetGameList(eCONTENT::ALLSTAR, nullptr, eCHAPTER::NOTHING, false);
    }
    // The kinds whose call carries fields (numbers); every other kind carries none.
    static bool TakesWords(ScreenCallKind kind)
    {
        using K = ScreenCallKind;
        // A new kind that carries fields must be added here as well as to the switch. Otherwise
        // CarryOut refuses it before the switch is reached.
        return kind == K::MenuMain_RefreshUserPlayerCardImg || kind == K::MenuMain_UpdateMission ||
               kind == K::ManagementMain_VornStoneProduceID || kind == K::CardInfoPopup_Reveal ||
               kind == K::TransferMarketPanel_OpenStoneInfo;
    }
    // The reply calls the lobby installed itself for (InstallLobbyCalls), by kind; false for any
    // other kind, for fields a kind does not carry, and while no lobby is up.
    bool CarryOut(const ScreenCall& call) override
    {
        MenuMain* menu = Menu();
        // The two sides are equal exactly when kind and fields disagree. A mission update with no
        // fields gives true == true and is refused; a notice refresh that does carry fields gives
        // false == false and is refused too. A mission update with one number gives true == false
        // and goes on.
        if (menu == nullptr || TakesWords(call.kind) == call.fields.empty())
            return false;
        using K = ScreenCallKind;
        // True means that the kind was recognised, even when its target is not on screen and
        // nothing was redrawn. The two reveals differ: they return their own result, so the caller
        // can tell that a bought card or stone was not shown.
        switch (call.kind)
        {
            case K::SpecialMatchList_Refresh: RefreshSpecialList(menu); return true;
            case K::MenuMain_SetMainHeroinSprite: menu->SetMainHeroinSprite(nullptr); return true;
            case K::MenuMain_ShowCollection: menu->ShowCollection(true); return true;
            case K::CollectionPanel_OpenPage:
                // A claimed reward redraws the book's page while the book is loaded.
                if (CollectionPanel* book = CollectionPanel::OfLobby())
                    book->OpenPage();
                return true;
            case K::MenuMain_ShowSponsorMissionPopup: menu->ShowSponsorMissionPopup(true); return true;
            case K::MenuMain_RightArrowClick: menu->RightArrowClick(); return true;
            case K::MenuMain_OpenQuietDailyEventPopup: menu->OpenQuietDailyEventPopup(); return true;
            case K::MenuMain_OpenDailyEventPopup: menu->OpenDailyEventPopup(); return true;
            case K::TopUserInfo_DestroyIncUserInfo:
            case K::TopUserInfo_RefreshRecallBtn:
            {
                KestoEngine::GameObject* barObj = menu->MainTopUserInfo.Get();
                TopUserInfo* bar = brask::IsAlive(barObj) ? barObj->GetComponent<TopUserInfo>() : nullptr;
                // The two kinds share the search for the bar and part here, by kind.
                if (bar != nullptr)
                    call.kind == K::TopUserInfo_RefreshRecallBtn ? bar->RefreshRecallBtn() : bar->DestroyIncUserInfo();
                return true;
            }
            case K::ManagementMain_Refresh:
                if (ManagementMain* management = ManagementMain::get_Instance(); brask::IsAlive(management))
                    management->OnRecvChangeManagerMsg();
                return true;
            case K::ManagementMain_VornStoneProduceID:
                if (ManagementMain* management = ManagementMain::get_Instance(); brask::IsAlive(management))
                    management->VornStoneProduceID = static_cast<int32_t>(call.NumberAt(0));
                return true;
            case K::CardInfoPopup_Reveal: return RevealMarketCard(call);
            case K::TransferMarketPanel_OpenStoneInfo: return RevealMarketStone(menu, call);
            case K::PackageNoticeBehaviour_Refresh:
                if (brask::IsAlive(menu->PackageNotice.Get()))
                    menu->PackageNotice->Refresh();
                return true;
            // Both kinds refresh the same notice object.
            case K::ThirtyDaysPackageNoticeBehaviour_Refresh:
            case K::MonthlyPackage_RefreshNotice:
                if (brask::IsAlive(menu->ThirtyDaysPackageNotice.Get()))
                    menu->ThirtyDaysPackageNotice->Refresh();
                return true;
            case K::FriendListPanel_Open:
            {
                // A friend reply refreshes the shown friend screen in its use and tab.
                FriendListPanel* friends = brask::Cast<FriendListPanel>(menu->Slot("FriendListPanel"));
                if (brask::IsAlive(friends))
                    friends->Open(true, friends->CurState(), friends->CurSubState());
                return true;
            }
            case K::GiftBox_Refresh:
                if (GiftBoxBehaviour* box = menu->GiftBox.Get(); brask::IsAlive(box))
                    box->Refresh();
                return true;
            case K::MenuMain_AllStarListArrived: CarryOutAllStarCall(menu, true); return true;
            case K::MenuMain_AllStarListRefreshGameListInfo: CarryOutAllStarCall(menu, false); return true;
            case K::MenuMain_CloseTeamFormationView:
                MainBattleTeamFormationViewExt::setCloseSafe(get_teamformationView());
                return true;
            case K::MenuMain_RefreshUserPlayerCardImg:
            {
                // A skin was equipped: the open team view redraws the character's pictures; otherwise
                // the card-management screen, while it is the scene shown, refreshes itself.
                MainBattleTeamFormationView* view = get_teamformationView();
                LoadSceneManager* scenes = LoadSceneManager::get_Instance();
                if (MainBattleTeamFormationViewExt::IsOpenSafe(view))
                    view->RefreshUserPlayerCardImg(static_cast<int32_t>(call.NumberAt(0)));
                else if (brask::IsAlive(scenes) && scenes->eLoadScene == eSCENE::MAIN_CARDMANAGE &&
                         CardManageScreen::get_Instance() != nullptr)
                    CardManageScreen::get_Instance()->OnEvolutionFinished();
                return true;
            }
            case K::MenuMain_UpdateMission:
            {
                // The match information's mission panel, while its sub-scene is up.
                SubSceneManager* manager = SubSceneManager::get_Instance();
                MainMatchInfo::UpdateMissionOf(
                    brask::IsAlive(manager) ? manager->GetLoadedSubScene(eSUBSCENE::MATCHINFO) : nullptr,
                    static_cast<int32_t>(call.NumberAt(0)));
                return true;
            }
            case K::MenuMain_OnGameStartSafe:
                MainBattleTeamFormationViewExt::OnGameStartSafe(get_teamformationView());
                return true;
            case K::MenuMain_OnGameStart:
                // The other start replies reach only a live view.
                if (MainBattleTeamFormationView* view = get_teamformationView())
                    view->OnGameStart();
                return true;
            default: return false;
        }
    }
    void OpenManagerUseSkillPopup(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv) override
    {
        if (MenuMain* menu = Menu())
            menu->OpenManagerUseSkillPopup(charID, charLv, skID, skLv);
    }
    // Awake also calls this through the seam, which works because the controller is already set as
    // the instance by then.
    void UpdateMainBuffItemList() override
    {
        MenuMain* menu = Menu();
        if (menu == nullptr || !brask::IsAlive(menu->BuffItemListObject.Get()))
            return;
        if (CMainBuffItemList* list = menu->BuffItemListObject->GetComponent<CMainBuffItemList>(); brask::IsAlive(list))
            list->UpdateMainBuffItemList();
    }
};
// The one seam object outlives any single lobby. Its page, scene root and screen table therefore
// carry over from one controller to the next, which is why Awake sets the first two anew and
// OnDestroy clears the root and the screens.
RunningLobby s_Running;

// Null stands for an unset object, a destroyed one and one without the component. That lets the
// page code below treat each part of the scene as optional and skip whatever a scene lacks.
template <class T> T* On(KestoEngine::GameObject* obj)
{
    if (!brask::IsAlive(obj))
        return nullptr;
    T* component = obj->GetComponent<T>();
    return brask::IsAlive(component) ? component : nullptr;
}

void Activate(KestoEngine::GameObject* obj, bool active)
{
    if (brask::IsAlive(obj))
        obj->SetActive(active);
}

TutorialService& Tutor()
{
    return TutorialService::Current();
}

bool NormalTutorial()
{
    return Tutor().IsProgressTutorial(eTutorialType::NORMAL);
}

// Without the database the key itself is shown, so a box still has readable words and is not left
// blank.
brask::String* TextOf(const char* key)
{
    DBManager* db = DBManager::get_Instance();
    brask::String* id = brask::String::New(key);
    return brask::IsAlive(db) ? db->GetText(id) : id;
}

// Tutorial steps the lobby knows by number.
constexpr int32_t kStepEventMatch2 = 5;
constexpr int32_t kStepEventMatch6_6 = 23;
constexpr int32_t kStepEventMatch7 = 26;
// At this step of the normal tutorial the left arrow is the next move; see LeftArrowClick.
constexpr int32_t kStepMatch2 = 44;
constexpr int32_t kStepMatch9 = 52;
constexpr int32_t kStepMatch12 = 70;
constexpr int32_t kStepMatch13 = 71;
// The trigger tutorial's step at which the right arrow is the next move.
constexpr int32_t kTriggerRightArrow = 3;
// The notice bubble's refresh: with the main page's requests due it asks for the notices
// (CS_Display in the player's language); otherwise it replays those it has. A lobby without its
// bubble still asks, for the event banner and the chat's notices.
void RefreshNoticeList(NoticeBubble* bubble, bool bCompleteCoolTm)
{
    if (brask::IsAlive(bubble))
        bubble->RefreshNoticeList(bCompleteCoolTm);
    else if (bCompleteCoolTm)
        NoticeBubble::ReqDisplay();
}
} // namespace

// The page is set directly and not through set_CurPage, so the seam does not know it yet. Awake
// passes it on.
void MenuMain::Ctor()
{
    CurPage = eMAINPAGE::MAIN;
    eGameContent = eCONTENT::NOTHING;
}

// The page is kept twice, here and as a number in the seam. Code that wrote CurPage directly would
// leave the seam's readers on the old page, so changes after construction go through this method.
void MenuMain::set_CurPage(eMAINPAGE page)
{
    CurPage = page;
    s_Running.CurPage = static_cast<int32_t>(page);
}

// Screens are looked up by property name in the seam's table, and a destroyed screen is returned
// as null. The name must match the one under which the screen was entered, for example
// "TransferMarketPanel".
KestoEngine::ZedaDurerurod* MenuMain::Slot(const char* property)
{
    KestoEngine::ZedaDurerurod* screen = s_Running.GetScreen(property);
    return brask::IsAlive(screen) ? screen : nullptr;
}

bool MenuMain::OpenCardLimitBox()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxLodgeLimitOver.Get()) &&
           boxes->MsgBoxLodgeLimitOver->Open();
}

bool MenuMain::OpenStoneLimitBox()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxVornStoneLimitOver.Get()) &&
           boxes->MsgBoxVornStoneLimitOver->Open();
}

// The second call is made only when the first gives false, so the two boxes never open together
// from here: with both inventories over their limits the card box comes first.
bool MenuMain::OpenLimitOverBoxes()
{
    return OpenCardLimitBox() || OpenStoneLimitBox();
}

// The boxes are closed independently, so a missing card box does not keep the stone box open.
void MenuMain::CloseLimitOverBoxes()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return;
    if (brask::IsAlive(boxes->MsgBoxLodgeLimitOver.Get()))
        boxes->MsgBoxLodgeLimitOver->Close(true);
    if (brask::IsAlive(boxes->MsgBoxVornStoneLimitOver.Get()))
        boxes->MsgBoxVornStoneLimitOver->Close(true);
}

void MenuMain::LoadSubScene(eSUBSCENE kind, KestoEngine::Transform* parent, const PageLoadComplete& onLoaded,
                            KestoEngine::GameObject* hideSceneObj)
{
    SubSceneManager* manager = SubSceneManager::get_Instance();
    // Without a manager the load is dropped with a logged error, and onLoaded is not called. A
    // caller must not count on its callback always running.
    if (!brask::IsAlive(manager))
    {
        KestoEngine::Debug::LogError(brask::String::New("MenuMain: no sub-scene manager; the sub-scene " +
                                                        std::to_string(static_cast<int32_t>(kind)) + " is not loaded"),
                                     this);
        return;
    }
    manager->LoadSubScene(kind, parent, onLoaded, hideSceneObj);
}

void MenuMain::Awake()
{
    KestoEngine::Resources::UnloadUnusedAssets();
    // The instance is set before the seam is installed, because the seam finds the controller
    // through it. In the other order a call through the seam could meet an empty or older
    // instance.
    instance = this;
    LobbyScreen::set_Instance(&s_Running);
    // Installed when the classes register; again here for a controller whose class was made on
    // first use.
    InstallModesLobby();
    // This looks like a value assigned to itself, but its purpose is the copy: it carries the page
    // set by the constructor, or since then, over to the seam.
    set_CurPage(CurPage);
    s_Running.SceneRoot = brask::IsAlive(MainSceneRootTrans.Get())
                              ? brask::Ref<KestoEngine::GameObject>(MainSceneRootTrans->get_gameObject()).Get()
                              : nullptr;
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->ClearList();
    StoryEventManager::get_Instance()->Initialize();
    Activate(s_Running.HideBlackPanel, false);
    if (zunda::TweenPosition* bar = On<zunda::TweenPosition>(MainTopUserInfo.Get()))
        bar->set_enabled(true);

    m_TutorialContinueBoxOpened = false;
    // A normal tutorial that is already running was brought here from another scene, so it is
    // initialised again and moved past an interrupted match instead of being created anew. When
    // none is running, the stored step decides between ordinary play, a first start and the
    // question whether to go on.
    if (NormalTutorial())
    {
        if (!TutorialService::EndTutorialNormal)
        {
            Tutor().Initialize();
            ExecuteExceptionTutorial();
        }
    }
    else
    {
        const int32_t stored = PlayerAssetManager::get_Instance().AssetInfo().Tutorial;
        // A stored step of 0 or less counts as 1. So 0 and 1 both start the tutorial from the
        // beginning, while 44 leads to the question below unless it is the finished step.
        const int32_t step = stored > 1 ? stored : 1;
        CashPriceManager& prices = CashPriceManager::Instance();
        if (step == TutorialService::kFinishedStep)
        {
            ChatNetworkManager::InitChat(nullptr);
            // Remembers whether a package popup was opened or a package request was sent. In
            // either case the friend-point box stays closed, so the player does not meet both at
            // once.
            bool offered = false;
            if (!OptionManager::get_Instance()->get_IsReviewServer())
            {
                // A package that is already waiting is shown without asking the server. Only
                // otherwise is a request built, and a null request means that there is nothing to
                // send. On a review server both are skipped, which leaves the way open for the
                // friend-point box.
                if (prices.get_IsNeedPackagePopupOpen())
                {
                    prices.OpenPackagePopup();
                    offered = true;
                }
                else if (CS_MatchPackage* request = BuildMatchPackage(prices, false, false))
                {
                    ServerLink::Screens::ReqSendMsg(request, false);
                    offered = true;
                }
            }
            MsgBoxManager* boxes = MsgBoxManager::get_Instance();
            // The friend-point box waits hidden, and a message by name reaches no hidden object:
            // its Open is called on it.
            if (!offered && brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxFP.Get()))
                boxes->MsgBoxFP->Open();
        }
        else if (step == 1)
        {
            // The same three calls, in the same order, as ActTutorialStep makes: the tutorial
            // system is created, then initialised, and only then given its step.
            Tutor().CreateTutorialNormalSystem();
            Tutor().Initialize();
            Tutor().SetTutorialStep(eTutorialType::NORMAL, 1);
        }
        else
        {
            MsgBoxManager* boxes = MsgBoxManager::get_Instance();
            MsgBox2BtnBehaviour* box = brask::IsAlive(boxes) ? boxes->MsgBox2Btn.Get() : nullptr;
            if (brask::IsAlive(box))
            {
                // The first button goes on from the stored step and the second asks the server for
                // a full reset. Both methods are given by name, so they must stay registered under
                // these names.
                box->Open(TextOf("ui_tutorial_continue_title"), TextOf("ui_tutorial_continue"),
                          TextOf("ui_ch_array_confirm"), TextOf("ui_tutorial_restart"),
                          boxes::ActionOf(this, StaticClass(), "OnTutorialContinue"),
                          boxes::ActionOf(this, StaticClass(), "TutorialAllReset"), nullptr);
                // The player must choose: the box has no way out.
                if (brask::IsAlive(box->m_CloseBtn.Get()))
                    brask::Ref<KestoEngine::GameObject>(box->m_CloseBtn->get_gameObject())->SetActive(false);
                // Set only when the box really opened. If there was no box, the flag stays false
                // and the rest of the start-up goes on as usual.
                m_TutorialContinueBoxOpened = true;
            }
            else
                KestoEngine::Debug::LogError(
                    brask::String::New("MenuMain: no two-button box; the interrupted tutorial at step " +
                                       std::to_string(step) + " cannot be offered"),
                    this);
        }
    }
    CashPriceManager::Instance().PrevPlayedMatchType = 0;
    SetMainHeroinSprite(nullptr);
    RefreshMainBackground();
    // The battle hint arrow is not created while the player still has to choose between going on
    // and starting over.
    if (!m_TutorialContinueBoxOpened)
        BeginnerManager::get_Instance()->CreateBattleInfoArrow();
    s_Running.UpdateMainBuffItemList();
}

void MenuMain::OnTutorialContinue()
{
    // The step is read again from the stored player data when the player answers, so nothing needs
    // to be kept while the box is open.
    ActTutorialStep(PlayerAssetManager::get_Instance().AssetInfo().Tutorial);
}

void MenuMain::OnEnable()
{
    // The centre character is hidden during the normal tutorial. OnEnable runs after Awake, so a
    // tutorial that Awake has just started already counts here.
    Activate(centerMenuCharacter.Get(), !NormalTutorial());
    Activate(BeginnerPackage.Get(), PlayerAssetManager::get_Instance().AssetInfo().ShowBeginnerPack);
}

// Brings the first page on screen. The menu groups and arrows are switched off, the page is
// chosen, and setMainPage sets up what that page needs. After a match the player is then led back
// to the list the match was started from. Waiting popups and the delayed report come last, when
// the page is in place.
void MenuMain::Start()
{
    Activate(leftMenus.Get(), false);
    Activate(centerMenus.Get(), false);
    Activate(rightMenus.Get(), false);
    Activate(leftArrow.Get(), false);
    Activate(rightArrow.Get(), false);
    const bool guest = PlayerAssetManager::get_Instance().AssetInfo().IsGuest;
    KestoEngine::Debug::Log(brask::String::New(std::string("PlayerAssetManager.Instance.AssetInfo.IsGuest = ") +
                                               (guest ? "True" : "False")),
                            get_gameObject());
    Activate(GuestBind.Get(), guest);
    if (brask::IsAlive(GooglePlay.Get()))
        GooglePlay->SetActive(GooglePlayManager::get_Instance()->getGooglePlayServiceInited());

    MatchManager& matches = PlayerState::Instance().matches;
    // The three answers are taken once, before any page work, and used twice: here to choose the
    // page and further down to choose the list.
    const bool normalMatch = matches.IsDirectBattlePageByNormalMatch();
    const bool colosseum = matches.IsDirectBattlePageByColosseum();
    const bool league = matches.IsDirectBattlePageByLeague();
    if (normalMatch || colosseum || league)
        set_CurPage(eMAINPAGE::BATTLE);
    MsgOverScenesManager::get_Instance()->PopAllMsg(get_gameObject());
    if (CurPage != eMAINPAGE::MAIN)
    {
        // The lobby opens on another page, so the character's entrance is held back. The boss
        // points are asked for here because movePage requests them only when the main page is
        // shown.
        if (MenuCharacter* character = On<MenuCharacter>(centerMenuCharacter.Get()))
            character->set_IsForbidAppearMotion(true);
        ServerLink::Screens::ReqBossPoint(std::nullopt);
    }
    // True marks the start-up call. It keeps movePage from opening the daily event popups and from
    // running tutorial triggers before Start has finished.
    setMainPage(CurPage, true);

    const bool tutorial = NormalTutorial();
    MenuContents* contents = On<MenuContents>(gameContents.Get());
    // The first kind that fits wins. A normal match leads back to its list even inside the
    // tutorial when the tutorial step allows it; colosseum and league do so only outside the
    // tutorial. If the tutorial rules it out, the battle page stays with its contents menu.
    if (normalMatch && (!tutorial || MatchManager::IsDirectBattlePageTutorialStep()))
    {
        if (contents != nullptr)
            contents->setClose();
        DBManager* db = DBManager::get_Instance();
        // Without the database the chapter is null, and the list is still opened, by its content
        // and chapter type alone.
        Chapter* chapter = brask::IsAlive(db) ? db->GetGameChapter(matches.m_PlayStartChapterId,
                                                                   matches.m_PlayStartContent, matches.CurrentMode)
                                              : nullptr;
        SetGameList(matches.m_PlayStartContent, chapter, matches.m_PlayStartChapterType,
                    matches.IsValidPlayMCNewLeague());
    }
    else if (colosseum && !tutorial)
    {
        if (contents != nullptr)
            contents->setClose();
        SetGameList(eCONTENT::COLOSSEUM, nullptr, eCHAPTER::COLOSSEUM, false);
        // The list object is looked up after SetGameList has opened the colosseum content. A
        // missing list or information panel just leaves the details out.
        if (GameListCOLOSSEUM* list = On<GameListCOLOSSEUM>(GameListChild(eCONTENT::COLOSSEUM)))
            if (GameListColosseumInfo* info = On<GameListColosseumInfo>(list->GameListObject.Get()))
                info->ShowColosseumInfo();
    }
    else if (league && !tutorial)
    {
        if (contents != nullptr)
            contents->setClose();
        // The league list is switched on directly, without SetGameList, and its information is
        // requested from the server.
        Activate(GameListChild(eCONTENT::PVP), true);
        PVPManager::Instance().SendPVPInfoMsg();
    }
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlayBGM(static_cast<int32_t>(CurPage));
    // Cleared only after the return to the match's list has been worked out, so the checks above
    // still see the state the match left behind.
    matches.m_PlayBattle = false;
    SendCompleteFailMsgDelay(c_fSendCompleteFailDelay);
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
    ShowQuietDailyEventButton();
    MainDirectShowPopupManager::get_Instance()->PlayShowPopup();
    RoadLine("main menu", "reached");
    // With this setting on, the run ends by itself: the lobby logs that it was reached, waits and
    // quits. In ordinary play the coroutine is never started.
    if (AppFlagSetting(c_RoadRunSetting))
        StartCoroutine(QuitAfterRoadCoroutine());
}

brask::Enumerator MenuMain::QuitAfterRoadCoroutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_RoadQuitSeconds);
    KestoEngine::Application::Quit();
}

void MenuMain::OnDestroy()
{
    // When scenes change, a new controller may have taken over before the old one is destroyed.
    // The old one then leaves at once, so that it does not clear the instance, the seam or the
    // screens of its successor.
    if (instance.Get() != this)
        return;
    instance = nullptr;
    // The seam is removed only if it is still this one, so another screen's installed answer is
    // left in place.
    if (LobbyScreen::get_Instance() == &s_Running)
        LobbyScreen::set_Instance(nullptr);
    s_Running.SceneRoot = nullptr;
    // The sub-scenes' screens went with this scene (a match's scene replaces it): the next lobby
    // starts without them.
    s_Running.ClearScreens();
}

// Moves the background strip and builds the page in the same call. The arrow handlers differ: with
// a strip present they do not call movePage themselves.
void MenuMain::setMainPage(eMAINPAGE page, bool CallByStartFunc)
{
    if (MainBackground* strip = On<MainBackground>(background.Get()))
        strip->setPage(static_cast<int32_t>(page), false);
    movePage(page, {}, CallByStartFunc);
}

// Builds a page: it publishes the page number, sets up the page's menus and arrows, starts its
// requests and its music. It does not take down the page before; that is closeMenu's work, and the
// arrow handlers call it first. The recall button belongs to the main page alone.
void MenuMain::movePage(eMAINPAGE page, const PageLoadComplete& SubSceneLoadCompleteFunc, bool CallByStartFunc)
{
    set_CurPage(page);
    if (MainPage* pages = On<MainPage>(pageObj.Get()))
        pages->setPage(static_cast<int32_t>(page));
    if (TopUserInfo* bar = On<TopUserInfo>(MainTopUserInfo.Get()))
        bar->ShowRecallBtn(page == eMAINPAGE::MAIN);
    switch (page)
    {
        case eMAINPAGE::BATTLE:
            // The boxes only warn here. Their result is not used, and the battle page opens either
            // way.
            OpenLimitOverBoxes();
            if (MainMenus* menus = On<MainMenus>(leftMenus.Get()))
                menus->setUp();
            // The arrows mirror the order of the pages. Battle is the left end, so its left arrow
            // stops; management is the right end, so its right arrow stops; the main page plays
            // both.
            if (MainArrowIcon* arrow = On<MainArrowIcon>(leftArrow.Get()))
                arrow->stop();
            if (MainArrowIcon* arrow = On<MainArrowIcon>(rightArrow.Get()))
                arrow->play();
            if (MenuContents* contents = On<MenuContents>(gameContents.Get()))
                contents->init();
            break;
        case eMAINPAGE::MAIN:
        {
            CloseLimitOverBoxes();
            if (MainMenus* menus = On<MainMenus>(centerMenus.Get()))
                menus->setUp();
            if (MainArrowIcon* arrow = On<MainArrowIcon>(leftArrow.Get()))
                arrow->play();
            if (MainArrowIcon* arrow = On<MainArrowIcon>(rightArrow.Get()))
                arrow->play();
            if (!NormalTutorial())
            {
                // The answer is read once, before the timer is reset below, so the notices, the
                // package information and the boss points of one visit all follow the same
                // decision.
                const bool due = ServerLink::Screens::IsTmReqMainPageMsgs();
                RefreshNoticeList(NoticeBubble.Get(), due);
                SetMainHeroinSprite(nullptr);
                if (brask::IsAlive(PackageNotice.Get()))
                    PackageNotice->StopAndReqInfo(due);
                ServerLink::Screens::ReqBossPoint(due);
                // The timer is reset only after the requests above have used it, and only when
                // they were due. On a visit that is not due, the thirty-day notice is refreshed
                // instead.
                if (due)
                    ServerLink::Screens::ResetTmReqMainPageMsgs();
                else if (brask::IsAlive(ThirtyDaysPackageNotice.Get()))
                    ThirtyDaysPackageNotice->Refresh();
            }
            RefreshMainBackground();
            Activate(MainPageCtrls.Get(), true);
            BeginnerManager::get_Instance()->SetActiveBattleInfoArrow(true);
            if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
                back->ClearList();
            // At start-up the main page ends here, after its music. The event popups are left out,
            // and Start calls ShowQuietDailyEventButton itself later on.
            if (CallByStartFunc)
            {
                if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
                    sound->PlayBGM(static_cast<int32_t>(CurPage));
                return;
            }
            OpenQuietDailyEventPopup();
            OpenDailyEventPopup();
            ShowQuietDailyEventButton();
            break;
        }
        case eMAINPAGE::MANAGE:
            CloseLimitOverBoxes();
            SetClubEmblem();
            if (MainMenus* menus = On<MainMenus>(rightMenus.Get()))
                menus->setUp();
            if (MainArrowIcon* arrow = On<MainArrowIcon>(leftArrow.Get()))
                arrow->play();
            if (MainArrowIcon* arrow = On<MainArrowIcon>(rightArrow.Get()))
                arrow->stop();
            // Management lives in a sub-scene that may have to be loaded first. This is the one
            // page that uses the completion callback; for the other pages a callback passed to
            // movePage is not called.
            ManagementMainExt::OpenSafe(ManagementMain::get_Instance(), MainSceneRootTrans.Get(),
                                        SubSceneLoadCompleteFunc);
            break;
        default: break;
    }
    if (CSoundManager* sound = CSoundManager::get_Instance(); brask::IsAlive(sound))
        sound->PlayBGM(static_cast<int32_t>(CurPage));
    // Tutorial triggers may act on the page's buttons, so they run last, when the page is built,
    // and not during start-up.
    if (!CallByStartFunc)
        Tutor().ExecuteTrigger();
}

// The counterpart of movePage: takes down the given page's menus, lists and notices. It leaves
// CurPage alone, so a caller changing pages must call it while CurPage still names the old page,
// or it would close the new one.
void MenuMain::closeMenu(eMAINPAGE page)
{
    switch (page)
    {
        case eMAINPAGE::BATTLE:
        {
            if (MainMenus* menus = On<MainMenus>(leftMenus.Get()))
                menus->setDown();
            if (MenuContents* contents = On<MenuContents>(gameContents.Get()))
                contents->setClose();
            if (SimpleComeOutBehaviour* bg = On<SimpleComeOutBehaviour>(subContentsMenuBg.Get()))
                bg->setClose();
            if (SimpleComeOutBehaviour* banner = On<SimpleComeOutBehaviour>(eventBanner.Get()))
                banner->setClose();
            // The loop runs from 0 up to and including ALLSTAR, so it relies on ALLSTAR being the
            // last content. A content numbered after it would keep its rows and stay visible. Rows
            // are deleted before their list is switched off, and contents without a list object
            // are skipped.
            for (int32_t content = 0; content <= static_cast<int32_t>(eCONTENT::ALLSTAR); ++content)
            {
                KestoEngine::GameObject* child = GameListChild(static_cast<eCONTENT>(content));
                if (GameList* list = On<GameList>(child))
                    list->DeleteItemList();
                Activate(child, false);
            }
            if (brask::IsAlive(gameList.Get()))
            {
                // The information panel is found by its child name under gameList. If the child or
                // its tween is missing, the slide is left out.
                brask::Ref<KestoEngine::Transform> info = brask::Ref<KestoEngine::Transform>(gameList->get_transform())
                                                              ->Find(brask::String::New("GameListInfo"));
                if (info != nullptr)
                    if (zunda::TweenPosition* tween =
                            On<zunda::TweenPosition>(brask::Ref<KestoEngine::GameObject>(info->get_gameObject()).Get()))
                        tween->Play(false);
            }
            MainBattleTeamFormationViewExt::setCloseSafe(As<MainBattleTeamFormationView>(Slot("teamformationView")));
            break;
        }
        case eMAINPAGE::MAIN:
            Activate(MainPageCtrls.Get(), false);
            if (MainMenus* menus = On<MainMenus>(centerMenus.Get()))
                menus->setDown();
            // The three notices are halted with the page. When the main page is shown again,
            // movePage refreshes them.
            if (brask::IsAlive(NoticeBubble.Get()))
                NoticeBubble->Stop();
            if (brask::IsAlive(PackageNotice.Get()))
                PackageNotice->Stop(true);
            if (brask::IsAlive(ThirtyDaysPackageNotice.Get()))
                ThirtyDaysPackageNotice->Stop();
            BeginnerManager::get_Instance()->SetActiveBattleInfoArrow(false);
            break;
        case eMAINPAGE::MANAGE:
            if (MainMenus* menus = On<MainMenus>(rightMenus.Get()))
                menus->setDown();
            if (ManagementMain* management = ManagementMain::get_Instance(); brask::IsAlive(management))
                management->Close();
            break;
        default: break;
    }
    // These two run for whichever page was closed, so no shop menu or popup stays open over the
    // next page.
    ShopSubMenuOpen(false);
    SetPopupMenuUnShow(true);
}

// Goes one page to the right by adding 1 to the page number. That relies on eMAINPAGE being
// numbered without gaps in screen order, from BATTLE to MANAGE. A click on the last page, or while
// the strip is locked, is dropped before anything changes, so the tutorial does not advance on it
// either.
void MenuMain::RightArrowClick()
{
    MainBackground* strip = On<MainBackground>(background.Get());
    if ((strip != nullptr && strip->get_isLock()) || CurPage == eMAINPAGE::MANAGE)
        return;
    // The old page is closed first, because closeMenu needs the number that the next line
    // replaces.
    closeMenu(CurPage);
    set_CurPage(static_cast<eMAINPAGE>(static_cast<int32_t>(CurPage) + 1));
    if (strip != nullptr)
    {
        strip->set_isLock(false);
        strip->OnAfterChangePage(static_cast<int32_t>(CurPage));
        strip->setPage(static_cast<int32_t>(CurPage), true);
    }
    else
        movePage(CurPage, {}, false);
    // The step advances after the page change has been started, so the next tutorial step begins
    // with the new page already current.
    if (Tutor().IsTriggerState(kTriggerRightArrow))
        Tutor().SetNextStep();
}

// The mirror of RightArrowClick: it subtracts 1, stops at BATTLE and is dropped under the same
// lock. The tutorial it advances is the normal one, at step 44, not the trigger tutorial.
void MenuMain::LeftArrowClick()
{
    MainBackground* strip = On<MainBackground>(background.Get());
    if ((strip != nullptr && strip->get_isLock()) || CurPage == eMAINPAGE::BATTLE)
        return;
    closeMenu(CurPage);
    set_CurPage(static_cast<eMAINPAGE>(static_cast<int32_t>(CurPage) - 1));
    if (strip != nullptr)
    {
        strip->set_isLock(false);
        strip->OnAfterChangePage(static_cast<int32_t>(CurPage));
        strip->setPage(static_cast<int32_t>(CurPage), true);
    }
    else
        movePage(CurPage, {}, false);
    if (Tutor().IsNormalState(kStepMatch2))
        Tutor().SetNextStep();
}

// Hides the lobby's page under another screen, or brings it back. CurPage is kept while hidden, so
// showing again rebuilds the same page through movePage, with its music, requests and popups as on
// an ordinary visit.
void MenuMain::ShowCurPage(bool flag)
{
    if (zunda::TweenPosition* bar = On<zunda::TweenPosition>(MainTopUserInfo.Get()))
    {
        bar->Play(flag);
        bar->Reset();
    }
    // The lock is what makes both arrow handlers ignore clicks while the page is hidden. Without
    // it a click could close and change a page that is not on screen.
    if (MainBackground* strip = On<MainBackground>(background.Get()))
        strip->set_isLock(!flag);
    if (flag)
    {
        movePage(CurPage, {}, false);
        return;
    }
    closeMenu(CurPage);
    if (MainArrowIcon* arrow = On<MainArrowIcon>(leftArrow.Get()))
        arrow->stop();
    if (MainArrowIcon* arrow = On<MainArrowIcon>(rightArrow.Get()))
        arrow->stop();
}

// Brings the current page up to date without rebuilding it. Management restarts its countdowns,
// battle checks the inventory limits again, and the main page needs nothing here.
void MenuMain::OnComeBack()
{
    switch (CurPage)
    {
        case eMAINPAGE::MANAGE:
            if (ManagementMain* management = ManagementMain::get_Instance(); brask::IsAlive(management))
                management->RestartCoolTimeCoroutine();
            break;
        case eMAINPAGE::BATTLE: OpenLimitOverBoxes(); break;
        default: break;
    }
}

void MenuMain::SetShowParentBackGround(bool bShow)
{
    if (brask::IsAlive(ParentBackGround.Get()))
        brask::Ref<KestoEngine::GameObject>(ParentBackGround->get_gameObject())->SetActive(bShow);
}

void MenuMain::SetScreenCover(bool bEnable)
{
    Activate(ScreenCover.Get(), bEnable);
}

// Start builds whatever page CurPage holds, so a page set here before Start becomes the first one
// shown. A return from a match still overrides it with BATTLE.
void MenuMain::InitPageBeforeStart(eMAINPAGE page)
{
    set_CurPage(page);
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
}

// The wait runs as a coroutine, so Start goes on at once and the report follows after fDelay
// seconds.
void MenuMain::SendCompleteFailMsgDelay(float fDelay)
{
    StartCoroutine(SendCompleteFailMsgCoroutine(fDelay));
}

brask::Enumerator MenuMain::SendCompleteFailMsgCoroutine(float fDelay)
{
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    MatchManager::SendCompleteFailMsg();
}

// Gets a player out of a tutorial match that was broken off. Steps 5 to 23 resume at 26 and steps
// 52 to 70 at 71, so step 10 becomes 26 and step 60 becomes 71. Another step, such as 30, is kept.
// In each case the current state then runs its own recovery.
void MenuMain::ExecuteExceptionTutorial()
{
    if (!NormalTutorial() || TutorialService::EndTutorialNormal)
        return;
    TutorialService& tutorial = Tutor();
    TutorialService::CurrentState* state = tutorial.GetCurState();
    // The value is taken before the step changes, since SetTutorialStep may put another state in
    // place of this one. With no current state it counts as 0.
    const int32_t kept = state != nullptr ? state->get_Value() : 0;
    const int32_t step = tutorial.get_NormalCurrentStep();
    int32_t resumeAt = 0;
    if (step >= kStepEventMatch2 && step <= kStepEventMatch6_6)
        resumeAt = kStepEventMatch7;
    else if (step >= kStepMatch9 && step <= kStepMatch12)
        resumeAt = kStepMatch13;
    if (resumeAt != 0)
    {
        // The object of the broken-off step is cleared before the new step is set, so the new step
        // does not start with the old one's object.
        tutorial.ClearCurrentObject();
        tutorial.SetTutorialStep(eTutorialType::NORMAL, resumeAt);
        // The state is fetched again because the earlier pointer belongs to the step just left.
        // The kept value is then carried over to the new step.
        if (TutorialService::CurrentState* resumed = tutorial.GetCurState())
            resumed->set_Value(kept);
    }
    if (TutorialService::CurrentState* current = tutorial.GetCurState())
        current->ExecuteException();
}

// Starts the normal tutorial at any given step. The system must exist and be initialised before it
// can take a step, so the order of the three calls matters.
void MenuMain::ActTutorialStep(int32_t nStep)
{
    Tutor().CreateTutorialNormalSystem();
    Tutor().Initialize();
    Tutor().SetTutorialStep(eTutorialType::NORMAL, nStep);
}

// Only sends the request. Nothing is reset locally here, so the tutorial stays as it is until the
// server has answered.
void MenuMain::TutorialAllReset()
{
    ServerLink::Screens::ReqSendMsg(CS_Tutorial_Reset::New(), false);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eMAINPAGE)
{
    c.Name("", "eMAINPAGE").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eTransferMarketType)
{
    c.Name("", "eTransferMarketType").EnumOf<int32_t>();
}

namespace game
{
void MenuMain::Register(brask::ClassBuilder<MenuMain>& c)
{
    using Self = MenuMain;
    // Buttons, boxes and messages reach the controller through these names, so a name must stay
    // the same even if its method is renamed in the code. Fields follow the same rule wherever
    // they are looked up by name.
    c.Name("", "MenuMain")
        .Field("MainSceneRootTrans", &Self::MainSceneRootTrans)
        .Field("AnchorTrans", &Self::AnchorTrans)
        .Field("ParentBackGround", &Self::ParentBackGround)
        .Field("MenuRootObj", &Self::MenuRootObj)
        .Field("MainTopUserInfo", &Self::MainTopUserInfo)
        .Field("background", &Self::background)
        .Field("pageObj", &Self::pageObj)
        .Field("MainPageCtrls", &Self::MainPageCtrls)
        .Field("leftMenus", &Self::leftMenus)
        .Field("centerMenus", &Self::centerMenus)
        .Field("rightMenus", &Self::rightMenus)
        .Field("leftArrow", &Self::leftArrow)
        .Field("rightArrow", &Self::rightArrow)
        .Field("ScreenCover", &Self::ScreenCover)
        .Field("centerMenuCharacter", &Self::centerMenuCharacter)
        .Field("gameContents", &Self::gameContents)
        .Field("subContentsMenuBg", &Self::subContentsMenuBg)
        .Field("eventBanner", &Self::eventBanner)
        .Field("gameList", &Self::gameList)
        .Field("CheatEnableButton", &Self::CheatEnableButton)
        .Field("CardManageSubMenu", &Self::CardManageSubMenu)
        .Field("ShopSubMenu", &Self::ShopSubMenu)
        .Field("OptionPopup", &Self::OptionPopup)
        .Field("NoticeBubble", &Self::NoticeBubble)
        .Field("m_MatchRankingPopup", &Self::m_MatchRankingPopup)
        .Field("m_DailyEventPopup", &Self::m_DailyEventPopup)
        .Field("m_BtnDailyEvent", &Self::m_BtnDailyEvent)
        .Field("m_QuietDailyEventPopup", &Self::m_QuietDailyEventPopup)
        .Field("m_BtnQuietDailyEvent", &Self::m_BtnQuietDailyEvent)
        .Field("GiftBox", &Self::GiftBox)
        .Field("BeginnerPackage", &Self::BeginnerPackage)
        .Field("PackageNotice", &Self::PackageNotice)
        .Field("ThirtyDaysPackageNotice", &Self::ThirtyDaysPackageNotice)
        .Field("MsgBoxPurchasePackage", &Self::MsgBoxPurchasePackage)
        .Field("TransMarketPopup", &Self::TransMarketPopup)
        .Field("ClubEmblem", &Self::ClubEmblem)
        .Field("GooglePlay", &Self::GooglePlay)
        .Field("GooglePlayBubble", &Self::GooglePlayBubble)
        .Field("ParentLeagueOpenEffect", &Self::ParentLeagueOpenEffect)
        .Field("LeagueOpenEffectPrefab", &Self::LeagueOpenEffectPrefab)
        .Field("m_LeagueOpenEffect", &Self::m_LeagueOpenEffect)
        .Field("GuestBind", &Self::GuestBind)
        .Field("BuffItemListObject", &Self::BuffItemListObject)
        .Field("ChatServerBroken", &Self::ChatServerBroken)
        .Field("PrefabMainMatchRewardPopup", &Self::PrefabMainMatchRewardPopup)
        .Field("GameChapterListItem", &Self::GameChapterListItem)
        .Field("GameMatchListItem", &Self::GameMatchListItem)
        .Field("FriendListItem", &Self::FriendListItem)
        .Field("AllStarRoomListItem", &Self::AllStarRoomListItem)
        .Field("MainHeroine", &Self::MainHeroine)
        .Field("MainHeroineFace", &Self::MainHeroineFace)
        .Field("MainBackgroundSprs", &Self::MainBackgroundSprs)
        .Field("m_HeroineClickIdx", &Self::m_HeroineClickIdx)
        .Field("m_IsNight", &Self::m_IsNight)
        .Field("CurPage", &Self::CurPage)
        .Field("eGameContent", &Self::eGameContent)
        .Field("m_DirectSearchClub", &Self::m_DirectSearchClub)
        .Field("m_TutorialContinueBoxOpened", &Self::m_TutorialContinueBoxOpened, BRASK_FIELD_PRIVATE)
        .Field("m_MainMatchRewardItemPopup", &Self::m_MainMatchRewardItemPopup, BRASK_FIELD_PRIVATE)
        .Field("m_OpenChatFunc", &Self::m_OpenChatFunc, BRASK_FIELD_PRIVATE)
        .Field("m_GooglePlayBubbleHideFunc", &Self::m_GooglePlayBubbleHideFunc, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("setMainPage", &Self::setMainPage)
        .Method("closeMenu", &Self::closeMenu)
        .Method("RightArrowClick", &Self::RightArrowClick)
        .Method("LeftArrowClick", &Self::LeftArrowClick)
        .Method("ShowCurPage", &Self::ShowCurPage)
        .Method("OnComeBack", &Self::OnComeBack)
        .Method("SetShowParentBackGround", &Self::SetShowParentBackGround)
        .Method("SetScreenCover", &Self::SetScreenCover)
        .Method("InitPageBeforeStart", &Self::InitPageBeforeStart)
        .Method("SendCompleteFailMsgDelay", &Self::SendCompleteFailMsgDelay)
        .Method("SendCompleteFailMsgCoroutine", &Self::SendCompleteFailMsgCoroutine)
        .Method("QuitAfterRoadCoroutine", &Self::QuitAfterRoadCoroutine)
        .Method("ExecuteExceptionTutorial", &Self::ExecuteExceptionTutorial)
        .Method("ActTutorialStep", &Self::ActTutorialStep)
        .Method("TutorialAllReset", &Self::TutorialAllReset)
        .Method("CheatBtnClick", &Self::CheatBtnClick)
        .Method("OnTutorialContinue", &Self::OnTutorialContinue)
        .Method("onGotoBack", &Self::onGotoBack)
        .Method("onGoToMain", &Self::onGoToMain)
        .Method("SetPopupMenuUnShow", &Self::SetPopupMenuUnShow)
        .Method("ShowMail", &Self::ShowMail)
        .Method("ShowCollection", &Self::ShowCollection)
        // Both forms share the name: a caller by name picks the one whose parameter it passes.
        .Method("ShowTransferMarket", brask::Overload<void(bool)>(&Self::ShowTransferMarket))
        .Method("ShowTransferMarket", brask::Overload<void(eTransferMarketType)>(&Self::ShowTransferMarket))
        .Method("TransferMarketBtnClick", &Self::TransferMarketBtnClick)
        .Method("DirectTransferMarketBtnClick", &Self::DirectTransferMarketBtnClick)
        .Method("DirectEventMarketBtnClick", &Self::DirectEventMarketBtnClick)
        .Method("DirectClubList", &Self::DirectClubList)
        .Method("StartAllStarMatchCreate", &Self::StartAllStarMatchCreate)
        .Method("OnClickShowNotice", &Self::OnClickShowNotice)
        .Method("OnClickShowEvent", &Self::OnClickShowEvent)
        .Method("OnClickShowDovraDialog", &Self::OnClickShowDovraDialog)
        .Method("OnClickGuestBind", &Self::OnClickGuestBind)
        .Method("ShowClub", &Self::ShowClub)
        .Method("ShowSponsorMissionPopup", &Self::ShowSponsorMissionPopup)
        .Method("ShowFriendList", &Self::ShowFriendList)
        .Method("FriendBtnClick", &Self::FriendBtnClick)
        .Method("MailBtnClick", &Self::MailBtnClick)
        .Method("ShopBtnClick", &Self::ShopBtnClick)
        .Method("ClubBtnClick", &Self::ClubBtnClick)
        .Method("CollectionBtnClick", &Self::CollectionBtnClick)
        .Method("ProfileBtnClick", &Self::ProfileBtnClick)
        .Method("NickNameBtnClick", &Self::NickNameBtnClick)
        .Method("SponsorBtnClick", &Self::SponsorBtnClick)
        .Method("OptionBtnClick", &Self::OptionBtnClick)
        .Method("ScheduleBtnClick", &Self::ScheduleBtnClick)
        .Method("ShowOptionInfoPopup", &Self::ShowOptionInfoPopup)
        .Method("OpenDailyEventPopup", &Self::OpenDailyEventPopup)
        .Method("OpenQuietDailyEventPopup", &Self::OpenQuietDailyEventPopup)
        .Method("ShowQuietDailyEventButton", &Self::ShowQuietDailyEventButton)
        .Method("DailyEventBtnClick", &Self::DailyEventBtnClick)
        .Method("QuietDailyEventBtnClick", &Self::QuietDailyEventBtnClick)
        .Method("ShowGooglePlayBubble", &Self::ShowGooglePlayBubble)
        .Method("ToggleGooglePlayBubble", &Self::ToggleGooglePlayBubble)
        .Method("OnGooglePlayBubbleHidden", &Self::OnGooglePlayBubbleHidden)
        .Method("SetClubEmblem", &Self::SetClubEmblem)
        .Method("OnClickCardManage", &Self::OnClickCardManage)
        .Method("OnClickCardMangeEnchant", &Self::OnClickCardMangeEnchant)
        .Method("OnClickGacha", &Self::OnClickGacha)
        .Method("ChatBtnClick", &Self::ChatBtnClick)
        .Method("OpenChatPanel", &Self::OpenChatPanel)
        .Method("FriendRequest", &Self::FriendRequest)
        .Method("OnClickBeginnerPackage", &Self::OnClickBeginnerPackage)
        .Method("OnClick1YearPackBtn", &Self::OnClick1YearPackBtn)
        .Method("OpenBuyCashPage", &Self::OpenBuyCashPage)
        .Method("ConfirmOpenBuyCashPage", &Self::ConfirmOpenBuyCashPage)
        .Method("OpenBuyGoldPage", &Self::OpenBuyGoldPage)
        .Method("ConfirmOpenBuyGoldPage", &Self::ConfirmOpenBuyGoldPage)
        .Method("ExceptionBuyCashPageCoroutine", &Self::ExceptionBuyCashPageCoroutine)
        .Method("CheckInventory", &Self::CheckInventory)
        .Method("CheckInventoryCoroutine", &Self::CheckInventoryCoroutine)
        .Method("LimitOverBoxCheckInventory", &Self::LimitOverBoxCheckInventory)
        .Method("get_CurGameList", &Self::get_CurGameList)
        .Method("SetGameList", &Self::SetGameList)
        .Method("AllInitGameList", &Self::AllInitGameList)
        .Method("CloseBattleState", &Self::CloseBattleState)
        .Method("LeaguePageDirectGoBtnClick", &Self::LeaguePageDirectGoBtnClick)
        .Method("StartLeagueOpenEffect", &Self::StartLeagueOpenEffect)
        .Method("StartQuestOpenEffect", &Self::StartQuestOpenEffect)
        .Method("EndLeagueOpenEffect", &Self::EndLeagueOpenEffect)
        .Method("ShowMatchRankingPopup", &Self::ShowMatchRankingPopup)
        .Method("CreateMainMatchRewardPopup", &Self::CreateMainMatchRewardPopup)
        .Method("SetMainHeroinSprite", &Self::SetMainHeroinSprite)
        .Method("OnClickHeroine", &Self::OnClickHeroine)
        .Method("ReturnHeroineFaceRoutine", &Self::ReturnHeroineFaceRoutine)
        .Method("RefreshMainBackground", &Self::RefreshMainBackground)
        .Method("get_MainMatchRewardItemPopup", &Self::get_MainMatchRewardItemPopup);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuMainClasses()
{
    brask::ClassOf<MenuMain>();
    // The lobby is installed for the game modes already at registration, before any controller
    // exists. Awake repeats the call, so it has to be harmless when made twice.
    MenuMain::InstallModesLobby();
}
} // namespace game
