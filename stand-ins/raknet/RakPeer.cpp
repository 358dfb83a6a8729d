// The peer over ENet. Every datagram of a connection is an ENet packet whose first byte says what
// it carries:
//   'A' admission request (client to server, first thing after ENet's connect): u64 GUID, u64 the
//       client's clock, u16 password length, the password bytes;
//   'R' admission answer: u8 result (ID_CONNECTION_REQUEST_ACCEPTED, or the refusal's id), u64 the
//       server's GUID, u64 the client's clock echoed, u64 the server's clock;
//   'U' an application message or remote call, its bytes as the receiver's packet carries them.
// Unconnected datagrams (ping and pong) begin with 0xFF 'K', which no ENet header of ours starts with
// (ENet sets that flag pattern only with a compressor), and are taken by ENet's intercept hook.
//
// Channel 0 carries the admission; ordering channel c of the application goes reliably on ENet
// channel 1 + c and unreliably on 33 + c, so unreliable messages never wait for reliable ones.
// Time stamps (ID_TIMESTAMP and its 8 bytes) are moved into the receiver's clock on arrival by the
// offset measured during the admission.
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/EnetMemory.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"

namespace RakNet
{
namespace
{
constexpr uint8_t kFrameAdmission = 'A';
constexpr uint8_t kFrameAnswer = 'R';
constexpr uint8_t kFrameUser = 'U';
constexpr uint8_t kRawMark0 = 0xFF;
constexpr uint8_t kRawMark1 = 'K';
constexpr uint8_t kRawPing = 'I';
constexpr uint8_t kRawPong = 'O';
// One admission channel, then 32 reliable and 32 unreliable ones. Ordering channel 31 uses ENet
// channels 32 and 64, the last valid index.
constexpr size_t kChannelCount = 1 + 32 + 32;
// ENet's disconnect data: a notified disconnection, and the server's closing after a refusal.
constexpr enet_uint32 kNotified = 1;
constexpr enet_uint32 kRefused = 2;
// Longest name of a remote call (one length byte).
constexpr size_t kMaxCallName = 255;

// ENet's set-up is process-wide, so the first peer constructed performs it and later ones skip it.
std::once_flag g_EnetInit;

class RakPeer;
// The peer whose host this thread is servicing: ENet's intercept hook is called only from inside
// enet_host_service and carries no user pointer.
thread_local RakPeer* t_Servicing = nullptr;

// The state of one ENet connection. Neither `admitted` nor `quiet` means still connecting,
// `admitted` alone means connected, and `quiet` means closing whatever `admitted` says, so code
// looking for live connections must test both flags.
struct Remote
{
    ENetPeer* peer = nullptr;
    SystemAddress address;
    RakNetGUID guid;
    bool outgoing = false;
    bool admitted = false;
    // Set once this side has closed the connection or the connect was refused: its end brings no packet.
    bool quiet = false;
    // Milliseconds to add to a time stamp of the remote to express it in this side's clock;
    // negative when the remote's clock is ahead.
    int64_t clockOffset = 0;
    // Filled for outgoing connections only, and kept until ENet's connect completes and the
    // admission request can carry it.
    std::string password;
};

// Both types hold the address in network order and the port in host order, so the fields are
// copied without swapping.
SystemAddress ToSystemAddress(const ENetAddress& a)
{
    return SystemAddress(a.host, a.port);
}

ENetAddress ToEnetAddress(const SystemAddress& a)
{
    ENetAddress e{};
    e.host = a.binaryAddress;
    e.port = a.port;
    return e;
}

// Stores the most significant byte first whatever the host's order: 0x0102 puts 1 in at[6], 2 in
// at[7] and zeros before them.
void PutU64(uint8_t* at, uint64_t v)
{
    for (int i = 7; i >= 0; --i, v >>= 8)
        at[i] = uint8_t(v);
}

uint64_t GetU64(const uint8_t* at)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | at[i];
    return v;
}

// Incoming data travels from ENet events through OnConnect, OnReceive and OnDisconnect into
// m_Queue, and from there through Receive to plug-ins, remote calls and the application.
// m_HostMutex covers the ENet host and the remotes, m_QueueMutex the queue; where both are held,
// the host lock is taken first, and reversing that could deadlock. Methods ending in Locked expect
// the host lock to be held already. The plug-in and call tables have no lock, so change them on
// the thread that receives.
class RakPeer final : public RakPeerInterface
{
public:
    RakPeer()
    {
        std::call_once(g_EnetInit, [] { InitializeEnetWithPooledMemory(); });
        std::random_device device;
        m_Guid.g = (uint64_t(device()) << 32) ^ device();
    }
    ~RakPeer() override
    {
        // Joins the service thread before the members it uses go away. Shutdown returns early for
        // a peer that is not started, so packets pushed into the queue by hand are freed
        // separately below.
        Shutdown(0);
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        for (Packet* p : m_Queue)
            std::free(p);
        m_Queue.clear();
        m_QueueLength.store(0, std::memory_order_release);
    }

    // Call this before Startup, which reads the flag once to decide whether to launch the service
    // thread.
    void SetManualPump(bool manual) override { m_Manual = manual; }

