// NetworkManager over an in-memory connection: ping-first sending with its hold, the order of
// delivery (receivers, then the manager, then the awaited records), the table of awaited replies,
// the re-send after a re-login, the watchdog and its two boxes, the line quality of the retry box,
// the server clock's 30-second rule, the login replies, and what a malformed or split stream does.
#include <gtest/gtest.h>
#include <gc.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/AppBackButtonManager.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/MessageBoxWorld.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/UpdatePatchManager.h"
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/Messages.gen.h"
#include "game/core/Cipher.h"
#include "game/network/MsgReceivers.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/boxes/CMaintenanceItem.h"
#include "game/ui-widgets/boxes/DupLoginPopup.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/input/Input.h"
#include "tests/Support/LevelLoads.h"
#include "stand-ins/uikit/Foundation.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/ReplyScreen.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace NetworkManagerProbes
{
// The server's end of an in-memory connection: what the client wrote, deciphered with the
// server's read stream, and what the server sends, enciphered with its write stream and handed
// to the client in reads of at most `chunk` bytes.
class MemoryStream : public game::NetStream
{
    BRASK_CLASS(MemoryStream, game::NetStream)
public:
    // While set, each Write throws before a byte is taken, so neither the server's key stream nor
    // the list of written bytes moves, as if the connection had gone down first.
    bool m_FailWrites;
    // Set by Close and read by tests to see that the client let go of the stream. Read and Write
    // don't look at it.
    bool m_Closed;
    // The most bytes one Read hands over. Zero or less sets no limit of its own, so the caller's
    // size decides.
    int32_t m_Chunk;

    bool get_DataAvailable() override { return !Incoming().empty(); }
    // Takes bytes off the front of the shared queue, still enciphered, and returns how many it
    // moved. An empty queue gives 0 at once instead of blocking.
    int32_t Read(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size) override
    {
        int32_t n = 0;
        // With a size of 10240 and a chunk of 1 the limit is 1, so a frame of 14 bytes takes 14
        // reads and the client has to put it together again.
        const int32_t limit = m_Chunk > 0 ? std::min(size, m_Chunk) : size;
        while (n < limit && !Incoming().empty())
        {
            buffer->Data()[offset + n++] = Incoming().front();
            Incoming().pop_front();
        }
        return n;
    }
    void Write(brask::Array<uint8_t>* buffer, int32_t offset, int32_t size) override
    {
        // Thrown before the deciphering below, because the server's key stream may only advance
        // over bytes that reached it.
        if (m_FailWrites)
            brask::Throw<System::Exception>("The connection was reset.");
        // A copy, since codeBlock is given the same memory as source and target and the client's
        // own buffer must not be changed.
        std::vector<uint8_t> bytes(buffer->Data() + offset, buffer->Data() + offset + size);
        // The cipher is one continuous stream over the whole connection: each written byte has to
        // pass through here once and in order, or everything after it deciphers to garbage.
        ServerRead().codeBlock(bytes.data(), bytes.data(), bytes.size());
        Written().insert(Written().end(), bytes.begin(), bytes.end());
    }
    void Close() override { m_Closed = true; }

    // Process-wide: one connection at a time in these tests.
    static std::deque<uint8_t>& Incoming()
    {
        // What the server sent and the client has not read yet, already enciphered. Being static,
        // it outlives a stream object, so a MemoryStream made by a later Connect reads on from the
        // same queue.
        static std::deque<uint8_t> bytes;
        return bytes;
    }
    // What the client wrote, already deciphered. TakeWritten removes whole frames from the front.
    static std::vector<uint8_t>& Written()
    {
        static std::vector<uint8_t> bytes;
        return bytes;
    }
    // The keys are named from the client's side: what the client enciphers with its write key the
    // server must decipher, so the server's read stream starts from the client's write key.
    static game::XRC4& ServerRead()
    {
        static game::XRC4 stream(game::Cipher::DEFAULT_W_KEY());
        return stream;
    }
    // The mirror of ServerRead: it starts from the key the client reads with.
    static game::XRC4& ServerWrite()
    {
        static game::XRC4 stream(game::Cipher::DEFAULT_R_KEY());
        return stream;
    }
    // Empties both directions and starts both key streams again from the default keys, which also
    // undoes a session key set by a test. The client's cipher has to be put back at the same time,
    // or the two ends are out of step from the first byte.
    static void Reset()
    {
        Incoming().clear();
        Written().clear();
        ServerRead() = game::XRC4(game::Cipher::DEFAULT_W_KEY());
        ServerWrite() = game::XRC4(game::Cipher::DEFAULT_R_KEY());
    }
    // Takes the frame by value because it is enciphered in place. It only queues the bytes:
    // nothing is dispatched until the manager's RecvStep reads them.
    static void Send(std::vector<uint8_t> frame)
    {
        // Enciphered when queued, so the order of the Send calls is the order in which the client
        // must decipher.
        ServerWrite().codeBlock(frame.data(), frame.data(), frame.size());
        Incoming().insert(Incoming().end(), frame.begin(), frame.end());
    }
};
void MemoryStream::Register(brask::ClassBuilder<MemoryStream>& c)
{
    c.Name("", "MemoryStream")
        .Field("m_FailWrites", &MemoryStream::m_FailWrites)
        .Field("m_Closed", &MemoryStream::m_Closed)
        .Field("m_Chunk", &MemoryStream::m_Chunk);
}

// A screen whose first ping handler ends the whole client (as a scene change may).
class Destroyer : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Destroyer, KestoEngine::ZedaDurerurod)
public:
    void OnRecv_SC_Ping(game::SC_Ping* msg)
    {
        // Recorded before the client is torn down, so the call is on the list whatever the reset
        // does.
        Calls().push_back("destroyer:ping:" + std::to_string(msg->timestamp));
        // Only the ping stamped 1 ends the client. One with another stamp is just recorded, which
        // shows whether the rest of a batch is still delivered.
        if (msg->timestamp == 1)
            game::NetworkManager::ResetForTests();
    }
};
void Destroyer::Register(brask::ClassBuilder<Destroyer>& c)
{
    c.Name("", "NetworkDestroyer").Method("OnRecv_SC_Ping", &Destroyer::OnRecv_SC_Ping);
}

// The time every test sees, in DateTime ticks of 100 nanoseconds, so 10,000,000 are one second. It
// stands still until a test moves it; two pings sent in a row therefore read the same time.
int64_t g_NowTicks = 0;
int64_t FixedNow()
{
    return g_NowTicks;
}
} // namespace NetworkManagerProbes

namespace
{
using namespace NetworkManagerProbes;
using game::MSG_COMMAND;
using game::NetworkManager;
using KGameObject = KestoEngine::GameObject;

// A whole number of seconds (the remainder by 10,000,000 is 0), so this time survives the trip
// through year, month, day, hour, minute and second fields without losing a fraction.
constexpr int64_t kStartTicks = 635000000000000000; // a day in 2013

// The way back to the title: the login scene asked for, through the "loading" scene.
void ExpectLoginSceneLoaded()
{
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::LOGIN);
    // Compares the whole list, so a second load would fail as well. SetUp empties the list, which
    // leaves only the loads of the running test.
    EXPECT_EQ(testsupport::LevelLoadNames(), std::vector<std::string>{"loading"});
}

// One frame as the server sees it after deciphering. The bytes include the six header bytes, so a
// message's body starts at index 6.
struct WireFrame
{
    MSG_COMMAND id;
    std::vector<uint8_t> bytes;
};

// The frames the client wrote since the last call.
std::vector<WireFrame> TakeWritten()
{
    std::vector<WireFrame> frames;
    std::vector<uint8_t>& w = MemoryStream::Written();
    size_t pos = 0;
    // A frame starts with two bytes of command and four bytes of size, both little-endian, and the
    // size counts the header too: a body of 8 bytes gives a size of 14, and the next frame starts
    // 14 bytes on.
    while (pos + 6 <= w.size())
    {
        const auto id = static_cast<MSG_COMMAND>(w[pos] | (w[pos + 1] << 8));
        // The top byte is made unsigned before its shift by 24, because a value of 0x80 or more
        // would otherwise be shifted into the sign bit of an int.
        const int32_t size = static_cast<int32_t>(w[pos + 2] | (w[pos + 3] << 8) | (w[pos + 4] << 16) |
                                                  (static_cast<uint32_t>(w[pos + 5]) << 24));
        // Stops at a frame that is not complete yet and at a size smaller than the header. A size
        // of 0 would otherwise leave the position where it is and the loop would not end.
        if (size < 6 || pos + static_cast<size_t>(size) > w.size())
            break;
        frames.push_back({id, std::vector<uint8_t>(w.begin() + static_cast<ptrdiff_t>(pos),
                                                   w.begin() + static_cast<ptrdiff_t>(pos) + size)});
        pos += static_cast<size_t>(size);
    }
    // Only the frames returned are erased. A started frame stays at the front and is completed by
    // later writes.
    w.erase(w.begin(), w.begin() + static_cast<ptrdiff_t>(pos));
    return frames;
}

// Reads the eight bytes after the header as a little-endian number, from the highest byte at index
// 13 down to index 6: 05 00 00 00 00 00 00 00 gives 5. The frame must be at least 14 bytes long,
// which is not checked here.
int64_t PingStamp(const WireFrame& f)
{
    int64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | f.bytes[6 + static_cast<size_t>(i)];
    return v;
}

