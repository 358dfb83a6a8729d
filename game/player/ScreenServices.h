#pragma once
// The lobby and card screens as the server replies and the lower libraries see them: each screen's
// class lives in a library above these and answers its seam here. A screen is there while its
// Instance is set: the screen sets it when it opens and clears it when it closes. What a reply asks
// of a screen is listed in the reply's ReplyOutcomes (screen calls) for the screen to carry out.
// The tutorial is reached through TutorialService (game/core).
#include <cstdint>
#include <string>
#include <utility> // std::move
#include <vector>

#include "game/core/Chapter.h"         // eCONTENT, eCHAPTER
#include "game/core/TutorialService.h" // the tutorial the replies consult and advance

namespace brask
{
class String;
}
namespace KestoEngine
{
class GameObject;
class Transform;
class ZedaDurerurod;
} // namespace KestoEngine

namespace game
{
class Chapter;
enum class eTransferMarketType : int32_t;
class MainBattleTeamFormationView;
class SC_Enchant;
class SC_SpecialEnchant;
class SC_MatchComplete;
class SC_MiniCollection;
class SC_ColosseumComplete;
class SC_ArenaMatchComplete;
class SC_GalaxyMatchComplete;
struct BasicProfile;
struct ScreenCall;

// The lobby's profile popup (a sub-scene's screen, game/lobby ProfileInfoPopup) as the memo box
// and the replies see it: given the greeting being sent (m_TempMemo), and told when the player's
// memo was saved.
class ProfileMemoScreen
{
public:
    virtual ~ProfileMemoScreen() = default;
    virtual void SetTempMemo(brask::String* memo) {}
    virtual void MemoUpdate() {}
};

// The lobby's current page.
enum class eMAINPAGE : int32_t
{
    BATTLE = 0,
    MAIN = 1,
    MANAGE = 2,
};

// The main menu (lobby) as the replies, the boxes and the sub-scenes see it: whether it exists
// gates most reply effects. The lobby's controller (MenuMain, game/lobby) answers it from its Awake
// to its OnDestroy; a call it does not override does nothing.
class LobbyScreen
{
public:
    virtual ~LobbyScreen() = default;
    // Null while the main menu is not open.
    static LobbyScreen* get_Instance();
    static void set_Instance(LobbyScreen* menu);

    int32_t CurPage = 1; // 1 = the main page

    // The server's notices of the day and its news line (SC_Display) for the main page's bubble.
    virtual void OnRecvDisplay(const std::string& notice, const std::string& news) { (void)notice, (void)news; }

