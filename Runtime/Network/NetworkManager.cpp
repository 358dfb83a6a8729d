/*
 * Runs one multiplayer session over a RakNet peer, as server or client, directly or through a
 * relay proxy. NetworkUpdate takes packets from the peer, DispatchID finds the message id, and
 * ProcessPacket passes it to a Msg handler; due view states then go out and the peer is flushed.
 * InitializeServer makes the role server at once, while after Connect the role becomes client when
 * MsgClientInit is handled. Handlers share m_CurrentPacket and the scratch m_BitStream, which each
 * user resets before writing. Calls kept in m_RPCBuffer are replayed to later players, and
 * Disconnect puts the session state back to its start.
 */
#include "Runtime/Network/NetworkManager.h"

#include <cstdarg>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/NetworkViewRPC.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/NatPunchthroughClient.h"
#include "stand-ins/raknet/RakPeerInterface.h"

// The prefab table's keys are stored as "GUID": the four words "data[0]" to "data[3]".
template <> struct SerializeTraits<KestoGUID>
{
    static const char* GetTypeString(const KestoGUID*) { return "GUID"; }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return true; }
    static constexpr bool MightContainPPtr() { return false; }
    // Transfer moves four words of 4 bytes, so 4 * 4 = 16; the number and the word list must
    // change together.
    static constexpr size_t MinimumStreamedSize() { return 16; }
    template <class TransferFunction> static void Transfer(KestoGUID& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.data[0], "data[0]");
        transfer.Transfer(data.data[1], "data[1]");
        transfer.Transfer(data.data[2], "data[2]");
        transfer.Transfer(data.data[3], "data[3]");
    }
};

IMPLEMENT_CLASS(NetworkManager)
IMPLEMENT_OBJECT_SERIALIZE(NetworkManager)

using namespace RakNet;

namespace
{
constexpr int kProtocolVersion = 1;
constexpr int kDefaultBatchSize = 50;
// One bit per group, 32 in all. Where a group number is turned into a bit with % 32, group 33
// shares bit 1 with group 1.
constexpr unsigned kAllGroups = ~0u;

// Formats into a fixed buffer, so text beyond 2047 characters is cut. The va_list is used up by
// the formatting; a caller can pass it on once and still has to end it itself.
void Report(int mode, Object* context, const char* format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof(text), format, args);
    DebugStringToFile(text, 0, "", 0, mode, context != nullptr ? context->GetInstanceID() : 0, 0);
}

// Falls back to 0 while the context holds no manager, so messages of level 0 still come out then.
int DebugLevel()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

// With a debug level of 1, messages of level 0 and 1 are written and those of level 2 are dropped
// before any formatting is done.
void ReportAtLevel(int level, int mode, Object* context, const char* format, va_list args)
{
    if (DebugLevel() >= level)
        Report(mode, context, format, args);
}

std::string WithPort(const SystemAddress& address)
{
    return address.ToString(true);
}

// Errors shown at every debug level.
void ReportError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Report(kError, nullptr, format, args);
    va_end(args);
}

void ReportLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Report(kLog, nullptr, format, args);
    va_end(args);
}
} // namespace

// The context object may be null; the log entry then carries instance id 0 and points at no
// object.
void NetworkError(Object* context, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportAtLevel(0, kError, context, format, args);
    va_end(args);
}

void NetworkWarning(Object* context, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportAtLevel(0, kError, context, format, args);
    va_end(args);
}

void NetworkInfo(Object* context, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportAtLevel(1, kLog, context, format, args);
    va_end(args);
}

void NetworkLog(Object* context, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportAtLevel(2, kLog, context, format, args);
    va_end(args);
}

// Compares word by word, the first difference deciding: {1, 9, 0, 0} sorts before {2, 0, 0, 0}.
// Equal keys give false both ways round, which ordered containers need to recognise a duplicate.
bool GUIDLess::operator()(const KestoGUID& a, const KestoGUID& b) const
{
    for (int i = 0; i < 4; ++i)
        if (a.data[i] != b.data[i])
            return a.data[i] < b.data[i];
    return false;
}

NetworkManager* GetNetworkManagerPtr()
{
    return static_cast<NetworkManager*>(GetManagerPtrFromContext(ManagerContext::kNetworkManager));
}

// Dereferences without a check, so it may be called just while a manager is registered; code that
// can run earlier or later has to use GetNetworkManagerPtr and test for null.
NetworkManager& GetNetworkManager()
{
    return *GetNetworkManagerPtr();
}

// Creates the peer first, since registering the calls, attaching the plugin and the closing
// Disconnect all work on it. The four "__RPC" names are the ones used when sending, so a name
// changed here must change at its RPC and BroadcastRPC calls too.
NetworkManager::NetworkManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_Peer = RakPeerInterface::GetInstance();
    m_Peer->RegisterAsRemoteProcedureCall("__RPCNetworkInstantiate", &RPCNetworkInstantiate);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCReceiveViewIDBatch", &RPCReceiveViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCRequestViewIDBatch", &RPCRequestViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall("__RPCNetworkDestroy", &RPCNetworkDestroy);
    RegisterScriptRPCs(*this);
    m_Peer->SetOccasionalPing(true);
    m_NatPunchthrough = new NatPunchthroughClient();
    m_Peer->AttachPlugin(m_NatPunchthrough);
    // Reuses the session reset to give the role, indices and addresses their idle values, so the
    // idle state is defined in one place.
    Disconnect(0, true);
}

// The ping thread is waited for before anything is torn down. The order after that follows use:
// plugin off the peer, plugin deleted, peer destroyed.
NetworkManager::~NetworkManager()
{
    WaitForPingThread();
    m_ConnectionTester.reset();
    // The peer holds a pointer to the attached plugin; deleting the plugin while attached would
    // leave that pointer dangling.
    m_Peer->DetachPlugin(m_NatPunchthrough);
    delete m_NatPunchthrough;
    m_NatPunchthrough = nullptr;
    RakPeerInterface::DestroyInstance(m_Peer);
    m_Peer = nullptr;
    FreeRPCBuffer();
    // Pings still queued were not handed to the thread, so the queue's hold on them is given up
    // here.
    for (Ping* ping : m_PingQueue)
        ping->Release();
    m_PingQueue.clear();
}

// Only the GUID-to-prefab direction is stored. m_PrefabToAsset is derived from it and has to be
// rebuilt whenever the table changes, as AwakeFromLoad and SetAssetToPrefab do.
template <class TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

// Builds the reverse table that Instantiate uses to find a prefab's GUID. If two GUIDs name the
// same prefab, the one met last in the walk stays.
void NetworkManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

// The buffer owns the parameter stream of each call through a plain pointer, so the streams are
// deleted before the entries that point to them are dropped.
void NetworkManager::FreeRPCBuffer()
{
    for (RPCMsg& call : m_RPCBuffer)
        delete call.m_Parameters;
    m_RPCBuffer.clear();
}

// RakNet's clock counts milliseconds, and the value is passed on in that unit, not in seconds.
double NetworkManager::GetTimestamp() const
{
    return double(RakNet::GetTime());
}

SystemAddress NetworkManager::GetPlayerAddress() const
{
    return m_Peer->GetInternalID(UNASSIGNED_SYSTEM_ADDRESS);
}

int NetworkManager::GetPort() const
{
    return m_Peer->IsActive() ? GetPlayerAddress().port : 0;
}

bool NetworkManager::IsPasswordProtected() const
{
    char password[256];
    // The length goes in as the room available, 256, and comes back as the length of the password,
    // so a result above 0 means one is set.
    int length = sizeof(password);
    m_Peer->GetIncomingPassword(password, &length);
    return length > 0;
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    m_Peer->SetIncomingPassword(password.data(), int(password.size()));
}

// Returns 0 on success, -1 for bad parameters or a failed socket, and -2 if the proxy could not be
// asked. With a proxy, 0 means that the connect request was sent; kServerInitialized then follows
// from MsgProxyServerInit.
int NetworkManager::InitializeServer(int connections, int port, bool useNat)
{
    // Ends a running session first, even if the parameters turn out to be invalid. Passing false
    // keeps the incoming password and security settings, so a password set before this call
    // applies to the new server.
    Disconnect(0, false);
    if (connections < 0 || port < 0 || port > 0xFFFF)
    {
        NetworkError(nullptr, "Invalid server parameters: %d connections on port %d", connections, port);
        return -1;
    }
    SocketDescriptor socket(uint16_t(port), "");
    if (!m_Peer->Startup(uint16_t(connections), 0, &socket, 1))
    {
        NetworkError(nullptr, "Failed to initialize network interface. Is the listen port already in use?");
        return -1;
    }
    m_Peer->SetMaximumIncomingConnections(uint16_t(connections));
    m_MaxConnections = connections;
    m_UseNat = useNat;
    m_PeerRole = 1;
    m_PlayerIndex = 0;
    m_LastPlayerIndex = 0;
    m_SendingGroups = kAllGroups;
    m_ViewIDAllocator.Clear(kDefaultBatchSize, m_MinAvailableViewIDs, 0, -1);
    // Rounds up to whole batches: with 100 ids wanted and 50 to a batch, 99 / 50 + 1 = 2; with 101
    // wanted it is 100 / 50 + 1 = 3. The server takes its own ids from these, under player index
    // 0.
    const uint32_t batches = uint32_t(m_MinAvailableViewIDs - 1) / uint32_t(kDefaultBatchSize) + 1;
    for (uint32_t i = 0; i < batches; ++i)
        m_ViewIDAllocator.FeedAvailableBatchOnServer(m_ViewIDAllocator.AllocateBatch(0));
    NetworkInfo(nullptr, "Running as server. Player ID is 0.");
    // A binary address of 0 marks a facilitator that has not been resolved. Failing to reach the
    // facilitator is reported but does not stop the server from starting.
    if (m_UseNat && m_FacilitatorAddress.binaryAddress != 0)
    {
        const std::string host = m_FacilitatorAddress.ToString(false);
        if (!m_Peer->Connect(host.c_str(), m_FacilitatorAddress.port, nullptr, 0, 0, 12, 500, 0))
            ReportError("Failed to connect to NAT facilitator at %s\n", WithPort(m_FacilitatorAddress).c_str());
    }
    // Through the relay proxy the server is initialised when the proxy grants a relay port.
    if (m_UseProxy)
        return ConnectToProxy() ? 0 : -2;
    // Sent last, when role, player index and view ids are ready, because the receivers may start
    // using the network at once.
    SendToAllNetworkViews(kServerInitialized, m_PlayerIndex);
    return 0;
}

