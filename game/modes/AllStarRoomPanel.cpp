/*
 * Runs the all-star raid room screen in its two uses: joining a room at a reserved position, and
 * creating one by placing its ace. The panel plays the opening and closing animations, asks the
 * server for the room and hands the result to the formation, which draws the slots, focuses and
 * locks them, counts the join time down and sends the join or its cancel. Both work on one shared
 * line-up that the formation holds only as a plain pointer, so a new line-up must be loaded right
 * after it replaces the old one. A caller sets the match and the state before OnChangeState, which
 * reads both.
 */
#include "game/modes/AllStarRoomPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/FormationUIContent.h"
#include "game/core/AsClass.h"
#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/player/AllStarReplies.h" // BuildEnterRoom, ApplyEnterRoomSlots
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/ui-widgets/card-views/FormationFriendUIContent.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

// Sent in the entry request and checked again in the reply, so both ends of the exchange must use
// the same value.
constexpr uint8_t kJoinEntryFlag = 0;
// Marks an entry without a reserved position: nothing is focused or locked, no join replies are
// listened for, and OnSelectCardConfirm sends nothing.
constexpr int32_t kNoReservation = -1;
constexpr uint16_t kEnterRoomReply = static_cast<uint16_t>(MSG_COMMAND::SC_ENTER_ROOM);
constexpr uint16_t kJoinReply = static_cast<uint16_t>(MSG_COMMAND::SC_ALLSTAR_JOIN);
constexpr uint16_t kJoinFailReply = static_cast<uint16_t>(MSG_COMMAND::SC_ALLSTAR_JOIN_FAIL);
const eChPosition kLinePositions[] = {eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK};

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

const char* PositionName(eChPosition pos)
{
    switch (pos)
    {
        case eChPosition::FW: return "FW";
        case eChPosition::MF: return "MF";
        case eChPosition::DF: return "DF";
        case eChPosition::GK: return "GK";
        default: return "NONE";
    }
}

// Gives 3 + 3 + 3 + 1 = 10 slots over kLinePositions, indexed from 0 in each position.
int32_t SlotsOf(eChPosition pos)
{
    return pos == eChPosition::GK ? 1 : 3;
}

// The line-ups the formation shows. The pre-match view opened for creation keeps a plain pointer
// to the one being built, so they live here (one room panel per lobby) until the next replaces them.
std::shared_ptr<TeamFormation>& ShownTeam()
{
    // The holder is allocated once and never deleted, so no destructor runs on it at exit.
    // Returning a reference lets callers replace the line-up by plain assignment, which drops this
    // holder's share of the former one.
    static auto* team = new std::shared_ptr<TeamFormation>();
    return *team;
}

// A line-up of the cards of an entry reply's slot records, read from the receive buffer.
std::shared_ptr<TeamFormation> TeamOfEntry(const SC_EnterRoom& msg, int32_t attachedInfoStartOffset)
{
    std::shared_ptr<TeamFormation> team = TeamFormation::New();
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // The attached records follow the fixed part of the message, so stepping back by kPackedSize
    // gives the frame's start: with records at 300 and a fixed part of 40 bytes, the frame would
    // start at 260. When the frame can't be had, the team stays as New made it and is still
    // returned, never null.
    if (ServerLink::ReplyFrame(attachedInfoStartOffset - SC_EnterRoom::kPackedSize, frame, length))
        ApplyEnterRoomSlots(msg, frame, length, *team);
    return team;
}

void PlayThenReset(zunda::UITweener* tween, bool forward)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Play(forward);
    tween->Reset();
}

void GoBackInLobby()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGotoBack();
}

AllStarRoomPanel* LobbyRoomPanel()
{
    return AllStarRoomPanelExt::LobbyPanel();
}
} // namespace

// ---- The room's line-up

void AllStarFormation::Ctor()
{
    // Takes the shared line-up, creating it if there is none yet, so m_TeamFormationInfo is set
    // before the first Load. The formation doesn't own it; ShownTeam does.
    m_State = AllStarFormationState::NONE;
    if (!ShownTeam())
        ShownTeam() = TeamFormation::New();
    m_TeamFormationInfo = ShownTeam().get();
}