// A login reply as it lies on the wire: a 16-byte name field, then the error code, then the
// result, so the last two are in the opposite order to the parameters. The tests use result 1 for
// a login that succeeded and 0 with a code for one that failed.
std::vector<uint8_t> Login(uint8_t result, uint8_t errorCode, MSG_COMMAND id = MSG_COMMAND::SC_LOGIN)
{
    return FrameBuilder(static_cast<uint16_t>(id)).Text("player", 16).U8(errorCode).U8(result).Finish();
}

// Gives each test a new client on an in-memory connection, with the clock fixed and the other game
// singletons reset. The tests play the server and the frame loop themselves: they queue frames,
// call RecvStep and step coroutines and the watchdog by hand.
class NetworkManagerTest : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        // Invoke and coroutines run on the delayed-call manager.
        if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
        KestoEngine::RegisterApplicationScripting(); // Time, for the watchdog's fixed step
        testsupport::RecordLevelLoads();             // the way back to the title
        KestoEngine::RegisterInputScripting();       // SystemInfo, for the login's device texts
        // Made only when it is missing: a suite derived from this one runs this set-up again in
        // the same process and finds the manager already in the context.
        if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
            SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        quiet = std::make_unique<LogCapture>();
        // Set before the client is made, so whatever reads the time from here on, the stamps of
        // the pings above all, gets this value.
        g_NowTicks = kStartTicks;
        System::SetDateTimeNowSource(&FixedNow);
        Calls().clear();
        MemoryStream::Reset();
        game::services::ResetForTests();
        game::LoadSceneManager::ResetForTests();
        testsupport::LevelLoads().clear();
        game::Singleton<game::OptionManager>::ResetForTests();
        game::QelDovraManager::ResetForTests();
        // Goes together with MemoryStream::Reset above: the client's streams and the server's must
        // both begin at the default keys, or the first frame is unreadable.
        game::Cipher::ResetForTests();
        game::AppBackButtonManager::ResetForTests();
        // The resets all come before the first get_Instance below, so the new client cannot pick
        // up something the last test left in them.
        NetworkManager::ResetForTests();
        // The reset above dropped the old back-button manager, so a new object carries one whose
        // notice box the tests can look at. Failed logins and malformed frames are expected to
        // show in that box.
        KGameObject* backGo = KGameObject::New(Str("AppBackButtonManager"));
        back = backGo->AddComponent<game::AppBackButtonManager>();
        notice = testsupport::NewYesNoBox("MsgBoxNotice", false);
        back->MsgBoxNotice = notice;
        manager = NetworkManager::get_Instance();
        // Called by hand, since no frame loop runs here to do it.
        manager->Start();
        testsupport::AddYesNoLabels(manager->get_ExceptionMsgBox());
        Connect();
    }
    void TearDown() override
    {
        // The client goes first, while the fixed clock and the log capture are still in place for
        // anything it does on its way out.
        NetworkManager::ResetForTests();
        game::AppBackButtonManager::ResetForTests();
        // Takes FixedNow away again, so suites that run later don't read a clock that stands
        // still.
        System::SetDateTimeNowSource(nullptr);
        quiet.reset();
        ScriptApiTest::TearDown();
        // Several tests end with a Reconnect still scheduled. The delayed-call manager is shared
        // by the whole process, so such a call would otherwise be carried over into the next test.
        GetDelayedCallManager().ClearAll();
        // As the player loop does: the script handles of stopped coroutines let the engine free
        // their records when they are finalized.
        GC_gcollect();
        // The collection above only finds dead handles; their finalizers run here, before the next
        // test starts.
        brask::RunPendingFinalizers();
    }

    void Connect()
    {
        // One object serves as both the TCP client and its network stream. A new one is made each
        // time because a closed stream is not opened again, while the queues and key streams,
        // being static, stay as they are.
        stream = brask::NewObject<MemoryStream>();
        manager->m_TcpClient = stream.Get();
        manager->m_NetworkStream = stream.Get();
    }
    // One fixed update's read and dispatch.
    void Receive()
    {
        // Repeats until the queue is empty: with a chunk of 1 that is one RecvStep for each byte.
        // It relies on each step taking something off the queue, so the client must be connected
        // while bytes are left.
        while (MemoryStream::Incoming().size() > 0)
            manager->RecvStep();
    }
    // Queues the frame and has it read and dispatched before returning, so a test can check the
    // effects of the reply on the next line.
    void ServerSends(const std::vector<uint8_t>& frame)
    {
        MemoryStream::Send(frame);
        Receive();
    }
    // Answers the ping the client wrote last and returns what the client wrote in reply.
    std::vector<WireFrame> AnswerPing()
    {
        // Takes everything written so far, so what is returned at the end holds only what the
        // ping's answer brought about.
        std::vector<WireFrame> frames = TakeWritten();
        EXPECT_FALSE(frames.empty());
        if (frames.empty())
            return {};
        EXPECT_EQ(frames.back().id, MSG_COMMAND::CS_PING);
        // The stamp has to come back unchanged, because the client keeps each held request under
        // the stamp of its ping and releases the one that matches.
        ServerSends(Ping(PingStamp(frames.back())));
        return TakeWritten();
    }
    // Whether the waiting indicator is on. It should be on as long as a reply is awaited or a
    // named wait is set.
    bool Indicator() { return manager->get_WaitUIObj()->get_activeSelf(); }
    // The watchdog is a component of the indicator's own object, so it has work only while the
    // indicator is active.
    game::CCheckNetResponse* Guard() { return manager->get_WaitUIObj()->GetComponent<game::CCheckNetResponse>(); }

    std::unique_ptr<LogCapture> quiet;
    // The connection made last; Connect replaces it, and settings such as the chunk or the failing
    // writes must be made again on the new one.
    brask::Ref<MemoryStream> stream;
    // Not owned. After a ResetForTests in the middle of a test it points to a client that is gone
    // and has to be fetched again with get_Instance.
    NetworkManager* manager = nullptr;
    game::AppBackButtonManager* back = nullptr;
    game::MsgBoxYNBehaviour* notice = nullptr;
};

// Follows one request through both stages. Passing false to ReqSendMsg sends a ping and parks the
// request; the echoed stamp releases it; its own reply then ends the wait. Passing true, as other
// tests do, writes the request at once.
TEST_F(NetworkManagerTest, ARequestGoesOutBehindItsPingAndIsAwaitedUntilItsReply)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    std::vector<WireFrame> frames = TakeWritten();
    // Just one frame: the request itself is not on the wire until the ping has been answered.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, MSG_COMMAND::CS_PING);
    EXPECT_EQ(PingStamp(frames[0]), kStartTicks);
    EXPECT_TRUE(manager->HasOnlySpecificWaitResponse(MSG_COMMAND::CS_PING));
    EXPECT_TRUE(Indicator());
    // The back key reads the same count (it is ignored while replies are awaited).
    EXPECT_EQ(game::services::WaitResponseMsgListCount(), 1);
    // And a virtual clock keeps to wall time while the server's reply is awaited.
    EXPECT_TRUE(uikit::AwaitsPeer());

    ServerSends(Ping(kStartTicks));
    frames = TakeWritten();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, MSG_COMMAND::CS_SERVERDATE);
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_SERVERDATE));
    EXPECT_FALSE(manager->HasWaitResponse(MSG_COMMAND::CS_PING));
    // The indicator never went off between the ping's record and the request's.
    EXPECT_TRUE(Indicator());

    // The reply removes the last record, and with it go the indicator and the hold on the virtual
    // clock.
    ServerSends(ServerDate(2013));
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_FALSE(Indicator());
    EXPECT_FALSE(uikit::AwaitsPeer());
}

// The virtual clock keeps the probe's "none awaited" until it is told of a change: each way a wait
// of the game server begins tells it, so the clock is held from the first tick after.
TEST_F(NetworkManagerTest, EveryWaitThatBeginsTellsTheClocksProbe)
{
    // The start of a wait is a function of the manager because each case runs on a client of its
    // own.
    struct Case
    {
        const char* name;
        std::function<void(NetworkManager*)> begin;
    };
    const Case cases[] = {
        {"a request awaiting its reply",
         [](NetworkManager* m) { ASSERT_TRUE(m->ReqSendMsg(game::BuildServerDate(5), false)); }},
        {"the connect's named wait", [](NetworkManager* m) { m->TurnOnWaitUI(true, game::eWaitID::CONNECT); }},
        {"the session key's wait", [](NetworkManager* m) { m->StartCoroutine(m->WaitCrypt(game::eLoginMode::NONE)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A wait left over from the case before would already hold the clock and the new one would
        // prove nothing, so each case starts with a new client.
        NetworkManager::ResetForTests();
        game::Cipher::ResetForTests();
        manager = NetworkManager::get_Instance();
        manager->Start();
        Connect();
        // This read matters as well as its result: it makes the probe keep "none awaited", so the
        // check after begin passes only if begin told the probe of the change.
        ASSERT_FALSE(uikit::AwaitsPeer()); // and kept
        c.begin(manager);
        EXPECT_TRUE(uikit::AwaitsPeer());
        // The session key's case leaves a coroutine waiting; it is stopped before its client is
        // replaced.
        manager->StopAllCoroutines();
    }
}

// The stamp is the key of the table of held requests, so two pings may not share one. With the
// clock standing still the second gets the last stamp plus one.
TEST_F(NetworkManagerTest, TwoPingsInOneClockTickGetConsecutiveTimestamps)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Box::New(), false));
    const std::vector<WireFrame> frames = TakeWritten();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(PingStamp(frames[0]), kStartTicks);
    EXPECT_EQ(PingStamp(frames[1]), kStartTicks + 1);
    EXPECT_TRUE(manager->m_WaitPingMsgs->ContainsKey(kStartTicks));
    EXPECT_TRUE(manager->m_WaitPingMsgs->ContainsKey(kStartTicks + 1));

    // Each answer releases its own request.
    ServerSends(Ping(kStartTicks + 1));
    std::vector<WireFrame> released = TakeWritten();
    // The date stays parked behind the ping that is still unanswered.
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].id, MSG_COMMAND::CS_BOX);
}

