// State packing and the network view's state pass: the delta packer's bits and records, the
// transform serialisers, and a server manager sending a view's state to raw transport clients over
// loopback (initial state, updates, modes, scope) and a view unpacking what arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/PackStateSpecialized.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MpRawClient.h"
#include "tests/Support/NetworkManagerFixture.h"
#include "tests/Support/TestGameObjects.h"

using namespace RakNet;

namespace
{
// One value of each kind whose cost in bits and in record bytes the packer tests count.
struct State
{
    unsigned u = 0;
    float f = 0;
    bool b = false;
    unsigned char c = 0;
    NetworkViewID id;
    Vector3f v;
};

// The order of these calls is the layout of both the stream and the record, so a pack can be
// compared only with a record made in this same order. The float and the vector take 0.01 as the
// difference a value must exceed before it is sent again.
void SerializeState(BitstreamPacker& packer, State& s)
{
    packer.Serialize(s.u);
    packer.Serialize(s.f, 0.01f);
    packer.Serialize(s.b);
    packer.Serialize(s.c);
    packer.Serialize(s.id);
    packer.Serialize(s.v, 0.01f);
}

// Packs `s` against `previous`; the bits written and the new record.
uint32_t PackDelta(State s, const std::vector<char>& previous, std::vector<char>& record, bool& changed)
{
    BitStream stream;
    // `record` and `previous` must be different vectors: this clear would otherwise empty the base
    // before the packer reads it.
    record.clear();
    // An empty `previous` goes in as null with size 0, which makes the packer compare with zero.
    // The last argument is false for writing and true for reading.
    BitstreamPacker packer(stream, &record, previous.empty() ? nullptr : previous.data(), int(previous.size()), false);
    SerializeState(packer, s);
    changed = packer.HasChanged();
    return stream.GetNumberOfBitsUsed();
}

TEST(BitstreamPackerTest, UnchangedStateCostsOneBitPerValueAndIsNotDifferent)
{
    State s;
    s.u = 7;
    s.f = 2.5f;
    s.b = true;
    s.c = 9;
    s.id.SetSceneID(3);
    s.v = Vector3f(1, 2, 3);
    std::vector<char> first, second;
    bool changed = false;
    PackDelta(s, {}, first, changed);
    EXPECT_TRUE(changed);
    // 4 bytes, 4, 1, 1, 12, 3 x 4.
    EXPECT_EQ(34u, first.size());
    // The second pack has the first one's record as its base, so equal values shrink to their
    // change bits.
    const uint32_t bits = PackDelta(s, first, second, changed);
    // Four non-bool values and the vector's three floats: one 0 bit each; the bool its value bit.
    EXPECT_EQ(7u + 1u, bits);
    EXPECT_FALSE(changed);
    // Unchanged values are recorded again although they are not sent, so the new record is a
    // complete base for the next pack.
    EXPECT_EQ(first, second);
}

// The record keeps the last sent value, not the current one. Were 0.006 recorded on the second
// pass, each later step would differ by 0.006 as well, stay under 0.01 and never be sent, and the
// receiver would drift away without limit.
TEST(BitstreamPackerTest, DriftingFloatIsSentEverySecondPackAndTheLastSentStaysRecorded)
{
    std::vector<char> previous;
    float value = 0.0f;
    std::vector<int> sent;
    std::vector<float> recorded;
    for (int pass = 0; pass < 6; ++pass)
    {
        BitStream stream;
        std::vector<char> record;
        BitstreamPacker packer(stream, &record, previous.empty() ? nullptr : previous.data(), int(previous.size()),
                               false);
        float v = value;
        packer.Serialize(v, 0.01f);
        // A sent float costs 33 bits, its change bit and 32 bits of value; a held one costs the
        // change bit alone.
        sent.push_back(stream.GetNumberOfBitsUsed() == 33 ? 1 : 0);
        float r = 0;
        std::memcpy(&r, record.data(), 4);
        recorded.push_back(r);
        previous = record;
        value += 0.006f;
    }
    // 0 equals the zero it is compared with first; then 0.006 waits, 0.012 goes, 0.018 waits...
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 1, 0}), sent);
    // The value was already 0.006 on this pass, but it was not sent, so the record still says 0.
    EXPECT_EQ(0.0f, recorded[1]);
    EXPECT_EQ(recorded[2], recorded[3]);
    EXPECT_EQ(recorded[4], recorded[5]);
}

