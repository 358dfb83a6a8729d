#pragma once
// A reference's resolved target kept beside it, for references the frame reads again and again
// (a material's shader, a renderer's materials). The target is reused while the reference still
// holds the id it was found for and no object has left the id map since: then the id still names
// that object. Anything else (another id, a removal, a target not found, another thread) looks the
// id up as PPtr::Resolve does.
#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/IDMapRemovals.h"

template <class T> class KeptPPtrTarget
{
public:
    T* Resolve(const PPtr<T>& reference) const
    {
        const int id = reference.GetInstanceID();
        // Read before the lookup: a lookup that loads (and so may remove) objects leaves a count
        // the next read no longer matches.
        const uint32_t removals = GetIDMapRemovalCount();
        if (id == m_InstanceID && removals == m_Removals && m_Target != nullptr && Object::IsIDMapOwnerThread())
            return m_Target;
        T* target = reference.Resolve();
        if (Object::IsIDMapOwnerThread())
        {
            m_Target = target;
            m_InstanceID = id;
            m_Removals = removals;
        }
        return target;
    }

private:
    mutable T* m_Target = nullptr;
    mutable int m_InstanceID = 0;
    mutable uint32_t m_Removals = 0;
};