// Both requests are accepted at first, because only their pings are awaited then. The first answer
// writes the server date and makes it awaited; when the second answer releases the same command,
// that record is still there and the request is dropped with a log line.
TEST_F(NetworkManagerTest, ARequestStillAwaitedIsDroppedEvenWhenItWasHeldBehindAPing)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    ASSERT_EQ(TakeWritten().size(), 2u);
    ServerSends(Ping(kStartTicks));
    ASSERT_EQ(TakeWritten().size(), 1u);
    // Emptied here so the line looked for below can only come from the second release.
    LogCapture::Lines().clear();
    ServerSends(Ping(kStartTicks + 1));
    EXPECT_TRUE(TakeWritten().empty());
    EXPECT_TRUE(quiet->Contains("CS_SERVERDATE is already waiting for response."));
}

TEST_F(NetworkManagerTest, ReceiversComeFirstThenTheManagerThenTheAwaitedRecords)
{
    brask::Ref<Screen> screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_PING, screen.Get());
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    TakeWritten();
    ServerSends(Ping(kStartTicks));
    // The screen saw the request still parked: the manager's handler ran after it.
    EXPECT_EQ(Calls(), std::vector<std::string>{"screen:ping:held"});
    // The hold is empty and the ping's record gone once the dispatch is over, so the two later
    // stages ran after the screen's handler.
    EXPECT_FALSE(manager->m_WaitPingMsgs->ContainsKey(kStartTicks));
    EXPECT_FALSE(manager->HasWaitResponse(MSG_COMMAND::CS_PING));
}

// A record holds groups of replies and is done once one group has come in completely, in whatever
// order. A match start, for instance, ends either with its one normal reply or with the pair that
// reports a failure.
TEST_F(NetworkManagerTest, AwaitedReplyGroups)
{
    struct Case
    {
        const char* name;
        MSG_COMMAND request;
        std::vector<MSG_COMMAND> replies;
        size_t completesAfter; // replies needed; beyond the list: never
    };
    using C = MSG_COMMAND;
    const Case cases[] = {
        {"box, then card", C::CS_BOX, {C::SC_BOX, C::SC_CARD}, 2},
        {"card, then box", C::CS_BOX, {C::SC_CARD, C::SC_BOX}, 2},
        {"match start alone", C::CS_MATCH_START, {C::SC_MATCH_START}, 1},
        {"match start failed", C::CS_MATCH_START, {C::SC_UPDATE_STSP, C::SC_MATCHSTART_FAIL}, 2},
        {"enchant failed", C::CS_ENCHANT, {C::SC_ENCHANT_FAIL}, 1},
        {"login, seven of eight",
         C::CS_LOGIN,
         {C::SC_LOGIN, C::SC_ALL_BASIC_DATA, C::SC_ALL_TEAM_DATA, C::SC_ALL_NORMAL_MATCH, C::SC_UPDATE_MANAGER,
          C::SC_CASH_LIST, C::SC_CHAIN_MISSION_LIST},
         99},
        {"login, all eight",
         C::CS_LOGIN,
         {C::SC_CHARACTER_CHAIN_LIST, C::SC_LOGIN, C::SC_ALL_BASIC_DATA, C::SC_ALL_TEAM_DATA, C::SC_ALL_NORMAL_MATCH,
          C::SC_UPDATE_MANAGER, C::SC_CASH_LIST, C::SC_CHAIN_MISSION_LIST},
         8},
        {"a reply of another request", C::CS_SERVERDATE, {C::SC_PING}, 99},
    };
    // Each case on a new record and on one record refilled case after case from what the last
    // left of it (a kept record reused for the next request).
    std::optional<game::ResponseMsgInfo> reused = game::ResponseMsgInfo::Create(C::CS_LOGIN);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::optional<game::ResponseMsgInfo> made = game::ResponseMsgInfo::Create(c.request);
        ASSERT_TRUE(made.has_value());
        // Refilling has to bring back the full groups. A reply still ticked off from the case
        // before would let the reused record finish too early.
        ASSERT_TRUE(reused->Refill(c.request));
        EXPECT_EQ(reused->SendMsgCmd(), c.request);
        EXPECT_EQ(reused->Groups(), made->Groups());
        for (game::ResponseMsgInfo* record : {&*made, &*reused})
        {
            // 99 means "not completed", the same value the cases use. For box then card the first
            // reply leaves it at 99 and the second sets it to 2; seven of the eight login replies
            // leave it at 99.
            size_t completedAt = 99;
            // Ends at the first reply that completes the record, so the position noted is the
            // earliest one.
            for (size_t i = 0; i < c.replies.size() && completedAt == 99; ++i)
            {
                bool has = false, clear = false;
                record->OnRecv(c.replies[i], has, clear);
                if (clear)
                    completedAt = i + 1;
            }
            EXPECT_EQ(completedAt, c.completesAfter);
        }
    }
    // A request that awaits nothing leaves the record as it was.
    const std::vector<game::ResponseMsgInfo::Group> before = reused->Groups();
    // The last case filled the record for the server date, which is why that command is expected
    // to be still there after the refusal.
    EXPECT_FALSE(reused->Refill(C::CS_TEAM_ABILITY));
    EXPECT_EQ(reused->Groups(), before);
    EXPECT_EQ(reused->SendMsgCmd(), C::CS_SERVERDATE);
}

TEST_F(NetworkManagerTest, TheTableAwaitsRepliesFor159RequestsAndNothingForTheRest)
{
    int awaited = 0;
    // The counter is wider than the 16-bit command, since a 16-bit one would wrap from 0xFFFF to 0
    // and the loop would not end.
    for (uint32_t id = 0; id <= 0xFFFF; ++id)
        if (game::MsgCommandName(static_cast<uint16_t>(id)) != nullptr &&
            game::ResponseMsgInfo::Create(static_cast<MSG_COMMAND>(id)).has_value())
            ++awaited;
    // Pins the size of the table: a request that gains or loses its awaited replies changes this
    // count, and the number has to be changed along with it.
    EXPECT_EQ(awaited, 159);
    EXPECT_FALSE(game::ResponseMsgInfo::Create(MSG_COMMAND::CS_TEAM_ABILITY).has_value());
}

// Updating a manager and asking for manager info both wait for SC_UPDATE_MANAGER. One such reply
// may settle only the older of the two records, so two requests need two replies.
TEST_F(NetworkManagerTest, TheOldestRecordTakesASharedReplyAndTheIndicatorWaitsForTheLast)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_UpdateManager::New(), true));
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_ManagerInfo::New(), true));
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Box::New(), true));
    // The packed size includes the six header bytes, and the builder is told the size of the body
    // alone.
    ServerSends(Empty(MSG_COMMAND::SC_UPDATE_MANAGER, game::SC_UpdateManager::kPackedSize - 6));
    EXPECT_FALSE(manager->HasWaitResponse(MSG_COMMAND::CS_UPDATE_MANAGER));
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_MANAGER_INFO));
    ServerSends(Empty(MSG_COMMAND::SC_UPDATE_MANAGER, game::SC_UpdateManager::kPackedSize - 6));
    ServerSends(Empty(MSG_COMMAND::SC_BOX, game::SC_Box::kPackedSize - 6));
    // The box request needs its card reply too, so after SC_BOX alone its record and the indicator
    // are still there.
    EXPECT_TRUE(Indicator());
    ServerSends(Empty(MSG_COMMAND::SC_CARD, game::SC_Card::kPackedSize - 6));
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_FALSE(Indicator());
}

// Named waits are kept in a list apart from the awaited replies, and the indicator is on while
// either has an entry.
TEST_F(NetworkManagerTest, NamedWaitsKeepTheIndicatorUntilTheyAreWithdrawn)
{
    manager->TurnOnWaitUI(true, game::eWaitID::QEL_PELLOW);
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), true));
    // This wait was not set, so withdrawing it must leave the other named wait and the indicator
    // alone.
    manager->TurnOnWaitUI(false, game::eWaitID::CONNECT);
    EXPECT_TRUE(Indicator());
    // With false only the records of awaited replies are cleared; with true, as further down, the
    // named waits go as well.
    manager->ClearWaitResponseMsgList(false);
    EXPECT_TRUE(Indicator());
    EXPECT_TRUE(manager->IsTurnOnWaitUI(game::eWaitID::QEL_PELLOW));
    EXPECT_EQ(game::services::WaitIDListCount(), 1);
    manager->ClearWaitResponseMsgList(true);
    EXPECT_FALSE(Indicator());
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::QEL_PELLOW));
}

