// The lobby controller's sub-screens and menu buttons, its shop entries and its inventory checks.
// A sub-screen lives in a sub-scene that is loaded on first use; its component hands the screen to
// the controller's slot, after which the controller opens and closes it directly. Until the
// screens themselves are built, a screen's opening and closing is its object's activation.
#include <functional>
#include <string>

#include "game/core/AsClass.h"
#include "game/lobby/CardManageMenuSlot.h"
#include "game/core/SubScenes.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/CollectionPanel.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/MailPanel.h"
#include "game/lobby/OptionInfoPopup.h"
#include "game/core/AsClass.h"
#include "game/messages/LoginRules.h" // BuildServerDate
#include "game/modes/AllStarRoomPanel.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/CollectionManager.h" // BuildCollectionList
#include "game/player/PlayerAssetManager.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ClubManager.h"
#include "game/social/EmblemBehaviour.h"
#include "game/player/FlagManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerState.h"
#include "game/shop/GachaReplies.h" // BuildGachaPage
#include "game/shop/ShopSubMenu.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "game/social/FriendMessages.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxVornStoneLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "game/core/CSoundManager.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ScreenServices.h" // TutorialService
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/BraskApi.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/shop/SponsorManager.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelPellowManager.h"
#include "game/ui-widgets/scenes/GooglePlayManager.h"
#include "zunda/TweenScale.h"
#include "game/ui-widgets/boxes/MsgBoxLodgeLimitOver.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// Tutorial steps at which a lobby button is the next move.
constexpr int32_t kStepFormation4 = 31;
constexpr int32_t kStepEnchant2 = 76;
constexpr int32_t kTriggerCardManage = 4;
constexpr int32_t kTriggerScout = 3;
// The flag of a bought beginner set.
constexpr const char kBeginSetFlag[] = "_BEGIN_SET";

// A box that is not alive counts as not shown, and the && keeps get_gameObject from being called
// on it, so callers can pass a slot's content without testing it first.
bool BoxShown(KestoEngine::ZedaDurerurod* box)
{
    return brask::IsAlive(box) && brask::Ref<KestoEngine::GameObject>(box->get_gameObject())->get_activeSelf();
}

// There is no liveness test here, so the caller must hold a loaded screen. ShowMail uses this as
// its fallback when the slot holds something other than a live MailPanel.
void OpenScreen(KestoEngine::ZedaDurerurod* screen, bool flag)
{
    brask::Ref<KestoEngine::GameObject>(screen->get_gameObject())->SetActive(flag);
}

// The loaded market screen opened on a tab, or closed for NONE (its lobby entry, called directly:
// a closed screen's object is switched off).
void ShowMarketScreen(KestoEngine::ZedaDurerurod* screen, int32_t type)
{
    // The method is found by name, so "OpenByLobby" has to match the market screen's method, and
    // the tab travels as a boxed int32. ShowTransferMarket(false) passes 0 here to close the
    // screen.
    KestoEngine::SetupCoroutine::InvokeMember(
        screen, brask::String::New("OpenByLobby"),
        static_cast<brask::Object*>(brask_value_box(brask::ClassOf<int32_t>(), &type)));
}

// Declared ahead because OpenMarketOfType needs it before its body appears further down.
PageLoadComplete PopupMenusUnShown(MenuMain* menu);

// The market on that tab: the page hides; a loaded panel opens on it, else the market sub-scene
// loads with the tab as its start data (read when it has loaded, then removed).
void OpenMarketOfType(MenuMain* menu, eTransferMarketType type)
{
    // The tab is turned into a plain int32 because both paths below box it: one for the direct
    // call, the other as the sub-scene's start data.
    menu->ShowCurPage(false);
    int32_t value = static_cast<int32_t>(type);
    if (KestoEngine::ZedaDurerurod* screen = menu->Slot("TransferMarketPanel"))
        ShowMarketScreen(screen, value);
    else
    {
        // The tab has to be stored before the load is requested, since the new screen reads it
        // once it has loaded. Without a live manager the load still goes ahead, but with no tab
        // stored.
        if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
            manager->AddSubSceneSubData(eSUBSCENE::TRANSFER_MARKET, static_cast<brask::Object*>(brask_value_box(
                                                                        brask::ClassOf<int32_t>(), &value)));
        menu->LoadSubScene(eSUBSCENE::TRANSFER_MARKET, menu->MainSceneRootTrans.Get(), PopupMenusUnShown(menu));
    }
    // Closes the pop-ups at once on both paths. On the loading path the completion callback closes
    // them again, which also catches one that the player opened while the sub-scene was loading.
    menu->SetPopupMenuUnShow(true);
}