    // Closes the card-management sub-menu and, with `isIncludeShop`, the shop sub-menu.
    virtual void SetPopupMenuUnShow(bool isIncludeShop) { (void)isIncludeShop; }
    // The shop on its cash or gold page.
    virtual void OpenBuyCashPage() {}
    // Leaves the open sub-view (the formation view) for the screen below it.
    virtual void onGotoBack() {}
    virtual void OpenBuyGoldPage() {}
    // Hides (false) or shows again (true) the page the lobby is on, under the shop's pages.
    virtual void ShowCurPage(bool flag) { (void)flag; }
    // The skin store: opened when loaded, else its sub-scene loads and opens it.
    virtual void OpenSkinStore() {}
    // The transfer market's screen on that tab (MenuMain.ShowTransferMarket).
    virtual void ShowTransferMarket(eTransferMarketType marketType) { (void)marketType; }
    virtual void SetShowParentBackGround(bool bShow) { (void)bShow; }
    // The sub-contents background object; null while the lobby has none.
    virtual KestoEngine::GameObject* get_subContentsMenuBg() { return nullptr; }
    // Rebuilds the game lists.
    virtual void AllInitGameList() {}
    // Opens the lobby's manager skill popup (the "management" level's) for a manager card; nothing
    // while the lobby has none.
    virtual void OpenManagerUseSkillPopup(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv)
    {
        (void)charID, (void)charLv, (void)skID, (void)skLv;
    }
    // The skin store and the line-up preview; null while the lobby has none.
    virtual KestoEngine::ZedaDurerurod* get_SkinStore() { return nullptr; }
    virtual MainBattleTeamFormationView* get_teamformationView() { return nullptr; }
    // The anchor the sub-scenes are attached under; null until the lobby sets it.
    virtual KestoEngine::Transform* get_AnchorTrans() { return nullptr; }
    // Whether the transfer market's panel shows.
    virtual bool get_TransferMarketShown() { return false; }
    // The profile popup; null until its sub-scene is loaded.
    virtual ProfileMemoScreen* get_ProfileInfoPopup() { return nullptr; }
    // Opens the profile popup on a profile the server sent, loading its sub-scene when needed.
    virtual void OpenProfile(const BasicProfile& info, int64_t orderSid) { (void)info, (void)orderSid; }
    // Redraws the club emblem from the player's club.
    virtual void SetClubEmblem() {}
    // Back to the main page from any page.
    virtual void onGoToMain() {}
    // Shows and fills the game list of one content on the battle page.
    virtual void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
    {
        (void)type, (void)ChapterData, (void)eChapterType, (void)bNewChapter;
    }
    // The server-date reply's follow-ups: the gold page (on the shop sub-menu while it shows,
    // otherwise through the lobby's own clearing of the way) and the special-match calendar.
    virtual bool get_ShopSubMenuShown() { return false; }
    virtual void ShopOpenBuyGoldPage() {}
    virtual void ConfirmOpenBuyGoldPage() {}
    virtual void LoadSpecialSchedule() {}
    // A call of a kind the lobby installed itself for (a ScreenCall, from a reply or from the
    // lobby's boxes and panels): true when the lobby carried it out; a lobby that takes none says
    // false, and the call is logged.
    virtual bool CarryOut(const ScreenCall& call)
    {
        (void)call;
        return false;
    }
    // The lobby's result popup for a match result that reached it: made, filled from the reply and
    // queued; false when the lobby cannot show one.
    virtual bool QueueMatchRewardPopup(const SC_MatchComplete&) { return false; }
    virtual bool QueueMatchRewardPopup(const SC_ColosseumComplete&) { return false; }
    virtual bool QueueMatchRewardPopup(const SC_ArenaMatchComplete&) { return false; }
    virtual bool QueueMatchRewardPopup(const SC_GalaxyMatchComplete&) { return false; }
    // Back on the main page after a sub-scene of its own kind of scene (card management, gacha)
    // closed: the lobby refreshes the page it is on.
    virtual void OnComeBack() {}

    // The screens the sub-scenes hand over, by the main menu's property names ("MailPanel",
    // "ClubMainPanel", "teamformationView" ...): the loaded screen's component, or null while its
    // sub-scene is not shown. The sub-scene's card sets and clears them.
    KestoEngine::ZedaDurerurod* GetScreen(const std::string& property) const;
    void SetScreen(const std::string& property, KestoEngine::ZedaDurerurod* screen);
    // Forgets every screen: they go with the lobby's scene, and a pointer kept past it would name
    // an object the collector may have reused.
    void ClearScreens()
    {
        m_Screens.clear();
        HideBlackPanel = nullptr;
    }
    // The black panel the team preview's sub-scene hands over (a plain object): shown as a match
    // starts, hidden when the lobby starts; null while that sub-scene is not shown.
    KestoEngine::GameObject* HideBlackPanel = nullptr;
    // The main menu's scene root, under which sub-scenes are attached; null until the lobby sets it.
    KestoEngine::GameObject* SceneRoot = nullptr;
    // Refreshes the lobby's buff list (CMainBuffItemList on its BuffItemListObject).
    virtual void UpdateMainBuffItemList() {}

private:
    std::vector<std::pair<std::string, KestoEngine::ZedaDurerurod*>> m_Screens;
};

// The card detail popup as the replies see it, and the card it shows. The card screens'
// CardInfoPopup component answers it while its object is active (game/cards/CardInfoPopup.h).
class CardInfoScreen
{
public:
    // Null while no card detail is open.
    static CardInfoScreen* get_Instance();
    static void set_Instance(CardInfoScreen* popup);

    virtual ~CardInfoScreen() = default;
    int32_t CharacterId = 0; // Ch_ID of the card's character
    // The card's collection state as the last collection list left it (0 when no held
    // collection lists it); -1 before any list came.
    int32_t CollectionState = -1;

