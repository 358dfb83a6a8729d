#include "tools/servers/StalledListener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace servers
{
namespace
{
sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// How long a filler's handshake may take before the queue counts as full. On loopback a
// handshake the kernel takes completes inside connect; one it drops never completes.
constexpr int kHandshakeMilliseconds = 500;
// With a backlog of 0 the queue holds one connection; a few more fillers cover other kernels.
constexpr int kMaxFillers = 8;
} // namespace

StalledListener::StalledListener(int port)
{
    m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Listener < 0)
        return;
    const int on = 1;
    setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = Loopback(port);
    socklen_t length = sizeof address;
    if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_Listener, 0) != 0 ||
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_Port = ntohs(address.sin_port);
    const sockaddr_in target = Loopback(m_Port);
    for (int i = 0; i < kMaxFillers && !m_Stalled; ++i)
    {
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (filler < 0)
            return;
        m_Fillers.push_back(filler);
        if (connect(filler, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
            continue;
        if (errno != EINPROGRESS)
            return;
        pollfd wait{filler, POLLOUT, 0};
        m_Stalled = poll(&wait, 1, kHandshakeMilliseconds) == 0;
    }
}

StalledListener::~StalledListener()
{
    for (int filler : m_Fillers)
        close(filler);
    if (m_Listener >= 0)
        close(m_Listener);
}
} // namespace servers