TEST_F(NetworkManagerTest, WithoutAConnectionARequestIsKeptAndOneReconnectIsScheduled)
{
    manager->Disconnect(false);
    brask::Ref<game::CS_ServerDate> date = game::BuildServerDate(5);
    EXPECT_TRUE(manager->ReqSendMsg(date, false)) << "kept: its answer comes after the re-login";
    EXPECT_TRUE(manager->ReqSendMsg(date, false)) << "kept already: its one answer comes then";
    // A ping is turned away, not kept: it measures the connection of the moment, and the re-send
    // puts new pings in front of the requests.
    EXPECT_FALSE(manager->ReqSendMsg(game::BuildPing(1), false));
    // The same message was handed over twice but is stored once, so the server will not get it
    // twice after the re-login.
    EXPECT_EQ(manager->GetReSendMsgListCount(), 1);
    EXPECT_TRUE(manager->IsInvoking(Str("Reconnect")));
}

TEST_F(NetworkManagerTest, AFailedWriteKeepsTheHeldRequestsAndSchedulesAReconnect)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    // Set after the first ping went out. The write that fails is therefore the box's ping, with
    // the box itself not written yet.
    stream->m_FailWrites = true;
    EXPECT_TRUE(manager->ReqSendMsg(game::CS_Box::New(), false)) << "kept for the re-send after the re-login";
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_TRUE(stream->m_Closed);
    // The request held behind the first ping and the one that failed both wait for the re-login.
    EXPECT_EQ(manager->GetReSendMsgListCount(), 2);
    // Answers to the old connection's pings can't come any more, so both the hold and the awaited
    // records must be empty; the requests themselves have moved to the re-send list.
    EXPECT_EQ(manager->m_WaitPingMsgs->get_Count(), 0);
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_TRUE(manager->IsInvoking(Str("Reconnect")));
}

// Steps the re-send coroutine by hand, each MoveNext being one frame, and plays the server within
// the frame: it echoes the ping and collects the request that this releases.
TEST_F(NetworkManagerTest, TheReSendGoesOutOneRequestPerFrameEachBehindItsPing)
{
    manager->AddWaitLoginMsgs(game::BuildServerDate(5));
    manager->AddWaitLoginMsgs(game::CS_Box::New());
    manager->AddWaitLoginMsgs(game::CS_UpdateManager::New());
    manager->AddWaitLoginMsgs(game::BuildPing(3)); // the reconnection sends pings itself
    // Four were handed over, but the ping is not taken into the list.
    ASSERT_EQ(manager->GetReSendMsgListCount(), 3);
    brask::Ref<brask::CoroutineEnumerator> routine = manager->ReSendMsgCoroutine().Get();
    std::vector<size_t> writtenPerFrame;
    std::vector<MSG_COMMAND> released;
    while (routine->MoveNext())
    {
        std::vector<WireFrame> frames = TakeWritten();
        // Counted before the ping is answered, so the number is what the coroutine wrote by itself
        // in this frame.
        writtenPerFrame.push_back(frames.size());
        for (const WireFrame& f : frames)
        {
            EXPECT_EQ(f.id, MSG_COMMAND::CS_PING);
            ServerSends(Ping(PingStamp(f)));
        }
        for (const WireFrame& f : TakeWritten())
            released.push_back(f.id);
        // Moves the clock one tick per frame, so each ping is stamped with a time of its own.
        g_NowTicks += 1;
    }
    // Sending the whole list at once would give one frame with three pings instead of three frames
    // with one each.
    EXPECT_EQ(writtenPerFrame, (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(released, (std::vector<MSG_COMMAND>{MSG_COMMAND::CS_SERVERDATE, MSG_COMMAND::CS_BOX,
                                                  MSG_COMMAND::CS_UPDATE_MANAGER}));
    EXPECT_EQ(manager->GetReSendMsgListCount(), 0);
}

// ---- Watchdog ---------------------------------------------------------------------------------
class Watchdog : public NetworkManagerTest
{
protected:
    // Fixed updates of the watchdog until `seconds` of indicator time have passed.
    void RunFor(double seconds)
    {
        const float step = KestoEngine::Time::get_fixedDeltaTime();
        // The loop below moves on by this step, so a step of zero would not end it.
        ASSERT_GT(step, 0.0f);
        // The limit is the total time since the test began, not an extra span: after RunFor(4.9),
        // a call with elapsed + step runs one more update. The tiny allowance keeps a rounding
        // error in the summed steps from losing the last one.
        while (elapsed + step <= seconds + 1e-9)
        {
            // The watchdog is stepped only while its object is active, as the engine would do.
            // Time goes on counting even when the indicator is off.
            if (Indicator())
                Guard()->FixedUpdate();
            elapsed += step;
        }
    }
    bool ErrorBoxShown() { return manager->get_ExceptionMsgBox()->IsShown(); }
    bool RetryBoxShown() { return manager->get_RetryMsgBox()->IsShown(); }
    // Adds up over all the RunFor calls of a test.
    double elapsed = 0;
};

TEST_F(Watchdog, NothingAt4_9SecondsAndTheErrorBoxInTheFirstFixedUpdatePast5)
{
    ASSERT_GT(KestoEngine::Time::get_fixedDeltaTime(), 0.0f);
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    // The ping is answered first, so what the watchdog finds overdue is an ordinary request. An
    // overdue ping alone would open the retry box instead.
    ServerSends(Ping(PingStamp(TakeWritten().back())));
    RunFor(4.9);
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_FALSE(RetryBoxShown());
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    // Goes on one update at a time to find the exact step in which the box opens; the bound of 6
    // seconds ends the loop if it does not open.
    while (!ErrorBoxShown() && elapsed < 6.0)
        RunFor(elapsed + step);
    EXPECT_GT(elapsed, 5.0);
    // One step for the update that passes 5 seconds and one more to allow for rounding in the
    // sums.
    EXPECT_LE(elapsed, 5.0 + 2 * step);
    game::MsgBoxYNBehaviour* box = manager->get_ExceptionMsgBox();
    EXPECT_EQ(Utf8(box->get_TitleID()), "network_error_title");
    EXPECT_EQ(Utf8(box->get_DescID()), "error_network_3");
    // Opening the box clears the replies and the named waits, so the indicator goes off and the
    // watchdog has nothing left to report.
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_EQ(manager->GetWaitIDListCount(), 0);
    EXPECT_FALSE(Indicator());

    // Its button ends the session and goes back to the login scene.
    box->OnClickYesBtn();
    EXPECT_FALSE(manager->IsConnected());
    ExpectLoginSceneLoaded();
}

// An awaited reply that arrives but cannot be read (a frame shorter than the reply's fixed part)
// opens the error box at once, saying the reply could not be read instead of, five seconds later,
// that the server does not answer; its button ends the session as the watchdog's does. The same
// frame when nobody awaits it is only logged.
TEST_F(Watchdog, AnAwaitedReplyThatCannotBeReadOpensTheErrorBoxAtOnceSayingSo)
{
    // Only the header and no body, so the date's fixed fields are missing although the frame
    // itself is well formed.
    const std::vector<uint8_t> unreadable = FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_SERVERDATE)).Finish();
    ServerSends(unreadable);
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_EQ(LogCapture::Count("An unreadable SC_SERVERDATE frame was stepped over"), 1) << LogCapture::All();

    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    ServerSends(Ping(PingStamp(TakeWritten().back())));
    // The ping's record is gone by now; the one left is that of the date.
    ASSERT_EQ(manager->GetWaitResponseMsgListCount(), 1);
    ServerSends(unreadable);
    ASSERT_TRUE(ErrorBoxShown());
    game::MsgBoxYNBehaviour* box = manager->get_ExceptionMsgBox();
    EXPECT_EQ(Utf8(box->get_TitleID()), "network_error_title");
    EXPECT_EQ(Utf8(box->get_DescID()), "error_network_reply");
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_FALSE(Indicator());
    // Runs past the watchdog's limit. The waits were cleared when the box opened, so it must not
    // replace the text with its own message about a missing reply.
    RunFor(6.0);
    EXPECT_EQ(Utf8(box->get_DescID()), "error_network_reply");
    EXPECT_EQ(LogCapture::Count("No reply from the game server"), 0) << LogCapture::All();

    box->OnClickYesBtn();
    EXPECT_FALSE(manager->IsConnected());
    ExpectLoginSceneLoaded();
}

// The ping is left unanswered, so it is the only thing awaited and the line itself is in doubt.
// The connection is cut and the request moves from the hold to the re-send list, to go out after a
// re-login.
TEST_F(Watchdog, OnlyAPingAwaitedOpensTheRetryBoxAndKeepsTheHeldRequest)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    RunFor(5.2);
    EXPECT_TRUE(RetryBoxShown());
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_EQ(manager->GetReSendMsgListCount(), 1);
    // The box begins with a bad line, which only an answered ping can improve.
    EXPECT_EQ(manager->get_RetryMsgBox()->CurNetworkState, game::eNetworkState::BAD);
}