// Visits the direct children of the formation parent that carry a FormationUIContent and skips the
// others. With activeOnly, children that are switched off are passed over and keep whatever focus
// or lock they had, which is why the clearing and locking passes ask for all of them.
template <class F> void AllStarFormation::ForEachSlot(bool activeOnly, F&& f)
{
    if (!brask::IsAlive(m_FormationParentObj.Get()))
        return;
    brask::Ref<Transform> parent = m_FormationParentObj->get_transform();
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        brask::Ref<GameObject> child = brask::Ref<Transform>(parent->GetChild(i))->get_gameObject();
        if (activeOnly && !child->get_activeSelf())
            continue;
        if (FormationUIContent* slot = child->GetComponent<FormationUIContent>(); brask::IsAlive(slot))
            f(slot);
    }
}

// Finds a slot by its object name, position name plus index, such as "FW0" or "GK0". Renaming
// those objects in the scene makes this return null, and callers then skip the slot silently.
FormationUIContent* AllStarFormation::Slot(eChPosition pos, int32_t idx)
{
    if (!brask::IsAlive(m_FormationParentObj.Get()))
        return nullptr;
    brask::Ref<Transform> child =
        brask::Ref<Transform>(m_FormationParentObj->get_transform())->Find(S(PositionName(pos) + std::to_string(idx)));
    if (child == nullptr)
        return nullptr;
    FormationUIContent* slot = child->GetComponent<FormationUIContent>();
    return brask::IsAlive(slot) ? slot : nullptr;
}

// Rounds up, so 12.3 shows as 13 and 0.02 still shows as 1. Zero appears only when no time is
// left, and negative remainders are held at 0; the countdown relies on this to decide when to
// leave.
int32_t AllStarFormation::ShownSeconds(float remainSec)
{
    return std::max(0, static_cast<int32_t>(std::ceil(remainSec)));
}

// Takes over an entry reply, or forgets it on null. Null returns early and leaves the match, the
// partner and the receivers as they are; OnDisable removes the receivers itself before passing
// null.
void AllStarFormation::set_EnterRoomInfo(SC_EnterRoom* value)
{
    m_EnterRoomInfo = value;
    if (value == nullptr)
        return;
    SetMatchAndFriend(value->match_id, value->raid_level, value->hero_open == 1);
    if (value->my_reservation_index == kNoReservation)
        return;
    // Registered only for an entry with a reservation, since without one no join is sent and no
    // such reply is expected.
    ServerLink::RegMsgReceiver(kJoinReply, this);
    ServerLink::RegMsgReceiver(kJoinFailReply, this);
    eChPosition pos = eChPosition::NONE;
    int idx = -1;
    TeamFormation::ToFormationPosIdxFromServerIdx(static_cast<uint8_t>(value->my_reservation_index), pos, idx);
    // Focus comes before the lock, because the lock is derived from it: each slot that isn't
    // focused gets locked. Swapping the two calls would lock slots by the focus of an earlier
    // room.
    FormationFocusOn(pos, idx);
    LockAllFormationsExcludeFocused();
}

// Hands the card list this formation's callbacks again whenever it is enabled, and starts without
// a selected card. The callbacks hold a plain pointer to this object.
void AllStarFormation::OnEnable()
{
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->ServeLineUp([this](CardListUIContent* item) { OnClickListContent(item); },
                                  [this](eSortCategory category) { OnListUISorted(category); });
    m_CurSelCardListContent = nullptr;
}

// Undoes what a visit to the room set up, whichever way it ended. Receivers are removed even if
// none were registered, as in creation. The match, the partner and the line-up pointer are kept.
void AllStarFormation::OnDisable()
{
    ServerLink::DeregMsgReceiver(kJoinReply, this);
    ServerLink::DeregMsgReceiver(kJoinFailReply, this);
    // Stops the countdown, which would otherwise go on after the room is left and call
    // BackBtnClick at zero.
    StopAllCoroutines();
    m_RemainTimeSec = 0;
    FormationFocusOff();
    if (brask::IsAlive(m_CardManagePopupUI.Get()) && m_CardManagePopupUI->get_IsOpened())
        m_CardManagePopupUI->Close(false, true);
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->UncheckAll();
    set_EnterRoomInfo(nullptr);
    if (brask::IsAlive(m_FriendContent.Get()))
        m_FriendContent->set_CardInfo(nullptr);
}

