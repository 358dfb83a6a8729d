#pragma once
// The screens of other areas that the message boxes leave or close, as far as the boxes use
// them: each is there while its Instance is set (the screen sets it when it opens and clears it
// when it closes); their operations do nothing here and are overridden by the screens (and by
// tests' doubles until those screens exist).
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/Chapter.h"         // eCONTENT, eCHAPTER
#include "game/shop/GachaScenePanel.h" // the gacha screen and its event state
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace game
{
class Chapter;
class Match;
class FriendInfo;
class InvenCard;

// The lobby's skin store (SkinStoreMain, game/shop), root of the sub-scene "skin_store", as the
// shop menu and the boxes reach it: by its Open message and through the sub-scene manager.
struct SkinStoreMainExt
{
    // Opens the given store, or, without one, has the lobby load the store's sub-scene (whose
    // loading opens the new store).
    static void OpenSafe(KestoEngine::ZedaDurerurod* skinStore);
    // Unloads the store's sub-scene when there is a store.
    static void CloseSafe(KestoEngine::ZedaDurerurod* skinStore);
};

// The pre-match team view (game/modes), a panel that comes out and goes back. The boxes and the
// widgets reach it only through this seam: whether it is open and its close, both on its come-out
// base; the operations that open it and start its match live with the view.
class MainBattleTeamFormationView;
class TeamFormation;
struct MainBattleTeamFormationViewExt
{
    // Whether there is a view and it is open.
    static bool IsOpenSafe(MainBattleTeamFormationView* view);
    // Closes the view if there is one and it is open.
    static void setCloseSafe(MainBattleTeamFormationView* view);
    // With a live view these call it at once; otherwise the team view's sub-scene is loaded under
    // the lobby's scene root and the call runs on the new view once it has loaded.
    static void SetViewSafe(MainBattleTeamFormationView* view, eCONTENT content, eCHAPTER chapterType, Chapter* chapter,
                            Match* match, FriendInfo* friendInfo, TeamFormation* team, bool isForCreateAllStarMatch,
                            brask::String* background);
    static void SetPVPViewSafe(MainBattleTeamFormationView* view, brask::String* background);
    static void OnGameStartSafe(MainBattleTeamFormationView* view);
    // A live view only.
    static void ResetMovThumbDragObjectSafe(MainBattleTeamFormationView* view);
};

// The card-management screen.
class CardManageScreen
{
public:
    virtual ~CardManageScreen() = default;
    static CardManageScreen* get_Instance();
    static void set_Instance(CardManageScreen* screen);
    // Leaves the screen.
    virtual void OnClickPrevSceneBtn() {}
    // Brings the screen up to date after a card evolved.
    virtual void OnEvolutionFinished() {}
    // Re-marks the active tab's list after a lock change.
    virtual void OnRefreshFavorite() {}
};

// The management screen, as far as a screen closing over it returns to it.
class ManagementScreen
{
public:
    virtual ~ManagementScreen() = default;
    static ManagementScreen* get_Instance();
    static void set_Instance(ManagementScreen* screen);
    // Its management selection, a panel that comes out and goes back; null without one.
    virtual SimpleComeOutBehaviour* get_ManagementSelection() { return nullptr; }
};

// The stone management screen (VornStoneManageMain, game/stones) as the lower layers reach it:
// there while its Instance is set (the screen sets it when it awakes and clears it when it goes);
// the operations do nothing here and are the screen's.
class VornStoneScreen
{
public:
    virtual ~VornStoneScreen() = default;
    static VornStoneScreen* get_Instance();
    static void set_Instance(VornStoneScreen* screen);
    // Whether its object is active.
    virtual bool IsShown() { return false; }
    // Leaves the screen.
    virtual void OnClickPrevBtn() {}
    // Hides the screen at once (the card detail closing or its back key).
    virtual void Close() {}
    // A stone was added or a card left the inventory: the stone list reloads on its page.
    virtual void OnRecvDel() {}
    // A stone was equipped: the stone list reloads on its first page.
    virtual void OnRecvEquip() {}
    // A stone's lock changed: the active tab marks its list again.
    virtual void OnRefreshFavorite() {}
    // The sell tab's sale went through.
    virtual void OnRecvSell() {}
    // The combine tab's combine went through: `newStone` is the held handle of the new stone.
    virtual void OnRecvCombine(int64_t newStone) { (void)newStone; }
    // Opens the screen: on its sell page with `sellF`, for the card's stone slot when given, on its
    // combine page with `compoF`; `lastOpen` keeps the page shown last.
    virtual void Open(bool sellF, InvenCard* card, std::optional<int32_t> slotIdx, bool compoF, bool lastOpen) {}
};

// The shop's mission notices (MissionRewardManager, game/shop) as the reward box reaches them: the
// notices queued behind the box show once it closes. The shop installs the show as the program
// starts (it makes the manager on first use, as a read of its Instance does); nothing shows before.
struct MissionNotices
{
    using ShowFn = void (*)();
    static void Install(ShowFn show);
    static void Show();
};

// Forgets every screen above (tests start as a fresh process would).
void ResetNeighbourScreensForTests();
} // namespace game
