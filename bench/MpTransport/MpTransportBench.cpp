// The transport's costs, each against a baseline in the same run:
//  - a 64-byte reliable round trip between two peers on 127.0.0.1, pumped by hand, against the same
//    round trip between two bare ENet hosts (goal: at most 1.5);
//  - a NetworkViewID written to and read from a stack bit stream (goal: 0 heap calls);
//  - an idle manager's NetworkUpdate (no role, no socket) against an empty virtual call (goal: at most 10).
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <cstring>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewID.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Round trips between two bare ENet hosts; seconds for `count` of them (negative on failure).
double EnetRoundTrips(int count)
{
    enet_initialize();
    ENetAddress bind{};
    enet_address_set_host(&bind, "127.0.0.1");
    ENetHost* server = enet_host_create(&bind, 1, 1, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress at{};
    enet_socket_get_address(server->socket, &at);
    ENetPeer* toServer = enet_host_connect(client, &at, 1, 0);
    ENetPeer* toClient = nullptr;
    ENetEvent e;
    bool up = false;
    for (int i = 0; i < 5000 && !(up && toClient != nullptr); ++i)
    {
        while (enet_host_service(server, &e, 0) > 0)
            if (e.type == ENET_EVENT_TYPE_CONNECT)
                toClient = e.peer;
        while (enet_host_service(client, &e, 1) > 0)
            if (e.type == ENET_EVENT_TYPE_CONNECT)
                up = true;
    }
    double seconds = -1.0;
    if (up && toClient != nullptr)
    {
        unsigned char payload[65] = {};
        const auto start = Clock::now();
        int done = 0;
        for (; done < count; ++done)
        {
            enet_peer_send(toServer, 0, enet_packet_create(payload, sizeof(payload), ENET_PACKET_FLAG_RELIABLE));
            enet_host_flush(client);
            bool echoed = false, back = false;
            for (int spin = 0; spin < 100000 && !back; ++spin)
            {
                while (!echoed && enet_host_service(server, &e, 0) > 0)
                    if (e.type == ENET_EVENT_TYPE_RECEIVE)
                    {
                        enet_peer_send(toClient, 0, e.packet);
                        enet_host_flush(server);
                        echoed = true;
                    }
                while (enet_host_service(client, &e, 0) > 0)
                    if (e.type == ENET_EVENT_TYPE_RECEIVE)
                    {
                        enet_packet_destroy(e.packet);
                        back = true;
                    }
            }
            if (!back)
                break;
        }
        if (done == count)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    enet_host_destroy(client);
    enet_host_destroy(server);
    return seconds;
}

double PeerRoundTrips(int count)
{
    using namespace RakNet;
    RakPeerInterface* server = RakPeerInterface::GetInstance();
    RakPeerInterface* client = RakPeerInterface::GetInstance();
    server->SetManualPump(true);
    client->SetManualPump(true);
    SocketDescriptor sd(0, "127.0.0.1");
    server->Startup(1, 0, &sd, 1);
    server->SetMaximumIncomingConnections(1);
    const SystemAddress serverAddress("127.0.0.1", server->GetInternalID().port);
    client->Connect("127.0.0.1", serverAddress.port, nullptr, 0);
    SystemAddress clientAddress;
    bool up = false, in = false;
    for (int i = 0; i < 5000 && !(up && in); ++i)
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
            up |= p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
            client->DeallocatePacket(p);
        }
    }
    double seconds = -1.0;
    if (up && in)
    {
        char payload[64] = {char(ID_USER_PACKET_ENUM)};
        const auto start = Clock::now();
        int done = 0;
        for (; done < count; ++done)
        {
            client->Send(payload, sizeof(payload), HIGH_PRIORITY, RELIABLE_ORDERED, 0, serverAddress, false);
            bool echoed = false, back = false;
            for (int spin = 0; spin < 100000 && !back; ++spin)
            {
                if (!echoed)
                {
                    server->Pump(0);
                    if (Packet* p = server->Receive())
                    {
                        server->Send(reinterpret_cast<const char*>(p->data), int(p->length), HIGH_PRIORITY,
                                     RELIABLE_ORDERED, 0, clientAddress, false);
                        server->DeallocatePacket(p);
                        echoed = true;
                    }
                }
                client->Pump(0);
                if (Packet* p = client->Receive())
                {
                    client->DeallocatePacket(p);
                    back = true;
                }
            }
            if (!back)
                break;
        }
        if (done == count)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    RakPeerInterface::DestroyInstance(client);
    RakPeerInterface::DestroyInstance(server);
    return seconds;
}

void BM_ReliableRoundTripAgainstEnet(benchmark::State& state)
{
    const int count = IsBenchmarkSmokeRun() ? 50 : 2000;
    for (auto _ : state)
    {
        const double ours = PeerRoundTrips(count);
        const double bare = EnetRoundTrips(count);
        if (ours < 0 || bare <= 0)
        {
            state.SkipWithError("a round trip on 127.0.0.1 did not come back");
            return;
        }
        state.counters["ratio_vs_enet"] = ours / bare;
        state.counters["us_per_round_trip"] = ours / count * 1e6;
    }
}
BENCHMARK(BM_ReliableRoundTripAgainstEnet)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ViewIdWriteReadHeapCalls(benchmark::State& state)
{
    NetworkViewID id;
    id.SetSceneID(700);
    id.ReplaceLevelPrefix(9);
    long heapCalls = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        RakNet::BitStream stream;
        id.Write(stream);
        NetworkViewID read;
        benchmark::DoNotOptimize(read.Read(stream));
        heapCalls += gProcessHeapCalls.load() - before;
    }
    state.counters["heap_calls"] = double(heapCalls);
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
    for (auto _ : state)
    {
        const double idle = PerCall(count, [&] { asManager->NetworkUpdate(); });
        const double call = PerCall(count, [&] { through->Update(); });
        state.counters["ratio_vs_virtual_call"] = idle / call;
        state.counters["ns_per_idle_update"] = idle * 1e9;
    }
    DestroySingleObject(manager);
}
BENCHMARK(BM_IdleNetworkUpdateAgainstVirtualCall)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
