#pragma once
// The running world's maker for the shared prefab builders of tools/content (the ones that use only
// Object, Behaviour, Handle and TransformOf): plain game objects and components made at once.
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace testsupport
{
struct RuntimeTreeMaker
{
    using Node = KestoEngine::GameObject*;
    Node Object(const char* name, Node parent, bool active)
    {
        Node go = KestoEngine::GameObject::New(brask::String::New(name));
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        go->SetActive(active);
        return go;
    }
    template <class T> T* Behaviour(Node go, bool enabled)
    {
        T* behaviour = go->AddComponent<T>();
        behaviour->set_enabled(enabled);
        return behaviour;
    }
    KestoEngine::GameObject* Handle(Node go) { return go; }
    KestoEngine::Transform* TransformOf(Node go) { return go->get_transform(); }
};
} // namespace testsupport
