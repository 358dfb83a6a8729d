#pragma once
// The game connection as the shop tests see it: the requests sent (as their headers' text) and the
// reply receivers registered and let go, in order, with an optional receive buffer for the replies'
// attached records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/NetMessage.h"
#include "game/player/ServerLink.h"

namespace shoptest
{
inline std::vector<std::string>& Sent()
{
    static std::vector<std::string> sent;
    return sent;
}
inline std::vector<std::string>& Receivers()
{
    static std::vector<std::string> receivers;
    return receivers;
}

inline void InstallServerLinkRecorder(game::ServerLink::RecvBufFn recvBuf)
{
    Sent().clear();
    Receivers().clear();
    game::ServerLink::Install([] { return true; },
                              [](game::NetMessage* msg, bool) {
                                  Sent().push_back(msg->msgBase.ToText());
                                  return true;
                              });
    game::ServerLink::InstallRegMsgReceiver(
        [](uint16_t cmd, KestoEngine::Object*) { Receivers().push_back("reg " + std::to_string(cmd)); });
    game::ServerLink::InstallReceiverExtras(
        [](uint16_t cmd, KestoEngine::Object*) { Receivers().push_back("dereg " + std::to_string(cmd)); }, recvBuf);
}

inline void UninstallServerLinkRecorder()
{
    game::ServerLink::Install(nullptr, nullptr);
    game::ServerLink::InstallRegMsgReceiver(nullptr);
    game::ServerLink::InstallReceiverExtras(nullptr, nullptr);
}
} // namespace shoptest
