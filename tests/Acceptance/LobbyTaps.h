#pragma once
// The lobby's controls tapped as a person taps them: the arrows that slide the page strip to the
// battle page (left) or the manage page (right), the buttons of those pages' menus, of the home
// page and of its card menu, each once it stands where a person sees it; a tap on a named object
// under a screen, a long press and a swipe.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/player/ScreenServices.h" // eMAINPAGE
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/ShellTap.h"
#include "zunda/TouchReach.h"
#include "zunda/ZundaTools.h"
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
// The first object named `name` under `of` (breadth first), shown or not (`shownOnly`: only among
// the shown ones); null when none is.
inline KestoEngine::Transform* FirstNamed(KestoEngine::Component* of, const char* name, bool shownOnly)
{
    if (!brask::IsAlive(of))
        return nullptr;
    std::vector<KestoEngine::Transform*> level = {of->get_transform()};
    while (!level.empty())
    {
        std::vector<KestoEngine::Transform*> next;
        for (KestoEngine::Transform* at : level)
            for (int32_t i = 0; i < at->get_childCount(); ++i)
            {
                KestoEngine::Transform* child = at->GetChild(i);
                if (shownOnly && !screenaccept::Shown(child->get_gameObject()))
                    continue;
                if (child->get_name()->ToUTF8() == name)
                    return child;
                next.push_back(child);
            }
        level = std::move(next);
    }
    return nullptr;
}

// The first object named `name` under `of` (breadth first), shown or not; null when none is.
inline KestoEngine::Transform* Descendant(KestoEngine::Component* of, const char* name)
{
    return FirstNamed(of, name, false);
}

// The first object named `name` under `of` that is shown; null when none is (a screen whose panels
// each carry a button of one name shows only that of its present panel).
inline KestoEngine::Transform* ShownDescendant(KestoEngine::Component* of, const char* name)
{
    return FirstNamed(of, name, true);
}

// A tap on the first object named `name` under `of`; false when there is none.
inline bool TapNamed(KestoEngine::Component* of, const char* name)
{
    return screenaccept::Tap(Descendant(of, name));
}

// A touch held still on the object's centre for `seconds` (a long press), through the screen as the
// camera that draws the object's layer sees it; false without that camera.
inline bool LongPressOn(KestoEngine::Transform* at, double seconds = 0.6)
{
    KestoEngine::Camera* camera =
        at != nullptr ? zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    accept::DragScreenPixels(p.x, p.y, p.x, p.y, static_cast<int>(seconds * 30.0),
                             static_cast<float>(camera->get_pixelHeight()), uikit::DeviceProfile{}.screen.scale);
    return accept::RunPasses(2);
}

// A swipe through the screen that starts on the object's centre and moves it `dx` of its parent's
// units sideways, then lets go; false without a camera.
inline bool SwipeOn(KestoEngine::Transform* at, float dx)
{
    KestoEngine::Camera* camera =
        at != nullptr ? zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr || at->get_parent() == nullptr)
        return false;
    const KestoEngine::Vector3 local = at->get_localPosition();
    const KestoEngine::Vector3 from = camera->WorldToScreenPoint(at->get_position());
    const KestoEngine::Vector3 to = camera->WorldToScreenPoint(
        at->get_parent()->TransformPoint(KestoEngine::Vector3(local.x + dx, local.y, local.z)));
    constexpr int kSteps = 10;
    accept::DragScreenPixels(from.x, from.y, to.x, from.y, kSteps, static_cast<float>(camera->get_pixelHeight()),
                             uikit::DeviceProfile{}.screen.scale);
    return accept::RunPasses(2);
}

// The home page's card button, then the card menu's button `name` (FormationBtn, EnchantBtn,
// EvolutionBtn, SellBtn, VornStoneBtn) once the menu has slid in.
inline bool TapCardMenuButton(game::MenuMain* menu, const char* name)
{
    if (!SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::MAIN, menu->centerMenus.Get()) &&
        !SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MAIN, menu->centerMenus.Get()))
        return false;
    KestoEngine::Transform* button =
        screenaccept::Child(menu->CardManageSubMenu.Get(), (std::string("Content/") + name).c_str());
    if (button == nullptr)
        return false;
    // The card button, tapped again as a person would when the menu did not come: back from a match
    // a notice can stand over the lobby whose full-screen touch takes the first tap anywhere to put
    // it away (the chain's achievement banner, still sliding out when a loaded machine gets there).
    // The menu's buttons show as soon as it starts to slide in.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt)
        opened =
            screenaccept::Tap(screenaccept::Child(menu->centerMenus.Get(), "BtnCardManage")) &&
            accept::RunPassesUntil([&] { return screenaccept::Shown(button->get_gameObject()); }, kTapStepSeconds / 3);
    return opened &&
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