// Stands in for a completion callback that only closes the pop-up sub-menus.
PageLoadComplete PopupMenusUnShown(MenuMain* menu)
{
    // The callback can run long after this function has returned, so it captures a Ref and tests
    // that the menu is still alive before touching it.
    brask::Ref<MenuMain> held = menu;
    return [held](SubScene*) {
        if (brask::IsAlive(held.Get()))
            held->SetPopupMenuUnShow(true);
    };
}
} // namespace

// Gives up quietly at each stage: an empty slot, no component of that name on the screen's object,
// or no Open method with four parameters.
void MenuMain::OpenManagerUseSkillPopup(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv)
{
    KestoEngine::ZedaDurerurod* screen = Slot("ManagerUseSkillPopup");
    if (screen == nullptr)
        return;
    // The popup's class sits above the lobby's libraries: it is found and called by name.
    brask::Ref<KestoEngine::GameObject> obj = screen->get_gameObject();
    brask::Ref<KestoEngine::Component> popup = obj->GetComponent(brask::String::New("ManagerUseSkillPopup"));
    if (!brask::IsAlive(popup.Get()))
        return;
    // The 4 is the parameter count and must agree with the args array below. If Open gains or
    // loses a parameter, both places have to change together.
    BraskMethod* open = brask_class_get_method_from_name(popup->GetClass(), "Open", 4);
    if (open == nullptr)
        return;
    // Arguments are passed by address, in the order Open declares them. The pointers refer to this
    // function's own parameters, which stay valid for the length of the call.
    void* args[] = {&charID, &charLv, &skID, &skLv};
    brask::detail::InvokeOrThrow(open, popup.Get(), args);
}

// The card menu and the Google Play bubble are closed whatever the argument; the shop menu is
// closed just for true. ShopBtnClick passes false because it has already set the shop menu itself.
void MenuMain::SetPopupMenuUnShow(bool isIncludeShop)
{
    if (brask::IsAlive(CardManageSubMenu.Get()))
        CardManageMenuSlot::Open(CardManageSubMenu.Get(), false, false);
    if (isIncludeShop)
        ShopSubMenuOpen(false);
    ShowGooglePlayBubble(false);
}

void MenuMain::ShopSubMenuOpen(bool flag)
{
    if (brask::IsAlive(ShopSubMenu.Get()))
        ShopSubMenu->Open(flag);
}

// The collection book opens on its first colour tab and closes itself (closing slides it out and
// unloads its sub-scene).
void MenuMain::ShowCollection(bool flag)
{
    // The page is the reverse of the screen: opening hides it and closing brings it back, even if
    // no panel turns out to be loaded. The other Show methods below follow the same rule.
    ShowCurPage(!flag);
    KestoEngine::ZedaDurerurod* screen = Slot("CollectionPanel");
    // The load sits behind flag, so closing a collection that is not loaded does not bring its
    // sub-scene in.
    if (CollectionPanel* panel = As<CollectionPanel>(screen); brask::IsAlive(panel))
        panel->Open(flag, false);
    else if (flag)
        LoadSubScene(eSUBSCENE::COLLECTION, MainSceneRootTrans.Get());
}

// The market screen closes itself (closing slides it out and unloads its sub-scene); opening
// goes through ShowTransferMarket(marketType).
void MenuMain::ShowTransferMarket(bool flag)
{
    ShowCurPage(!flag);
    KestoEngine::ZedaDurerurod* screen = Slot("TransferMarketPanel");
    // This overload does not ask for the limit boxes, unlike the one that takes a tab. Opening
    // uses the NORMAL tab; closing passes 0 and does nothing more when the slot is empty.
    if (screen != nullptr)
        ShowMarketScreen(screen, flag ? static_cast<int32_t>(eTransferMarketType::NORMAL) : 0);
    else if (flag)
        OpenMarketOfType(this, eTransferMarketType::NORMAL);
}

// The mail panel opens and closes itself (closing slides it out and unloads its sub-scene).
void MenuMain::ShowMail(bool flag)
{
    ShowCurPage(!flag);
    KestoEngine::ZedaDurerurod* screen = Slot("MailPanel");
    // Three cases in order: a live MailPanel runs its own opening and closing, any other screen in
    // the slot is just switched on or off, and an empty slot is loaded when opening.
    if (MailPanel* panel = As<MailPanel>(screen); brask::IsAlive(panel))
        panel->Open(flag);
    else if (screen != nullptr)
        OpenScreen(screen, flag);
    else if (flag)
        LoadSubScene(eSUBSCENE::MAIL, MainSceneRootTrans.Get());
}

