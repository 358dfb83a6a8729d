#pragma once
// CStateMachine<T>: keeps exactly one state component (of base class T) on an owner game object
// and replaces it by class name. CState<T> is an empty base states may derive from.
//
// A state may ask for another state in its own Awake, which runs inside the AddComponent of
// ChangeState. Each request takes a new generation number; the component that an outer request
// added becomes current only if no later request was made meanwhile, so the last requested state
// wins and a destroyed component is never left current.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
template <class T> class CState : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CState, KestoEngine::ZedaDurerurod)
};

template <class T> void CState<T>::Register(brask::ClassBuilder<CState>& c)
{
    c.Name("", "CState`1").GenericArgument(brask::ClassOf<T>());
}

// The script class of the game's image with the given simple name (namespace empty), or null.
BraskClass* FindGameClass(brask::String* name);

template <class T> class CStateMachine : public brask::Object
{
    BRASK_CLASS(CStateMachine, brask::Object)
public:
    static CStateMachine* New(KestoEngine::GameObject* TargetObject)
    {
        CStateMachine* machine = brask::NewObject<CStateMachine>();
        machine->m_MachineObject = TargetObject;
        return machine;
    }

    T* get_CurrentState() { return m_CurrentState.Get(); }
    void set_CurrentState(T* value) { m_CurrentState = value; }
    T* get_PrevState() { return m_PrevState.Get(); }
    void set_PrevState(T* value) { m_PrevState = value; }

    // Destroys the current state component (the first T on the owner) and adds a fresh component
    // of the named class. An unknown name adds nothing and leaves CurrentState null; a class that
    // does not derive from T raises InvalidCastException before anything changes.
    T* ChangeState(brask::String* ChangeState)
    {
        BraskClass* base = brask::ClassOf<T>();
        BraskClass* klass = FindGameClass(ChangeState);
        if (klass != nullptr && !klass->IsSubclassOf(base))
            brask::RaiseByName("System", "InvalidCastException", "Specified cast is not valid.");

        const int32_t generation = ++m_Generation;
        m_PrevState = m_CurrentState;
        brask::Ref<KestoEngine::GameObject> owner = m_MachineObject;
        if (brask::Ref<KestoEngine::Component> old = owner->GetComponent(KestoEngine::TypeOfClass(base)))
            KestoEngine::Object::DestroyImmediate(old.Get());
        T* added = nullptr;
        if (klass != nullptr)
            added = static_cast<T*>(owner->AddComponent(KestoEngine::TypeOfClass(klass)));
        if (generation == m_Generation)
            m_CurrentState = added;
        return m_CurrentState.Get();
    }

private:
    brask::Ref<KestoEngine::GameObject> m_MachineObject;
    brask::Ref<T> m_CurrentState;
    brask::Ref<T> m_PrevState;
    int32_t m_Generation;
};

template <class T> void CStateMachine<T>::Register(brask::ClassBuilder<CStateMachine>& c)
{
    c.Name("", "CStateMachine`1")
        .GenericArgument(brask::ClassOf<T>())
        .Field("m_MachineObject", &CStateMachine::m_MachineObject, BRASK_FIELD_PRIVATE)
        .Field("m_CurrentState", &CStateMachine::m_CurrentState, BRASK_FIELD_PRIVATE)
        .Field("m_PrevState", &CStateMachine::m_PrevState, BRASK_FIELD_PRIVATE)
        .Field("m_Generation", &CStateMachine::m_Generation, BRASK_FIELD_PRIVATE)
        .Method("ChangeState", &CStateMachine::ChangeState);
}
} // namespace game