    // Whether its object is active; hiding deactivates it (no close action), Close closes it
    // (running its close action). The card screens override these.
    virtual bool IsShown() { return false; }
    virtual void Hide() {}
    virtual void Close() {}
    // Lays the popup out again in place for the card it shows (after the server changed it).
    virtual void Relayout() {}
    // The collection list came (CollectionState holds the card's state): the story page draws
    // the card's collection.
    virtual void OnRecvCollectionInfo() {}
    // The shown card changed: a collection state the popup keeps is asked for again.
    virtual void InitCollectionCardInfo() {}
    // A chain started: the chain popup redraws its start button for the running chain.
    virtual void RefreshChainStartBtn() {}
    // The server's mini collection of a chain position (error code 0): the chain popup opens.
    virtual void OnRecvMiniCollection(const SC_MiniCollection& msg) { (void)msg; }
    // A skin was equipped from the skin list the detail opened: the card is drawn again.
    virtual void OnEquipSkin() {}
    // The stone slots are drawn again (after the server changed the card); a tap on the stone
    // slot of that index (VornStoneSlotBehaviour).
    virtual void RefreshVornStone(bool bUpdateVornStonePopup) { (void)bUpdateVornStonePopup; }
    virtual void OnClickVornStoneSlot(uint8_t slotIdx) { (void)slotIdx; }
};

// The card-management screen's formation tab as the team replies see it: while the tab lives it
// redraws its five formations after a team came from the server and shows whether the shown team
// is now the main team (FormationTap, game/cards, answers it from its Start to its OnDestroy).
class FormationScreen
{
public:
    // Null while no formation tab lives.
    static FormationScreen* get_Instance();
    static void set_Instance(FormationScreen* tab);

    virtual ~FormationScreen() = default;
    virtual void Load() = 0;
    virtual void OnRecvSelectMainTeam() = 0;
};

// The card evolution popup as the evolution reply sees it: while the popup is enabled it takes the
// reply and plays the performance (the card views' EvolutionPopupBehaviour answers it).
class EvolutionScreen
{
public:
    // Null while no evolution popup is enabled.
    static EvolutionScreen* get_Instance();
    static void set_Instance(EvolutionScreen* popup);

    virtual ~EvolutionScreen() = default;
    virtual void OnRecvEvolution(int64_t replacedCardHandle, bool isNewCard) = 0;
};

// The card-management screen's enchant tab as the enchant reply sees it: while the tab lives it
// takes the reply and shows its outcome (EnchantTap, game/cards, answers it from its Start to its
// OnDestroy). A reply that comes while no tab lives is not shown.
class EnchantScreen
{
public:
    // Null while no enchant tab lives.
    static EnchantScreen* get_Instance();
    static void set_Instance(EnchantScreen* tab);

    virtual ~EnchantScreen() = default;
    virtual void OnRecvEnchant(SC_Enchant* msg) = 0;
};

// The card-management screen's sell tab as the sale reply sees it: while the tab lives it shows
// the gain it computed and reloads its list (SellTap, game/cards, answers it from its Start to its
// OnDestroy). A reply that comes while no tab lives is not shown.
class SellScreen
{
public:
    // Null while no sell tab lives.
    static SellScreen* get_Instance();
    static void set_Instance(SellScreen* tab);

    virtual ~SellScreen() = default;
    virtual void OnRecvSell() = 0;
};

// The card-management screen's upgrade tab as the accepted upgrade reply sees it (UpgradeTap,
// game/cards, answers it from its Start to its OnDestroy). A refused upgrade never reaches it.
class UpgradeScreen
{
public:
    // Null while no upgrade tab lives.
    static UpgradeScreen* get_Instance();
    static void set_Instance(UpgradeScreen* tab);

    virtual ~UpgradeScreen() = default;
    virtual void OnRecvUpgrade(SC_SpecialEnchant* msg) = 0;
};

// Whether the full scene recorded last is the match scene (LoadSceneManager.eLoadScene is BATTLE);
// the scene manager sets it whenever it records a scene.
bool IsMatchSceneLoaded();
void SetMatchSceneLoaded(bool match);

// Forgets every open screen and the installed tutorial (tests start as a fresh process would).
void ResetScreenServicesForTests();
} // namespace game
