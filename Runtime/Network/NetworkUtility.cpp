/*
 * Measures round-trip times with a single ICMP echo, collects the device's IPv4 addresses and
 * resolves host names. PingThreadMain runs PingImpl on a Ping, whose mutex guards the result while
 * another thread polls it. The socket calls and the interface listing go through replaceable
 * sources, so the same logic also runs without the real device. Failures are logged and otherwise
 * show only in the values left behind: a time of -1, a count of 0 or an address that is still 0.
 */
#include "Runtime/Network/NetworkUtility.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/raknet/GetTime.h"
#include "stand-ins/raknet/RakNetTypes.h"
#include "stand-ins/raknet/SocketLayer.h"

Ping::Ping(const std::string& ip) : m_IP(ip) {}

int Ping::GetTime()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Time;
}

bool Ping::GetIsDone()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_IsDone;
}

std::string Ping::GetIP()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_IP;
}

// Both fields change under one lock, so a holder that sees GetIsDone return true reads the final
// time from GetTime.
void Ping::SetResult(int time, bool done)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Time = time;
    m_IsDone = done;
}

int Ping::GetRefCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_RefCount;
}

// The mutex is a member, so it has to be unlocked before the delete. The decision rests on the
// count read under the lock: from 2, the first call leaves 1 and the second reaches 0 and destroys
// the record, whichever thread makes it.
void Ping::Release()
{
    m_Mutex.Lock();
    const bool last = --m_RefCount == 0;
    m_Mutex.Unlock();
    if (last)
        delete this;
}

namespace
{
class SystemPingSocket : public PingSocket
{
public:
    int Open() override { return socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP); }
    int SetReceiveTimeout(int s, int seconds) override
    {
        timeval timeout = {};
        timeout.tv_sec = seconds;
        return setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    // Connecting a datagram socket sends nothing; it fixes the peer, which is why Send and Receive
    // carry no address. The address must already be in network byte order, as inet_addr returns
    // it.
    int Connect(int s, uint32_t binaryAddress) override
    {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = binaryAddress;
        address.sin_port = 0;
        return connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    }
    ssize_t Send(int s, const void* data, size_t length) override { return send(s, data, length, 0); }
    ssize_t Receive(int s, void* data, size_t length) override { return recv(s, data, length, 0); }
    int Close(int s) override { return close(s); }
};
} // namespace

PingSocket& GetSystemPingSocket()
{
    static SystemPingSocket socket;
    return socket;
}

