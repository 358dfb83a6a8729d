/*
 * Plays the lobby character's entrance along its position tween, or skips it by placing the
 * character at the tween's end. The flag is read in Start, so it has to be set before then.
 */
#include "game/lobby/MenuCharacter.h"

#include "zunda/TweenPosition.h"

namespace game
{
void MenuCharacter::set_IsForbidAppearMotion(bool value)
{
    m_IsForbidAppearMotion = value;
    // Clearing the flag only stores it; it neither enables the tween again nor plays it.
    if (!value)
        return;
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    // The character is placed at the end first, and disabling the tween then keeps it from moving
    // the character again.
    tween->set_position(tween->to);
    tween->set_enabled(false);
}

void MenuCharacter::Start()
{
    if (!m_IsForbidAppearMotion)
        open(true);
}

void MenuCharacter::open(bool flag)
{
    zunda::TweenPosition* tween = GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    // The flag gives the direction, true for entering and false for leaving. Without a live tween
    // the call does nothing.
    tween->Play(flag);
    tween->Reset();
}

void MenuCharacter::Register(brask::ClassBuilder<MenuCharacter>& c)
{
    using Self = MenuCharacter;
    c.Name("", "MenuCharacter")
        .Field("m_IsForbidAppearMotion", &Self::m_IsForbidAppearMotion, BRASK_FIELD_PRIVATE)
        .Method("get_IsForbidAppearMotion", &Self::get_IsForbidAppearMotion)
        .Method("set_IsForbidAppearMotion", &Self::set_IsForbidAppearMotion)
        .Method("Start", &Self::Start)
        .Method("open", &Self::open)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuCharacterClasses()
{
    brask::ClassOf<MenuCharacter>();
}
} // namespace game