// Sent with true, both messages are awaited at once. As soon as an ordinary request is overdue
// too, the ping no longer decides and the error box opens.
TEST_F(Watchdog, APingAndAnOrdinaryRequestAwaitedOpenTheErrorBox)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildPing(7), true));
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Box::New(), true));
    RunFor(5.2);
    EXPECT_TRUE(ErrorBoxShown());
    EXPECT_FALSE(RetryBoxShown());
}

TEST_F(Watchdog, APingAnsweredWithinOneSecondIsAGoodLine)
{
    struct Case
    {
        const char* name;
        int64_t roundTrip;
        game::eNetworkState state;
    };
    // Round trips in ticks, ten million to the second. The limit belongs to the good side: exactly
    // one second is still GOOD and a single tick more is UNSTABLE.
    const Case cases[] = {
        {"exactly one second", 10'000'000, game::eNetworkState::GOOD},
        {"one tick more", 10'000'001, game::eNetworkState::UNSTABLE},
        {"at once", 0, game::eNetworkState::GOOD},
    };
    game::MsgBoxNetworkRetry* box = manager->get_RetryMsgBox();
    box->Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Put back to BAD each time, so the state checked was set by this ping and not by the case
        // before.
        box->SetState(game::eNetworkState::BAD);
        // The stamp lies the round trip in the past: with 10,000,001 ticks taken off, the box
        // measures now minus stamp as 10,000,001.
        box->OnRecvPing(g_NowTicks - c.roundTrip);
        EXPECT_EQ(box->CurNetworkState, c.state);
    }
}

// The echoed stamp is the very one the request is held under, so an ordinary dispatch would
// release it. While the retry box is open the ping only serves to judge the line.
TEST_F(Watchdog, WhileTheRetryBoxShowsAPingReachesItAndReleasesNothing)
{
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    const int64_t stamp = PingStamp(TakeWritten().back());
    manager->get_RetryMsgBox()->Open();
    Connect(); // the line check's reconnect
    // 0.2 seconds, well within the one second of a good line.
    g_NowTicks += 2'000'000;
    ServerSends(Ping(stamp));
    EXPECT_EQ(manager->get_RetryMsgBox()->CurNetworkState, game::eNetworkState::GOOD);
    EXPECT_TRUE(TakeWritten().empty());
}

// ---- Session replies --------------------------------------------------------------------------
TEST_F(NetworkManagerTest, TheServerClockIsTheDevicesWithinThirtySeconds)
{
    // The offset says how far the server is ahead of the device, negative when it is behind. An
    // offset is kept from 30 seconds on in either direction; anything smaller counts as no
    // difference.
    struct Case
    {
        const char* name;
        double offsetSeconds;
        bool kept;
    };
    const Case cases[] = {
        {"29.9 s ahead", 29.9, false},   {"30 s ahead", 30.0, true},     {"30 s behind", -30.0, true},
        {"29.9 s behind", -29.9, false}, {"a day ahead", 86400.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Whole seconds on the wire: the device clock carries the fraction.
        const System::DateTime server = System::DateTime::FromTicks(kStartTicks);
        // Moves the device and leaves the server's time alone. For 29.9 seconds ahead the device
        // stands 299,000,000 ticks before the start time.
        g_NowTicks = kStartTicks - static_cast<int64_t>(c.offsetSeconds * 1e7);
        manager->SetServerTime(static_cast<int16_t>(server.get_Year()), static_cast<int16_t>(server.get_Month()),
                               static_cast<int16_t>(server.get_Day()), static_cast<int16_t>(server.get_Hour()),
                               static_cast<int16_t>(server.get_Minute()), static_cast<int16_t>(server.get_Second()));
        // Cuts the time to whole seconds as the separate fields do. For this start time nothing is
        // cut off.
        const System::DateTime expected = System::DateTime::FromTicks(kStartTicks - kStartTicks % 10'000'000);
        if (c.kept)
        {
            EXPECT_EQ(manager->get_ServerTime().get_Ticks(), expected.get_Ticks());
            // The span is server minus device: 300,000,000 ticks when the server is 30 seconds
            // ahead, and the same with a minus sign when it is behind.
            EXPECT_EQ(manager->get_ServerTimeSpan().get_Ticks(), expected.get_Ticks() - g_NowTicks);
        }
        else
        {
            // A small difference is ignored entirely, so the server's time is the device's own to
            // the tick.
            EXPECT_EQ(manager->get_ServerTime().get_Ticks(), g_NowTicks);
            EXPECT_EQ(manager->get_ServerTimeSpan().get_Ticks(), 0);
        }
    }
}

// The screens below the client reach it through its seam: the server clock's offset crosses exactly
// (in ticks), and a named wait asked for before any client exists makes the client, as the screens'
// own reads of its Instance did.
TEST_F(NetworkManagerTest, TheScreensSeamReachesTheClientAndMakesItOnFirstUse)
{
    const System::DateTime server = System::DateTime::FromTicks(kStartTicks);
    // 864,000,000,000 ticks are one day and the remaining 1,234 are far less than a second, so an
    // offset handed over in seconds or milliseconds would not match.
    g_NowTicks = kStartTicks - 864'000'001'234; // a day and a fraction behind
    manager->SetServerTime(static_cast<int16_t>(server.get_Year()), static_cast<int16_t>(server.get_Month()),
                           static_cast<int16_t>(server.get_Day()), static_cast<int16_t>(server.get_Hour()),
                           static_cast<int16_t>(server.get_Minute()), static_cast<int16_t>(server.get_Second()));
    // Two zeros would be equal as well, so the comparison below needs an offset that is really
    // there.
    ASSERT_NE(manager->get_ServerTimeSpan().get_Ticks(), 0);
    EXPECT_EQ(game::ServerLink::ServerTimeOffsetTicks(), manager->get_ServerTimeSpan().get_Ticks());

    NetworkManager::ResetForTests();
    game::ServerLink::TurnOnWaitUI(true, game::eWaitID::QEL_PELLOW);
    // The old pointer went with the reset; this fetches the client that the call through the seam
    // has just made.
    manager = NetworkManager::get_Instance();
    EXPECT_TRUE(manager->IsTurnOnWaitUI(game::eWaitID::QEL_PELLOW));
    game::ServerLink::TurnOnWaitUI(false, game::eWaitID::QEL_PELLOW);
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::QEL_PELLOW));
}

// The screens' road forwards to the client: a request goes out behind its ping, a receiver hears its
// reply until it stops, the reply wait's limits reach the class; and a call before any client exists
// makes the client, as the screens' own reads of its Instance did.
TEST_F(NetworkManagerTest, TheScreensRoadForwardsToTheClientAndMakesItOnFirstUse)
{
    namespace road = game::ServerLink::Screens;
    EXPECT_TRUE(road::Reachable());
    ASSERT_TRUE(road::ReqSendMsg(game::BuildServerDate(5), false));
    EXPECT_EQ(TakeWritten().size(), 1u);
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_PING));

    brask::Ref<Screen> screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
    road::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_PING), screen.Get());
    ServerSends(Ping(kStartTicks));
    EXPECT_EQ(Calls().size(), 1u);
    // From here on the screen is off the list for this command, so the next ping must leave the
    // emptied record of calls empty.
    road::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_PING), screen.Get());
    Calls().clear();
    ServerSends(Ping(kStartTicks + 1));
    EXPECT_TRUE(Calls().empty());

    road::SetReplyLimits(7, 3);
    EXPECT_EQ(NetworkManager::get_MaxTimeout(), 7);
    EXPECT_EQ(NetworkManager::get_RetryCnt(), 3);

    NetworkManager::ResetForTests();
    // Asking for the state does not make a client, while switching it on below does.
    EXPECT_FALSE(game::ServerLink::IsActivated()); // no client: the state's own calls find none
    road::SetActivated(true);
    EXPECT_TRUE(game::ServerLink::IsActivated()) << "the login's switch made the client and reached it";
    EXPECT_TRUE(NetworkManager::get_Instance()->get_IsActivated());
}

