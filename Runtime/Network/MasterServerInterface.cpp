/*
 * Keeps a game server's row on the master server current and fetches the list of hosts, as two
 * flows over two peers. The host flow goes from RegisterHost or SendHostUpdate through
 * CheckServerConnection and PopulateUpdate to SendUpdate, on the network manager's peer; the query
 * flow goes from QueryHostList through ClientConnect on m_Peer. When the connection is missing,
 * either flow starts one, sets its pending flag and returns, and ProcessPacket repeats the request
 * once the connection is accepted. Both flows share the game type and the master server's address,
 * and a redirect replaces that address for both.
 */
#include "Runtime/Network/MasterServerInterface.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "stand-ins/raknet/TableSerializer.h"

IMPLEMENT_CLASS(MasterServerInterface)

using namespace RakNet;
using DataStructures::Table;

namespace
{
// The row's cells in the order the host sends them.
enum
{
    // These values index m_CellUpdates, kColumnNames and kColumnTypes alike, so a new cell must be
    // added at the same place in each, and the member array's size of 8 must follow kCellCount.
    kCellNat,
    kCellGameName,
    kCellConnectedPlayers,
    kCellPlayerLimit,
    kCellPasswordProtected,
    kCellIPAddress,
    kCellPort,
    kCellComment,
    kCellCount
};

// The columns of a returned row (the master server's own columns come first).
enum
{
    // The first eight columns are the host's cells shifted by 4: kCellPort is 6 and kColumnPort is
    // 10. The tag has no cell on the host side. A complete row has at least kColumnCount, that is
    // 13, cells.
    kColumnNat = 4,
    kColumnGameName,
    kColumnConnectedPlayers,
    kColumnPlayerLimit,
    kColumnPasswordProtected,
    kColumnIPAddress,
    kColumnPort,
    kColumnComment,
    kColumnTag,
    kColumnCount
};

constexpr const char* kResolveError = "Cannot resolve master server address, you must be connected to the internet "
                                      "before using it or set the address to something accessible to you.";

// The attribute has the compiler check the arguments against the format, which is parameter 2,
// with the variable arguments starting at 3.
void Report(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report(int mode, const char* format, ...)
{
    // vsnprintf cuts longer text to 2047 characters and the terminator.
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    DebugStringToFile(text, 0, "", 0, mode);
}

// The value tells scripts the cause. For failed connection attempts, negative values come from
// this file (-2 start-up, -3 client connect, -5 server connect) and the others are RakNet message
// ids. Without a network manager the message is dropped.
void SendToAll(MessageIdentifier& message, int value)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SendToAllNetworkViews(message, value);
}

double Now()
{
    return GetTimeSinceStartup();
}

bool IsConnectedTo(RakPeerInterface* peer, const SystemAddress& address)
{
    // The two false flags leave out connections still being set up or already closing, so only a
    // usable connection counts.
    return peer != nullptr && peer->IsConnected(address, false, false);
}

const char* kColumnNames[kCellCount] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment"};
// The address cell is BINARY because it packs fixed slots of 16 bytes with zero bytes inside,
// which a C string would cut at the first one.
const Table::ColumnType kColumnTypes[kCellCount] = {Table::NUMERIC, Table::STRING, Table::NUMERIC, Table::NUMERIC,
                                                    Table::NUMERIC, Table::BINARY, Table::NUMERIC, Table::STRING};
// A number cell as an int: its whole part, or 0 when it is not a number or lies beyond an int (a
// master server's table gives doubles, and converting those to int is undefined).
int CellInteger(const DataStructures::Table::Cell& cell)
{
    const double value = cell.i;
    // Conversion truncates toward zero, so the bounds lie one beyond the int range and are
    // themselves excluded: 2147483647.9 gives 2147483647, while 2147483648.0 gives 0. The finite
    // test also catches NaN, which passes both comparisons.
    if (!std::isfinite(value) || value <= double(INT_MIN) - 1.0 || value >= double(INT_MAX) + 1.0)
        return 0;
    return int(value);
}
} // namespace

