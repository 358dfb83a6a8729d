#pragma once
// BattleMenuPopup: the match's pause menu, opened by the HUD's menu button or the back key. It
// shows the ace skills of both sides (and of the help friend's card) and offers going on or giving
// the match up. Giving up sends the mode's result with nothing won (never stored for a later
// resend), waits for the reply and goes back to the lobby; while it waits a second give-up sends
// nothing. A reply that never comes is the connection watchdog's to handle.
#include "game/match/MatchReports.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class FriendInfo;
class MatchWeather;
class SC_ArenaMatchComplete;
class SC_ColosseumComplete;
class SC_ColosseumInfo;
class SC_GalaxyMatchComplete;
class SC_MatchComplete;
class User;

class BattleMenuPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleMenuPopup, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void Start();
    // Fills one side: "LabelAce", "Ace0" (the side's ace card) and "Ace1" (the help friend's).
    static void SetAceSkillInfo(KestoEngine::Transform* Parent, User* player, FriendInfo* Friend);
    void PlayBtnClick();
    void AppBackButtonClick() { PlayBtnClick(); }
    void StopBtnClick();
    void SendBattleStopResult();
    // The give-up form of this match's mode, with the kind of its reply and the match type it leaves.
    static PickedMatchReport BuildBattleStopResult();

    void OnRecv_SC_MatchComplete(SC_MatchComplete* RepData);
    void OnRecv_SC_ColosseumComplete(SC_ColosseumComplete* msg);
    void OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* msg, int32_t attachedInfoStartOffset);
    void OnRecv_SC_GalaxyMatchComplete(SC_GalaxyMatchComplete* msg);
    void OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete* msg);

    // Leaves the match for the lobby: the battle data's card lists cleared, MAIN asked for and the
    // unreferenced assets freed.
    static void LoadMainScene();

    brask::Ref<KestoEngine::Transform> m_ParentUser;
    brask::Ref<KestoEngine::Transform> m_ParentRival;
    brask::Ref<MatchWeather> m_MatchWeather;
    // Set once the give-up is sent, until its reply.
    bool m_bStopSent;
};
} // namespace game