// A failed login ends the wait for all of its replies at once and drops the requests kept for
// after a login, since no session will come to send them in.
TEST_F(NetworkManagerTest, FailedLoginsOpenTheirBoxes)
{
    struct Case
    {
        const char* name;
        uint8_t code;
        const char* quitText;  // the quit box's text key, or null
        bool serverStop;       // the server-stop popup
        const char* reconnect; // the error box's full text, or null
    };
    const Case cases[] = {
        {"update", 100, "ui_server_update", false, nullptr},
        {"server stop", 101, nullptr, true, nullptr},
        {"blocked", 102, "ui_block_sensing", false, nullptr},
        {"anything else", 7, nullptr, false, "error_network_1:7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both boxes are hidden again, so one found open was opened by this case's reply.
        notice->get_gameObject()->SetActive(false);
        manager->get_ExceptionMsgBox()->get_gameObject()->SetActive(false);
        ASSERT_TRUE(manager->ReqSendMsg(game::CS_Login::New(), true));
        // A request kept from before, to show that the failure empties the list.
        manager->m_WaitLoginMsgs->Add(game::CS_Box::New());
        ServerSends(Login(0, c.code));
        EXPECT_FALSE(manager->HasWaitResponse(MSG_COMMAND::CS_LOGIN));
        EXPECT_EQ(manager->GetReSendMsgListCount(), 0);
        EXPECT_FALSE(manager->get_IsFormalLogined());
        if (c.quitText != nullptr)
        {
            EXPECT_TRUE(notice->IsShown());
            EXPECT_EQ(Utf8(notice->get_DescID()), c.quitText);
        }
        if (c.reconnect != nullptr)
        {
            game::MsgBoxYNBehaviour* box = manager->get_ExceptionMsgBox();
            EXPECT_TRUE(box->IsShown());
            EXPECT_EQ(Utf8(box->get_TitleID()), "error_network_1_title");
            // The error code is put into the text after a colon, so code 7 gives
            // "error_network_1:7". Because this is finished text and not a key, the box's text key
            // stays empty.
            EXPECT_EQ(testsupport::DescText(box), c.reconnect);
            EXPECT_EQ(Utf8(box->get_DescID()), "") << "a ready text";
        }
    }
}

TEST_F(NetworkManagerTest, ASuccessfulLoginMarksTheSessionAndTheInventoriesForReload)
{
    // Both flags are first set to the opposite of what is expected, so the login itself must have
    // changed them.
    game::services::SetInventoriesInit(true);
    game::PlayerAssetManager::get_Instance().AssetInfo().ShowDailyEvent = false;
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Login::New(), true));
    ServerSends(Login(1, 0));
    EXPECT_TRUE(manager->get_IsFormalLogined());
    EXPECT_TRUE(game::PlayerAssetManager::get_Instance().AssetInfo().ShowDailyEvent)
        << "the lobby's daily-event popups may show";
    EXPECT_FALSE(game::services::InventoryIsInit());
    // The login still awaits its seven other replies.
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_LOGIN));
}

// A successful re-login starts the re-send coroutine, whose first request again waits behind a
// ping. If a finished arena match is among the kept requests, the arena load goes out first
// instead.
TEST_F(NetworkManagerTest, AReLoginSendsTheKeptRequestsAgainOrTheArenaLoadFirst)
{
    manager->m_WaitLoginMsgs->Add(game::CS_Box::New());
    ServerSends(Login(1, 0, MSG_COMMAND::SC_DUMMY_LOGIN));
    // The re-send coroutine's first step sends the kept request behind its ping.
    std::vector<WireFrame> released = AnswerPing();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].id, MSG_COMMAND::CS_BOX);

    manager->m_WaitLoginMsgs->Add(game::CS_ArenaMatchComplete::New());
    ServerSends(Login(1, 0, MSG_COMMAND::SC_DUMMY_LOGIN));
    released = AnswerPing();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].id, MSG_COMMAND::CS_ARENA_DUMMY_LOAD);
    EXPECT_EQ(released[0].bytes[6], 1);

    // A refused re-login opens the quit box with a text of its own, whatever the error code.
    ServerSends(Login(0, 55, MSG_COMMAND::SC_DUMMY_LOGIN));
    EXPECT_EQ(Utf8(notice->get_DescID()), "ui_server_auth_fail");
}

// The account platform's plugin with the module's answer forced: records the asynchronous
// requests and the object and method their replies would go to.
class RecordingPlatformPlugin : public QelDovra2Plugin::QelDovra2PluginiOS
{
    BRASK_CLASS(RecordingPlatformPlugin, QelDovra2Plugin::QelDovra2PluginiOS)
public:
    int32_t AsyncRequest(brask::String* requestName, brask::String* param, GameObject* callbackObject,
                         brask::String* callbackFunction) override
    {
        // Written as name, parameter, arrow, object and method in one line, so a test can compare
        // the whole request at once. No callback is made from here; the tests call it themselves
        // as the platform's answer.
        Requests().push_back(Utf8(requestName) + " " + Utf8(param) + " -> " + Utf8(callbackObject->get_name()) + "." +
                             Utf8(callbackFunction));
        // 0 accepts the request. A test puts an error code here to have it refused.
        return Answer();
    }
    static std::vector<std::string>& Requests()
    {
        // Shared by all plugin objects, so a test has to empty it before it counts requests.
        static std::vector<std::string> requests;
        return requests;
    }
    static int32_t& Answer()
    {
        // Keeps its value from one test to the next, which is why a test that forces a refusal
        // sets it back to 0 at the end.
        static int32_t answer = 0;
        return answer;
    }
};

void RecordingPlatformPlugin::Register(brask::ClassBuilder<RecordingPlatformPlugin>& c)
{
    c.Name("", "RecordingPlatformPlugin");
}

// Plays a guest and then a member on the same client. The guest logs in straight away; the
// member's login is held back until the platform has delivered the profile, because the login
// carries data from it.
TEST_F(NetworkManagerTest, AMemberFetchesTheProfileOnceAndAGuestNever)
{
    RecordingPlatformPlugin::Requests().clear();
    RecordingPlatformPlugin::Answer() = 0;
    QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<RecordingPlatformPlugin>());
    const std::string fetch = "user/me  -> " + Utf8(manager->get_gameObject()->get_name()) + ".UserMeCallback";
    game::QelDovraManager* platform = game::QelDovraManager::get_Instance();
    // Feeds in the platform's answer directly, which makes the guest's id known before the login
    // needs it.
    platform->GuestCallback(Str(R"({"error_code":0,"type":"guest/create","guest_uid":"guest-1","did":"device-1"})"));
    game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = true;
    manager->ReqLogin();
    EXPECT_TRUE(RecordingPlatformPlugin::Requests().empty());
    std::vector<WireFrame> frames = AnswerPing();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].id, MSG_COMMAND::CS_LOGIN);
    // The size of the whole frame, header included, so a field added to or lost from the login
    // message shows here.
    ASSERT_EQ(frames[0].bytes.size(), 388u);
    // The id is the first field of the body, right behind the six header bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frames[0].bytes[6]), 7), "guest-1");

    // Initialize ends the guest's session and its connection, so the member needs a new stream.
    manager->Initialize();
    Connect();
    platform->AuthCallback(Str(R"({"error_code":0,"uid":"member-1","did":"device-1","sessionkey":"session"})"));
    game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = false;
    manager->ReqLogin();
    EXPECT_EQ(RecordingPlatformPlugin::Requests(), std::vector<std::string>{fetch});
    // Not even a ping goes out before the profile is there.
    EXPECT_TRUE(TakeWritten().empty());
    // A failed fetch asks again; a good one logs in with the profile's country.
    manager->UserMeCallback(Str(R"({"error_code":3})"));
    // The failed answer led to a second request to the platform instead of a login.
    EXPECT_EQ(RecordingPlatformPlugin::Requests().size(), 2u);
    manager->UserMeCallback(Str(R"({"error_code":0,"id":"d1","email":"a@b","country":"KR"})"));
    EXPECT_EQ(Utf8(manager->Country()), "KR");
    frames = AnswerPing();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, MSG_COMMAND::CS_LOGIN);
}

TEST_F(NetworkManagerTest, ARefusedProfileRequestIsReportedAndLeavesNoWaitShowing)
{
    RecordingPlatformPlugin::Requests().clear();
    // The plugin now refuses at the call itself, so no callback will follow.
    RecordingPlatformPlugin::Answer() = QelDovra2Plugin::ErrorCode::NOTSUP;
    QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<RecordingPlatformPlugin>());
    game::QelDovraManager::get_Instance()->AuthCallback(
        Str(R"({"error_code":0,"uid":"member-1","did":"device-1","sessionkey":"session"})"));
    manager->ReqLogin();
    EXPECT_EQ(RecordingPlatformPlugin::Requests().size(), 1u);
    EXPECT_TRUE(quiet->Contains("The platform refused the profile request (-16)"));
    // With no callback to come, a wait that was left on would have nothing to take it off again.
    EXPECT_FALSE(Indicator());
    EXPECT_TRUE(TakeWritten().empty()) << "no login without the profile";
    // Put back because the answer is shared with the tests that follow.
    RecordingPlatformPlugin::Answer() = 0;
}

// The key arrives as a length and Base64 text in a frame that is still enciphered with the old
// keys. Only after it has been read do both ends change over, so the server's streams are replaced
// after the send and not before.
TEST_F(NetworkManagerTest, TheSessionKeyReKeysBothDirections)
{
    const std::string key = "c2Vzc2lvbi1rZXk="; // "session-key"
    ServerSends(FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_ENCRYPTION))
                    .I32(static_cast<int32_t>(key.size()))
                    .Raw(key.data(), key.size())
                    .Finish());
    EXPECT_TRUE(game::Cipher::NetCipher().InitKey());
    // The server re-keys the same way: a ping over the new keys reads back.
    MemoryStream::ServerRead() = game::XRC4(std::string_view("session-key"));
    MemoryStream::ServerWrite() = game::XRC4(std::string_view("session-key"));
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(5), false));
    EXPECT_EQ(PingStamp(TakeWritten().back()), kStartTicks);
    ServerSends(Ping(kStartTicks));
    EXPECT_EQ(TakeWritten().back().id, MSG_COMMAND::CS_SERVERDATE);

    // A key that is no Base64 leaves the keys as they are.
    ServerSends(FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_ENCRYPTION)).I32(3).Raw("*?!", 3).Finish());
    // The server's streams were not changed here. That this command can still be read shows the
    // client did not change its keys either.
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Box::New(), true));
    EXPECT_EQ(TakeWritten().back().id, MSG_COMMAND::CS_BOX);
}

