#pragma once
// The NAT type detection plug-in: asks a detection server which kind of NAT this peer sits behind.
// The request is ID_NAT_TYPE_DETECTION_REQUEST; the server's answer, ID_NAT_TYPE_DETECTION_RESULT with
// the type in byte 1 (the NatType values below), passes through to the application unchanged.
#include "stand-ins/raknet/RakPeerInterface.h"

namespace RakNet
{
enum NATTypeDetectionResult
{
    NAT_TYPE_NONE = 0,
    NAT_TYPE_FULL_CONE = 1,
    NAT_TYPE_ADDRESS_RESTRICTED = 2,
    NAT_TYPE_PORT_RESTRICTED = 3,
    NAT_TYPE_SYMMETRIC = 4,
    NAT_TYPE_UNKNOWN = 5,
};

class NatTypeDetectionClient : public PluginInterface2
{
public:
    // Sends the request; false when the peer is not connected to `server`.
    bool DetectNATType(const SystemAddress& server);
};
} // namespace RakNet
