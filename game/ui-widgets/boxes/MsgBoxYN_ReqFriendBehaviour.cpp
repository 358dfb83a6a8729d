/*
 * Fills the friend box from one target and one caller reaction, then sends a friend request if the
 * player says yes. Open stores both, chooses the yes action and text keys by whether the target is
 * already a friend, and calls Render, which reads those fields. On yes, a new request goes through
 * RequestThenClose, which sends before it runs the reaction; for an existing friend the reaction
 * itself is the yes action. A null target is tolerated throughout: the card part is not drawn and
 * nothing is sent.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"

#include "game/cards/CardListUIContent.h"
#include "game/cards/CardStatCtrls.h"
#include "game/messages/Messages.gen.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/social/FriendMessages.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "zunda/UILabel.h"

namespace game
{
using brask::String;

void MsgBoxYN_ReqFriendBehaviour::Open(FriendInfo* target, System::Action* onCloseWndFunc)
{
    boxes::SetShown(this, true);
    m_OnCloseWndFunc = onCloseWndFunc;
    m_ReqTarget = target;
    // A null target counts as not yet a friend, so it takes the request branch; OnReqFriend then
    // returns without sending, and the reaction still runs.
    m_IsAlreadyFriend = brask::Ref<FriendInfo>(target) != nullptr && target->State == FriendState::ALREADY_FRIEND;
    if (m_IsAlreadyFriend)
    {
        // Friends already: yes only confirms; the no caption stays as it was.
        m_OnClickYesBtnFunc = onCloseWndFunc;
        m_YesTextID = String::New(c_DefaultYesTextID);
        m_DescID = String::Empty();
    }
    else
    {
        // The method is found by its name, so this string must match the one given in Register.
        m_OnClickYesBtnFunc = boxes::ActionOf(this, StaticClass(), "RequestThenClose");
        m_YesTextID = String::New("ui_friend_yes");
        m_NoTextID = String::New("ui_friend_no");
        m_DescID = String::New("ui_friend_apply");
    }
    // Comes last because Render reads the target, the friend flag and the text keys set above.
    Render();
}

void MsgBoxYN_ReqFriendBehaviour::Render()
{
    // The base draws first, so the nickname written below is what the title label ends up showing.
    MsgBoxYNBehaviour::Render();
    brask::Ref<FriendInfo> target = m_ReqTarget;
    if (target == nullptr)
        return;
    boxes::SetLabel(m_TitleLabel.Get(), target->NickName.Get());
    if (m_CardContent != nullptr)
    {
        m_CardContent->set_CardInfo(target->CardInfo.Get());
        m_CardContent->PrintCategory(eSortCategory::LV);
    }
    if (m_CardStatCtrls != nullptr)
        m_CardStatCtrls->Print(target->CardInfo.Get());
    // An existing friend shows 10 points, a new request 5.
    boxes::SetLabel(m_GetFpLabel.Get(),
                    boxes::TextWith("ui_friend_friendship_gain", m_IsAlreadyFriend ? c_FriendGain : c_RequestGain));
    // The translated text is a pattern with two values: holding 250 points, it is filled with 250
    // and the cap 10000.
    const std::string now = boxes::Text(String::New("ui_friend_friendship_now"))->ToUTF8();
    boxes::SetLabel(m_CurFpLabel.Get(), String::New(FormatValues(now, PlayerAssetManager::get_Instance().get_FP(),
                                                                 int64_t{c_MaxFriendPoints})));
}

void MsgBoxYN_ReqFriendBehaviour::RequestThenClose()
{
    OnReqFriend();
    // Held in a local, so a reaction that reopens the box and replaces the field does not disturb
    // the one being run.
    brask::Ref<System::Action> reaction = m_OnCloseWndFunc;
    boxes::Run(reaction.Get());
}

void MsgBoxYN_ReqFriendBehaviour::OnReqFriend()
{
    brask::Ref<FriendInfo> target = m_ReqTarget;
    if (target == nullptr)
        return;
    ServerLink::ReqSendMsg(BuildFriendRequest(target->SID), false);
    // The tutorial moves on only after a request was handed over, and only while the NORMAL
    // tutorial is in progress.
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL))
        tutorial.SetNextStep();
}

void MsgBoxYN_ReqFriendBehaviour::OnClickCloseBtn()
{
    // The caller's reaction runs before the base closes the box, so it must not count on the box
    // being closed already.
    brask::Ref<System::Action> reaction = m_OnCloseWndFunc;
    boxes::Run(reaction.Get());
    MsgBoxYNBehaviour::OnClickCloseBtn();
}

void MsgBoxYN_ReqFriendBehaviour::Register(brask::ClassBuilder<MsgBoxYN_ReqFriendBehaviour>& c)
{
    using Self = MsgBoxYN_ReqFriendBehaviour;
    c.Name("", "MsgBoxYN_ReqFriendBehaviour")
        .Field("m_CardContent", &Self::m_CardContent)
        .Field("m_CardStatCtrls", &Self::m_CardStatCtrls)
        .Field("m_GetFpLabel", &Self::m_GetFpLabel)
        .Field("m_CurFpLabel", &Self::m_CurFpLabel)
        .Field("m_ReqTarget", &Self::m_ReqTarget, BRASK_FIELD_FAMILY)
        .Field("m_IsAlreadyFriend", &Self::m_IsAlreadyFriend, BRASK_FIELD_FAMILY)
        .Field("m_OnCloseWndFunc", &Self::m_OnCloseWndFunc, BRASK_FIELD_FAMILY)
        .Method("Open", brask::Overload<void(FriendInfo*, System::Action*)>(&Self::Open))
        .Method("OnReqFriend", &Self::OnReqFriend)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("RequestThenClose", &Self::RequestThenClose, 0x0001 /* private */);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNReqFriendBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_ReqFriendBehaviour>();
}
} // namespace game