    bool Startup(unsigned short maxConnections, int, const SocketDescriptor* descriptors, unsigned count) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        if (m_Host != nullptr)
            return false;
        ENetAddress bind{};
        bind.host = ENET_HOST_ANY;
        bind.port = 0;
        if (descriptors != nullptr && count > 0)
        {
            bind.port = descriptors[0].port;
            if (descriptors[0].hostAddress[0] != '\0')
            {
                SystemAddress parsed(descriptors[0].hostAddress, 0);
                bind.host = parsed.binaryAddress;
            }
        }
        // Slots are shared by outgoing and incoming connections, and at least one is created even
        // when `maxConnections` is 0. How many incoming ones are admitted is a separate limit,
        // checked in Admit.
        m_Host = enet_host_create(&bind, std::max<size_t>(maxConnections, 1), kChannelCount, 0, 0);
        if (m_Host == nullptr)
            return false;
        m_Host->intercept = &RakPeer::Intercept;
        m_MaxConnections = maxConnections;
        ENetAddress own{};
        enet_socket_get_address(m_Host->socket, &own);
        // A socket bound to every interface reports no usable address, so loopback stands for it.
        // The port is read back from the socket because port 0 let the system choose.
        m_OwnAddress =
            SystemAddress(own.host == ENET_HOST_ANY ? SystemAddress("127.0.0.1", 0).binaryAddress : own.host, own.port);
        m_Active.store(true, std::memory_order_release);
        if (!m_Manual)
        {
            // Set before the thread starts, as its loop would otherwise end at once. The new
            // thread's first round then waits for the host lock held here, so it finds m_Host
            // ready.
            m_Running = true;
            m_Thread = std::thread([this] { ServiceLoop(); });
        }
        return true;
    }

    bool IsActive() const override { return m_Active.load(std::memory_order_acquire); }

    // Works in three stages: tell every remote, wait up to `blockDurationMs` for the goodbyes to
    // finish, then stop the thread and tear the host down. With a duration of 0 the notices are
    // flushed once and nothing is waited for.
    void Shutdown(unsigned blockDurationMs, unsigned char = 0, PacketPriority = LOW_PRIORITY) override
    {
        {
            std::lock_guard<std::mutex> lock(m_HostMutex);
            if (m_Host == nullptr)
                return;
            for (auto& [peer, remote] : m_Remotes)
            {
                remote.quiet = true;
                // An admitted remote gets a disconnect that ENet repeats until acknowledged; one
                // still in admission is told once and dropped.
                if (remote.admitted)
                    enet_peer_disconnect(peer, kNotified);
                else
                    enet_peer_disconnect_now(peer, kRefused);
            }
            enet_host_flush(m_Host);
        }
        // Give the notifications a chance to be acknowledged, then stop servicing.
        const Time until = GetTime() + blockDurationMs;
        while (blockDurationMs > 0 && GetTime() < until)
        {
            {
                // The lock is held only for one check at a time, so the service thread can take it
                // and process the acknowledgements. In manual mode there is no such thread, and
                // this loop does the servicing itself.
                std::lock_guard<std::mutex> lock(m_HostMutex);
                if (m_Remotes.empty())
                    break;
                if (m_Manual)
                    ServiceLocked(0);
            }
            RakSleep(1);
        }
        // The join must happen without the host lock: the service loop takes that lock every
        // round, and waiting for the thread while holding it would never end.
        m_Running = false;
        if (m_Thread.joinable())
            m_Thread.join();
        std::lock_guard<std::mutex> lock(m_HostMutex);
        // Whatever did not finish in time is dropped without a further notice; ENet raises no
        // event for a reset, so the map is cleared by hand.
        for (auto& [peer, remote] : m_Remotes)
            enet_peer_reset(peer);
        m_Remotes.clear();
        enet_host_destroy(m_Host);
        m_Host = nullptr;
        m_Active.store(false, std::memory_order_release);
        std::lock_guard<std::mutex> queueLock(m_QueueMutex);
        for (Packet* p : m_Queue)
            std::free(p);
        m_Queue.clear();
        m_QueueLength.store(0, std::memory_order_release);
    }

    // Does the service thread's work on the caller's thread, and returns at once if that thread is
    // in charge. It services once, waits on the socket for at most `waitMs`, then services again
    // to collect what arrived.
    void Pump(unsigned waitMs) override
    {
        ENetSocket socket;
        {
            std::lock_guard<std::mutex> lock(m_HostMutex);
            if (m_Host == nullptr || !m_Manual)
                return;
            ServiceLocked(0);
            socket = m_Host->socket;
        }
        // Without a wait, the one service above has read all there was.
        if (waitMs == 0)
            return;
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        // The wait runs outside the lock so that other threads can still send.
        enet_socket_wait(socket, &condition, waitMs);
        std::lock_guard<std::mutex> lock(m_HostMutex);
        // The host is checked again because a Shutdown may have taken place during the wait.
        if (m_Host != nullptr)
            ServiceLocked(0);
    }

