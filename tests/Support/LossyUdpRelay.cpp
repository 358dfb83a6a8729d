/*
 * Runs a background thread that carries datagrams between two loopback sockets and disturbs some
 * of them on the way. The constructor fills in State and starts the thread last; Run then polls
 * both sockets, draws a fate for each datagram, and either sends it at once or parks it in a queue
 * ordered by due time. While the thread runs, the owner reaches it through the atomic stop flag
 * and counters.
 */
#include "tests/Support/LossyUdpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace
{
// Binding to port 0 lets the kernel pick a free port, so relays running side by side don't
// collide; PortOf reads the choice back.
int BoundLoopbackSocket()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    return fd;
}

uint16_t PortOf(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}
} // namespace

struct LossyUdpRelay::State
{
    LossyUdpRelayOptions options;
    int front = -1; // the client's side
    int back = -1;  // the target's side
    sockaddr_in target{};
    sockaddr_in client{};
    bool haveClient = false;
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> dropped{0};
    std::atomic<uint64_t> forwarded{0};
    std::thread thread;

    // A datagram waiting for its due time. It owns a copy of the bytes because the receive buffer
    // is reused, and keeps the address chosen on arrival even if the client changes meanwhile.
    struct Held
    {
        int fd;
        sockaddr_in to;
        std::vector<uint8_t> bytes;
    };

    void Run()
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration<double>(options.maxSeconds);
        std::mt19937 random(options.seed);
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        // A multimap, since two datagrams may fall due at the same instant. Whatever is still held
        // when the loop ends is not sent.
        std::multimap<Clock::time_point, Held> held;
        uint64_t seen = 0;
        bool mustPass[2] = {false, false};
        uint8_t buffer[65536];
        while (!stop && Clock::now() < end && seen < options.maxDatagrams)
        {
            // The 1 ms timeout keeps the loop turning without traffic, so held datagrams leave
            // close to their due time and stop is noticed.
            pollfd fds[2] = {{front, POLLIN, 0}, {back, POLLIN, 0}};
            poll(fds, 2, 1);
            for (int i = 0; i < 2; ++i)
            {
                if (!(fds[i].revents & POLLIN))
                    continue;
                sockaddr_in from{};
                socklen_t n = sizeof(from);
                const ssize_t got =
                    recvfrom(fds[i].fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &n);
                if (got <= 0)
                    continue;
                ++seen;
                if (i == 0)
                {
                    // The latest sender on the front socket becomes the client. Until there is
                    // one, datagrams from the target have no destination and are skipped without
                    // counting as dropped.
                    client = from;
                    haveClient = true;
                }
                else if (!haveClient)
                    continue;
                const int outFd = i == 0 ? back : front;
                const sockaddr_in to = i == 0 ? target : client;
                // Draws lie in [0, 1): with a dropRate of 0.25, a draw of 0.1 drops the datagram
                // unless an earlier drop set mustPass for this direction.
                if (draw(random) < options.dropRate && !mustPass[i])
                {
                    if (options.passEachWayAfterADrop)
                        mustPass[0] = mustPass[1] = true;
                    ++dropped;
                    continue;
                }
                mustPass[i] = false;
                const int copies = draw(random) < options.duplicateRate ? 2 : 1;
                // Each copy draws its own delay, so a duplicate may arrive well after its twin.
                for (int c = 0; c < copies; ++c)
                {
                    Held h{outFd, to, std::vector<uint8_t>(buffer, buffer + got)};
                    if (draw(random) < options.delayRate)
                    {
                        // With maxDelayMs at 20 the remainder is 0..19 and the delay 1..20 ms;
                        // maxDelayMs must be above zero whenever delayRate is.
                        const auto delay = std::chrono::milliseconds(1 + random() % options.maxDelayMs);
                        held.emplace(Clock::now() + delay, std::move(h));
                    }
                    else
                        Send(h);
                }
            }
            const auto now = Clock::now();
            while (!held.empty() && held.begin()->first <= now)
            {
                Send(held.begin()->second);
                held.erase(held.begin());
            }
        }
    }

    void Send(const Held& h)
    {
        sendto(h.fd, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to), sizeof(h.to));
        // Counts sends, so a duplicated datagram adds 2 and a held one adds nothing until it
        // leaves.
        ++forwarded;
    }
};

LossyUdpRelay::LossyUdpRelay(uint16_t targetPort, const LossyUdpRelayOptions& options)
    : m_State(std::make_unique<State>())
{
    m_State->options = options;
    m_State->front = BoundLoopbackSocket();
    m_State->back = BoundLoopbackSocket();
    m_State->target.sin_family = AF_INET;
    m_State->target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_State->target.sin_port = htons(targetPort);
    // The thread uses a raw pointer to State, which stays valid because the destructor joins
    // before State is freed.
    m_State->thread = std::thread([state = m_State.get()] { state->Run(); });
}

LossyUdpRelay::~LossyUdpRelay()
{
    m_State->stop = true;
    m_State->thread.join();
    // Closed only after the join, so the thread never polls or sends on a closed descriptor.
    close(m_State->front);
    close(m_State->back);
}

uint16_t LossyUdpRelay::Port() const
{
    return PortOf(m_State->front);
}

uint64_t LossyUdpRelay::Dropped() const
{
    return m_State->dropped;
}

uint64_t LossyUdpRelay::Forwarded() const
{
    return m_State->forwarded;
}
