#pragma once
// A listener on 127.0.0.1 for the socket tests: accepts when asked, within a generous wait.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace sockettests
{
constexpr int kGenerousMilliseconds = 10000;

// A listener on 127.0.0.1 that accepts when asked.
class Listener
{
public:
    Listener()
    {
        m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_Fd, 8);
        getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_Fd); }
    int Port() const { return m_Port; }
    // The next connection, or -1 when none comes within the generous wait.
    int Accept()
    {
        pollfd wait{m_Fd, POLLIN, 0};
        int ready;
        do // the collector's signals interrupt waits
            ready = poll(&wait, 1, kGenerousMilliseconds);
        while (ready < 0 && errno == EINTR);
        if (ready != 1)
            return -1;
        return accept(m_Fd, nullptr, nullptr);
    }

private:
    int m_Fd = -1;
    int m_Port = 0;
};

// A port with nothing listening on it.
inline int ClosedPort()
{
    Listener gone;
    return gone.Port();
}

} // namespace sockettests
