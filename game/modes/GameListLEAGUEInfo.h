#pragma once
// The PvP information screen, the main component of the PvP sub-scene. Two pages switched by two
// radio buttons:
//  - the arena page: the player's arena record and the opponents to try;
//  - the league page: the tier and score, the run panel (stage, the player's next pairing or the
//    reset of a finished run), the bracket of sixteen scrolled to the player's half, and the run's
//    reward popups queued on the PvP popup queue.
// While it is open the lobby's page strip, top user info and buff list are away. The league and
// arena state it shows lives in the PvP managers; the list that opened it (GameListLEAGUE) walks
// on to the match information once an opponent is chosen.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // brask::Enumerator

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UICheckbox;
}

namespace game
{
class CPVPArenaItem;
class CPVPArenaUserInfo;
class TweenAlphaGroup;
struct GalaxySlot;
class SC_GalaxyRank;
class SC_GalaxyLeagueReset;
class SC_GalaxyInfo;
class SC_ShopGlobe;
class SC_ArenaInfo;
class SC_ArenaRefresh;
class SC_GalaxySeasonReward;

class GameListLEAGUEInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GameListLEAGUEInfo, KestoEngine::ZedaDurerurod)
public:
    using ArenaItems = brask::Array<brask::Ref<CPVPArenaItem>>;

    // The highest bracket floor (the final).
    static constexpr int32_t c_nMaxFloor = 3;

    brask::Ref<KestoEngine::Transform> ParentPVPArena;
    brask::Ref<KestoEngine::Transform> ParentPVPLeague;
    // Carries the title bar's TweenPosition.
    brask::Ref<KestoEngine::Transform> ParentTitleBar;
    // The league page's tier and score; shown with the league page only.
    brask::Ref<KestoEngine::Transform> ParentTopInfo;
    brask::Ref<KestoEngine::Transform> ParentLeagueInfo;
    brask::Ref<KestoEngine::Transform> ParentLeaguePopup;
    // The bracket; carries the UIDraggablePanel that scrolls it.
    brask::Ref<KestoEngine::Transform> ParentMatchList;
    brask::Ref<KestoEngine::GameObject> PrefabRewardPopup;
    brask::Ref<KestoEngine::GameObject> PrefabAwayWinPopup;
    brask::Ref<KestoEngine::GameObject> PrefabRankingPopup;
    brask::Ref<KestoEngine::GameObject> PrefabRewardInfoPopup;
    brask::Ref<KestoEngine::GameObject> PrefabGlobeShopPopup;
    brask::Ref<KestoEngine::GameObject> PrefabPromoteRewardPopup;
    brask::Ref<KestoEngine::Transform> ParentArenaPopup;
    brask::Ref<KestoEngine::GameObject> PrefabArenaVictoriesPopup;
    brask::Ref<zunda::UICheckbox> BtnRadioArena;
    brask::Ref<zunda::UICheckbox> BtnRadioLeague;
    brask::Ref<CPVPArenaUserInfo> PVPArenaUserInfo;
    brask::Ref<ArenaItems> PVPArenaItemList;
    brask::Ref<TweenAlphaGroup> BtnPrevSeasonRewardTw;
    // The GameListLEAGUE that opened the screen.
    brask::Ref<KestoEngine::ZedaDurerurod> ParentMono;
    // The reward popups queued for the current run; empty when none.
    brask::Ref<KestoEngine::GameObject> LeagueRewardPopupObject;
    brask::Ref<KestoEngine::GameObject> AwayWinRewardPopupObject;
    brask::Ref<KestoEngine::GameObject> PromoteRewardPopupObject;

    // ---- Lifecycle
    void Awake();
    void OnEnable();
    void OnDisable();
    void Show() {}
    void UnShow() {}

    // Opens the screen once per load of the sub-scene.
    void SetPVPLeagueInfoScene(KestoEngine::ZedaDurerurod* _ParentMono);
    void UpdatePVPLeagueInfo();
    void UpdatePVPArenaInfo();

    // ---- Reward popups (each destroys the instance it still holds first)
    void AddLeagueRewardPopup();
    void AddAwayWinPopup();
    void AddPromoteRewardPopup();

    // ---- Buttons
    void ShowPVPRankingBtnClick();
    void ShowRewardBtnClick();
    void BattleStartBtnClick();
    void BattleResetBtnClick();
    void ActionResetOK();
    void ArenaRefreshBtnClick();
    void OkArenaRefresh();
    void VictoriesInfoBtnClick();
    // Leaves the PvP content for the lobby.
    void BackBtnClick();

    // ---- Radio buttons: each switches the mode only away from the other one.
    void ArenaRadioStateChange(bool state);
    void LeagueRadioStateChange(bool state);

    // ---- Replies
    void OnRecv_SC_GalaxyRank(SC_GalaxyRank* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_GalaxyLeagueReset(SC_GalaxyLeagueReset* msg);
    void OnRecv_SC_GalaxyInfo(SC_GalaxyInfo* msg);
    void OnRecv_SC_ShopGlobe(SC_ShopGlobe* msg);
    void OnRecv_SC_ArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_ArenaRefresh(SC_ArenaRefresh* msg);
    void OnRecv_SC_GalaxySeasonReward(SC_GalaxySeasonReward* msg);

    // ---- The bracket's scroll position: from the player's half towards the centre as the run
    // advances (0.5 in the final).
    float GetUserGroupPos();
    brask::Enumerator UpdateScrollPos();

    // The arena information reply stored in the arena manager, read from its frame in the
    // connection's receive buffer (the list and the screen both receive it).
    static void StoreArenaInfo(SC_ArenaInfo* msg, int32_t attachedInfoStartOffset);

    // The score the league page shows: the entry score while a run is under way and one is
    // stored, else the current score.
    static int64_t ShownLeagueScore();

private:
    void SetPVPArenaItemList();
    void SetLeagueInfo();
    void SetBackGroundLayer();
    void SetBattleInfo();
    void SetBattleInfoChild(KestoEngine::Transform* Parent, const GalaxySlot* SlotInfo);
    void SetMatchList();
    void SetMatchItemChild(KestoEngine::Transform* Parent, int32_t nStep);
    void SetMatchLineChild(KestoEngine::Transform* Parent, int32_t nStep);
    void SetTopInfo();
    void SetRewardStateType();
    // The prefab made under ParentLeaguePopup (scale 1, at local z), or null.
    KestoEngine::GameObject* OpenLeaguePopup(KestoEngine::GameObject* prefab, float z);
    // The shared steps of the reward popups: the instance still in `field` destroyed at once, a
    // new one made in front of the screen at `depth`, kept in `field` and hidden.
    KestoEngine::GameObject* RemakeRewardPopup(brask::Ref<KestoEngine::GameObject>& field,
                                               KestoEngine::GameObject* prefab, float depth);
};
} // namespace game
