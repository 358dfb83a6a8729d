#pragma once
// Helpers of the multiplayer layer that stand apart from the packet flow: one ICMP echo
// measurement (a Ping record the ping thread fills), the device's IPv4 addresses and the lookup of
// a server's host name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "Runtime/Threads/Mutex.h"

struct ifaddrs;

namespace RakNet
{
struct SystemAddress;
}

// One round-trip measurement, shared by the main thread and the ping thread. It starts with two
// references (the queue, later the ping thread, and the script holder); the last Release destroys it.
class Ping
{
public:
    explicit Ping(const std::string& ip);

    int GetTime();
    bool GetIsDone();
    std::string GetIP();
    void SetResult(int time, bool done);
    void Release();
    int GetRefCount();

private:
    ~Ping() = default;

    int m_Time = -1;
    bool m_IsDone = false;
    std::string m_IP;
    int m_RefCount = 2;
    Mutex m_Mutex;
};

// The socket calls the ping thread makes; the system's ICMP datagram socket by default, another
// implementation where the kernel refuses those sockets.
class PingSocket
{
public:
    virtual ~PingSocket() = default;
    // A descriptor, or -1 with errno set.
    virtual int Open() = 0;
    virtual int SetReceiveTimeout(int socket, int seconds) = 0;
    virtual int Connect(int socket, uint32_t binaryAddress) = 0;
    virtual ssize_t Send(int socket, const void* data, size_t length) = 0;
    virtual ssize_t Receive(int socket, void* data, size_t length) = 0;
    virtual int Close(int socket) = 0;
};

PingSocket& GetSystemPingSocket();

// The ping thread's body over the system socket, and over `socket`.
void PingImpl(Ping* ping);
void PingImpl(Ping* ping, PingSocket& socket);
// A thread entry running PingImpl on a Ping*.
void* PingThreadMain(void* ping);

// The Internet checksum (one's-complement sum of 16-bit words in memory order) over `length` bytes.
uint16_t makeChecksum(uint16_t* data, int length);
// The 64-byte echo request: type 8, code 0, the checksum, identifier and sequence 0, 56 'X'.
void BuildEchoRequest(unsigned char packet[64]);

// Up to 10 dotted IPv4 addresses of this device, loopback left out; their count.
int GetIPs(char ips[10][16]);
// The same over an interface list (the one getifaddrs returns).
int GetIPs(const ifaddrs* interfaces, char ips[10][16]);
// Where GetIPs(ips) reads the device's interfaces: getifaddrs and freeifaddrs, unless a test world
// stands in for the device with interfaces of its own (such as a loopback address of the world's,
// on a machine whose only interface is loopback). Null: the system's again.
struct InterfaceSource
{
    int (*list)(ifaddrs** interfaces);
    void (*release)(ifaddrs* interfaces);
};
void SetInterfaceSource(const InterfaceSource* source);

// Resolves `host` into `address` when its binary address is still 0; reports `errorText` when the
// lookup fails (the address stays 0). The port is left alone.
void ResolveAddress(RakNet::SystemAddress& address, const char* host, const char* errorText);
