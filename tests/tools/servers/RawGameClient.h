#pragma once
// A client of the loopback game server that speaks the protocol with nothing but sockets and the
// cipher's streams: it enciphers and splits frames by hand, and re-keys on SC_ENCRYPTION.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Runtime/Utilities/Base64.h"
#include "game/core/Cipher.h"
#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace rawgame
{
using servers::FrameBytes;

constexpr uint16_t kScEncryption = 50003;
constexpr int kGenerousMilliseconds = 10000;

// A frame as the client read it, deciphered, whole (header included).
struct Frame
{
    uint16_t id;
    FrameBytes bytes;
};

// A client that speaks the protocol with nothing but sockets and the cipher's streams.
class RawClient
{
public:
    // Connected to host:port, host a dotted IPv4 address.
    explicit RawClient(int port, const std::string& host = "127.0.0.1")
        : m_Write(game::Cipher::Keys().write), m_Read(game::Cipher::Keys().read)
    {
        m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        m_Connected = inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1 &&
                      connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(m_Fd); }
    bool Connected() const { return m_Connected; }

    void Send(FrameBytes frame)
    {
        m_Write.codeBlock(frame.data(), frame.data(), frame.size());
        ASSERT_EQ(static_cast<ssize_t>(frame.size()), send(m_Fd, frame.data(), frame.size(), MSG_NOSIGNAL));
    }
    // The next frame, deciphered; an SC_ENCRYPTION re-keys both streams when its key decodes.
    // False at the end of the stream or when nothing comes within the generous wait.
    bool Next(Frame& out)
    {
        while (!Whole())
        {
            // The collector's signals (the server's thread collects too) interrupt waits.
            pollfd wait{m_Fd, POLLIN, 0};
            const int ready = poll(&wait, 1, kGenerousMilliseconds);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready != 1)
                return false;
            uint8_t chunk[4096];
            const ssize_t n = recv(m_Fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            ++m_Reads;
            m_Read.codeBlock(chunk, chunk, static_cast<size_t>(n));
            m_Pending.insert(m_Pending.end(), chunk, chunk + n);
        }
        const size_t size = SizeOf();
        out.id = static_cast<uint16_t>(m_Pending[0] | m_Pending[1] << 8);
        out.bytes.assign(m_Pending.begin(), m_Pending.begin() + static_cast<long>(size));
        m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<long>(size));
        if (out.id == kScEncryption)
        {
            std::vector<uint8_t> key;
            const std::string text(out.bytes.begin() + 10, out.bytes.end());
            if (Base64Decode(text, key) && !key.empty())
            {
                m_Write = game::XRC4(std::span<const uint8_t>(key));
                m_Read = game::XRC4(std::span<const uint8_t>(key));
            }
        }
        return true;
    }
    std::vector<uint16_t> NextIds(size_t count)
    {
        std::vector<uint16_t> ids;
        Frame f;
        while (ids.size() < count && Next(f))
            ids.push_back(f.id);
        return ids;
    }
    int Reads() const { return m_Reads; }

private:
    size_t SizeOf() const
    {
        return static_cast<size_t>(m_Pending[2] | m_Pending[3] << 8 | m_Pending[4] << 16 | m_Pending[5] << 24);
    }
    bool Whole() const { return m_Pending.size() >= 6 && m_Pending.size() >= SizeOf(); }

    int m_Fd = -1;
    bool m_Connected = false;
    game::XRC4 m_Write;
    game::XRC4 m_Read;
    std::vector<uint8_t> m_Pending;
    int m_Reads = 0;
};

// The replies to one request: the frames that come before the answer of a ping sent behind it
// (timestamp `++pings`), each as `describe` reads it, joined by " | ".
template <class Describe>
std::string RepliesTo(RawClient& client, const FrameBytes& request, int64_t& pings, Describe describe)
{
    constexpr uint16_t kCsPing = 50001, kScPing = 50002;
    client.Send(request);
    FrameBytes ping{kCsPing & 0xff, kCsPing >> 8, 14, 0, 0, 0};
    const int64_t stamp = ++pings;
    for (int i = 0; i < 8; ++i)
        ping.push_back(static_cast<uint8_t>(static_cast<uint64_t>(stamp) >> (8 * i)));
    client.Send(ping);
    std::string text;
    Frame f;
    while (client.Next(f) && f.id != kScPing)
        text += (text.empty() ? "" : " | ") + describe(f.bytes);
    return text;
}

} // namespace rawgame
