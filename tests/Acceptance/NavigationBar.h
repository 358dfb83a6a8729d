#pragma once
// The lobby's navigation bar along the top (back, home, the player's counts), found in the loaded
// scene, and its back button tapped as a person taps it: the lobby's back step closes what lies on
// the current page (a club, a market, a game list's step); where a screen covers the bar, the
// screen's own back button takes that step.
#include <string>

#include "game/lobby/MainNavigation.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/ScreenReading.h"
#include "zunda/TouchReach.h"
#include "zunda/UIButtonMessage.h"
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

// Whether the middle of the collider's box lies on the screen and a touch there reaches it (no other piece over it
// there): a screen sliding out still holds its buttons, off the screen, until it unloads.
inline bool Reachable(KestoEngine::Collider* box)
{
    KestoEngine::Camera* camera =
        box != nullptr ? zunda::ZundaTools::FindCameraForLayer(box->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 at = camera->WorldToScreenPoint(box->get_bounds().center());
    return at.x >= 0 && at.y >= 0 && at.x < camera->get_pixelWidth() && at.y < camera->get_pixelHeight() &&
           zunda::TouchReaches(box, KestoEngine::Vector3(at.x, at.y, 0.0f));
}

// Whether a touch at the middle of the bar's back button reaches it: the bar shows over the screen (a screen
// over the whole lobby, the match information, hides it under its backdrop, which takes the touch).
inline bool BackReachable()
{
    game::MainNavigation* bar = Bar();
    return bar != nullptr && screenaccept::Shown(bar->BackButton.Get()) &&
           Reachable(bar->BackButton->GetComponent<KestoEngine::Collider>());
}

// The back button of a screen that covers the bar, one a touch reaches: a button sending the back key's handler
// (the club's, the friends', the match information's) or the pre-match view's back; null where none shows.
inline KestoEngine::Transform* ScreenBackButton()
{
    auto* buttons = zunda::ZundaTools::FindActive<zunda::UIButtonMessage>();
    for (uintptr_t i = 0; buttons != nullptr && i < buttons->Length(); ++i)
    {
        zunda::UIButtonMessage* button = (*buttons)[i].Get();
        const std::string handler = button->functionName != nullptr ? button->functionName->ToUTF8() : "";
        if ((handler == "AppBackButtonClick" || handler == "PrevBtnClick") && button->get_enabled() &&
            Reachable(button->get_gameObject()->GetComponent<KestoEngine::Collider>()))
            return button->get_transform();
    }
    return nullptr;
}

// The back step as a person takes it: the bar's back button where it shows, else the back button of the screen
// that covers it.
inline bool BackStep()
{
    if (BackReachable())
        return TapBack();
    KestoEngine::Transform* back = ScreenBackButton();
    return back != nullptr && screenaccept::Tap(back);
}
} // namespace navigationbar
