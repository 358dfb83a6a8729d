#pragma once
// The small moves the effects (the acquisition reveal, the evolution) make on their prefab's parts:
// show or hide an object, find a child, restart one of its tweens from the start (with the step its
// end runs), put a tween back to its start, play or stop its particles. A missing part is skipped.
#include "game/core/ScreenBasics.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "zunda/UITweener.h"

namespace game::effectparts
{
using game::SetShown;

// The child `name` of the object, or null.
inline KestoEngine::GameObject* Child(KestoEngine::GameObject* parent, const char* name)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    brask::Ref<KestoEngine::Transform> found =
        brask::Ref<KestoEngine::Transform>(parent->get_transform())->Find(brask::String::New(name));
    return found != nullptr ? static_cast<KestoEngine::GameObject*>(found->get_gameObject()) : nullptr;
}

// The object's component T (a tween or a panel), or null.
template <class T> T* TweenOf(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) ? obj->GetComponent<T>() : nullptr;
}

// Reset, then played forward; with a step, the tween's end calls `owner`'s method `step`.
template <class T> T* Restart(KestoEngine::GameObject* obj, brask::Object* owner = nullptr, const char* step = nullptr)
{
    T* tween = TweenOf<T>(obj);
    if (!brask::IsAlive(tween))
        return nullptr;
    if (step != nullptr)
        tween->onFinished = zunda::UITweener::OnFinished::Create(owner, step);
    tween->Reset();
    tween->Play(true);
    return tween;
}

// Back to its start, not playing.
template <class T> void Rewind(KestoEngine::GameObject* obj)
{
    if (T* tween = TweenOf<T>(obj); brask::IsAlive(tween))
        tween->ResetAndStop();
}
// Puts a position tween's object at the tween's start and plays it forward from there (a panel
// sliding in each time its screen starts).
template <class Tween> void SlideIn(Tween* tween)
{
    if (!brask::IsAlive(tween))
        return;
    brask::Ref<KestoEngine::Transform>(tween->get_transform())->set_localPosition(tween->from);
    tween->Play(true);
    tween->Reset();
}
// Plays or stops the object's particle system.
inline void PlayParticles(KestoEngine::GameObject* obj, bool play)
{
    if (!brask::IsAlive(obj))
        return;
    KestoEngine::ParticleSystem* particles = obj->GetComponent<KestoEngine::ParticleSystem>();
    if (!brask::IsAlive(particles))
        return;
    if (play)
        particles->Play();
    else
        particles->Stop();
}
} // namespace game::effectparts