// Starting the query time at now makes the idle limit in NetworkUpdate count from construction.
MasterServerInterface::MasterServerInterface(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_LastQueryTime(Now())
{
    m_Peer = RakPeerInterface::GetInstance();
    m_HostDatabaseClient = new LightweightDatabaseClient();
    // Names and types are set once; PopulateUpdate later replaces only the values.
    for (int i = 0; i < kCellCount; ++i)
    {
        std::strncpy(m_CellUpdates[i].columnName, kColumnNames[i], kDatabaseNameLimit - 1);
        m_CellUpdates[i].columnType = kColumnTypes[i];
    }
}

MasterServerInterface::~MasterServerInterface()
{
    // Both peers keep plain pointers to their plugins, so each plugin is detached before it is
    // destroyed. The network manager may be gone by now, hence the pointer form.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->GetPeer()->DetachPlugin(m_HostDatabaseClient);
    m_Peer->DetachPlugin(&m_DatabaseClient);
    delete m_HostDatabaseClient;
    RakPeerInterface::DestroyInstance(m_Peer);
}

void MasterServerInterface::ClientConnect()
{
    ResolveAddress(m_MasterServerAddress, m_MasterServerHost.c_str(), kResolveError);
    SocketDescriptor descriptor(0, "");
    // A peer still active from an earlier query is reused. It has room for one connection, the
    // master server's.
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 30, &descriptor, 1))
        SendToAll(kMasterServerConnectionAttemptFailed, -2);
    // Disconnect and a redirect detach this plugin, so it is attached again on each connect.
    m_Peer->AttachPlugin(&m_DatabaseClient);
    const std::string host = m_MasterServerAddress.ToString(false);
    if (!m_Peer->Connect(host.c_str(), m_MasterServerAddress.port, nullptr, 0, 0, 12, 500, 0))
    {
        // As the peer has a single slot, an existing connection explains the refusal; that case is
        // only logged, and scripts hear of the other one.
        if (m_Peer->NumberOfConnections() >= 1)
            Report(kError, "Internal error while connecting to master server. Too many connected peers.");
        else
        {
            Report(kError, "Internal error while attempting to connect to master server.");
            SendToAll(kMasterServerConnectionAttemptFailed, -3);
        }
    }
}

bool MasterServerInterface::CheckServerConnection()
{
    ResolveAddress(m_MasterServerAddress, m_MasterServerHost.c_str(), kResolveError);
    NetworkManager& manager = GetNetworkManager();
    if (IsConnectedTo(manager.GetPeer(), m_MasterServerAddress) && manager.GetPeer()->IsActive())
        return true;
    // False means not yet: ServerConnect sets m_PendingRegister, and the caller has to return and
    // leave the sending to ProcessPacket.
    ServerConnect();
    return false;
}

void MasterServerInterface::ServerConnect()
{
    // The host connects through the game's own peer, so the master server sees the socket that
    // players will connect to.
    RakPeerInterface* peer = GetNetworkManager().GetPeer();
    const std::string host = m_MasterServerAddress.ToString(false);
    if (!peer->Connect(host.c_str(), m_MasterServerAddress.port, nullptr, 0, 0, 12, 500, 0))
    {
        Report(kError, "Internal error while attempting to connect to master server\n");
        SendToAll(kMasterServerConnectionAttemptFailed, -5);
    }
    NetworkInfo(nullptr, "Attempting to connect to master server at %s:%d", host.c_str(),
                int(m_MasterServerAddress.port));
    // While this is set, RegisterHost returns at once and NetworkUpdate sends no periodic updates.
    m_PendingRegister = true;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    // A registration within two seconds of the last sent row is dropped without an event: after
    // one at 10.0, a call at 11.5 does nothing and one at 12.0 goes through. A time of 0 means
    // nothing has been sent yet.
    if (m_PendingRegister || (m_LastHostUpdateTime != 0 && Now() - m_LastHostUpdateTime < 2.0))
        return;
    NetworkManager& manager = GetNetworkManager();
    if (gameType.empty())
    {
        Report(kError, "Empty game type given during host registration, aborting");
        // Values of kMasterServerEvent: 0 to 2 are the refusals here (no game type, no game name,
        // server not running), 3 reports a registration confirmed by the master server, and 4 a
        // host list reply.
        SendToAll(kMasterServerEvent, 0);
        return;
    }
    if (gameName.empty())
    {
        Report(kError, "Empty game name given during host registration, aborting");
        SendToAll(kMasterServerEvent, 1);
        return;
    }
    if (manager.GetPort() == 0)
    {
        Report(kError, "It's not possible to register a host until it is running.");
        SendToAll(kMasterServerEvent, 2);
        return;
    }
    // Stored before the connection check, because the repeat from ProcessPacket takes its
    // arguments from these members.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    manager.GetPeer()->AttachPlugin(m_HostDatabaseClient);
    if (!CheckServerConnection())
        return;
    // The result is ignored on purpose of registering: the row is sent even when no value has
    // changed, unlike in SendHostUpdate.
    PopulateUpdate();
    m_LastHostUpdateTime = Now();
    SendUpdate(false);
    NetworkLog(nullptr,
               "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, "
               "\"%s\"",
               manager.GetUseNat() ? "" : "non-", m_GameName.c_str(), manager.GetConnectionCount() + 1,
               manager.GetMaxConnections() + 1,
               manager.IsPasswordProtected() ? "password protected" : "not password protected", m_Comment.c_str());
    m_Registered = true;
}

