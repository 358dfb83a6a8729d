#pragma once
// KestoEngine.EventSystems.RaycastResult: one hit of a raycaster, with what the event system sorts
// by (the raycaster, sorting layer and order, draw depth, distance, index in the list).
#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::EventSystems
{
class BaseRaycaster;

struct RaycastResult
{
    BRASK_STRUCT(RaycastResult)
    brask::Ref<GameObject> m_GameObject;
    brask::Ref<BaseRaycaster> module;
    float distance;
    float index;
    int32_t depth;
    int32_t sortingLayer;
    int32_t sortingOrder;
    Vector3 worldPosition;
    Vector3 worldNormal;

    GameObject* get_gameObject() const { return m_GameObject.Get(); }
    void set_gameObject(GameObject* value) { m_GameObject = value; }
    // The raycaster and the object are both there.
    bool get_isValid() const;
    void Clear();
    std::string ToText() const;
    brask::String* ToString() const { return brask::String::New(ToText()); }
    bool operator==(const RaycastResult& other) const = default;
};

using RaycastResultList = System::Collections::Generic::List<RaycastResult>;
} // namespace KestoEngine::EventSystems
