#pragma once
// Small steps the stone popups take on their widgets, each skipping a widget the layout left out:
// show or hide an object or a button's object, read whether a button shows, set an object's local
// x, and find a tween on an object.
#include "game/core/ScreenBasics.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UIButtonColor.h" // UIButton

namespace game::stonewidgets
{
using game::SetShown;

inline bool IsShown(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

inline void SetButtonShown(zunda::UIButton* button, bool shown)
{
    if (brask::IsAlive(button))
        brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->SetActive(shown);
}

inline bool ButtonShown(zunda::UIButton* button)
{
    return brask::IsAlive(button) && brask::Ref<KestoEngine::GameObject>(button->get_gameObject())->get_activeSelf();
}

inline void SetLocalX(KestoEngine::GameObject* obj, float x)
{
    if (!brask::IsAlive(obj))
        return;
    brask::Ref<KestoEngine::Transform> at = obj->get_transform();
    KestoEngine::Vector3 p = at->get_localPosition();
    p.x = x;
    at->set_localPosition(p);
}

// The object's tween of type T, or null.
template <class T> T* TweenOf(KestoEngine::GameObject* obj)
{
    T* tween = brask::IsAlive(obj) ? obj->GetComponent<T>() : nullptr;
    return brask::IsAlive(tween) ? tween : nullptr;
}
} // namespace game::stonewidgets