// Shows a line-up without changing it: isByPlayer is false throughout, so nothing is written back
// to the model. A null line-up empties all the slots and sets no ace. The pointer is kept, so
// formInfo must outlive its use here or be replaced by another Load.
void AllStarFormation::Load(TeamFormation* formInfo)
{
    m_TeamFormationInfo = formInfo;
    for (const eChPosition pos : kLinePositions)
        LoadPos(formInfo, pos);
    if (formInfo != nullptr)
        SetAce(formInfo->get_AcePosition(), formInfo->get_AceFormationIdx(), true, false);
}

void AllStarFormation::LoadPos(TeamFormation* formInfo, eChPosition pos)
{
    for (int32_t idx = 0; idx < SlotsOf(pos); ++idx)
        SetCardInFormation(formInfo != nullptr ? RawOf(formInfo->GetCard(pos, idx)) : nullptr, pos, idx, false);
}

// Looks up the raid row and builds the partner's card from it, taking the hero or the supporter by
// isHero. A missing database and a row of another kind end the same way: no match, no partner, and
// a log line.
void AllStarFormation::SetMatchAndFriend(int32_t matchID, int32_t raidLv, bool isHero)
{
    DBManager* db = DBManager::get_Instance();
    m_MatchInfo = brask::IsAlive(db) ? As<RMatch>(db->GetGameMatch(matchID)) : nullptr;
    if (m_MatchInfo == nullptr)
    {
        // Rooms are made for raid rows only: without one there is no partner to show.
        KestoEngine::Debug::Log(
            S("The all-star room's match " + std::to_string(matchID) + " is no raid match; the room shows no partner"));
        m_FriendInfo = nullptr;
        return;
    }
    // The level is set on the row held in m_MatchInfo, the same object that OnClickContent later
    // passes to the pre-match view.
    m_MatchInfo->SetRaidLv(raidLv);
    InvenCard* partner =
        InvenCard::New(0, isHero ? m_MatchInfo->get_match_hero() : m_MatchInfo->get_match_supporter(),
                       static_cast<uint16_t>(raidLv), 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    m_FriendInfo = FriendInfo::New(isHero ? FriendState::VIRTUAL_HERO : FriendState::VIRTUAL_NORMAL, partner);
    if (brask::IsAlive(m_FriendContent.Get()))
    {
        m_FriendContent->set_CardInfo(partner);
        m_FriendContent->set_IsHero(isHero);
    }
}

// Redraws the title, the notice and the timer from m_State and m_MatchInfo, so both must be set
// first. Any state other than CREATE gets the wording for entering and keeps the previous-scene
// button visible.
void AllStarFormation::OnChangeState()
{
    const bool create = m_State == AllStarFormationState::CREATE;
    if (brask::IsAlive(m_PrevSceneBtn.Get()))
        brask::Ref<GameObject>(m_PrevSceneBtn->get_gameObject())->SetActive(!create);
    DBManager* db = DBManager::get_Instance();
    brask::String* raidName =
        m_MatchInfo != nullptr && brask::IsAlive(db) ? db->GetText(m_MatchInfo->get_match_na_id_Symbol()) : S("");
    // With no match the name is empty, and the title is just "/" and the mode's text.
    boxes::SetLabel(
        m_TitleLabel.Get(),
        S(FormatValues("{0}/{1}", raidName->ToUTF8(),
                       boxes::Text(S(create ? "ui_rmatch_team_maker" : "ui_rmatch_team_enter"))->ToUTF8())));
    boxes::SetLabel(m_NoticeBoxLabel.Get(),
                    boxes::Text(S(create ? "ui_rmatch_ace_deploy" : "ui_rmatch_position_deploy")));
    const bool join = m_State == AllStarFormationState::JOIN;
    if (brask::IsAlive(m_RemainTimeObj.Get()))
        m_RemainTimeObj->SetActive(join);
    if (join && brask::IsAlive(m_RemainTimeObj.Get()))
    {
        // The time must be set before the routine starts, because the routine ends at once when it
        // finds 0 or less. The label is written here as well, so that it doesn't show an old
        // number until the first step.
        m_RemainTimeSec = c_fJoinSeconds;
        boxes::SetLabel(m_RemainTimeLabel.Get(), S(std::to_string(ShownSeconds(c_fJoinSeconds))));
        StartCoroutine(UpdateRemainTimeRoutine());
    }
}

brask::Enumerator AllStarFormation::UpdateRemainTimeRoutine()
{
    if (m_RemainTimeSec <= 0)
        co_return;
    // Waits one step before the first subtraction, so no time is taken off in the call that starts
    // the routine.
    co_yield KestoEngine::WaitForFixedUpdate::New();
    while (true)
    {
        m_RemainTimeSec -= KestoEngine::Time::get_fixedDeltaTime();
        const int32_t seconds = ShownSeconds(m_RemainTimeSec);
        boxes::SetLabel(m_RemainTimeLabel.Get(), S(std::to_string(seconds)));
        if (seconds == 0)
        {
            BackBtnClick();
            co_return;
        }
        co_yield KestoEngine::WaitForFixedUpdate::New();
    }
}

// Leaves a room being joined, by the button or when the time runs out. The server is told first,
// while m_EnterRoomInfo still holds the room's id, because going back may disable this object and
// OnDisable clears it. In other states it does nothing.
void AllStarFormation::BackBtnClick()
{
    if (m_State != AllStarFormationState::JOIN)
        return;
    if (m_EnterRoomInfo != nullptr)
    {
        CS_AllStarJoinCancel* cancel = CS_AllStarJoinCancel::New();
        cancel->room_sid = m_EnterRoomInfo->room_sid;
        ServerLink::ReqSendMsg(cancel, false);
    }
    GoBackInLobby();
}

// Remembers the clicked card and opens its popup with the action that fits the state: select for a
// join, automatic placing for a creation. The selection is stored before the checks, so a dead
// item also replaces the previous one.
void AllStarFormation::OnClickListContent(CardListUIContent* listContent)
{
    m_CurSelCardListContent = listContent;
    CardManagePopupUI* popup = m_CardManagePopupUI.Get();
    if (!brask::IsAlive(listContent) || !brask::IsAlive(popup))
        return;
    if (m_State == AllStarFormationState::JOIN)
    {
        popup->ResetPos(false);
        popup->Open(
            listContent->get_CardInfo(), boxes::Text(S("ui_ch_button_select")), [this] { OnSelectCard(); }, true,
            nullptr);
    }
    else if (m_State == AllStarFormationState::CREATE)
    {
        // Focus has to be given before the popup opens, since its action ends in OnClickContent,
        // which refuses an unfocused slot. The last callback takes the focus away again.
        FormationFocusOnAvailablePos(eChPosition::NONE);
        popup->ResetPos(true);
        popup->Open(
            listContent->get_CardInfo(), boxes::Text(S("ui_ch_button_auto_deploy")),
            [this, listContent] { AutoDeployCard(listContent); }, true, [this] { FormationFocusOff(); });
    }
}

// Places the card at the first free position the line-up offers for it, by acting as if the player
// had clicked that slot. All the checks of OnClickContent therefore apply here too. If no position
// is free, pos stays NONE or idx stays -1 and nothing happens.
void AllStarFormation::AutoDeployCard(CardListUIContent* listContent)
{
    if (!brask::IsAlive(listContent) || listContent->get_CardInfo() == nullptr || m_TeamFormationInfo == nullptr)
        return;
    eChPosition pos = eChPosition::NONE;
    int idx = -1;
    m_TeamFormationInfo->GetFirstAvailablePosIdx(listContent->get_CardInfo()->get_CharInfo(), pos, idx, false);
    if (pos == eChPosition::NONE || idx == -1)
        return;
    if (FormationUIContent* slot = Slot(pos, idx))
        OnClickContent(brask::Ref<GameObject>(slot->get_gameObject()).Get());
}

// Finishes a creation: puts the selected card in the clicked slot, makes it the ace, closes this
// panel and opens the pre-match view with the line-up. It needs the CREATE state, a focused slot
// and a live selection; otherwise the click is ignored.
void AllStarFormation::OnClickContent(GameObject* formContentObj)
{
    if (m_State != AllStarFormationState::CREATE || !brask::IsAlive(formContentObj))
        return;
    FormationUIContent* slot = formContentObj->GetComponent<FormationUIContent>();
    if (!brask::IsAlive(slot) || !slot->get_IsFocused() || !brask::IsAlive(m_CurSelCardListContent.Get()))
        return;
    // The card goes in first because SetAce reads it back from the slot. Both calls come before
    // the popup closes and FormationFocusOff runs, as the latter clears m_CurSelCardListContent.
    SetCardInFormation(m_CurSelCardListContent->get_CardInfo(), slot->m_Position, slot->m_Index, true);
    SetAce(slot->m_Position, slot->m_Index, true, true);
    if (brask::IsAlive(m_CardManagePopupUI.Get()) && m_CardManagePopupUI->get_IsOpened())
        m_CardManagePopupUI->Close(false, false);
    FormationFocusOff();
    if (AllStarRoomPanel* panel = LobbyRoomPanel())
        panel->Close();
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    // The match, partner and line-up are still set at this point even if closing has already
    // disabled the formation, since OnDisable doesn't touch them. The view is opened by a call
    // that also accepts a null view.
    MainBattleTeamFormationViewExt::SetViewSafe(lobby != nullptr ? lobby->get_teamformationView() : nullptr,
                                                eCONTENT::ALLSTAR, eCHAPTER::ALLSTAR, nullptr, m_MatchInfo.Get(),
                                                m_FriendInfo.Get(), m_TeamFormationInfo, true, S(""));
}

// Asks for confirmation before joining. The answer's handler is given by name, so the string must
// match the name registered for OnSelectCardConfirm in Register.
void AllStarFormation::OnSelectCard()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxYN_AllStar.Get()))
        return;
    boxes->MsgBoxYN_AllStar->Open(boxes::ActionOf(this, StaticClass(), "OnSelectCardConfirm"),
                                  S("ui_rmatch_player_select"), S("ui_rmatch_confirm"));
}

