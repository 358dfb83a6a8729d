// The TCP client of the class library against real loopback sockets: connects that succeed, are
// refused or stall; the completion on its worker thread; the stream's reads and writes; and the
// errors of misuse.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskApi.h"
#include "stand-ins/brask/Sockets.h"
#include "stand-ins/brask/Text.h"
#include "tests/stand-ins/brask/SocketListener.h"
#include "tools/servers/StalledListener.h"

namespace
{
using System::AsyncCallback;
using System::IAsyncResult;
using System::Net::Sockets::NetworkStream;
using System::Net::Sockets::TcpClient;

using namespace sockettests;

// The callback target: records what the completion saw, and ends the connect the way the game's
// callback does (only while the client still holds its socket, failures absorbed).
std::atomic<int> g_Calls{0};
// Written on the thread that runs the callback and read by the test's thread, hence atomic. The
// value means something once g_Calls has risen, because the callback raises that count last.
std::atomic<bool> g_OnMainThread{false};
std::atomic<bool> g_SawClient{false};
// Needs no atomic: SetUp stores it before a test begins a connect, and the callback does no more
// than compare against it.
std::thread::id g_MainThread;

class ConnectProbe : public brask::Object
{
    BRASK_CLASS(ConnectProbe, brask::Object)
public:
    // Takes the client from the async state and uses it unchecked, so a connect begun with this
    // callback must also pass its TcpClient as the state argument.
    static void OnConnected(IAsyncResult* result)
    {
        g_OnMainThread = std::this_thread::get_id() == g_MainThread;
        auto* client = brask::Cast<TcpClient>(result->get_AsyncState());
        g_SawClient = client->get_Client() != nullptr;
        if (client->get_Client() != nullptr)
        {
            try
            {
                // Raises for a refused connect. The empty catch lets control reach the count
                // below; without it WaitForCalls would run out its wait.
                client->EndConnect(result);
            }
            catch (const brask::ScriptException&)
            {
            }
        }
        // Last on purpose: the atomics' ordering means a test that sees the new count also sees
        // both flags, and knows that EndConnect has returned or raised.
        ++g_Calls;
    }
};
// The method name here is the one Callback() looks up, so the two strings must change together.
void ConnectProbe::Register(brask::ClassBuilder<ConnectProbe>& c)
{
    c.Name("Tests", "ConnectProbe").Method("OnConnected", &ConnectProbe::OnConnected);
}

class BraskSockets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        brask_init("BRASK Root Domain");
        // The globals outlive a test. A count left at 1 would make the next test's WaitForCalls(1)
        // return before its own callback had run.
        g_Calls = 0;
        g_OnMainThread = false;
        g_SawClient = false;
        // gtest runs SetUp and the test body on the same thread, so this is the thread that calls
        // BeginConnect.
        g_MainThread = std::this_thread::get_id();
    }
    static AsyncCallback* Callback()
    {
        // The 1 matches OnConnected's single parameter. The method is static, so the delegate
        // below is created with a null target.
        BraskMethod* method = brask_class_get_method_from_name(ConnectProbe::StaticClass(), "OnConnected", 1);
        return static_cast<AsyncCallback*>(
            System::MulticastDelegate::Create(AsyncCallback::StaticClass(), nullptr, method));
    }
    // Sleeps up to 10000 times for a millisecond each, so the real wait can be somewhat longer
    // than ten seconds. The last load catches a call made during the final sleep. More calls than
    // `count` also pass.
    static bool WaitForCalls(int count)
    {
        for (int i = 0; i < kGenerousMilliseconds && g_Calls.load() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return g_Calls.load() >= count;
    }
    // Every library error is caught here as the same C++ type, ScriptException; the full name of
    // the object it carries tells them apart.
    static std::string ErrorClass(const brask::ScriptException& e)
    {
        return brask_object_get_class(e.Exception())->FullName();
    }
};

