#pragma once
// A datagram relay on 127.0.0.1 between one client and one target: the client sends to Port(), the
// target sees the relay's second socket as the client. Each datagram, both ways, is dropped,
// duplicated or held back (and so reordered) by a seeded random draw. The relay stops by itself
// after `maxDatagrams` datagrams or `maxSeconds` of wall time, or when it is destroyed.
#include <cstdint>
#include <memory>

struct LossyUdpRelayOptions
{
    double dropRate = 0.0;
    // After a drop the next datagram each way gets through. A reliable transport backs off on each
    // loss of the same datagram, or of its acknowledgement, and gives the link up after a few in a
    // row: a test of delivery over loss sets this, so that no message is lost twice running.
    bool passEachWayAfterADrop = false;
    double duplicateRate = 0.0;
    // Share of datagrams held back for 1..maxDelayMs before being sent.
    double delayRate = 0.0;
    unsigned maxDelayMs = 20;
    uint32_t seed = 1;
    uint64_t maxDatagrams = 200000;
    double maxSeconds = 60.0;
};

class LossyUdpRelay
{
public:
    LossyUdpRelay(uint16_t targetPort, const LossyUdpRelayOptions& options);
    ~LossyUdpRelay();
    uint16_t Port() const;
    uint64_t Dropped() const;
    uint64_t Forwarded() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};
