#pragma once
// _NetworkManager: a minimal game-server client on a bare socket, kept beside NetworkManager for
// development: it connects to one address of the local network (the setting "RawServerIP",
// 127.0.0.1 when absent) on the game port, sends messages as they are (no cipher), and
// understands four replies of the login, each read from the start of one receive and only within
// the bytes received. Sends and receives complete on worker threads; their results (the log lines
// and the player state the replies write) are queued for the main thread, which runs them with
// RunQueued. Nothing in the game creates it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace System
{
class IAsyncResult;
}
namespace System::Net::Sockets
{
class Socket;
}

namespace game
{
class NetMessage;
using ByteArray = brask::Array<uint8_t>;

class _NetworkManager : public brask::Object
{
    BRASK_CLASS(_NetworkManager, brask::Object)
public:
    static constexpr int32_t c_nPort = 16230;
    static constexpr int32_t kRecvBufSize = 1024;
    static constexpr int32_t kUserIDSize = 40;
    static _NetworkManager* get_Instance() { return Singleton<_NetworkManager>::get_Instance(); }
    // The development server's address.
    static std::string c_strIP();

    brask::Ref<System::Net::Sockets::Socket> m_Sock;
    brask::Ref<ByteArray> m_SendBuf;
    brask::Ref<ByteArray> m_RecvBuf;
    brask::Ref<ByteArray> m_UserID;

    void Ctor();
    // m_UserID = the first non-empty hardware address of the machine's interfaces, as text.
    void Initialize();
    void ConnectToServer();
    void ReqClientToServer(NetMessage* Msg);
    void ProcSendComplete(System::IAsyncResult* ar);
    void ProcRecvComplete(System::IAsyncResult* ar);
    // The four replies, from `count` received bytes at the start of `RecvBuf`.
    static void ResponseLogin(const uint8_t* RecvBuf, size_t count);
    static void ResponseAllBasicData(const uint8_t* RecvBuf, size_t count);
    static void ResponseAllTeamData(const uint8_t* RecvBuf, size_t count);
    static void ResponseFlag(const uint8_t* RecvBuf, size_t count);

    // Main thread: runs the results queued by the completions, in order; their number.
    int32_t RunQueued();

private:
    static void Queue(std::function<void()> work);
    void BeginReceive();
};
} // namespace game