// The club screen opens and closes itself (closing slides it out and unloads its sub-scene).
void MenuMain::ShowClub(bool flag)
{
    ShowCurPage(!flag);
    ClubMainPanel* screen = brask::Cast<ClubMainPanel>(Slot("ClubMainPanel"));
    // No search list is passed on this route. OpenClubThere is the one that hands
    // m_DirectSearchClub to the panel.
    if (brask::IsAlive(screen))
        screen->Open(flag, eClubTabType::MAX, nullptr);
    else if (flag)
        LoadSubScene(eSUBSCENE::CLUB, MainSceneRootTrans.Get());
}

// The sponsor screen hides and shows itself (hiding unloads its sub-scene, kept for the next time).
void MenuMain::ShowSponsorMissionPopup(bool flag)
{
    ShowCurPage(!flag);
    KestoEngine::ZedaDurerurod* screen = Slot("SponsorMissionObjectUI");
    // With nothing in the slot, closing has nothing left to do, so the early return covers both
    // the load and the no-op.
    if (screen == nullptr)
    {
        if (flag)
            LoadSubScene(eSUBSCENE::SPONSOR, MainSceneRootTrans.Get());
        return;
    }
    // Called directly: a hidden screen's object is switched off.
    KestoEngine::SetupCoroutine::InvokeMember(
        screen, brask::String::New("Show"),
        static_cast<brask::Object*>(brask_value_box(brask::ClassOf<bool>(), &flag)));
}

void MenuMain::ShowTransferMarket(eTransferMarketType marketType)
{
    // When a limit box opens, the market stays closed and just the pop-ups are put away, so the
    // box is what the player deals with next.
    if (OpenLimitOverBoxes())
    {
        SetPopupMenuUnShow(true);
        return;
    }
    OpenMarketOfType(this, marketType);
}

void MenuMain::TransferMarketBtnClick()
{
    // The card limit is asked first and ends the click by itself, so the stone limit is not even
    // tested while the card box is up.
    if (OpenCardLimitBox())
    {
        SetPopupMenuUnShow(true);
        return;
    }
    // The answer is kept in a variable because the pop-ups must close whether or not the stone box
    // opened; only after that does a full stone store end the click.
    const bool stonesOver = OpenStoneLimitBox();
    SetPopupMenuUnShow(true);
    if (stonesOver)
        return;
    if (brask::IsAlive(TransMarketPopup.Get()))
        TransMarketPopup->Open(true);
    // Reached after both limit checks have passed, so a click stopped by a limit box does not
    // advance the tutorial. ExceptionScoutBtnClick runs in any tutorial state, the step change
    // just in the scout trigger.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kTriggerScout))
        tutorial.SetNextStep();
    tutorial.ExceptionScoutBtnClick();
}

