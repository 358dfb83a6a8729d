#pragma once
// ModesLobby: the lobby as the game-mode screens see it. The game lists, their rows, the content
// menus and the pre-match views run inside the lobby's scene, but the lobby opens them, so they
// reach its widgets and page calls through this seam instead of its classes. The lobby's library
// installs its answer when its classes register and when its controller wakes (MenuMain.cpp); the
// answer reads the running controller each time.
#include <cstdint>

#include "game/core/Chapter.h" // eCONTENT, eCHAPTER

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class Chapter;
class FriendInfo;
class GameList;
class GameListNORMAL;
class GameListSPECIAL;
class MenuFriendListItem;
enum class eSUBSCENE : int32_t;

class ModesLobby
{
public:
    virtual ~ModesLobby() = default;

    // The installed answer, null before the lobby's classes registered.
    static ModesLobby* get_Installed();
    static void set_Installed(ModesLobby* lobby);
    // The installed answer while a lobby controller is running, else null.
    static ModesLobby* Running();

    // Whether a lobby controller is running (set in its Awake, alive, not yet destroyed).
    virtual bool IsOpen() = 0;

    // ---- Objects of the lobby's scene; null where the scene has none.
    virtual KestoEngine::Transform* get_MainSceneRootTrans() = 0;
    virtual KestoEngine::GameObject* get_MainTopUserInfo() = 0;
    virtual KestoEngine::GameObject* get_eventBanner() = 0;
    virtual KestoEngine::GameObject* get_subContentsMenuBg() = 0;
    // The parent of the game lists, one child per content ("NORMAL", "PVP", ...).
    virtual KestoEngine::GameObject* get_gameList() = 0;
    virtual KestoEngine::GameObject* get_BuffItemListObject() = 0;
    virtual KestoEngine::GameObject* get_rightArrow() = 0;
    // The templates the lists make their rows from.
    virtual KestoEngine::GameObject* get_GameChapterListItem() = 0;
    virtual KestoEngine::GameObject* get_GameMatchListItem() = 0;
    virtual KestoEngine::GameObject* get_AllStarRoomListItem() = 0;
    // The child of the game lists named after the content ("NOTHING" for none), or null.
    virtual KestoEngine::GameObject* GameListChild(eCONTENT content) = 0;

    // ---- State of the battle page
    virtual eCONTENT get_eGameContent() = 0;
    virtual void set_eGameContent(eCONTENT content) = 0;
    // The page the lobby is on (eMAINPAGE's value).
    virtual int32_t get_CurPage() = 0;
    virtual GameList* get_CurGameList() = 0;

    // ---- Page calls
    virtual void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter) = 0;
    virtual void SetShowParentBackGround(bool bShow) = 0;
    virtual void SetScreenCover(bool bEnable) = 0;
    virtual void StartLeagueOpenEffect(GameListNORMAL* gamelistnormal) = 0;
    virtual void StartQuestOpenEffect(GameListSPECIAL* gamelist) = 0;
    virtual void ShowMatchRankingPopup(bool bShow, Chapter* ChapterInfo) = 0;
    virtual void onGoToMain() = 0;
    // Loads a sub-scene under `parent` through the lobby.
    virtual void LoadSubScene(eSUBSCENE kind, KestoEngine::Transform* parent) = 0;
    // Shows or hides the main page (MainPage on the page object).
    virtual void ShowMainPage(bool show) = 0;
    // Back from a game list to the battle page: the content buttons set up again, the page strip
    // unlocked and the left menus set up.
    virtual void ResetBattlePage() = 0;
    // Opens (true) or closes the friend list on its partner selection; needs no running controller.
    virtual void OpenFriendSelection(bool open) = 0;
    // The friend a row of the lobby's friend list shows; null for a row that is gone. Needs no
    // running controller.
    virtual FriendInfo* FriendOfRow(MenuFriendListItem* row) = 0;
};
} // namespace game
