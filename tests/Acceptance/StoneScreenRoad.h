#pragma once
// The stone screen opened in the running player as a person opens it from the lobby: the
// card-management sub-menu's stone button, then passes until the screen shows with its list loaded.
#include <string>

#include "game/cards/CardManageSubMenu.h"
#include "game/core/AsClass.h"
#include "game/lobby/MenuMain.h"
#include "game/stones/VornStoneListUI.h"
#include "game/stones/VornStoneManageMain.h"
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
    auto* subMenu = game::As<game::CardManageSubMenu>(menu->CardManageSubMenu.Get());
    if (!brask::IsAlive(subMenu))
    {
        failure = "the lobby has no card-management sub-menu";
        return nullptr;
    }
    subMenu->VornStoneBtnClick();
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