namespace
{
// The market of that kind on the manage page, as the direct buttons open it once they are there.
void OpenMarketThere(MenuMain* menu, eTransferMarketType type)
{
    // NORMAL goes through the button handler and so gets both limit checks and the market pop-up.
    // Any other kind opens the market screen directly on its tab.
    if (type == eTransferMarketType::NORMAL)
    {
        menu->TransferMarketBtnClick();
        return;
    }
    OpenMarketOfType(menu, type);
}

// Moves the strip to `page` (unlocked, springing) and runs `then` once that page's sub-scene loaded.
void MoveToPageThen(MenuMain* menu, eMAINPAGE page, std::function<void(MenuMain*)> then)
{
    // The wait for the sub-scene outlives this call, so the lambda keeps its own copy of `then`
    // and a Ref to the menu, and skips `then` if the menu has gone by that time.
    brask::Ref<MenuMain> held = menu;
    PageLoadComplete loaded = [held, then](SubScene*) {
        if (brask::IsAlive(held.Get()))
            then(held.Get());
    };
    // Must come before set_CurPage: it closes the menu of the page being left, and after the
    // change CurPage would already name the new one.
    menu->closeMenu(menu->CurPage);
    menu->set_CurPage(page);
    MainBackground* strip =
        brask::IsAlive(menu->background.Get()) ? menu->background->GetComponent<MainBackground>() : nullptr;
    if (brask::IsAlive(strip))
    {
        // The strip is unlocked first, and the callback is handed over before setPage, so it is in
        // place by the time the page changes. Without a live strip, movePage takes the same
        // callback instead.
        strip->set_isLock(false);
        strip->OnAfterChangePage(static_cast<int32_t>(page), loaded);
        strip->setPage(static_cast<int32_t>(page), true);
    }
    else
        menu->movePage(page, loaded, false);
}

void DirectMarket(MenuMain* menu, eTransferMarketType type)
{
    // Asked before any move, so a full inventory leaves the player on the current page with the
    // box open. For NORMAL the button handler asks again after the move.
    if (MenuMain::OpenCardLimitBox())
        return;
    // On the manage page there is no page after it: the market opens where the player is.
    if (menu->CurPage == eMAINPAGE::MANAGE)
    {
        OpenMarketThere(menu, type);
        return;
    }
    // The target is the enum value one above the current page. The test above has already handled
    // MANAGE, so this addition does not step past it. The tab is captured by value for the delayed
    // call.
    MoveToPageThen(menu, static_cast<eMAINPAGE>(static_cast<int32_t>(menu->CurPage) + 1),
                   [type](MenuMain* m) { OpenMarketThere(m, type); });
}

void OpenClubThere(MenuMain* menu)
{
    menu->ShowCurPage(false);
    // A live panel receives the search list directly; otherwise the list is stored as sub-scene
    // data first and the load is requested afterwards, the same order as for the market.
    if (ClubMainPanel* screen = brask::Cast<ClubMainPanel>(menu->Slot("ClubMainPanel")); brask::IsAlive(screen))
        screen->Open(true, eClubTabType::MAX, menu->m_DirectSearchClub.Get());
    else
    {
        if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
            manager->AddSubSceneSubData(eSUBSCENE::CLUB,
                                        reinterpret_cast<brask::Object*>(menu->m_DirectSearchClub.Get()));
        menu->LoadSubScene(eSUBSCENE::CLUB, menu->MainSceneRootTrans.Get(), PopupMenusUnShown(menu));
    }
}
} // namespace

void MenuMain::DirectTransferMarketBtnClick()
{
    DirectMarket(this, eTransferMarketType::NORMAL);
}

void MenuMain::DirectEventMarketBtnClick()
{
    DirectMarket(this, eTransferMarketType::EVENT);
}

void MenuMain::DirectClubList(ObjectList* clubSearch)
{
    // The list is kept in a field because OpenClubThere receives nothing but the menu and may run
    // later, once the manage page has loaded. A second search before then replaces the first.
    m_DirectSearchClub = clubSearch;
    CloseLimitOverBoxes();
    SetPopupMenuUnShow(true);
    // On the manage page already, the club opens at once; from any other page the strip first
    // moves to MANAGE by name, not to the next page as DirectMarket does.
    if (CurPage == eMAINPAGE::MANAGE)
        OpenClubThere(this);
    else
        MoveToPageThen(this, eMAINPAGE::MANAGE, OpenClubThere);
}

void MenuMain::StartAllStarMatchCreate()
{
    const FlagManager& flags = PlayerState::Instance().flags;
    // The match ID, raid level and entry state below describe the enemy that has appeared, so
    // without one there is no room to create.
    if (!flags.IsAppearPowerfulEnemy())
        return;
    AllStarRoomPanelExt::OpenForCreateRoomSafe(As<AllStarRoomPanel>(Slot("AllStarRoomPanel")),
                                               flags.PowerfulEnemyMatchID(), flags.RaidLevel(), flags.IsEntryHero());
}

void MenuMain::OnClickShowNotice()
{
    QelPellowManager::get_Instance()->ShowNotice(true);
}

void MenuMain::OnClickShowEvent()
{
    QelPellowManager::get_Instance()->ShowEvent(true);
}

void MenuMain::OnClickShowDovraDialog()
{
    QelDovraManager::get_Instance()->OpenDialogHome();
}

void MenuMain::OnClickGuestBind()
{
    ServerLink::GuestBind();
}

void MenuMain::ShowFriendList(bool flag)
{
    ShowCurPage(!flag);
    // The managing view; the safe opener loads the friend sub-scene first when it is not there.
    FriendListPanelExt::OpenSafe(flag, FriendListPanel::eState::MANAGEMENT, FriendListPanel::eSubState::NONE);
}

void MenuMain::CloseFriendList()
{
    // Closes the list without calling ShowCurPage, so the page's visibility stays as it was.
    // ShowFriendList(false) is the variant that also brings the page back.
    FriendListPanelExt::OpenSafe(false, FriendListPanel::eState::MANAGEMENT, FriendListPanel::eSubState::NONE);
}

