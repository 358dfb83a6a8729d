// Delivery of server messages to registered receivers by handler name: the order of receivers and
// owner, deferred deregistration within a batch, destroyed receivers, the attached-records offset,
// and the handlers' declared parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/network/FrameSplitter.h"
#include "game/network/MsgReceivers.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace DispatchProbes
{
// Every handler call, as "receiver:message:value" (value: ping timestamp or offset).
std::vector<std::string>& Calls()
{
    // The list outlives each test because it is a function-local static, so the fixture's SetUp
    // clears it before a test reads it.
    static std::vector<std::string> calls;
    return calls;
}
// Handlers have no route to the fixture, so SetUp points this at its tables and TearDown sets it
// back to null. A handler that deregisters itself needs it to be set.
game::MsgReceivers* g_Receivers = nullptr;

// The recording probe, used both as registered receiver and as owner. Each handler appends one
// line to Calls(), so a test checks who was called, in which order and with what value by
// comparing a single vector.
class Receiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Receiver, KestoEngine::ZedaDurerurod)
public:
    bool m_DeregOnPing;
    brask::Ref<brask::String> m_Label; // kept in the script object: readable after destruction
    std::string Name() { return m_Label->ToUTF8(); }

private:
    // Not public: found all the same.
    void OnRecv_SC_Ping(game::SC_Ping* msg)
    {
        Calls().push_back(Name() + ":ping:" + std::to_string(msg->timestamp));
        // This runs while the dispatcher is still delivering the message. The entry has to outlast
        // the batch: receivers behind this one still get the frame, and this one still gets later
        // frames of the same batch.
        if (m_DeregOnPing)
            g_Receivers->DeregMsgReceiver(game::MSG_COMMAND::SC_PING, this);
    }
    // The second parameter asks the dispatcher for the offset of the attached records, which is
    // the frame start plus the message's fixed part. A frame at 100 with a fixed part of 26 gives
    // 126.
    void OnRecv_SC_ServerDate(game::SC_ServerDate*, int32_t offset)
    {
        Calls().push_back(Name() + ":date:" + std::to_string(offset));
    }
};
void Receiver::Register(brask::ClassBuilder<Receiver>& c)
{
    // Handlers are found by these registered strings, so a name must match the message it is meant
    // for. A mistyped name would leave the handler uncalled.
    c.Name("", "DispatchReceiver")
        .Field("m_DeregOnPing", &Receiver::m_DeregOnPing)
        .Field("m_Label", &Receiver::m_Label)
        .Method("OnRecv_SC_Ping", &Receiver::OnRecv_SC_Ping, 0x0001 /* private */)
        .Method("OnRecv_SC_ServerDate", &Receiver::OnRecv_SC_ServerDate, 0x0001);
}

// Handlers that declare less than the dispatch could pass, or what it cannot pass.
class Partial : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Partial, KestoEngine::ZedaDurerurod)
public:
    // SC_ServerDate has attached records, but this handler leaves the offset out. The dispatcher
    // must then pass the message alone.
    void OnRecv_SC_ServerDate(game::SC_ServerDate* msg)
    {
        Calls().push_back("partial:date:" + std::to_string(msg->count));
    }
    // Without parameters the handler is still called, and there is no message to take a value
    // from, hence the fixed text "none".
    void OnRecv_SC_Ping() { Calls().push_back("partial:ping:none"); }
    // Wrong parameter types: never called.
    void OnRecv_SC_Login(game::SC_Ping*) { Calls().push_back("partial:login:wrong"); }
    // SC_Card has no attached records, so there is no offset to hand over. The call is dropped
    // instead of being made with an invented value.
    void OnRecv_SC_Card(game::SC_Card*, int32_t) { Calls().push_back("partial:card:offset"); }
};
void Partial::Register(brask::ClassBuilder<Partial>& c)
{
    // All four are registered alike. What separates the called from the uncalled ones is the
    // parameter list the dispatcher sees, not how they are registered.
    c.Name("", "DispatchPartial")
        .Method("OnRecv_SC_ServerDate", &Partial::OnRecv_SC_ServerDate)
        .Method("OnRecv_SC_Ping", &Partial::OnRecv_SC_Ping)
        .Method("OnRecv_SC_Login", &Partial::OnRecv_SC_Login)
        .Method("OnRecv_SC_Card", &Partial::OnRecv_SC_Card);
}
} // namespace DispatchProbes

namespace
{
using namespace DispatchProbes;
using game::MSG_COMMAND;
using KGameObject = KestoEngine::GameObject;

// A complete frame of 14 bytes: 6 of header and 8 of timestamp.
std::vector<uint8_t> Ping(int64_t timestamp)
{
    return FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_PING)).I64(timestamp).Finish();
}

