#pragma once
// The game connection as the player's state, the boxes and the screens reach it: NetworkManager.IsActivated,
// NetworkManager.ReqSendMsg and NetworkManager.Initialize, the receivers of replies, the wait indicator, the
// guest bind and the server's clock. The connection lives above the screens, so it installs itself here: its
// sending and receiving when it wakes (until then the connection counts as not activated and nothing is
// sent), the screen calls at the end as the program starts.
#include <cstddef>
#include <cstdint>
#include <optional> // the boss points' cool-time flag
#include <string>

#include "stand-ins/brask/ClassLibrary.h" // System::DateTime

namespace brask
{
class String;
}
namespace KestoEngine
{
class Object;
}

namespace game
{
class NetMessage;
struct ReplyOutcomes;

// Waits held on the indicator outside any request.
enum class eWaitID : int32_t
{
    NONE = 0,
    QEL_PELLOW = 4, // the platform's notices are showing
    CONNECT = 5,    // the connection procedure runs
};

namespace ServerLink
{
using IsActivatedFn = bool (*)();
using ReqSendMsgFn = bool (*)(NetMessage* msg, bool bDirect);
void Install(IsActivatedFn isActivated, ReqSendMsgFn reqSendMsg);
bool IsActivated();
// False when the request gets no answer: no connection installed, or the connection refused it
// (one of its command still awaited). A screen takes the state the answer needs only on true.
bool ReqSendMsg(NetMessage* msg, bool bDirect);
// Resets the connection (nothing while none is installed).
using InitializeFn = void (*)();
void InstallInitialize(InitializeFn initialize);
void Initialize();
// NetworkManager.RegMsgReceiver: the object gets the reply of that command before the
// connection's own handler (nothing while none is installed).
using RegMsgReceiverFn = void (*)(uint16_t msgCmd, KestoEngine::Object* receiver);
void InstallRegMsgReceiver(RegMsgReceiverFn regMsgReceiver);
void RegMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver);
// NetworkManager.DeregMsgReceiver and NetworkManager.RecvBuf (the bytes of the frame being
// delivered, from which a receiver reads a reply's attached records).
using DeregMsgReceiverFn = void (*)(uint16_t msgCmd, KestoEngine::Object* receiver);
using RecvBufFn = const uint8_t* (*)(size_t& length);
void InstallReceiverExtras(DeregMsgReceiverFn deregMsgReceiver, RecvBufFn recvBuf);
void DeregMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver);
// The receive buffer and its length; null (length 0) while no connection is installed.
const uint8_t* RecvBuf(size_t& length);
// The frame a reply with attached records came in: its start in a receive buffer (frameStart, the
// reply's attached-records offset less the reply's packed size) and the bytes from there to the
// buffer's end (the readers read no further than the frame's size field). False when the buffer
// holds no such start. ReplyFrame reads the receive buffer above.
bool FrameAt(const uint8_t* buffer, size_t bufferLength, int32_t frameStart, const uint8_t*& frame, size_t& length);
bool ReplyFrame(int32_t frameStart, const uint8_t*& frame, size_t& length);
// The frame of a reply of kind Msg from the start of its attached records, as a reply's handler
// gets it.
template <class Msg> bool ReplyFrameOf(int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    return ReplyFrame(attachedInfoStartOffset - Msg::kPackedSize, frame, length);
}
// NetworkManager.TurnOnWaitUI (a named wait on the indicator), GuestBindFlow.DovraGuestBind (binds the
// guest account to the platform's), NetworkManager.Country (the player's country code), the server clock's
// offset from the local one in ticks of 100 ns (NetworkManager.ServerTimeSpan). Each makes the connection
// on first use, as a read of NetworkManager.Instance does; in a program without the connection they do
// nothing (no country, offset 0).
using TurnOnWaitUIFn = void (*)(bool on, eWaitID waitId);
using GuestBindFn = void (*)();
using CountryFn = brask::String* (*)();
using ServerTimeOffsetFn = int64_t (*)();
void InstallScreenExtras(TurnOnWaitUIFn turnOnWaitUI, GuestBindFn guestBind, CountryFn country,
                         ServerTimeOffsetFn serverTimeOffset);
void TurnOnWaitUI(bool on, eWaitID waitId);
void GuestBind();
brask::String* Country();
int64_t ServerTimeOffsetTicks();

// The screens' road to the connection: what a screen, the login and the match ask of it. Unlike the
// calls above that the player's state and the boxes make, each of these makes the connection on first
// use, as a read of NetworkManager.Instance does (so a request before any connection waits for one);
// installed as the program starts, never taken back. Each does nothing (false) while no connection
// is installed, or once it is gone (the program shuts down).
namespace Screens
{
struct Road
{
    bool (*reachable)();
    ReqSendMsgFn reqSendMsg;
    RegMsgReceiverFn regMsgReceiver;
    DeregMsgReceiverFn deregMsgReceiver;
    InitializeFn initialize;
    void (*carryOut)(const ReplyOutcomes& out);
    void (*reqBossPoint)(std::optional<bool> bCompleteCoolTm);
    bool (*isTmReqMainPageMsgs)();
    void (*resetTmReqMainPageMsgs)();
    void (*clearTmReqMainPageMsgs)();
    void (*setServerClock)(System::DateTime server);
    void (*setActivated)(bool value);
    void (*initByName)(brask::String* strNickName);
    void (*setReplyLimits)(int32_t maxTimeout, int32_t retryCnt);
};
void Install(const Road& road);
// Whether the connection is there to take a call (made now when there was none).
bool Reachable();
bool ReqSendMsg(NetMessage* msg, bool bDirect);
void RegMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver);
void DeregMsgReceiver(uint16_t msgCmd, KestoEngine::Object* receiver);
// NetworkManager.Initialize: the connection reset (the option popup's re-login).
void Initialize();
// NetworkManager.CarryOut: the boxes, the follow-up requests and the screen calls a rule returned.
void CarryOut(const ReplyOutcomes& out);
// NetworkManager.ReqBossPoint, IsTmReqMainPageMsgs and ResetTmReqMainPageMsgs: the boss points and
// the main page's timed requests.
void ReqBossPoint(std::optional<bool> bCompleteCoolTm);
bool IsTmReqMainPageMsgs();
void ResetTmReqMainPageMsgs();
// NetworkManager.ClearTmReqMainPageMsgs for a reply outside the main page's own: the main page may
// ask again at once (the whole account arrived).
void ClearTmReqMainPageMsgs();
// NetworkManager.SetServerTime: the server's clock as a reply brings it (the local clock when they
// are close), from which ServerTimeOffsetTicks is then measured. SetServerTime raises
// ArgumentOutOfRangeException for a field out of its range, as DateTime does.
void SetServerTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second);
void SetServerClock(System::DateTime server);
// NetworkManager.IsActivated's setter and InitByName: the login's online switch and the PC test's
// account name.
void SetActivated(bool value);
void InitByName(brask::String* strNickName);
// NetworkManager.MaxTimeout and RetryCnt: the reply wait's limits from the patch list.
void SetReplyLimits(int32_t maxTimeout, int32_t retryCnt);
} // namespace Screens
} // namespace ServerLink
} // namespace game
