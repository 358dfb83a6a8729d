/*
 * Draws the own club's action area and answers its buttons. Drawing reads the club afresh from
 * ClubManager, so a redraw needs nothing prepared beforehand. Check-in and reset first register
 * this object for the reply's command and then send their request, and the matching OnRecv handler
 * applies the reply. A building reset takes two round trips: its reply leads to a club info
 * request, and that second reply replaces the stored club and redraws buildings and points. The
 * small box class at the end ties its back key to the time it is enabled.
 */
#include "game/lobby/MyInClub.h"

#include <cmath>
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/ScreenBasics.h"
#include "game/lobby/ClubBuildPanel.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ServerLink.h"
#include "game/social/ClubMessages.h" // ApplyClubCheckIn, BuildInvestReset, ApplyInvestReset
#include "game/social/EmblemBehaviour.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
constexpr uint16_t kCheckInReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MEM_CHECKIN);
constexpr uint16_t kResetReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MST_INVEST_RESET);
constexpr uint16_t kMyClubInfoReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MEM_CLUBINFO);

// Null stands for "no club", so each caller tests the pointer before it reads the club.
ClubInfo* MyClub()
{
    ClubManager* clubs = ClubManager::get_Instance();
    return clubs->get_IsMyClubExist() ? clubs->get_MyClub() : nullptr;
}

// A dead parent and a child that is not found both give null, so callers need just one test, on
// the label.
zunda::UILabel* ClubLabelUnder(KestoEngine::Transform* parent, const char* name)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    KestoEngine::Transform* child = parent->Find(S(name));
    return child != nullptr ? child->get_gameObject()->GetComponent<zunda::UILabel>() : nullptr;
}

// The lobby's one-button box; `onClose` runs on its button and on its closing.
void NoticeBox(const std::string& title, const std::string& text, System::Action* onClose = nullptr)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxNotice.Get()))
        return;
    boxes->MsgBoxNotice->Open(onClose, S(title.c_str()), S(text.c_str()), nullptr, nullptr, onClose != nullptr);
}

// A panel that is missing or already destroyed is passed over, so callers need no test of their
// own.
void DrawBuildings(ClubBuildPanel* buildings)
{
    if (brask::IsAlive(buildings))
        buildings->SetBuildItemList();
}
} // namespace

// The buildings are drawn even without a club, since only SetMyInClub stops in that case.
void MyInClub::OnEnable()
{
    SetMyInClub();
    DrawBuildings(m_ClubBuildPanel.Get());
}

// Repeating this on each fixed step makes the countdown run and swaps the two button objects when
// the wait ends, with no message from the server.
void MyInClub::FixedUpdate()
{
    SetAttendReward();
}

void MyInClub::SetMyInClub()
{
    ClubInfo* mine = MyClub();
    if (mine == nullptr)
        return;
    SetActive(BtnClubResetObject.Get(), ClubManager::IsClubLeager(mine->get_Club()));
    SetInvestPoint();
    SetAttendReward();
    SetBattleBtnEmblem();
}

// Also called after a reset, once the new club info is stored, so that the label shows the points
// handed back.
void MyInClub::SetInvestPoint()
{
    ClubInfo* mine = MyClub();
    if (zunda::UILabel* label = ClubLabelUnder(ParentPointInfo.Get(), "LabelPoint");
        mine != nullptr && label != nullptr)
        label->set_text(S(std::to_string(mine->get_Club().invest_point).c_str()));
}

void MyInClub::SetAttendReward()
{
    // Seconds left until check-in opens. With an opening time of 1000 and a clock of 940, 60
    // remain and the waiting object shows. At exactly 1000 the result is 0, which is not below 0,
    // so the button appears only once the clock has passed the opening time.
    const double remaining = ClubManager::get_Instance()->get_CheckInPossibleTime() - ClubManager::NowSeconds();
    const bool possible = remaining < 0.0;
    SetActive(PossibleBtnAttendRewardObject.Get(), possible);
    SetActive(ImpossibleBtnAttendRewardObject.Get(), !possible);
    // The countdown label hangs under the waiting object, so there is nothing to write while
    // check-in is possible.
    if (possible || !brask::IsAlive(ImpossibleBtnAttendRewardObject.Get()))
        return;
    if (zunda::UILabel* label = ClubLabelUnder(ImpossibleBtnAttendRewardObject->get_transform(), "LabelRemainTime"))
    {
        // TimeSpan counts ticks of 100 nanoseconds: 61.5 seconds become 615,000,000 ticks. The
        // value cannot be negative here, as a negative one has already returned as possible.
        const int64_t ticks = static_cast<int64_t>(std::floor(remaining * System::DateTime::kTicksPerSecond));
        label->set_text(UIUtil::ConvertToCoolTimeStr2(System::TimeSpan::FromTicks(ticks)));
    }
}