// ---- Malformed and split streams --------------------------------------------------------------
TEST_F(NetworkManagerTest, MalformedFramesOpenTheQuitBox)
{
    // The value given to Finish is written into the header in place of the frame's true size.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> frame;
        // In these cases a known command with an impossible size ends the connection, while an
        // unknown command of size 0 opens the box and leaves the connection up.
        bool disconnects;
    };
    const Case cases[] = {
        {"unknown command of size 0", FrameBuilder(60000).Finish(0), false},
        {"a size below the header", FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_PING)).Finish(3), true},
        {"a negative size", FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_PING)).Finish(0xFFFFFFF0), true},
        {"a size above the buffer", FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_PING)).Finish(70000), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before may have cut the line, so the queues, both ends' key streams and the
        // connection all start again.
        MemoryStream::Reset();
        game::Cipher::NetCipher().Init();
        Connect();
        notice->get_gameObject()->SetActive(false);
        ServerSends(c.frame);
        EXPECT_TRUE(notice->IsShown());
        EXPECT_EQ(Utf8(notice->get_DescID()), "error_network_3");
        EXPECT_EQ(manager->IsConnected(), !c.disconnects);
        // Nothing of the bad frame may stay in the receive buffer, since it would be taken for the
        // start of the next one.
        EXPECT_EQ(manager->CurRecvBufOffset(), 0);
    }
}

// Sends the same frames once a byte at a time and once in large reads. How the stream happens to
// be cut must make no difference to what the receivers are told, or to the order.
TEST_F(NetworkManagerTest, ByteWiseAndCoalescedReadsGiveTheSameReceiverCalls)
{
    brask::Ref<Screen> screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_PING, screen.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_SERVERDATE, screen.Get());
    manager->RegMsgReceiver(MSG_COMMAND::SC_BOX, screen.Get());
    const std::vector<std::vector<uint8_t>> frames = MixedReplies();
    std::vector<std::vector<std::string>> runs;
    for (int32_t chunk : {1, 10 * 1024})
    {
        SCOPED_TRACE(chunk);
        MemoryStream::Reset();
        game::Cipher::NetCipher().Init();
        Connect();
        // Set after Connect, because the chunk belongs to the stream object that Connect has just
        // replaced.
        stream->m_Chunk = chunk;
        Calls().clear();
        // All the frames are queued before the first read, so a large read can deliver several of
        // them together.
        for (const auto& f : frames)
            MemoryStream::Send(f);
        Receive();
        runs.push_back(Calls());
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], runs[1]);
    // Two empty runs would be equal too, so the number of calls is checked as well.
    EXPECT_EQ(runs[0].size(), 5u);
}

// Combines a named wait with a request whose ping was answered but whose reply is held back. Once
// the time is up, one box must clear both kinds of wait.
TEST_F(NetworkManagerTest, AHeldServerDateEndsInTheErrorBoxWithEveryWaitCleared)
{
    manager->TurnOnWaitUI(true, game::eWaitID::QEL_PELLOW);
    ASSERT_TRUE(manager->ReqSendMsg(game::BuildServerDate(0), false));
    // The server answers the ping and holds the date.
    ASSERT_EQ(AnswerPing().size(), 1u);
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    ASSERT_GT(step, 0.0f);
    float shown = 0;
    // Each turn does what a fixed update does, first reading what has arrived and then stepping
    // the watchdog. The bound ends the loop if the box does not open.
    while (!manager->get_ExceptionMsgBox()->IsShown() && shown < 6.0f)
    {
        Receive();
        Guard()->FixedUpdate();
        shown += step;
    }
    EXPECT_GT(shown, 5.0f);
    EXPECT_EQ(Utf8(manager->get_ExceptionMsgBox()->get_TitleID()), "network_error_title");
    EXPECT_EQ(Utf8(manager->get_ExceptionMsgBox()->get_DescID()), "error_network_3");
    EXPECT_EQ(manager->GetWaitResponseMsgListCount(), 0);
    EXPECT_EQ(manager->GetWaitIDListCount(), 0);
    EXPECT_FALSE(manager->IsTurnOnWaitUI(game::eWaitID::NONE));
}

// The version is cut as text and not rounded: 1.23456 becomes 1.234, where rounding would give
// 1.235. Shorter versions are neither padded nor changed, and one without a point stays as it is.
TEST(UpdatePatchManagerText, ThePatchVersionIsCutThreeDigitsAfterThePoint)
{
    struct Case
    {
        const char* formatted;
        const char* sent;
    };
    const Case cases[] = {{"1.234", "1.234"}, {"1.23456", "1.234"}, {"0.49", "0.49"}, {"0", "0"}, {"12.5", "12.5"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.formatted);
        EXPECT_EQ(game::UpdatePatchManager::CutPatchVersion(c.formatted), c.sent);
    }
}
} // namespace

namespace
{
// SpecServer forces an entry of the server table by its number and wins over the chosen option; -1
// forces none. With 4 forced, the option live_ko is ignored and the port is 16231.
TEST_F(NetworkManagerTest, TheServerEntryDecidesHostAndPort)
{
    struct Case
    {
        const char* name;
        int32_t specServer;
        game::eServer option;
        game::eServer used;
        int32_t port;
    };
    using S = game::eServer;
    const Case cases[] = {
        {"no forced entry: the option", -1, S::dev_global, S::dev_global, 16230},
        {"the review entry forced", 4, S::live_ko, S::review, 16231},
        {"the loopback entry forced", 5, S::review, S::custom_1, 16230},
        {"the review entry as option", -1, S::review, S::review, 16231},
    };
    game::OptionManager* options = game::OptionManager::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        options->SpecServer = c.specServer;
        options->Server = c.option;
        EXPECT_EQ(manager->GetServer(), c.used);
        EXPECT_EQ(manager->GetPort(), c.port);
        EXPECT_NE(manager->GetHost(), nullptr);
    }
    options->SpecServer = 17; // outside the table: no host, so the attempt fails like a refusal
    EXPECT_EQ(manager->GetHost(), nullptr);
}

TEST_F(NetworkManagerTest, TheGameServerHostSettingNamesTheHostOfEveryEntry)
{
    // A loopback world of its own writes the setting; without it every entry is 127.0.0.1.
    struct Case
    {
        const char* name;
        const char* setting; // null: absent
        const char* host;
    };
    const Case cases[] = {
        {"absent", nullptr, "127.0.0.1"},
        {"a world's own address", "127.5.6.7", "127.5.6.7"},
        {"empty: the built-in host", "", "127.0.0.1"},
    };
    game::OptionManager* options = game::OptionManager::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty any stands for a setting that is absent, which is a different case from an
        // empty text, though both end at the built-in host.
        uikit::SetInfoValue("GameServerHost", c.setting != nullptr ? std::any(std::string(c.setting)) : std::any());
        // Each case asks a client made after the setting was written.
        NetworkManager::ResetForTests();
        NetworkManager* fresh = NetworkManager::get_Instance();
        for (int32_t entry : {0, 1, 2, 3, 4, 5})
        {
            options->SpecServer = entry;
            ASSERT_NE(fresh->GetHost(), nullptr);
            EXPECT_EQ(fresh->GetHost()->ToUTF8(), c.host) << "entry " << entry;
        }
    }
    // Taken away again, because the setting lives outside the client and would reach the tests
    // that follow.
    uikit::SetInfoValue("GameServerHost", std::any());
    NetworkManager::ResetForTests();
    // The reset above ended the client this pointed to. TearDown gets by without it, as it resets
    // through the class.
    manager = nullptr;
}

// Disconnect moves the held requests to the re-send list and leaves the receivers registered, so
// the session can go on after a re-login. Initialize is the full reset: kept requests, login mark,
// connection and receivers are all gone.
TEST_F(NetworkManagerTest, DisconnectKeepsOrDropsTheHeldRequestsAndInitializeForgetsReceivers)
{
    brask::Ref<Screen> screen = KGameObject::New(Str("Screen"))->AddComponent<Screen>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_PING, screen.Get());
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Box::New(), false));
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Login::New(), false));
    manager->Disconnect(true);
    // The login is never kept: the reconnection sends its own.
    EXPECT_EQ(manager->GetReSendMsgListCount(), 1);
    EXPECT_TRUE(manager->Receivers().IsRegistered(MSG_COMMAND::SC_PING, screen->GetInstanceID()));

    // Connected again first, so that being disconnected afterwards is the work of Initialize.
    Connect();
    manager->set_IsFormalLogined(true);
    manager->Initialize();
    EXPECT_EQ(manager->GetReSendMsgListCount(), 0);
    EXPECT_FALSE(manager->get_IsFormalLogined());
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_FALSE(manager->Receivers().IsRegistered(MSG_COMMAND::SC_PING, screen->GetInstanceID()));
}

