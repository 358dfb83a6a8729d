#pragma once
// MsgBoxYN_ReqFriendBehaviour: the yes/no box offering a friend request to a player. Built so far:
// the player it is opened for, kept and written as a line to Calls, and the box shown, until the
// request itself comes with the friend screens.
#include <string>
#include <vector>

#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class FriendInfo;

class MsgBoxYN_ReqFriendBehaviour : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_ReqFriendBehaviour, MsgBoxYNBehaviour)
public:
    // Recorded as "Open <player's nickname>".
    void Open(FriendInfo* target, System::Action* onCloseWndFunc = nullptr);
    static std::vector<std::string>& Calls();

    brask::Ref<FriendInfo> m_Target;
    brask::Ref<System::Action> m_OnCloseWndFunc;
};
} // namespace game