void AllStarFormation::OnSelectCardConfirm()
{
    // Checked again because the selection or the room may have gone while the question was open:
    // OnDisable clears both.
    if (!brask::IsAlive(m_CurSelCardListContent.Get()) || m_CurSelCardListContent->get_CardInfo() == nullptr ||
        m_EnterRoomInfo == nullptr || m_EnterRoomInfo->my_reservation_index == kNoReservation)
        return;
    CS_AllStarJoin* join = CS_AllStarJoin::New();
    join->room_sid = m_EnterRoomInfo->room_sid;
    join->card_sid = m_CurSelCardListContent->get_CardInfo()->get_Handle();
    // The position is sent back in the server's own numbering, as it came in the entry reply, not
    // as the position and index shown on screen.
    join->reserved_join_pos = static_cast<uint8_t>(m_EnterRoomInfo->my_reservation_index);
    ServerLink::ReqSendMsg(join, false);
}

// The join was accepted, so the room is left without BackBtnClick, which would send a cancel.
void AllStarFormation::OnRecv_SC_AllStarJoin(SC_AllStarJoin*)
{
    GoBackInLobby();
}

void AllStarFormation::OnRecv_SC_AllStarJoinFail(SC_AllStarJoinFail*) {}

// Always updates the slot's view, and writes the card into the line-up only when isByPlayer is
// set. Loading passes false, as the card has just come from that line-up. A slot missing from the
// scene skips both.
void AllStarFormation::SetCardInFormation(InvenCard* card, eChPosition pos, int32_t idx, bool isByPlayer)
{
    FormationUIContent* slot = Slot(pos, idx);
    if (slot == nullptr)
        return;
    slot->set_CardInfo(card);
    if (brask::IsAlive(m_CardListUI.Get()))
        slot->PrintCategory(m_CardListUI->get_SortCategory());
    if (isByPlayer && m_TeamFormationInfo != nullptr)
        m_TeamFormationInfo->SetCard(InvenCardRef(card), pos, idx);
}