void MenuMain::FriendBtnClick()
{
    CloseLimitOverBoxes();
    SetPopupMenuUnShow(true);
    // The page is hidden inside the callback, so it stays in view until the friend list has been
    // fetched. The callback captures nothing and looks the menu up again, since the lobby may be
    // gone by then.
    FriendListManager::Instance().ReqFriendList(false, [] {
        MenuMain* menu = MenuMain::instance.Get();
        if (!brask::IsAlive(menu))
            return;
        menu->ShowCurPage(false);
        FriendListPanelExt::OpenSafe(true, FriendListPanel::eState::MANAGEMENT, FriendListPanel::eSubState::NONE);
    });
}

void MenuMain::MailBtnClick()
{
    CloseLimitOverBoxes();
    ShowMail(true);
    SetPopupMenuUnShow(true);
}

void MenuMain::ShopBtnClick()
{
    CloseLimitOverBoxes();
    // Toggled before the other pop-ups are closed, and those are closed with false: passing true
    // would shut the shop menu that this click has just opened.
    if (brask::IsAlive(ShopSubMenu.Get()))
        ShopSubMenu->Toggle();
    SetPopupMenuUnShow(false);
}

void MenuMain::ClubBtnClick()
{
    CloseLimitOverBoxes();
    SetPopupMenuUnShow(true);
    ShowClub(true);
}

void MenuMain::CollectionBtnClick()
{
    CloseLimitOverBoxes();
    SetPopupMenuUnShow(true);
    // The click opens no screen itself; it just sends the request for the collection list.
    ServerLink::Screens::ReqSendMsg(BuildCollectionList(), false);
}

void MenuMain::ProfileBtnClick()
{
    SetPopupMenuUnShow(true);
    CloseLimitOverBoxes();
    // The player's own handle is passed for both arguments, so the profile requested is the
    // player's own.
    const int64_t own = PlayerAssetManager::get_Instance().AssetInfo().UserHandle;
    ServerLink::Screens::ReqSendMsg(BuildProfile(own, own), false);
}

void MenuMain::SponsorBtnClick()
{
    SetPopupMenuUnShow(true);
    CloseLimitOverBoxes();
    // The sponsor list that follows the chain list opens the screen.
    SponsorManager::set_ReqShowPopup(true);
    // Sent after the show flag has been set, so the flag is already in place when the replies
    // arrive.
    ServerLink::Screens::ReqSendMsg(CS_ChainMissionList::New(), false);
}

void MenuMain::OptionBtnClick()
{
    SetPopupMenuUnShow(true);
    CloseLimitOverBoxes();
    ShowOptionInfoPopup();
}

void MenuMain::ScheduleBtnClick()
{
    SetPopupMenuUnShow(true);
    // List 0 answers with the special matches' calendar, list 100 with the gold page.
    ServerLink::Screens::ReqSendMsg(BuildServerDate(0), false);
}

void MenuMain::ShowOptionInfoPopup()
{
    if (!brask::IsAlive(OptionPopup.Get()))
        return;
    // The parent object is switched on before the popup is told to show. The parent is optional:
    // without it the popup is still shown.
    if (brask::IsAlive(OptionPopup->m_Parent.Get()))
        OptionPopup->m_Parent->SetActive(true);
    OptionPopup->ShowOptionPopup(true);
}

// Returns true when the popup was really switched on, so a caller can tell whether something now
// covers the lobby. It asks with true, whereas the button handler asks with false and then calls
// EnableByButtonClick.
bool MenuMain::OpenDailyEventPopup()
{
    if (!brask::IsAlive(m_DailyEventPopup.Get()) || !m_DailyEventPopup->IsValidShowDailyEvent(true))
        return false;
    brask::Ref<KestoEngine::GameObject>(m_DailyEventPopup->get_gameObject())->SetActive(true);
    return true;
}

bool MenuMain::OpenQuietDailyEventPopup()
{
    if (!brask::IsAlive(m_QuietDailyEventPopup.Get()) || !m_QuietDailyEventPopup->IsValidShowDailyEvent(true))
        return false;
    brask::Ref<KestoEngine::GameObject>(m_QuietDailyEventPopup->get_gameObject())->SetActive(true);
    return true;
}

