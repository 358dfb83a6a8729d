// The game connection's repairs over real loopback sockets and the manager's own handlers:
//   - a read holding SC_ENCRYPTION and the frame behind it: the bytes behind the key frame are
//     deciphered with the new stream, checked against a wire vector made apart from the project's
//     cipher (make_rekey_vector.py) and through the loopback server writing both frames at once;
//   - a connection the server closes (the end of the stream inside a frame or between frames, or a
//     reset) ends at once: the reconnect follows, the retry box shows when the server stays away,
//     and the request sent at that moment goes out once after the re-login.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/WorldAddress.h"
#include "tests/game/network/ConnectionFixture.h"

namespace
{
using namespace connectiontests;

// The timestamp of the ping behind the key frame.
constexpr int64_t kPingStamp = 638000000000000123;

// The server's bytes of one read, written by make_rekey_vector.py from the cipher's definition:
// SC_ENCRYPTION carrying "AAECAwQFBgcICQoLDA0ODw==" (the key bytes 00 to 0f), 34 bytes under the
// default read key, then SC_PING with kPingStamp, 14 bytes under the new key.
const std::vector<uint8_t> kReKeyWire = {0x40, 0xbb, 0x44, 0xb6, 0x82, 0xbf, 0x36, 0x41, 0xa2, 0xc7, 0x8e, 0x0c,
                                         0x9a, 0xd1, 0x1d, 0x50, 0xb3, 0xb0, 0xce, 0xf2, 0xaa, 0x79, 0xef, 0x4e,
                                         0xe9, 0x42, 0x7c, 0xc0, 0xa0, 0x8e, 0x37, 0xa6, 0x64, 0x7d, 0x38, 0xa2,
                                         0xcb, 0x09, 0x12, 0xa3, 0x6e, 0x05, 0x7d, 0x85, 0xf7, 0x52, 0x6b, 0xeb};
constexpr size_t kKeyFrameSize = 34;

// Hands the client given bytes in reads at the given boundaries; what the client writes is
// dropped.
class WireStream : public game::NetStream
{
    BRASK_CLASS(WireStream, game::NetStream)
public:
    bool get_DataAvailable() override { return Pending().at < Pending().bytes.size(); }
    int32_t Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size) override
    {
        Wire& wire = Pending();
        size_t end = wire.bytes.size();
        for (size_t cut : wire.cuts)
            if (cut > wire.at)
            {
                end = std::min(end, cut);
                break;
            }
        const size_t n = std::min(end - wire.at, static_cast<size_t>(size));
        std::copy_n(wire.bytes.begin() + static_cast<long>(wire.at), n, buffer->Data() + offset);
        wire.at += n;
        return static_cast<int32_t>(n);
    }

    struct Wire
    {
        std::vector<uint8_t> bytes;
        std::vector<size_t> cuts; // read boundaries, ascending
        size_t at = 0;
    };
    static Wire& Pending()
    {
        static Wire wire;
        return wire;
    }
};
void WireStream::Register(brask::ClassBuilder<WireStream>& c)
{
    c.Name("", "RepairWireStream");
}

class ReKeyTest : public ConnectionTest
{
protected:
    // A screen for pings, and a request parked behind the ping the server sends: the screen notes
    // "held" only when the ping's timestamp came through whole.
    void FreshManager()
    {
        game::Cipher::NetCipher().Init();
        NetworkManager::ResetForTests();
        manager = NetworkManager::get_Instance();
        manager->Start();
    }
    void AwaitThePing()
    {
        screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
        manager->RegMsgReceiver(MSG_COMMAND::SC_PING, screen.Get());
        manager->m_WaitPingMsgs->set_Item(kPingStamp, game::BuildServerDate(0));
        Calls().clear();
    }
    brask::Ref<Screen> screen;
};

TEST_F(ReKeyTest, TheFrameBehindTheKeyFrameIsDecipheredWithTheNewStreamWhereverTheReadsEnd)
{
    struct Case
    {
        const char* name;
        std::vector<size_t> cuts;
    };
    std::vector<size_t> everyByte;
    for (size_t at = 1; at < kReKeyWire.size(); ++at)
        everyByte.push_back(at);
    const Case cases[] = {
        {"both frames in one read", {}},
        {"a read ending inside the key frame, the next holding the rest and the ping", {20}},
        {"a read ending inside the ping's header", {kKeyFrameSize + 3}},
        {"a read ending at the key frame's end", {kKeyFrameSize}},
        {"one byte per read", everyByte},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshManager();
        AwaitThePing();
        WireStream::Pending() = {kReKeyWire, c.cuts, 0};
        brask::Ref<WireStream> stream = brask::NewObject<WireStream>();
        manager->m_TcpClient = stream.Get();
        manager->m_NetworkStream = stream.Get();
        for (size_t reads = 0; reads <= kReKeyWire.size() && stream->get_DataAvailable(); ++reads)
            manager->RecvStep();

        EXPECT_TRUE(game::Cipher::NetCipher().InitKey());
        EXPECT_EQ(Calls(), std::vector<std::string>{"screen:ping:held"});
        EXPECT_EQ(manager->CurRecvBufOffset(), 0);
        EXPECT_TRUE(manager->IsConnected());
    }
}

