#pragma once
// The transport's peer: one UDP endpoint that connects to and accepts other peers of this project,
// sends messages with a priority, a reliability and an ordering channel, runs remote calls
// registered by name, and hands received messages to the application as packets (message id in
// the first byte). The peer is created by GetInstance and destroyed by DestroyInstance; nothing opens
// a socket before Startup (or Connect, which starts a one-connection client when needed).
//
// A started peer services its socket on a thread of its own; a peer told SetManualPump(true) before
// it starts is serviced only by Pump, which tests use to step both ends themselves.
//
// Beyond the common operations the peer carries three the engine relies on: ReceiveIgnoreRPC (remote
// calls come out as ID_RPC packets instead of running), HandleRPCPacket (runs such a packet, with an
// error text as result) and the RPC variant that wraps a call for the relay proxy (a proxy message
// type and the final target's address before the call).
#include <atomic>
#include <cstddef>
#include <string>

#include "stand-ins/raknet/RakNetTypes.h"

namespace RakNet
{
class PluginInterface2;

enum class ConnectionState
{
    Pending,
    Connecting,
    Connected,
    Disconnecting,
    SilentlyDisconnecting,
    Disconnected,
    NotConnected
};

class RakPeerInterface
{
public:
    static RakPeerInterface* GetInstance();
    static void DestroyInstance(RakPeerInterface* peer);
    virtual ~RakPeerInterface() = default;

    virtual void SetManualPump(bool manual) = 0;
    virtual bool Startup(unsigned short maxConnections, int threadSleepTimer, const SocketDescriptor* descriptors,
                         unsigned descriptorCount) = 0;
    virtual bool IsActive() const = 0;
    virtual void Shutdown(unsigned blockDurationMs, unsigned char orderingChannel = 0,
                          PacketPriority priority = LOW_PRIORITY) = 0;
    // Services the socket once, waiting up to `waitMs` for traffic (manual pump only).
    virtual void Pump(unsigned waitMs = 0) = 0;

    virtual void SetMaximumIncomingConnections(unsigned short count) = 0;
    virtual unsigned short GetMaximumIncomingConnections() const = 0;
    virtual void SetIncomingPassword(const char* password, int length) = 0;
    virtual void GetIncomingPassword(char* password, int* length) = 0;
    virtual void DisableSecurity() = 0;
    virtual void AddToBanList(const char* ip) = 0;
    virtual void SetOccasionalPing(bool doPing) = 0;

    virtual bool Connect(const char* host, unsigned short port, const char* password, int passwordLength,
                         unsigned socketIndex = 0, unsigned sendConnectionAttemptCount = 12,
                         unsigned timeBetweenSendConnectionAttemptsMs = 500, Time timeoutTime = 0) = 0;
    virtual void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                                 unsigned char orderingChannel = 0, PacketPriority priority = LOW_PRIORITY) = 0;
    virtual ConnectionState GetConnectionState(const SystemAddress& address) = 0;
    virtual bool IsConnected(const SystemAddress& address, bool includeInProgress = false,
                             bool includeDisconnecting = false) = 0;
    virtual unsigned short NumberOfConnections() = 0;
    // This peer's own address (for the unassigned address), or the address `address` knows it by.
    virtual SystemAddress GetInternalID(const SystemAddress& address = UNASSIGNED_SYSTEM_ADDRESS) = 0;
    virtual RakNetGUID GetMyGUID() = 0;
    virtual RakNetGUID GetGuidFromSystemAddress(const SystemAddress& address) = 0;
    virtual int GetAveragePing(const SystemAddress& address) = 0;
    // An unconnected ping: a started peer at host:port answers with ID_PONG.
    virtual bool Ping(const char* host, unsigned short port, bool onlyReplyOnAcceptingConnections) = 0;

    virtual bool Send(const char* data, int length, PacketPriority priority, PacketReliability reliability,
                      char orderingChannel, const SystemAddress& target, bool broadcast) = 0;
    virtual bool Send(const BitStream* stream, PacketPriority priority, PacketReliability reliability,
                      char orderingChannel, const SystemAddress& target, bool broadcast) = 0;
    // Sends queue their messages; the socket's next service sends them, or Flush at once. The
    // application flushes once at the end of its network tick, so the messages of a tick leave
    // packed into as few datagrams as the connection allows.
    virtual void Flush() = 0;
    // The next packet, running remote calls on the way (they never come out).
    virtual Packet* Receive() = 0;
    // The next packet, remote calls included as ID_RPC packets.
    virtual Packet* ReceiveIgnoreRPC() = 0;
    virtual void DeallocatePacket(Packet* packet) = 0;
    // Puts a packet at the front of the receive queue (plug-ins and tests).
    virtual void PushBackPacket(Packet* packet, bool pushAtHead) = 0;
    virtual Packet* AllocatePacket(unsigned dataSize) = 0;

    virtual void RegisterAsRemoteProcedureCall(const char* name, RPCFunction function) = 0;
    virtual void UnregisterAsRemoteProcedureCall(const char* name) = 0;
    // Sends a call of a registered name; with `includedTimestamp` the call carries that time.
    virtual bool RPC(const char* name, const BitStream* parameters, PacketPriority priority,
                     PacketReliability reliability, char orderingChannel, const SystemAddress& target, bool broadcast,
                     const Time* includedTimestamp, BitStream* replyFromTarget) = 0;
    // The same call addressed to the relay proxy at `target`: the message is `proxyType`,
    // `finalTarget`, then the call as RPC would send it.
    virtual bool RPC(const char* name, const BitStream* parameters, PacketPriority priority,
                     PacketReliability reliability, char orderingChannel, const SystemAddress& target, bool broadcast,
                     const Time* includedTimestamp, BitStream* replyFromTarget, unsigned char proxyType,
                     const SystemAddress& finalTarget) = 0;
    // Runs an ID_RPC packet (time-stamp prefix allowed) from `sender`; an error text, or empty.
    virtual std::string HandleRPCPacket(const char* data, int length, const SystemAddress& sender) = 0;

    // Bytes of application messages handed to connections so far (each target counted), as the
    // transport's statistics report them.
    virtual uint64_t GetMessageBytesSent() const = 0;

    virtual void AttachPlugin(PluginInterface2* plugin) = 0;
    virtual void DetachPlugin(PluginInterface2* plugin) = 0;

    // True while the peer has no socket and no packet waiting: what an idle frame update checks
    // first, without a lock, a call through the table or a system call.
    bool IsIdle() const
    {
        return !m_Active.load(std::memory_order_acquire) && m_QueueLength.load(std::memory_order_acquire) == 0;
    }

protected:
    // Kept by the implementation: set while a socket is open, and the receive queue's length.
    std::atomic<bool> m_Active{false};
    std::atomic<size_t> m_QueueLength{0};
};

// A plug-in sees every packet before the application and may keep it.
class PluginInterface2
{
public:
    enum class Result
    {
        ContinueProcessing,
        StopProcessingAndDeallocate,
        StopProcessing
    };
    virtual ~PluginInterface2() = default;
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual Result OnReceive(Packet*) { return Result::ContinueProcessing; }
    RakPeerInterface* GetRakPeerInterface() const { return m_Peer; }
    void SetRakPeerInterface(RakPeerInterface* peer) { m_Peer = peer; }

private:
    RakPeerInterface* m_Peer = nullptr;
};

} // namespace RakNet
