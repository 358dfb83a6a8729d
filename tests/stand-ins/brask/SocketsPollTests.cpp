// Socket.Poll with SelectRead on a connected client: readable when bytes wait, when the peer has
// ended the stream (Available stays 0, the read gives 0) and when it has reset the connection
// (the read raises IOException); not readable on a quiet connection.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskApi.h"
#include "stand-ins/brask/Sockets.h"
#include "tests/stand-ins/brask/SocketListener.h"

namespace
{
using namespace sockettests;
using System::Net::Sockets::SelectMode;
using System::Net::Sockets::Socket;
using System::Net::Sockets::TcpClient;

// Polls for at most the generous wait until the socket is readable.
bool BecomesReadable(Socket* socket)
{
    return socket->Poll(kGenerousMilliseconds * 1000, SelectMode::SelectRead);
}

TEST(BraskSocketPoll, ReadableForBytesTheEndOfTheStreamAndAReset)
{
    brask_init("BRASK Root Domain");
    enum class Peer
    {
        Sends,
        Ends,
        Resets
    };
    struct Case
    {
        const char* name;
        Peer peer;
    };
    const Case cases[] = {
        {"bytes waiting", Peer::Sends}, {"the end of the stream", Peer::Ends}, {"a reset", Peer::Resets}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Listener listener;
        TcpClient* client = TcpClient::New();
        System::IAsyncResult* attempt =
            client->BeginConnect(brask::String::New("127.0.0.1"), listener.Port(), nullptr, client);
        ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
        const int peer = listener.Accept();
        ASSERT_GE(peer, 0);
        Socket* socket = client->get_Client();
        System::Net::Sockets::NetworkStream* stream = client->GetStream();
        EXPECT_FALSE(socket->Poll(0, SelectMode::SelectRead)) << "a quiet connection";
        EXPECT_TRUE(socket->Poll(0, SelectMode::SelectWrite));

        brask::Array<uint8_t>* in = brask::Array<uint8_t>::New(8);
        switch (c.peer)
        {
            case Peer::Sends:
                ASSERT_EQ(2, send(peer, "ab", 2, 0));
                ASSERT_TRUE(BecomesReadable(socket));
                EXPECT_GT(socket->get_Available(), 0);
                EXPECT_GT(stream->Read(in, 0, 8), 0);
                close(peer);
                break;
            case Peer::Ends:
                close(peer);
                ASSERT_TRUE(BecomesReadable(socket));
                EXPECT_EQ(0, socket->get_Available());
                EXPECT_FALSE(stream->get_DataAvailable());
                EXPECT_EQ(0, stream->Read(in, 0, 8));
                break;
            case Peer::Resets:
            {
                const linger now{1, 0};
                setsockopt(peer, SOL_SOCKET, SO_LINGER, &now, sizeof now);
                close(peer);
                ASSERT_TRUE(BecomesReadable(socket));
                bool raised = false;
                try
                {
                    stream->Read(in, 0, 8);
                }
                catch (const brask::ScriptException&)
                {
                    raised = true;
                }
                EXPECT_TRUE(raised);
                break;
            }
        }
        client->Close();
        bool disposed = false;
        try
        {
            socket->Poll(0, SelectMode::SelectRead);
        }
        catch (const brask::ScriptException&)
        {
            disposed = true;
        }
        EXPECT_TRUE(disposed) << "a closed socket";
    }
}
// Connects both clients to `listener` and keeps the peer end of each.
void ConnectBoth(Listener& listener, TcpClient* (&clients)[2], int (&peers)[2])
{
    for (int i = 0; i < 2; ++i)
    {
        System::IAsyncResult* attempt =
            clients[i]->BeginConnect(brask::String::New("127.0.0.1"), listener.Port(), nullptr, clients[i]);
        ASSERT_TRUE(attempt->get_AsyncWaitHandle()->WaitOne(kGenerousMilliseconds));
        peers[i] = listener.Accept();
        ASSERT_GE(peers[i], 0);
    }
}

// One poll over several sockets answers each as its own Poll would: the socket with bytes waiting
// is readable, the quiet one is not, a socket never connected and a null entry are not, and a
// closed one says so (where its own Poll raises).
TEST(BraskSocketPoll, PollEachAnswersEverySocketAsItsOwnPollWould)
{
    brask_init("BRASK Root Domain");
    Listener listener;
    TcpClient* clients[2] = {TcpClient::New(), TcpClient::New()};
    int peers[2] = {-1, -1};
    ASSERT_NO_FATAL_FAILURE(ConnectBoth(listener, clients, peers));
    Socket* quiet = clients[0]->get_Client();
    Socket* sent = clients[1]->get_Client();
    ASSERT_EQ(2, send(peers[1], "ab", 2, 0));
    ASSERT_TRUE(BecomesReadable(sent));
    TcpClient* closedClient = TcpClient::New();
    Socket* closed = closedClient->get_Client();
    closedClient->Close();
    Socket* unconnected = Socket::New();
    Socket* sockets[] = {quiet, sent, unconnected, nullptr, closed};
    int8_t states[5] = {9, 9, 9, 9, 9};
    Socket::PollEach(sockets, states, 5, 0, SelectMode::SelectRead);
    EXPECT_EQ(0, states[0]) << "the quiet connection";
    EXPECT_EQ(1, states[1]) << "bytes waiting";
    EXPECT_EQ(0, states[2]) << "never connected";
    EXPECT_EQ(0, states[3]) << "no socket";
    EXPECT_EQ(-1, states[4]) << "closed";
    EXPECT_EQ(quiet->Poll(0, SelectMode::SelectRead), states[0] == 1);
    EXPECT_EQ(sent->Poll(0, SelectMode::SelectRead), states[1] == 1);
    unconnected->Close();
    for (int i = 0; i < 2; ++i)
    {
        clients[i]->Close();
        close(peers[i]);
    }
}

// The poll made only after an arrival answers as PollEach at every step of two connections' life,
// the peers' sends and ends made from another thread, as a server's are: quiet, bytes arriving on
// one then the other, bytes left unread (still readable), read (quiet again), the end of a stream,
// a closed socket.
TEST(BraskSocketPoll, PollEachReadableNowAnswersAsPollEachThroughAConnectionsLife)
{
    brask_init("BRASK Root Domain");
    Listener listener;
    TcpClient* clients[2] = {TcpClient::New(), TcpClient::New()};
    int peers[2] = {-1, -1};
    ASSERT_NO_FATAL_FAILURE(ConnectBoth(listener, clients, peers));
    Socket* sockets[2] = {clients[0]->get_Client(), clients[1]->get_Client()};
    brask::Array<uint8_t>* buffer = brask::Array<uint8_t>::New(16);
    auto fromPeerThread = [](auto work) { std::thread(work).join(); };
    enum class Step
    {
        Nothing,
        PeerSends,
        ClientReads,
        PeerEnds,
        ClientCloses,
    };
    struct Case
    {
        const char* name;
        Step step;
        int connection;
        int8_t states[2];
    };
    const Case cases[] = {
        {"both quiet", Step::Nothing, 0, {0, 0}},
        {"asked again, still quiet", Step::Nothing, 0, {0, 0}},
        {"bytes arrive on the second", Step::PeerSends, 1, {0, 1}},
        {"left unread", Step::Nothing, 0, {0, 1}},
        {"read", Step::ClientReads, 1, {0, 0}},
        {"bytes arrive on the first", Step::PeerSends, 0, {1, 0}},
        {"read again", Step::ClientReads, 0, {0, 0}},
        {"the second's stream ended", Step::PeerEnds, 1, {0, 1}},
        {"the first closed", Step::ClientCloses, 0, {-1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int peer = peers[c.connection];
        switch (c.step)
        {
            case Step::Nothing: break;
            case Step::PeerSends: fromPeerThread([peer] { ASSERT_EQ(2, send(peer, "ab", 2, 0)); }); break;
            case Step::ClientReads: EXPECT_EQ(2, sockets[c.connection]->Receive(buffer, 0, 16)); break;
            case Step::PeerEnds: fromPeerThread([peer] { shutdown(peer, SHUT_WR); }); break;
            case Step::ClientCloses: clients[c.connection]->Close(); break;
        }
        int8_t states[2] = {9, 9};
        Socket::PollEachReadableNow(sockets, states, 2);
        EXPECT_EQ(c.states[0], states[0]);
        EXPECT_EQ(c.states[1], states[1]);
        int8_t polled[2] = {9, 9};
        Socket::PollEach(sockets, polled, 2, 0, SelectMode::SelectRead);
        EXPECT_EQ(polled[0], states[0]);
        EXPECT_EQ(polled[1], states[1]);
    }
    clients[1]->Close();
    for (int peer : peers)
        close(peer);
}
} // namespace
