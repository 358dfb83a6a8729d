#pragma once
// Raw transport peers as clients of a network manager: what each received, the handshake request
// sent once the transport admitted it, and a test call the server manager routes as its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace mptest
{
struct PeerDeleter
{
    void operator()(RakNet::RakPeerInterface* p) const { RakNet::RakPeerInterface::DestroyInstance(p); }
};
using Peer = std::unique_ptr<RakNet::RakPeerInterface, PeerDeleter>;
using Bytes = std::vector<uint8_t>;

// A peer pumped by hand (`manual`) or serviced on its own thread.
Peer MakePeer(bool manual = true);

struct RawClient
{
    explicit RawClient(bool manual = true) : peer(MakePeer(manual)) {}
    Peer peer;
    std::vector<Bytes> received;
    RakNet::SystemAddress server;
    // Set for a client of the relay proxy: the server it asks the proxy for (132 instead of 131).
    RakNet::SystemAddress proxiedServer;

    // Takes every waiting packet; on the transport's admission (16) sends the handshake request.
    void Drain();
    // Whether a message dispatching as `id` arrived; the first whose first byte is `id`.
    bool Has(uint8_t id) const;
    const Bytes* First(uint8_t id) const;
    // Names of the remote calls received, in order.
    std::vector<std::string> Calls() const;
    // Sends the test call with `parameters` and `stamp` to the server.
    bool Call(RakNet::BitStream& parameters, RakNet::Time stamp);
};

// The head of a test call: view id and 3-bit mode.
RakNet::BitStream& CallHead(RakNet::BitStream& s, uint32_t viewID, uint8_t mode);

// The server manager's "TestCall": reads the call head (view id, 3-bit mode, for mode 3 the relay
// bit and the target) and routes it as the server does. Counts its runs.
void TestCall(RakNet::RPCParameters* rpc);
int TestCallsRun();
void ResetTestCallsRun();
} // namespace mptest
