/*
 * Runs two small RakNet servers, each a thin shell over a State whose Handle is given to a Service
 * as its packet callback. The tables of peers and clients are used only from Handle and so carry
 * no lock, while the values that callers set or read are atomic or, for the unwrapped bytes, kept
 * under a mutex. In the facilitator a connection fills the table in which a later request looks up
 * its target. In the proxy a server has to announce itself before a client can be bound to it, and
 * only bound clients are relayed.
 */
#include "tools/servers/LoopbackNatServers.h"
#include "tools/servers/LoopbackService.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/NatPunchthroughClient.h"
#include "stand-ins/raknet/RakPeerInterface.h"

using namespace RakNet;
using loopback::Service;

namespace
{
constexpr uint8_t kProxyClientRequest = 132;
constexpr uint8_t kProxyWrapped = 134;
constexpr uint8_t kProxyRelayed = 135;
constexpr uint8_t kProxyServerInit = 136;
// This one travels inside a relayed message, as the first byte of its payload, and not as the id
// of a message of its own.
constexpr uint8_t kRequestClientInit = 131;
constexpr uint32_t kProxyVersion = 1;

} // namespace

// The service is the last member: its thread is joined before the state it reads goes.
struct LoopbackNatFacilitator::State
{
    std::atomic<bool> fail{false};
    std::atomic<int> requests{0};
    // Keyed by GUID because a request names its target that way. A peer that left is erased, so
    // asking for it gives the "not connected" answer.
    std::map<uint64_t, SystemAddress> peers;
    Service service;

    void Handle(const Packet& p)
    {
        if (p.data[0] == ID_NEW_INCOMING_CONNECTION)
            peers[p.guid.g] = p.systemAddress;
        if (p.data[0] == ID_DISCONNECTION_NOTIFICATION || p.data[0] == ID_CONNECTION_LOST)
            peers.erase(p.guid.g);
        if (p.data[0] != ID_NAT_PUNCHTHROUGH_REQUEST)
            return;
        // Counted before the target is read, so requests that are cut short or name an unknown
        // peer count too.
        ++requests;
        BitStream in(p.data, p.length, false);
        in.IgnoreBytes(1);
        RakNetGUID target;
        if (!in.Read(target))
            return;
        auto it = peers.find(target.g);
        if (it == peers.end())
        {
            BitStream answer;
            answer.Write(uint8_t(ID_NAT_TARGET_NOT_CONNECTED));
            answer.Write(target);
            service.Send(answer, p.systemAddress);
            return;
        }
        // Both sides learn the other's address; on loopback nothing needs punching.
        for (int initiator = 1; initiator >= 0; --initiator)
        {
            // The first pass (1) tells the requester the target's GUID and address, the second (0)
            // tells the target the requester's.
            BitStream answer;
            answer.Write(fail ? uint8_t(ID_NAT_PUNCHTHROUGH_FAILED) : ID_NAT_PUNCHED_ADDRESS);
            answer.Write(uint8_t(initiator));
            answer.Write(initiator != 0 ? target : p.guid);
            if (!fail)
                answer.Write(initiator != 0 ? it->second : p.systemAddress);
            service.Send(answer, initiator != 0 ? p.systemAddress : it->second);
        }
    }
};

LoopbackNatFacilitator::LoopbackNatFacilitator(const LoopbackServiceOptions& options) : m_State(new State)
{
    // The callback holds a bare pointer to the State, which stays valid because the State owns the
    // service that calls it.
    m_State->service.Run(options, [s = m_State.get()](const Packet& p) { s->Handle(p); });
}
LoopbackNatFacilitator::~LoopbackNatFacilitator() = default;
uint16_t LoopbackNatFacilitator::Port() const
{
    return m_State->service.port;
}
void LoopbackNatFacilitator::SetFailPunchthrough(bool fail)
{
    m_State->fail = fail;
}
int LoopbackNatFacilitator::Requests() const
{
    return m_State->requests;
}

struct LoopbackRelayProxy::State
{
    std::atomic<bool> noPort{false};
    std::atomic<int> relayed{0};
    mutable std::mutex unwrappedLock;
    std::vector<uint8_t> unwrapped;
    // One server at a time: a later announcement replaces it, while clients already bound keep the
    // address they were bound to.
    SystemAddress server = UNASSIGNED_SYSTEM_ADDRESS;
    // Each proxied client and the server it asked for.
    std::map<SystemAddress, SystemAddress> clients;
    Service service;

