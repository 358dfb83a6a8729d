#pragma once
// The lobby's navigation bar along the top (back, home, the player's counts), found in the loaded
// scene, and its back button tapped as a person taps it: the lobby's back step closes what lies on
// the current page (a club, a market, a game list's step).
#include "game/core/AppBackButtonManager.h"
#include "game/lobby/MainNavigation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "zunda/TouchReach.h"
#include "zunda/ZundaTools.h"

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

// Whether a touch at the middle of the bar's back button reaches it: the bar shows over the screen (a screen
// over the whole lobby, the match information, hides it under its backdrop, which takes the touch).
inline bool BackReachable()
{
    game::MainNavigation* bar = Bar();
    if (bar == nullptr || !screenaccept::Shown(bar->BackButton.Get()))
        return false;
    auto* box = bar->BackButton->GetComponent<KestoEngine::Collider>();
    KestoEngine::Camera* camera =
        box != nullptr ? zunda::ZundaTools::FindCameraForLayer(box->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 at = camera->WorldToScreenPoint(box->get_bounds().center());
    return zunda::TouchReaches(box, KestoEngine::Vector3(at.x, at.y, 0.0f));
}

// The back step as a person takes it: the bar's back button where it shows, else the device's back key, as the
// shell hands it to the back-key manager once that manager has answered its last press (at most 5 s).
inline bool BackStep()
{
    if (BackReachable())
        return TapBack();
    game::AppBackButtonManager* back = game::AppBackButtonManager::get_Instance();
    if (back == nullptr)
        return false;
    accept::RunPassesUntil([back] { return !back->get_Waiting(); }, 5.0);
    back->EscapeBtnClick();
    return accept::RunPasses(1);
}
} // namespace navigationbar
