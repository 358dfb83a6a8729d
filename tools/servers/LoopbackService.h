#pragma once
// The thread and started peer every loopback service of the multiplayer layer runs on.
#include <atomic>
#include <chrono>
#include <thread>

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "tools/servers/LoopbackNatServers.h"

namespace loopback
{
using namespace RakNet;

// A started peer on 127.0.0.1, pumped by the service thread only, and the thread's bounds.
struct Service
{
    RakPeerInterface* peer = RakPeerInterface::GetInstance();
    std::thread thread;
    std::atomic<bool> stop{false};
    uint16_t port = 0;

    Service()
    {
        peer->SetManualPump(true);
        SocketDescriptor socket(0, "127.0.0.1");
        if (peer->Startup(64, 0, &socket, 1))
        {
            peer->SetMaximumIncomingConnections(64);
            port = peer->GetInternalID(UNASSIGNED_SYSTEM_ADDRESS).port;
        }
    }
    ~Service()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
        RakPeerInterface::DestroyInstance(peer);
    }

    // Runs `handle` on every packet until stopped, out of time or out of messages.
    template <class Handle> void Run(const LoopbackServiceOptions& options, Handle handle)
    {
        thread = std::thread([this, options, handle] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.maxSeconds);
            uint64_t messages = 0;
            while (!stop && std::chrono::steady_clock::now() < end && messages < options.maxMessages)
            {
                peer->Pump(5);
                while (Packet* p = peer->ReceiveIgnoreRPC())
                {
                    ++messages;
                    if (p->length > 0)
                        handle(*p);
                    peer->DeallocatePacket(p);
                }
            }
            peer->Shutdown(0);
        });
    }

    void Send(const BitStream& s, const SystemAddress& to)
    {
        peer->Send(&s, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
    }
};
} // namespace loopback
