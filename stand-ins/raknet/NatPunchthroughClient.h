#pragma once
// The punch-through plug-in: asks a NAT facilitator to open a path to a peer named by its GUID.
// The facilitator answers with the punched address of the target (to the initiator) or of the
// initiator (to the target); the plug-in turns that answer into ID_NAT_PUNCHTHROUGH_SUCCEEDED from
// that address, byte 1 set on the initiator's side, the target's GUID after it. Failures come from
// the facilitator as ID_NAT_TARGET_NOT_CONNECTED, ID_NAT_CONNECTION_TO_TARGET_LOST or
// ID_NAT_PUNCHTHROUGH_FAILED and pass through unchanged.
#include "stand-ins/raknet/RakPeerInterface.h"

namespace RakNet
{
// The facilitator's private answer: id, initiator byte, GUID (u64), punched address.
constexpr unsigned char ID_NAT_PUNCHED_ADDRESS = 75;
// The request to the facilitator: id ID_NAT_PUNCHTHROUGH_REQUEST, the target's GUID (u64).

class NatPunchthroughClient : public PluginInterface2
{
public:
    // Sends the request; false when the peer is not connected to `facilitator`.
    bool OpenNAT(RakNetGUID destination, const SystemAddress& facilitator);
    Result OnReceive(Packet* packet) override;
};

} // namespace RakNet