// Holds the tables, the splitter and the owner, and wires them together as the connection does.
// The base fixture is set up first and torn down last, so script objects are created and dropped
// inside its lifetime.
class Dispatch : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        Calls().clear();
        g_Receivers = &receivers;
    }
    void TearDown() override
    {
        g_Receivers = nullptr;
        // Registrations refer to this test's objects, so they are dropped before the base fixture
        // is torn down.
        receivers.Clear();
        ScriptApiTest::TearDown();
    }
    template <class T> T* New(const char* name) { return KGameObject::New(Str(name))->AddComponent<T>(); }
    // The label repeats the object's name, so each recorded line tells which receiver made it.
    Receiver* NewReceiver(const char* name)
    {
        Receiver* r = New<Receiver>(name);
        r->m_Label = Str(name);
        return r;
    }

    // One batch of received bytes, as the connection processes it: clean the tables, then split
    // and deliver each frame to the receivers and the owner.
    void Batch(const std::vector<uint8_t>& bytes)
    {
        // Pending deregistrations and destroyed receivers leave the tables here, ahead of the
        // first frame. Cleaning between frames instead would break the rule that the set of
        // receivers holds for a whole batch.
        receivers.CleanReceivers();
        // The size of the batch is passed as the total in the buffer. That holds because each
        // batch consists of whole frames, so no tail is kept from the one before.
        std::copy(bytes.begin(), bytes.end(), splitter.ReadTarget());
        const auto fault =
            splitter.ProcMsgs(static_cast<int32_t>(bytes.size()),
                              [this](game::NetMessage* m, int32_t at) { receivers.Deliver(m, at, owner); });
        // A failed ASSERT leaves Batch but not the calling test, which goes on to its own
        // expectations.
        ASSERT_EQ(fault, game::eFrameFault::None);
    }

    game::MsgReceivers receivers;
    game::FrameSplitter splitter;
    // Passed along with every delivery and not entered in the tables, so neither cleaning nor
    // deregistration affects it. It is called after the registered receivers.
    brask::Object* owner = nullptr;
};

TEST_F(Dispatch, ReceiversInRegistrationOrderThenOwnerAndSelfDeregistrationWaitsForTheNextBatch)
{
    owner = NewReceiver("owner");
    Receiver* a = NewReceiver("a");
    Receiver* b = NewReceiver("b");
    // Receiver a deregisters on ping 1 and again on ping 2, as its entry is still there. The
    // repeated request within one batch must do no harm.
    a->m_DeregOnPing = true;
    receivers.RegMsgReceiver(MSG_COMMAND::SC_PING, a);
    receivers.RegMsgReceiver(MSG_COMMAND::SC_PING, b);

    std::vector<uint8_t> first = Ping(1);
    const std::vector<uint8_t> second = Ping(2);
    // Both pings travel in one buffer, so the tables are cleaned once, before ping 1, and not
    // between the two.
    first.insert(first.end(), second.begin(), second.end());
    Batch(first);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:ping:1", "b:ping:1", "owner:ping:1", "a:ping:2", "b:ping:2",
                                                 "owner:ping:2"}));

    Calls().clear();
    Batch(Ping(3));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:ping:3", "owner:ping:3"}));
    // SC_PING was the one command a was registered for, so with that entry gone the object itself
    // is forgotten too.
    EXPECT_FALSE(receivers.HasObject(a->GetInstanceID()));
}

TEST_F(Dispatch, DestroyedReceiverIsSkippedThenRemovedWithTheCountPerCommand)
{
    owner = NewReceiver("owner");
    Receiver* a = NewReceiver("a");
    Receiver* b = NewReceiver("b");
    Receiver* c = NewReceiver("c");
    for (Receiver* r : {a, b, c})
        receivers.RegMsgReceiver(MSG_COMMAND::SC_PING, r);
    // Registering a for a second command makes the counts differ: two dead receivers under SC_PING
    // (a and c), one under SC_SERVERDATE (a).
    receivers.RegMsgReceiver(MSG_COMMAND::SC_SERVERDATE, a);
    // Taken while the object is alive, since the checks after its destruction look it up by id.
    const int32_t aId = a->GetInstanceID();
    KestoEngine::Object::DestroyImmediate(a);
    KestoEngine::Object::DestroyImmediate(c);
    // The pointer value has not changed, yet a reference to a destroyed object compares equal to
    // null.
    ASSERT_TRUE(brask::Ref<Receiver>(a) == nullptr);

    // Before the next batch cleans up: skipped at delivery.
    std::vector<uint8_t> ping = Ping(7);
    // Batch() would clean the tables first, so the bytes are fed to the splitter directly to reach
    // delivery with a and c still registered.
    std::copy(ping.begin(), ping.end(), splitter.ReadTarget());
    splitter.ProcMsgs(static_cast<int32_t>(ping.size()),
                      [this](game::NetMessage* m, int32_t at) { receivers.Deliver(m, at, owner); });
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:ping:7", "owner:ping:7"}));

    Calls().clear();
    LogCapture log;
    Batch(Ping(8));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:ping:8", "owner:ping:8"}));
    EXPECT_EQ(LogCapture::Count("2 Receivers are not exist."), 1) << LogCapture::All();
    EXPECT_EQ(LogCapture::Count("1 Receivers are not exist."), 1) << LogCapture::All();
    EXPECT_FALSE(receivers.HasObject(aId));
    EXPECT_FALSE(receivers.IsRegistered(MSG_COMMAND::SC_SERVERDATE, aId));
    EXPECT_TRUE(receivers.IsRegistered(MSG_COMMAND::SC_PING, b->GetInstanceID()));

    // Nothing more to remove: no further line.
    Batch(Ping(9));
    // The capture still holds the two lines of the previous batch, so a total of 2 means this one
    // added none.
    EXPECT_EQ(LogCapture::Count("Receivers are not exist."), 2) << LogCapture::All();
}