void MenuMain::ShowQuietDailyEventButton()
{
    // One value drives both buttons, so at most one of the pair is on: 0 shows the daily button
    // and hides the quiet one, 1 does the reverse. A button that is not alive is skipped.
    const int32_t quiet = PlayerAssetManager::get_Instance().AssetInfo().QuietDailyLogin;
    if (brask::IsAlive(m_BtnDailyEvent.Get()))
        m_BtnDailyEvent->SetActive(quiet == 0);
    if (brask::IsAlive(m_BtnQuietDailyEvent.Get()))
        m_BtnQuietDailyEvent->SetActive(quiet != 0);
}

void MenuMain::DailyEventBtnClick()
{
    if (!brask::IsAlive(m_DailyEventPopup.Get()) || !m_DailyEventPopup->IsValidShowDailyEvent(false))
        return;
    // The object is switched on first and EnableByButtonClick follows, as in the quiet variant
    // below.
    brask::Ref<KestoEngine::GameObject>(m_DailyEventPopup->get_gameObject())->SetActive(true);
    m_DailyEventPopup->EnableByButtonClick();
}

void MenuMain::QuietDailyEventBtnClick()
{
    if (!brask::IsAlive(m_QuietDailyEventPopup.Get()) || !m_QuietDailyEventPopup->IsValidShowDailyEvent(false))
        return;
    brask::Ref<KestoEngine::GameObject>(m_QuietDailyEventPopup->get_gameObject())->SetActive(true);
    m_QuietDailyEventPopup->EnableByButtonClick();
}

void MenuMain::ShowGooglePlayBubble(bool flag)
{
    // Without a live, active Google Play button the bubble is left alone, for showing as well as
    // hiding.
    if (!brask::IsAlive(GooglePlay.Get()) || !GooglePlay->get_activeSelf() || !brask::IsAlive(GooglePlayBubble.Get()))
        return;
    if (flag)
    {
        // This calls back into this method with false. The nesting ends there, because the hiding
        // branch does not call SetPopupMenuUnShow. The bubble must be switched on after this line,
        // so that the hiding comes first.
        SetPopupMenuUnShow(true);
        GooglePlayBubble->SetActive(true);
        zunda::TweenScale* tween = zunda::UITweener::Begin<zunda::TweenScale>(GooglePlayBubble.Get(), 0.25f);
        tween->method = zunda::UITweener::Method::BounceIn;
        return;
    }
    // Many buttons reach this through SetPopupMenuUnShow while the bubble is hidden; returning
    // here keeps them from starting a tween on it.
    if (!GooglePlayBubble->get_activeSelf())
        return;
    zunda::TweenScale* tween = zunda::UITweener::Begin<zunda::TweenScale>(GooglePlayBubble.Get(), 0.1f);
    tween->method = zunda::UITweener::Method::EaseOut;
    // Backwards from its end: the bubble shrinks to the tween's start scale, then hides.
    tween->set_tweenFactor(1.0f);
    // The bubble's object stays active until the tween has finished, so it still counts as shown
    // while it shrinks.
    tween->Play(false);
    // The delegate is created on first use and kept in a field for later closings. It names its
    // method by string, so renaming OnGooglePlayBubbleHidden means changing this text too.
    if (m_GooglePlayBubbleHideFunc == nullptr)
        m_GooglePlayBubbleHideFunc = zunda::UITweener::OnFinished::Create(this, "OnGooglePlayBubbleHidden");
    tween->onFinished = static_cast<zunda::UITweener::OnFinished*>(m_GooglePlayBubbleHideFunc.Get());
}

void MenuMain::OnGooglePlayBubbleHidden(zunda::UITweener*)
{
    // The tween ends some time after the closing was requested, so the bubble is tested again
    // before it is switched off.
    if (brask::IsAlive(GooglePlayBubble.Get()))
        GooglePlayBubble->SetActive(false);
}

void MenuMain::ToggleGooglePlayBubble()
{
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return;
    // Signed in, a click flips the bubble. Not signed in, the click goes to the connect call
    // instead, and the bubble can be closed on that path but not opened.
    const bool shown = brask::IsAlive(GooglePlayBubble.Get()) && GooglePlayBubble->get_activeSelf();
    GooglePlayManager* googlePlay = GooglePlayManager::get_Instance();
    if (brask::IsAlive(googlePlay) && googlePlay->getGooglePlayServiceSigned())
    {
        ShowGooglePlayBubble(!shown);
        return;
    }
    if (brask::IsAlive(googlePlay))
        googlePlay->setGooglePlayServiceConnect(false);
    if (shown)
        ShowGooglePlayBubble(false);
}

