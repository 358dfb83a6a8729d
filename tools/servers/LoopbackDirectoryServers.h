#pragma once
// The directory services of the multiplayer layer, on 127.0.0.1 at a port the system picks, each on
// a thread of its own (bounded like the NAT services).
//
// LoopbackMasterServer: one table per game type. A row update (76) without a row id adds a row and
// answers 200 with its id, with one updates that row; a query (75) answers 78 with the table (the
// server's four columns, the host's eight cells, a tag), or 79 for an unknown game type; a removal
// (77) drops the row. On request it answers the next update or query with a redirect (201) instead,
// and greets every new connection with a text (202).
//
// LoopbackConnectionTester: on 253 (then the port to test) it connects back to 127.0.0.1 at that
// port, or answers 254 when told so; on a NAT type request it answers 108 with the type it was set.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/servers/LoopbackNatServers.h"

class LoopbackMasterServer
{
public:
    explicit LoopbackMasterServer(const LoopbackServiceOptions& options = {});
    ~LoopbackMasterServer();
    uint16_t Port() const;
    // The next update or query is answered with 201: these ports on 127.0.0.1.
    void SetRedirect(uint16_t masterPort, uint16_t facilitatorPort);
    void SetGreeting(const std::string& text);
    int Updates() const;
    int Queries() const;
    int Removals() const;
    int Rows(const std::string& gameType) const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

class LoopbackConnectionTester
{
public:
    explicit LoopbackConnectionTester(const LoopbackServiceOptions& options = {});
    ~LoopbackConnectionTester();
    uint16_t Port() const;
    // Answer 253 with 254 instead of connecting back.
    void SetAnswerInstead(bool answer);
    void SetNatType(int type);
    // The port of the last test request.
    int RequestedPort() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};