TEST(BitstreamPackerTest, FirstDeltaComparesWithZero)
{
    struct Case
    {
        const char* name;
        unsigned value;
        uint32_t bits;
    } cases[] = {{"zero is a 0 bit", 0, 1}, {"three is sent", 3, 33}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BitStream stream;
        std::vector<char> record;
        BitstreamPacker packer(stream, &record, nullptr, 0, false);
        unsigned v = c.value;
        packer.Serialize(v);
        EXPECT_EQ(c.bits, stream.GetNumberOfBitsUsed());
        // Having no previous record does not in itself count as a change: a first value of zero
        // leaves the state unchanged.
        EXPECT_EQ(c.value != 0, packer.HasChanged());
    }
}

// The single 0 bit marks the first value as unchanged, giving 11. No bits are left for the other
// two, which fall back to the recorded 22 and 33 and raise the read error.
TEST(BitstreamPackerTest, StreamEndingAfterFirstChangeBitKeepsPreviousValues)
{
    const unsigned previous[3] = {11, 22, 33};
    BitStream stream;
    stream.Write0();
    std::vector<char> record;
    BitstreamPacker packer(stream, &record, reinterpret_cast<const char*>(previous), sizeof(previous), true);
    unsigned values[3] = {0, 0, 0};
    for (unsigned& v : values)
        packer.Serialize(v);
    EXPECT_EQ(11u, values[0]);
    EXPECT_EQ(22u, values[1]);
    EXPECT_EQ(33u, values[2]);
    EXPECT_TRUE(packer.HasReadErrors());
    // The record is filled from the previous one even after the error, so it remains a full base.
    EXPECT_EQ(0, std::memcmp(record.data(), previous, sizeof(previous)));
}

TEST(BitstreamPackerTest, BufferRecordLongerThanTheCallersBufferIsAReadError)
{
    // A recorded buffer of 8 bytes, read into a 4-byte buffer.
    std::vector<char> previous(12, 'x');
    const int32_t recorded = 8;
    // A recorded buffer is a 4-byte length followed by its bytes: here 8 and then eight bytes of
    // 'x', 12 in all.
    std::memcpy(previous.data(), &recorded, 4);
    BitStream stream;
    // The buffer is marked as changed and eight bytes follow, as many as the recorded length names
    // but twice what the caller can hold.
    stream.Write1();
    stream.Write("abcdefgh", 8);
    std::vector<char> record;
    BitstreamPacker packer(stream, &record, previous.data(), int(previous.size()), true);
    char buffer[4] = {'-', '-', '-', '-'};
    int length = 4;
    packer.Serialize(buffer, length);
    EXPECT_TRUE(packer.HasReadErrors());
    // The filler is still in place, so the oversized data did not reach the start of the caller's
    // buffer.
    EXPECT_EQ('-', buffer[0]);
}

// Runs the manager's peer and the raw clients in one thread. Traffic moves while PumpUntil pumps
// both sides, so a test has to pump before it looks at what arrived.
class StateSyncTest : public NetworkManagerFixture
{
protected:
    // Clients and game objects go before the base fixture's own teardown, so that views are
    // destroyed while the manager is still there.
    void TearDown() override
    {
        m_Clients.clear();
        DestroyAllGameObjectsAndComponents();
        NetworkManagerFixture::TearDown();
    }

    // Tests `done` before every round and once after the last, and returns false when the rounds
    // run out. It pumps the peers but does not call NetworkUpdate; a test that needs the manager
    // to handle messages calls that inside `done`.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 3000)
    {
        for (int i = 0; i < rounds; ++i)
        {
            if (done())
                return true;
            m_Manager->GetPeer()->Pump(1);
            for (auto& c : m_Clients)
            {
                c->peer->Pump(0);
                c->Drain();
            }
        }
        return done();
    }

