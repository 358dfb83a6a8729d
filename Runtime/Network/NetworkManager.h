#pragma once
// The engine's multiplayer session manager (manager-context slot 13): the transport peer, this
// process's role, the table of connected players, the network views, the buffer of remote calls
// and the view-id batches. The player loop calls NetworkUpdate every pass and NetworkOnApplicationQuit
// at quit; received packets are dispatched by ProcessPacket on the main thread.
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/GUID.h"
#include "stand-ins/raknet/BitStream.h"

class ConnectionTester;
class Ping;
class Thread;
class Transform;

namespace RakNet
{
class RakPeerInterface;
class NatPunchthroughClient;
} // namespace RakNet

// The engine's own message ids.
enum
{
    kMsgStateUpdate = 127,
    kMsgInitialState = 128,
    kMsgClientInit = 129,
    kMsgRemoveRPCs = 130,
    kMsgRequestClientInit = 131,
    kMsgProxyClientRequest = 132,
    kMsgProxyToServer = 133,
    kMsgProxyWrapped = 134,
    kMsgProxyRelayed = 135,
    kMsgProxyServerInit = 136,
};

struct PlayerTable
{
    int m_PlayerIndex = -1;
    int m_InitIndex = -1;
    RakNet::SystemAddress m_Address;
    unsigned m_MayReceiveGroups = ~0u;
    unsigned m_MaySendGroups = ~0u;
    bool m_Disconnected = false;
    bool m_Proxied = false;
    std::string m_GUID;
};

// One buffered remote call.
struct RPCMsg
{
    std::string m_Name;
    NetworkViewID m_ViewID;
    int m_Sender = -1;
    unsigned m_Group = 0;
    RakNet::BitStream* m_Parameters = nullptr;
};

struct GUIDLess
{
    bool operator()(const KestoGUID& a, const KestoGUID& b) const;
};

class NetworkManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NetworkManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    typedef std::map<KestoGUID, PPtr<GameObject>, GUIDLess> AssetToPrefab;

    NetworkManager(MemLabelId label, ObjectCreationMode mode);
    ~NetworkManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;

    // Starts a server for `connections` clients on `port` (0: the system picks one). Returns 0, or -1
    // with an error when the socket cannot be opened.
    int InitializeServer(int connections, int port, bool useNat);
    // 0, -2 when the relay proxy cannot be reached, -3 when the peer refuses the attempt.
    int Connect(const std::string& host, int port, const std::string& password);
    void Disconnect(int timeoutMs, bool resetParameters);
    void RegisterRPC(const char* name, RakNet::RPCFunction function);

    bool IsServer() const { return m_PeerRole == 1; }
    bool IsClient() const { return m_PeerRole == 2; }
    RakNet::RakPeerInterface* GetPeer() const { return m_Peer; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    int GetMaxConnections() const { return m_MaxConnections; }
    bool GetUseNat() const { return m_UseNat; }
    double GetTimestamp() const;
    RakNet::SystemAddress GetPlayerAddress() const;
    int GetPort() const;
    bool IsPasswordProtected() const;
    int GetPlayerIndex() const { return m_PlayerIndex; }
    int GetLastPlayerIndex() const { return m_LastPlayerIndex; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    const AssetToPrefab& GetAssetToPrefab() const { return m_AssetToPrefab; }
    void SetMessageQueueRunning(bool running) { m_QueueRunning = running; }
    const RakNet::SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    void SetIncomingPassword(const std::string& password);

    // NAT punch-through and the relay proxy (set by the scripting layer and the master-server interface).
    void SetUseNat(bool use) { m_UseNat = use; }
    void SetServerGUID(RakNet::RakNetGUID guid) { m_ServerGUID = guid; }
    const RakNet::SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    void SetFacilitatorAddress(const RakNet::SystemAddress& address) { m_FacilitatorAddress = address; }
    void SetUseProxy(bool use) { m_UseProxy = use; }
    bool GetUseProxy() const { return m_UseProxy; }
    const RakNet::SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyAddress(const RakNet::SystemAddress& address) { m_ProxyAddress = address; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    unsigned short GetRelayPort() const { return m_RelayPort; }
    // Waits for the first pong of a NAT target's internal addresses (5 seconds, shell clock).
    void AwaitInternalPong(const std::string& password);
    void SwapFacilitatorID(const RakNet::SystemAddress& address);
    void SetOldMasterServerAddress(const RakNet::SystemAddress& address) { m_OldMasterServerAddress = address; }

    // Queues a measurement of the round-trip time to `ip` (dotted IPv4); the ping thread takes it
    // on a later frame. The record comes with the caller's reference, which it must Release.
    Ping* PingAddress(const std::string& ip);
    size_t GetPingQueueLength() const { return m_PingQueue.size(); }
    // Waits for the ping thread to finish its measurement (if one runs).
    void WaitForPingThread();
    // The connection test's status; starts a test of `testType` (1 NAT type detection, 2 the
    // public address) when none exists, or a new one when `forceTest`.
    int TestConnection(int testType, bool forceTest);
    int GetConnectionTestStatus() const { return m_ConnectionTestStatus; }
    ConnectionTester* GetConnectionTester() const { return m_ConnectionTester.get(); }
    const RakNet::SystemAddress& GetConnectionTesterAddress() const { return m_ConnectionTesterAddress; }
    void SetConnectionTesterAddress(const RakNet::SystemAddress& address) { m_ConnectionTesterAddress = address; }
    void SetConnectionTesterHost(const std::string& host) { m_ConnectionTesterHost = host; }

    int GetConnectionCount() const { return int(m_Players.size()); }
    std::vector<PlayerTable> GetPlayerAddresses() const { return m_Players; }
    PlayerTable* GetPlayerEntry(const RakNet::SystemAddress& address);
    int GetIndexFromSystemAddress(const RakNet::SystemAddress& address);
    RakNet::SystemAddress GetSystemAddressFromIndex(int index) const;
    bool MayReceiveFromPlayer(const RakNet::SystemAddress& address, int group);
    bool MaySendToPlayer(const RakNet::SystemAddress& address, int group);
    void SetReceivingGroup(int player, int group, bool enabled);
    void SetSendingGroup(int player, int group, bool enabled);
    NetworkView* ViewIDToNetworkView(const NetworkViewID& id);
    // The player table itself (read only), for passes that must not copy it.
    const std::vector<PlayerTable>& GetPlayerTable() const { return m_Players; }
    int GetUsedInitIndexCount() const { return int(m_UsedInitIndices.size()); }
    unsigned GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(unsigned prefix) { m_LevelPrefix = prefix; }
    // Whether `sender` may call into this session: on a server a connected player, on a client
    // its server (or the relay proxy standing for it).
    bool IsSenderOfSession(const RakNet::SystemAddress& sender);

    // Scene ids and owners of view ids.
    NetworkViewID AllocateSceneViewID();
    NetworkViewID ValidateSceneViewID(NetworkView* view, const NetworkViewID& id);
    bool WasViewIdAllocatedByMe(const NetworkViewID& id) const;
    int GetNetworkViewIDOwner(const NetworkViewID& id) const;

    // A free view id of this process's batches (unassigned when none is left); a client asks the
    // server for another batch once fewer than the minimum remain.
    NetworkViewID AllocateViewID();
    // Instantiates `prefab` (a listed prefab's game object, or one of its components) here and on
    // every other peer, with fresh view ids for its network views in `group`. The local clone, or
    // none with an error.
    Object* Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, unsigned group);
    // Destroys the object of `viewID` here and on every other peer.
    void NetworkDestroy(const NetworkViewID& viewID);
    Object* NetworkInstantiateImpl(RakNet::BitStream& stream, const RakNet::SystemAddress& sender,
                                   RakNet::Time timestamp);
    // The prefab table (normally loaded with the manager).
    void SetAssetToPrefab(const AssetToPrefab& table);
    NetworkViewIDAllocator& GetNetworkViewIDAllocator() { return m_ViewIDAllocator; }
    const std::list<RPCMsg>& GetRPCBuffer() const { return m_RPCBuffer; }

    void AddNetworkView(ListNode<NetworkView>& node) { m_SyncViews.push_back(node); }
    void AddNonSyncNetworkView(ListNode<NetworkView>& node) { m_NonSyncViews.push_back(node); }
    void AddAllNetworkView(ListNode<NetworkView>& node) { m_AllViews.push_back(node); }

    // Dispatches m_CurrentPacket; `id` is the id after any time-stamp prefix.
    void ProcessPacket(unsigned char id);
    // The packet ProcessPacket reads (tests and the fuzz target hand packets in here).
    void SetCurrentPacket(RakNet::Packet* packet) { m_CurrentPacket = packet; }
    // The id NetworkUpdate dispatches a packet under: byte 9 after a time-stamp prefix of 10 bytes
    // or more, else the first byte.
    static unsigned char DispatchID(const RakNet::Packet& packet);

    void BroadcastRPC(const char* name, const RakNet::BitStream* parameters, RakNet::PacketPriority priority,
                      const RakNet::SystemAddress& excluded, const RakNet::Time* timestamp, unsigned group);
    void PeformRPCRelayAll(const char* name, int mode, const NetworkViewID& viewID, unsigned group,
                           RakNet::Time timestamp, const RakNet::SystemAddress& sender, RakNet::BitStream& parameters);
    void PerformRPCRelaySpecific(const char* name, RakNet::BitStream& parameters, int player);
    void AddRPC(const std::string& name, int sender, const NetworkViewID& viewID, unsigned group,
                RakNet::BitStream& parameters);
    void RemoveRPCs(int player, const NetworkViewID& viewID, unsigned groupMask);
    void SendRPCBuffer(PlayerTable& player);

    void SendToAllNetworkViews(const MessageIdentifier& message, int value);
    void SendToAllNetworkViews(const MessageIdentifier& message);

private:
    // The update's work once something is open, queued or awaited: apart from NetworkUpdate's idle
    // check, so that the idle frame saves and restores no registers and sets up no frame.
    void NetworkUpdateBusy();
    void MsgNewConnection(const RakNet::SystemAddress& proxiedAddress);
    void MsgClientInit();
    void MsgStateUpdate(const RakNet::SystemAddress& sender);
    void MsgRemoveRPCs();
    void MsgClientDidDisconnect(const RakNet::SystemAddress& address);
    void MsgConnectionAccepted();
    void MsgNatResult(unsigned char id);
    void MsgProxyRelayed();
    void MsgProxyServerInit();
    bool ConnectToProxy();
    void ProcessDisconnection();
    int GetValidInitIndex();
    void ReportConnectFailure(const char* text, int code);
    bool SendRPCTo(const PlayerTable& player, const char* name, const RakNet::BitStream* parameters,
                   RakNet::PacketPriority priority, const RakNet::Time* timestamp);
    void FreeRPCBuffer();
    void RequestViewIDBatchIfNeeded();

public:
    // The four system calls.
    static void RPCRequestViewIDBatch(RakNet::RPCParameters* parameters);
    static void RPCReceiveViewIDBatch(RakNet::RPCParameters* parameters);
    static void RPCNetworkInstantiate(RakNet::RPCParameters* parameters);
    static void RPCNetworkDestroy(RakNet::RPCParameters* parameters);

private:
    // Saved.
    int m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    AssetToPrefab m_AssetToPrefab;

    bool m_QueueRunning = true;
    double m_LastStateSendTime = -1.0;
    int m_PeerRole = 0;
    int m_PlayerIndex = -1;
    int m_LastPlayerIndex = 0;
    int m_MinAvailableViewIDs = 100;
    RakNet::RakPeerInterface* m_Peer = nullptr;
    RakNet::Packet* m_CurrentPacket = nullptr;
    unsigned m_LevelPrefix = 0;
    RakNet::BitStream m_BitStream;
    RakNet::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::list<RPCMsg> m_RPCBuffer;
    ListT<NetworkView> m_SyncViews;
    ListT<NetworkView> m_NonSyncViews;
    ListT<NetworkView> m_AllViews;
    std::vector<PlayerTable> m_Players;
    NetworkViewIDAllocator m_ViewIDAllocator;
    unsigned m_SendingGroups = 0;
    bool m_UseNat = false;
    RakNet::NatPunchthroughClient* m_NatPunchthrough = nullptr;
    RakNet::RakNetGUID m_ServerGUID;
    RakNet::SystemAddress m_FacilitatorAddress{0u, 50005};
    bool m_AwaitingInternalPong = false;
    double m_InternalPingTime = 0.0;
    RakNet::SystemAddress m_OldMasterServerAddress;
    RakNet::SystemAddress m_OldFacilitatorAddress;
    std::vector<bool> m_UsedInitIndices;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    int m_ConnectionTestStatus = -1;
    RakNet::SystemAddress m_ConnectionTesterAddress{0u, 10737};
    std::string m_ConnectionTesterHost;
    std::unique_ptr<Thread> m_PingThread;
    std::deque<Ping*> m_PingQueue;
    int m_MaxConnections = 0;
    RakNet::SystemAddress m_ProxyAddress{0u, 10746};
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    unsigned short m_RelayPort = 0;
    // Prefab instance id -> GUID, the inverse of m_AssetToPrefab.
    std::map<int, KestoGUID> m_PrefabToAsset;
};

NetworkManager& GetNetworkManager();
NetworkManager* GetNetworkManagerPtr();

// The subsystem's reports, filtered by the manager's debug level: errors and warnings at level 0
// and up, information at 1 and up, the trace at 2 and up.
void NetworkError(Object* context, const char* format, ...);
void NetworkWarning(Object* context, const char* format, ...);
void NetworkInfo(Object* context, const char* format, ...);
void NetworkLog(Object* context, const char* format, ...);

// Walks a hierarchy depth first, a game object's components in order before its children: with
// `set` gives the next of `ids` to each network view (stopping when they run out), else counts
// the views into `count`.
void GetSetNetworkViewIDs(Transform& transform, NetworkViewID*& ids, int& count, bool set);

void RegisterClass_NetworkManager();