void AllStarFormation::SetAce(eChPosition pos, int32_t idx, bool flag, bool isByPlayer)
{
    if (pos == eChPosition::NONE || idx == -1)
        return;
    FormationUIContent* slot = Slot(pos, idx);
    if (slot == nullptr)
        return;
    slot->set_IsAce(flag);
    // The line-up's ace is set as a card, the one now shown in the slot, not as a position. An
    // empty slot would pass a null card.
    if (isByPlayer && m_TeamFormationInfo != nullptr)
        m_TeamFormationInfo->set_Ace(InvenCardRef(slot->get_CardInfo()));
}

// Gives the focus to one slot and takes it from the other active ones in the same pass. No match
// for pos and idx leaves all active slots unfocused.
void AllStarFormation::FormationFocusOn(eChPosition pos, int32_t idx)
{
    ForEachSlot(
        true, [&](FormationUIContent* slot) { slot->set_IsFocused(slot->m_Position == pos && slot->m_Index == idx); });
}

void AllStarFormation::LockAllFormationsExcludeFocused()
{
    ForEachSlot(false, [](FormationUIContent* slot) { slot->set_IsLock(!slot->get_IsFocused()); });
}

// Also drops the selected card, so code that still needs it must read it before calling this.
// Inactive slots are cleared too, so no focus or lock carries over to the next room.
void AllStarFormation::FormationFocusOff()
{
    m_CurSelCardListContent = nullptr;
    ForEachSlot(false, [](FormationUIContent* slot) {
        slot->set_IsFocused(false);
        slot->set_IsLock(false);
    });
}

