// The lobby controller's game lists on the battle page (one child of gameList per content, one of
// them active), the league shortcut of the main page, the effects the lists ask for, and the
// controller's answers to the game-mode screens' seam ModesLobby.
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MainPage.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/MenuGameList.h"
#include "game/lobby/MenuContents.h"
#include "game/modes/LobbyNames.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/GameList.h"
#include "game/modes/LeagueOpenEffect.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/modes/ModesLobby.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
// Gives null for a dead or missing object as well as for a missing component, so callers can chain
// it onto a lookup and test the result once as a plain pointer.
template <class T> T* ComponentOn(KestoEngine::GameObject* obj)
{
    if (!brask::IsAlive(obj))
        return nullptr;
    T* component = obj->GetComponent<T>();
    return brask::IsAlive(component) ? component : nullptr;
}

// The last value, inclusive, of the loops over all contents. They count up from 0, so ALLSTAR has
// to stay the highest content: a list whose content came after it would be neither hidden by
// SetGameList nor reset by AllInitGameList.
constexpr int32_t kLastContent = static_cast<int32_t>(eCONTENT::ALLSTAR);

// The game-mode screens' view of the running controller: each answer reads MenuMain::instance, so
// the one installed answer serves every lobby scene in turn.
class RunningModesLobby : public ModesLobby
{
public:
    // Null between two lobbies. The answers below that go through it then fall back to null,
    // NOTHING or MAIN, or do nothing, so a mode screen may call them at any moment.
    static MenuMain* Menu()
    {
        MenuMain* menu = MenuMain::instance.Get();
        return brask::IsAlive(menu) ? menu : nullptr;
    }
    bool IsOpen() override { return Menu() != nullptr; }

    KestoEngine::Transform* get_MainSceneRootTrans() override
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? menu->MainSceneRootTrans.Get() : nullptr;
    }
    KestoEngine::GameObject* get_MainTopUserInfo() override { return Object(&MenuMain::MainTopUserInfo); }
    KestoEngine::GameObject* get_eventBanner() override { return Object(&MenuMain::eventBanner); }
    KestoEngine::GameObject* get_subContentsMenuBg() override { return Object(&MenuMain::subContentsMenuBg); }
    KestoEngine::GameObject* get_gameList() override { return Object(&MenuMain::gameList); }
    KestoEngine::GameObject* get_BuffItemListObject() override { return Object(&MenuMain::BuffItemListObject); }
    KestoEngine::GameObject* get_rightArrow() override { return Object(&MenuMain::rightArrow); }
    KestoEngine::GameObject* get_GameChapterListItem() override { return Object(&MenuMain::GameChapterListItem); }
    KestoEngine::GameObject* get_GameMatchListItem() override { return Object(&MenuMain::GameMatchListItem); }
    KestoEngine::GameObject* get_AllStarRoomListItem() override { return Object(&MenuMain::AllStarRoomListItem); }
    KestoEngine::GameObject* GameListChild(eCONTENT content) override
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? menu->GameListChild(content) : nullptr;
    }

    eCONTENT get_eGameContent() override
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? menu->eGameContent : eCONTENT::NOTHING;
    }
    void set_eGameContent(eCONTENT content) override
    {
        if (MenuMain* menu = Menu())
            menu->eGameContent = content;
    }
    // Without a lobby the answer is MAIN, the same as on the main page; a caller that must tell
    // the two apart asks IsOpen first.
    int32_t get_CurPage() override
    {
        MenuMain* menu = Menu();
        return static_cast<int32_t>(menu != nullptr ? menu->CurPage : eMAINPAGE::MAIN);
    }
    GameList* get_CurGameList() override
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? menu->get_CurGameList() : nullptr;
    }

    void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) override
    {
        if (MenuMain* menu = Menu())
            menu->SetGameList(type, ChapterData, eChapterType, bNewChapter);
    }
    void SetShowParentBackGround(bool bShow) override
    {
        if (MenuMain* menu = Menu())
            menu->SetShowParentBackGround(bShow);
    }
    void SetScreenCover(bool bEnable) override
    {
        if (MenuMain* menu = Menu())
            menu->SetScreenCover(bEnable);
    }
    void StartLeagueOpenEffect(GameListNORMAL* gamelistnormal) override
    {
        if (MenuMain* menu = Menu())
            menu->StartLeagueOpenEffect(gamelistnormal);
    }
    void StartQuestOpenEffect(GameListSPECIAL* gamelist) override
    {
        if (MenuMain* menu = Menu())
            menu->StartQuestOpenEffect(gamelist);
    }
    void ShowMatchRankingPopup(bool bShow, Chapter* ChapterInfo) override
    {
        if (MenuMain* menu = Menu())
            menu->ShowMatchRankingPopup(bShow, ChapterInfo);
    }
    void onGoToMain() override
    {
        if (MenuMain* menu = Menu())
            menu->onGoToMain();
    }
    // Passes on the kind and the parent only: the completion callback stays empty and no object is
    // named for hiding, so a mode screen is not told here when the sub-scene has loaded.
    void LoadSubScene(eSUBSCENE kind, KestoEngine::Transform* parent) override
    {
        if (MenuMain* menu = Menu())
            menu->LoadSubScene(kind, parent);
    }
    // Object and ComponentOn both pass null along, so this single test covers a missing lobby,
    // page object and component.
    void ShowMainPage(bool show) override
    {
        if (MainPage* page = ComponentOn<MainPage>(Object(&MenuMain::pageObj)))
            page->SetShow(show);
    }
    // The three steps don't depend on each other: a widget that is missing is skipped and the
    // others are still reset.
    void ResetBattlePage() override
    {
        if (MenuContents* contents = ComponentOn<MenuContents>(Object(&MenuMain::gameContents)))
            contents->init();
        // Releases the page strip's lock, as onGoToMain also does on the way home.
        if (MainBackground* strip = ComponentOn<MainBackground>(Object(&MenuMain::background)))
            strip->set_isLock(false);
        if (MainMenus* menus = ComponentOn<MainMenus>(Object(&MenuMain::leftMenus)))
            menus->setUp();
    }
    // The one action here that doesn't go through Menu(). The SELECTION state matters to
    // onGotoBack: it leaves a friend list in that state open and hands the back step to the mode's
    // own game list.
    void OpenFriendSelection(bool open) override
    {
        FriendListPanelExt::OpenSafe(open, FriendListPanel::eState::SELECTION, FriendListPanel::eSubState::NONE);
    }
    FriendInfo* FriendOfRow(MenuFriendListItem* row) override
    {
        return brask::IsAlive(row) ? row->FriendInfo.Get() : nullptr;
    }