    // Needs a running server, since it connects to the manager's port. Each client is held by
    // pointer, so the returned reference stays valid when a later Join grows the vector.
    mptest::RawClient& Join()
    {
        m_Clients.push_back(std::make_unique<mptest::RawClient>());
        mptest::RawClient& c = *m_Clients.back();
        EXPECT_TRUE(c.peer->Connect("127.0.0.1", uint16_t(m_Manager->GetPort()), nullptr, 0));
        // The manager has to handle the connection before it answers, hence the NetworkUpdate in
        // the condition.
        EXPECT_TRUE(PumpUntil([&] {
            m_Manager->NetworkUpdate();
            return c.Has(kMsgClientInit);
        }));
        // Drops the joining traffic, so that tests see just what arrives afterwards.
        c.received.clear();
        return c;
    }

    // A view observing its own transform, with a scene id.
    NetworkView* NewView(int mode, const Vector3f& position = Vector3f())
    {
        GameObject* go = NewGameObjectWithTransform("Synced");
        go->GetTransformPtr()->SetLocalPosition(position);
        NetworkView* view = static_cast<NetworkView*>(Object::Produce(ClassID(NetworkView)));
        GameObject::AddComponentInternal(*go, *view);
        view->Reset();
        view->SetStateSynchronization(mode);
        view->AwakeFromLoad(kDefaultAwakeFromLoad);
        NetworkViewID id;
        // Every view made here gets the same scene id, so two of them in one test cannot be told
        // apart by id.
        id.SetSceneID(5);
        view->SetViewID(id);
        return view;
    }

    // The state messages a client got, by id after the time stamp, with their reliabilities unknown.
    static std::vector<int> StateIDs(const mptest::RawClient& c)
    {
        std::vector<int> ids;
        // Byte 0 is the time stamp id, bytes 1 to 8 the time and byte 9 the message id, so a
        // packet needs ten bytes before b[9] may be read.
        for (const mptest::Bytes& b : c.received)
            if (b.size() >= 10 && b[0] == ID_TIMESTAMP && (b[9] == kMsgStateUpdate || b[9] == kMsgInitialState))
                ids.push_back(b[9]);
        return ids;
    }

    // One state pass of `view` as the server, then the traffic is delivered.
    void Pass(NetworkView& view, mptest::RawClient& c, size_t expectAtLeast)
    {
        // `expectAtLeast` counts all state messages since the client joined, not those of this
        // pass, and it is not asserted here. When the count is not reached, all 200 rounds are
        // pumped, which gives an unwanted message time to show up.
        view.SendToAllButOwner();
        PumpUntil([&] { return StateIDs(c).size() >= expectAtLeast; }, 200);
    }
};

// A scene writer assigns view ids with no network manager running: the id is kept, nothing crashes.
TEST_F(StateSyncTest, ViewIdAssignedWithoutAManagerIsKept)
{
    NetworkView* view = NewView(0);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    NetworkViewID id;
    id.SetSceneID(9);
    view->SetViewID(id);
    // Put back before teardown, which still works with the manager.
    SetManagerPtrInContext(ManagerContext::kNetworkManager, m_Manager);
    EXPECT_EQ(id.ToString(), view->GetViewID().ToString());
}

TEST_F(StateSyncTest, ReliableDeltaModeSendsInitialStateThenOnlyChanges)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
    mptest::RawClient& c = Join();
    NetworkView* view = NewView(kStateSyncReliableDeltaCompressed, Vector3f(1, 2, 3));
    Pass(*view, c, 1);
    EXPECT_EQ((std::vector<int>{kMsgInitialState}), StateIDs(c));

    // Unmoved: Pack reports nothing, nothing leaves, the record stays.
    const std::vector<char> record = view->GetLastPackState();
    // Asks for a second message that must not come, so the pass pumps its full 200 rounds before
    // the count is checked.
    Pass(*view, c, 2);
    EXPECT_EQ(1u, StateIDs(c).size());
    EXPECT_EQ(record, view->GetLastPackState());

    view->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(2, 2, 3));
    Pass(*view, c, 2);
    EXPECT_EQ((std::vector<int>{kMsgInitialState, kMsgStateUpdate}), StateIDs(c));
}

TEST_F(StateSyncTest, UnreliableModeSendsEveryPass)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
    mptest::RawClient& c = Join();
    NetworkView* view = NewView(kStateSyncUnreliable);
    // The view never moves, yet each pass adds a message; `i` is the running total that Pass waits
    // for.
    for (size_t i = 1; i <= 3; ++i)
        Pass(*view, c, i);
    EXPECT_EQ((std::vector<int>{kMsgInitialState, kMsgStateUpdate, kMsgStateUpdate}), StateIDs(c));
}