// Only starts the connection. The proxy's acceptance arrives later as a packet, and
// MsgConnectionAccepted knows it by comparing the sender with m_ProxyAddress, so that address has
// to be resolved before.
bool NetworkManager::ConnectToProxy()
{
    if (m_ProxyAddress.binaryAddress == 0)
    {
        ReportError("Cannot resolve proxy address, make sure you are connected to the internet before "
                    "connecting to a server.");
        return false;
    }
    const std::string proxy = m_ProxyAddress.ToString(false);
    if (!m_Peer->Connect(proxy.c_str(), m_ProxyAddress.port, m_ProxyPassword.data(), int(m_ProxyPassword.size()), 0, 12,
                         500, 0))
    {
        ReportError("Failed to connect to proxy server at %s\n", WithPort(m_ProxyAddress).c_str());
        return false;
    }
    NetworkInfo(nullptr, "Sent connect request to proxy at %s\n", WithPort(m_ProxyAddress).c_str());
    return true;
}

// Stores what MsgNatResult needs when the pong arrives: the password for the connect, and the flag
// that makes a pong count. NetworkUpdateBusy gives up after 5 seconds measured from the time noted
// here.
void NetworkManager::AwaitInternalPong(const std::string& password)
{
    m_ServerPassword = password;
    m_AwaitingInternalPong = true;
    m_InternalPingTime = GetTimeSinceStartup();
}

// Keeps the former address in m_OldFacilitatorAddress, so that on a server ProcessDisconnection
// can tell the closing of that connection from a player leaving.
void NetworkManager::SwapFacilitatorID(const SystemAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, LOW_PRIORITY);
    m_OldFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (!m_Peer->IsConnected(m_OldFacilitatorAddress, false, false))
        return;
    const std::string host = m_FacilitatorAddress.ToString(false);
    if (!m_Peer->Connect(host.c_str(), m_FacilitatorAddress.port, nullptr, 0, 0, 12, 500, 0))
        ReportError("Internal problem connecting to new facilitator address");
}

// Returns 0 once a request is under way, -2 if the proxy could not be asked and -3 for a bad port
// or a refused request. Success here is not yet a session: the server's acceptance and then its
// client initialisation have to arrive first.
int NetworkManager::Connect(const std::string& host, int port, const std::string& password)
{
    // Connecting by host and port turns NAT use off, which also shows in the request to the proxy,
    // since that carries m_UseNat.
    if (m_UseNat)
        m_UseNat = false;
    if (port <= 0 || port > 0xFFFF)
    {
        NetworkError(nullptr, "Invalid port %d to connect to %s", port, host.c_str());
        return -3;
    }
    if (m_UseProxy)
    {
        if (!ConnectToProxy())
            return -2;
        // The target is remembered, not dialled: MsgConnectionAccepted writes this address and the
        // password into the request it sends once the proxy has accepted.
        m_ServerAddress.SetBinaryAddress(host.c_str());
        m_ServerAddress.port = uint16_t(port);
        if (!password.empty())
            m_ServerPassword = password;
    }
    else if (!m_Peer->Connect(host.c_str(), uint16_t(port), password.data(), int(password.size()), 0, 12, 500, 0))
    {
        ReportError("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                    "existing connections.");
        return -3;
    }
    NetworkInfo(nullptr, "Running as client. No player ID set yet.");
    return 0;
}

// Ends the session and restores the idle values; the constructor and InitializeServer use it for
// that as well. Settings such as m_UseNat, m_UseProxy and the proxy address are left as they are.
// The views stay listed and just lose their per-session state.
void NetworkManager::Disconnect(int timeoutMs, bool resetParameters)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
    {
        master->UnregisterHost();
        master->Disconnect();
    }
    // A negative timeout counts as 0, since the unsigned conversion would otherwise make it a huge
    // wait.
    m_Peer->Shutdown(unsigned(std::max(timeoutMs, 0)), 0, LOW_PRIORITY);
    // The role tells whether there was a session to lose, so this has to come before it is set to
    // 0. Role 1 is given by InitializeServer and role 2 by MsgClientInit; a connect that got no
    // further reports nothing here.
    if (m_PeerRole == 1 || m_PeerRole == 2)
        SendToAllNetworkViews(kDisconnectedFromServer, ID_DISCONNECTION_NOTIFICATION);
    // InitializeServer passes false to keep these settings, as the user may have chosen them for
    // the server about to start.
    if (resetParameters)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_PeerRole = 0;
    m_QueueRunning = true;
    m_SendingGroups = 0;
    m_LevelPrefix = 0;
    FreeRPCBuffer();
    m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_ServerPassword.clear();
    m_PlayerIndex = -1;
    m_LastPlayerIndex = 0;
    m_LastStateSendTime = -1.0;
    m_AwaitingInternalPong = false;
    m_UsedInitIndices.clear();
    // Slots and addresses of the old session mean nothing in the next one, so each known view
    // drops its init state and owner.
    for (ListNode<NetworkView>* i = m_AllViews.begin(); i != m_AllViews.end(); i = i->GetNext())
        i->GetData()->ClearInitStateAndOwner();
}

void NetworkManager::RegisterRPC(const char* name, RPCFunction function)
{
    m_Peer->RegisterAsRemoteProcedureCall(name, function);
}

// Gives the id that decides the handler. A time-stamped packet starts with ID_TIMESTAMP and 8
// bytes of time, so its real id is byte 9 and the packet needs at least 10 bytes; a shorter one
// yields ID_TIMESTAMP itself. An empty packet gives 255.
unsigned char NetworkManager::DispatchID(const Packet& packet)
{
    if (packet.length == 0 || packet.data == nullptr)
        return 255;
    if (packet.data[0] == ID_TIMESTAMP && packet.length >= 10)
        return packet.data[9];
    return packet.data[0];
}

// Called regularly to drive the session. Each condition in the test guards work done in
// NetworkUpdateBusy, so a new kind of pending work has to be added to the test too, or it would
// wait for unrelated traffic.
void NetworkManager::NetworkUpdate()
{
    m_CurrentPacket = nullptr;
    // Idle (no socket, nothing queued, no internal ping awaited, no test, no ping waiting): nothing
    // to do, and nothing is asked of the peer beyond two atomic reads.
    if (!m_AwaitingInternalPong && m_ConnectionTester == nullptr && m_PingQueue.empty() && m_Peer->IsIdle())
        return;
    NetworkUpdateBusy();
}

// One busy tick: time-outs and tests first, then a ping, then all waiting packets, and last the
// view states, so that states sent in this tick already reflect the packets received in it.
__attribute__((noinline)) void NetworkManager::NetworkUpdateBusy()
{
    // With the queue stopped no packet is fetched and the loop below is skipped, while pings,
    // time-outs and state sending go on.
    if (m_QueueRunning)
        m_CurrentPacket = m_Peer->ReceiveIgnoreRPC();

    if (m_AwaitingInternalPong && GetTimeSinceStartup() - m_InternalPingTime > 5.0)
    {
        m_AwaitingInternalPong = false;
        NetworkError(nullptr, "Unable to connect internally to NAT target(s), no response.");
        SendToAllNetworkViews(kConnectionAttemptFailed, -5);
    }

    if (m_ConnectionTester != nullptr)
        m_ConnectionTestStatus = m_ConnectionTester->Update();

    // At most one ping runs at a time, and at most one is started per update; the others wait in
    // the queue in the order they were asked for.
    if (!m_PingQueue.empty() && (m_PingThread == nullptr || !m_PingThread->IsRunning()))
    {
        if (m_PingThread == nullptr)
        {
            m_PingThread = std::make_unique<Thread>();
            m_PingThread->SetName("Ping");
        }
        else
            m_PingThread->WaitForExit(false);
        // The ping leaves the queue before the thread gets it, so the destructor's release of the
        // queued pings does not touch it.
        Ping* ping = m_PingQueue.front();
        m_PingQueue.pop_front();
        m_PingThread->Run(&PingThreadMain, ping);
    }

    MasterServerInterface* master = GetMasterServerInterfacePtr();
    while (m_CurrentPacket != nullptr)
    {
        // Master server traffic is sorted out by sender before the id is looked at, so it does not
        // reach ProcessPacket.
        if (master != nullptr && m_CurrentPacket->systemAddress == master->GetMasterServerAddress())
            master->ProcessPacket(m_CurrentPacket);
        else
            ProcessPacket(DispatchID(*m_CurrentPacket));
        // Every packet fetched goes back to the peer after its handler, which makes its data
        // invalid; a handler has to copy what it wants to keep.
        m_Peer->DeallocatePacket(m_CurrentPacket);
        m_CurrentPacket = nullptr;
        // A handler can stop the queue. The packets not yet fetched then stay with the peer until
        // it runs again.
        if (!m_QueueRunning)
            break;
        m_CurrentPacket = m_Peer->ReceiveIgnoreRPC();
    }
    m_CurrentPacket = nullptr;

    if (m_Peer->IsActive())
    {
        TimeManager* time = GetTimeManagerPtr();
        const double now = time != nullptr ? time->GetRealtime() : GetTimeSinceStartup();
        // States go out at most m_Sendrate times per second: a rate of 20 gives 1 / 20 = 0.05 s
        // between rounds. After Disconnect the last time is -1, so with that rate the first round
        // is due from -0.95 on, that is at once. A rate of 0 makes the interval infinite and stops
        // the states.
        if (now > m_LastStateSendTime + 1.0 / m_Sendrate && !m_Players.empty())
        {
            const SystemAddress own = GetPlayerAddress();
            for (ListNode<NetworkView>* i = m_SyncViews.begin(); i != m_SyncViews.end(); i = i->GetNext())
            {
                NetworkView& view = *i->GetData();
                // Groups switched off for sending as a whole are skipped here, before any single
                // player's settings matter.
                if ((m_SendingGroups & (1u << (view.GetGroup() % 32))) == 0)
                    continue;
                // A client sends just the views it owns, and to the server alone; the server
                // passes views on to the players other than the owner, who already has the state.
                if (IsClient() && view.GetOwnerAddress() == own)
                    view.Send(m_ServerAddress, false);
                else if (IsServer())
                    view.SendToAllButOwner();
            }
            m_LastStateSendTime = now;
        }
        // The tick's messages (replies, calls, states) leave together.
        m_Peer->Flush();
    }
}

// Does nothing if the input manager says that the quit was called off. Otherwise it ends the
// session and also resets the settings that Disconnect keeps, such as NAT, proxy and tester.
void NetworkManager::NetworkOnApplicationQuit()
{
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && !input->ShouldQuit())
        return;
    // Gives the peer up to 100 ms to get its last messages out, so that the other side can hear of
    // the disconnect.
    Disconnect(100, true);
    m_MinAvailableViewIDs = 100;
    m_UseNat = false;
    // Binary address 0 marks these hosts as unresolved, the state that InitializeServer,
    // ConnectToProxy and TestConnection test for.
    m_FacilitatorAddress = SystemAddress(0u, 50005);
    m_ConnectionTesterAddress = SystemAddress(0u, 10737);
    m_ConnectionTester.reset();
    m_ConnectionTestStatus = -1;
    m_MaxConnections = 0;
    WaitForPingThread();
    m_ProxyAddress = SystemAddress(0u, 10746);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