private:
    // Takes a pointer to the member rather than its value, so the field is read only after the
    // controller has proved alive. Object(&MenuMain::gameList), for example, gives menu->gameList,
    // or null without a lobby.
    static KestoEngine::GameObject* Object(brask::Ref<KestoEngine::GameObject> MenuMain::*field)
    {
        MenuMain* menu = Menu();
        return menu != nullptr ? (menu->*field).Get() : nullptr;
    }
};

// Holds no data of its own and lives as long as the program, so the pointer handed to ModesLobby
// stays valid from one lobby scene to the next.
RunningModesLobby s_RunningModes;
} // namespace

// May run repeatedly: each call hands over the same object.
void MenuMain::InstallModesLobby()
{
    ModesLobby::set_Installed(&s_RunningModes);
}

KestoEngine::GameObject* MenuMain::GameListChild(eCONTENT content)
{
    if (!brask::IsAlive(gameList.Get()))
        return nullptr;
    // The lookup goes by the child's name on each call and nothing is cached, so the names of the
    // children in the scene must match ContentName; a child named otherwise counts as absent.
    brask::Ref<KestoEngine::Transform> child = brask::Ref<KestoEngine::Transform>(gameList->get_transform())
                                                   ->Find(brask::String::New(lobbynames::ContentName(content)));
    return child != nullptr ? brask::Ref<KestoEngine::GameObject>(child->get_gameObject()).Get() : nullptr;
}

// Follows eGameContent, so the answer changes as soon as that field does. This is why onGoToMain
// fetches the list before it sets the content to NOTHING.
GameList* MenuMain::get_CurGameList()
{
    return ComponentOn<GameList>(GameListChild(eGameContent));
}

