#pragma once
// The market screen as the lobby and its sub-scene card reach it, by name: each OpenByLobby is kept
// as the opening it asks for ("Open(true, 2, true)", "Open(false, 1, true)"), and an opening shows
// the screen's object. Include it in one source file of a test program.
#include <string>

#include "game/subscenes/SubSceneScreen.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace lobbytest
{
class MarketScreenProbe : public game::SubSceneScreen
{
    BRASK_CLASS(MarketScreenProbe, game::SubSceneScreen)
public:
    void OpenByLobby(int32_t marketType)
    {
        if (marketType == 0)
        {
            Record("Open(false, 1, true)");
            return;
        }
        Record("Open(true, " + std::to_string(marketType) + ", true)");
        brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    }
};

inline void MarketScreenProbe::Register(brask::ClassBuilder<MarketScreenProbe>& c)
{
    c.Name("", "LobbyTests+MarketScreenProbe").Method("OpenByLobby", &MarketScreenProbe::OpenByLobby);
}
BRASK_REGISTER_AT_STARTUP(MarketScreenProbe)
} // namespace lobbytest
