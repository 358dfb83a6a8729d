/*
 * Slides a menu group up or down with its position tween and switches its new-reward marker.
 * Raising activates the object first and then plays forward; lowering plays backward and
 * deactivates the object only from the tween's finish callback. The marker is worked out
 * separately, from the mission state held by ShopState.
 */
#include "game/lobby/MainMenus.h"

#include "game/shop/ShopState.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"

namespace game
{
void MainMenus::setUp()
{
    get_gameObject()->SetActive(true);
    Move(true);
}

void MainMenus::setDown()
{
    Move(false);
}

void MainMenus::Move(bool bUp)
{
    // The deactivation after a slide down hangs on this tween, so without one setDown leaves the
    // group active.
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    // A slide up clears a pending deactivation, so a group raised during its slide down stays.
    tween->onFinished = bUp ? nullptr : zunda::UITweener::OnFinished::Create(this, "OnMoveDownFinished");
    tween->Play(bUp);
    tween->Reset();
}

void MainMenus::OnMoveDownFinished(zunda::UITweener* tween)
{
    get_gameObject()->SetActive(false);
}

void MainMenus::SetEnableNewMissionReward()
{
    if (m_ParentNewMissionReward == nullptr)
        return;
    const MissionState& missions = ShopState::Instance().missions;
    bool on = false;
    // One completed chain mission or one completed sponsor step is enough: sponsor statuses of
    // which just the last equals kMissionComplete still turn the marker on. With none, it is
    // switched off.
    for (const BasicChainMission& chain : missions.chainMissions)
        on = on || chain.status == kMissionComplete;
    for (const BasicSponsorMission& sponsor : missions.sponsors)
        for (uint8_t status : sponsor.status)
            on = on || status == kMissionComplete;
    brask::Ref<KestoEngine::GameObject>(m_ParentNewMissionReward->get_gameObject())->SetActive(on);
}

void MainMenus::Register(brask::ClassBuilder<MainMenus>& c)
{
    using Self = MainMenus;
    c.Name("", "MainMenus")
        .Field("m_ParentNewMissionReward", &Self::m_ParentNewMissionReward)
        .Method("setUp", &Self::setUp)
        .Method("setDown", &Self::setDown)
        .Method("Move", &Self::Move)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetEnableNewMissionReward", &Self::SetEnableNewMissionReward)
        .Method("OnMoveDownFinished", &Self::OnMoveDownFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainMenusClasses()
{
    brask::ClassOf<MainMenus>();
}
} // namespace game
