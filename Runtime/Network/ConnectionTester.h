#pragma once
// The connection test: a peer of its own asks a connection-tester server whether this device can
// be reached from the internet (the server connects back to the network manager's peer, or answers
// 254) or, for test type 1, which kind of NAT it sits behind. Update, called by the network manager
// every frame, returns the status (-2 failed, -1 none yet, 2 reachable or no NAT, 3 the server's
// answer, 5 to 8 the NAT kinds).
#include "stand-ins/raknet/NatPunchthroughClient.h"
#include "stand-ins/raknet/RakNetTypes.h"

namespace RakNet
{
class NatTypeDetectionClient;
class RakPeerInterface;
} // namespace RakNet

class ConnectionTester
{
public:
    // Starts the tester's peer and connects it to `server`; the test begins once it is accepted.
    // A peer that does not start or a refused attempt leaves the status -2.
    ConnectionTester(const RakNet::SystemAddress& server, int testType);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    int Update();
    void StartTest();
    // The tester server connected to the network manager's peer: status 2, the test ends.
    void ReachedBack() { Finish(2); }

    int GetStatus() const { return m_Status; }
    int GetTestType() const { return m_TestType; }
    RakNet::RakPeerInterface* GetPeer() const { return m_Peer; }

    // The status a NAT type (byte 1 of the detection result) gives; -2 for an unknown type.
    static int StatusOfNatType(int natType);

private:
    void Finish(int status);

    int m_Status = -1;
    int m_TestType = 0;
    RakNet::RakPeerInterface* m_Peer = nullptr;
    RakNet::NatPunchthroughClient m_NatPunchthrough;
    RakNet::NatTypeDetectionClient* m_NatTypeDetection = nullptr;
    RakNet::SystemAddress m_ServerAddress;
    double m_StartTime = 0;
};