TEST_F(BraskSockets, ConnectCompletesOnAWorkerAndTheStreamCarriesBytesBothWays)
{
    Listener listener;
    TcpClient* client = TcpClient::New();
    IAsyncResult* attempt = client->BeginConnect(brask::String::New("127.0.0.1"), listener.Port(), Callback(), client);
    // Signals that the connect has finished, which does not show that the callback has run; the
    // flags are therefore read after WaitForCalls below. The connect can finish before Accept
    // because the kernel completes the handshake for a listening socket.
    ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
    EXPECT_TRUE(attempt->get_IsCompleted());
    EXPECT_TRUE(client->get_Connected());
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_FALSE(g_OnMainThread.load());
    EXPECT_TRUE(g_SawClient.load());

    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    client->set_NoDelay(true);
    client->set_ReceiveBufferSize(65536);
    EXPECT_TRUE(client->get_NoDelay());
    NetworkStream* stream = client->GetStream();
    EXPECT_EQ(stream, client->GetStream());
    EXPECT_FALSE(stream->get_DataAvailable());

    brask::Array<uint8_t>* out = brask::NewByteArray("xxhelloxx");
    // Offset 2 and count 5 select "hello" from the nine bytes; a wrong offset or count would bring
    // an x to the peer.
    stream->Write(out, 2, 5);
    char received[8] = {};
    ASSERT_EQ(5, recv(peer, received, 5, MSG_WAITALL));
    EXPECT_EQ(std::string(received, 5), "hello");

    ASSERT_EQ(3, send(peer, "abc", 3, 0));
    // get_DataAvailable is asked again until the bytes have arrived, since a send that has
    // returned does not promise they are already readable at the other end.
    for (int i = 0; i < kGenerousMilliseconds && !stream->get_DataAvailable(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(stream->get_DataAvailable());
    brask::Array<uint8_t>* in = brask::Array<uint8_t>::New(8);
    int32_t got = 0;
    // One Read may give fewer bytes than were sent. Each pass continues where the last ended: with
    // got at 2 it reads at offset 3 for at most 5, so offset plus count stays 8, the array's
    // length.
    while (got < 3)
        got += stream->Read(in, 1 + got, 7 - got);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in->Data()) + 1, 3), "abc");

    // The peer's end reads as 0 bytes, and is not "data available".
    close(peer);
    EXPECT_EQ(0, stream->Read(in, 0, 8));
    EXPECT_FALSE(stream->get_DataAvailable());
    client->Close();
    EXPECT_FALSE(client->get_Connected());
    EXPECT_EQ(nullptr, client->get_Client());
}

TEST_F(BraskSockets, RefusedConnectCompletesUnconnectedAndEndConnectRaises)
{
    TcpClient* client = TcpClient::New();
    IAsyncResult* attempt = client->BeginConnect(brask::String::New("127.0.0.1"), ClosedPort(), Callback(), client);
    ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
    // The handle is signalled for a failed attempt too, so success has to be asked of the client.
    EXPECT_FALSE(client->get_Connected());
    ASSERT_TRUE(WaitForCalls(1)); // the callback absorbed the failure
    try
    {
        // The callback has already ended this same attempt, and ending it again must raise the
        // error once more.
        client->EndConnect(attempt);
        ADD_FAILURE() << "EndConnect of a refused connect returned";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_EQ(ErrorClass(e), "System.Net.Sockets.SocketException");
        // The error code is expected to be the platform's errno value, unconverted.
        EXPECT_EQ(ECONNREFUSED, static_cast<System::Net::Sockets::SocketException*>(e.Exception())->get_ErrorCode());
    }
    EXPECT_THROW(client->GetStream(), brask::ScriptException);
    client->Close();
}