void AllStarFormation::FormationFocusOnAvailablePos(eChPosition)
{
    // In a room any card may take any position.
    ForEachSlot(true, [](FormationUIContent* slot) { slot->set_IsFocused(true); });
}

void AllStarFormation::OnListUISorted(eSortCategory)
{
    if (!brask::IsAlive(m_CardListUI.Get()))
        return;
    // The category is read from the list, not taken from the parameter, so the slots show what the
    // list currently sorts by.
    const eSortCategory category = m_CardListUI->get_SortCategory();
    ForEachSlot(true, [&](FormationUIContent* slot) {
        if (slot->get_CardInfo() != nullptr)
            slot->PrintCategory(category);
    });
    if (brask::IsAlive(m_FriendContent.Get()))
        m_FriendContent->PrintCategory(category);
}

// ---- The panel

void AllStarRoomPanel::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    // Only the first part reports the end of closing, so OnEndClose runs for one part and not for
    // each. The handler is found by its registered name.
    if (m_ComeOutObjList != nullptr && m_ComeOutObjList->get_Count() > 0)
        if (SimpleComeOutBehaviour* first = m_ComeOutObjList->get_Item(0).Get(); brask::IsAlive(first))
            first->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "OnEndClose"));
}

void AllStarRoomPanel::OnEndClose()
{
    get_gameObject()->SetActive(false);
}

// The object is switched on before its parts are played. Init isn't called here; both opening
// paths call it beforehand.
void AllStarRoomPanel::Open()
{
    get_gameObject()->SetActive(true);
    for (int32_t i = 0; m_ComeOutObjList != nullptr && i < m_ComeOutObjList->get_Count(); ++i)
        if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
            part->setOpen();
    for (int32_t i = 0; m_TwAlphaObjList != nullptr && i < m_TwAlphaObjList->get_Count(); ++i)
        PlayThenReset(m_TwAlphaObjList->get_Item(i).Get(), true);
    if (brask::IsAlive(m_Formation.Get()) && brask::IsAlive(m_Formation->m_CardListUI.Get()))
        PlayThenReset(m_Formation->m_CardListUI->GetComponent<zunda::TweenPosition>(), true);
}

