#pragma once
// The acceptances of the battle scene: the player launched on the game's build, the scene asked
// for through the loading scene until its manager and first state are there, its opening run to
// its end, the scene's objects found by type, and taps of its buttons through the screen where a
// person taps them (a tap that another piece would take fails).
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Runtime/Misc/PreloadManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/match/BattleCard.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/match/states/BattleState.h"
#include "game/network/NetworkFailureBoxes.h"
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ShellTap.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "zunda/TouchReach.h"
#include "zunda/UICamera.h"
#include "zunda/TweenPosition.h"
#include "zunda/ZundaTools.h"

namespace battleaccept
{
// The first live object of type T, or null.
template <class T> T* Find()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

// Taps the centre of an object of the scene through the screen (`screenScale` the screen's points
// to pixels), as the camera that draws the object's layer sees it; false without that camera or
// when the player stops.
inline bool TapOn(KestoEngine::Transform* at, double screenScale)
{
    if (at == nullptr)
        return false;
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    accept::TapScreenPixel(p.x, p.y, static_cast<float>(camera->get_pixelHeight()), screenScale);
    return accept::RunPasses(2);
}

// The player on the game's build; false when it did not start.
inline bool LaunchOnTheGameBuild()
{
    accept::DeviceOptions device;
    device.gameScenes = true;
    return accept::LaunchPlayer(device);
}

// For the battle acceptances that run without a game server, called once the scene stands: the
// title's connection attempt is stopped, the watchdog of unanswered requests is removed and the
// wait indicator and retry box are put away, so that none of them stands over the scene the tests
// read back. The acceptances with a loopback game server keep their connection and never call it.
inline void QuietTheGameConnection()
{
    if (game::NetworkManager* network = game::NetworkManager::get_Instance(); network != nullptr)
    {
        network->StopAllCoroutines();
        network->TurnOnWaitUI(false, game::eWaitID::CONNECT);
    }
    // Every watchdog (the wait panel's, whether shown or not) would open the retry box over the
    // scene for the match's unanswered pings.
    auto all = [](BraskClass* klass) {
        return KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOfClass(klass));
    };
    brask::Ref<KestoEngine::Resources::ObjectArray> watchdogs = all(game::CCheckNetResponse::StaticClass());
    for (uintptr_t i = 0; i < watchdogs->Length(); ++i)
        KestoEngine::Object::Destroy((*watchdogs)[i].Get());
    // The player reconnects for the match's requests and, failing, opens the retry box again: its
    // cameras and the wait indicator's are switched off, so neither draws over the scene nor takes
    // a tap.
    for (BraskClass* klass : {game::MsgBoxNetworkRetry::StaticClass(), game::NetworkWaitUI::StaticClass()})
    {
        brask::Ref<KestoEngine::Resources::ObjectArray> screens = all(klass);
        for (uintptr_t i = 0; i < screens->Length(); ++i)
        {
            auto* screen = static_cast<KestoEngine::Component*>((*screens)[i].Get());
            brask::Ref<brask::Array<brask::Ref<KestoEngine::Camera>>> cameras =
                screen->GetComponentsInChildren<KestoEngine::Camera>(true);
            for (uintptr_t c = 0; c < cameras->Length(); ++c)
                (*cameras)[c]->set_enabled(false);
        }
    }
    brask::Ref<KestoEngine::Resources::ObjectArray> boxes = all(game::MsgBoxNetworkRetry::StaticClass());
    for (uintptr_t i = 0; i < boxes->Length(); ++i)
        static_cast<game::MsgBoxNetworkRetry*>((*boxes)[i].Get())->get_gameObject()->SetActive(false);
}