TEST_F(BraskSockets, StalledConnectStaysPendingUntilCloseCancelsIt)
{
    servers::StalledListener stalled;
    ASSERT_TRUE(stalled.Listening());
    TcpClient* client = TcpClient::New();
    IAsyncResult* attempt = client->BeginConnect(brask::String::New("127.0.0.1"), stalled.Port(), Callback(), client);
    // Here the timeout is the expected result: 300 ms pass and the attempt is still pending.
    EXPECT_FALSE(attempt->get_AsyncWaitHandle()->WaitOne(300));
    EXPECT_FALSE(attempt->get_IsCompleted());
    EXPECT_FALSE(client->get_Connected());

    // Close must itself complete the attempt: both the wait handle and the callback are expected
    // to follow from it.
    client->Close();
    ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
    ASSERT_TRUE(WaitForCalls(1));
    // The callback found the client without its socket and left the connect alone.
    EXPECT_FALSE(g_SawClient.load());
    EXPECT_FALSE(client->get_Connected());
    try
    {
        // A connect ended by Close reports the disposed client, unlike a refused one, which
        // reports a SocketException.
        client->EndConnect(attempt);
        ADD_FAILURE() << "EndConnect of a cancelled connect returned";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_EQ(ErrorClass(e), "System.ObjectDisposedException");
    }
}

TEST_F(BraskSockets, MisuseRaisesTheClassLibrarysErrors)
{
    Listener listener;
    TcpClient* connected = TcpClient::New();
    IAsyncResult* attempt = connected->BeginConnect(brask::String::New("localhost"), listener.Port(), nullptr, nullptr);
    ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
    ASSERT_TRUE(connected->get_Connected());
    // No callback was given, so the test ends the connect itself.
    connected->EndConnect(attempt);
    NetworkStream* stream = connected->GetStream();
    brask::Array<uint8_t>* four = brask::Array<uint8_t>::New(4);
    // Shared by several cases: a rejected call must leave it unconnected and not connecting, or a
    // later case could meet a different error.
    TcpClient* fresh = TcpClient::New();
    TcpClient* unknown = TcpClient::New();

    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* error;
    };
    // The cases run in order on shared objects. Port 70000 is above the 16-bit limit of 65535; the
    // read asks for 2 + 3 = 5 bytes of a 4-byte array; the null buffer must raise even with a
    // count of 0.
    const Case cases[] = {
        {"a second connect", [&] { connected->BeginConnect(brask::String::New("127.0.0.1"), 1, nullptr, nullptr); },
         "System.InvalidOperationException"},
        {"a port out of range", [&] { fresh->BeginConnect(brask::String::New("127.0.0.1"), 70000, nullptr, nullptr); },
         "System.ArgumentOutOfRangeException"},
        {"no host", [&] { fresh->BeginConnect(nullptr, 1, nullptr, nullptr); }, "System.ArgumentNullException"},
        {"a stream before connecting", [&] { fresh->GetStream(); }, "System.InvalidOperationException"},
        {"a read past the buffer", [&] { stream->Read(four, 2, 3); }, "System.ArgumentOutOfRangeException"},
        {"a negative write", [&] { stream->Write(four, 0, -1); }, "System.ArgumentOutOfRangeException"},
        {"a write of no buffer", [&] { stream->Write(nullptr, 0, 0); }, "System.ArgumentNullException"},
        {"an unknown host",
         [&] {
             // Names under .invalid are reserved never to resolve. Begin and End sit in one call,
             // so the case passes whichever of them raises.
             IAsyncResult* r = unknown->BeginConnect(brask::String::New("no-such-host.invalid"), 1, nullptr, nullptr);
             unknown->EndConnect(r);
         },
         "System.Net.Sockets.SocketException"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            c.call();
            ADD_FAILURE() << "no error";
        }
        catch (const brask::ScriptException& e)
        {
            EXPECT_EQ(ErrorClass(e), c.error);
        }
    }

    fresh->Close();
    unknown->Close();
    // After Close, the client and its stream are disposed.
    connected->Close();
    // The range fits the array exactly, so the error must come from the closed stream and not from
    // the arguments.
    EXPECT_THROW(stream->Write(four, 0, 4), brask::ScriptException);
    EXPECT_THROW(connected->GetStream(), brask::ScriptException);
    EXPECT_FALSE(connected->get_Connected());
}