// The screen's pixel at the middle of the collider's box; false when that middle lies off the screen (a page of the
// strip slid aside), where no finger lands.
inline bool MiddleOf(KestoEngine::Collider* box, KestoEngine::Vector3& pixel)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(box->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 at = camera->WorldToScreenPoint(box->get_bounds().center());
    pixel = KestoEngine::Vector3(at.x, at.y, 0.0f);
    return at.x >= 0 && at.y >= 0 && at.x < camera->get_pixelWidth() && at.y < camera->get_pixelHeight();
}

// Whether the transform lies at or under `root`.
inline bool IsUnder(KestoEngine::Transform* t, KestoEngine::Transform* root)
{
    for (; t != nullptr; t = t->get_parent())
        if (t == root)
            return true;
    return false;
}

// Whether the collider's box covers the whole screen of the camera that draws it: a backdrop's or a shade's touch box.
inline bool CoversTheScreen(KestoEngine::Collider* box)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(box->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Bounds bounds = box->get_bounds();
    const KestoEngine::Vector3 a = camera->WorldToScreenPoint(bounds.min());
    const KestoEngine::Vector3 b = camera->WorldToScreenPoint(bounds.max());
    return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 &&
           std::max(a.x, b.x) >= static_cast<float>(camera->get_pixelWidth()) &&
           std::max(a.y, b.y) >= static_cast<float>(camera->get_pixelHeight());
}

// The lobby buttons hidden under empty spots of the backdrop or shade of `level` (a screen's level over the lobby):
// those at whose middle, on the screen, a touch reaches none of the screen's own controls (the level's touch boxes but
// its backdrop's and those over the whole screen). The buttons of the lobby's menus, its top bar and navigation bar,
// and the page strip's arrows.
inline std::vector<KestoEngine::Collider*> LobbyButtonsUnderTheBackdrop(game::MenuMain* menu,
                                                                        KestoEngine::Transform* level)
{
    std::vector<KestoEngine::Collider*> controls;
    auto* found = zunda::ZundaTools::FindActive<KestoEngine::Collider>();
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
    {
        KestoEngine::Collider* c = (*found)[i].Get();
        if (c->get_enabled() && IsUnder(c->get_transform(), level) &&
            c->get_gameObject()->get_name()->ToUTF8() != "Backdrop" && !CoversTheScreen(c))
            controls.push_back(c);
    }
    std::vector<KestoEngine::Transform*> candidates;
    const char* groups[] = {"leftMenus", "rightMenus", "centerMenus", "TopUserInfo", "MainNavigation"};
    for (const char* group : groups)
    {
        KestoEngine::Transform* of = Descendant(menu, group);
        for (int32_t i = 0; of != nullptr && i < of->get_childCount(); ++i)
            candidates.push_back(of->GetChild(i));
    }
    for (const char* arrow : {"leftArrow", "rightArrow"})
        if (KestoEngine::Transform* at = Descendant(menu, arrow))
            candidates.push_back(at);
    std::vector<KestoEngine::Collider*> under;
    for (KestoEngine::Transform* candidate : candidates)
    {
        auto* button = candidate->GetComponent<KestoEngine::Collider>();
        KestoEngine::Vector3 pixel;
        if (button == nullptr || !button->get_enabled() || !button->get_gameObject()->get_activeInHierarchy() ||
            IsUnder(button->get_transform(), level) || !MiddleOf(button, pixel))
            continue;
        if (std::none_of(controls.begin(), controls.end(),
                         [&](KestoEngine::Collider* c) { return zunda::TouchReaches(c, pixel); }))
            under.push_back(button);
    }
    return under;
}

// The first of them; null when there is none.
inline KestoEngine::Collider* LobbyButtonUnderTheBackdrop(game::MenuMain* menu, KestoEngine::Transform* level)
{
    const std::vector<KestoEngine::Collider*> under = LobbyButtonsUnderTheBackdrop(menu, level);
    return under.empty() ? nullptr : under.front();
}
} // namespace lobbytaps
