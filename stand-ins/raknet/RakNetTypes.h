#pragma once
// The transport's plain types: addresses, peer GUIDs, received packets, send priorities and
// reliabilities, and the parameters a registered remote call receives.
#include <cstdint> // uint8_t ... uint64_t
#include <string>  // text forms

namespace RakNet
{
class BitStream;
class RakPeerInterface;

using Time = uint64_t;

// An IPv4 address as the socket layer holds it (network byte order in `binaryAddress`) and a port in
// host order. Address 0 means "not resolved yet"; all ones with port 0xFFFF is the unassigned address.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;

    SystemAddress() = default;
    SystemAddress(uint32_t address, uint16_t p) : binaryAddress(address), port(p) {}
    SystemAddress(const char* host, uint16_t p) : port(p) { SetBinaryAddress(host); }

    // Dotted IPv4 text; "localhost" is 127.0.0.1. Other text leaves the address 0 (unresolved).
    void SetBinaryAddress(const char* host);
    // "a.b.c.d", with ":port" when asked.
    std::string ToString(bool writePort = true) const;

    bool operator==(const SystemAddress& o) const { return binaryAddress == o.binaryAddress && port == o.port; }
    bool operator!=(const SystemAddress& o) const { return !(*this == o); }
    bool operator<(const SystemAddress& o) const
    {
        return binaryAddress < o.binaryAddress || (binaryAddress == o.binaryAddress && port < o.port);
    }
};

extern const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

// A peer's identity, random per started peer.
struct RakNetGUID
{
    uint64_t g = ~uint64_t(0);
    RakNetGUID() = default;
    explicit RakNetGUID(uint64_t value) : g(value) {}
    // Decimal text.
    std::string ToString() const;
    bool operator==(const RakNetGUID& o) const { return g == o.g; }
    bool operator!=(const RakNetGUID& o) const { return g != o.g; }
};

extern const RakNetGUID UNASSIGNED_RAKNET_GUID;

// One received message: its sender and its bytes, message id first.
struct Packet
{
    SystemAddress systemAddress;
    RakNetGUID guid;
    uint32_t length = 0;
    uint32_t bitSize = 0;
    uint8_t* data = nullptr;
};

enum PacketPriority
{
    SYSTEM_PRIORITY,
    HIGH_PRIORITY,
    MEDIUM_PRIORITY,
    LOW_PRIORITY,
    NUMBER_OF_PRIORITIES
};

enum PacketReliability
{
    UNRELIABLE,
    UNRELIABLE_SEQUENCED,
    RELIABLE,
    RELIABLE_ORDERED,
    RELIABLE_SEQUENCED
};

// What a registered remote call receives.
struct RPCParameters
{
    uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    RakPeerInterface* recipient = nullptr;
    // Sender's stamp in the receiver's clock; 0 without one.
    Time remoteTimestamp = 0;
    const char* functionName = nullptr;
    BitStream* replyToSender = nullptr;
};

using RPCFunction = void (*)(RPCParameters*);

// Where a started peer listens: port 0 lets the system pick; host empty means every interface.
struct SocketDescriptor
{
    uint16_t port = 0;
    char hostAddress[32] = {};
    SocketDescriptor() = default;
    SocketDescriptor(uint16_t p, const char* host);
};

} // namespace RakNet
