#pragma once
// MsgBoxYN_ReqFriendBehaviour: the yes/no box showing another player (nickname over the title,
// lead card, its stats, the friendship points gained and held) and offering a friend request, or,
// when the two are already friends, only confirming. The caller's reaction runs once on every way
// the box goes away: with the request on yes, alone on no, the close button or the back key.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class CardListUIContent;
class CardStatCtrls;
class FriendInfo;

class MsgBoxYN_ReqFriendBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_ReqFriendBehaviour, MsgBoxYNBehaviour)
public:
    // The points a friendship gives, for friends and for a new request, and the cap shown.
    static constexpr int32_t c_FriendGain = 10;
    static constexpr int32_t c_RequestGain = 5;
    static constexpr int32_t c_MaxFriendPoints = 10000;

    brask::Ref<CardListUIContent> m_CardContent;
    brask::Ref<CardStatCtrls> m_CardStatCtrls;
    brask::Ref<zunda::UILabel> m_GetFpLabel;
    brask::Ref<zunda::UILabel> m_CurFpLabel;

protected:
    brask::Ref<FriendInfo> m_ReqTarget;
    bool m_IsAlreadyFriend;
    brask::Ref<System::Action> m_OnCloseWndFunc;

public:
    void Open(FriendInfo* target, System::Action* onCloseWndFunc = nullptr);
    void OnReqFriend();
    void OnClickCloseBtn() override;
    FriendInfo* get_ReqTarget() { return m_ReqTarget.Get(); }

protected:
    void Render() override;

private:
    // The yes action of a request: the request, then the caller's reaction.
    void RequestThenClose();
};
} // namespace game
