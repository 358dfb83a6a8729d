/*
 * Shows and hides an arrow together with its position tween. play and stop each look the tween up
 * afresh and tolerate its absence, in which case only the object's active state changes.
 */
#include "game/lobby/MainArrowIcon.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"

namespace game
{
void MainArrowIcon::play()
{
    // Activated ahead of the tween calls, so the object is visible even when the early return
    // below is taken.
    get_gameObject()->SetActive(true);
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    tween->Play(true);
    tween->Reset();
}

void MainArrowIcon::stop()
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (brask::IsAlive(tween))
        tween->set_enabled(false);
    get_gameObject()->SetActive(false);
}

void MainArrowIcon::Register(brask::ClassBuilder<MainArrowIcon>& c)
{
    using Self = MainArrowIcon;
    c.Name("", "MainArrowIcon").Method("Start", &Self::Start).Method("play", &Self::play).Method("stop", &Self::stop);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainArrowIconClasses()
{
    brask::ClassOf<MainArrowIcon>();
}
} // namespace game