void MyInClub::SetBattleBtnEmblem()
{
    if (ClubInfo* mine = MyClub(); mine != nullptr && brask::IsAlive(m_BtnBattleEmblem.Get()))
        m_BtnBattleEmblem->SetData(mine->get_Club());
}

// Runs by name as the closing action of the check-in reply's boxes, which brings the club data up
// to date afterwards.
void MyInClub::ReqClubInfo()
{
    ServerLink::ReqSendMsg(BuildClubInfo(), false);
}

// Needs both a club and a living club screen; if either is missing, the click does nothing.
void MyInClub::ClubUsersBtnClick()
{
    ClubMainPanel* screen = ClubMainPanel::get_Instance();
    if (ClubInfo* mine = MyClub(); mine != nullptr && brask::IsAlive(screen))
        screen->OnClickClubMemberHis(mine->get_Club());
}

void MyInClub::ClubBoardBtnClick()
{
    ClubMainPanel* screen = ClubMainPanel::get_Instance();
    if (ClubInfo* mine = MyClub(); mine != nullptr && brask::IsAlive(screen))
        screen->OnClickClubBoard(mine->get_Club());
}

void MyInClub::ClubBattleBtnClick()
{
    NoticeBox("ui_club_war_button", "ui_club_war_dev_content");
}

void MyInClub::AttendRewardBtnClick()
{
    ClubInfo* mine = MyClub();
    if (mine == nullptr)
        return;
    CS_Club_Mem_CheckIn* checkIn = CS_Club_Mem_CheckIn::New();
    checkIn->club_sid = mine->get_Club().club_sid;
    // Registered before sending, so that the reply finds its receiver however soon it comes.
    ServerLink::RegMsgReceiver(kCheckInReply, this);
    ServerLink::ReqSendMsg(checkIn, false);
}

void MyInClub::OnRecv_SC_Club_Mem_CheckIn(SC_Club_Mem_CheckIn* msg)
{
    ReplyOutcomes out;
    // The mission reward popup of the check-in is the connection's own handler's.
    if (NetMessage* now = ApplyClubCheckIn(*msg, ClubManager::NowSeconds(), *ClubManager::get_Instance(), out))
    {
        ServerLink::ReqSendMsg(now, false);
        return;
    }
    SetAttendReward();
    for (const ReplyOutcomes::Box& box : out.boxes)
        NoticeBox(box.title, box.text, boxes::ActionOf(this, brask::ClassOf<MyInClub>(), "ReqClubInfo"));
}

void MyInClub::ClubSkillResetBtnClick()
{
    // With every building at its lowest level there is nothing to reset, so the player gets a
    // notice instead of the question.
    if (ClubManager::get_Instance()->IsAllClubBuildMinLevel())
    {
        NoticeBox("ui_club_build_reset_fail_title", "ui_club_build_reset_fail_content");
        return;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Nothing is sent yet; the request leaves only from OKClubSkillReset, which the box finds by
    // its registered name.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN.Get()))
        boxes->MsgBoxYN->Open(boxes::ActionOf(this, brask::ClassOf<MyInClub>(), "OKClubSkillReset"),
                              S("ui_ch_specialization_reset"), S("ui_club_build_reset_content"),
                              S("ui_club_build_reset_button"));
}

void MyInClub::OKClubSkillReset()
{
    // Looked up again rather than carried over from the question, because the club may be gone by
    // the time the box is answered.
    ClubInfo* mine = MyClub();
    if (mine == nullptr)
        return;
    ReplyOutcomes out;
    // The builder receives the gold the player holds and can refuse by returning null. Its boxes
    // are shown in either case, so a refusal can still be explained.
    CS_Club_Mst_Invest_Reset* reset =
        BuildInvestReset(mine->get_Club().club_sid, PlayerAssetManager::get_Instance().get_Gold(), out);
    for (const ReplyOutcomes::Box& box : out.boxes)
        NoticeBox(box.title, box.text);
    if (reset == nullptr)
        return;
    ServerLink::RegMsgReceiver(kResetReply, this);
    ServerLink::ReqSendMsg(reset, false);
}

void MyInClub::OnRecv_SC_Club_Mst_Invest_Reset(SC_Club_Mst_Invest_Reset* msg)
{
    ReplyOutcomes out;
    NetMessage* info = ApplyInvestReset(*msg, PlayerAssetManager::get_Instance(), out);
    // Null ends the exchange here: no club info is requested and no sound is played.
    if (info == nullptr)
        return;
    // The redraw waits for the club info, so this object listens for that reply too; its handler
    // takes the registration off again.
    ServerLink::RegMsgReceiver(kMyClubInfoReply, this);
    ServerLink::ReqSendMsg(info, false);
    boxes::PlaySound("snd_cashshop_st");
}

void MyInClub::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    // Ends the registration made by the reset handler, so that later club info replies do not
    // reach this object through it.
    ServerLink::DeregMsgReceiver(kMyClubInfoReply, this);
    // Has to come before SetInvestPoint, which reads the points from the stored club. If the club
    // is gone meanwhile, the reply's data is dropped and the drawing still runs.
    if (ClubInfo* mine = MyClub())
        mine->set_Club(msg->club_info);
    DrawBuildings(m_ClubBuildPanel.Get());
    SetInvestPoint();
}

