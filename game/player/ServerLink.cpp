#include "game/player/ServerLink.h"

namespace game::ServerLink
{
namespace
{
IsActivatedFn s_IsActivated = nullptr;
ReqSendMsgFn s_ReqSendMsg = nullptr;
InitializeFn s_Initialize = nullptr;
RegMsgReceiverFn s_RegMsgReceiver = nullptr;
DeregMsgReceiverFn s_DeregMsgReceiver = nullptr;
RecvBufFn s_RecvBuf = nullptr;
} // namespace

void Install(IsActivatedFn isActivated, ReqSendMsgFn reqSendMsg)
{
    s_IsActivated = isActivated;
    s_ReqSendMsg = reqSendMsg;
}

bool IsActivated()
{
    return s_IsActivated != nullptr && s_IsActivated();
}

bool ReqSendMsg(NetMessage* msg, bool bDirect)
{
    return s_ReqSendMsg != nullptr && s_ReqSendMsg(msg, bDirect);
}
void InstallInitialize(InitializeFn initialize)
{
    s_Initialize = initialize;
}

void Initialize()
{
    if (s_Initialize != nullptr)
        s_Initialize();
}

void InstallRegMsgReceiver(RegMsgReceiverFn regMsgReceiver)
{
    s_RegMsgReceiver = regMsgReceiver;
}

void RegMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver)
{
    if (s_RegMsgReceiver != nullptr)
        s_RegMsgReceiver(msgCmd, receiver);
}

void InstallReceiverExtras(DeregMsgReceiverFn deregMsgReceiver, RecvBufFn recvBuf)
{
    s_DeregMsgReceiver = deregMsgReceiver;
    s_RecvBuf = recvBuf;
}

void DeregMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver)
{
    if (s_DeregMsgReceiver != nullptr)
        s_DeregMsgReceiver(msgCmd, receiver);
}

const uint8_t* RecvBuf(size_t& length)
{
    length = 0;
    return s_RecvBuf != nullptr ? s_RecvBuf(length) : nullptr;
}
} // namespace game::ServerLink