void MasterServerInterface::SendUpdate(bool withIdentifier)
{
    // withIdentifier says whether m_HostIdentifier names an existing row. SendHostUpdate passes
    // false while the identifier is still -1, which as unsigned would be 4294967295.
    m_HostDatabaseClient->UpdateRow(m_DatabaseHeader, m_GameType.c_str(), nullptr, 1, withIdentifier,
                                    unsigned(m_HostIdentifier), m_CellUpdates, kCellCount, m_MasterServerAddress,
                                    false);
}

void MasterServerInterface::SendHostUpdate()
{
    // The order matters: PopulateUpdate records the new values as the ones last sent. Run before a
    // failed connection check, it would make the next call see no change and skip the update.
    if (!CheckServerConnection() || !PopulateUpdate())
        return;
    // Moves only when a row is really sent. Once the interval has passed with nothing new,
    // NetworkUpdate keeps calling here, and the first change it finds goes out without another
    // wait.
    m_LastHostUpdateTime = Now();
    if (m_HostIdentifier == -1)
    {
        SendUpdate(false);
        NetworkInfo(nullptr, "Sent new host update to master server");
    }
    else
    {
        SendUpdate(true);
        NetworkInfo(nullptr, "Sent host update to master server with identifier %d", m_HostIdentifier);
    }
    m_Registered = true;
}

bool MasterServerInterface::PopulateUpdate()
{
    return PopulateUpdate(m_GameName, m_Comment);
}

// Returns false, leaving the cells alone, when they already hold the current state; otherwise it
// refills them all and returns true.
bool MasterServerInterface::PopulateUpdate(const std::string& gameName, const std::string& comment)
{
    NetworkManager& manager = GetNetworkManager();
    // Up to ten addresses of 16 bytes each, enough for the 15 characters of a full dotted IPv4
    // address and its terminator.
    char ips[10][16];
    const int count = GetIPs(ips);
    if (count == 0)
        Report(kError, "Could not retrieve internal IP address. Host registration failed.");
    // Built from a pointer and a length so the zero bytes stay in: two addresses always give 32
    // bytes, whatever their text lengths. DecodeHostList relies on these fixed slots.
    const std::string addresses(&ips[0][0], size_t(count) * 16);

    const double nat = manager.GetUseNat() ? 1 : 0;
    // The server counts itself as a player, in the limit as well: 3 connections out of 7 are
    // announced as 4 of 8.
    const double players = manager.GetConnectionCount() + 1;
    const double limit = manager.GetMaxConnections() + 1;
    const double password = manager.IsPasswordProtected() ? 1 : 0;
    const double port = manager.GetPort();
    auto cell = [&](int index) -> const Table::Cell& { return m_CellUpdates[index].cellValue; };
    // The isEmpty tests cover the first call, when no cell has been filled and an empty name or
    // comment could otherwise pass for an unchanged one.
    if (!cell(kCellGameName).isEmpty && cell(kCellNat).i == nat && cell(kCellGameName).c == gameName &&
        cell(kCellConnectedPlayers).i == players && cell(kCellPlayerLimit).i == limit &&
        cell(kCellPasswordProtected).i == password && !cell(kCellIPAddress).isEmpty &&
        cell(kCellIPAddress).c == addresses && !cell(kCellComment).isEmpty && cell(kCellPort).i == port &&
        cell(kCellComment).c == comment)
        return false;

    for (DatabaseCellUpdate& update : m_CellUpdates)
        update.cellValue.Clear();
    m_CellUpdates[kCellNat].cellValue.Set(nat);
    m_CellUpdates[kCellGameName].cellValue.Set(gameName.c_str());
    m_CellUpdates[kCellConnectedPlayers].cellValue.Set(players);
    m_CellUpdates[kCellPlayerLimit].cellValue.Set(limit);
    m_CellUpdates[kCellPasswordProtected].cellValue.Set(password);
    // Passing the size stores the cell as binary data, keeping all slots.
    m_CellUpdates[kCellIPAddress].cellValue.Set(addresses.data(), int(addresses.size()));
    m_CellUpdates[kCellPort].cellValue.Set(port);
    m_CellUpdates[kCellComment].cellValue.Set(comment.c_str());
    return true;
}

