#pragma once
// The stone screen opened in the running player as a person opens it from the lobby: the home
// page's card button and the card menu's stone button, tapped, then passes until the screen shows
// with its list loaded.
#include <string>

#include "game/lobby/MenuMain.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace stoneroad
{
// The shown stone screen, or null with `failure` saying which step did not come.
inline game::VornStoneManageMain* OpenTheStoneScreen(double seconds, std::string& failure)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
    {
        failure = "the lobby is not up";
        return nullptr;
    }
    if (!lobbytaps::TapCardMenuButton(menu, "VornStoneBtn"))
    {
        failure = "the card menu's stone button is not on the screen";
        return nullptr;
    }
    const bool loaded = accept::RunPassesUntil(
        [] {
            game::VornStoneManageMain* screen = game::VornStoneManageMain::get_Instance();
            return screen != nullptr && screen->IsShown() && screen->m_VornStoneListUI->get_IsLoaded();
        },
        seconds);
    if (!loaded)
    {
        failure = "the stone screen's list never loaded";
        return nullptr;
    }
    return game::VornStoneManageMain::get_Instance();
}
} // namespace stoneroad
