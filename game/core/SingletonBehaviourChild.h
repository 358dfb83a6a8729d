#pragma once
// Component singletons that live under an object of type P of each scene and still survive scene
// loads: SingletonBehaviourChild<T, P> registers itself in SingletonBehaviourChildList when it
// wakes; the scene loader asks the list to detach every child before a load, and each child
// hangs itself back under the first P of the new scene.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class SingletonBehaviourChildList : public brask::Object
{
    BRASK_CLASS(SingletonBehaviourChildList, brask::Object)
public:
    // Enters the behaviour once; entering it again changes nothing.
    static void Add(KestoEngine::ZedaDurerurod* behaviour);
    // Sends "DetachParent" (receiver required) to every registered behaviour, in the order they
    // were entered. Entries whose objects were destroyed are passed over.
    static void DetachParent();
    static void ResetForTests();
};

template <class T, class P> class SingletonBehaviourChild : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SingletonBehaviourChild, KestoEngine::ZedaDurerurod)
public:
    static T* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake()
    {
        // A later instance overwrites an earlier one; duplicates are not destroyed.
        s_Instance = GetComponent<T>();
        KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
        SingletonBehaviourChildList::Add(this);
    }
    void SetParent(KestoEngine::Transform* parent)
    {
        brask::Ref<KestoEngine::Transform> own = get_transform();
        own->set_parent(parent);
        own->set_localPosition(KestoEngine::Vector3{0.0f, 0.0f, 0.0f});
        own->set_localScale(KestoEngine::Vector3{1.0f, 1.0f, 1.0f});
    }
    void DetachParent() { brask::Ref<KestoEngine::Transform>(get_transform())->set_parent(nullptr); }
    void OnLevelWasLoaded(int32_t /*level*/)
    {
        brask::Ref<KestoEngine::Transform> own = get_transform();
        if (own->get_parent() != nullptr)
            return;
        brask::Ref<P> carrier = static_cast<P*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<P>()));
        if (carrier != nullptr)
            SetParent(carrier->get_transform());
    }

private:
    static inline brask::StaticRef<T> s_Instance;
};

template <class T, class P>
void SingletonBehaviourChild<T, P>::Register(brask::ClassBuilder<SingletonBehaviourChild>& c)
{
    c.Name("", "SingletonBehaviourChild`2")
        .GenericArgument(brask::ClassOf<T>())
        .GenericArgument(brask::ClassOf<P>())
        .Method("Awake", &SingletonBehaviourChild::Awake)
        .Method("SetParent", &SingletonBehaviourChild::SetParent)
        .Method("DetachParent", &SingletonBehaviourChild::DetachParent)
        .Method("OnLevelWasLoaded", &SingletonBehaviourChild::OnLevelWasLoaded);
}
} // namespace game
