/*
 * Update watches the sprite animation each frame and switches its object off once it no longer
 * plays; Play brings the object back and starts it again.
 */
#include "game/ui-widgets/controls/InstantSpriteAnimationHelper.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
void InstantSpriteAnimationHelper::Init()
{
    if (m_SprAni == nullptr)
        m_SprAni = GetComponent<zunda::UISpriteAnimation>();
}

void InstantSpriteAnimationHelper::Play()
{
    // Play may come before Start has run, so the animation is looked up here as well.
    Init();
    brask::Ref<KestoEngine::GameObject>(m_SprAni->get_gameObject())->SetActive(true);
    m_SprAni->Reset();
}

void InstantSpriteAnimationHelper::Update()
{
    // An animation found by Init sits on this same object, so switching it off also ends these
    // updates until Play activates it again.
    if (m_SprAni != nullptr && !m_SprAni->get_isPlaying())
        brask::Ref<KestoEngine::GameObject>(m_SprAni->get_gameObject())->SetActive(false);
}

void InstantSpriteAnimationHelper::Register(brask::ClassBuilder<InstantSpriteAnimationHelper>& c)
{
    using Self = InstantSpriteAnimationHelper;
    c.Name("", "InstantSpriteAnimationHelper")
        .Field("m_SprAni", &Self::m_SprAni)
        .Method("Start", &Self::Start)
        .Method("Init", &Self::Init)
        .Method("Play", &Self::Play)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterInstantSpriteAnimationHelperClasses()
{
    brask::ClassOf<InstantSpriteAnimationHelper>();
}
} // namespace game
