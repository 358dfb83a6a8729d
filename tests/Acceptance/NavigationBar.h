#pragma once
// The lobby's navigation bar along the top (back, home, the player's counts), found in the loaded
// scene, and its back button tapped as a person taps it: the lobby's back step closes what lies on
// the current page (a club, a market, a game list's step).
#include "game/lobby/MainNavigation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/ScreenReading.h"

namespace navigationbar
{
inline game::MainNavigation* Bar()
{
    brask::Array<brask::Ref<KestoEngine::Object>>* bars =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOfClass(game::MainNavigation::StaticClass()));
    for (uintptr_t i = 0; bars != nullptr && i < bars->Length(); ++i)
        if (auto* bar = reinterpret_cast<game::MainNavigation*>((*bars)[i].Get()); brask::IsAlive(bar))
            return bar;
    return nullptr;
}

// A tap on the bar's back button; false without a bar or a shown button.
inline bool TapBack()
{
    game::MainNavigation* bar = Bar();
    return bar != nullptr && screenaccept::Shown(bar->BackButton.Get()) &&
           screenaccept::Tap(bar->BackButton->get_transform());
}
} // namespace navigationbar
