#pragma once
// The outside services of the multiplayer layer, on 127.0.0.1 at a port the system picks, each on a
// thread of its own that stops by itself after `maxSeconds` of wall time or `maxMessages` messages,
// or when the object is destroyed.
//
// LoopbackNatFacilitator: peers stay connected to it; a punch-through request (68, target GUID)
// from one of them is answered with 69 when the target is not connected, else both sides get the
// other's address (the punch-through plug-in's private answer), or 73 to both when told to fail.
//
// LoopbackRelayProxy: a server sends 136 and gets 136 with the proxy version and a relay port (its
// own port, or 0 when told so); a client's 132 naming that server reaches the server as 135 with the
// client's address and 131; every later message of the client is relayed as 135, its leaving as a
// relayed 19; the server's 134 messages go, unwrapped, to the client they name.
#include <cstdint>
#include <memory>
#include <vector>

struct LoopbackServiceOptions
{
    double maxSeconds = 30.0;
    uint64_t maxMessages = 100000;
};

class LoopbackNatFacilitator
{
public:
    explicit LoopbackNatFacilitator(const LoopbackServiceOptions& options = {});
    ~LoopbackNatFacilitator();
    uint16_t Port() const;
    // Punch-through requests to connected targets fail (73 to both sides).
    void SetFailPunchthrough(bool fail);
    int Requests() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

class LoopbackRelayProxy
{
public:
    explicit LoopbackRelayProxy(const LoopbackServiceOptions& options = {});
    ~LoopbackRelayProxy();
    uint16_t Port() const;
    // Servers are told that no relay port is available (136 with port 0).
    void SetNoRelayPort(bool none);
    int RelayedToServer() const;
    // The first byte of each message the server sent wrapped in 134, in the order unwrapped.
    std::vector<uint8_t> UnwrappedToClients() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};
