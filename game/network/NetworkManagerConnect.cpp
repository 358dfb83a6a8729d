// NetworkManager's connection procedure: the reachability probe of the content server, the
// bounded blocking connect over the class library's TCP client, automatic retries one second
// apart while the failure count stays within the retry count, then the retry box; at a connect
// the cipher pair goes back to its default keys, the kept start of a frame is dropped, receiving
// starts and the session key is awaited before the login of the chosen mode.
#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "game/core/UpdatePatchManager.h"
#include "game/core/Util.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/LoginRules.h" // BuildPing
#include "game/core/Cipher.h"
#include "game/network/FrameSplitter.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "stand-ins/brask/Sockets.h"
#include "stand-ins/uikit/Clock.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// Milliseconds of one poll of a connect attempt.
constexpr int32_t kPollMilliseconds = 1000;

// The game's and the chat's connections are each read by a coroutine of their own, one after the
// other in the same fixed step. The first to ask whether its socket is readable polls every
// connection's socket in one call and keeps the others' answers for that step: an idle frame
// makes one poll call instead of two, and none while nothing arrived on any of them since the
// last poll that found them quiet (the kernel signals each arrival). A kept answer is taken once,
// and only in the frame and step it was polled in; asked again, a socket is polled afresh.
class StepPoll
{
public:
    static bool Readable(System::Net::Sockets::Socket* socket)
    {
        const int32_t frame = KestoEngine::Time::get_frameCount();
        const float time = KestoEngine::Time::get_time();
        Place* places = Places();
        System::Net::Sockets::Socket* sockets[kSockets];
        int32_t own = -1;
        for (int32_t i = 0; i < kSockets; ++i)
        {
            sockets[i] = static_cast<System::Net::Sockets::Socket*>(places[i].socket.Target());
            if (sockets[i] == socket)
                own = i;
        }
        if (own >= 0 && places[own].answer >= 0 && s_Frame == frame && s_Time == time)
        {
            const int8_t answer = places[own].answer;
            places[own].answer = -1;
            return answer > 0;
        }
        if (own < 0)
        {
            // A free place, or the first one (its connection's answers are only missed, never
            // wrong).
            own = 0;
            for (int32_t i = kSockets - 1; i >= 0; --i)
                if (sockets[i] == nullptr)
                    own = i;
            places[own].socket = brask::GCHandle(socket, true);
            sockets[own] = socket;
        }
        int8_t states[kSockets];
        System::Net::Sockets::Socket::PollEachReadableNow(sockets, states, kSockets);
        s_Frame = frame;
        s_Time = time;
        for (int32_t i = 0; i < kSockets; ++i)
        {
            places[i].answer = i == own ? -1 : states[i];
            // A closed socket's connection is gone.
            if (states[i] < 0)
                places[i].socket.Reset();
        }
        if (states[own] < 0)
            brask::Throw<System::ObjectDisposedException>("System.Net.Sockets.Socket");
        return states[own] > 0;
    }

private:
    static constexpr int32_t kSockets = 4;
    // A socket is held weakly: a connection dropped without being closed is still collected, and
    // its descriptor closed, as before.
    struct Place
    {
        brask::GCHandle socket;
        int8_t answer = -1;
    };
    // Made once and kept for the process's life, so that no handle is freed after the runtime.
    static Place* Places()
    {
        static Place* places = new Place[kSockets];
        return places;
    }
    static inline int32_t s_Frame = -1;
    static inline float s_Time = -1.0f;
};
} // namespace

// The socket stream of a connection as the manager reads and writes it.
class SocketNetStream : public NetStream
{
    BRASK_CLASS(SocketNetStream, NetStream)
public:
    brask::Ref<System::Net::Sockets::NetworkStream> m_Stream;
    brask::Ref<System::Net::Sockets::Socket> m_Socket;

