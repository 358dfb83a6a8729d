/*
 * Keeps each element in a list and its list position in a dictionary, so lookups by value go to
 * the map and lookups by index to the list. The two must agree: for an element at position i, the
 * map holds i. Code that changes one container therefore has to update the other before the next
 * lookup. Positions are not lasting, because a removal or a sort can move elements.
 */
#pragma once
// KestoEngine.UI.Collections.IndexedSet<T>: a list with an index map, for constant-time
// membership, index lookup, addition and removal (by moving the last element into the gap).
#include <algorithm>

#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::UI::Collections
{
namespace detail
{
// Being [[noreturn]], these let GetEnumerator declare a result without having a return statement.
[[noreturn]] void RaiseRandomInsertion();
[[noreturn]] void RaiseNotEnumerable();
} // namespace detail

template <class T> class IndexedSet : public brask::Object
{
    BRASK_CLASS(IndexedSet, brask::Object)
public:
    using Element = brask::Ref<T>;
    brask::Ref<System::Collections::Generic::List<Element>> m_List;
    // Maps an element to its current index in m_List.
    brask::Ref<System::Collections::Generic::Dictionary<Element, int32_t>> m_Dictionary;

    static IndexedSet* New()
    {
        IndexedSet* s = brask::NewObject<IndexedSet>();
        s->Ctor();
        return s;
    }
    // Must run before anything else, since the other methods use both containers without testing
    // them. New calls it after allocating.
    void Ctor()
    {
        m_List = System::Collections::Generic::List<Element>::New();
        m_Dictionary = System::Collections::Generic::Dictionary<Element, int32_t>::New();
    }

    void Add(T* item)
    {
        // A duplicate is dropped silently and keeps its old position. Contains also rejects null,
        // before either container is touched.
        if (Contains(item))
            return;
        m_List->Add(item);
        // The count is read after the append, so the third element gets index 2.
        m_Dictionary->Add(item, m_List->get_Count() - 1);
    }
    bool Remove(T* item)
    {
        int32_t index = -1;
        if (!m_Dictionary->TryGetValue(CheckKey(item), index))
            return false;
        RemoveAt(index);
        return true;
    }
    // Fills the gap with the last element, so order is not kept: removing index 1 from A, B, C, D
    // gives A, D, C, and the map entry of D changes from 3 to 1.
    void RemoveAt(int32_t index)
    {
        // Held in a local because the slot is overwritten below while the element is still needed
        // as the map key.
        Element item = m_List->get_Item(index);
        m_Dictionary->Remove(item);
        const int32_t last = m_List->get_Count() - 1;
        // The last slot needs its own case: there the moved element would be the removed one, and
        // set_Item would put its key back in the map.
        if (index == last)
            m_List->RemoveAt(index);
        else
        {
            Element moved = m_List->get_Item(last);
            m_List->set_Item(index, moved);
            m_Dictionary->set_Item(moved, index);
            m_List->RemoveAt(last);
        }
    }
    T* get_Item(int32_t index) { return m_List->get_Item(index); }
    void set_Item(int32_t index, T* value)
    {
        Element old = m_List->get_Item(index);
        m_Dictionary->Remove(old);
        m_List->set_Item(index, value);
        m_Dictionary->set_Item(CheckKey(value), index);
    }
    bool Contains(T* item) { return m_Dictionary->ContainsKey(CheckKey(item)); }
    // An absent element gives -1, but null throws.
    int32_t IndexOf(T* item)
    {
        int32_t index = -1;
        return m_Dictionary->TryGetValue(CheckKey(item), index) ? index : -1;
    }
    int32_t get_Count() { return m_List->get_Count(); }
    bool get_IsReadOnly() const { return false; }
    void Clear()
    {
        m_List->Clear();
        m_Dictionary->Clear();
    }
    void CopyTo(brask::Array<Element>* array, int32_t arrayIndex)
    {
        if (!array)
            brask::Throw<System::ArgumentNullException>("array");
        // The negative test comes first because the cast would turn -1 into a huge number. The sum
        // is unsigned so that it can't overflow int32_t. With 3 elements and an array of 5, index
        // 2 fits and index 3 throws.
        if (arrayIndex < 0 || uintptr_t(arrayIndex) + uintptr_t(get_Count()) > array->Length())
            brask::Throw<System::ArgumentException>("Destination array was not long enough.");
        for (int32_t i = 0; i < get_Count(); ++i)
            (*array)[uintptr_t(arrayIndex + i)] = m_List->get_Item(i);
    }
    void Insert(int32_t, T*) { detail::RaiseRandomInsertion(); }
    brask::Object* GetEnumerator() { detail::RaiseNotEnumerable(); }

    // Removes every element the predicate holds for; the element moved into a gap is tested next.
    template <class Predicate> void RemoveAll(Predicate&& match)
    {
        int32_t i = 0;
        while (i < get_Count())
        {
            // A counted copy of the slot, because Remove overwrites that slot while still working
            // with the item.
            Element item = m_List->get_Item(i);
            if (match(item.Get()))
                Remove(item);
            else
                ++i;
        }
    }
    // Sorts by a comparison returning <0, 0 or >0, then re-indexes from 0 upwards.
    template <class Comparison> void Sort(Comparison&& compare)
    {
        // Sorts the list's storage in place, which leaves the map out of date until the loop below
        // has finished, so the comparison must not use this set. It must also be a consistent
        // ordering, as std::sort requires; elements that compare equal may change places.
        Element* begin = m_List->begin();
        std::sort(begin, begin + get_Count(),
                  [&](const Element& a, const Element& b) { return compare(a.Get(), b.Get()) < 0; });
        for (int32_t i = 0; i < get_Count(); ++i)
            m_Dictionary->set_Item(m_List->get_Item(i), i);
    }

private:
    // Returns the item unchanged, so the test can sit inside the dictionary call that needs a
    // non-null key.
    static T* CheckKey(T* item)
    {
        if (item == nullptr)
            brask::Throw<System::ArgumentNullException>("key");
        return item;
    }
};

// RemoveAll and Sort are templates over their callable and are not registered, so they are for C++
// callers.
template <class T> void IndexedSet<T>::Register(brask::ClassBuilder<IndexedSet>& c)
{
    c.Name("KestoEngine.UI.Collections", "IndexedSet`1", brask::kEngineImage)
        .GenericArgument(brask::ClassOf<T>())
        .Field("m_List", &IndexedSet::m_List, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Field("m_Dictionary", &IndexedSet::m_Dictionary, BRASK_FIELD_PRIVATE)
        .Constructor(&IndexedSet::Ctor)
        .Method("IndexOf", &IndexedSet::IndexOf)
        .Method("Insert", &IndexedSet::Insert)
        .Method("RemoveAt", &IndexedSet::RemoveAt)
        .Method("get_Item", &IndexedSet::get_Item)
        .Method("set_Item", &IndexedSet::set_Item)
        .Method("get_Count", &IndexedSet::get_Count)
        .Method("get_IsReadOnly", &IndexedSet::get_IsReadOnly)
        .Method("Add", &IndexedSet::Add)
        .Method("Clear", &IndexedSet::Clear)
        .Method("Contains", &IndexedSet::Contains)
        .Method("CopyTo", &IndexedSet::CopyTo)
        .Method("Remove", &IndexedSet::Remove)
        .Method("GetEnumerator", &IndexedSet::GetEnumerator);
}
} // namespace KestoEngine::UI::Collections