// Starts the closing animations and returns while the object is still on; OnEndClose switches it
// off when the first part has finished. Init runs first so that this callback is in place even if
// the panel was never opened through its own paths.
void AllStarRoomPanel::Close()
{
    Init();
    for (int32_t i = 0; m_ComeOutObjList != nullptr && i < m_ComeOutObjList->get_Count(); ++i)
        if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
            part->setClose();
    for (int32_t i = 0; m_TwAlphaObjList != nullptr && i < m_TwAlphaObjList->get_Count(); ++i)
        PlayThenReset(m_TwAlphaObjList->get_Item(i).Get(), false);
    if (brask::IsAlive(m_Formation.Get()) && brask::IsAlive(m_Formation->m_CardListUI.Get()))
        PlayThenReset(m_Formation->m_CardListUI->GetComponent<zunda::TweenPosition>(), false);
}

// Only sends the entry request; the panel appears when OnRecv_SC_EnterRoom gets the reply. Without
// room info the stored info is reset and nothing is sent.
void AllStarRoomPanel::OpenForJoinRoom(std::optional<BasicAllStarRoomInfo> roomInfo)
{
    Init();
    m_HasRoomInfo = roomInfo.has_value();
    m_RoomInfo = roomInfo.value_or(BasicAllStarRoomInfo{});
    if (!roomInfo)
        return;
    // Registered before sending, so the receiver is in place whenever the reply arrives.
    ServerLink::RegMsgReceiver(kEnterRoomReply, this);
    ServerLink::ReqSendMsg(BuildEnterRoom(roomInfo->room_sid, kJoinEntryFlag), false);
}

// Shows the room once its entry reply is in. A reply with another flag returns before the receiver
// is removed, so the one this panel waits for can still come.
void AllStarRoomPanel::OnRecv_SC_EnterRoom(SC_EnterRoom* msg, int32_t attachedInfoStartOffset)
{
    // The own room's entry (flag 1) is the room list's.
    if (msg == nullptr || msg->flag != kJoinEntryFlag)
        return;
    ShownTeam() = TeamOfEntry(*msg, attachedInfoStartOffset);
    ServerLink::DeregMsgReceiver(kEnterRoomReply, this);
    Open();
    if (!brask::IsAlive(m_Formation.Get()))
        return;
    // Load must follow the replacement of the shared line-up, because until then the formation
    // points at the former one. set_EnterRoomInfo then finds the match whose name OnChangeState
    // puts in the title, and the state must be JOIN by then for the timer to start.
    m_Formation->Load(ShownTeam().get());
    m_Formation->set_EnterRoomInfo(msg);
    m_Formation->m_State = AllStarFormationState::JOIN;
    m_Formation->OnChangeState();
}

// Needs no server reply: it opens at once with a new line-up and the given match. As in joining,
// the match and the state are set before OnChangeState.
void AllStarRoomPanel::OpenForCreateRoom(int32_t matchID, int32_t raidLv, bool isHero)
{
    Init();
    Open();
    if (!brask::IsAlive(m_Formation.Get()))
        return;
    ShownTeam() = TeamFormation::New();
    m_Formation->Load(ShownTeam().get());
    m_Formation->SetMatchAndFriend(matchID, raidLv, isHero);
    m_Formation->m_State = AllStarFormationState::CREATE;
    m_Formation->OnChangeState();
}

// ---- Opening whether loaded or not

namespace
{
// Runs the opening on the panel now, or on the panel the all-star sub-scene hands over once loaded.
template <class Opening> void OpenSafe(AllStarRoomPanel* panel, Opening opening)
{
    if (brask::IsAlive(panel))
    {
        opening(panel);
        return;
    }
    // The opening is copied into the callback because it runs after this function has returned. It
    // is stored before the load is requested, so it is there when the sub-scene finishes. With no
    // lobby menu running, nothing is loaded here.
    SubSceneCard::OpenFunc(eSUBSCENE::ALLSTAR) = [opening](KestoEngine::ZedaDurerurod* screen) {
        if (AllStarRoomPanel* loaded = As<AllStarRoomPanel>(screen))
            opening(loaded);
    };
    ModesLobby* menu = ModesLobby::Running();
    if (menu != nullptr)
        menu->LoadSubScene(eSUBSCENE::ALLSTAR, menu->get_MainSceneRootTrans());
}
} // namespace

