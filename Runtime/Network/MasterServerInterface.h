#pragma once
// The engine's client of a master server (manager-context slot 14): a directory keeping one table
// per game type in which game servers register a row and clients query the list of hosts. A server
// registers and updates its row over the network manager's peer; a client queries over a peer of
// its own. Results reach scripts as engine messages sent to every game object.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "stand-ins/raknet/LightweightDatabaseClient.h"
#include "stand-ins/raknet/RakNetTypes.h"

namespace DataStructures
{
class Table;
}

// One registered host as a host-list query returns it.
struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> ip;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string tag;
};

// The master server's own messages.
enum
{
    kMsgMasterServerIdentifier = 200,
    kMsgMasterServerRedirect = 201,
    kMsgMasterServerText = 202,
};

class MasterServerInterface : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(MasterServerInterface, GlobalGameManager)

public:
    MasterServerInterface(MemLabelId label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;

    // Host side.
    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    // Client side.
    void QueryHostList(const std::string& gameType);
    void QueryHostList();
    void ClientConnect();
    void Disconnect();

    bool CheckServerConnection();
    void ServerConnect();
    bool PopulateUpdate();
    bool PopulateUpdate(const std::string& gameName, const std::string& comment);
    void ProcessPacket(RakNet::Packet* packet);

    // Decodes a query reply's table (the bytes after the id) into host records; false when the
    // table does not decode. Malformed rows are reported and skipped.
    static bool DecodeHostList(const unsigned char* data, unsigned length, const std::string& gameType,
                               std::vector<HostData>& hosts);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    void ClearHostList() { m_HostList.clear(); }
    const RakNet::SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    void SetMasterServerAddress(const RakNet::SystemAddress& address) { m_MasterServerAddress = address; }
    // The host name resolved when the address is still 0.
    void SetMasterServerHost(const std::string& host) { m_MasterServerHost = host; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    int GetHostIdentifier() const { return m_HostIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    bool IsPendingRegister() const { return m_PendingRegister; }
    bool IsPendingQuery() const { return m_PendingQuery; }
    double GetLastQueryTime() const { return m_LastQueryTime; }
    const std::string& GetGameType() const { return m_GameType; }
    RakNet::RakPeerInterface* GetPeer() const { return m_Peer; }

private:
    void SendUpdate(bool withIdentifier);

    RakNet::RakPeerInterface* m_Peer = nullptr;
    RakNet::LightweightDatabaseClient m_DatabaseClient;
    RakNet::LightweightDatabaseClient* m_HostDatabaseClient = nullptr;
    bool m_PendingRegister = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int m_HostIdentifier = -1;
    bool m_Registered = false;
    double m_LastHostUpdateTime = 0;
    RakNet::SystemAddress m_MasterServerAddress{0u, 23466};
    unsigned char m_DatabaseHeader[3] = {2, 0, 0};
    int m_UpdateRate = 10;
    RakNet::DatabaseCellUpdate m_CellUpdates[8];
    double m_LastQueryTime = 0;
    std::string m_MasterServerHost;
};

MasterServerInterface& GetMasterServerInterface();
MasterServerInterface* GetMasterServerInterfacePtr();

void RegisterClass_MasterServerInterface();
