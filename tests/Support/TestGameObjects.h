#pragma once
// Game objects for tests and benchmarks: a game object with a reset transform, and the tear-down
// of every live game object and component between tests.
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"

// A game object with a reset transform: named when `name` is given, its transform a child of
// `parent`'s when given, activated when asked (after parenting).
inline GameObject* NewGameObjectWithTransform(const char* name = nullptr, bool active = true,
                                              GameObject* parent = nullptr)
{
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    if (name != nullptr)
        go->SetName(name);
    Transform* t = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    t->Reset();
    go->AddComponentInternal(t);
    if (parent != nullptr)
        t->SetParent(parent->GetTransformPtr());
    if (active)
        go->Activate();
    return go;
}

// Deletes every live game object and component without running destruction messages: hierarchy
// links and component lists are cleared first and behaviours leave their managers.
inline void DestroyAllGameObjectsAndComponents()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    std::vector<Object*> components;
    Object::FindObjectsOfType(ClassID(Component), &components);
    for (Object* c : components)
    {
        if (Transform* t = dynamic_pptr_cast<Transform*>(c))
        {
            t->GetChildrenInternal().clear();
            t->GetParentPtrInternal() = ImmediatePtr<Transform>();
        }
        if (Behaviour* b = dynamic_pptr_cast<Behaviour*>(c))
            b->Deactivate(kWillDestroySingleComponentDeactivate);
    }
    for (Object* o : objects)
        static_cast<GameObject*>(o)->GetComponentContainerInternal().clear();
    for (Object* c : components)
        delete_object_internal(c);
    for (Object* o : objects)
        delete_object_internal(o);
}
