#include "tests/Acceptance/GameServiceEngineSide.h"

#include <cstdio>
#include <memory>

#include "game/messages/NetMessage.h" // MSG_COMMAND
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/scenes/AttributionTracker.h"
#include "External/GameKit/GameCenter.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "stand-ins/gamekit/GameKit.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/WorldAddress.h"

namespace serviceaccept
{
namespace
{
std::unique_ptr<servers::LoopbackGameServer>& Server()
{
    // Built at first use and kept between calls, so the server outlives LogInAtLevel and runs
    // until Disconnect or a later login resets it.
    static std::unique_ptr<servers::LoopbackGameServer> server;
    return server;
}
} // namespace

void CompleteOnItsThreads()
{
    gamekit::CurrentScenario().delivery = gamekit::Delivery::Threads;
}

void DeclineSignIn()
{
    gamekit::CurrentScenario().acceptsSignIn = false;
}

size_t CompleteHeld()
{
    return gamekit::CompleteAllOnThreads();
}

std::vector<std::string> Requests()
{
    std::vector<std::string> lines;
    for (const gamekit::Request& r : gamekit::Requests())
    {
        // A request of another kind adds no line, so this list can be shorter than the count
        // AllRequests gives.
        if (r.kind == gamekit::Kind::Authenticate)
            lines.push_back("Authenticate");
        else if (r.kind == gamekit::Kind::ReportAchievement)
            lines.push_back("ReportAchievement " + r.detail);
        else if (r.kind == gamekit::Kind::ReportScore)
            lines.push_back("ReportScore " + r.detail);
    }
    return lines;
}

size_t AllRequests()
{
    return gamekit::Requests().size();
}

bool BannerOn()
{
    return GameCenter::GcAchievement::s_ShowBanner.load();
}

bool SignedIn()
{
    using KestoEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
    return GameCenterPlatform::m_LocalUser.Get() != nullptr && GameCenterPlatform::m_LocalUser->get_authenticated();
}

std::string LocalUserText()
{
    using KestoEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
    if (GameCenterPlatform::m_LocalUser.Get() == nullptr)
        return "(none)";
    brask::String* name = GameCenterPlatform::m_LocalUser->get_userName();
    brask::String* id = GameCenterPlatform::m_LocalUser->get_id();
    return (name != nullptr ? name->ToUTF8() : "(null)") + " " + (id != nullptr ? id->ToUTF8() : "(null)");
}

int LogCount(const std::string& line)
{
    int count = 0;
    // A line counts once however often it holds the text, and a match anywhere in it is enough.
    for (const std::string& logged : accept::JournalLines())
        count += logged.find(line) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<std::string> TrackerCalls()
{
    game::RecordingTracker* tracker = game::TrackerRecorder();
    return tracker != nullptr ? tracker->calls : std::vector<std::string>{};
}

bool LogInAtLevel(uint16_t homeLevel)
{
    // The old server must go first: make_unique builds the new one before the assignment releases
    // the old, and both want the same address and port.
    Server().reset();
    Server() = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
    if (!Server()->Listening())
        return false;
    Server()->SetPlayerHomeLevel(homeLevel);
    game::NetworkManager::get_Instance()->InitByName(brask::String::New("guest"));
    return true;
}

bool LoggedIn()
{
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    // Being connected and logged in is not enough; no sent message may still be waiting for its
    // response.
    return manager->IsConnected() && manager->get_IsFormalLogined() && manager->GetWaitResponseMsgListCount() == 0;
}

void Disconnect()
{
    // The client leaves before its server is destroyed; without a manager only the server is
    // stopped.
    if (game::NetworkManager* manager = game::NetworkManager::get_Instance())
        manager->Disconnect(false);
    Server().reset();
}
} // namespace serviceaccept
