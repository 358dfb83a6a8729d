// Remote-call packets and view ids as a peer receives them: any bytes go through HandleRPCPacket (time
// stamp prefix, name, parameter length) and, as a bit stream, through NetworkViewID::Read until the
// stream runs out.
#include <cstring>

#include "Runtime/Network/NetworkViewID.h"
#include "fuzz/Common/FuzzTarget.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace
{
RakNet::RakPeerInterface* g_Peer = nullptr;
bool g_CallRan = false;

void Called(RakNet::RPCParameters* p)
{
    // Read every parameter bit the packet claims, to catch a length that overruns the packet.
    RakNet::BitStream in(p->input, (p->numberOfBitsOfData + 7) / 8, false);
    volatile uint8_t sink = 0;
    while (in.GetNumberOfUnreadBits() >= 8)
    {
        uint8_t b = 0;
        in.Read(b);
        sink = sink ^ b;
    }
    g_CallRan = true;
}
} // namespace

void KestoFuzzInitialize()
{
    g_Peer = RakNet::RakPeerInterface::GetInstance();
    g_Peer->RegisterAsRemoteProcedureCall("F", &Called);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    g_Peer->HandleRPCPacket(reinterpret_cast<const char*>(data), int(size), RakNet::SystemAddress("127.0.0.1", 1));
    RakNet::BitStream stream(const_cast<uint8_t*>(data), uint32_t(size), false);
    NetworkViewID id;
    while (id.Read(stream))
    {
    }
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back({ID_RPC, 1, 'F', 0, 0, 0, 16, 0xAB, 0xCD});
    std::vector<uint8_t> stamped = {ID_TIMESTAMP, 0, 0, 0, 0, 0, 0, 1, 0};
    stamped.insert(stamped.end(), {ID_RPC, 1, 'F', 0, 0, 0, 8, 0x55});
    seeds.push_back(stamped);
    seeds.push_back({0x00, 0x05, 0x80, 0x00, 0x40, 0x00});
    return seeds;
}

bool KestoFuzzReplayReached()
{
    return g_CallRan;
}
