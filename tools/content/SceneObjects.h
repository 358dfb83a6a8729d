#pragma once
// The objects of one scene file as the content builders make them: game objects with their
// transforms, engine components and assets, and the game's script behaviours bound to their
// script assets, all under consecutive path ids.
#include <map>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/ScriptClasses.h"

namespace content
{
class SceneObjects
{
public:
    // The scene's objects follow whatever the build holds already (a scene in "mainData" comes
    // after the managers).
    explicit SceneObjects(builders::FileBuild& build) : m_Build(build), m_Next(build.NextFreePathID()) {}

    // An active game object with its transform; under `parent` when one is given.
    GameObject* Object(const char* name, bool active = true, GameObject* parent = nullptr)
    {
        auto* go = m_Build.Produce<GameObject>(m_Next++);
        go->SetName(name);
        auto* transform = m_Build.Produce<Transform>(m_Next++);
        GameObject::AddComponentInternal(*go, *transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformPtr(), SetParentOption::KeepLocalPose);
        if (active)
            go->Activate();
        return go;
    }
    // An engine component of class `classID` on `go`.
    ::Component* Component(GameObject* go, int classID)
    {
        auto* component = static_cast<::Component*>(m_Build.Produce(classID, m_Next++));
        GameObject::AddComponentInternal(*go, *component);
        return component;
    }
    // An asset of class T stored in the scene file.
    template <class T> T* Asset(const char* name)
    {
        T* asset = m_Build.Produce<T>(m_Next++);
        asset->SetName(name);
        return asset;
    }
    // The behaviour of script class T on `go`, bound to its script asset (one per class in the
    // file); its script instance, whose fields the scene sets.
    template <class T> T* Behaviour(GameObject* go, bool enabled = true)
    {
        ScriptingClass* klass = builders::ScriptClassOf<T>();
        MonoScript*& script = m_Scripts[klass];
        if (script == nullptr)
        {
            script = m_Build.Produce<MonoScript>(m_Next++);
            script->Init(klass);
            script->Rebuild(klass);
        }
        auto* behaviour = m_Build.Produce<ZedaDurerurod>(m_Next++);
        // Bound before it joins its object, so nothing wakes while the scene is built.
        behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
        behaviour->SetEnabled(enabled);
        GameObject::AddComponentInternal(*go, *behaviour);
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
    // The script handle of an engine object, for the behaviours' reference fields.
    template <class T> static T* Handle(::Object* object)
    {
        return static_cast<T*>(Scripting::ScriptingWrapperFor(object));
    }
    // The game object a behaviour's script instance is on (the way back from a Behaviour).
    static GameObject* ObjectOf(brask::Object* behaviour)
    {
        return static_cast<::Component*>(Scripting::GetCachedPtrFromScriptingWrapper(behaviour))->GetGameObjectPtr();
    }
    KestoEngine::Object* Table(const char* name, const std::string& text)
    {
        auto* asset = Asset<TextAsset>(name);
        asset->SetScript(text);
        return Handle<KestoEngine::Object>(asset);
    }

private:
    builders::FileBuild& m_Build;
    SInt32 m_Next;
    std::map<ScriptingClass*, MonoScript*> m_Scripts;
};

// `go` and everything under it on `layer` (a screen that only its own camera draws).
inline void SetLayerBelow(GameObject& go, int layer)
{
    go.SetLayer(layer);
    Transform& transform = *go.GetTransformPtr();
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        SetLayerBelow(transform.GetChild(i).GetGameObject(), layer);
}
} // namespace content
