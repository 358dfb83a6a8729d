#pragma once
// The game connection as the player's state reaches it: NetworkManager.IsActivated and
// NetworkManager.ReqSendMsg. The connection lives above this library, so it installs itself here
// when it wakes; until then the connection counts as not activated and nothing is sent.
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
} // namespace ServerLink
} // namespace game
