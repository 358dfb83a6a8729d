// The transport's costs, each against a baseline in the same run:
//  - a 64-byte reliable round trip between two peers on 127.0.0.1, pumped by hand, against the same
//    round trip between two bare ENet hosts (goal: at most 1.5): the latency of one message;
//  - ticks of 1,000 64-byte reliable messages from a client peer to a server peer, flushed once per
//    tick as the network manager does, until the server has them all, against the same ticks between
//    two bare ENet hosts used as ENet is meant (the messages queued, one flush; goal: at most 1.2);
//  - a NetworkViewID written to and read from a stack bit stream (goal: 0 heap calls);
//  - an idle manager's NetworkUpdate (no role, no socket) against an empty virtual call (goal: at most 10).
// Each prints its figure beside its goal and goal_met (1 when this run met it).
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewID.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kSpins = 100000;

// Two bare ENet hosts on 127.0.0.1, the client connected to the server.
struct EnetPair
{
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* toServer = nullptr;
    ENetPeer* toClient = nullptr;
    bool up = false;

    EnetPair()
    {
        enet_initialize();
        ENetAddress bind{};
        enet_address_set_host(&bind, "127.0.0.1");
        server = enet_host_create(&bind, 1, 1, 0, 0);
        client = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress at{};
        enet_socket_get_address(server->socket, &at);
        toServer = enet_host_connect(client, &at, 1, 0);
        ENetEvent e;
        bool connected = false;
        for (int i = 0; i < 5000 && !(connected && toClient != nullptr); ++i)
        {
            while (enet_host_service(server, &e, 0) > 0)
                if (e.type == ENET_EVENT_TYPE_CONNECT)
                    toClient = e.peer;
            while (enet_host_service(client, &e, 1) > 0)
                if (e.type == ENET_EVENT_TYPE_CONNECT)
                    connected = true;
        }
        up = connected && toClient != nullptr;
    }
    ~EnetPair()
    {
        enet_host_destroy(client);
        enet_host_destroy(server);
    }
    EnetPair(const EnetPair&) = delete;
    EnetPair& operator=(const EnetPair&) = delete;

    // Received messages taken from `host` (an echo sent back on `echoTo` when given).
    static int Drain(ENetHost* host, ENetPeer* echoTo = nullptr)
    {
        int received = 0;
        ENetEvent e;
        while (enet_host_service(host, &e, 0) > 0)
            if (e.type == ENET_EVENT_TYPE_RECEIVE)
            {
                ++received;
                if (echoTo != nullptr)
                {
                    enet_peer_send(echoTo, 0, e.packet);
                    enet_host_flush(host);
                }
                else
                    enet_packet_destroy(e.packet);
            }
        return received;
    }
};

// Two peers of the transport on 127.0.0.1, pumped by hand, the client admitted by the server.
struct PeerPair
{
    RakNet::RakPeerInterface* server = RakNet::RakPeerInterface::GetInstance();
    RakNet::RakPeerInterface* client = RakNet::RakPeerInterface::GetInstance();
    RakNet::SystemAddress serverAddress;
    RakNet::SystemAddress clientAddress;
    bool up = false;

    PeerPair()
    {
        using namespace RakNet;
        server->SetManualPump(true);
        client->SetManualPump(true);
        SocketDescriptor sd(0, "127.0.0.1");
        server->Startup(1, 0, &sd, 1);
        server->SetMaximumIncomingConnections(1);
        serverAddress = SystemAddress("127.0.0.1", server->GetInternalID().port);
        client->Connect("127.0.0.1", serverAddress.port, nullptr, 0);
        bool accepted = false, in = false;
        for (int i = 0; i < 5000 && !(accepted && in); ++i)
        {
            server->Pump(0);
            client->Pump(1);
            while (Packet* p = server->Receive())
            {
                in |= p->data[0] == ID_NEW_INCOMING_CONNECTION;
                clientAddress = p->systemAddress;
                server->DeallocatePacket(p);
            }
            while (Packet* p = client->Receive())
            {
                accepted |= p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
                client->DeallocatePacket(p);
            }
        }
        up = accepted && in;
    }
    ~PeerPair()
    {
        RakNet::RakPeerInterface::DestroyInstance(client);
        RakNet::RakPeerInterface::DestroyInstance(server);
    }
    PeerPair(const PeerPair&) = delete;
    PeerPair& operator=(const PeerPair&) = delete;