TEST_F(ReKeyTest, TheLoopbackServersKeyFrameAndPingInOneWriteBothArrive)
{
    struct Case
    {
        const char* name;
        LoopbackGameServer::WriteMode mode;
    };
    const Case cases[] = {
        {"in one piece", LoopbackGameServer::WriteMode::Coalesced},
        {"byte by byte", LoopbackGameServer::WriteMode::ByteWise},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
        ASSERT_TRUE(server.Listening());
        server.SetWriteMode(c.mode);
        server.SetFramesWithKey({Ping(kPingStamp)});
        // In place before the connect: its first receive step may read both frames.
        FreshManager();
        AwaitThePing();
        manager->CreateTcpClientConnection(eLoginMode::NONE, 0);
        ASSERT_TRUE(manager->IsConnected());
        ASSERT_TRUE(StepUntil([&] { manager->RecvStep(); }, [] { return !Calls().empty(); }));
        EXPECT_TRUE(game::Cipher::NetCipher().InitKey());
        EXPECT_EQ(Calls(), std::vector<std::string>{"screen:ping:held"});
        EXPECT_TRUE(manager->IsConnected());
        manager->StopAllCoroutines();
        manager->Disconnect(false);
    }
}

class ClosedByTheServer : public PlayerLoopConnection
{
protected:
    // The lobby's data the login's replies ask for.
    static void AnswerTheSponsorList(LoopbackGameServer& server)
    {
        server.Respond(static_cast<uint16_t>(MSG_COMMAND::CS_SPONSOR_LIST),
                       {LoopbackGameServer::ZeroFrame(static_cast<uint16_t>(MSG_COMMAND::SC_SPONSOR_LIST))});
    }
    static size_t Count(const std::vector<servers::GameFrame>& frames, MSG_COMMAND id)
    {
        return static_cast<size_t>(std::count_if(frames.begin(), frames.end(), [&](const servers::GameFrame& f) {
            return f.id == static_cast<uint16_t>(id);
        }));
    }
};

TEST_F(ClosedByTheServer, TheClientNoticesAtOnceShowsTheRetryBoxAndSendsTheRequestOnceAfterTheReconnect)
{
    struct Case
    {
        const char* name;
        size_t halfFrame; // bytes of a ping sent just before the close (0: none)
        bool reset;
    };
    const Case cases[] = {
        {"the end of the stream inside a frame", 9, false},
        {"the end of the stream between frames", 0, false},
        {"a reset", 0, true},
    };
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    SetUpGuest();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetworkManager::ResetForTests();
        manager = NetworkManager::get_Instance();
        manager->Start();
        auto server = std::make_unique<LoopbackGameServer>(LoopbackGameServer::kPort, testworld::Address());
        ASSERT_TRUE(server->Listening());
        server->SetResetOnClose(c.reset);
        AnswerTheSponsorList(*server);
        manager->InitByName(Str("guest"));
        ASSERT_TRUE(SettleUntil([&] { return manager->get_IsFormalLogined(); }));
        // Everything the login's replies asked for is answered before the server goes.
        ASSERT_TRUE(SettleUntil([&] { return manager->GetWaitResponseMsgListCount() == 0; }));

        // The server goes away (after half a frame, in the first case); the client notices nothing
        // yet and sends a request at that moment.
        if (c.halfFrame > 0)
        {
            std::vector<uint8_t> half = Ping(7);
            half.resize(c.halfFrame);
            server->Push({half});
        }
        server.reset();
        ASSERT_TRUE(manager->IsConnected());
        manager->ReqSendMsg(game::BuildServerDate(0), false);

        // At once: within a few frames, long before the watchdog's five seconds.
        for (int frames = 0; frames < 10 && manager->IsConnected(); ++frames)
            Frame(kFrame);
        EXPECT_FALSE(manager->IsConnected());
        EXPECT_EQ(manager->GetReSendMsgListCount(), 1);

        // Nobody listens: the reconnect and its retries fail, then the retry box shows.
        game::MsgBoxNetworkRetry* box = manager->get_RetryMsgBox();
        for (int frames = 0; frames < 600 && !box->IsShown(); ++frames)
            Frame(kFrame);
        ASSERT_TRUE(box->IsShown());
        EXPECT_FALSE(manager->IsConnected());

        // The server is back; the retry button logs in again and the request goes out once.
        LoopbackGameServer back(LoopbackGameServer::kPort, testworld::Address());
        ASSERT_TRUE(back.Listening());
        AnswerTheSponsorList(back);
        box->OnClickRetryBtn();
        ASSERT_TRUE(SettleUntil([&] { return Count(back.Received(), MSG_COMMAND::CS_SERVERDATE) > 0; }));
        for (int frames = 0; frames < 30; ++frames)
            Frame(kFrame);
        const std::vector<servers::GameFrame> received = back.Received();
        EXPECT_EQ(Count(received, MSG_COMMAND::CS_DUMMY_LOGIN), 1u);
        EXPECT_EQ(Count(received, MSG_COMMAND::CS_SERVERDATE), 1u);
        EXPECT_EQ(manager->GetReSendMsgListCount(), 0);
        EXPECT_TRUE(manager->IsConnected());
        manager->StopAllCoroutines();
        manager->Disconnect(false);
    }
}
} // namespace