    void SetMaximumIncomingConnections(unsigned short count) override { m_MaxIncoming = count; }
    unsigned short GetMaximumIncomingConnections() const override { return m_MaxIncoming; }
    void SetIncomingPassword(const char* password, int length) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        // The explicit length keeps zero bytes inside the password. A null pointer or a length of
        // zero or less clears it, after which Admit accepts only clients that send an empty
        // password.
        m_Password.assign(password != nullptr && length > 0 ? std::string(password, size_t(length)) : std::string());
    }
    void GetIncomingPassword(char* password, int* length) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        // A null buffer asks for the size alone. Otherwise `*length` is the buffer's capacity
        // going in and the bytes copied coming out; a longer password is cut and no terminator is
        // added.
        if (password == nullptr)
        {
            *length = int(m_Password.size());
            return;
        }
        const int n = std::min<int>(*length, int(m_Password.size()));
        std::memcpy(password, m_Password.data(), size_t(n));
        *length = n;
    }
    void DisableSecurity() override {}
    void AddToBanList(const char* ip) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        // Bans the address on every port. Only Admit consults the set, so connections already
        // admitted stay open.
        m_Banned.insert(SystemAddress(ip, 0).binaryAddress);
    }
    void SetOccasionalPing(bool doPing) override { m_OccasionalPing = doPing; }

    bool Connect(const char* host, unsigned short port, const char* password, int passwordLength, unsigned,
                 unsigned attempts, unsigned betweenMs, Time) override
    {
        // Starts an idle peer with a single slot. This has to come before the lock below, because
        // Startup takes the same non-recursive mutex.
        if (!IsActive() && !Startup(1, 0, nullptr, 0))
            return false;
        SystemAddress target(host, port);
        if (target.binaryAddress == 0 || port == 0)
            return false;
        std::lock_guard<std::mutex> lock(m_HostMutex);
        if (m_Host == nullptr)
            return false;
        // A second attempt at an address already connecting or connected is refused; a remote that
        // is closing does not stand in the way.
        for (auto& [peer, remote] : m_Remotes)
            if (remote.address == target && !remote.quiet)
                return false;
        ENetAddress address = ToEnetAddress(target);
        ENetPeer* peer = enet_host_connect(m_Host, &address, kChannelCount, 0);
        if (peer == nullptr)
            return false;
        // The attempt gives up after the attempts have had their time, as the caller asked.
        const enet_uint32 limit = std::max<enet_uint32>(attempts, 1) * std::max<enet_uint32>(betweenMs, 1);
        // With 6 attempts 500 ms apart the limit is 3000 ms. The 0 keeps ENet's default for its
        // retry limit, and equal minimum and maximum make the elapsed time decide.
        enet_peer_timeout(peer, 0, limit, limit);
        // Entered before any service can report the connect, since OnConnect takes a peer missing
        // from the map for an incoming one.
        Remote& remote = m_Remotes[peer];
        remote.peer = peer;
        remote.address = target;
        remote.outgoing = true;
        remote.password.assign(password != nullptr && passwordLength > 0 ? std::string(password, size_t(passwordLength))
                                                                         : std::string());
        // Sends the connect request now instead of at the next service.
        enet_host_flush(m_Host);
        return true;
    }

    void CloseConnection(const SystemAddress& target, bool notify, unsigned char, PacketPriority) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        Remote* remote = FindLocked(target);
        if (remote == nullptr)
            return;
        // With `notify` the entry stays in the map as Disconnecting until ENet reports the end and
        // OnDisconnect removes it. Without it the reset raises no event, so the entry is erased
        // here and the other side is left to time out.
        remote->quiet = true;
        if (notify)
            enet_peer_disconnect(remote->peer, kNotified);
        else
        {
            enet_peer_reset(remote->peer);
            m_Remotes.erase(remote->peer);
        }
        enet_host_flush(m_Host);
    }

    ConnectionState GetConnectionState(const SystemAddress& address) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        Remote* remote = FindLocked(address);
        if (remote == nullptr)
            return ConnectionState::NotConnected;
        // Tested before `admitted`, which stays set while an admitted connection closes.
        if (remote->quiet)
            return ConnectionState::Disconnecting;
        return remote->admitted ? ConnectionState::Connected : ConnectionState::Connecting;
    }

    bool IsConnected(const SystemAddress& address, bool includeInProgress, bool includeDisconnecting) override
    {
        // GetConnectionState takes the host lock, so this must not be called with that lock held.
        switch (GetConnectionState(address))
        {
            case ConnectionState::Connected: return true;
            case ConnectionState::Connecting: return includeInProgress;
            case ConnectionState::Disconnecting: return includeDisconnecting;
            default: return false;
        }
    }

    unsigned short NumberOfConnections() override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        unsigned short n = 0;
        // Adds 1 for each live connection, incoming or outgoing.
        for (auto& [peer, remote] : m_Remotes)
            n += remote.admitted && !remote.quiet;
        return n;
    }

    SystemAddress GetInternalID(const SystemAddress&) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        return m_Host != nullptr ? m_OwnAddress : UNASSIGNED_SYSTEM_ADDRESS;
    }
    RakNetGUID GetMyGUID() override { return m_Guid; }
    RakNetGUID GetGuidFromSystemAddress(const SystemAddress& address) override
    {
        // The unassigned address asks for this peer's own GUID. An unknown address, or a remote
        // whose admission has not delivered its GUID yet, yields the unassigned one.
        if (address == UNASSIGNED_SYSTEM_ADDRESS)
            return m_Guid;
        std::lock_guard<std::mutex> lock(m_HostMutex);
        Remote* remote = FindLocked(address);
        return remote != nullptr ? remote->guid : UNASSIGNED_RAKNET_GUID;
    }
    int GetAveragePing(const SystemAddress& address) override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        Remote* remote = FindLocked(address);
        // ENet's smoothed round trip in milliseconds; -1 means there is no admitted connection to
        // that address.
        return remote != nullptr && remote->admitted ? int(remote->peer->roundTripTime) : -1;
    }

    bool Ping(const char* host, unsigned short port, bool) override
    {
        SystemAddress target(host, port);
        if (target.binaryAddress == 0)
            return false;
        // Three mark bytes and eight of the sender's clock, 11 in all. The other side echoes the
        // clock, so no state is kept per ping; the peer must be started but needs no connection to
        // the target.
        uint8_t datagram[11] = {kRawMark0, kRawMark1, kRawPing};
        PutU64(datagram + 3, GetTime());
        std::lock_guard<std::mutex> lock(m_HostMutex);
        return m_Host != nullptr && SendRawLocked(target, datagram, sizeof(datagram));
    }

    bool Send(const char* data, int length, PacketPriority, PacketReliability reliability, char orderingChannel,
              const SystemAddress& target, bool broadcast) override
    {
        if (data == nullptr || length <= 0)
            return false;
        std::lock_guard<std::mutex> lock(m_HostMutex);
        if (m_Host == nullptr)
            return false;
        // Out-of-range channels are clamped: 40 becomes 31 and -1 becomes 0. Channel 3 then maps
        // to ENet channel 4 when reliable and 36 when not.
        const uint8_t channel = uint8_t(std::clamp<int>(orderingChannel, 0, 31));
        const bool reliable = reliability != UNRELIABLE && reliability != UNRELIABLE_SEQUENCED;
        const enet_uint8 enetChannel = uint8_t(reliable ? 1 + channel : 33 + channel);
        // Flag 0 is ENet's unreliable but sequenced delivery, which drops late arrivals;
        // UNSEQUENCED lets them through in any order.
        const enet_uint32 flags = reliable                    ? ENET_PACKET_FLAG_RELIABLE
                                  : reliability == UNRELIABLE ? ENET_PACKET_FLAG_UNSEQUENCED
                                                              : 0;
        bool sent = false;
        for (auto& [peer, remote] : m_Remotes)
        {
            if (!remote.admitted || remote.quiet)
                continue;
            // In a broadcast `target` is the one remote left out, such as the sender of a relayed
            // message; otherwise it is the only one served.
            if (broadcast ? remote.address == target : remote.address != target)
                continue;
            // Each recipient gets a packet of its own, one byte longer for the frame mark. A
            // successful send hands the packet to ENet; on failure it still belongs to this code
            // and is destroyed below.
            ENetPacket* packet = enet_packet_create(nullptr, size_t(length) + 1, flags);
            packet->data[0] = kFrameUser;
            std::memcpy(packet->data + 1, data, size_t(length));
            if (enet_peer_send(peer, enetChannel, packet) == 0)
            {
                sent = true;
                // Counts the application's bytes once per recipient, without the frame mark: 100
                // bytes to three remotes add 300.
                m_MessageBytesSent.fetch_add(uint64_t(length), std::memory_order_relaxed);
            }
            else
                enet_packet_destroy(packet);
        }
        // Queued in ENet only: the tick's Flush (or the next service of the socket) sends every
        // message queued since, packed into as few datagrams as ENet allows.
        m_SendPending |= sent;
        // A broadcast that leaves nobody out succeeds even with no one connected; any other send
        // needs at least one recipient that took the message.
        return sent || (broadcast && target == UNASSIGNED_SYSTEM_ADDRESS);
    }

    void Flush() override
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        if (m_Host == nullptr || !m_SendPending)
            return;
        m_SendPending = false;
        enet_host_flush(m_Host);
    }

    uint64_t GetMessageBytesSent() const override { return m_MessageBytesSent.load(std::memory_order_relaxed); }

    bool Send(const BitStream* stream, PacketPriority priority, PacketReliability reliability, char orderingChannel,
              const SystemAddress& target, bool broadcast) override
    {
        if (stream == nullptr)
            return false;
        // Sends whole bytes: a stream of 13 bits goes out as 2 bytes, and the receiver's packet
        // reports 16 bits.
        return Send(reinterpret_cast<const char*>(stream->GetData()), int(stream->GetNumberOfBytesUsed()), priority,
                    reliability, orderingChannel, target, broadcast);
    }

    Packet* Receive() override
    {
        for (;;)
        {
            Packet* p = ReceiveIgnoreRPC();
            if (p == nullptr || !IsCall(p))
                return p;
            // Remote calls run here, on the thread that calls Receive and with no lock held, so
            // they may use the peer freely. The returned error text is dropped, so a malformed or
            // unregistered call simply disappears.
            HandleRPCPacket(reinterpret_cast<const char*>(p->data), int(p->length), p->systemAddress);
            DeallocatePacket(p);
        }
    }

    Packet* ReceiveIgnoreRPC() override
    {
        for (;;)
        {
            Packet* p = nullptr;
            // Lets a poll of an empty queue return without touching the mutex. The count is only a
            // hint, so emptiness is tested again under the lock.
            if (m_QueueLength.load(std::memory_order_acquire) == 0)
                return nullptr;
            {
                std::lock_guard<std::mutex> lock(m_QueueMutex);
                if (m_Queue.empty())
                    return nullptr;
                p = m_Queue.front();
                m_Queue.pop_front();
                m_QueueLength.store(m_Queue.size(), std::memory_order_release);
            }
            bool kept = false;
            for (PluginInterface2* plugin : m_Plugins)
            {
                // Plug-ins see the packet in the order they were attached, outside the queue lock,
                // so they may push packets back. The first result other than ContinueProcessing
                // ends the walk: either the packet is freed here, or the plug-in has taken it over
                // and must release it.
                const PluginInterface2::Result r = plugin->OnReceive(p);
                if (r == PluginInterface2::Result::StopProcessingAndDeallocate)
                    DeallocatePacket(p);
                if (r != PluginInterface2::Result::ContinueProcessing)
                {
                    kept = true;
                    break;
                }
            }
            if (!kept)
                return p;
        }
    }

    // One free is enough because the Packet and its bytes share a single block; a packet allocated
    // any other way must not be passed here.
    void DeallocatePacket(Packet* packet) override { std::free(packet); }

    Packet* AllocatePacket(unsigned dataSize) override
    {
        // The block holds the Packet, the data right behind it and one spare zero byte, so a text
        // that fills the data is still terminated.
        Packet* p = static_cast<Packet*>(std::calloc(1, sizeof(Packet) + dataSize + 1));
        if (p == nullptr)
            return nullptr;
        // Construction is needed after calloc because the address and GUID default to all ones,
        // not zero.
        new (p) Packet();
        p->data = reinterpret_cast<uint8_t*>(p + 1);
        p->length = dataSize;
        p->bitSize = dataSize * 8;
        return p;
    }

    // The queue takes ownership, and Shutdown or the destructor frees whatever is never received.
    // A packet pushed at the head is the next one Receive looks at.
    void PushBackPacket(Packet* packet, bool pushAtHead) override
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        if (pushAtHead)
            m_Queue.push_front(packet);
        else
            m_Queue.push_back(packet);
        m_QueueLength.store(m_Queue.size(), std::memory_order_release);
    }

    void RegisterAsRemoteProcedureCall(const char* name, RPCFunction function) override
    {
        // Registering a name again replaces the earlier function.
        if (name != nullptr)
            m_Calls[name] = function;
    }
    void UnregisterAsRemoteProcedureCall(const char* name) override
    {
        if (name != nullptr)
            m_Calls.erase(name);
    }

    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             char orderingChannel, const SystemAddress& target, bool broadcast, const Time* includedTimestamp,
             BitStream*) override
    {
        BitStream call;
        if (!WriteCall(call, name, parameters, includedTimestamp))
            return false;
        return Send(&call, priority, reliability, orderingChannel, target, broadcast);
    }

    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             char orderingChannel, const SystemAddress& target, bool broadcast, const Time* includedTimestamp,
             BitStream*, unsigned char proxyType, const SystemAddress& finalTarget) override
    {
        BitStream wrapped;
        // The proxy type and final target precede the call, so IsCall, which looks for ID_RPC or a
        // time stamp in byte 0, normally leaves the packet to the application instead of running
        // it.
        wrapped.Write(uint8_t(proxyType));
        wrapped.Write(finalTarget);
        if (!WriteCall(wrapped, name, parameters, includedTimestamp))
            return false;
        return Send(&wrapped, priority, reliability, orderingChannel, target, broadcast);
    }

    // Parses what WriteCall wrote and runs the registered function on the spot. Returns an empty
    // string on success, else the reason the call was not made.
    std::string HandleRPCPacket(const char* data, int length, const SystemAddress& sender) override
    {
        if (data == nullptr || length <= 0)
            return "Empty remote call packet from " + sender.ToString();
        BitStream in(reinterpret_cast<uint8_t*>(const_cast<char*>(data)), uint32_t(length), false);
        uint8_t id = 0;
        Time stamp = 0;
        in.Read(id);
        // For packets taken from the queue, OnReceive has already moved this stamp into the local
        // clock.
        if (id == ID_TIMESTAMP && (!in.Read(stamp) || !in.Read(id)))
            return "Truncated time stamp of a remote call from " + sender.ToString();
        uint8_t nameLength = 0;
        uint32_t bits = 0;
        // The length byte cannot exceed 255, so the zeroed 256-byte buffer leaves room for a
        // terminator.
        char name[kMaxCallName + 1] = {};
        if (id != ID_RPC || !in.Read(nameLength) || !in.Read(name, nameLength) || !in.Read(bits))
            return "Malformed remote call from " + sender.ToString();
        // The bit count comes from the sender, so it is compared with what really arrived before
        // the function is told of it.
        if (bits > in.GetNumberOfUnreadBits())
            return std::string("Remote call '") + name + "' from " + sender.ToString() +
                   " is shorter than its parameters";
        auto found = m_Calls.find(name);
        if (found == m_Calls.end() || found->second == nullptr)
            return std::string("Remote call '") + name + "' is not registered";
        RPCParameters parameters;
        // All fields before the parameters are whole bytes, so the offset divides evenly: an
        // unstamped call named "Move" takes 1 + 1 + 4 + 4 = 10 bytes and its input starts at byte
        // 10. The pointer leads into the packet itself, so it and the name are valid only during
        // the call.
        parameters.input =
            bits > 0 ? reinterpret_cast<uint8_t*>(const_cast<char*>(data)) + in.GetReadOffset() / 8 : nullptr;
        parameters.numberOfBitsOfData = bits;
        parameters.sender = sender;
        parameters.recipient = this;
        parameters.remoteTimestamp = stamp;
        parameters.functionName = name;
        found->second(&parameters);
        return std::string();
    }

    void AttachPlugin(PluginInterface2* plugin) override
    {
        if (plugin == nullptr || std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end())
            return;
        m_Plugins.push_back(plugin);
        // Set before OnAttach and, in DetachPlugin, cleared after OnDetach, so both hooks can
        // still reach the peer.
        plugin->SetRakPeerInterface(this);
        plugin->OnAttach();
    }
    void DetachPlugin(PluginInterface2* plugin) override
    {
        auto it = std::find(m_Plugins.begin(), m_Plugins.end(), plugin);
        if (it == m_Plugins.end())
            return;
        m_Plugins.erase(it);
        plugin->OnDetach();
        plugin->SetRakPeerInterface(nullptr);
    }

    // A raw datagram to any address (plug-ins use it), sent from the peer's own socket.
    bool SendRaw(const SystemAddress& target, const uint8_t* data, size_t length)
    {
        std::lock_guard<std::mutex> lock(m_HostMutex);
        return m_Host != nullptr && SendRawLocked(target, data, length);
    }