// Returns at once; the ping is started by a later NetworkUpdate, which a filled queue keeps from
// taking its idle exit. Until then the queue keeps the object, so the caller polls the returned
// ping for its result.
Ping* NetworkManager::PingAddress(const std::string& ip)
{
    Ping* ping = new Ping(ip);
    m_PingQueue.push_back(ping);
    return ping;
}

void NetworkManager::WaitForPingThread()
{
    if (m_PingThread != nullptr)
        m_PingThread->WaitForExit(true);
}

// Starts a test, or returns the state of the one that exists unless forceTest is set, so it can be
// called again and again to poll. NetworkUpdateBusy moves the test forward and refreshes the
// status. A result of -2 means that the test could not be started.
int NetworkManager::TestConnection(int testType, bool forceTest)
{
    if (m_ConnectionTester != nullptr && !forceTest)
        return m_ConnectionTestStatus;
    m_ConnectionTester.reset();
    ResolveAddress(m_ConnectionTesterAddress, m_ConnectionTesterHost.c_str(),
                   "Cannot resolve connection tester address, you must be connected to the internet before "
                   "performing this or set the address to something accessible to you.");
    if (m_ConnectionTesterAddress.binaryAddress == 0)
    {
        m_ConnectionTestStatus = -2;
        return m_ConnectionTestStatus;
    }
    // The status of an earlier test is cleared before the new tester exists, so a poll cannot
    // return the old result as the new one.
    m_ConnectionTestStatus = -1;
    m_ConnectionTester = std::make_unique<ConnectionTester>(m_ConnectionTesterAddress, testType);
    if (m_ConnectionTester->GetStatus() == -2)
        m_ConnectionTestStatus = -2;
    return m_ConnectionTestStatus;
}

// The result points into m_Players and is valid until an entry is added or removed; copy what is
// needed before running anything that can do so. An unknown address gives null.
PlayerTable* NetworkManager::GetPlayerEntry(const SystemAddress& address)
{
    for (PlayerTable& player : m_Players)
        if (player.m_Address == address)
            return &player;
    return nullptr;
}

// Gives -1 for an address that is not in the player table.
int NetworkManager::GetIndexFromSystemAddress(const SystemAddress& address)
{
    PlayerTable* player = GetPlayerEntry(address);
    return player != nullptr ? player->m_PlayerIndex : -1;
}

SystemAddress NetworkManager::GetSystemAddressFromIndex(int index) const
{
    for (const PlayerTable& player : m_Players)
        if (player.m_PlayerIndex == index)
            return player.m_Address;
    return UNASSIGNED_SYSTEM_ADDRESS;
}

// An address that is not in the player table may send nothing, so this also works as a membership
// test for MsgStateUpdate.
bool NetworkManager::MayReceiveFromPlayer(const SystemAddress& address, int group)
{
    PlayerTable* player = GetPlayerEntry(address);
    return player != nullptr && (player->m_MayReceiveGroups & (1u << (unsigned(group) % 32))) != 0;
}

// Asks the entry of one player, while m_SendingGroups in NetworkUpdateBusy switches a group for
// everyone. An unknown address gives false and a note at debug level 1.
bool NetworkManager::MaySendToPlayer(const SystemAddress& address, int group)
{
    PlayerTable* player = GetPlayerEntry(address);
    if (player == nullptr)
    {
        NetworkInfo(nullptr, "NetworkPlayer instance not found for address %s, probably not connected",
                    WithPort(address).c_str());
        return false;
    }
    return (player->m_MaySendGroups & (1u << (unsigned(group) % 32))) != 0;
}

// Changes one bit in the player's mask; an unknown player index changes nothing.
void NetworkManager::SetReceivingGroup(int player, int group, bool enabled)
{
    for (PlayerTable& entry : m_Players)
        if (entry.m_PlayerIndex == player)
        {
            // Group 5 gives 1 << 5 = 32; enabling ORs that bit in, disabling ANDs with its
            // complement and leaves the other groups alone. The % 32 keeps the shift within the
            // width of the type.
            const unsigned bit = 1u << (unsigned(group) % 32);
            entry.m_MayReceiveGroups = enabled ? entry.m_MayReceiveGroups | bit : entry.m_MayReceiveGroups & ~bit;
        }
}

void NetworkManager::SetSendingGroup(int player, int group, bool enabled)
{
    for (PlayerTable& entry : m_Players)
        if (entry.m_PlayerIndex == player)
        {
            const unsigned bit = 1u << (unsigned(group) % 32);
            entry.m_MaySendGroups = enabled ? entry.m_MaySendGroups | bit : entry.m_MaySendGroups & ~bit;
        }
}