    // Bytes waiting, or the server closed or reset the connection (the read returns the end of
    // the stream or fails): either way a read returns at once. Waiting bytes make the socket
    // readable too, so one poll answers both, and the connections' sockets are polled together
    // (StepPoll): idle connections cost no system call in a frame. A closed stream still
    // reports itself as disposed.
    bool get_DataAvailable() override
    {
        if (m_Stream->m_Closed)
            return m_Stream->get_DataAvailable();
        return StepPoll::Readable(m_Socket.Get());
    }
    // The socket's answer would be 0 without a system call (no arrival noted on any connection
    // since the poll that found them all quiet, and this one open): it stays so while no socket
    // event moves the sockets' change count on.
    bool QuietTest(RestTest& test, void*& data) override
    {
        // Read before the look, so that an event during it moves the count past the one kept.
        const uint64_t changes = System::Net::Sockets::Socket::ChangeCount();
        if (m_Stream->m_Closed || !m_Socket->QuietSinceLastPoll())
            return false;
        test = &SocketsUnchanged;
        data = reinterpret_cast<void*>(static_cast<uintptr_t>(changes));
        return true;
    }
    static bool SocketsUnchanged(void* changes)
    {
        return reinterpret_cast<uintptr_t>(changes) == System::Net::Sockets::Socket::ChangeCount();
    }
    // Once bytes wait, the rest of an answer of several frames (written just after its first), or
    // the next answers, are waited for while they keep coming, so that one read takes them in.
    bool WaitForData(int32_t microSeconds, int32_t quietMicroseconds) override
    {
        if (m_Stream->m_Closed)
            return m_Stream->get_DataAvailable();
        if (!m_Socket->Poll(microSeconds, System::Net::Sockets::SelectMode::SelectRead))
            return false;
        constexpr int kMostSettles = 20;
        for (int32_t i = 0, count = m_Socket->get_Available(); i < kMostSettles; ++i)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(quietMicroseconds));
            const int32_t now = m_Socket->get_Available();
            if (now == count)
                break;
            count = now;
        }
        return true;
    }
    int32_t Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size) override
    {
        return m_Stream->Read(buffer, offset, size);
    }
    void Write(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size) override
    {
        m_Stream->Write(buffer, offset, size);
    }
    void Close() override { m_Stream->Close(); }
};
void SocketNetStream::Register(brask::ClassBuilder<SocketNetStream>& c)
{
    c.Name("", "SocketNetStream")
        .Field("m_Stream", &SocketNetStream::m_Stream, BRASK_FIELD_PRIVATE)
        .Field("m_Socket", &SocketNetStream::m_Socket, BRASK_FIELD_PRIVATE);
}

NetStream* NetworkManager::SocketStream(System::Net::Sockets::TcpClient* client)
{
    SocketNetStream* stream = brask::NewObject<SocketNetStream>();
    stream->m_Stream = client->GetStream();
    stream->m_Socket = client->get_Client();
    return stream;
}

void NetworkManager::CreateTcpClientAndLogin(eLoginMode loginMode, int32_t retryPopcount, bool bResetRetryCnt)
{
    if (bResetRetryCnt)
        m_nReconnectCount = 0;
    if (retryPopcount < 0)
        retryPopcount = get_RetryCnt();
    StartCoroutine(CheckWWWConnection(loginMode, retryPopcount));
}

brask::Enumerator NetworkManager::CheckWWWConnection(eLoginMode loginMode, int32_t retryPopcount)
{
    TurnOnWaitUI(true, eWaitID::CONNECT);
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(UpdatePatchManager::get_AppInfoURL());
    co_yield www;
    brask::Ref<brask::String> error = www->get_error();
    www->Dispose();
    if (error == nullptr || error->Length() == 0)
    {
        CreateTcpClientConnection(loginMode, retryPopcount);
        co_return;
    }
    Util::Call_Log(brask::String::New("Connect Fail by CheckWWWConnection"));
    Disconnect(true);
    ++m_nReconnectCount;
    StartCoroutine(ReShowExceptionWWWMsgBox(loginMode, retryPopcount));
}

brask::Enumerator NetworkManager::ReShowExceptionWWWMsgBox(eLoginMode loginMode, int32_t retryPopcount)
{
    if (m_nReconnectCount <= retryPopcount)
    {
        co_yield KestoEngine::WaitForSeconds::New(kRetryDelay);
        StartCoroutine(CheckWWWConnection(loginMode, retryPopcount));
        co_return;
    }
    if (m_RetryMsgBox != nullptr)
        m_RetryMsgBox->Open();
    TurnOnWaitUI(false, eWaitID::CONNECT);
}

