/*
 * Sends the punch request to a connected facilitator and rewrites its answer before the
 * application sees it. Other packets pass through untouched.
 */
#include "stand-ins/raknet/NatPunchthroughClient.h"

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"

namespace RakNet
{
bool NatPunchthroughClient::OpenNAT(RakNetGUID destination, const SystemAddress& facilitator)
{
    RakPeerInterface* peer = GetRakPeerInterface();
    if (peer == nullptr || !peer->IsConnected(facilitator))
        return false;
    BitStream request;
    request.Write(uint8_t(ID_NAT_PUNCHTHROUGH_REQUEST));
    request.Write(destination);
    return peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, facilitator, false);
}

PluginInterface2::Result NatPunchthroughClient::OnReceive(Packet* packet)
{
    if (packet->length == 0 || packet->data[0] != ID_NAT_PUNCHED_ADDRESS)
        return Result::ContinueProcessing;
    // Reads from the packet's own bytes without copying, so all three fields must be out before
    // the buffer is overwritten below.
    BitStream in(packet->data, packet->length, false);
    in.IgnoreBytes(1);
    uint8_t initiator = 0;
    RakNetGUID guid;
    SystemAddress punched;
    // A truncated answer ends here: the peer frees it and the application is not told.
    if (!in.Read(initiator) || !in.Read(guid) || !in.Read(punched))
        return Result::StopProcessingAndDeallocate;
    // Rewritten in place: the success packet is shorter than the answer.
    BitStream out;
    out.Write(uint8_t(ID_NAT_PUNCHTHROUGH_SUCCEEDED));
    out.Write(uint8_t(initiator != 0 ? 1 : 0));
    out.Write(guid);
    for (uint32_t i = 0; i < out.GetNumberOfBytesUsed(); ++i)
        packet->data[i] = out.GetData()[i];
    packet->length = out.GetNumberOfBytesUsed();
    packet->bitSize = packet->length * 8;
    // The facilitator was the real sender; the punched address replaces it so the application
    // learns where to connect.
    packet->systemAddress = punched;
    packet->guid = guid;
    return Result::ContinueProcessing;
}

} // namespace RakNet
