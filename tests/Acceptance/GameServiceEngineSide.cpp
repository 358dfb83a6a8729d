#include "tests/Acceptance/GameServiceEngineSide.h"

#include <cstdio>
#include <memory>

#include "game/messages/NetMessage.h" // MSG_COMMAND
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/scenes/AttributionTracker.h"
#include "scripting-api/social/Social.h"
#include "tools/servers/LoopbackGameServer.h"

namespace serviceaccept
{
namespace
{
std::unique_ptr<servers::LoopbackGameServer>& Server()
{
    static std::unique_ptr<servers::LoopbackGameServer> server;
    return server;
}
} // namespace

std::vector<std::string> Requests()
{
    std::vector<std::string> lines;
    for (const social::Request& r : social::Service().requests)
    {
        if (r.op == "ShowBanner")
            lines.push_back(std::string("ShowBanner ") + (r.value ? "true" : "false"));
        else if (r.op == "ReportProgress")
        {
            char progress[32];
            std::snprintf(progress, sizeof progress, "%.1f", r.progress);
            lines.push_back("ReportProgress " + r.id + " " + progress);
        }
        else if (r.op == "ReportScore")
            lines.push_back("ReportScore " + r.id + " " + std::to_string(r.score));
        else
            lines.push_back(r.op);
    }
    return lines;
}

bool SignedIn()
{
    return social::Service().authenticated;
}

std::vector<std::string> TrackerCalls()
{
    game::RecordingTracker* tracker = game::TrackerRecorder();
    return tracker != nullptr ? tracker->calls : std::vector<std::string>{};
}

bool LogInAtLevel(uint16_t homeLevel)
{
    Server().reset();
    Server() = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort);
    if (!Server()->Listening())
        return false;
    Server()->SetPlayerHomeLevel(homeLevel);
    Server()->Respond(
        static_cast<uint16_t>(game::MSG_COMMAND::CS_SPONSOR_LIST),
        {servers::LoopbackGameServer::ZeroFrame(static_cast<uint16_t>(game::MSG_COMMAND::SC_SPONSOR_LIST))});
    game::NetworkManager::get_Instance()->InitByName(brask::String::New("guest"));
    return true;
}

bool LoggedIn()
{
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    return manager->IsConnected() && manager->get_IsFormalLogined() && manager->GetWaitResponseMsgListCount() == 0;
}

void Disconnect()
{
    if (game::NetworkManager* manager = game::NetworkManager::get_Instance())
        manager->Disconnect(false);
    Server().reset();
}
} // namespace serviceaccept
