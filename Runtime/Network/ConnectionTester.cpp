/*
 * Runs a single connection test over a RakNet peer of its own and boils the outcome down to a
 * status number. The constructor starts the peer and begins connecting; Update then drains that
 * peer's packets, and an accepted connection leads to StartTest, which asks either for NAT
 * detection or for an answer from the server. Packets that end the test go through Finish, which
 * stores the status and sets the test type to 0. A test type of 0 means no test is running, and
 * from then on Update only hands back the stored status.
 */
#include "Runtime/Network/ConnectionTester.h"

#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/NatTypeDetectionClient.h"
#include "stand-ins/raknet/RakPeerInterface.h"

using namespace RakNet;

namespace
{
// In seconds, counted from construction, so the time spent connecting is part of it.
constexpr double kTestTimeout = 60.0;
// First byte of the request and of its answer; both share the id space of RakNet's own messages in
// Update's switch, so neither may equal an id handled there.
constexpr unsigned char kMsgTestRequest = 253;
constexpr unsigned char kMsgTestAnswer = 254;
} // namespace

ConnectionTester::ConnectionTester(const SystemAddress& server, int testType)
    : m_TestType(testType), m_ServerAddress(server), m_StartTime(GetTimeSinceStartup())
{
    m_Peer = RakPeerInterface::GetInstance();
    m_NatTypeDetection = new NatTypeDetectionClient();
    m_Peer->AttachPlugin(m_NatTypeDetection);
    // Port 0 lets the system pick a free port, so this peer does not compete for the network
    // manager's port.
    SocketDescriptor descriptor(0, "");
    const std::string host = m_ServerAddress.ToString(false);
    // Connect is tried only if Startup succeeded. Success here means only that the attempt has
    // begun; its outcome arrives later as a packet in Update.
    if (!m_Peer->Startup(1, 30, &descriptor, 1) ||
        !m_Peer->Connect(host.c_str(), m_ServerAddress.port, nullptr, 0, 0, 12, 500, 0))
    {
        NetworkError(nullptr, "Failed to connect to connection tester at %s", m_ServerAddress.ToString(true).c_str());
        // With the test type at 0, Update skips both the timeout and the receive loop and reports
        // -2 from its first call.
        m_Status = -2;
        m_TestType = 0;
    }
}

ConnectionTester::~ConnectionTester()
{
    // The peer holds a pointer to the plugin, so the plugin is detached before it is deleted, and
    // the peer goes last because detaching needs it.
    m_Peer->DetachPlugin(m_NatTypeDetection);
    delete m_NatTypeDetection;
    RakPeerInterface::DestroyInstance(m_Peer);
}

int ConnectionTester::StatusOfNatType(int natType)
{
    // A device without NAT gives 2, the same status as ReachedBack; a port-restricted NAT gives 5.
    // The -1 that Update passes for a reply without a type byte ends in the default case.
    switch (natType)
    {
        case NAT_TYPE_NONE: return 2;
        case NAT_TYPE_FULL_CONE: return 7;
        case NAT_TYPE_ADDRESS_RESTRICTED: return 8;
        case NAT_TYPE_PORT_RESTRICTED: return 5;
        case NAT_TYPE_SYMMETRIC: return 6;
        default: return -2;
    }
}

void ConnectionTester::Finish(int status)
{
    m_Status = status;
    m_TestType = 0;
    // Allows up to 200 ms for the disconnect to go out. The peer object itself survives, since the
    // destructor still detaches the plugin from it.
    m_Peer->Shutdown(200, 0, LOW_PRIORITY);
}

int ConnectionTester::Update()
{
    // Tested only while a test is running, so a result already stored is not overwritten by a
    // later timeout.
    if (m_TestType != 0 && GetTimeSinceStartup() - m_StartTime > kTestTimeout)
    {
        DebugStringToFile("Timeout during connection test", 0, "", 0, kLog);
        m_TestType = 0;
        m_Status = -2;
        return m_Status;
    }
    if (!m_Peer->IsActive() || m_TestType == 0)
        return m_Status;

    for (Packet* packet = m_Peer->Receive(); packet != nullptr; packet = m_Peer->Receive())
    {
        // A packet of length 0 has no id byte to read, so 255 is used instead.
        const unsigned char id = packet->length > 0 ? packet->data[0] : 255;
        const std::string from = packet->systemAddress.ToString(true);
        switch (id)
        {
            // An existing connection can carry a test just as well as a new one, so this continues
            // as if the connection had been accepted.
            case ID_ALREADY_CONNECTED:
                NetworkInfo(nullptr, "Already connected to connection tester, attempting to trigger new test.");
                [[fallthrough]];
            case ID_CONNECTION_REQUEST_ACCEPTED: StartTest(); break;
            case ID_CONNECTION_ATTEMPT_FAILED:
                NetworkInfo(nullptr, "Failed to connect to connection tester at %s", from.c_str());
                Finish(-2);
                break;
            case ID_NO_FREE_INCOMING_CONNECTIONS:
                NetworkError(nullptr, "The connection tester is not accepting new connections, test finished.");
                Finish(-2);
                break;
            case ID_DISCONNECTION_NOTIFICATION:
                NetworkInfo(nullptr, "Disconnected from connection tester.");
                Finish(-2);
                break;
            case ID_CONNECTION_LOST:
                NetworkError(nullptr, "Lost connection to connection tester.");
                Finish(-2);
                break;
            case ID_CONNECTION_BANNED:
                NetworkInfo(nullptr, "The connection tester has banned this connection.");
                Finish(-2);
                break;
            case ID_NAT_TYPE_DETECTION_RESULT:
            {
                // Byte 0 is the message id and byte 1 the NAT type, so a reply of one byte becomes
                // -1 and then status -2.
                const int status = StatusOfNatType(packet->length > 1 ? packet->data[1] : -1);
                if (status == -2)
                    NetworkError(nullptr, "Connection Tester returned invalid NAT type.");
                Finish(status);
                break;
            }
            case kMsgTestAnswer: Finish(3); break;
            default:
                NetworkInfo(nullptr, "Received invalid message type %d from connection tester at %s", int(id),
                            from.c_str());
                break;
        }
        // The cases leave the switch with break rather than return, so every received packet gets
        // here and is given back to the peer.
        m_Peer->DeallocatePacket(packet);
    }
    m_Peer->Flush();
    return m_Status;
}

void ConnectionTester::StartTest()
{
    if (m_TestType == 1)
    {
        NetworkInfo(nullptr, "Starting NAT connection test.");
        // Only starts the detection; the result comes back through Update as
        // ID_NAT_TYPE_DETECTION_RESULT.
        m_NatTypeDetection->DetectNATType(m_ServerAddress);
        return;
    }
    NetworkManager* manager = GetNetworkManagerPtr();
    // The port of the game's own peer, not of this one, as that is what the server is asked to
    // reach; 0 when there is no network manager. For port 25000 the request is the byte 253
    // followed by 25000 as four bytes.
    const int port = manager != nullptr ? manager->GetPort() : 0;
    BitStream request;
    request.Write(uint8_t(kMsgTestRequest));
    request.Write(int32_t(port));
    m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE, 0, m_ServerAddress, false);
    NetworkInfo(nullptr, "Connection Tester requesting test on external IP and port %d", port);
}
