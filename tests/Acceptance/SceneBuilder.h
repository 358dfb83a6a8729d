#pragma once
// What the fixture writers share to lay out a scene: game objects with their transforms, their
// components and box colliders, activated and written at the end.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/FixtureWriter.h"

namespace accept
{
// A fixture scene built object by object; path ids are handed out in order from its counter.
struct SceneBuilder
{
    explicit SceneBuilder(const std::string& path) : file(path) {}
    template <class T> T* Add(int classID) { return file.Produce<T>(classID, next++); }

    // A game object with its transform at `position` under `parent`; activated by Finish, once its
    // components are on it.
    GameObject* Object(const char* name, const Vector3f& position, GameObject* parent = nullptr)
    {
        auto* go = Add<GameObject>(ClassID(GameObject));
        go->SetName(name);
        auto* transform = Add<Transform>(ClassID(Transform));
        transform->SetLocalPosition(position);
        GameObject::AddComponentInternal(*go, *transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformPtr());
        objects.push_back(go);
        return go;
    }
    template <class T> T* Component(GameObject& go, int classID)
    {
        T* component = Add<T>(classID);
        GameObject::AddComponentInternal(go, *component);
        return component;
    }
    BoxCollider* Box(const char* name, const Vector3f& centre, const Vector3f& size)
    {
        auto* box = Component<BoxCollider>(*Object(name, centre), ClassID(BoxCollider));
        box->SetSize(size);
        return box;
    }
    bool Finish()
    {
        for (GameObject* go : objects)
            go->SetSelfActive(true);
        return file.Write();
    }

    FixtureScene file;
    SInt32 next = 1;
    std::vector<GameObject*> objects;
};
} // namespace accept
