#pragma once
// The game connection as the player's state and the boxes reach it: NetworkManager.IsActivated,
// NetworkManager.ReqSendMsg and NetworkManager.Initialize. The connection lives above this library, so it installs
// itself here when it wakes; until then the connection counts as not activated and nothing is sent.
namespace game
{
class NetMessage;

namespace ServerLink
{
using IsActivatedFn = bool (*)();
using ReqSendMsgFn = bool (*)(NetMessage* msg, bool bDirect);
void Install(IsActivatedFn isActivated, ReqSendMsgFn reqSendMsg);
bool IsActivated();
// False when nothing was sent (no connection installed, or the connection refused it).
bool ReqSendMsg(NetMessage* msg, bool bDirect);
// Resets the connection (nothing while none is installed).
using InitializeFn = void (*)();
void InstallInitialize(InitializeFn initialize);
void Initialize();
} // namespace ServerLink
} // namespace game
