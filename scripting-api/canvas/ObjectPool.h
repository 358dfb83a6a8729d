#pragma once
// KestoEngine.UI.ObjectPool<T>: a stack of reusable objects of a reference type, with callbacks
// as each one is handed out and taken back; the canvas UI pools its temporary lists with it.
#include "scripting-api/events/Events.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::UI
{
namespace detail
{
// "Internal error. Trying to destroy object that is already released to pool." through Debug.LogError.
void LogDoubleRelease();
} // namespace detail

template <class T> class ObjectPool : public brask::Object
{
    BRASK_CLASS(ObjectPool, brask::Object)
public:
    using Element = brask::Ref<T>;
    using Callback = Events::KestoAction<Element>;
    brask::Ref<System::Collections::Generic::List<Element>> m_Stack;
    brask::Ref<Callback> m_ActionOnGet;
    brask::Ref<Callback> m_ActionOnRelease;
    int32_t m_CountAll;

    static ObjectPool* New(Callback* actionOnGet, Callback* actionOnRelease)
    {
        ObjectPool* p = brask::NewObject<ObjectPool>();
        p->Ctor(actionOnGet, actionOnRelease);
        return p;
    }
    void Ctor(Callback* actionOnGet, Callback* actionOnRelease)
    {
        m_Stack = System::Collections::Generic::List<Element>::New();
        m_ActionOnGet = actionOnGet;
        m_ActionOnRelease = actionOnRelease;
    }
    int32_t get_countAll() const { return m_CountAll; }
    int32_t get_countInactive() { return m_Stack->get_Count(); }
    int32_t get_countActive() { return m_CountAll - get_countInactive(); }

    T* Get()
    {
        T* element;
        if (m_Stack->get_Count() == 0)
        {
            element = T::New();
            ++m_CountAll;
        }
        else
        {
            const int32_t top = m_Stack->get_Count() - 1;
            element = m_Stack->get_Item(top);
            m_Stack->RemoveAt(top);
        }
        if (m_ActionOnGet)
            m_ActionOnGet->Invoke(element);
        return element;
    }

    void Release(T* element)
    {
        // Only the top is compared. An element released twice in a row is logged and not pushed
        // again, so the pool never hands one element out to two users.
        const int32_t count = m_Stack->get_Count();
        if (count > 0 && m_Stack->get_Item(count - 1).Get() == element)
        {
            detail::LogDoubleRelease();
            return;
        }
        if (m_ActionOnRelease)
            m_ActionOnRelease->Invoke(element);
        m_Stack->Add(element);
    }
};

template <class T> void ObjectPool<T>::Register(brask::ClassBuilder<ObjectPool>& c)
{
    c.Name("KestoEngine.UI", "ObjectPool`1", brask::kEngineImage)
        .GenericArgument(brask::ClassOf<T>())
        .Field("m_Stack", &ObjectPool::m_Stack, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Field("m_ActionOnGet", &ObjectPool::m_ActionOnGet, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Field("m_ActionOnRelease", &ObjectPool::m_ActionOnRelease, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Field("<countAll>k__BackingField", &ObjectPool::m_CountAll, BRASK_FIELD_PRIVATE)
        .Constructor(&ObjectPool::Ctor)
        .Method("get_countAll", &ObjectPool::get_countAll)
        .Method("get_countActive", &ObjectPool::get_countActive)
        .Method("get_countInactive", &ObjectPool::get_countInactive)
        .Method("Get", &ObjectPool::Get)
        .Method("Release", &ObjectPool::Release);
}
} // namespace KestoEngine::UI