// The lobby's club button shows the own club's emblem, or emblem 0 without a club.
void MenuMain::SetClubEmblem()
{
    brask::Ref<EmblemBehaviour> emblem = brask::Cast<EmblemBehaviour>(ClubEmblem.Get());
    if (!brask::IsAlive(emblem.Get()))
        return;
    const ClubManager* clubs = ClubManager::get_Instance();
    // get_MyClub is dereferenced at once, so the existence test has to come first.
    if (clubs->get_IsMyClubExist())
        emblem->SetData(clubs->get_MyClub()->get_Club());
    else
        emblem->SetData(0);
}

void MenuMain::ConfirmOpenBuyCashPage()
{
    // Started first, but its real work waits behind a yield, so menus->setDown runs after the
    // coroutine is resumed and not as part of this call. The gold page below shares the same
    // coroutine.
    StartCoroutine(ExceptionBuyCashPageCoroutine());
    onGotoBack();
    if (brask::IsAlive(ShopSubMenu.Get()))
        ShopSubMenu->OpenBuyCashPage();
}

void MenuMain::OpenBuyGoldPage()
{
    // Just the request; ConfirmOpenBuyGoldPage does the opening.
    ServerLink::Screens::ReqSendMsg(BuildServerDate(100), false);
}

void MenuMain::ConfirmOpenBuyGoldPage()
{
    StartCoroutine(ExceptionBuyCashPageCoroutine());
    onGotoBack();
    if (brask::IsAlive(ShopSubMenu.Get()))
        ShopSubMenu->OpenBuyGoldPage();
}

brask::Enumerator MenuMain::ExceptionBuyCashPageCoroutine()
{
    co_yield nullptr;
    if (brask::IsAlive(centerMenus.Get()))
        if (MainMenus* menus = centerMenus->GetComponent<MainMenus>(); brask::IsAlive(menus))
            menus->setDown();
}

void MenuMain::CheckInventory()
{
    StartCoroutine(CheckInventoryCoroutine());
}

brask::Enumerator MenuMain::CheckInventoryCoroutine()
{
    // The yield puts the check off until the coroutine is resumed, while
    // LimitOverBoxCheckInventory checks immediately. The result is dropped in both, as opening the
    // box is the whole purpose.
    co_yield nullptr;
    OpenCardLimitBox();
}

void MenuMain::LimitOverBoxCheckInventory()
{
    OpenCardLimitBox();
}
void MenuMain::OnClickCardManage()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Both boxes are cast to their common base so that one loop can serve them. BoxShown filters
    // out those that are missing or hidden.
    if (brask::IsAlive(boxes))
        for (MsgBoxMultiBtnBahviour* box :
             {static_cast<MsgBoxMultiBtnBahviour*>(boxes->MsgBoxLodgeLimitOver.Get()),
              static_cast<MsgBoxMultiBtnBahviour*>(boxes->MsgBoxVornStoneLimitOver.Get())})
        {
            if (!BoxShown(box))
                continue;
            LoadSceneManager* scenes = LoadSceneManager::get_Instance();
            // The page moves right before the box closes, and just from the battle page of the
            // main scene. CurPage is read afresh for each box, so a second shown box moves again
            // only if the page is still BATTLE.
            if (brask::IsAlive(scenes) && scenes->eLoadScene == eSCENE::MAIN && CurPage == eMAINPAGE::BATTLE)
                RightArrowClick();
            box->Close(true);
        }
    // Just the shop menu is closed here. SetPopupMenuUnShow would also close the card menu, and
    // the toggle below would then reopen it, so a second click could not close it.
    ShopSubMenuOpen(false);
    if (brask::IsAlive(CardManageSubMenu.Get()))
        CardManageMenuSlot::Toggle(CardManageSubMenu.Get());
    TutorialService& tutorial = TutorialService::Current();
    // Separate tests, each reading the tutorial state afresh. In the normal tutorial, step 31
    // passes the first and step 76 the second; at any other step the click leaves that tutorial
    // where it is.
    if (tutorial.IsNormalState(kStepFormation4))
        tutorial.SetNextStep();
    if (tutorial.IsNormalState(kStepEnchant2))
        tutorial.SetNextStep();
    if (tutorial.IsTriggerState(kTriggerCardManage))
        tutorial.SetNextStep();
}