TEST_F(StateSyncTest, ScopeOffStopsInitialStateAndUpdates)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
    mptest::RawClient& c = Join();
    NetworkView* view = NewView(kStateSyncUnreliable);
    // Scope is set per player by init index, and the one joined client is at the front of the
    // table.
    const int initIndex = m_Manager->GetPlayerTable().front().m_InitIndex;
    view->SetScope(unsigned(initIndex), false);
    Pass(*view, c, 1);
    EXPECT_TRUE(StateIDs(c).empty());
    // The pass made out of scope did not use up the initial state: the first message after scope
    // returns is still that one, not an update.
    view->SetScope(unsigned(initIndex), true);
    Pass(*view, c, 1);
    EXPECT_EQ((std::vector<int>{kMsgInitialState}), StateIDs(c));
}

TEST_F(StateSyncTest, InitialStateAfterUpdatesDecodesAgainstZero)
{
    NetworkView* sender = NewView(kStateSyncReliableDeltaCompressed, Vector3f(4, 5, 6));
    NetworkView* receiver = NewView(kStateSyncReliableDeltaCompressed);
    // Hands the sender's packed bytes straight to the receiver, with no server or client involved.
    // Returns the record of what was packed, to serve as the base of a following update.
    auto deliver = [&](int id, const std::vector<char>* previous) {
        BitStream stream;
        std::vector<char> record;
        sender->Pack(stream, &record, previous != nullptr ? previous->data() : nullptr,
                     previous != nullptr ? int(previous->size()) : 0, id);
        // Unpack expects the stream at the state itself, so the time stamp id (8 bits), the time
        // (64), the message id (8) and then the view id are read past first.
        stream.IgnoreBits(8 + 64 + 8);
        NetworkViewID id2;
        id2.Read(stream);
        NetworkMessageInfo info;
        receiver->Unpack(stream, info, id);
        return record;
    };
    std::vector<char> first = deliver(kMsgInitialState, nullptr);
    sender->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(7, 5, 6));
    // Against the recorded (4, 5, 6) only x differs, so the receiver has to fill in y and z from
    // its own last state.
    deliver(kMsgStateUpdate, &first);
    EXPECT_EQ(7.0f, receiver->GetGameObject().GetTransformPtr()->GetLocalPosition().x);
    // A fresh initial state carries every value that differs from zero.
    sender->GetGameObject().GetTransformPtr()->SetLocalPosition(Vector3f(0, 5, 6));
    // Here x is 0 and is compared with zero, so it goes out as a mere "unchanged" bit. A receiver
    // that decoded it against its last state would keep x at 7; it must start from zero for an
    // initial state.
    deliver(kMsgInitialState, nullptr);
    const Vector3f p = receiver->GetGameObject().GetTransformPtr()->GetLocalPosition();
    EXPECT_EQ(0.0f, p.x);
    EXPECT_EQ(5.0f, p.y);
}

TEST_F(StateSyncTest, UpdateBeforeAnyInitialStateIsDroppedInDeltaMode)
{
    NetworkView* receiver = NewView(kStateSyncReliableDeltaCompressed, Vector3f(1, 1, 1));
    BitStream stream;
    // A set change bit and a float, which would move x to 9 if the update were applied.
    stream.Write1();
    stream.Write(9.0f);
    // Has to exist before Unpack runs in order to catch its message.
    LogCapture log;
    NetworkMessageInfo info;
    receiver->Unpack(stream, info, kMsgStateUpdate);
    EXPECT_TRUE(log.Contains("but no initial state has ever been sent. Ignoring message."));
    EXPECT_EQ(1.0f, receiver->GetGameObject().GetTransformPtr()->GetLocalPosition().x);
}