// On POSIX systems a write to a broken connection raises SIGPIPE, which by default kills the
// process, so reaching the final check is part of what is tested.
TEST_F(BraskSockets, WritingToAGonePeerRaisesIOExceptionWithoutEndingTheProcess)
{
    Listener listener;
    TcpClient* client = TcpClient::New();
    IAsyncResult* attempt = client->BeginConnect(brask::String::New("127.0.0.1"), listener.Port(), nullptr, nullptr);
    ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    // A reset instead of an orderly end, so the next writes fail at once.
    const linger reset{1, 0};
    // Must come before close, which is when the linger setting takes effect.
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(peer);
    NetworkStream* stream = client->GetStream();
    brask::Array<uint8_t>* bytes = brask::Array<uint8_t>::New(1024);
    std::string error;
    // A write may still succeed before the reset is noticed, so writing repeats until the first
    // error. If 1000 writes raise nothing, `error` stays empty and the check below fails.
    for (int i = 0; i < 1000 && error.empty(); ++i)
    {
        try
        {
            stream->Write(bytes, 0, 1024);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        catch (const brask::ScriptException& e)
        {
            error = ErrorClass(e);
        }
    }
    EXPECT_EQ(error, "System.IO.IOException");
    client->Close();
}
} // namespace

namespace
{
// A socket's blocking connect and its asynchronous send and receive: End gives the bytes moved (0 at the peer's end), a
// refused connect raises.
TEST_F(BraskSockets, ABareSocketConnectsAndSendsAndReceivesAsynchronously)
{
    using System::Net::Sockets::Socket;
    Listener listener;
    Socket* socket = Socket::New();
    // Returns once connected, so no wait handle is needed before the checks.
    socket->Connect(brask::String::New("127.0.0.1"), listener.Port());
    EXPECT_TRUE(socket->get_Connected());
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    brask::Array<uint8_t>* out = brask::NewByteArray("xxhelloxx");
    IAsyncResult* sent = socket->BeginSend(out, 2, 5, nullptr, nullptr);
    // EndSend is called without waiting first; it must itself wait for the send and then give its
    // count.
    EXPECT_EQ(socket->EndSend(sent), 5);
    EXPECT_TRUE(sent->get_IsCompleted());
    char received[8] = {};
    ASSERT_EQ(5, recv(peer, received, 5, MSG_WAITALL));
    EXPECT_EQ(std::string(received, 5), "hello");

    brask::Array<uint8_t>* in = brask::Array<uint8_t>::New(8);
    // Begun before the peer has sent anything, so the receive is pending and EndReceive has to
    // wait for the bytes. They land at indexes 1 to 3.
    IAsyncResult* receive = socket->BeginReceive(in, 1, 7, nullptr, nullptr);
    ASSERT_EQ(3, send(peer, "abc", 3, 0));
    EXPECT_EQ(socket->EndReceive(receive), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in->Data()) + 1, 3), "abc");
    close(peer);
    EXPECT_EQ(socket->EndReceive(socket->BeginReceive(in, 0, 8, nullptr, nullptr)), 0) << "the peer's end";
    socket->Close();

    Socket* refused = Socket::New();
    try
    {
        refused->Connect(brask::String::New("127.0.0.1"), ClosedPort());
        ADD_FAILURE() << "a refused connect raised nothing";
    }
    catch (const brask::ScriptException& e)
    {
        EXPECT_EQ(ErrorClass(e), "System.Net.Sockets.SocketException");
    }
    // A failed Connect must leave the socket unconnected yet still closable.
    EXPECT_FALSE(refused->get_Connected());
    refused->Close();
}
} // namespace