void NetworkManager::CreateTcpClientConnection(eLoginMode loginMode, int32_t retryPopcount)
{
    try
    {
        brask::String* host = GetHost();
        System::Net::Sockets::TcpClient* client =
            host == nullptr ? nullptr : CreateTcpClient(host, GetPort(), get_MaxTimeout());
        if (client != nullptr && client->get_Connected())
        {
            Log("Connect Success by CreateTcpClientConnection");
            Cipher::NetCipher().Init();
            // A frame left incomplete by an earlier connection never joins this one's bytes.
            ResetReceiveBuffer();
            client->set_ReceiveBufferSize(FrameSplitter::kBufferSize);
            client->set_NoDelay(true);
            m_TcpClient = client;
            m_NetworkStream = SocketStream(client);
            TurnOnWaitUI(false, eWaitID::CONNECT);
            m_nReconnectCount = 0;
            // The key wait's first step runs before the first read, so it always sees the fresh
            // default keys and the login goes out on a later step, never inside this call.
            StartCoroutine(WaitCrypt(loginMode));
            StartCoroutine(brask::String::New("RecvRoutine"));
            return;
        }
        if (client != nullptr)
            client->Close();
    }
    catch (const std::exception& e)
    {
        Log(std::string("CreateTcpClientConnection Exception ") + e.what());
    }
    Log("Connect fail by CreateTcpClientConnection");
    ConnectFailed(loginMode, retryPopcount);
}

void NetworkManager::ConnectFailed(eLoginMode loginMode, int32_t retryPopcount)
{
    Disconnect(true);
    ++m_nReconnectCount;
    StartCoroutine(ShowExceptionMsgBox(loginMode, retryPopcount));
}

System::Net::Sockets::TcpClient* NetworkManager::CreateTcpClient(brask::String* host, int32_t port, int32_t timeout)
{
    System::Net::Sockets::TcpClient* client = nullptr;
    try
    {
        client = System::Net::Sockets::TcpClient::New();
        BraskMethod* method = brask_class_get_method_from_name(StaticClass(), "CreateTcpClientCallback", 1);
        auto* callback = static_cast<System::AsyncCallback*>(
            System::MulticastDelegate::Create(System::AsyncCallback::StaticClass(), nullptr, method));
        System::IAsyncResult* attempt = client->BeginConnect(host, port, callback, client);
        // A time-out of 0 (before the app-info file set one) still allows the minimum.
        const int32_t polls = std::max(timeout, kMinConnectPolls);
        for (int32_t i = 1;; ++i)
        {
            attempt->get_AsyncWaitHandle()->WaitOne(kPollMilliseconds);
            if (attempt->get_IsCompleted() || i >= polls || client->get_Connected())
                break;
        }
        if (client->get_Connected())
            return client;
        client->Close();
        return nullptr;
    }
    catch (const std::exception& e)
    {
        Log(std::string("CreateTcpClient Exception ") + e.what());
        if (client != nullptr)
            client->Close();
        return nullptr;
    }
}

void NetworkManager::CreateTcpClientCallback(System::IAsyncResult* asyncResult)
{
    auto* client = brask::Cast<System::Net::Sockets::TcpClient>(asyncResult->get_AsyncState());
    if (client == nullptr || client->get_Client() == nullptr)
        return;
    try
    {
        client->EndConnect(asyncResult);
    }
    catch (const std::exception&)
    {
        // The poll of the attempt judges success; a failure ending the connect is absorbed.
    }
}

brask::Enumerator NetworkManager::ShowExceptionMsgBox(eLoginMode loginMode, int32_t retryPopcount)
{
    if (m_nReconnectCount <= retryPopcount)
    {
        co_yield KestoEngine::WaitForSeconds::New(kRetryDelay);
        CreateTcpClientAndLogin(loginMode, retryPopcount, false);
        co_return;
    }
    if (m_RetryMsgBox != nullptr)
        m_RetryMsgBox->Open();
    TurnOnWaitUI(false, eWaitID::CONNECT);
}

brask::Enumerator NetworkManager::WaitCrypt(eLoginMode loginMode)
{
    const double giveUpAt = uikit::GetClock().now() + kWaitCryptSeconds;
    m_AwaitingKey = true;
    uikit::PeerWaitChanged();
    while (!Cipher::NetCipher().InitKey())
    {
        if (!IsConnected())
        {
            m_AwaitingKey = false;
            co_return; // closed meanwhile: whoever closed it decides what follows
        }
        // A key that never comes (or came empty or not as Base64) fails the connection.
        if (uikit::GetClock().now() >= giveUpAt)
        {
            m_AwaitingKey = false;
            Log("The session key did not arrive; the connection is given up");
            ConnectFailed(loginMode, get_RetryCnt());
            co_return;
        }
        co_yield nullptr;
    }
    m_AwaitingKey = false;
    switch (loginMode)
    {
        case eLoginMode::FORMAL: ReqLogin(); break;
        case eLoginMode::DUMMY: ReqDummyLogin(); break;
        case eLoginMode::NONE: ReqSendMsg(BuildPing(PingTimestampNow()), true); break;
    }
}
} // namespace game