void AllStarRoomPanelExt::OpenForJoinRoomSafe(AllStarRoomPanel* panel, const BasicAllStarRoomInfo& roomInfo)
{
    // Captures the room info by value; the caller's reference may be gone when a deferred opening
    // runs.
    OpenSafe(panel, [roomInfo](AllStarRoomPanel* p) { p->OpenForJoinRoom(roomInfo); });
}

void AllStarRoomPanelExt::OpenForCreateRoomSafe(AllStarRoomPanel* panel, int32_t matchID, int32_t raidLv, bool isHero)
{
    OpenSafe(panel, [matchID, raidLv, isHero](AllStarRoomPanel* p) { p->OpenForCreateRoom(matchID, raidLv, isHero); });
}

// Returns null when there is no lobby, no live screen of that name, or the screen is of another
// class, so callers must check the result.
AllStarRoomPanel* AllStarRoomPanelExt::LobbyPanel()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = lobby != nullptr ? lobby->GetScreen("AllStarRoomPanel") : nullptr;
    return brask::IsAlive(screen) ? As<AllStarRoomPanel>(screen) : nullptr;
}

// ---- Registration

void AllStarFormation::Register(brask::ClassBuilder<AllStarFormation>& c)
{
    using Self = AllStarFormation;
    // The method names here are also used as strings elsewhere: OnSelectCard looks up
    // "OnSelectCardConfirm", and the two OnRecv_ names follow the message classes they receive.
    // Renaming one means changing both places.
    c.Name("", "AllStarFormation")
        .Constructor(&Self::Ctor)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_CardManagePopupUI", &Self::m_CardManagePopupUI)
        .Field("m_FormationParentObj", &Self::m_FormationParentObj)
        .Field("m_FriendContent", &Self::m_FriendContent)
        .Field("m_PrevSceneBtn", &Self::m_PrevSceneBtn)
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_NoticeBoxLabel", &Self::m_NoticeBoxLabel)
        .Field("m_RemainTimeObj", &Self::m_RemainTimeObj)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_CurSelCardListContent", &Self::m_CurSelCardListContent, BRASK_FIELD_PRIVATE)
        .Field("m_EnterRoomInfo", &Self::m_EnterRoomInfo, BRASK_FIELD_PRIVATE)
        .Field("m_RemainTimeSec", &Self::m_RemainTimeSec, BRASK_FIELD_PRIVATE)
        .Field("m_FriendInfo", &Self::m_FriendInfo, BRASK_FIELD_PRIVATE)
        .Field("m_MatchInfo", &Self::m_MatchInfo, BRASK_FIELD_PRIVATE)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnChangeState", &Self::OnChangeState)
        .Method("OnClickContent", &Self::OnClickContent)
        .Method("OnSelectCard", &Self::OnSelectCard)
        .Method("OnSelectCardConfirm", &Self::OnSelectCardConfirm)
        .Method("OnRecv_SC_AllStarJoin", &Self::OnRecv_SC_AllStarJoin)
        .Method("OnRecv_SC_AllStarJoinFail", &Self::OnRecv_SC_AllStarJoinFail)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("FormationFocusOff", &Self::FormationFocusOff);
}

void AllStarRoomPanel::Register(brask::ClassBuilder<AllStarRoomPanel>& c)
{
    using Self = AllStarRoomPanel;
    // "OnEndClose" must stay registered under this name, as Init builds the closing callback from
    // it.
    c.Name("", "AllStarRoomPanel")
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_TwAlphaObjList", &Self::m_TwAlphaObjList)
        .Field("m_Formation", &Self::m_Formation)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Method("Init", &Self::Init)
        .Method("Open", &Self::Open)
        .Method("Close", &Self::Close)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnRecv_SC_EnterRoom", &Self::OnRecv_SC_EnterRoom);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterAllStarRoomPanelClasses()
{
    brask::ClassOf<AllStarFormation>();
    brask::ClassOf<AllStarRoomPanel>();
}
} // namespace game