    // Pumps `peer` once and takes its received messages (each echoed back to `echoTo` when it is
    // assigned, flushed at once).
    static int Drain(RakNet::RakPeerInterface* peer, const RakNet::SystemAddress& echoTo)
    {
        using namespace RakNet;
        peer->Pump(0);
        int received = 0;
        while (Packet* p = peer->Receive())
        {
            ++received;
            if (echoTo != UNASSIGNED_SYSTEM_ADDRESS)
            {
                peer->Send(reinterpret_cast<const char*>(p->data), int(p->length), HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                           echoTo, false);
                peer->Flush();
            }
            peer->DeallocatePacket(p);
        }
        return received;
    }
};

// Round trips between two bare ENet hosts, each message flushed as it is sent; seconds for `count`
// of them (negative on failure).
double EnetRoundTrips(int count)
{
    EnetPair pair;
    if (!pair.up)
        return -1.0;
    unsigned char payload[65] = {};
    const auto start = Clock::now();
    for (int done = 0; done < count; ++done)
    {
        enet_peer_send(pair.toServer, 0, enet_packet_create(payload, sizeof(payload), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(pair.client);
        bool echoed = false, back = false;
        for (int spin = 0; spin < kSpins && !back; ++spin)
        {
            if (!echoed)
                echoed = EnetPair::Drain(pair.server, pair.toClient) > 0;
            back = EnetPair::Drain(pair.client) > 0;
        }
        if (!back)
            return -1.0;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PeerRoundTrips(int count)
{
    using namespace RakNet;
    PeerPair pair;
    if (!pair.up)
        return -1.0;
    char payload[64] = {char(ID_USER_PACKET_ENUM)};
    const auto start = Clock::now();
    for (int done = 0; done < count; ++done)
    {
        pair.client->Send(payload, sizeof(payload), HIGH_PRIORITY, RELIABLE_ORDERED, 0, pair.serverAddress, false);
        pair.client->Flush();
        bool echoed = false, back = false;
        for (int spin = 0; spin < kSpins && !back; ++spin)
        {
            if (!echoed)
                echoed = PeerPair::Drain(pair.server, pair.clientAddress) > 0;
            back = PeerPair::Drain(pair.client, UNASSIGNED_SYSTEM_ADDRESS) > 0;
        }
        if (!back)
            return -1.0;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReliableRoundTripAgainstEnet(benchmark::State& state)
{
    const int count = IsBenchmarkSmokeRun() ? 50 : 2000;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        const double ours = PeerRoundTrips(count);
        const double bare = EnetRoundTrips(count);
        if (ours < 0 || bare <= 0)
        {
            state.SkipWithError("a round trip on 127.0.0.1 did not come back");
            return;
        }
        goals.AtMost("ratio_vs_enet", ours / bare, 1.5);
        state.counters["us_per_round_trip"] = ours / count * 1e6;
    }
}
BENCHMARK(BM_ReliableRoundTripAgainstEnet)->Iterations(1)->Unit(benchmark::kMillisecond);

// `ticks` ticks of `messages` reliable messages from client to server over bare ENet: queued, one
// flush, then both hosts serviced until the server has them all. The thread's processor seconds
// (negative on failure).
double EnetTicks(int ticks, int messages)
{
    EnetPair pair;
    if (!pair.up)
        return -1.0;
    unsigned char payload[65] = {};
    const double start = ThreadSeconds();
    for (int tick = 0; tick < ticks; ++tick)
    {
        for (int m = 0; m < messages; ++m)
            enet_peer_send(pair.toServer, 0, enet_packet_create(payload, sizeof(payload), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(pair.client);
        int received = 0;
        for (int spin = 0; spin < kSpins && received < messages; ++spin)
        {
            received += EnetPair::Drain(pair.server);
            EnetPair::Drain(pair.client);
        }
        if (received < messages)
            return -1.0;
    }
    return ThreadSeconds() - start;
}

// The same ticks between two peers of the transport, each tick ended by the peer's one flush.
double PeerTicks(int ticks, int messages)
{
    using namespace RakNet;
    PeerPair pair;
    if (!pair.up)
        return -1.0;
    char payload[64] = {char(ID_USER_PACKET_ENUM)};
    const double start = ThreadSeconds();
    for (int tick = 0; tick < ticks; ++tick)
    {
        for (int m = 0; m < messages; ++m)
            pair.client->Send(payload, sizeof(payload), HIGH_PRIORITY, RELIABLE_ORDERED, 0, pair.serverAddress, false);
        pair.client->Flush();
        int received = 0;
        for (int spin = 0; spin < kSpins && received < messages; ++spin)
        {
            received += PeerPair::Drain(pair.server, UNASSIGNED_SYSTEM_ADDRESS);
            PeerPair::Drain(pair.client, UNASSIGNED_SYSTEM_ADDRESS);
        }
        if (received < messages)
            return -1.0;
    }
    return ThreadSeconds() - start;
}

void BM_TickOfMessagesAgainstEnet(benchmark::State& state)
{
    const bool smoke = IsBenchmarkSmokeRun();
    const int ticks = smoke ? 2 : 20, messages = smoke ? 100 : 1000, rounds = smoke ? 1 : 3;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        // Alternating rounds, the best of each side: a round slowed by other work does not decide.
        double ours = 0, bare = 0;
        for (int round = 0; round < rounds; ++round)
        {
            const double o = PeerTicks(ticks, messages);
            const double b = EnetTicks(ticks, messages);
            if (o < 0 || b <= 0)
            {
                state.SkipWithError("a tick's messages on 127.0.0.1 did not all arrive");
                return;
            }
            ours = round == 0 ? o : std::min(ours, o);
            bare = round == 0 ? b : std::min(bare, b);
        }
        goals.AtMost("ratio_vs_enet", ours / bare, 1.2);
        state.counters["us_per_message"] = ours / (double(ticks) * messages) * 1e6;
        state.counters["enet_us_per_message"] = bare / (double(ticks) * messages) * 1e6;
    }
}
BENCHMARK(BM_TickOfMessagesAgainstEnet)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ViewIdWriteReadHeapCalls(benchmark::State& state)
{
    NetworkViewID id;
    id.SetSceneID(700);
    id.ReplaceLevelPrefix(9);
    long heapCalls = 0;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        RakNet::BitStream stream;
        id.Write(stream);
        NetworkViewID read;
        benchmark::DoNotOptimize(read.Read(stream));
        heapCalls += gProcessHeapCalls.load() - before;
    }
    goals.AtMost("heap_calls", double(heapCalls), 0);
}
BENCHMARK(BM_ViewIdWriteReadHeapCalls);

struct EmptyCall
{
    virtual ~EmptyCall() = default;
    virtual void Update() {}
};

// Seconds per call of `update` over `count` calls.
template <class F> double PerCall(int count, F update)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        update();
    return std::chrono::duration<double>(Clock::now() - start).count() / count;
}

void BM_IdleNetworkUpdateAgainstVirtualCall(benchmark::State& state)
{
    static const bool registered = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        return true;
    }();
    (void)registered;
    NetworkManager* manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    EmptyCall empty;
    EmptyCall* volatile through = &empty;
    GameManager* volatile asManager = manager;
    const int count = IsBenchmarkSmokeRun() ? 1000 : 2000000;
    BenchGoals goals(state);
    for (auto _ : state)
    {
        const double idle = PerCall(count, [&] { asManager->NetworkUpdate(); });
        const double call = PerCall(count, [&] { through->Update(); });
        goals.AtMost("ratio_vs_virtual_call", idle / call, 10.0);
        state.counters["ns_per_idle_update"] = idle * 1e9;
    }
    DestroySingleObject(manager);
}
BENCHMARK(BM_IdleNetworkUpdateAgainstVirtualCall)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