void MenuMain::OnClickCardMangeEnchant()
{
    // The message is put in before the load is requested, so it is already waiting when the card
    // sub-scene comes up.
    MsgOverScenesManager::get_Instance()->PutMsg(brask::String::New("SelectEnchant"));
    // Null when the main root is not alive; the load is still requested then. The sub-scene goes
    // under AnchorTrans, not under the main root as the other screens do.
    KestoEngine::GameObject* hidden =
        brask::IsAlive(MainSceneRootTrans.Get())
            ? brask::Ref<KestoEngine::GameObject>(MainSceneRootTrans->get_gameObject()).Get()
            : nullptr;
    LoadSubScene(eSUBSCENE::CARDMANAGE, AnchorTrans.Get(), {}, hidden);
}

void MenuMain::OnClickGacha()
{
    // The lobby's own inventory-full box decides; the stone limit box is the one that closes.
    ReplyOutcomes out;
    // The builder works on the inventory, receives the card limit check as a function, and records
    // in `out` the screen calls it wants made. Those calls are carried out below, not by the
    // builder.
    CS_Gacha_Page* page = BuildGachaPage(PlayerState::Instance().inventory, out, &MenuMain::OpenCardLimitBox,
                                         ScreenCallKind::MsgBoxVornStoneLimitOver_Close);
    // No page means no request: the pop-ups close and the method ends without looking at the
    // recorded calls.
    if (page == nullptr)
    {
        SetPopupMenuUnShow(true);
        return;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Closed only when the builder recorded that call and the box is really showing.
    if (HasCall(out.screenCalls, ScreenCallKind::MsgBoxVornStoneLimitOver_Close) && brask::IsAlive(boxes) &&
        BoxShown(boxes->MsgBoxVornStoneLimitOver.Get()))
        boxes->MsgBoxVornStoneLimitOver->Close(true);
    SetPopupMenuUnShow(true);
    // The music stops only if the builder asked for it, and after the null test above, so a
    // refused request leaves it playing.
    if (CSoundManager* sound = CSoundManager::get_Instance();
        HasCall(out.screenCalls, ScreenCallKind::CSoundManager_StopBGM) && brask::IsAlive(sound))
        sound->StopBGM();
    ServerLink::Screens::ReqSendMsg(page, false);
}

void MenuMain::ChatBtnClick()
{
    TutorialService& tutorial = TutorialService::Current();
    // Chat stays shut during either kind of tutorial, and the return comes before any box or
    // pop-up is closed.
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER))
        return;
    CloseLimitOverBoxes();
    SetPopupMenuUnShow(true);
    // Built once and reused for later clicks. The method is named by string, so OpenChatPanel
    // cannot be renamed without changing this text. InitChat receives it as its callback; the
    // panel is not opened here.
    if (m_OpenChatFunc == nullptr)
        m_OpenChatFunc = boxes::ActionOf(this, StaticClass(), "OpenChatPanel");
    ChatNetworkManager::InitChat(m_OpenChatFunc.Get());
}

void MenuMain::OpenChatPanel()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->ChatPopup.Get()))
        boxes->ChatPopup->Open(true);
}

void MenuMain::FriendRequest(FriendInfo* target)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The target is tested before its State is read below.
    if (target == nullptr || !brask::IsAlive(boxes))
        return;
    // ALREADY_FRIEND selects the box that says so; every other state, including ones added later,
    // gets the request box.
    MsgBoxYN_ReqFriendBehaviour* box =
        target->State == FriendState::ALREADY_FRIEND ? boxes->MsgBoxAlreadyFriend.Get() : boxes->MsgBoxReqFriend.Get();
    if (brask::IsAlive(box))
        box->Open(target, nullptr);
}

void MenuMain::OnClickBeginnerPackage()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return;
    // The bought flag decides between the notice and the purchase box, so a stale button cannot
    // lead to the purchase box once the flag is there.
    if (PlayerState::Instance().flags.IsExistFlag(kBeginSetFlag))
    {
        // Already bought: the notice once, and the button does not come back.
        if (brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->Open(nullptr, brask::String::New("ui_novicebox_package_buy"),
                                      brask::String::New("ui_novicebox_contents_warning"));
        // Clearing the stored value as well as hiding the button is what keeps it from coming
        // back. Both happen even if the notice box is missing.
        PlayerAssetManager::get_Instance().AssetInfo().ShowBeginnerPack = false;
        if (brask::IsAlive(BeginnerPackage.Get()))
            BeginnerPackage->SetActive(false);
        return;
    }
    if (brask::IsAlive(boxes->MsgBoxBuyBeginnerPackage.Get()))
        boxes->MsgBoxBuyBeginnerPackage->Open();
}

void MenuMain::OnClick1YearPackBtn()
{
    CashPriceManager::Instance().Open1YearPackagePopup();
}
} // namespace game
