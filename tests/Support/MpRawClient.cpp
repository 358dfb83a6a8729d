/*
 * Drain copies the transport's packets into received, which Has, First and Calls search later, and
 * answers the admission with a handshake request. It stores the server address at that moment, so
 * Call has a destination only once Drain has seen the admission. On the receiving side TestCall
 * parses the head that CallHead writes and hands the call to the network manager for relaying.
 */
#include "tests/Support/MpRawClient.h"

#include <atomic>

#include "Runtime/Network/NetworkManager.h"
#include "stand-ins/raknet/MessageIdentifiers.h"

using namespace RakNet;

namespace mptest
{
Peer MakePeer(bool manual)
{
    Peer p(RakPeerInterface::GetInstance());
    p->SetManualPump(manual);
    return p;
}

void RawClient::Drain()
{
    while (Packet* p = peer->ReceiveIgnoreRPC())
    {
        // Copied because the packet is deallocated below.
        received.emplace_back(p->data, p->data + p->length);
        if (p->length > 0 && p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED)
        {
            server = p->systemAddress;
            BitStream request;
            if (proxiedServer != UNASSIGNED_SYSTEM_ADDRESS)
            {
                request.Write(uint8_t(kMsgProxyClientRequest));
                request.Write(int32_t(1));
                request.Write(proxiedServer);
                request.Write0();
                request.Write0();
                request.Write(int32_t(1));
            }
            else
            {
                request.Write(uint8_t(kMsgRequestClientInit));
                request.Write(int32_t(1));
            }
            peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false);
        }
        peer->DeallocatePacket(p);
    }
}

bool RawClient::Has(uint8_t id) const
{
    for (const Bytes& b : received)
        if (!b.empty() &&
            NetworkManager::DispatchID(Packet{{}, {}, uint32_t(b.size()), 0, const_cast<uint8_t*>(b.data())}) == id)
            return true;
    return false;
}

const Bytes* RawClient::First(uint8_t id) const
{
    // Only the raw first byte counts, so a timestamped message is found under ID_TIMESTAMP. The
    // pointer leads into received and may dangle after the next Drain.
    for (const Bytes& b : received)
        if (!b.empty() && b[0] == id)
            return &b;
    return nullptr;
}

std::vector<std::string> RawClient::Calls() const
{
    std::vector<std::string> names;
    for (const Bytes& b : received)
    {
        // A timestamp puts 9 bytes before the real id. From there come ID_RPC, a length byte and
        // the name: an unstamped "TestCall" has length 8 and needs at least 10 bytes.
        size_t at = (b.size() >= 10 && b[0] == ID_TIMESTAMP) ? 9 : 0;
        if (b.size() > at + 1 && b[at] == ID_RPC && b.size() >= at + 2 + b[at + 1])
            names.emplace_back(reinterpret_cast<const char*>(&b[at + 2]), b[at + 1]);
    }
    return names;
}

bool RawClient::Call(BitStream& parameters, Time stamp)
{
    return peer->RPC("TestCall", &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false, &stamp, nullptr);
}

BitStream& CallHead(BitStream& s, uint32_t viewID, uint8_t mode)
{
    NetworkViewID id;
    id.SetAllocatedID(viewID);
    id.Write(s);
    s.WriteBits(&mode, 3);
    return s;
}

namespace
{
std::atomic<int> gCallsRun{0};
}

void TestCall(RPCParameters* rpc)
{
    ++gCallsRun;
    BitStream parameters;
    // The false keeps the bits as they lie in the input; right alignment would shift those of a
    // last partial byte.
    if (rpc->numberOfBitsOfData > 0)
        parameters.WriteBits(rpc->input, rpc->numberOfBitsOfData, false);
    NetworkViewID id;
    uint8_t mode = 0;
    if (!id.Read(parameters) || !parameters.ReadBits(&mode, 3))
        return;
    NetworkManager& manager = GetNetworkManager();
    // Modes 3 and 7 both come here, as 7 & 3 is 3.
    if ((mode & 3) == 3)
    {
        bool relay = false;
        int32_t target = -1;
        parameters.Read(relay);
        if (relay && parameters.Read(target))
        {
            BitStream rewritten;
            id.Write(rewritten);
            rewritten.WriteBits(&mode, 3);
            // The relay bit becomes 0 and the target is dropped, so a reader of the same layout
            // finds nothing left to relay.
            rewritten.Write0();
            const uint32_t rest = parameters.GetNumberOfUnreadBits();
            if (rest > 0)
            {
                BitStream tail;
                tail.Write(&parameters, rest);
                rewritten.Write(&tail);
            }
            manager.PerformRPCRelaySpecific(rpc->functionName, rewritten, target);
        }
        return;
    }
    // Reading the head moved the pointer, and the relay is given the stream from its start.
    parameters.ResetReadPointer();
    manager.PeformRPCRelayAll(rpc->functionName, mode, id, 0, rpc->remoteTimestamp, rpc->sender, parameters);
}

int TestCallsRun()
{
    return gCallsRun;
}
void ResetTestCallsRun()
{
    gCallsRun = 0;
}
} // namespace mptest