void MyInClub::Register(brask::ClassBuilder<MyInClub>& c)
{
    using Self = MyInClub;
    // "ReqClubInfo" and "OKClubSkillReset" are also looked up as strings by the box actions above,
    // so a renamed method must change in both places.
    c.Name("", "MyInClub")
        .Field("m_ClubBuildPanel", &Self::m_ClubBuildPanel)
        .Field("BtnClubUsersObject", &Self::BtnClubUsersObject)
        .Field("BtnClubBattleObject", &Self::BtnClubBattleObject)
        .Field("PossibleBtnAttendRewardObject", &Self::PossibleBtnAttendRewardObject)
        .Field("ImpossibleBtnAttendRewardObject", &Self::ImpossibleBtnAttendRewardObject)
        .Field("BtnClubResetObject", &Self::BtnClubResetObject)
        .Field("ParentPointInfo", &Self::ParentPointInfo)
        .Field("m_BtnBattleEmblem", &Self::m_BtnBattleEmblem)
        .Method("OnEnable", &Self::OnEnable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("SetMyInClub", &Self::SetMyInClub)
        .Method("SetInvestPoint", &Self::SetInvestPoint)
        .Method("SetAttendReward", &Self::SetAttendReward)
        .Method("SetBattleBtnEmblem", &Self::SetBattleBtnEmblem)
        .Method("ReqClubInfo", &Self::ReqClubInfo)
        .Method("ClubBattleBtnClick", &Self::ClubBattleBtnClick)
        .Method("ClubUsersBtnClick", &Self::ClubUsersBtnClick)
        .Method("ClubBoardBtnClick", &Self::ClubBoardBtnClick)
        .Method("AttendRewardBtnClick", &Self::AttendRewardBtnClick)
        .Method("ClubSkillResetBtnClick", &Self::ClubSkillResetBtnClick)
        .Method("OKClubSkillReset", &Self::OKClubSkillReset)
        .Method("OnRecv_SC_Club_Mem_CheckIn", &Self::OnRecv_SC_Club_Mem_CheckIn)
        .Method("OnRecv_SC_Club_Mst_Invest_Reset", &Self::OnRecv_SC_Club_Mst_Invest_Reset)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &Self::OnRecv_SC_Club_Mem_ClubInfo);
}

void MsgBoxYNClubChange::OnEnable()
{
    // Enabling and disabling form a pair: the box is on the back button's list just while it is
    // enabled, so a hidden box does not catch the key.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void MsgBoxYNClubChange::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void MsgBoxYNClubChange::AppBackButtonClick()
{
    // Only hides the box; neither of its answers is carried out.
    get_gameObject()->SetActive(false);
}

void MsgBoxYNClubChange::Register(brask::ClassBuilder<MsgBoxYNClubChange>& c)
{
    using Self = MsgBoxYNClubChange;
    c.Name("", "MsgBoxYNClubChange")
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMyInClubClasses()
{
    brask::ClassOf<MyInClub>();
    brask::ClassOf<MsgBoxYNClubChange>();
}
} // namespace game
