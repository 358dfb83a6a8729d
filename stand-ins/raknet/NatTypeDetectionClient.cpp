/*
 * Sends a one-byte detection request over a connection that already exists; without an attached
 * peer or that connection it returns false and sends nothing.
 */
#include "stand-ins/raknet/NatTypeDetectionClient.h"

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"

namespace RakNet
{
bool NatTypeDetectionClient::DetectNATType(const SystemAddress& server)
{
    RakPeerInterface* peer = GetRakPeerInterface();
    if (peer == nullptr || !peer->IsConnected(server))
        return false;
    BitStream request;
    request.Write(uint8_t(ID_NAT_TYPE_DETECTION_REQUEST));
    return peer->Send(&request, HIGH_PRIORITY, RELIABLE, 0, server, false);
}
} // namespace RakNet
