#pragma once
// The loopback notice service for tests of the game's notice callers: the settings point the
// notice module at it (plain http), the device id answers at once, and the requests the game made
// are read back from what arrived. Nothing is shown unless a test scripts "/init".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/servers/LoopbackPlatformHost.h"

namespace testsupport
{
class NoticeService
{
public:
    struct Request
    {
        int showType = 0;
        std::string action, additionalInfo, uidCheckMsg;
    };

    NoticeService();
    ~NoticeService();

    // The notice requests that arrived since the last Forget, in order.
    std::vector<Request> Requests() const;
    void Forget();
    // Polls the connections and runs the main loop until no notice request is under way (its
    // result went out), for at most 10 s of wall time.
    static bool Settle();
    servers::LoopbackPlatformHost& Host() { return *m_Host; }

private:
    std::unique_ptr<servers::LoopbackPlatformHost> m_Host;
    size_t m_Seen = 0;
};
} // namespace testsupport