private:
    static bool IsCall(const Packet* p)
    {
        if (p->length >= 1 && p->data[0] == ID_RPC)
            return true;
        // A stamped call has its id behind ID_TIMESTAMP and the 8 stamp bytes, at index 9, hence
        // the minimum of 10 bytes.
        return p->length >= 10 && p->data[0] == ID_TIMESTAMP && p->data[9] == ID_RPC;
    }

    // Writes the optional stamp, ID_RPC, the name's length and bytes, a 32-bit parameter bit count
    // and then the bits. Fails on a null name or one that its length byte cannot express, before
    // anything is written.
    static bool WriteCall(BitStream& out, const char* name, const BitStream* parameters, const Time* stamp)
    {
        if (name == nullptr)
            return false;
        const size_t nameLength = std::strlen(name);
        if (nameLength > kMaxCallName)
            return false;
        if (stamp != nullptr)
        {
            out.Write(uint8_t(ID_TIMESTAMP));
            out.Write(*stamp);
        }
        out.Write(uint8_t(ID_RPC));
        out.Write(uint8_t(nameLength));
        out.Write(name, uint32_t(nameLength));
        const uint32_t bits = parameters != nullptr ? parameters->GetNumberOfBitsUsed() : 0;
        out.Write(bits);
        // The source is another stream's buffer, where a last partial byte holds its bits at the
        // top; `false` says so, while right alignment would take the wrong bits of that byte.
        if (bits > 0)
            out.WriteBits(parameters->GetData(), bits, false);
        return true;
    }

    // The pointer refers into m_Remotes and is good only while the host lock is held and the entry
    // exists.
    Remote* FindLocked(const SystemAddress& address)
    {
        for (auto& [peer, remote] : m_Remotes)
            if (remote.address == address)
                return &remote;
        return nullptr;
    }

    // Needs a non-null m_Host as well as the lock. It bypasses ENet's connections and counts as
    // sent only when the whole datagram was accepted.
    bool SendRawLocked(const SystemAddress& target, const uint8_t* data, size_t length)
    {
        ENetAddress address = ToEnetAddress(target);
        ENetBuffer buffer;
        buffer.data = const_cast<uint8_t*>(data);
        buffer.dataLength = length;
        return enet_socket_send(m_Host->socket, &address, &buffer, 1) == int(length);
    }

    // Copies the bytes, so callers may pass local arrays. It takes only the queue lock and can
    // therefore run inside a service; if allocation fails the message is dropped.
    void Queue(const SystemAddress& from, const RakNetGUID& guid, const uint8_t* data, size_t length)
    {
        Packet* p = AllocatePacket(unsigned(length));
        if (p == nullptr)
            return;
        p->systemAddress = from;
        p->guid = guid;
        if (length > 0)
            std::memcpy(p->data, data, length);
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Queue.push_back(p);
        m_QueueLength.store(m_Queue.size(), std::memory_order_release);
    }

    void QueueId(const Remote& remote, uint8_t id) { Queue(remote.address, remote.guid, &id, 1); }

    // ENet calls this for each datagram before parsing it; returning 1 consumes the datagram and 0
    // leaves it to ENet. It runs inside ServiceLocked with the host lock held, which is why the
    // pong goes out through SendRawLocked: SendRaw would lock the mutex a second time.
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*)
    {
        RakPeer* self = t_Servicing;
        if (self == nullptr)
            return 0;
        const uint8_t* d = host->receivedData;
        const size_t n = host->receivedDataLength;
        if (n < 3 || d[0] != kRawMark0 || d[1] != kRawMark1)
            return 0;
        const SystemAddress from = ToSystemAddress(host->receivedAddress);
        if (d[2] == kRawPing && n >= 11)
        {
            uint8_t answer[11] = {kRawMark0, kRawMark1, kRawPong};
            // Returned unchanged: the time is in the pinger's clock and has meaning only there.
            std::memcpy(answer + 3, d + 3, 8);
            self->SendRawLocked(from, answer, sizeof(answer));
        }
        else if (d[2] == kRawPong && n >= 11)
        {
            // Delivers ID_PONG and the clock value this peer sent, most significant byte first, so
            // subtracting it from GetTime gives the round trip.
            uint8_t pong[9] = {ID_PONG};
            std::memcpy(pong + 1, d + 3, 8);
            self->Queue(from, UNASSIGNED_RAKNET_GUID, pong, sizeof(pong));
        }
        else if (self->m_RawHandler)
            self->m_RawHandler(from, d + 2, n - 2);
        return 1;
    }

    // Alternates a short service under the lock with a wait of up to 2 ms outside it, which gives
    // senders their turn. m_Host needs no check, since Shutdown joins this thread before
    // destroying the host.
    void ServiceLoop()
    {
        while (m_Running)
        {
            ENetSocket socket;
            {
                std::lock_guard<std::mutex> lock(m_HostMutex);
                ServiceLocked(0);
                socket = m_Host->socket;
            }
            enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
            enet_socket_wait(socket, &condition, 2);
        }
    }

    // Handles events until ENet has none left; only the first call may wait for `timeout`.
    // t_Servicing is set for the whole run so Intercept can find this peer.
    void ServiceLocked(enet_uint32 timeout)
    {
        ENetEvent event;
        t_Servicing = this;
        // A service sends what is queued before it reads.
        m_SendPending = false;
        while (m_Host != nullptr && enet_host_service(m_Host, &event, timeout) > 0)
        {
            switch (event.type)
            {
                case ENET_EVENT_TYPE_CONNECT: OnConnect(event.peer); break;
                case ENET_EVENT_TYPE_RECEIVE:
                    OnReceive(event.peer, event.packet);
                    // A receive event passes ownership of the packet to this code; OnReceive
                    // copies what it keeps, so the packet can go at once.
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(event.peer, event.data); break;
                default: break;
            }
            timeout = 0;
        }
        t_Servicing = nullptr;
    }

    void OnConnect(ENetPeer* peer)
    {
        auto it = m_Remotes.find(peer);
        if (it == m_Remotes.end())
        {
            // An incoming connection: it counts once its admission request is granted.
            Remote& remote = m_Remotes[peer];
            remote.peer = peer;
            remote.address = ToSystemAddress(peer->address);
            return;
        }
        Remote& remote = it->second;
        // 19 fixed bytes and the password. Its length goes most significant byte first, so 300 is
        // written as 1 and 44.
        const size_t size = 1 + 8 + 8 + 2 + remote.password.size();
        ENetPacket* packet = enet_packet_create(nullptr, size, ENET_PACKET_FLAG_RELIABLE);
        packet->data[0] = kFrameAdmission;
        PutU64(packet->data + 1, m_Guid.g);
        PutU64(packet->data + 9, GetTime());
        packet->data[17] = uint8_t(remote.password.size() >> 8);
        packet->data[18] = uint8_t(remote.password.size());
        std::memcpy(packet->data + 19, remote.password.data(), remote.password.size());
        if (enet_peer_send(peer, 0, packet) != 0)
            enet_packet_destroy(packet);
        // Once connected the usual time-outs hold, whatever the connect attempts were.
        enet_peer_timeout(peer, 0, 0, 0);
    }

    // Decides an admission request; the order of the checks settles which refusal a client hears
    // when several apply. A ban comes first, then a duplicate, a full server and last the
    // password.
    uint8_t Admit(const Remote& candidate, const std::string& password)
    {
        if (m_Banned.count(candidate.address.binaryAddress) != 0)
            return ID_CONNECTION_BANNED;
        unsigned admitted = 0;
        for (auto& [peer, remote] : m_Remotes)
        {
            // The candidate is already in m_Remotes and must not count against itself; closing
            // remotes are skipped so a peer can return before its old connection has fully ended.
            if (&remote == &candidate || !remote.admitted || remote.quiet)
                continue;
            if (remote.guid == candidate.guid || remote.address == candidate.address)
                return ID_ALREADY_CONNECTED;
            // Only incoming connections use up the limit. With a limit of 2, a third client is
            // refused once two are admitted.
            admitted += remote.outgoing ? 0 : 1;
        }
        if (admitted >= m_MaxIncoming)
            return ID_NO_FREE_INCOMING_CONNECTIONS;
        if (password != m_Password)
            return ID_INVALID_PASSWORD;
        return ID_CONNECTION_REQUEST_ACCEPTED;
    }

    // Acts on a frame only in the state that expects it: a request on an incoming remote not yet
    // admitted, an answer on an outgoing one, application data after admission. Anything else is
    // ignored.
    void OnReceive(ENetPeer* peer, ENetPacket* packet)
    {
        auto it = m_Remotes.find(peer);
        if (it == m_Remotes.end() || packet->dataLength == 0)
            return;
        Remote& remote = it->second;
        const uint8_t* d = packet->data;
        const size_t n = packet->dataLength;
        if (d[0] == kFrameAdmission && !remote.outgoing && !remote.admitted && n >= 19)
        {
            const size_t passwordLength = (size_t(d[17]) << 8) | d[18];
            // The claimed password length must fit in the bytes that arrived, or the copy below
            // would read past the packet.
            if (19 + passwordLength > n)
                return;
            remote.guid.g = GetU64(d + 1);
            const Time now = GetTime();
            // Includes the request's travel time. A client clock of 1000 read at 5030 gives 4030,
            // so a later stamp of 1100 becomes 5130.
            remote.clockOffset = int64_t(now) - int64_t(GetU64(d + 9));
            const uint8_t result = Admit(remote, std::string(reinterpret_cast<const char*>(d + 19), passwordLength));
            ENetPacket* answer = enet_packet_create(nullptr, 1 + 1 + 8 + 8 + 8, ENET_PACKET_FLAG_RELIABLE);
            answer->data[0] = kFrameAnswer;
            answer->data[1] = result;
            PutU64(answer->data + 2, m_Guid.g);
            // The client's clock goes back as received, letting the client time the exchange
            // without remembering when it asked.
            std::memcpy(answer->data + 10, d + 9, 8);
            PutU64(answer->data + 18, now);
            if (enet_peer_send(peer, 0, answer) != 0)
                enet_packet_destroy(answer);
            if (result == ID_CONNECTION_REQUEST_ACCEPTED)
            {
                remote.admitted = true;
                QueueId(remote, ID_NEW_INCOMING_CONNECTION);
            }
            else
            {
                remote.quiet = true;
                // Waits until queued packets are delivered, so the refusal reaches the client; a
                // plain disconnect would discard it.
                enet_peer_disconnect_later(peer, kRefused);
            }
            enet_host_flush(m_Host);
            return;
        }
        if (d[0] == kFrameAnswer && remote.outgoing && !remote.admitted && n >= 26)
        {
            remote.guid.g = GetU64(d + 2);
            const int64_t sent = int64_t(GetU64(d + 10));
            const int64_t now = int64_t(GetTime());
            // Assumes the server read its clock midway between request and answer. Sent at 1000,
            // answered at 1040 and a server clock of 5020 give 1020 - 5020 = -4000, so a server
            // stamp of 5100 becomes 1100 here.
            remote.clockOffset = (sent + now) / 2 - int64_t(GetU64(d + 18));
            if (d[1] == ID_CONNECTION_REQUEST_ACCEPTED)
                remote.admitted = true;
            else
                remote.quiet = true;
            // The result byte is itself the message id the application receives. After a refusal
            // `quiet` is already set, so the disconnect that follows adds no second packet.
            QueueId(remote, d[1]);
            return;
        }
        if (d[0] != kFrameUser || !remote.admitted || n < 2)
            return;
        Packet* p = AllocatePacket(unsigned(n - 1));
        if (p == nullptr)
            return;
        p->systemAddress = remote.address;
        p->guid = remote.guid;
        std::memcpy(p->data, d + 1, n - 1);
        // Signed arithmetic, because the offset may be negative. Only a stamp at the very start of
        // the message is converted; the bytes after it stay as sent.
        if (p->length >= 9 && p->data[0] == ID_TIMESTAMP)
            PutU64(p->data + 1, uint64_t(int64_t(GetU64(p->data + 1)) + remote.clockOffset));
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Queue.push_back(p);
        m_QueueLength.store(m_Queue.size(), std::memory_order_release);
    }

    void OnDisconnect(ENetPeer* peer, enet_uint32 data)
    {
        auto it = m_Remotes.find(peer);
        if (it == m_Remotes.end())
            return;
        // A copy, since the address and GUID are still needed after the entry is erased.
        const Remote remote = it->second;
        m_Remotes.erase(it);
        if (remote.quiet)
            return;
        // An admitted remote yields a notification if the other side announced its leaving, else a
        // lost connection. An outgoing one that was never admitted reports a failed attempt, and
        // an incoming one ends without a packet.
        if (remote.admitted)
            QueueId(remote, data == kNotified ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST);
        else if (remote.outgoing)
            QueueId(remote, ID_CONNECTION_ATTEMPT_FAILED);
    }