// Switches the battle page to one content: records it, moves the surrounding menus, then leaves
// only that content's child active and fills its list. For a content without a child, the children
// of the other contents are still switched off.
void MenuMain::SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
{
    // Set before anything else, so that get_CurGameList already answers with the new list while it
    // is being filled below.
    eGameContent = type;
    if (brask::IsAlive(leftMenus.Get()) && leftMenus->get_activeSelf())
        if (MainMenus* menus = ComponentOn<MainMenus>(leftMenus.Get()))
            menus->setDown();
    // PVP doesn't open this background, but doesn't close it either: one that is already open
    // stays open.
    if (SimpleComeOutBehaviour* bg = ComponentOn<SimpleComeOutBehaviour>(subContentsMenuBg.Get());
        bg != nullptr && !bg->IsOpen)
        if (type != eCONTENT::PVP)
            bg->setOpen();
    // The banner has one exception more than the background: COLOSSEUM opens the background and
    // leaves the banner as it was.
    if (SimpleComeOutBehaviour* banner = ComponentOn<SimpleComeOutBehaviour>(eventBanner.Get());
        banner != nullptr && !banner->IsOpen)
        if (type != eCONTENT::COLOSSEUM && type != eCONTENT::PVP)
            banner->setOpen();
    brask::Ref<KestoEngine::GameObject> found = GameListChild(type);
    for (int32_t content = 0; content <= kLastContent; ++content)
    {
        brask::Ref<KestoEngine::GameObject> child = GameListChild(static_cast<eCONTENT>(content));
        if (child == nullptr)
            continue;
        if (child != found)
        {
            child->SetActive(false);
            continue;
        }
        // The object is made active before its list is set up. Children of higher contents are
        // switched off only in later rounds, so the previous list can still be active at this
        // point.
        child->SetActive(true);
        if (GameList* list = ComponentOn<GameList>(child.Get()))
        {
            list->InitGameList();
            list->SetGameList(ChapterData, eChapterType, bNewChapter);
            // Cleared last, so the list starts with false whatever the two calls before it did to
            // the flag.
            list->BackBtnClick = false;
        }
    }
}

// Resets the lists whether their objects are active or not, and changes neither the current
// content nor which child is shown.
void MenuMain::AllInitGameList()
{
    for (int32_t content = 0; content <= kLastContent; ++content)
        if (GameList* list = ComponentOn<GameList>(GameListChild(static_cast<eCONTENT>(content))))
            list->InitGameList();
}

// The counterpart of the openings in SetGameList, but without a look at IsOpen: the closing is
// asked for each time. The page and eGameContent stay as they are.
void MenuMain::CloseBattleState()
{
    if (SimpleComeOutBehaviour* bg = ComponentOn<SimpleComeOutBehaviour>(subContentsMenuBg.Get()))
        bg->setClose();
    if (SimpleComeOutBehaviour* banner = ComponentOn<SimpleComeOutBehaviour>(eventBanner.Get()))
        banner->setClose();
    if (MenuGameList* panel = ComponentOn<MenuGameList>(gameList.Get()))
        panel->open(false);
}

void MenuMain::LeaguePageDirectGoBtnClick()
{
    // Comes first, so that when a limit box opens, the player stays on the main page with nothing
    // closed or changed.
    if (OpenLimitOverBoxes())
        return;
    ShopSubMenuOpen(false);
    SetPopupMenuUnShow(true);
    MsgOverScenesManager::get_Instance()->PopAllMsg(get_gameObject());
    closeMenu(eMAINPAGE::MAIN);
    setMainPage(eMAINPAGE::BATTLE, false);
    MatchManager& matches = PlayerState::Instance().matches;
    const eSTORYMODE mode = matches.CurrentMode;
    const int32_t league = matches.GetLeagueChapterId(mode);
    DBManager* db = DBManager::get_Instance();
    if (!brask::IsAlive(db))
        return;
    const int32_t modeIndex = static_cast<int32_t>(mode);
    // The tests before the comparison keep the mode a valid index; without a table or an entry for
    // the mode, the league counts as not the last. With a last id of 40, league 40 loads chapter
    // 39 as FREE, while league 12 loads chapter 12 as NORMAL.
    const bool last = db->arLastChapterId != nullptr && modeIndex >= 0 &&
                      static_cast<uintptr_t>(modeIndex) < db->arLastChapterId->Length() &&
                      (*db->arLastChapterId)[static_cast<uintptr_t>(modeIndex)] == league;
    // ComponentOn the last chapter the league has no chapter after it: the one before is played freely.
    brask::Ref<Chapter> chapter = db->GetGameChapter(last ? league - 1 : league, eCONTENT::NORMAL, mode);
    MenuContents* contents = ComponentOn<MenuContents>(gameContents.Get());
    if (contents != nullptr)
        contents->setClose();
    if (last)
        SetGameList(eCONTENT::NORMAL, chapter.Get(), eCHAPTER::FREE, false);
    else
        SetGameList(eCONTENT::NORMAL, chapter.Get(), eCHAPTER::NORMAL, matches.IsValidPlayMCNewLeague());
    // Stores the id of the chapter actually loaded, which on the last league is the one before it.
    // A chapter that wasn't found is not stored, though the list was still opened with null.
    if (chapter != nullptr)
        MatchManager::SaveLastPlayChapter(mode, chapter->get_chapter_id());
}

