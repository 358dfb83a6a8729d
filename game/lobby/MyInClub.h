#pragma once
// MyInClub: the my-club tab's action area: the daily check-in button with its countdown, the
// club's spendable investment points, the members, board and club battle buttons and, for the
// club's master, the reset of all club buildings. It keeps no state of its own: everything is
// read from the club state when drawn. MsgBoxYNClubChange is the club screen's confirmation box
// for a club change, whose back key hides it.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class ClubBuildPanel;
class EmblemBehaviour;
class SC_Club_Mem_CheckIn;
class SC_Club_Mst_Invest_Reset;
class SC_Club_Mem_ClubInfo;

class MyInClub : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MyInClub, KestoEngine::ZedaDurerurod)
public:
    // Without a club nothing; else the reset button (master only), points, check-in and emblem.
    void SetMyInClub();
    void SetInvestPoint();
    // The check-in button while allowed; otherwise its waiting state with "hh:mm:ss" left (the
    // hours of the remaining time, whole days not shown).
    void SetAttendReward();
    void SetBattleBtnEmblem();
    void ReqClubInfo();

    void ClubBattleBtnClick();
    // The members panel and the board of the own club, on the open club screen.
    void ClubUsersBtnClick();
    void ClubBoardBtnClick();
    void AttendRewardBtnClick();
    void ClubSkillResetBtnClick();
    void OKClubSkillReset();

    void OnRecv_SC_Club_Mem_CheckIn(SC_Club_Mem_CheckIn* msg);
    void OnRecv_SC_Club_Mst_Invest_Reset(SC_Club_Mst_Invest_Reset* msg);
    void OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg);

    void OnEnable();
    void FixedUpdate();

    brask::Ref<ClubBuildPanel> m_ClubBuildPanel;
    brask::Ref<KestoEngine::GameObject> BtnClubUsersObject;
    brask::Ref<KestoEngine::GameObject> BtnClubBattleObject;
    brask::Ref<KestoEngine::GameObject> PossibleBtnAttendRewardObject;
    brask::Ref<KestoEngine::GameObject> ImpossibleBtnAttendRewardObject;
    brask::Ref<KestoEngine::GameObject> BtnClubResetObject;
    brask::Ref<KestoEngine::Transform> ParentPointInfo;
    brask::Ref<EmblemBehaviour> m_BtnBattleEmblem;
};

class MsgBoxYNClubChange : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxYNClubChange, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};
} // namespace game
