#pragma once
// The small steps the lobby's chapter and match rows take on their parts: a text, a child found
// by path, a part shown or hidden (all children of one), a component of a part; each does nothing
// with a part that is gone.
#include <string>

#include "game/core/ScreenBasics.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game::rowparts
{
using game::S;

inline KestoEngine::Transform* Find(KestoEngine::Transform* parent, const char* path)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    brask::Ref<KestoEngine::Transform> found = parent->Find(S(path));
    return found.Get();
}

inline void Activate(KestoEngine::Transform* t, bool active)
{
    if (brask::IsAlive(t))
        brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->SetActive(active);
}

inline void DeactivateChildren(KestoEngine::Transform* parent)
{
    if (!brask::IsAlive(parent))
        return;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        Activate(parent->GetChild(i), false);
}

template <class T> T* On(KestoEngine::Transform* t)
{
    return brask::IsAlive(t) ? t->GetComponent<T>() : nullptr;
}
} // namespace game::rowparts
