// Until the connection procedure (probe, bounded connect, retries, the wait for the session key)
// is built, asking for a connection is logged and leaves the manager unconnected.
#include <string>

#include "game/network/NetworkManager.h"
#include "scripting-api/services/Debug.h"

namespace game
{
void NetworkManager::CreateTcpClientAndLogin(eLoginMode loginMode, int32_t retryPopcount, bool bResetRetryCnt)
{
    if (bResetRetryCnt)
        m_nReconnectCount = 0;
    KestoEngine::Debug::Log(brask::String::New("No connection procedure: login mode " +
                                               std::to_string(static_cast<int32_t>(loginMode)) + ", " +
                                               std::to_string(retryPopcount) + " retries"));
}
} // namespace game