// Loads "Battle" through the loading scene; false when the manager and its first state do not
// come within two minutes or the player stops. `eachPass` runs after every pass of the wait: the
// loading screen may draw a tip character from the data-table manager, whose tables then stand in
// the place of a test's own, and the scene's first state reads them as it opens the match.
inline bool LoadBattleScene(const std::function<void()>& eachPass = {})
{
    const auto present = [](BraskClass* klass) {
        return KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOfClass(klass)) != nullptr;
    };
    // A load from a running "Battle" passes through the loading scene: the old scene's manager
    // leaves before the new one comes. A load still under way (the lobby a test's last tap left
    // for) is not waited for: the battle's load is queued behind it.
    bool left = !present(game::BattleSceneManager::StaticClass());
    game::LoadSceneManager::get_Instance()->LoadScene(game::eSCENE::BATTLE);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!left || !present(game::BattleSceneManager::StaticClass()) || !present(game::BattleState::StaticClass()))
    {
        left = left || !present(game::BattleSceneManager::StaticClass());
        if (!accept::RunPasses(1) || std::chrono::steady_clock::now() > giveUp)
            return false;
        if (eachPass)
            eachPass();
        if (GetPreloadManager().IsLoadingOrQueued())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
// The tests arrange their own turns on a quiet scene: once the opening has handed the match on,
// the match is parked in the state that no step of a match enters, so that its kick-off does not
// play over what a test arranges.
inline void ParkMatch()
{
    if (game::BattleSceneManager* scene = game::BattleSceneManager::get_Instance())
        scene->ChangeBattleState(game::eSTATE_BATTLESCENE::STATE_WAIT);
    // The line-ups leave as the kick-off would have them leave.
    game::CardPanelManager* panel = game::CardPanelManager::get_Instance();
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    if (panel == nullptr)
        return;
    for (game::User* side :
         {static_cast<game::User*>(info->get_UserPlayer()), static_cast<game::User*>(info->get_RivalPlayer())})
        if (KestoEngine::Transform* lineUp = side != nullptr ? panel->GetPlayerAllCardsParent(side) : nullptr)
            KestoEngine::Object::Destroy(lineUp->get_gameObject());
}
// Runs the background's opening to its end as a match does: the init state it enters hands on
// to the intro state, whose kick-off the opening's end starts. False when the opening does not end within 10 s of game
// time.
inline bool RunOpening()
{
    game::BattleSceneManager* scene = game::BattleSceneManager::get_Instance();
    game::BackGroundPanelManager* background = game::BackGroundPanelManager::get_Instance();
    if (scene == nullptr || background == nullptr)
        return false;
    game::CListTween* opening = background->ListTwPosBackGround.Get();
    const int32_t last = opening->TweenList->get_Count() - 1;
    const float start = KestoEngine::Time::get_time();
    bool intro = false;
    while (KestoEngine::Time::get_time() - start < 10.0f)
    {
        if (!accept::RunPasses(1))
            return false;
        // The init state hands on to the intro at once.
        if (!intro && (scene->m_CurrentBattleState == game::eSTATE_BATTLESCENE::STATE_INIT ||
                       scene->m_CurrentBattleState == game::eSTATE_BATTLESCENE::STATE_INTRO))
            intro = true;
        if (intro && !opening->TweenList->get_Item(last)->get_enabled())
        {
            ParkMatch();
            return true;
        }
    }
    return false;
}

// Where a person taps the button `at` (its own collider, or the first one under it): the middle of
// that collider on the screen in pixels (origin bottom left) as the camera of its layer sees it,
// and the screen's height; false when it has no enabled collider, no camera draws it, or a touch
// there would meet another piece first (a box or a catcher over it) or fall off the screen.
inline bool ButtonPixel(KestoEngine::Transform* at, KestoEngine::Vector3& pixel, float& screenHeight)
{
    if (at == nullptr || !at->get_gameObject()->get_activeInHierarchy())
        return false;
    KestoEngine::Collider* collider = at->GetComponent<KestoEngine::Collider>();
    if (collider == nullptr || !collider->get_enabled())
        collider = at->GetComponentInChildren<KestoEngine::Collider>();
    if (collider == nullptr || !collider->get_enabled())
        return false;
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(collider->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 s = camera->WorldToScreenPoint(collider->get_bounds().center());
    pixel = KestoEngine::Vector3(s.x, s.y, 0.0f);
    screenHeight = static_cast<float>(camera->get_pixelHeight());
    return zunda::TouchReaches(collider, pixel);
}

// What a touch where a person taps the button `at` would meet first, for a failure's message: the
// path of the object whose collider takes it, or why there is none.
inline std::string WhatTakesTheTap(KestoEngine::Transform* at)
{
    KestoEngine::Vector3 pixel(0.0f, 0.0f, 0.0f);
    float height = 0.0f;
    if (at == nullptr)
        return "no button";
    if (ButtonPixel(at, pixel, height))
        return "the button itself";
    if (height == 0.0f)
        return "no shown button with an enabled collider drawn by a camera";
    KestoEngine::RaycastHit hit{};
    brask::Ref<KestoEngine::Camera> current = zunda::UICamera::currentCamera;
    const bool met = zunda::UICamera::Raycast(pixel, hit) && hit.collider() != nullptr;
    zunda::UICamera::currentCamera = current;
    if (!met)
        return "nothing (off the screen)";
    std::string path;
    for (KestoEngine::Transform* t = hit.collider()->get_gameObject()->get_transform(); t != nullptr;
         t = t->get_parent())
        path = t->get_gameObject()->get_name()->ToUTF8() + (path.empty() ? "" : "/") + path;
    return path;
}

// A tap through the screen on the button `at` where a person taps it (ButtonPixel), with two passes
// after it; false when the touch would not reach the button or the player stops.
inline bool TapButton(KestoEngine::Transform* at)
{
    KestoEngine::Vector3 pixel;
    float height = 0.0f;
    if (!ButtonPixel(at, pixel, height))
        return false;
    accept::TapScreenPixel(pixel.x, pixel.y, height, uikit::DeviceProfile{}.screen.scale);
    return accept::RunPasses(2);
}

// The same tap for a test that reads the moment the button takes it: the touch put down and lifted,
// then the one pass that delivers the click; the player's clock then stands at the click's pass.
inline bool TapButtonAndDeliver(KestoEngine::Transform* at)
{
    KestoEngine::Vector3 pixel;
    float height = 0.0f;
    if (!ButtonPixel(at, pixel, height))
        return false;
    const double scale = uikit::DeviceProfile{}.screen.scale;
    accept::TouchDownScreenPixel(pixel.x, pixel.y, height, scale);
    accept::TouchUpScreenPixel(pixel.x, pixel.y, height, scale);
    return accept::RunPasses(1);
}

// The player's turn handed to `acting` as the fight hands it (the command panel set up for the
// card), and the panel's command `command` once it has slid in where a person taps it; null when
// the scene has no panel or the command is not offered.
inline KestoEngine::Transform* OfferCommand(game::BattleCard* acting,
                                            brask::Ref<game::CBattleCommand> game::CommandPanelManager::*command)
{
    game::CommandPanelManager* commands = game::CommandPanelManager::get_Instance();
    if (commands == nullptr || acting == nullptr)
        return nullptr;
    commands->SetCommand(acting);
    game::CBattleCommand* button = (commands->*command).Get();
    if (!brask::IsAlive(button) || !accept::RunPassesUntil([button] {
            return button->get_gameObject()->get_activeInHierarchy() &&
                   (button->TwPos == nullptr || !button->TwPos->get_enabled());
        }))
        return nullptr;
    return button->get_transform();
}

// That command given as a person gives it: offered, then tapped through the screen; false when it
// is not offered or the tap would not reach it.
inline bool GiveCommand(game::BattleCard* acting, brask::Ref<game::CBattleCommand> game::CommandPanelManager::*command)
{
    return TapButton(OfferCommand(acting, command));
}

// A tap through the screen on the button `path` under `root` where a person taps it (TapButton);
// false when there is no such button or a touch there would not reach it.
inline bool Press(KestoEngine::Transform* root, const char* path)
{
    return TapButton(root != nullptr ? root->Find(brask::String::New(path)) : nullptr);
}
} // namespace battleaccept
