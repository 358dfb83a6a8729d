#pragma once
// The game layer's singleton bases:
//   - Singleton<T>: a plain script object made on the first read of Instance and kept for the
//     life of the process;
//   - SingletonBehaviour<T>: a component singleton that makes its own game object (named after
//     T's class) on the first read, survives scene loads and is never made again once the
//     application quits.
// Each T has its own statics. The player's quit clean-up empties the instances once the engine's
// objects are gone (brask::StaticRef). ResetForTests() forgets the instance (and the quit flag), so
// each test starts as a fresh process would.
#include <type_traits>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
template <class T> class Singleton
{
public:
    static T* get_Instance()
    {
        if (s_Instance.Get() == nullptr)
        {
            T* created = brask::NewObject<T>();
            if constexpr (requires(T * t) { t->Ctor(); })
                created->Ctor();
            // Stored after the constructor ran, so a constructor that fails leaves no half-made
            // instance behind.
            s_Instance = created;
        }
        return s_Instance.Get();
    }
    static void ResetForTests() { s_Instance = nullptr; }

private:
    // A global: the collector scans it (script references held in native globals are roots); the
    // quit clean-up empties it.
    static inline brask::StaticRef<T> s_Instance;
};

template <class T> class SingletonBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SingletonBehaviour, KestoEngine::ZedaDurerurod)
public:
    static T* get_Instance()
    {
        if (s_Instance != nullptr)
            return s_Instance.Get();
        // During shutdown nothing is made: the destroyed (or null) instance is returned as it is.
        if (m_IsShuttingDown)
            return s_Instance.Get();
        BraskClass* klass = brask::ClassOf<T>();
        brask::Ref<KestoEngine::GameObject> owner =
            KestoEngine::GameObject::New(brask::String::New(brask_class_get_name(klass)));
        // The component's Awake runs inside AddComponent, before s_Instance is stored.
        s_Instance = static_cast<T*>(owner->AddComponent(KestoEngine::TypeOfClass(klass)));
        return s_Instance.Get();
    }
    // The instance if one was made, never making it (null or destroyed otherwise).
    static T* get_Existing() { return s_Instance.Get(); }
    virtual void Init() {}
    static void ResetForTests()
    {
        s_Instance = nullptr;
        m_IsShuttingDown = false;
    }

protected:
    void Awake() { KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(get_gameObject())); }
    void OnApplicationQuit() { m_IsShuttingDown = true; }

    static inline bool m_IsShuttingDown = false;
    static inline brask::StaticRef<T> s_Instance;
};

template <class T> void SingletonBehaviour<T>::Register(brask::ClassBuilder<SingletonBehaviour>& c)
{
    c.Name("", "SingletonBehaviour`1")
        .GenericArgument(brask::ClassOf<T>())
        .Method("Init", &SingletonBehaviour::Init)
        .Method("Awake", &SingletonBehaviour::Awake)
        .Method("OnApplicationQuit", &SingletonBehaviour::OnApplicationQuit);
}
} // namespace game
