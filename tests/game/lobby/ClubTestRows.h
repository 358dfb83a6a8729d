#pragma once
// What the club tests share: a text row of the design data as they load them into the data-table
// manager, and the start of each test: a fresh player, requests caught by `record` at the server
// link, and a fresh data-table manager.
#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "scripting-api/physics/Collider.h"

namespace clubtest
{
// The physics calls the inputs' colliders make, registered once for the process.
inline void RegisterPhysicsOnce()
{
    static const bool registered = [] {
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        return true;
    }();
    (void)registered;
}

inline game::DBManager* StartClubTest(game::ServerLink::ReqSendMsgFn record)
{
    game::PlayerState::ResetForTests();
    game::ServerLink::Install([] { return true; }, record);
    game::DBManager::ResetForTests();
    return game::DBManager::get_Instance();
}

inline std::string TextRow(const std::string& id, const std::string& text)
{
    return "<Text Text_ID=\"" + id + "\" Text_Content=\"" + text + "\" Text_Content_en=\"" + text + "\"/>";
}
} // namespace clubtest