    // Wraps a client's bytes as id, client address, payload and sends them to the server that
    // client is bound to. Unbound clients are dropped here, so callers need not check, and only
    // messages passed on are counted.
    void Relay(const SystemAddress& client, const uint8_t* data, uint32_t length)
    {
        auto it = clients.find(client);
        if (it == clients.end())
            return;
        BitStream out;
        out.Write(uint8_t(kProxyRelayed));
        out.Write(client);
        out.Write(reinterpret_cast<const char*>(data), length);
        service.Send(out, it->second);
        ++relayed;
    }

    void Handle(const Packet& p)
    {
        const uint8_t id = p.data[0];
        BitStream in(p.data, p.length, false);
        in.IgnoreBytes(1);
        if (id == kProxyServerInit)
        {
            server = p.systemAddress;
            BitStream answer;
            answer.Write(uint8_t(kProxyServerInit));
            answer.Write(kProxyVersion);
            answer.Write(uint16_t(noPort ? 0 : service.port));
            service.Send(answer, server);
            return;
        }
        if (id == kProxyClientRequest)
        {
            int32_t one = 0;
            SystemAddress target;
            // Only the port is compared, so a client may know the server by another address than
            // the one the proxy sees.
            if (!in.Read(one) || !in.Read(target) || server == UNASSIGNED_SYSTEM_ADDRESS || target.port != server.port)
                return;
            // Has to come before Relay, which finds the server through this entry.
            clients[p.systemAddress] = server;
            BitStream request;
            request.Write(uint8_t(kRequestClientInit));
            request.Write(kProxyVersion);
            request.Write(int32_t(1));
            Relay(p.systemAddress, request.GetData(), request.GetNumberOfBytesUsed());
            return;
        }
        if (id == kProxyWrapped && p.systemAddress == server)
        {
            SystemAddress client;
            // The header takes 7 bytes, the id and 6 for the client's address. A message of 7 has
            // no payload and is dropped; one of 8 passes a single byte on.
            if (!in.Read(client) || p.length <= 7 || clients.count(client) == 0)
                return;
            service.peer->Send(reinterpret_cast<const char*>(p.data + 7), int(p.length - 7), HIGH_PRIORITY,
                               RELIABLE_ORDERED, 0, client, false);
            std::lock_guard<std::mutex> lock(unwrappedLock);
            // Index 7 exists because of the length test above. The lock is needed because
            // UnwrappedToClients copies the list for its caller.
            unwrapped.push_back(p.data[7]);
            return;
        }
        if (id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST)
        {
            // A lost connection is reported to the server as an ordinary leaving. It must be
            // relayed before the erase, since Relay needs the client's entry.
            const uint8_t left = ID_DISCONNECTION_NOTIFICATION;
            Relay(p.systemAddress, &left, 1);
            clients.erase(p.systemAddress);
            if (p.systemAddress == server)
                server = UNASSIGNED_SYSTEM_ADDRESS;
            return;
        }
        // Other ids end here and do not reach the server.
        if (id == ID_RPC || id == ID_TIMESTAMP || id >= ID_USER_PACKET_ENUM)
            Relay(p.systemAddress, p.data, p.length);
    }
};

LoopbackRelayProxy::LoopbackRelayProxy(const LoopbackServiceOptions& options) : m_State(new State)
{
    m_State->service.Run(options, [s = m_State.get()](const Packet& p) { s->Handle(p); });
}
LoopbackRelayProxy::~LoopbackRelayProxy() = default;
uint16_t LoopbackRelayProxy::Port() const
{
    return m_State->service.port;
}
void LoopbackRelayProxy::SetNoRelayPort(bool none)
{
    m_State->noPort = none;
}
int LoopbackRelayProxy::RelayedToServer() const
{
    return m_State->relayed;
}
std::vector<uint8_t> LoopbackRelayProxy::UnwrappedToClients() const
{
    std::lock_guard<std::mutex> lock(m_State->unwrappedLock);
    return m_State->unwrapped;
}
