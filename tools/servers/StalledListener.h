#pragma once
// A TCP listener on 127.0.0.1 that never accepts and whose queue of finished handshakes is full,
// so a client's connect to it neither succeeds nor is refused: the client's handshake packets are
// dropped and its connect stays pending until the client gives up. Never listens on any other
// address.
#include <vector>

namespace servers
{
class StalledListener
{
public:
    // port 0: the system picks one. Listening() is false when the port could not be bound or the
    // queue could not be filled.
    explicit StalledListener(int port = 0);
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    bool Listening() const { return m_Stalled; }
    int Port() const { return m_Port; }

private:
    int m_Listener = -1;
    int m_Port = 0;
    bool m_Stalled = false;
    std::vector<int> m_Fillers; // our own connections that fill the queue
};
} // namespace servers