TEST_F(Dispatch, HandlersGetExactlyTheParametersTheyDeclare)
{
    owner = New<Partial>("owner");
    receivers.RegMsgReceiver(MSG_COMMAND::SC_SERVERDATE, NewReceiver("r"));
    struct Case
    {
        const char* name;
        MSG_COMMAND command;
        int32_t frameStart;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Attached records start behind the fixed part: 100 + 26.
        {"offset after the fixed part", MSG_COMMAND::SC_SERVERDATE, 100, {"r:date:126", "partial:date:5"}},
        {"no parameters", MSG_COMMAND::SC_PING, 0, {"partial:ping:none"}},
        {"parameter of another class", MSG_COMMAND::SC_LOGIN, 0, {}},
        {"offset asked for a message without attached records", MSG_COMMAND::SC_CARD, 0, {}},
        {"no handler at all", MSG_COMMAND::SC_CARD_LIST, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        // The message comes from the type table and not out of a buffer, so frameStart can be any
        // number without bytes to back it.
        game::NetMessage* msg = game::FindReceiveType(static_cast<uint16_t>(c.command))->newMessage();
        if (c.command == MSG_COMMAND::SC_SERVERDATE)
            static_cast<game::SC_ServerDate*>(msg)->count = 5;
        // Receiver r and the owner both see each message. In the first case r runs first and
        // yields "r:date:126", then the owner yields "partial:date:5".
        receivers.Deliver(msg, c.frameStart, owner);
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST_F(Dispatch, RegistrationTables)
{
    Receiver* a = NewReceiver("a");
    const int32_t id = a->GetInstanceID();
    struct Case
    {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, which is why the tables
        // and the receiver are handed in as arguments.
        void (*steps)(game::MsgReceivers&, Receiver*);
        // Expected after cleaning: registered for SC_PING, registered for SC_SERVERDATE, and
        // object still known.
        bool ping, date, object;
    };
    const Case cases[] = {
        {"deregistered from one of two commands",
         [](game::MsgReceivers& r, Receiver* x) {
             r.RegMsgReceiver(MSG_COMMAND::SC_PING, x);
             r.RegMsgReceiver(MSG_COMMAND::SC_SERVERDATE, x);
             r.DeregMsgReceiver(MSG_COMMAND::SC_PING, x);
         },
         false, true, true},
        {"deregistered then registered again",
         [](game::MsgReceivers& r, Receiver* x) {
             // The second registration arrives while the removal is still pending and has to win
             // over it, or cleaning would drop a receiver that wants its messages.
             r.RegMsgReceiver(MSG_COMMAND::SC_PING, x);
             r.DeregMsgReceiver(MSG_COMMAND::SC_PING, x);
             r.RegMsgReceiver(MSG_COMMAND::SC_PING, x);
         },
         true, false, true},
        {"deregistered from every command",
         [](game::MsgReceivers& r, Receiver* x) {
             r.RegMsgReceiver(MSG_COMMAND::SC_PING, x);
             r.RegMsgReceiver(MSG_COMMAND::SC_SERVERDATE, x);
             r.DeregMsgReceiver(MSG_COMMAND::SC_PING, x);
             r.DeregMsgReceiver(MSG_COMMAND::SC_SERVERDATE, x);
         },
         false, false, false},
        {"deregistered without registering, null receivers",
         [](game::MsgReceivers& r, Receiver* x) {
             // Null must add no entry, and deregistering x without a registration must not create
             // one.
             r.RegMsgReceiver(MSG_COMMAND::SC_PING, nullptr);
             r.DeregMsgReceiver(MSG_COMMAND::SC_PING, nullptr);
             r.DeregMsgReceiver(MSG_COMMAND::SC_SERVERDATE, x);
         },
         false, false, false},
        {"cleared with registrations open",
         [](game::MsgReceivers& r, Receiver* x) {
             r.RegMsgReceiver(MSG_COMMAND::SC_PING, x);
             r.Clear();
         },
         false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One receiver serves all cases, so entries of the previous case have to go first.
        receivers.Clear();
        c.steps(receivers, a);
        // Deregistration takes effect at cleaning, so the expectations below read the settled
        // tables.
        receivers.CleanReceivers();
        EXPECT_EQ(receivers.IsRegistered(MSG_COMMAND::SC_PING, id), c.ping);
        EXPECT_EQ(receivers.IsRegistered(MSG_COMMAND::SC_SERVERDATE, id), c.date);
        EXPECT_EQ(receivers.HasObject(id), c.object);
    }
}
} // namespace