TEST_F(StateSyncTest, ZeroRotationArrivesAsIdentity)
{
    GameObject* go = NewGameObjectWithTransform("Turned");
    BitStream stream;
    BitstreamPacker writer(stream, false);
    Vector3f position(1, 2, 3), scale(1, 1, 1);
    Quaternionf zero(0, 0, 0, 0);
    // The order position, rotation, scale is the one UnpackTransform reads in; the reader below
    // takes the values from the same stream.
    writer.Serialize(position, -1);
    writer.Serialize(zero, -1);
    writer.Serialize(scale, -1);
    BitstreamPacker reader(stream, true);
    UnpackTransform(*go->GetTransformPtr(), reader);
    // A quaternion of four zeros has no length and describes no rotation, so it is replaced by the
    // identity (0, 0, 0, 1).
    const Quaternionf r = go->GetTransformPtr()->GetLocalRotation();
    EXPECT_EQ(0.0f, r.x);
    EXPECT_EQ(1.0f, r.w);
}

TEST_F(StateSyncTest, UnsupportedObservedClassReportsOnBothSidesAndStillSendsTheInitialState)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
    mptest::RawClient& c = Join();
    NetworkView* view = NewView(kStateSyncUnreliable);
    // The view observes itself: a component of no synchronised kind.
    view->SetObserved(view);
    LogCapture log;
    Pass(*view, c, 1);
    EXPECT_TRUE(log.Contains("Network View synchronization of  NetworkView is not supported."));
    EXPECT_EQ((std::vector<int>{kMsgInitialState}), StateIDs(c));
    // Header and view id only.
    const mptest::Bytes& initial = c.received.back();
    // Ten bytes of time stamp and message id and two of view id; no state follows.
    EXPECT_EQ(12u, initial.size());

    // An empty stream is enough, because the observed class is refused whatever the stream holds.
    BitStream stream;
    NetworkMessageInfo info;
    view->Unpack(stream, info, kMsgInitialState);
    EXPECT_TRUE(log.Contains("Received packet but the observed class is not supported as a synchronization type"));
}
} // namespace

TEST_F(StateSyncTest, ServerTakesStateOnlyFromTheViewsOwner)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(4, 0, false));
    mptest::RawClient& owner = Join();
    mptest::RawClient& other = Join();
    // A view whose id lies in a batch of player 1 (the first to join) belongs to that player.
    const std::vector<int>& owners = m_Manager->GetNetworkViewIDAllocator().GetBatchOwners();
    // The position in this list is the batch number and the value is the player that owns the
    // batch.
    const auto batch = std::find(owners.begin(), owners.end(), 1);
    ASSERT_NE(owners.end(), batch);
    NetworkView* view = NewView(kStateSyncUnreliable);
    NetworkViewID id;
    // The first id of a batch is its number times the batch size: batch 2 of size 50 would start
    // at 100.
    id.SetAllocatedID(uint32_t(batch - owners.begin()) * m_Manager->GetNetworkViewIDAllocator().GetBatchSize());
    view->SetViewID(id);
    ASSERT_EQ(m_Manager->GetSystemAddressFromIndex(1), view->GetOwnerAddress());
    Transform& transform = *view->GetGameObject().GetTransformPtr();

    // The state message a peer would send for the view at (9, 0, 0).
    transform.SetLocalPosition(Vector3f(9, 0, 0));
    BitStream message;
    ASSERT_TRUE(view->Pack(message, nullptr, nullptr, 0, kMsgStateUpdate));
    // Back to the origin, so that x can become 9 only by the message being applied.
    transform.SetLocalPosition(Vector3f(0, 0, 0));
    const SystemAddress server("127.0.0.1", uint16_t(m_Manager->GetPort()));
    // Both clients send the very same bytes, so the sender's address is all that differs between
    // the refused and the accepted message.
    auto send = [&](mptest::RawClient& c) {
        ASSERT_TRUE(c.peer->Send(&message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false));
    };

    LogCapture log;
    send(other);
    // Waiting for the log line proves that the packet was handled; without it, x would still be 0
    // simply because nothing had arrived yet.
    ASSERT_TRUE(PumpUntil([&] {
        m_Manager->NetworkUpdate();
        return log.Contains("which does not own it. Packet was ignored.");
    }));
    EXPECT_EQ(0.0f, transform.GetLocalPosition().x);

    send(owner);
    EXPECT_TRUE(PumpUntil([&] {
        m_Manager->NetworkUpdate();
        return transform.GetLocalPosition().x == 9.0f;
    }));
}
