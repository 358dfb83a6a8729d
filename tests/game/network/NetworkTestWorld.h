#pragma once
// What every test of the player's game connection sets up before its manager starts: the engine
// managers its coroutines, invokes and watchdog run on, with the scripting they read, once per
// suite; and the singletons the manager reaches emptied before each test.
#include <memory>
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/login/GuestBindFlow.h"
#include "game/login/QelDovraManager.h"
#include "game/core/Cipher.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "stand-ins/uikit/Foundation.h"
#include "tests/Support/WorldAddress.h"

namespace network_test
{
// The delayed-call manager (coroutines and invokes), Time (the watchdog's fixed step), SystemInfo
// (the login's device texts), the time manager, and the Game Center platform's internal calls
// (the replies' achievement checks ask whether the player is signed in; the local player's
// profile has an image); the managers are made only where none is set.
inline void SetUpConnectionSuite()
{
    if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Object::Produce(ClassID(DelayedCallManager)));
    KestoEngine::RegisterApplicationScripting();
    KestoEngine::RegisterInputScripting();
    KestoEngine::SocialPlatforms::GameCenter::RegisterSocialInternalCalls();
    KestoEngine::RegisterTextureInternalCalls();
    if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
        SetManagerPtrInContext(ManagerContext::kTimeManager, Object::Produce(ClassID(TimeManager)));
}

// The player's "UpdateURL" setting naming a content server of the test (on a port the system
// picked); an empty address leaves the built-in one.
inline void NameTheContentServer(const std::string& baseUrl)
{
    uikit::SetInfoValue("UpdateURL", baseUrl.empty() ? std::any() : std::any(baseUrl));
}

// The services, options, platform login, guest bind and cipher as a fresh start finds them; the player's
// server entries and the development client's "RawServerIP" on this program's own loopback world
// (its game and chat servers' address), and no content server named yet.
inline void ResetConnectionSingletons()
{
    uikit::SetInfoValue(testworld::kHostSetting, std::string(testworld::Address()));
    uikit::SetInfoValue("RawServerIP", std::string(testworld::Address()));
    NameTheContentServer({});
    game::services::ResetForTests();
    game::Singleton<game::OptionManager>::ResetForTests();
    game::QelDovraManager::ResetForTests();
    game::GuestBindFlow::ResetForTests();
    game::Cipher::ResetForTests();
}
} // namespace network_test