void MasterServerInterface::UnregisterHost()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr)
    {
        // The row is removed first: RemoveRow needs the game type and identifier cleared below,
        // and the plugin still attached to the peer.
        if (IsConnectedTo(manager->GetPeer(), m_MasterServerAddress))
            m_HostDatabaseClient->RemoveRow(m_GameType.c_str(), nullptr, unsigned(m_HostIdentifier),
                                            m_MasterServerAddress, false);
        if (manager->IsServer())
            manager->GetPeer()->DetachPlugin(m_HostDatabaseClient);
    }
    // Back to -1, so that a later host update asks for a new row instead of naming the removed
    // one.
    m_HostIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList()
{
    QueryHostList(m_GameType);
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Taken before the early returns, so even a query that is waiting or refused postpones the
    // idle shutdown in NetworkUpdate.
    m_LastQueryTime = Now();
    // A query is already waiting for the connection, and ProcessPacket will send it.
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        Report(kError, "Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveAddress(m_MasterServerAddress, m_MasterServerHost.c_str(), kResolveError);
    if (m_Peer->IsActive() && IsConnectedTo(m_Peer, m_MasterServerAddress))
    {
        // Returns before there is a result; the reply reaches ProcessPacket as
        // ID_DATABASE_QUERY_REPLY and replaces m_HostList.
        m_DatabaseClient.QueryTable(m_DatabaseHeader, m_GameType.c_str(), nullptr, m_MasterServerAddress, false);
        return;
    }
    ClientConnect();
    m_PendingQuery = true;
}

void MasterServerInterface::Disconnect()
{
    m_Peer->Shutdown(200, 0, LOW_PRIORITY);
    m_Peer->DetachPlugin(&m_DatabaseClient);
}

void MasterServerInterface::NetworkUpdate()
{
    if (m_Peer == nullptr)
        return;
    // Comes before the IsActive test below because host updates use the network manager's peer,
    // and a pure host may never start m_Peer. A rate of 0 or less turns periodic updates off, and
    // names shorter than two characters are not sent. With the rate at 10 and a row sent at 100,
    // the next check falls just after 110.
    if (m_UpdateRate > 0 && m_Registered && Now() - m_LastHostUpdateTime > m_UpdateRate && m_GameName.size() >= 2 &&
        !m_PendingRegister)
        SendHostUpdate();
    if (!m_Peer->IsActive())
        return;
    // Closes the query connection after 20 idle seconds unless a host is registered or about to
    // be. The next query starts the peer again through ClientConnect.
    if (!m_Registered && !m_PendingRegister && Now() - m_LastQueryTime > 20.0)
        m_Peer->Shutdown(50, 0, LOW_PRIORITY);
    for (Packet* packet = m_Peer->Receive(); packet != nullptr; packet = m_Peer->Receive())
    {
        ProcessPacket(packet);
        m_Peer->DeallocatePacket(packet);
    }
    m_Peer->Flush();
}

bool MasterServerInterface::DecodeHostList(const unsigned char* data, unsigned length, const std::string& gameType,
                                           std::vector<HostData>& hosts)
{
    // Cleared before decoding, so a table that cannot be read leaves an empty list rather than the
    // previous hosts.
    hosts.clear();
    Table table;
    if (!TableSerializer::DeserializeTable(data, length, table))
        return false;
    for (const auto& [id, row] : table.GetRows())
    {
        const std::vector<Table::Cell>& cells = row.cells;
        // The size test comes first because it guards the indexing after it. Name, address, port
        // and tag are required, and a port that is no valid int counts as 0 and so as missing.
        if (cells.size() < kColumnCount || cells[kColumnGameName].isEmpty || cells[kColumnIPAddress].isEmpty ||
            cells[kColumnIPAddress].c.empty() || CellInteger(cells[kColumnPort]) == 0 || cells[kColumnTag].isEmpty)
        {
            Report(kError, "Received malformed data in the host list from the master server\n");
            // Only this row is lost; the remaining rows are still decoded.
            continue;
        }
        HostData host;
        host.useNat = CellInteger(cells[kColumnNat]);
        host.gameType = gameType;
        host.gameName = cells[kColumnGameName].c;
        host.connectedPlayers = CellInteger(cells[kColumnConnectedPlayers]);
        host.playerLimit = CellInteger(cells[kColumnPlayerLimit]);
        const Table::Cell& ips = cells[kColumnIPAddress];
        // A size that is no multiple of 16 cannot be split into slots, so the host is kept without
        // addresses. A cell of 32 bytes yields at most two.
        if (ips.c.size() % 16 != 0)
            Report(kError, "Malformed data inside IP information packet. Size was %f", ips.i);
        else
            for (size_t slot = 0; slot < ips.c.size() / 16; ++slot)
            {
                const char* text = ips.c.data() + slot * 16;
                // An empty slot ends the list, even if others follow.
                if (text[0] == 0)
                    break;
                // strnlen stops at the slot's end, since text filling all 16 bytes has no
                // terminator and would run on into the next slot.
                host.ip.emplace_back(text, strnlen(text, 16));
            }
        host.port = CellInteger(cells[kColumnPort]);
        host.passwordProtected = cells[kColumnPasswordProtected].i != 0;
        // The comment is optional and becomes an empty string when absent.
        host.comment = cells[kColumnComment].isEmpty ? std::string() : cells[kColumnComment].c;
        host.tag = cells[kColumnTag].c;
        hosts.push_back(std::move(host));
    }
    return true;
}

void MasterServerInterface::ProcessPacket(Packet* packet)
{
    if (packet == nullptr || packet->length == 0)
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    // True only with a network manager present, so the server branches below use the pointer
    // without testing it again.
    const bool server = manager != nullptr && manager->IsServer();
    const std::string from = packet->systemAddress.ToString(true);
    // The stream reads the packet's memory in place without copying, so it is valid only until the
    // packet is deallocated. The id byte is skipped, leaving the payload next.
    BitStream in(packet->data, packet->length, false);
    in.IgnoreBytes(1);
    switch (packet->data[0])
    {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            NetworkInfo(nullptr, "Connected to master server at %s", from.c_str());
            if (m_PendingRegister)
            {
                // Cleared before the call, because RegisterHost returns at once while the flag is
                // set.
                m_PendingRegister = false;
                const std::string type = m_GameType, name = m_GameName, comment = m_Comment;
                RegisterHost(type, name, comment);
            }
            if (m_PendingQuery)
            {
                // Cleared first for the same reason: QueryHostList would otherwise take the query
                // for one still waiting.
                m_PendingQuery = false;
                QueryHostList(m_GameType);
            }
            break;
        case ID_CONNECTION_ATTEMPT_FAILED:
            Report(kError, "Failed to connect to master server at %s", from.c_str());
            SendToAll(kMasterServerConnectionAttemptFailed, ID_CONNECTION_ATTEMPT_FAILED);
            m_PendingRegister = false;
            m_Registered = false;
            break;
        case ID_ALREADY_CONNECTED:
            NetworkError(nullptr, "Already connected to the master server, the server probably hasn't cleaned up "
                                  "because of an abrupt disconnection.");
            SendToAll(kMasterServerConnectionAttemptFailed, ID_ALREADY_CONNECTED);
            break;
        case ID_DISCONNECTION_NOTIFICATION:
            NetworkInfo(nullptr, "Disconnected from master server");
            SendToAll(kDisconnectedFromMasterServer, ID_DISCONNECTION_NOTIFICATION);
            break;
        case ID_CONNECTION_LOST:
            if (server)
            {
                NetworkInfo(nullptr, "Lost connection to master server, reconnecting and resending host info");
                m_PendingRegister = false;
                m_Registered = false;
                // With the connection gone, SendHostUpdate goes through CheckServerConnection to
                // ServerConnect, which sets m_PendingRegister again; the row is then sent when the
                // new connection is accepted.
                SendHostUpdate();
            }
            else
            {
                Report(kError, "Connection with master server lost");
                SendToAll(kDisconnectedFromMasterServer, ID_CONNECTION_LOST);
            }
            break;
        case ID_CONNECTION_BANNED:
            Report(kError, "Temporarily banned from the master server");
            SendToAll(kMasterServerConnectionAttemptFailed, ID_CONNECTION_BANNED);
            break;
        case ID_DATABASE_QUERY_REPLY:
            NetworkInfo(nullptr, "Incoming host list query response from master server.");
            // Decoded before the event goes out, so scripts handling event 4 find the new list
            // already in place. The id byte is left out of the data.
            DecodeHostList(packet->data + 1, packet->length - 1, m_GameType, m_HostList);
            SendToAll(kMasterServerEvent, 4);
            break;
        case ID_DATABASE_UNKNOWN_TABLE: Report(kError, "Unkown game type"); break;
        case ID_DATABASE_INCORRECT_PASSWORD: Report(kError, "Incorrect master server password"); break;
        case kMsgMasterServerIdentifier:
        {
            uint32_t identifier = 0;
            if (!in.Read(identifier))
                break;
            NetworkInfo(nullptr, "Received identifier %u from master server", identifier);
            SendToAll(kMasterServerEvent, 3);
            // From now on SendHostUpdate changes this row instead of asking for a new one.
            m_HostIdentifier = int(identifier);
            break;
        }
        case kMsgMasterServerRedirect:
        {
            SystemAddress master, facilitator;
            // Both addresses must be read before anything changes, so a truncated redirect has no
            // effect.
            if (!in.Read(master) || !in.Read(facilitator))
                break;
            if (manager != nullptr)
            {
                manager->SwapFacilitatorID(facilitator);
                manager->SetOldMasterServerAddress(m_MasterServerAddress);
            }
            // Kept because the member is overwritten next, while the server branch still has to
            // close the old connection.
            const SystemAddress old = m_MasterServerAddress;
            m_MasterServerAddress = master;
            m_PendingRegister = false;
            m_Registered = false;
            if (server)
            {
                manager->GetPeer()->CloseConnection(old, true, 0, LOW_PRIORITY);
                NetworkInfo(nullptr, "Redirecting master server host updates to %s", master.ToString(true).c_str());
                NetworkInfo(nullptr, "Changing facilitator location to %s", facilitator.ToString(true).c_str());
                // Now resolves to the new address, where no connection exists yet, so this
                // normally begins connecting and registers on acceptance.
                SendHostUpdate();
            }
            else
            {
                NetworkInfo(nullptr, "Redirecting master server host list queries to %s",
                            master.ToString(true).c_str());
                NetworkInfo(nullptr, "Changing facilitator location to %s", facilitator.ToString(true).c_str());
                // The peer holds one connection, so the old one has to go before QueryHostList can
                // connect to the new master server.
                m_Peer->Shutdown(200, 0, LOW_PRIORITY);
                m_Peer->DetachPlugin(&m_DatabaseClient);
                QueryHostList();
            }
            break;
        }
        case kMsgMasterServerText:
        {
            int32_t length = 0;
            // The length comes from the network and is checked before it sizes the string: it must
            // be positive, which also makes the cast to unsigned valid, and its bytes must be
            // present. A length of 100 needs 800 unread bits; with 400 left the message is
            // dropped.
            if (!in.Read(length) || length <= 0 || uint64_t(length) * 8 > in.GetNumberOfUnreadBits())
                break;
            std::string text(size_t(length), '\0');
            // The text is passed as an argument and not as the format, so percent signs in it are
            // printed as they are.
            if (in.Read(text.data(), uint32_t(length)))
                Report(kLog, "Message from master server: %s", text.c_str());
            break;
        }
        default:
            NetworkError(nullptr, "Unknown message from master server (%s) %d", from.c_str(), int(packet->data[0]));
            break;
    }
}

void MasterServerInterface::NetworkOnApplicationQuit()
{
    m_Peer->Shutdown(100, 0, LOW_PRIORITY);
    m_HostList.clear();
    // Puts back the address the member starts with, dropping one that was set, resolved or
    // received in a redirect, so that the host name is resolved again at the next use.
    m_MasterServerAddress = SystemAddress(0u, 23466);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegister = false;
    m_PendingQuery = false;
    m_Registered = false;
    m_HostIdentifier = -1;
    m_UpdateRate = 10;
}

MasterServerInterface& GetMasterServerInterface()
{
    // Requires the manager to exist in the context; callers that may run without it use the
    // pointer form and test for null.
    return *GetMasterServerInterfacePtr();
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(GetManagerPtrFromContext(ManagerContext::kMasterServerInterface));
}
