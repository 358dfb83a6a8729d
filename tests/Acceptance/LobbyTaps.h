#pragma once
// The lobby's controls tapped as a person taps them: the arrows that slide the page strip to the
// battle page (left) or the manage page (right), the buttons of those pages' menus and of the home
// page, each once it stands where a person sees it.
#include <string>

#include "game/lobby/MenuMain.h"
#include "game/player/ScreenServices.h" // eMAINPAGE
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "zunda/TweenPosition.h"

namespace lobbytaps
{
// The wall-time bound of one step of a road.
constexpr double kTapStepSeconds = 10.0;

// Whether the object's slide (its TweenPosition) has come to rest, so that a tap finds it where
// a person sees it.
inline bool AtRest(KestoEngine::GameObject* go)
{
    if (!screenaccept::Shown(go))
        return false;
    auto* slide = go->GetComponent<zunda::TweenPosition>();
    return slide == nullptr || !slide->get_enabled();
}

// The arrow `arrow` tapped, then passes until the strip shows `page` with its menu group `menus`
// at rest; false when a step did not come.
inline bool SlideToPage(game::MenuMain* menu, KestoEngine::GameObject* arrow, game::eMAINPAGE page,
                        KestoEngine::GameObject* menus)
{
    if (menu->CurPage == page && AtRest(menus))
        return true;
    return accept::RunPassesUntil([&] { return AtRest(arrow); }, kTapStepSeconds) &&
           screenaccept::Tap(arrow->get_transform()) &&
           accept::RunPassesUntil([&] { return menu->CurPage == page && AtRest(menus); }, kTapStepSeconds) &&
           accept::RunPasses(20);
}

// The battle page's menu button `name` (mail, shop, collection, options, sponsor), by the left arrow.
inline bool TapBattlePageButton(game::MenuMain* menu, const char* name)
{
    return SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->leftMenus.Get()) &&
           screenaccept::Tap(screenaccept::Child(menu->leftMenus.Get(), name));
}

// The manage page's menu button `name` (club, friends, gacha, chat, schedule, market), by the right arrow.
inline bool TapManagePageButton(game::MenuMain* menu, const char* name)
{
    return SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MANAGE, menu->rightMenus.Get()) &&
           screenaccept::Tap(screenaccept::Child(menu->rightMenus.Get(), name));
}

// The home page's button `name` (under the controls shown only there), tapped once it stands.
inline bool TapHomeButton(game::MenuMain* menu, const char* name)
{
    KestoEngine::Transform* button = screenaccept::Child(menu->MainPageCtrls.Get(), name);
    if (button == nullptr ||
        !accept::RunPassesUntil([&] { return screenaccept::Shown(button->get_gameObject()); }, kTapStepSeconds))
        return false;
    return screenaccept::Tap(button);
}
// The home page's card button, then the card menu's button `name` (FormationBtn, EnchantBtn,
// EvolutionBtn, SellBtn, VornStoneBtn) once the menu has slid in.
inline bool TapCardMenuButton(game::MenuMain* menu, const char* name)
{
    if (!SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::MAIN, menu->centerMenus.Get()) &&
        !SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MAIN, menu->centerMenus.Get()))
        return false;
    if (!screenaccept::Tap(screenaccept::Child(menu->centerMenus.Get(), "BtnCardManage")))
        return false;
    KestoEngine::Transform* button =
        screenaccept::Child(menu->CardManageSubMenu.Get(), (std::string("Content/") + name).c_str());
    return button != nullptr &&
           accept::RunPassesUntil(
               [&] {
                   if (!screenaccept::Shown(button->get_gameObject()))
                       return false;
                   auto* slide = menu->CardManageSubMenu->GetComponentInChildren<zunda::TweenPosition>();
                   return slide == nullptr || !slide->get_enabled();
               },
               kTapStepSeconds) &&
           accept::RunPasses(20) && screenaccept::Tap(button);
}
} // namespace lobbytaps