uint16_t makeChecksum(uint16_t* data, int length)
{
    uint32_t sum = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    int i = 0;
    for (; i + 1 < length; i += 2)
    {
        uint16_t word;
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if (i < length)
        sum += bytes[i];
    // The first fold can itself carry, hence the second: 0x1FFFF becomes 0x10000, then 0x10001,
    // whose low half 0x0001 is inverted to 0xFFFE.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return uint16_t(~sum);
}

void BuildEchoRequest(unsigned char packet[64])
{
    std::memset(packet, 0, 64);
    packet[0] = 8;
    std::memset(packet + 8, 'X', 56);
    uint16_t words[32];
    std::memcpy(words, packet, 64);
    const uint16_t checksum = makeChecksum(words, 64);
    // The checksum field had to be zero while it was summed. On a little-endian machine the words
    // are 0x0008 and 28 times 0x5858, which add up to 0x9A9A8, fold to 0xA9B1 and invert to
    // 0x564E.
    std::memcpy(packet + 2, &checksum, 2);
}

void PingImpl(Ping* ping)
{
    PingImpl(ping, GetSystemPingSocket());
}

// Uses up one reference: each path out releases exactly once and must not touch the record
// afterwards. A failure before the receive leaves -1 and not done, while a receive error or
// timeout ends as -1 and done.
void PingImpl(Ping* ping, PingSocket& socket)
{
    ping->SetResult(-1, false);
    const std::string ip = ping->GetIP();
    if (ip.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        ping->Release();
        return;
    }
    const int s = socket.Open();
    if (s < 0)
    {
        perror("Ping: Error creating socket");
        ping->Release();
        return;
    }
    // Without a timeout the receive could block forever on a host that does not answer, and the
    // thread would never finish.
    if (socket.SetReceiveTimeout(s, 1) < 0)
    {
        perror("Ping: Error setting socket options");
        socket.Close(s);
        ping->Release();
        return;
    }
    if (socket.Connect(s, inet_addr(ip.c_str())) < 0)
    {
        perror("Ping: Error during connect");
        socket.Close(s);
        ping->Release();
        return;
    }
    unsigned char request[64];
    BuildEchoRequest(request);
    const RakNet::Time sent = RakNet::GetTimeMS();
    if (socket.Send(s, request, sizeof(request)) != ssize_t(sizeof(request)))
    {
        perror("Ping: Error sending ICMP packet");
        socket.Close(s);
        ping->Release();
        return;
    }
    unsigned char reply[64];
    const ssize_t received = socket.Receive(s, reply, sizeof(reply));
    int time = -1;
    if (received < 0)
        perror("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    else if (received == 0)
    {
        printf_console("Ping: Nothing to receive\n");
        socket.Close(s);
        ping->Release();
        return;
    }
    else
        time = int(RakNet::GetTimeMS() - sent);
    if (socket.Close(s) < 0)
        perror("Ping: Error closing socket");
    ping->SetResult(time, true);
    ping->Release();
}

void* PingThreadMain(void* ping)
{
    PingImpl(static_cast<Ping*>(ping));
    return nullptr;
}

namespace
{
const InterfaceSource kSystemInterfaces = {&getifaddrs, &freeifaddrs};
std::atomic<const InterfaceSource*> s_Interfaces{&kSystemInterfaces};
} // namespace

void SetInterfaceSource(const InterfaceSource* source)
{
    s_Interfaces = source != nullptr ? source : &kSystemInterfaces;
}

int GetIPs(char ips[10][16])
{
    std::memset(ips, 0, 10 * 16);
    ifaddrs* interfaces = nullptr;
    const InterfaceSource* source = s_Interfaces.load();
    if (source->list(&interfaces) != 0)
    {
        perror("Error getting interface addresses");
        return 0;
    }
    // The addresses are copied out as text, so the list can be released right after.
    const int count = GetIPs(interfaces, ips);
    source->release(interfaces);
    return count;
}

int GetIPs(const ifaddrs* interfaces, char ips[10][16])
{
    std::memset(ips, 0, 10 * 16);
    int count = 0;
    for (const ifaddrs* i = interfaces; i != nullptr && count < 10; i = i->ifa_next)
    {
        // getifaddrs may list an interface with a null address, so that test has to come before
        // the family is read.
        if ((i->ifa_flags & IFF_UP) == 0 || i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET)
            continue;
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, ips[count], 16) == nullptr)
        {
            printf_console("%s: inet_ntop failed!\n", i->ifa_name != nullptr ? i->ifa_name : "");
            std::memset(ips[count], 0, 16);
            continue;
        }
        if (std::strcmp(ips[count], "127.0.0.1") == 0)
        {
            std::memset(ips[count], 0, 16);
            continue;
        }
        // A slot is taken only here. Skipped addresses were zeroed again, so the entries from
        // count on stay empty strings.
        count++;
    }
    return count;
}

// A binary address of 0 marks an unresolved one, so an address that was set earlier is kept and
// costs no lookup.
void ResolveAddress(RakNet::SystemAddress& address, const char* host, const char* errorText)
{
    if (address.binaryAddress != 0)
        return;
    char ip[16];
    if (!RakNet::SocketLayer::DomainNameToIP(host, ip))
    {
        ErrorString(errorText);
        return;
    }
    address.SetBinaryAddress(ip);
}