public:
    // Raw datagrams of other kinds (0xFF 'K' then a kind byte other than ping or pong), for plug-ins.
    std::function<void(const SystemAddress&, const uint8_t*, size_t)> m_RawHandler;

private:
    mutable std::mutex m_HostMutex;
    std::mutex m_QueueMutex;
    ENetHost* m_Host = nullptr;
    std::thread m_Thread;
    // Atomic because the service loop reads it without a lock.
    std::atomic<bool> m_Running{false};
    bool m_Manual = false;
    // Messages queued in ENet since the last flush or service (under the host lock).
    bool m_SendPending = false;
    // ENet reuses its peer slots, so an entry must leave the map when its connection ends, or the
    // next connection in that slot would inherit its state.
    std::map<ENetPeer*, Remote> m_Remotes;
    std::deque<Packet*> m_Queue;
    std::map<std::string, RPCFunction> m_Calls;
    std::vector<PluginInterface2*> m_Plugins;
    // A statistic only, so relaxed ordering suffices; it orders no other data.
    std::atomic<uint64_t> m_MessageBytesSent{0};
    std::set<uint32_t> m_Banned;
    std::string m_Password;
    RakNetGUID m_Guid;
    SystemAddress m_OwnAddress;
    unsigned short m_MaxConnections = 0;
    // Starts at 0, so Admit refuses every incoming connection until SetMaximumIncomingConnections
    // is called.
    unsigned short m_MaxIncoming = 0;
    bool m_OccasionalPing = false;
};

} // namespace

RakPeerInterface* RakPeerInterface::GetInstance()
{
    // The caller owns the peer and ends it with DestroyInstance, whose delete also shuts it down
    // without waiting.
    return new RakPeer();
}

void RakPeerInterface::DestroyInstance(RakPeerInterface* peer)
{
    delete peer;
}

} // namespace RakNet
