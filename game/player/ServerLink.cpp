/*
 * Forwards calls to the connection through function pointers, so code below the connection can use
 * it without linking to it. There are two independent sets: the single pointers filled by the
 * outer Install functions, and the Road table that the functions in Screens use. Every forwarder
 * tests its pointer first, so a call made before installation does nothing or returns false, null
 * or zero. The frame helpers add bounds checks on top of the receive buffer.
 */
#include "game/player/ServerLink.h"

namespace game::ServerLink
{
namespace
{
// Null until installed; as constant-initialized globals they can be tested even during program
// start.
IsActivatedFn s_IsActivated = nullptr;
ReqSendMsgFn s_ReqSendMsg = nullptr;
InitializeFn s_Initialize = nullptr;
RegMsgReceiverFn s_RegMsgReceiver = nullptr;
DeregMsgReceiverFn s_DeregMsgReceiver = nullptr;
RecvBufFn s_RecvBuf = nullptr;
TurnOnWaitUIFn s_TurnOnWaitUI = nullptr;
GuestBindFn s_GuestBind = nullptr;
CountryFn s_Country = nullptr;
ServerTimeOffsetFn s_ServerTimeOffset = nullptr;
} // namespace

void Install(IsActivatedFn isActivated, ReqSendMsgFn reqSendMsg)
{
    // Sets only these two pointers; the other calls stay inactive until their own install
    // functions run.
    s_IsActivated = isActivated;
    s_ReqSendMsg = reqSendMsg;
}

bool IsActivated()
{
    return s_IsActivated != nullptr && s_IsActivated();
}

bool ReqSendMsg(NetMessage* msg, bool bDirect)
{
    // The result is the connection's own answer, so false covers both no connection and a refused
    // request.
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
    // Zeroed first, so the null result always comes with length 0 and not with the caller's old
    // value.
    length = 0;
    return s_RecvBuf != nullptr ? s_RecvBuf(length) : nullptr;
}

bool FrameAt(const uint8_t* buffer, size_t bufferLength, int32_t frameStart, const uint8_t*& frame, size_t& length)
{
    // The sign is tested before the cast, since a negative start would become a huge size_t. A
    // start equal to the buffer length is refused too, so a successful result has at least one
    // byte. On false, frame and length are left unchanged.
    if (buffer == nullptr || frameStart < 0 || static_cast<size_t>(frameStart) >= bufferLength)
        return false;
    // With a 100-byte buffer and frameStart 40, the frame begins at byte 40 and length is 60. The
    // frame points into the buffer without copying, so it is valid only as long as the buffer's
    // contents are.
    frame = buffer + frameStart;
    length = bufferLength - static_cast<size_t>(frameStart);
    return true;
}

bool ReplyFrame(int32_t frameStart, const uint8_t*& frame, size_t& length)
{
    size_t bufferLength = 0;
    const uint8_t* buffer = RecvBuf(bufferLength);
    // Without a connection the buffer is null, and FrameAt returns false.
    return FrameAt(buffer, bufferLength, frameStart, frame, length);
}

void InstallScreenExtras(TurnOnWaitUIFn turnOnWaitUI, GuestBindFn guestBind, CountryFn country,
                         ServerTimeOffsetFn serverTimeOffset)
{
    s_TurnOnWaitUI = turnOnWaitUI;
    s_GuestBind = guestBind;
    s_Country = country;
    s_ServerTimeOffset = serverTimeOffset;
}

void TurnOnWaitUI(bool on, eWaitID waitId)
{
    if (s_TurnOnWaitUI != nullptr)
        s_TurnOnWaitUI(on, waitId);
}

void GuestBind()
{
    if (s_GuestBind != nullptr)
        s_GuestBind();
}

brask::String* Country()
{
    return s_Country != nullptr ? s_Country() : nullptr;
}

int64_t ServerTimeOffsetTicks()
{
    return s_ServerTimeOffset != nullptr ? s_ServerTimeOffset() : 0;
}

namespace Screens
{
namespace
{
// Value-initialized, so every entry is null until Install.
Road s_Road{};
} // namespace

void Install(const Road& road)
{
    // Replaces the whole table: an entry left null in the new road turns its call off, even if the
    // earlier road had it.
    s_Road = road;
}

bool Reachable()
{
    return s_Road.reachable != nullptr && s_Road.reachable();
}

bool ReqSendMsg(NetMessage* msg, bool bDirect)
{
    // Uses the road's entry and not the outer ReqSendMsg, whose pointer is installed separately.
    return s_Road.reqSendMsg != nullptr && s_Road.reqSendMsg(msg, bDirect);
}

void RegMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver)
{
    if (s_Road.regMsgReceiver != nullptr)
        s_Road.regMsgReceiver(msgCmd, receiver);
}

void DeregMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver)
{
    if (s_Road.deregMsgReceiver != nullptr)
        s_Road.deregMsgReceiver(msgCmd, receiver);
}

void Initialize()
{
    if (s_Road.initialize != nullptr)
        s_Road.initialize();
}

void CarryOut(const ReplyOutcomes& out)
{
    if (s_Road.carryOut != nullptr)
        s_Road.carryOut(out);
}

void ReqBossPoint(std::optional<bool> bCompleteCoolTm)
{
    if (s_Road.reqBossPoint != nullptr)
        s_Road.reqBossPoint(bCompleteCoolTm);
}

bool IsTmReqMainPageMsgs()
{
    return s_Road.isTmReqMainPageMsgs != nullptr && s_Road.isTmReqMainPageMsgs();
}

void ResetTmReqMainPageMsgs()
{
    if (s_Road.resetTmReqMainPageMsgs != nullptr)
        s_Road.resetTmReqMainPageMsgs();
}

void ClearTmReqMainPageMsgs()
{
    if (s_Road.clearTmReqMainPageMsgs != nullptr)
        s_Road.clearTmReqMainPageMsgs();
}

void SetServerTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second)
{
    // The date is built before the road is checked, so an out-of-range field raises even while no
    // connection is installed.
    SetServerClock(System::DateTime::New(year, month, day, hour, minute, second));
}

void SetServerClock(System::DateTime server)
{
    if (s_Road.setServerClock != nullptr)
        s_Road.setServerClock(server);
}

void SetActivated(bool value)
{
    if (s_Road.setActivated != nullptr)
        s_Road.setActivated(value);
}

void InitByName(brask::String* strNickName)
{
    if (s_Road.initByName != nullptr)
        s_Road.initByName(strNickName);
}

void SetReplyLimits(int32_t maxTimeout, int32_t retryCnt)
{
    if (s_Road.setReplyLimits != nullptr)
        s_Road.setReplyLimits(maxTimeout, retryCnt);
}
} // namespace Screens
} // namespace game::ServerLink