TEST_F(NetworkManagerTest, OneMaintenanceStripAtATime)
{
    // Two notices in a row; the second must take the place of the first.
    for (uint32_t seconds : {600u, 119u})
        ServerSends(FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_MAINTENANCE)).U32(seconds).Finish());
    brask::Array<brask::Ref<KestoEngine::Object>>* strips =
        KestoEngine::Object::FindObjectsOfType(TypeOf(game::CMaintenanceItem::StaticClass()));
    int shown = 0;
    for (uintptr_t i = 0; i < strips->Length(); ++i)
    {
        // The search was for this very type, so the cast to it holds for each object found.
        auto* strip = reinterpret_cast<game::CMaintenanceItem*>((*strips)[i].Get());
        // Only active strips count, since a replaced one may still turn up in the search while
        // switched off.
        if (strip->get_gameObject()->get_activeSelf())
        {
            ++shown;
            EXPECT_EQ(strip->fDestoryTime, game::CMaintenanceItem::kShownSeconds) << "the new strip's own ten seconds";
        }
    }
    EXPECT_EQ(shown, 1);
}

// A reply of kind 100 removes the kept date of kind 100 and leaves the one of kind 3, so 1 is
// left; kind 7 matches neither and leaves 2. Kind 0, the schedule, clears both. The page that
// opens depends on the kind and on whether the lobby and its shop are showing.
TEST_F(NetworkManagerTest, TheServerDateReplacesItsKindOfDatesAndOpensTheLobbyPage)
{
    struct Case
    {
        const char* name;
        int32_t listNum;
        bool lobbyOpen;
        bool shopShown;
        std::vector<std::string> lobbyCalls;
        size_t datesLeft; // of two kept dates, one of kind 3 and one of kind 100
    };
    const Case cases[] = {
        {"the schedule, lobby open", 0, true, false, {"LoadSubScene SPECIAL_SCHEDULE"}, 0},
        {"the gold sale, shop closed", 100, true, false, {"ConfirmOpenBuyGoldPage"}, 1},
        {"the gold sale, shop open", 100, true, true, {"OpenBuyGoldPage"}, 1},
        {"the gold sale, no lobby", 100, false, false, {}, 1},
        {"another kind", 7, true, false, {}, 2},
    };
    // The lobby as the reply sees it, telling what was asked of it.
    struct Lobby : game::LobbyScreen
    {
        bool shopShown = false;
        std::vector<std::string> calls;
        bool get_ShopSubMenuShown() override { return shopShown; }
        void ShopOpenBuyGoldPage() override { calls.emplace_back("OpenBuyGoldPage"); }
        void ConfirmOpenBuyGoldPage() override { calls.emplace_back("ConfirmOpenBuyGoldPage"); }
        void LoadSpecialSchedule() override { calls.emplace_back("LoadSubScene SPECIAL_SCHEDULE"); }
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::services::ResetForTests();
        // Lives only for this turn of the loop, so the pointer handed to set_Instance must be
        // withdrawn before the turn ends.
        Lobby lobby;
        lobby.shopShown = c.shopShown;
        game::LobbyScreen::set_Instance(c.lobbyOpen ? &lobby : nullptr);
        game::PlayerState::ResetForTests();
        std::vector<game::EventDate>& dates = game::PlayerAssetManager::get_Instance().EventDateList;
        dates.resize(2);
        dates[0].EventDateInfo.list_num = 3;
        dates[1].EventDateInfo.list_num = 100;
        ServerSends(ServerDate(2013, c.listNum));
        // Withdrawn right after the reply, before the checks, so no later code can reach a lobby
        // that is gone.
        game::LobbyScreen::set_Instance(nullptr);
        EXPECT_EQ(lobby.calls, c.lobbyCalls);
        EXPECT_EQ(dates.size(), c.datesLeft);
    }
}

// The dates a server-date reply carries become the account's events of their kind: a later reply
// of that kind replaces them, the events of other kinds stay.
TEST_F(NetworkManagerTest, TheServerDatesCarriedBecomeTheAccountsEvents)
{
    // Builds the reply by hand: the kind, six 16-bit fields from year to second, the number of
    // dates, then for each date its kind and two text fields of 20 bytes. A text such as
    // "2026-03-01 10:00:00" has 19 characters and fits with one byte to spare.
    auto dated = [](int32_t listNum, const std::vector<std::pair<const char*, const char*>>& spans) {
        FrameBuilder b(static_cast<uint16_t>(MSG_COMMAND::SC_SERVERDATE));
        b.I32(listNum).I16(2013).I16(1).I16(2).I16(3).I16(4).I16(5).I32(static_cast<int32_t>(spans.size()));
        for (const auto& [start, end] : spans)
            b.I32(listNum).Text(start, 20).Text(end, 20);
        return b.Finish();
    };
    game::PlayerState::ResetForTests();
    game::PlayerAssetManager& assets = game::PlayerAssetManager::get_Instance();
    // An event of another kind is there beforehand, to see that replies of kind 4 leave it alone.
    assets.EventDateList.resize(1);
    assets.EventDateList[0].EventDateInfo.list_num = 3;

    ServerSends(
        dated(4, {{"2026-03-01 10:00:00", "2026-03-08 10:00:00"}, {"2026-04-01 09:30:00", "2026-04-02 09:30:00"}}));
    // The one kept event plus the two carried.
    ASSERT_EQ(assets.EventDateList.size(), 3u);
    // Looked up by kind, it gives the first of the two, so the order on the wire is kept in the
    // list.
    game::EventDate* boss = assets.GetEventDateInfo(game::eSCHEDULE::BOSS);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->StartTime, System::DateTime::New(2026, 3, 1, 10, 0, 0));
    EXPECT_EQ(boss->EndTime, System::DateTime::New(2026, 3, 8, 10, 0, 0));
    EXPECT_EQ(std::string(boss->EventDateInfo.start_date.View()), "2026-03-01 10:00:00");
    EXPECT_EQ(assets.EventDateList[2].EndTime, System::DateTime::New(2026, 4, 2, 9, 30, 0));

    ServerSends(dated(4, {{"2026-05-01 00:00:00", "2026-05-02 00:00:00"}}));
    // Both events of kind 4 made way for the single new one, and the event of kind 3 is still in
    // front.
    ASSERT_EQ(assets.EventDateList.size(), 2u);
    EXPECT_EQ(assets.EventDateList[0].EventDateInfo.list_num, 3);
    EXPECT_EQ(assets.GetEventDateInfo(game::eSCHEDULE::BOSS)->StartTime, System::DateTime::New(2026, 5, 1, 0, 0, 0));
    // The events belong to the player's state and not to the client, so they are cleared here for
    // the tests that follow.
    game::PlayerState::ResetForTests();
}

// The sound manager's heroine lines follow the player's main heroine once the connection is awake:
// with no heroine among the managers, the starting card decides (2 is the woman's).
TEST_F(NetworkManagerTest, TheHeroineTheSoundsAskForIsThePlayersMainHeroine)
{
    game::PlayerState::ResetForTests();
    game::PlayerAsset& asset = game::PlayerAssetManager::get_Instance().AssetInfo();
    asset.set_DefaultCard(2);
    EXPECT_TRUE(game::services::IsHeroineEve());
    asset.set_DefaultCard(1);
    EXPECT_FALSE(game::services::IsHeroineEve());
    game::PlayerState::ResetForTests();
}

TEST_F(NetworkManagerTest, TheDuplicateLoginPopupEndsTheSession)
{
    ServerSends(Empty(MSG_COMMAND::SC_DUP_LOGIN, 0));
    brask::Array<brask::Ref<KestoEngine::Object>>* popups =
        KestoEngine::Object::FindObjectsOfType(TypeOf(game::DupLoginPopup::StaticClass()));
    ASSERT_EQ(popups->Length(), 1u);
    // The button's handler is called directly. As with the error box, it cuts the connection and
    // asks for the login scene.
    reinterpret_cast<game::DupLoginPopup*>((*popups)[0].Get())->DupLoginOkButtonClick();
    EXPECT_FALSE(manager->IsConnected());
    ExpectLoginSceneLoaded();
}
} // namespace

namespace
{
TEST_F(NetworkManagerTest, AHandlerThatDestroysTheManagerLeavesTheRestOfTheBatchSound)
{
    // The screen sits on an object of its own, so it is still there to receive the second ping
    // when the client has gone.
    brask::Ref<Destroyer> screen = KGameObject::New(Str("Destroyer"))->AddComponent<Destroyer>();
    manager->RegMsgReceiver(MSG_COMMAND::SC_PING, screen.Get());
    // Both pings are queued before the one RecvStep below, so they arrive in a single read and the
    // second is still to be delivered when the first one's handler ends the client.
    MemoryStream::Send(Ping(1));
    MemoryStream::Send(Ping(2));
    // Called just once and not through Receive, which would use the manager again after it has
    // been destroyed.
    manager->RecvStep();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"destroyer:ping:1", "destroyer:ping:2"}));
}
} // namespace

namespace
{
// The mode follows from whether this session has had a successful login: without one a reconnect
// must log in formally, after one the silent login is enough. Initialize forgets the login, so the
// formal mode comes back.
TEST_F(NetworkManagerTest, AReconnectLogsInFormallyBeforeALoginAndSilentlyAfter)
{
    EXPECT_EQ(manager->ReconnectLoginMode(), game::eLoginMode::FORMAL);
    ASSERT_TRUE(manager->ReqSendMsg(game::CS_Login::New(), true));
    ServerSends(Login(1, 0));
    EXPECT_EQ(manager->ReconnectLoginMode(), game::eLoginMode::DUMMY);
    manager->Initialize();
    EXPECT_EQ(manager->ReconnectLoginMode(), game::eLoginMode::FORMAL);
}
} // namespace
