#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"

#include "game/player/FriendInfo.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
std::vector<std::string>& MsgBoxYN_ReqFriendBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void MsgBoxYN_ReqFriendBehaviour::Open(FriendInfo* target, System::Action* onCloseWndFunc)
{
    m_Target = target;
    m_OnCloseWndFunc = onCloseWndFunc;
    get_gameObject()->SetActive(true);
    brask::String* nick = target != nullptr ? target->NickName.Get() : nullptr;
    Calls().push_back("Open " + (nick != nullptr ? nick->ToUTF8() : std::string()));
}

void MsgBoxYN_ReqFriendBehaviour::Register(brask::ClassBuilder<MsgBoxYN_ReqFriendBehaviour>& c)
{
    using Self = MsgBoxYN_ReqFriendBehaviour;
    c.Name("", "MsgBoxYN_ReqFriendBehaviour")
        .Field("m_Target", &Self::m_Target)
        .Field("m_OnCloseWndFunc", &Self::m_OnCloseWndFunc)
        .Method("Open", brask::Overload<void(FriendInfo*, System::Action*)>(&Self::Open));
}
} // namespace game