// Searches the two lookup lists one entry after the other, not m_AllViews, so a view that has not
// joined one of them is not found. A miss is logged here as an error and gives null, which callers
// have to test for.
NetworkView* NetworkManager::ViewIDToNetworkView(const NetworkViewID& id)
{
    for (ListT<NetworkView>* list : {&m_SyncViews, &m_NonSyncViews})
        for (ListNode<NetworkView>* i = list->begin(); i != list->end(); i = i->GetNext())
            if (i->GetData()->GetViewID() == id)
                return i->GetData();
    ReportError("View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str());
    return nullptr;
}

// The value's meaning depends on the message: a player index for kPlayerConnected, a packet id or
// a negative code for kConnectionAttemptFailed.
void NetworkManager::SendToAllNetworkViews(const MessageIdentifier& message, int value)
{
    MessageData data;
    data.SetData(value, ClassID_int);
    SendMessageToEveryone(message, data);
}

void NetworkManager::SendToAllNetworkViews(const MessageIdentifier& message)
{
    SendMessageToEveryone(message, MessageData());
}

// The text is passed as an argument to "%s", so a percent sign in it is not taken as a format.
void NetworkManager::ReportConnectFailure(const char* text, int code)
{
    ReportError("%s", text);
    SendToAllNetworkViews(kConnectionAttemptFailed, code);
}

// Chooses the handler for the packet in m_CurrentPacket. The id comes from DispatchID and can
// differ from the packet's first byte when there is a time stamp, so the handlers deal with the
// prefix themselves.
void NetworkManager::ProcessPacket(unsigned char id)
{
    if (m_CurrentPacket == nullptr)
        return;
    Packet& packet = *m_CurrentPacket;
    const std::string sender = WithPort(packet.systemAddress);
    switch (id)
    {
        case ID_PING: return;
        case ID_RPC:
        {
            // The peer finds and runs the registered function, such as RPCNetworkInstantiate, and
            // returns a text that is empty on success.
            const std::string error = m_Peer->HandleRPCPacket(reinterpret_cast<const char*>(packet.data),
                                                              int(packet.length), packet.systemAddress);
            if (!error.empty())
                NetworkError(nullptr, "%s", error.c_str());
            return;
        }
        case ID_CONNECTION_REQUEST_ACCEPTED: MsgConnectionAccepted(); return;
        case ID_PONG:
        case ID_NAT_TARGET_NOT_CONNECTED:
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
        case ID_NAT_PUNCHTHROUGH_FAILED:
        case ID_NAT_PUNCHTHROUGH_SUCCEEDED: MsgNatResult(id); return;
        case kMsgProxyRelayed: MsgProxyRelayed(); return;
        case kMsgProxyServerInit: MsgProxyServerInit(); return;
        case ID_CONNECTION_ATTEMPT_FAILED:
            ReportError("The connection request to %s failed. Are you sure the server can be connected to?",
                        sender.c_str());
            SendToAllNetworkViews(kConnectionAttemptFailed, ID_CONNECTION_ATTEMPT_FAILED);
            return;
        case ID_ALREADY_CONNECTED:
            NetworkError(
                nullptr,
                "Failed to connect to %s because this system is already connected. This can occur when the "
                "network connection is disconnected too quickly for the remote system to receive the disconnect "
                "notification, for example when using Network.Disconnect(0).",
                sender.c_str());
            SendToAllNetworkViews(kConnectionAttemptFailed, ID_ALREADY_CONNECTED);
            return;
        case ID_NEW_INCOMING_CONNECTION:
            // The tester's connection back to this system proves that it can be reached, so it
            // counts as a test result and not as a player. Otherwise a server just notes the
            // connection; the player entry is made when the kMsgRequestClientInit message arrives.
            if (m_ConnectionTester != nullptr && packet.systemAddress == m_ConnectionTesterAddress)
            {
                m_ConnectionTester->ReachedBack();
                m_ConnectionTestStatus = m_ConnectionTester->GetStatus();
            }
            else if (IsServer())
                NetworkInfo(nullptr, "New connection established (%s)", sender.c_str());
            else
            {
                // Without the server role there is no player table to serve the newcomer from, so
                // the connection is closed.
                m_Peer->CloseConnection(packet.systemAddress, true, 0, LOW_PRIORITY);
                NetworkError(nullptr, "New incoming connection but not a server.");
            }
            return;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            ReportConnectFailure("The system we attempted to connect to is not accepting new connections.",
                                 ID_NO_FREE_INCOMING_CONNECTIONS);
            return;
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST: ProcessDisconnection(); return;
        case ID_RSA_PUBLIC_KEY_MISMATCH:
            ReportConnectFailure("We preset an RSA public key which does not match what the system we connected to is "
                                 "using.",
                                 ID_RSA_PUBLIC_KEY_MISMATCH);
            return;
        case ID_CONNECTION_BANNED:
            ReportConnectFailure("We are banned from the system we attempted to connect to.", ID_CONNECTION_BANNED);
            return;
        case ID_INVALID_PASSWORD:
            ReportConnectFailure(
                m_UseProxy && packet.systemAddress == m_ProxyAddress
                    ? "The proxy server is using a password and has refused our connection because we "
                      "did not set it correctly."
                    : "The remote system is using a password and has refused our connection because we "
                      "did not set the correct password.",
                ID_INVALID_PASSWORD);
            return;
        case ID_MODIFIED_PACKET: ReportError("A packet has been tampered with in transit."); return;
        case kMsgStateUpdate:
        case kMsgInitialState:
            // MsgStateUpdate reads from m_BitStream because it also serves MsgProxyRelayed, which
            // leaves the stream standing behind the relay header. Here the whole packet is copied,
            // so reading starts at its first byte.
            m_BitStream.Reset();
            m_BitStream.Write(reinterpret_cast<const char*>(packet.data), packet.length);
            MsgStateUpdate(packet.systemAddress);
            return;
        case kMsgClientInit: MsgClientInit(); return;
        case kMsgRemoveRPCs: MsgRemoveRPCs(); return;
        case kMsgRequestClientInit:
            m_BitStream.Reset();
            m_BitStream.Write(reinterpret_cast<const char*>(packet.data), packet.length);
            // The unassigned address stands for a client connected directly; MsgProxyRelayed
            // passes the client's own address instead.
            MsgNewConnection(UNASSIGNED_SYSTEM_ADDRESS);
            return;
        default: NetworkError(nullptr, "Unhandled message %d from %s", int(packet.data[0]), sender.c_str()); return;
    }
}

// One event serves several kinds of partner, told apart by address and role: facilitator, proxy,
// and last the game server. The special partners have to be tested first, as the last part takes
// whoever is left to be the server.
void NetworkManager::MsgConnectionAccepted()
{
    Packet& packet = *m_CurrentPacket;
    const SystemAddress& sender = packet.systemAddress;
    const std::string senderText = WithPort(sender);
    if (sender == m_FacilitatorAddress && m_UseNat && !IsServer())
    {
        NetworkInfo(nullptr, "Connected to facilitator at %s\n", senderText.c_str());
        NetworkInfo(nullptr, "Doing NAT punch through to %s using %s\n", m_ServerGUID.ToString().c_str(),
                    WithPort(m_FacilitatorAddress).c_str());
        // The facilitator is just the go-between; the connection to the server itself is begun by
        // MsgNatResult when the punch-through has succeeded.
        if (!m_NatPunchthrough->OpenNAT(m_ServerGUID, m_FacilitatorAddress))
            ReportError("Failed to request NAT punch through from facilitator at %s\n", senderText.c_str());
        return;
    }
    if (sender == m_FacilitatorAddress && IsServer())
    {
        NetworkInfo(nullptr, "Connected to facilitator at %s\n", senderText.c_str());
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        if (!m_UseProxy)
        {
            ReportError("Connected to proxy server but proxy support not enabled.");
            return;
        }
        // The server asks for a relay port. The answer comes as kMsgProxyServerInit and is handled
        // in MsgProxyServerInit.
        m_BitStream.Reset();
        m_BitStream.Write(uint8_t(kMsgProxyServerInit));
        m_BitStream.Write(int32_t(1));
        if (m_Peer->Send(&m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, false))
            NetworkInfo(nullptr, "Sending init req. to proxy server at %s", senderText.c_str());
        else
            ReportError("Failed to send server init to proxy server.");
        return;
    }
    m_BitStream.Reset();
    if (m_UseProxy && sender == m_ProxyAddress)
    {
        m_BitStream.Write(uint8_t(kMsgProxyClientRequest));
        m_BitStream.Write(int32_t(1));
        m_BitStream.Write(m_ServerAddress);
        // A flag goes first to tell whether a length and the password bytes follow; without a
        // password neither is written, so a reader has to go by the flag.
        m_BitStream.Write(!m_ServerPassword.empty());
        if (!m_ServerPassword.empty())
        {
            m_BitStream.Write(uint64_t(m_ServerPassword.size()));
            m_BitStream.Write(m_ServerPassword.data(), uint32_t(m_ServerPassword.size()));
        }
        m_BitStream.Write(m_UseNat);
        m_BitStream.Write(int32_t(1));
        if (!m_Peer->Send(&m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, false))
            ReportError("Failed to send client init to server.");
        else
            NetworkInfo(nullptr, "Sending init req. to %s, relayed through proxy", WithPort(m_ServerAddress).c_str());
        return;
    }
    m_BitStream.Write(uint8_t(kMsgRequestClientInit));
    m_BitStream.Write(int32_t(kProtocolVersion));
    // Records the server that accepted; state updates, calls and id requests of this client are
    // sent to this address. The role stays unset until the server's kMsgClientInit comes back.
    m_ServerAddress = sender;
    if (!m_Peer->Send(&m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ServerAddress, false))
        ReportError("Failed to send client init to server.");
    else
        NetworkInfo(nullptr, "Connected to %s\n", senderText.c_str());
}

// Handles the pong of an internal ping and the four NAT results. The pong leads to a direct
// connect, while a NAT result is matched to its meaning by id and by which side began the attempt.
void NetworkManager::MsgNatResult(unsigned char id)
{
    Packet& packet = *m_CurrentPacket;
    const std::string sender = WithPort(packet.systemAddress);
    if (id == ID_PONG)
    {
        ReportLog("Received pong from %s", sender.c_str());
        // The first pong wins: the flag is cleared before connecting, so pongs from further
        // targets are logged and start no second connect. It also ends the 5-second wait in
        // NetworkUpdateBusy.
        if (!m_AwaitingInternalPong)
            return;
        m_AwaitingInternalPong = false;
        const std::string host = packet.systemAddress.ToString(false);
        if (!m_Peer->Connect(host.c_str(), packet.systemAddress.port, m_ServerPassword.data(),
                             int(m_ServerPassword.size()), 0, 12, 500, 0))
            ReportConnectFailure("Failed to connect. This is caused by an incorrect parameters, internal error or too "
                                 "many existing connections.",
                                 -3);
        return;
    }
    // Each NAT result carries the target's GUID after its id (73 and 74: after the initiator byte).
    BitStream in(packet.data, packet.length, false);
    in.IgnoreBytes(1);
    uint8_t initiated = 0;
    // Just these two results carry the byte that tells whether this side began the attempt;
    // reading it for the others would shift the GUID by 8 bits.
    if (id == ID_NAT_PUNCHTHROUGH_FAILED || id == ID_NAT_PUNCHTHROUGH_SUCCEEDED)
        in.Read(initiated);
    RakNetGUID guid;
    if (!in.Read(guid))
    {
        NetworkError(nullptr, "Unhandled message %d from %s", int(packet.data[0]), sender.c_str());
        return;
    }
    const std::string target = guid.ToString();
    switch (id)
    {
        case ID_NAT_TARGET_NOT_CONNECTED:
            ReportError("NAT target %s not connected to NAT facilitator %s\n", target.c_str(), sender.c_str());
            SendToAllNetworkViews(kConnectionAttemptFailed, ID_NAT_TARGET_NOT_CONNECTED);
            return;
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
            ReportError("Connection to target %s lost\n", target.c_str());
            SendToAllNetworkViews(kConnectionAttemptFailed, ID_NAT_CONNECTION_TO_TARGET_LOST);
            return;
        case ID_NAT_PUNCHTHROUGH_FAILED:
            // Only the side that began the attempt has a connection to report as failed; the
            // receiving side just logs it.
            if (initiated != 0)
            {
                ReportError("Initiating NAT punchthrough attempt to target %s failed\n", target.c_str());
                SendToAllNetworkViews(kConnectionAttemptFailed, ID_NAT_PUNCHTHROUGH_FAILED);
            }
            else
                ReportError("Receiving NAT punchthrough attempt from target %s failed\n", target.c_str());
            return;
        default:
            // The accepting side stops here, since the other side will connect to it. If both went
            // on to connect, they would dial each other.
            if (initiated == 0)
            {
                NetworkInfo(nullptr, "Successfully accepted NAT punchthrough connection from %s\n", sender.c_str());
                return;
            }
            NetworkInfo(nullptr, "Successfully performed NAT punchthrough to %s\n", sender.c_str());
            // The punched address can differ from what was known before, so the sender of this
            // result becomes the server address.
            m_ServerAddress = packet.systemAddress;
            {
                const std::string host = m_ServerAddress.ToString(false);
                if (!m_Peer->Connect(host.c_str(), m_ServerAddress.port, m_ServerPassword.data(),
                                     int(m_ServerPassword.size()), 0, 12, 500, 0))
                    ReportError("Failed to connect. This is caused by an incorrect parameters, internal error or too "
                                "many existing connections.");
            }
            return;
    }
}

// Ends the start of a proxied server that InitializeServer left open. The answer has to come from
// the proxy and holds, after the id, a 32-bit version and a 16-bit port.
void NetworkManager::MsgProxyServerInit()
{
    Packet& packet = *m_CurrentPacket;
    BitStream in(packet.data, packet.length, false);
    in.IgnoreBytes(1);
    uint32_t version = 0;
    uint16_t port = 0;
    if (packet.systemAddress != m_ProxyAddress || !in.Read(version) || !in.Read(port))
    {
        NetworkError(nullptr, "Unhandled message %d from %s", int(packet.data[0]),
                     WithPort(packet.systemAddress).c_str());
        return;
    }
    NetworkLog(nullptr, "Proxy version %d", int(version));
    // Port 0 means that no relay port was granted. Listeners get kServerInitialized in both cases
    // and tell them apart by the value: -1 for no port, -2 for success through the relay, and the
    // player index 0 from a server without a proxy.
    if (port == 0)
    {
        NetworkLog(nullptr, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendToAllNetworkViews(kServerInitialized, -1);
        return;
    }
    m_RelayPort = port;
    ReportLog("Successfully initialized relay service from proxy server. Using port %u.", unsigned(port));
    SendToAllNetworkViews(kServerInitialized, -2);
}

// Unwraps a message that a client sent through the proxy. The layout is the relay id in byte 0,
// the client's address in bytes 1 to 6, and the client's own message from byte 7. The handlers
// then get the client's address where the packet's sender would otherwise stand.
void NetworkManager::MsgProxyRelayed()
{
    Packet& packet = *m_CurrentPacket;
    const std::string proxyText = WithPort(packet.systemAddress);
    // The relayed id: byte 7, or byte 16 after a time-stamp prefix; shorter packets are unhandled.
    const uint32_t idAt = packet.length > 7 && packet.data[7] == ID_TIMESTAMP ? 16 : 7;
    // Covers both layouts: a plain message needs at least 8 bytes and a time-stamped one 17,
    // because 7 + 1 + 8 puts its id at byte 16.
    if (packet.length <= idAt)
    {
        NetworkError(nullptr, "Unhandled message %d from %s", int(packet.data[0]), proxyText.c_str());
        return;
    }
    m_BitStream.Reset();
    // After the skipped id and the address have been read, the stream stands at byte 7, where
    // MsgStateUpdate expects the message to begin.
    m_BitStream.Write(reinterpret_cast<const char*>(packet.data), packet.length);
    m_BitStream.IgnoreBytes(1);
    SystemAddress client;
    m_BitStream.Read(client);
    m_ProxyAddress = packet.systemAddress;
    const unsigned char relayed = packet.data[idAt];
    switch (relayed)
    {
        case ID_RPC:
        {
            const std::string error =
                m_Peer->HandleRPCPacket(reinterpret_cast<const char*>(packet.data + 7), int(packet.length - 7), client);
            if (!error.empty())
                NetworkError(nullptr, "Error receiving proxy RPC: %s", error.c_str());
            return;
        }
        case ID_DISCONNECTION_NOTIFICATION:
            // The log line comes first because it looks up the player index, which is gone once
            // MsgClientDidDisconnect has removed the entry.
            NetworkInfo(nullptr, "A proxied client has disconnected from this server. Player ID %d, IP %s",
                        GetIndexFromSystemAddress(client), WithPort(client).c_str());
            MsgClientDidDisconnect(client);
            return;
        case kMsgStateUpdate:
        case kMsgInitialState:
            NetworkLog(nullptr, "State update from client %s, through proxy", WithPort(client).c_str());
            MsgStateUpdate(client);
            return;
        case kMsgRequestClientInit:
        {
            uint32_t version = 0;
            // Skips the relayed id and then reads a version. MsgNewConnection reads a second
            // version from the same stream, so a proxied request holds two where a direct one
            // holds one.
            m_BitStream.IgnoreBytes(1);
            if (!m_BitStream.Read(version))
            {
                NetworkError(nullptr, "Client init request from %s without its protocol version",
                             WithPort(client).c_str());
                return;
            }
            NetworkLog(nullptr, "Proxy version %d", int(version));
            MsgNewConnection(client);
            return;
        }
        default: NetworkError(nullptr, "Unhandled relayed message %d from %s", int(relayed), proxyText.c_str()); return;
    }
}

// Admits a client on the server: it makes the table entry, sends the initialisation with indices
// and view-id batches, replays the buffered calls and then tells the views. The unassigned address
// means a direct client. m_BitStream has to hold the request, and is overwritten by the answer.
void NetworkManager::MsgNewConnection(const SystemAddress& proxiedAddress)
{
    if (!IsServer())
    {
        NetworkError(nullptr, "Unhandled message %d from %s", int(m_CurrentPacket->data[0]),
                     WithPort(m_CurrentPacket->systemAddress).c_str());
        return;
    }
    uint8_t id = 0;
    int32_t version = 0;
    // A direct request still has its id in front, while MsgProxyRelayed has already skipped it.
    if (proxiedAddress == UNASSIGNED_SYSTEM_ADDRESS)
        m_BitStream.Read(id);
    if (!m_BitStream.Read(version))
    {
        NetworkError(nullptr, "Client init request from %s without its protocol version",
                     WithPort(m_CurrentPacket->systemAddress).c_str());
        return;
    }
    // Counts up and does not reuse an index within a session: the first client gets 1, as the
    // server is 0, and a later one gets a new number even after someone has left.
    const int index = ++m_LastPlayerIndex;
    NetworkLog(nullptr, "Network protocol version %d connected", version);

    PlayerTable player;
    player.m_PlayerIndex = index;
    // Unlike the player index, this slot is reused after a disconnect; it selects the state each
    // view keeps per player.
    player.m_InitIndex = GetValidInitIndex();
    player.m_GUID = m_CurrentPacket->guid.ToString();
    player.m_Address = proxiedAddress == UNASSIGNED_SYSTEM_ADDRESS ? m_CurrentPacket->systemAddress : proxiedAddress;
    player.m_Proxied = proxiedAddress != UNASSIGNED_SYSTEM_ADDRESS;

    m_BitStream.Reset();
    m_Players.push_back(player);
    // A proxied client's initialisation goes to the proxy, wrapped with the client's address.
    if (player.m_Proxied)
    {
        m_BitStream.Write(uint8_t(kMsgProxyWrapped));
        m_BitStream.Write(player.m_Address);
    }
    const uint32_t size = m_ViewIDAllocator.GetBatchSize();
    // Enough batches to cover the minimum: with 100 ids and a size of 50 the client gets 99 / 50 +
    // 1 = 2. A size of 0 is caught before the division.
    const uint32_t batches = size == 0 ? 1 : uint32_t(m_MinAvailableViewIDs - 1) / size + 1;
    // MsgClientInit reads these fields back in this order: a leading number, the server's index,
    // the client's index, batch size, batch count and the batches. A change here needs the same
    // change there.
    m_BitStream.Write(uint8_t(kMsgClientInit));
    m_BitStream.Write(int32_t(1));
    m_BitStream.Write(int32_t(m_PlayerIndex));
    m_BitStream.Write(int32_t(index));
    m_BitStream.Write(size);
    m_BitStream.Write(batches);
    for (uint32_t i = 0; i < batches; ++i)
        m_BitStream.Write(m_ViewIDAllocator.AllocateBatch(index));
    NetworkLog(nullptr, "Allocated %d batches of size %d for player %d", int(batches), int(size), index);

    if (m_Peer->Send(&m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_CurrentPacket->systemAddress, false))
        NetworkInfo(nullptr, "Sent initalization to player %d", index);
    else
        ReportError("Failed to send initialization message to new client");
    // Goes out after the initialisation on the same ordered channel, so the client knows its index
    // and has the server in its table before the first buffered call arrives. The stored entry is
    // used, not the local copy.
    SendRPCBuffer(m_Players.back());
    SendToAllNetworkViews(kPlayerConnected, index);
}

// Turns a connected peer into a client of the session. Nothing is changed until the whole header
// has been read and the batch count has been checked, so a malformed message leaves the state as
// it was.
void NetworkManager::MsgClientInit()
{
    Packet& packet = *m_CurrentPacket;
    m_BitStream.Reset();
    m_BitStream.Write(reinterpret_cast<const char*>(packet.data), packet.length);
    m_BitStream.IgnoreBytes(1);
    int32_t leading = 0, serverIndex = 0, ownIndex = 0;
    uint32_t size = 0, count = 0;
    // Each batch takes 32 bits, so a count of 2 needs 64 unread bits. The product is taken in 64
    // bits because in 32 bits a count of 134217728 would give 2 to the power of 32, wrap to 0 and
    // pass.
    if (!m_BitStream.Read(leading) || !m_BitStream.Read(serverIndex) || !m_BitStream.Read(ownIndex) ||
        !m_BitStream.Read(size) || !m_BitStream.Read(count) ||
        uint64_t(count) * 32 > m_BitStream.GetNumberOfUnreadBits())
    {
        NetworkError(nullptr, "Malformed client initialization from %s", WithPort(packet.systemAddress).c_str());
        return;
    }
    m_PlayerIndex = ownIndex;
    // Clearing comes before feeding, as it sets the batch size and the owners under which the new
    // batches are entered.
    m_ViewIDAllocator.Clear(int(size), m_MinAvailableViewIDs, serverIndex, ownIndex);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t batch = 0;
        m_BitStream.Read(batch);
        m_ViewIDAllocator.FeedAvailableBatchOnClient(batch);
    }
    // The client's table holds the server as its entry, so the group checks and broadcasts work
    // through the same table on both sides.
    PlayerTable server;
    server.m_PlayerIndex = serverIndex;
    server.m_InitIndex = 0;
    server.m_Address = packet.systemAddress;
    m_Players.push_back(server);
    m_PeerRole = 2;
    m_SendingGroups = kAllGroups;
    // With a proxy the server cannot be addressed directly. From here on sends to the server go to
    // the proxy, and the checks of the sender compare with the proxy's address.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    SendToAllNetworkViews(kConnectedToServer);
    NetworkInfo(nullptr, "Set player ID to %d\n", m_PlayerIndex);
}

// Gives the lowest free slot and marks it used. With slots {used, free, used} it returns 1; with
// all in use it adds one at the end, so three used slots give 3.
int NetworkManager::GetValidInitIndex()
{
    for (size_t i = 0; i < m_UsedInitIndices.size(); ++i)
    {
        if (m_UsedInitIndices[i])
            continue;
        m_UsedInitIndices[i] = true;
        // A reused slot still holds what the views noted for its former player. Clearing it makes
        // each view start afresh for the new one; a slot just added has no such past and needs the
        // scope alone.
        for (ListNode<NetworkView>* v = m_AllViews.begin(); v != m_AllViews.end(); v = v->GetNext())
        {
            v->GetData()->SetInitState(int(i), false);
            v->GetData()->SetScope(int(i), true);
        }
        return int(i);
    }
    const int n = int(m_UsedInitIndices.size());
    m_UsedInitIndices.push_back(true);
    for (ListNode<NetworkView>* v = m_AllViews.begin(); v != m_AllViews.end(); v = v->GetNext())
        v->GetData()->SetScope(n, true);
    return n;
}

// Reads a view state from m_BitStream, which must stand at the message's id or at its time-stamp
// prefix. The checks go from cheap to specific: view known, group open for the sender, sender
// entitled. Only then does the view unpack the data.
void NetworkManager::MsgStateUpdate(const SystemAddress& sender)
{
    NetworkMessageInfo info;
    uint8_t id = 0;
    m_BitStream.Read(id);
    // With a time stamp the real id follows the time, so the id is read a second time; the view
    // needs it to tell an initial state from an update.
    if (id == ID_TIMESTAMP)
    {
        Time stamp = 0;
        if (!m_BitStream.Read(stamp) || !m_BitStream.Read(id))
            return;
        // The stamp is in milliseconds and the message info in seconds: 1500 becomes 1.5.
        info.timestamp = double(stamp) / 1000.0;
    }
    NetworkViewID viewID;
    if (!viewID.Read(m_BitStream))
    {
        NetworkError(nullptr, "State update from %s without a view id", WithPort(sender).c_str());
        return;
    }
    info.viewID = viewID;
    info.sender = GetIndexFromSystemAddress(sender);
    NetworkView* view = ViewIDToNetworkView(viewID);
    if (view == nullptr)
    {
        NetworkWarning(nullptr, "Received state update for view id' %s' but the NetworkView doesn't exist",
                       viewID.ToString().c_str());
        return;
    }
    // Also turns away a sender missing from the player table, as MayReceiveFromPlayer gives false
    // for it.
    if (!MayReceiveFromPlayer(sender, int(view->GetGroup())))
    {
        NetworkInfo(view, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                    viewID.ToString().c_str(), int(view->GetGroup()));
        return;
    }
    if (IsClient())
    {
        // On a client, an owner address that is set means that the view is its own. It is the
        // source of that state, so an incoming one would undo local changes.
        if (view->GetOwnerAddress().binaryAddress != 0)
        {
            NetworkError(nullptr,
                         "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        // Through a proxy the server's states arrive from the proxy's address, so that is the one
        // to compare with.
        const SystemAddress& server = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (sender != server)
        {
            NetworkError(nullptr,
                         "State update was received from someone else than the server. Packet was ignored. Sender "
                         "was %s",
                         WithPort(sender).c_str());
            return;
        }
    }
    else if (IsServer() && sender != view->GetOwnerAddress())
    {
        // Only the player a view belongs to may move it; anyone else's state would overwrite it.
        NetworkError(nullptr,
                     "State update for view '%s' was received from %s, which does not own it. Packet was ignored.",
                     viewID.ToString().c_str(), WithPort(sender).c_str());
        return;
    }
    view->Unpack(m_BitStream, info, id);
}

// Sorts out who was lost. Helpers such as a replaced facilitator, the tester, the NAT facilitator
// and the proxy are tested before the general cases, as they would otherwise be taken for a player
// or for the game server.
void NetworkManager::ProcessDisconnection()
{
    Packet& packet = *m_CurrentPacket;
    const SystemAddress& sender = packet.systemAddress;
    if (IsServer() && (sender == m_OldMasterServerAddress || sender == m_OldFacilitatorAddress))
        return;
    if (sender == m_ConnectionTesterAddress)
        return;
    // The facilitator is needed for as long as the server accepts clients through NAT, so the
    // connection is made again at once.
    if (IsServer() && m_UseNat && sender == m_FacilitatorAddress)
    {
        const std::string host = m_FacilitatorAddress.ToString(false);
        if (!m_Peer->Connect(host.c_str(), m_FacilitatorAddress.port, nullptr, 0, 0, 12, 500, 0))
            ReportError("Failed to reconnect to NAT facilitator at %s\n", WithPort(m_FacilitatorAddress).c_str());
        else
            ReportLog("Connection lost to NAT facilitator, reconnecting.\n");
        return;
    }
    if (m_UseProxy && sender == m_ProxyAddress)
    {
        NetworkLog(nullptr, "Lost connection to proxy server at %s", WithPort(sender).c_str());
        if (IsClient())
            SendToAllNetworkViews(kDisconnectedFromServer, packet.data[0]);
        return;
    }
    if (!IsServer())
    {
        ReportLog("The server has disconnected from the client. Most likely the server has shut down.");
        // The first byte of the packet serves as the reason and tells an orderly disconnect from a
        // lost connection.
        SendToAllNetworkViews(kDisconnectedFromServer, packet.data[0]);
        m_PeerRole = 0;
        m_Players.clear();
        return;
    }
    NetworkInfo(nullptr, "A client has disconnected from this server. Player ID %d, IP %s",
                GetIndexFromSystemAddress(sender), WithPort(sender).c_str());
    MsgClientDidDisconnect(sender);
}

// Removes a player from the server's table. The views are told while the entry still exists, so
// their handlers can still look the player up.
void NetworkManager::MsgClientDidDisconnect(const SystemAddress& address)
{
    PlayerTable* player = GetPlayerEntry(address);
    if (player == nullptr)
    {
        ReportError("A client which was not in the connected player list disconnected. ???");
        return;
    }
    // Set before the views are told, so that BroadcastRPC skips this player if a handler sends a
    // call.
    player->m_Disconnected = true;
    // Copied out because the handlers run next and may change the table, after which the pointer
    // could be invalid. For the same reason the entry is searched again by address below.
    const int index = player->m_PlayerIndex;
    SendToAllNetworkViews(kPlayerDisconnected, index);
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
    {
        if (it->m_Address != address)
            continue;
        // Frees the slot for GetValidInitIndex; the range test leaves an entry without a valid
        // slot alone.
        if (it->m_InitIndex >= 0 && size_t(it->m_InitIndex) < m_UsedInitIndices.size())
            m_UsedInitIndices[size_t(it->m_InitIndex)] = false;
        m_Players.erase(it);
        break;
    }
}

// The one place that decides between direct and proxied sending. A proxied player's call goes to
// the proxy, wrapped with the player's address. All calls use the reliable ordered channel 0 and
// so arrive in the order sent.
bool NetworkManager::SendRPCTo(const PlayerTable& player, const char* name, const BitStream* parameters,
                               PacketPriority priority, const Time* timestamp)
{
    if (player.m_Proxied)
        return m_Peer->RPC(name, parameters, priority, RELIABLE_ORDERED, 0, m_ProxyAddress, false, timestamp, nullptr,
                           kMsgProxyWrapped, player.m_Address);
    return m_Peer->RPC(name, parameters, priority, RELIABLE_ORDERED, 0, player.m_Address, false, timestamp, nullptr);
}

// Sends to each player except the excluded address, those whose group is closed for sending and
// those just leaving. Passing UNASSIGNED_SYSTEM_ADDRESS excludes nobody. A failed send is reported
// and the others still get the call.
void NetworkManager::BroadcastRPC(const char* name, const BitStream* parameters, PacketPriority priority,
                                  const SystemAddress& excluded, const Time* timestamp, unsigned group)
{
    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        const PlayerTable player = m_Players[i];
        if (player.m_Address == excluded || !MaySendToPlayer(player.m_Address, int(group)) || player.m_Disconnected)
            continue;
        if (!SendRPCTo(player, name, parameters, priority, timestamp))
            NetworkError(nullptr,
                         player.m_Proxied ? "Couldn't send RPC function '%s' through proxy\n"
                                          : "Couldn't send RPC function '%s'\n",
                         name);
    }
}

// Passes a client's call on; on anything but a server it only logs. The mode holds two parts: the
// low two bits choose relaying, and bit 4 adds buffering. Mode 6 is 4 + 2, so the call is relayed
// to the others and kept; mode 4 only keeps it.
void NetworkManager::PeformRPCRelayAll(const char* name, int mode, const NetworkViewID& viewID, unsigned group,
                                       Time timestamp, const SystemAddress& sender, BitStream& parameters)
{
    NetworkLog(nullptr, "Relay RPC - name: %s - mode %d - sender %s", name, mode & 3, WithPort(sender).c_str());
    if (!IsServer())
        return;
    // The sender is left out because it made the call and would otherwise receive its own call
    // back.
    if ((mode & 3) == 1 || (mode & 3) == 2)
        BroadcastRPC(name, &parameters, HIGH_PRIORITY, sender, &timestamp, group);
    if ((mode & 4) != 0)
        AddRPC(name, GetIndexFromSystemAddress(sender), viewID, group, parameters);
}

// Sends to the first entry with this index and returns; running through the whole table means that
// the player is not connected.
void NetworkManager::PerformRPCRelaySpecific(const char* name, BitStream& parameters, int player)
{
    for (const PlayerTable& entry : m_Players)
    {
        if (entry.m_PlayerIndex != player)
            continue;
        const Time now = RakNet::GetTime();
        if (entry.m_Proxied)
            NetworkLog(nullptr, "Server sending proxied relay specific target RPC '%s' to %s", name,
                       WithPort(entry.m_Address).c_str());
        if (!SendRPCTo(entry, name, &parameters, HIGH_PRIORITY, &now))
            NetworkError(nullptr, "Couldn't relay RPC call '%s'", name);
        return;
    }
    NetworkError(nullptr, "Couldn't relay RPC call '%s' because the player %d is not connected", name, player);
}

// Keeps a call for players who join later. The parameters are copied into a stream owned by the
// buffer, because the caller's stream may be reused or go out of scope; FreeRPCBuffer and
// RemoveRPCs delete it.
void NetworkManager::AddRPC(const std::string& name, int sender, const NetworkViewID& viewID, unsigned group,
                            BitStream& parameters)
{
    RPCMsg call;
    call.m_Name = name;
    call.m_ViewID = viewID;
    call.m_Sender = sender;
    call.m_Group = group;
    call.m_Parameters = new BitStream();
    // Copies exact bits, not whole bytes: 13 bits take 2 bytes, with the last 5 at the top of the
    // second. Passing false says that the data is laid out that way, as inside a stream.
    if (parameters.GetNumberOfBitsUsed() > 0)
        call.m_Parameters->WriteBits(parameters.GetData(), parameters.GetNumberOfBitsUsed(), false);
    m_RPCBuffer.push_back(call);
    NetworkInfo(nullptr, "Added RPC '%s' to buffer.", name.c_str());
}

// A client sends the request to the server, which holds the buffer; otherwise the buffer is
// filtered here. A call has to match all three conditions, where player -1 and an unassigned view
// id match everything. For example, player 2, an unassigned id and mask 8 remove what player 2
// buffered in group 3.
void NetworkManager::RemoveRPCs(int player, const NetworkViewID& viewID, unsigned groupMask)
{
    if (IsClient())
    {
        m_BitStream.Reset();
        m_BitStream.Write(uint8_t(kMsgRemoveRPCs));
        // MsgRemoveRPCs reads player, view id and mask in this order.
        m_BitStream.Write(int32_t(player));
        viewID.Write(m_BitStream);
        m_BitStream.Write(uint32_t(groupMask));
        if (m_Peer->Send(&m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ServerAddress, false))
            NetworkInfo(nullptr, "Sent remove RPCs player command to server");
        else
            NetworkError(nullptr, "Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto it = m_RPCBuffer.begin(); it != m_RPCBuffer.end();)
    {
        const bool groupMatches = (groupMask & (1u << (it->m_Group % 32))) != 0;
        const bool viewMatches = viewID.IsUnassigned() || viewID == it->m_ViewID;
        const bool playerMatches = player == -1 || player == it->m_Sender;
        if (!(groupMatches && viewMatches && playerMatches))
        {
            ++it;
            continue;
        }
        NetworkInfo(nullptr, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->m_Name.c_str(),
                    it->m_ViewID.ToString().c_str(), it->m_Sender, int(it->m_Group));
        // The stream has to go before the entry, as erase drops the last pointer to it. The
        // iterator that erase returns already stands on the next call, so this path does not
        // advance it.
        delete it->m_Parameters;
        it = m_RPCBuffer.erase(it);
        ++removed;
    }
    NetworkInfo(nullptr, "%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::MsgRemoveRPCs()
{
    Packet& packet = *m_CurrentPacket;
    if (!IsServer())
    {
        NetworkError(nullptr, "Unhandled message %d from %s", int(packet.data[0]),
                     WithPort(packet.systemAddress).c_str());
        return;
    }
    m_BitStream.Reset();
    m_BitStream.Write(reinterpret_cast<const char*>(packet.data), packet.length);
    m_BitStream.IgnoreBytes(1);
    int32_t player = 0;
    NetworkViewID viewID;
    uint32_t mask = 0;
    // All three fields have to be read before anything is removed, since a missing one would keep
    // a default and could match more calls than were meant.
    if (!m_BitStream.Read(player) || !viewID.Read(m_BitStream) || !m_BitStream.Read(mask))
    {
        NetworkError(nullptr, "Malformed remove RPCs command from %s", WithPort(packet.systemAddress).c_str());
        return;
    }
    RemoveRPCs(player, viewID, mask);
}

// Replays in the order of buffering, so an instantiate comes before later calls that need its
// views. Each call carries the time of this replay, not the time at which it was first made.
void NetworkManager::SendRPCBuffer(PlayerTable& player)
{
    const Time now = RakNet::GetTime();
    for (const RPCMsg& call : m_RPCBuffer)
        if (!SendRPCTo(player, call.m_Name.c_str(), call.m_Parameters, HIGH_PRIORITY, &now))
            ReportError(player.m_Proxied ? "Couldn't send buffered RPCs to proxied client"
                                         : "Couldn't send buffered RPCs to client");
}

// ---- Session membership, scene ids and owners

bool NetworkManager::IsSenderOfSession(const SystemAddress& sender)
{
    // A server knows its players from the table. A client accepts the server, or the proxy
    // standing in for it, and without a role nobody belongs.
    if (IsServer())
        return GetPlayerEntry(sender) != nullptr;
    if (IsClient())
        return sender == m_ServerAddress || (m_UseProxy && sender == m_ProxyAddress);
    return false;
}

// Takes the highest scene number in this level plus one: with 3 and 7 in use it gives 8, and gaps
// are not filled. Without any scene view it gives 1, so the unusable 0 is not handed out. Nothing
// is reserved: until a view carries the id, a second call returns the same one.
NetworkViewID NetworkManager::AllocateSceneViewID()
{
    // Scene ids are numbered within the current level (its prefix).
    uint32_t highest = 0;
    for (ListNode<NetworkView>* i = m_AllViews.begin(); i != m_AllViews.end(); i = i->GetNext())
    {
        const NetworkViewID& id = i->GetData()->GetViewID();
        if (id.IsSceneID() && id.m_LevelPrefix == m_LevelPrefix && id.m_ID > highest)
            highest = id.m_ID;
    }
    NetworkViewID result;
    result.SetSceneID(highest + 1);
    result.ReplaceLevelPrefix(m_LevelPrefix);
    return result;
}

// Returns the id unchanged if it is a non-zero scene id that no other view has, and a new one
// otherwise. The view itself is left out of the comparison, since it may already carry the id.
NetworkViewID NetworkManager::ValidateSceneViewID(NetworkView* view, const NetworkViewID& id)
{
    // Every view known counts, also one loaded with the scene but not yet enabled: it joins the
    // lookup lists later, and would then share the id.
    bool usable = id.m_ID != 0 && id.IsSceneID();
    for (ListNode<NetworkView>* i = m_AllViews.begin(); usable && i != m_AllViews.end(); i = i->GetNext())
        if (i->GetData() != view && i->GetData()->GetViewID() == id)
            usable = false;
    if (usable)
        return id;
    DebugStringToFile(Format("Fixing invalid scene view ID %s", id.ToString().c_str()).c_str(), 0, "", 0, kLog, 0, 0);
    return AllocateSceneViewID();
}

bool NetworkManager::WasViewIdAllocatedByMe(const NetworkViewID& id) const
{
    return m_ViewIDAllocator.FindOwner(id) == m_PlayerIndex;
}

int NetworkManager::GetNetworkViewIDOwner(const NetworkViewID& id) const
{
    return m_ViewIDAllocator.FindOwner(id);
}

// Replaces the table and its reverse together; changing one alone would let Instantiate send a
// GUID that no longer matches.
void NetworkManager::SetAssetToPrefab(const AssetToPrefab& table)
{
    m_AssetToPrefab = table;
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

// ---- View-id batches

NetworkViewID NetworkManager::AllocateViewID()
{
    NetworkViewID id;
    // On failure the id is not usable, so callers test it with IsUnassigned, as Instantiate does.
    if (!m_ViewIDAllocator.AllocateViewID(id))
        NetworkError(nullptr, "No view ids are left in this player's batches; the server has been asked for more");
    // Asked after each allocation, so that a new batch is on its way before the last ids are used
    // up.
    RequestViewIDBatchIfNeeded();
    return id;
}

// Lets a client ask for more ids ahead of need; other roles return at once.
void NetworkManager::RequestViewIDBatchIfNeeded()
{
    if (!IsClient())
        return;
    // Batches asked for but not yet received count as if they were here. With a minimum of 100 and
    // batches of 50, 99 free ids cause one request; after that 99 + 50 = 149 is enough and no
    // second request follows.
    const uint32_t pending = uint32_t(m_ViewIDAllocator.GetRequestedBatches()) * m_ViewIDAllocator.GetBatchSize();
    if (m_ViewIDAllocator.AvailableIDCount() + pending >= m_ViewIDAllocator.GetMinAvailable())
        return;
    BitStream none;
    // Counted as requested just when the send succeeded, since otherwise a batch that will not
    // come would hold back later requests.
    if (m_Peer->RPC("__RPCRequestViewIDBatch", &none, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ServerAddress, false,
                    nullptr, nullptr))
        m_ViewIDAllocator.AddRequestedBatch();
    else
        NetworkError(nullptr, "Failed to request another view id batch from the server");
}

void NetworkManager::RPCRequestViewIDBatch(RPCParameters* parameters)
{
    NetworkManager& manager = GetNetworkManager();
    // The batch is entered under the sender's player index, so the sender has to be in the table;
    // -1 means it is not.
    const int index = manager.GetIndexFromSystemAddress(parameters->sender);
    if (!manager.IsServer() || index < 0)
    {
        NetworkError(nullptr, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const uint32_t batch = manager.m_ViewIDAllocator.AllocateBatch(index);
    BitStream answer;
    answer.Write(batch);
    if (manager.m_Peer->RPC("__RPCReceiveViewIDBatch", &answer, HIGH_PRIORITY, RELIABLE_ORDERED, 0, parameters->sender,
                            false, nullptr, nullptr))
        NetworkLog(nullptr, "Sent batch %d of size %d to %d\n", int(batch),
                   int(manager.m_ViewIDAllocator.GetBatchSize()), index);
    else
        NetworkError(nullptr, "Failed to send RPC batch to client!");
}

void NetworkManager::RPCReceiveViewIDBatch(RPCParameters* parameters)
{
    NetworkManager& manager = GetNetworkManager();
    // Bits are rounded up to whole bytes: 13 bits give (13 + 7) / 8 = 2. The false makes the
    // stream read the input in place without a copy, so it is valid just during this call.
    BitStream stream(parameters->input, (parameters->numberOfBitsOfData + 7) / 8, false);
    uint32_t batch = 0;
    // Only the server hands out ids; a batch from elsewhere could overlap with one given to
    // another player.
    if (!stream.Read(batch) || parameters->sender != manager.m_ServerAddress)
    {
        NetworkError(nullptr, "Failed receiving RPC batch index");
        return;
    }
    manager.m_ViewIDAllocator.FeedAvailableBatchOnClient(batch);
    // Balances AddRequestedBatch: the batch now counts as available and no longer as pending.
    manager.m_ViewIDAllocator.RemoveRequestedBatch();
}

// ---- Network instantiation

void GetSetNetworkViewIDs(Transform& transform, NetworkViewID*& ids, int& count, bool set)
{
    // Counts the views below a transform or gives them ids, depending on set. Both walk in the
    // same order, a node's components before its children, so that sender and receiver match ids
    // to views by position. With one view on the root and two on a child, the root takes the first
    // id and the child the next two.
    GameObject& go = transform.GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), ClassID(NetworkView)))
            continue;
        // When counting, ids is not touched, so the caller may pass null.
        if (!set)
        {
            ++count;
            continue;
        }
        // With fewer ids than views the remaining views keep what they have. The pointer and the
        // count are references, so the recursion goes on where the last node stopped.
        if (count <= 0)
            return;
        static_cast<NetworkView&>(go.GetComponentAtIndex(i)).SetViewID(*ids);
        ++ids;
        --count;
    }
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        if (set && count <= 0)
            return;
        GetSetNetworkViewIDs(transform.GetChild(c), ids, count, set);
    }
}

namespace
{
// Stands in the component-index field for "clone the object itself", so it cannot serve as the
// index of a component.
constexpr unsigned char kWholePrefab = 255;
// View ids stay on the stack while the payload they came with is below this size.
constexpr uint64_t kStackPayloadBytes = 2000;
// Gives 2000 / 12 + 1 = 167 places. The stack is used while count * 12 + 15 is below 2000, that is
// up to 165 ids (1995), so the array is large enough; 166 ids make 2007 and go to the heap.
constexpr int kStackViewIDs = int(kStackPayloadBytes / 12) + 1;
constexpr uint64_t kViewIDPayloadBytes = 12;
constexpr uint64_t kPayloadHeadBytes = 15;

void CountViews(Transform& transform, int& views)
{
    NetworkViewID* none = nullptr;
    GetSetNetworkViewIDs(transform, none, views, false);
}

// Calls the script method on each behaviour that has it, the node first and then its children. It
// gets an empty stream because the method's arguments come from the call info, not from
// transmitted data.
void CallOnNetworkInstantiate(Transform& transform, const SystemAddress& sender, Time timestamp)
{
    GameObject& go = transform.GetGameObject();
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(go.GetComponentClassIDAtIndex(i), ClassID(ZedaDurerurod)))
            continue;
        ZedaDurerurod& behaviour = static_cast<ZedaDurerurod&>(go.GetComponentAtIndex(i));
        // A behaviour without a script instance cannot be called; it is reported and the others
        // still get their call.
        if (behaviour.GetInstance() == nullptr)
        {
            NetworkError(&go, "Network instantiated object, %s, has a missing script component attached", go.GetName());
            continue;
        }
        ScriptingMethod method = behaviour.GetMethod(MonoScriptCache::kNetworkInstantiate);
        if (method.IsNull())
            continue;
        BitStream empty;
        UnpackAndInvokeRPCMethod(behaviour, method, empty, sender, NetworkViewID(), timestamp, &behaviour);
    }
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
        CallOnNetworkInstantiate(transform.GetChild(c), sender, timestamp);
}
} // namespace

// Builds the object from a payload, both for the caller in Instantiate and for receivers in
// RPCNetworkInstantiate, so all sides run the same steps. The fields are read in the order in
// which Instantiate writes them. Returns the clone, or null after an error.
Object* NetworkManager::NetworkInstantiateImpl(BitStream& stream, const SystemAddress& sender, Time timestamp)
{
    BitstreamPacker packer(stream, true);
    unsigned group = 0;
    KestoGUID guid;
    unsigned char componentIndex = 0;
    Vector3f position;
    Quaternionf rotation;
    unsigned count = 0;
    packer.Serialize(group);
    for (int i = 0; i < 4; ++i)
        packer.Serialize(guid.data[i]);
    packer.Serialize(componentIndex);
    packer.Serialize(position, -1.0f);
    packer.Serialize(rotation, -1.0f);
    packer.Serialize(count);
    // The id count is checked against the bits left before anything is allocated for it: a
    // count the stream cannot hold is the mismatch it would otherwise cause.
    const uint64_t payload = uint64_t(count) * kViewIDPayloadBytes + kPayloadHeadBytes;
    const uint64_t shortestID = 16;
    // Each id takes at least 16 bits, so 10 ids need 160 unread bits. The 64-bit product cannot
    // wrap, so a huge count fails here and does not reach the resize below.
    if (packer.HasReadErrors() || uint64_t(count) * shortestID > stream.GetNumberOfUnreadBits())
    {
        NetworkError(nullptr, "Network.Instantiate received non-matching number of view id's as contained in prefab");
        return nullptr;
    }
    NetworkViewID stackIDs[kStackViewIDs];
    NetworkViewID* ids = stackIDs;
    std::vector<NetworkViewID> heapIDs;
    // Small counts avoid a heap allocation; the vector has to outlive the use of ids, which points
    // into it.
    if (payload >= kStackPayloadBytes)
    {
        heapIDs.resize(count);
        ids = heapIDs.data();
    }
    for (unsigned i = 0; i < count; ++i)
    {
        ids[i] = NetworkViewID();
        packer.Serialize(ids[i]);
    }

    auto found = m_AssetToPrefab.find(guid);
    if (found == m_AssetToPrefab.end())
    {
        NetworkError(nullptr,
                     "Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                     "project");
        return nullptr;
    }
    GameObject* prefab = found->second.Resolve();
    if (prefab == nullptr)
    {
        NetworkError(nullptr, "Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    // The index was taken on the sender's prefab, so it is checked against the local one before
    // use, as the two may differ.
    if (componentIndex != kWholePrefab)
    {
        if (componentIndex >= prefab->GetComponentCount())
        {
            NetworkError(nullptr, "Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = &prefab->GetComponentAtIndex(componentIndex);
    }

    TempRemapTable map;
    Object* clone = InstantiateObject(*source, position, rotation, map);
    if (clone == nullptr)
        return nullptr;
    // The clone is of the same kind as the source: a game object, or a component whose game object
    // is then used for the walk.
    GameObject* cloneObject = dynamic_pptr_cast<GameObject*>(clone);
    if (cloneObject == nullptr)
        cloneObject = &static_cast<Component*>(clone)->GetGameObject();
    Transform* transform = cloneObject->QueryComponent<Transform>();
    if (transform != nullptr)
    {
        int views = 0;
        CountViews(*transform, views);
        NetworkViewID* next = ids;
        // The setter counts this copy down to 0, while count stays whole for the comparison. A
        // mismatch is reported, but the clone is kept with as many ids as fit.
        int left = int(count);
        GetSetNetworkViewIDs(*transform, next, left, true);
        if (views != int(count))
            NetworkError(nullptr,
                         "Network.Instantiate received non-matching number of view id's as contained in prefab");
    }
    // The views get their ids before they are awakened, so nothing running on awake sees them
    // without one. The instantiate callback comes last, when the objects are active.
    AwakeAndActivateClonedObjects(map);
    if (transform != nullptr)
        CallOnNetworkInstantiate(*transform, sender, timestamp);
    return clone;
}

// Handles an instantiate sent by another peer: it checks the sender, builds the object and, on a
// server, relays and buffers the call. The group is read first on its own because it decides
// whether the rest is used at all.
void NetworkManager::RPCNetworkInstantiate(RPCParameters* parameters)
{
    NetworkManager& manager = GetNetworkManager();
    BitStream stream(parameters->input, (parameters->numberOfBitsOfData + 7) / 8, false);
    uint32_t group = 0;
    PlayerTable* player = manager.GetPlayerEntry(parameters->sender);
    const bool groupRead = stream.Read(group);
    // The test for group < 32 comes before the shift, which would be undefined for larger numbers.
    // The sender has to be in the table and its group open for receiving.
    if (groupRead && player != nullptr && group < 32 && (player->m_MayReceiveGroups & (1u << group)) != 0)
    {
        // The group was read ahead, but the payload begins with it, so reading has to start from
        // the beginning again.
        stream.ResetReadPointer();
        manager.NetworkInstantiateImpl(stream, parameters->sender, parameters->remoteTimestamp);
        stream.ResetReadPointer();
        // Mode 6 relays to the other players and keeps the call for later ones; on a client the
        // relay returns without doing either.
        manager.PeformRPCRelayAll(parameters->functionName, 6, NetworkViewID(), group, parameters->remoteTimestamp,
                                  parameters->sender, stream);
        return;
    }
    if (player == nullptr)
        NetworkError(nullptr, "Network.Instantiate from %s was refused because the sender is not part of this session",
                     WithPort(parameters->sender).c_str());
    else
        NetworkInfo(nullptr, "Network.Instantiate was ignored since the group of the network view is disabled.");
}

// Creates the object here and on the other peers. The payload is built first, with fresh view ids
// from this player's batches, then used locally, then sent. A server broadcasts and buffers it
// itself, while a client sends it to the server, whose RPCNetworkInstantiate does both.
Object* NetworkManager::Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation,
                                    unsigned group)
{
    GameObject* prefabObject = dynamic_pptr_cast<GameObject*>(&prefab);
    unsigned char componentIndex = kWholePrefab;
    if (prefabObject == nullptr)
    {
        Component* component = dynamic_pptr_cast<Component*>(&prefab);
        prefabObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
        // For a component the position on its game object is sent, so that receivers clone from
        // the same component; its GUID is that of the game object.
        for (int i = 0; prefabObject != nullptr && i < prefabObject->GetComponentCount(); ++i)
            if (&prefabObject->GetComponentAtIndex(i) == component)
                componentIndex = (unsigned char)i;
    }
    auto found = prefabObject != nullptr ? m_PrefabToAsset.find(prefabObject->GetInstanceID()) : m_PrefabToAsset.end();
    if (found == m_PrefabToAsset.end())
    {
        NetworkError(nullptr, "Network.Instantiate failed because the object is not a prefab listed in the network "
                              "manager's prefab table");
        return nullptr;
    }
    if (!IsServer() && !IsClient())
    {
        NetworkError(nullptr, "Network.Instantiate failed because no multiplayer session is running");
        return nullptr;
    }
    // Counted on the prefab, because the ids have to be in the payload before a clone exists.
    int views = 0;
    if (Transform* transform = prefabObject->QueryComponent<Transform>())
        CountViews(*transform, views);

    m_BitStream.Reset();
    BitstreamPacker packer(m_BitStream, false);
    KestoGUID guid = found->second;
    Vector3f p = position;
    Quaternionf r = rotation;
    unsigned count = unsigned(views);
    packer.Serialize(group);
    for (int i = 0; i < 4; ++i)
        packer.Serialize(guid.data[i]);
    packer.Serialize(componentIndex);
    packer.Serialize(p, -1.0f);
    packer.Serialize(r, -1.0f);
    packer.Serialize(count);
    for (int i = 0; i < views; ++i)
    {
        NetworkViewID id = AllocateViewID();
        // Nothing has been cloned or sent at this point, so giving up leaves no half-made object
        // on any peer.
        if (id.IsUnassigned())
            return nullptr;
        packer.Serialize(id);
    }

    const Time now = RakNet::GetTime();
    // A copy is needed because the local instantiation below runs scripts, and a nested
    // Instantiate or RemoveRPCs would reset the shared m_BitStream before the payload is sent.
    BitStream payload;
    payload.Write(&m_BitStream, m_BitStream.GetNumberOfBitsUsed());
    payload.ResetReadPointer();
    Object* clone = NetworkInstantiateImpl(payload, GetPlayerAddress(), now);
    payload.ResetReadPointer();
    if (IsServer())
    {
        BroadcastRPC("__RPCNetworkInstantiate", &payload, HIGH_PRIORITY, UNASSIGNED_SYSTEM_ADDRESS, &now, group);
        // Players who join later receive the call from SendRPCBuffer and build the object then.
        AddRPC("__RPCNetworkInstantiate", m_PlayerIndex, NetworkViewID(), group, payload);
    }
    else if (!m_Peer->RPC("__RPCNetworkInstantiate", &payload, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ServerAddress,
                          false, &now, nullptr))
        NetworkError(nullptr, "Couldn't send RPC function '%s'\n", "__RPCNetworkInstantiate");
    return clone;
}

// ---- Network destruction

void NetworkManager::RPCNetworkDestroy(RPCParameters* parameters)
{
    NetworkManager& manager = GetNetworkManager();
    // The server takes the call from players in its table, and a client takes it just from its
    // server or proxy.
    if (!manager.IsSenderOfSession(parameters->sender))
    {
        NetworkError(nullptr, "Network.Destroy from %s was refused because the sender is not part of this session",
                     WithPort(parameters->sender).c_str());
        return;
    }
    BitStream stream(parameters->input, (parameters->numberOfBitsOfData + 7) / 8, false);
    NetworkViewID viewID;
    if (!viewID.Read(stream))
    {
        NetworkError(nullptr, "Malformed Network.Destroy from %s", WithPort(parameters->sender).c_str());
        return;
    }
    NetworkLog(nullptr, "Network destroying view ID '%s'", viewID.ToString().c_str());
    unsigned group = 0;
    if (NetworkView* view = manager.ViewIDToNetworkView(viewID))
    {
        // Read before the object is destroyed, as the view goes with it and the group is still
        // needed for the relay.
        group = view->GetGroup();
        Scripting::DestroyObjectFromScripting(PPtr<Object>(view->GetGameObjectPtr()), -1.0f);
    }
    else
        NetworkError(nullptr,
                     "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                     viewID.ToString().c_str());
    // The server passes the same bits on to the other players; the sender is left out, since
    // NetworkDestroy has already destroyed its object.
    if (manager.IsServer())
    {
        stream.ResetReadPointer();
        manager.BroadcastRPC("__RPCNetworkDestroy", &stream, HIGH_PRIORITY, parameters->sender, nullptr, group);
    }
}

// Destroys the object here and then tells the others: a server broadcasts, a client tells the
// server, which relays. Without a session just the local object goes. An unknown id is reported
// and nothing is sent.
void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    NetworkView* view = ViewIDToNetworkView(viewID);
    if (view == nullptr)
    {
        NetworkError(nullptr, "Couldn't destroy the object of view '%s' because the view could not be located.",
                     viewID.ToString().c_str());
        return;
    }
    // The group has to be taken while the view still exists; the broadcast uses it to skip players
    // whose group is closed.
    const unsigned group = view->GetGroup();
    Scripting::DestroyObjectFromScripting(PPtr<Object>(view->GetGameObjectPtr()), -1.0f);
    BitStream stream;
    viewID.Write(stream);
    if (IsServer())
        BroadcastRPC("__RPCNetworkDestroy", &stream, HIGH_PRIORITY, UNASSIGNED_SYSTEM_ADDRESS, nullptr, group);
    else if (IsClient() && !m_Peer->RPC("__RPCNetworkDestroy", &stream, HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                                        m_ServerAddress, false, nullptr, nullptr))
        NetworkError(nullptr, "Couldn't send RPC function '%s'\n", "__RPCNetworkDestroy");
}