// Both ways end in EndLeagueOpenEffect, which must run because NewOpenEffect has covered the
// screen. The effect gets that method by its name as text, so renaming it means changing the
// string here and in StartQuestOpenEffect.
void MenuMain::StartLeagueOpenEffect(GameListNORMAL* gamelistnormal)
{
    if (LeagueOpenEffect* effect = NewOpenEffect())
        effect->PlayLeagueOpenEffect(gamelistnormal, boxes::ActionOf(this, GetClass(), "EndLeagueOpenEffect"));
    else
        EndOpenEffectAtOnce(gamelistnormal);
}

void MenuMain::StartQuestOpenEffect(GameListSPECIAL* gamelist)
{
    if (LeagueOpenEffect* effect = NewOpenEffect())
        effect->PlayQuestOpenEffect(gamelist, boxes::ActionOf(this, GetClass(), "EndLeagueOpenEffect"));
    else
        EndOpenEffectAtOnce(gamelist);
}

// The cover and the back key's wait are set before the prefab is checked, so they are on even when
// this returns null. The caller then has to lift them through EndOpenEffectAtOnce.
LeagueOpenEffect* MenuMain::NewOpenEffect()
{
    SetScreenCover(true);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(true);
    if (!brask::IsAlive(LeagueOpenEffectPrefab.Get()) || !brask::IsAlive(ParentLeagueOpenEffect.Get()))
        return nullptr;
    brask::Ref<KestoEngine::GameObject> made =
        zunda::ZundaTools::AddChild(brask::Ref<KestoEngine::GameObject>(ParentLeagueOpenEffect->get_gameObject()).Get(),
                                    LeagueOpenEffectPrefab.Get());
    LeagueOpenEffect* effect = made != nullptr ? made->GetComponent<LeagueOpenEffect>() : nullptr;
    if (!brask::IsAlive(effect))
        return nullptr;
    m_LeagueOpenEffect = effect;
    return effect;
}

// Takes the base type so that both kinds of list can share it; the casts pick the matching branch.
// The grid is moved before the new chapter is shown, and the shared ending follows.
void MenuMain::EndOpenEffectAtOnce(GameList* list)
{
    // Without the effect's prefab the list's new row comes back at once.
    if (auto* normal = As<GameListNORMAL>(list); brask::IsAlive(normal))
    {
        normal->MoveGridByMCNewLeague();
        normal->ShowNewChapterByMCNewLeague();
    }
    if (auto* special = As<GameListSPECIAL>(list); brask::IsAlive(special))
    {
        special->MoveGridByMCNewLeague();
        special->ShowNewChapterByMCNewLeague();
    }
    EndLeagueOpenEffect();
}

// Undoes the two locks set by NewOpenEffect, for the league and the quest effect alike. The
// inventory check waits until last, when the cover and the back key's wait are already lifted.
void MenuMain::EndLeagueOpenEffect()
{
    SetScreenCover(false);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(false);
    LimitOverBoxCheckInventory();
}

void MenuMain::ShowMatchRankingPopup(bool bShow, Chapter* ChapterInfo)
{
    if (!brask::IsAlive(m_MatchRankingPopup.Get()))
        return;
    // Asking to show without a chapter hides the popup, just as bShow false does.
    const bool shown = bShow && ChapterInfo != nullptr;
    brask::Ref<KestoEngine::GameObject>(m_MatchRankingPopup->get_gameObject())->SetActive(shown);
    if (auto* ranking = As<MatchRankingPopup>(m_MatchRankingPopup.Get()); shown && brask::IsAlive(ranking))
        ranking->SetPopup(ChapterInfo);
}

// Keeps at most one reward popup: each call destroys the previous one, so a pointer kept from an
// earlier call must not be used again.
KestoEngine::GameObject* MenuMain::CreateMainMatchRewardPopup()
{
    if (brask::IsAlive(m_MainMatchRewardItemPopup.Get()))
        KestoEngine::Object::Destroy(m_MainMatchRewardItemPopup.Get());
    // Cleared before the checks below, so that after an early return get_MainMatchRewardItemPopup
    // gives null and not the destroyed popup.
    m_MainMatchRewardItemPopup = nullptr;
    if (!brask::IsAlive(PrefabMainMatchRewardPopup.Get()) || !brask::IsAlive(MainSceneRootTrans.Get()))
        return nullptr;
    brask::Ref<KestoEngine::GameObject> popup =
        zunda::ZundaTools::AddChild(brask::Ref<KestoEngine::GameObject>(MainSceneRootTrans->get_gameObject()).Get(),
                                    PrefabMainMatchRewardPopup.Get());
    brask::Ref<KestoEngine::Transform>(popup->get_transform())->set_localPosition(KestoEngine::Vector3(0, 0, -10));
    // Handed over hidden; the caller activates it when it is ready to be seen.
    popup->SetActive(false);
    m_MainMatchRewardItemPopup = popup;
    return popup.Get();
}
} // namespace game
