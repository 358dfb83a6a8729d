#pragma once
// BetterList<T>: the toolkit's growable array for lists refilled every frame. Clearing keeps the
// storage, so a buffer that has reached its working size allocates nothing more; the storage is
// public so that hot loops and mesh uploads read it directly. Capacities grow 32, 64, 128, ...
// Main thread only.
#include <cstdint>
#include <cstring>
#include <utility>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
template <class T> class BetterList : public brask::Object
{
    BRASK_CLASS(BetterList, brask::Object)
public:
    // The storage (its length is the capacity); null until the first insertion, after Release and
    // after a trim of an empty list.
    brask::Ref<brask::Array<T>> buffer;
    // Number of valid elements at the front of buffer.
    int32_t size;

    class Enumerator;

    static BetterList* New() { return brask::NewObject<BetterList>(); }
    // A walk of the list by index, for scripts (C++ walks with begin/end below).
    Enumerator* GetEnumerator();

    int32_t Capacity() const { return buffer.Get() != nullptr ? static_cast<int32_t>(buffer.Get()->Length()) : 0; }

    // Element i of the storage: checked against the capacity, not against size.
    T& operator[](int32_t i)
    {
        if (buffer.Get() == nullptr || i < 0 || i >= Capacity())
            brask::RaiseIndexOutOfRange();
        return buffer.Get()->Data()[i];
    }
    T get_Item(int32_t i) { return (*this)[i]; }
    void set_Item(int32_t i, T value) { (*this)[i] = value; }

    void Clear() { size = 0; }
    void Release()
    {
        size = 0;
        buffer = nullptr;
    }
    void Add(T item)
    {
        if (buffer.Get() == nullptr || size == Capacity())
            AllocateMore();
        buffer.Get()->Data()[size++] = item;
    }
    // A negative index raises the index error before anything changes.
    void Insert(int32_t index, T item)
    {
        if (index < 0)
            brask::RaiseIndexOutOfRange();
        if (buffer.Get() == nullptr || size == Capacity())
            AllocateMore();
        if (index < size)
        {
            T* d = buffer.Get()->Data();
            for (int32_t i = size; i > index; --i)
                d[i] = d[i - 1];
            d[index] = item;
            ++size;
        }
        else
            Add(item);
    }
    bool Contains(T item)
    {
        if (buffer.Get() == nullptr)
            return false;
        for (int32_t i = 0; i < size; ++i)
            if (Same(buffer.Get()->Data()[i], item))
                return true;
        return false;
    }
    bool Remove(T item)
    {
        if (buffer.Get() == nullptr)
            return false;
        for (int32_t i = 0; i < size; ++i)
            if (Same(buffer.Get()->Data()[i], item))
            {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    // A negative index raises the index error and leaves the list as it was; an index at or past
    // size changes nothing.
    void RemoveAt(int32_t index)
    {
        if (index < 0)
            brask::RaiseIndexOutOfRange();
        if (buffer.Get() == nullptr || index >= size)
            return;
        T* d = buffer.Get()->Data();
        --size;
        d[index] = T();
        for (int32_t i = index; i < size; ++i)
            d[i] = d[i + 1];
        d[size] = T();
    }
    T Pop()
    {
        if (buffer.Get() == nullptr || size == 0)
            return T();
        T* d = buffer.Get()->Data();
        T item = d[--size];
        d[size] = T();
        return item;
    }
    // The storage trimmed to exactly size elements (the list's own array), or null when empty.
    brask::Array<T>* ToArray()
    {
        Trim();
        return buffer.Get();
    }
    // Stable in-place sort of the list by repeated adjacent swaps: elements the comparer reports
    // equal never change places; a list already in order costs one pass.
    template <class Compare> void Sort(Compare&& comparer)
    {
        bool changed = true;
        while (changed)
        {
            changed = false;
            T* d = buffer.Get() != nullptr ? buffer.Get()->Data() : nullptr;
            for (int32_t i = 1; i < size; ++i)
            {
                if (comparer(d[i - 1], d[i]) > 0)
                {
                    std::swap(d[i - 1], d[i]);
                    changed = true;
                }
            }
        }
    }

    // Walks elements 0 to size - 1, reading size at every step (elements appended meanwhile are
    // visited).
    class Walker
    {
    public:
        Walker(BetterList* list, int32_t index) : m_List(list), m_Index(index) {}
        T& operator*() const { return m_List->buffer.Get()->Data()[m_Index]; }
        Walker& operator++()
        {
            ++m_Index;
            return *this;
        }
        bool operator!=(const Walker&) const { return m_Index < m_List->size; }

    private:
        BetterList* m_List;
        int32_t m_Index;
    };
    Walker begin() { return Walker(this, 0); }
    Walker end() { return Walker(this, 0); }

private:
    void AllocateMore()
    {
        const int32_t capacity = Capacity();
        const int32_t grown = capacity * 2 > 32 ? capacity * 2 : 32;
        brask::Array<T>* bigger = brask::Array<T>::New(static_cast<uintptr_t>(grown));
        if (size > 0)
            for (int32_t i = 0; i < capacity; ++i)
                bigger->Data()[i] = buffer.Get()->Data()[i];
        buffer = bigger;
    }
    void Trim()
    {
        if (size > 0)
        {
            if (size < Capacity())
            {
                brask::Array<T>* exact = brask::Array<T>::New(static_cast<uintptr_t>(size));
                for (int32_t i = 0; i < size; ++i)
                    exact->Data()[i] = buffer.Get()->Data()[i];
                buffer = exact;
            }
        }
        else
            buffer = nullptr;
    }
    static bool Same(const T& a, const T& b)
    {
        if constexpr (brask::RefTraits<T>::isRef)
            return brask::ReferencesEqual(static_cast<const brask::Object*>(a.Get()),
                                          static_cast<const brask::Object*>(b.Get()));
        else if constexpr (requires { a.Equals(b); })
            return a.Equals(b);
        else if constexpr (requires { a == b; })
            return a == b;
        else
            return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
};

// What GetEnumerator hands out: the list, the index of the current element and that element. The
// bound is read at every step, so elements appended during the walk are visited; Dispose ends the
// walk; Reset is refused, as the runtime refuses it for every walk written as an iterator.
template <class T> class BetterList<T>::Enumerator : public brask::Object
{
    BRASK_CLASS(Enumerator, brask::Object)
public:
    brask::Ref<BetterList> list; // null once the walk has ended
    int32_t index;               // -1 before the first step
    T current;

    static Enumerator* New(BetterList* walked)
    {
        Enumerator* e = brask::NewObject<Enumerator>();
        e->list = walked;
        e->index = -1;
        return e;
    }
    bool MoveNext()
    {
        BetterList* walked = list.Get();
        if (walked == nullptr || walked->buffer.Get() == nullptr || index + 1 >= walked->size)
        {
            list = nullptr;
            return false;
        }
        ++index;
        current = walked->buffer.Get()->Data()[index];
        return true;
    }
    T get_Current() { return current; }
    void Reset() { brask::Throw<System::NotSupportedException>("Specified method is not supported."); }
    void Dispose() { list = nullptr; }
};

template <class T> typename BetterList<T>::Enumerator* BetterList<T>::GetEnumerator()
{
    return Enumerator::New(this);
}

template <class T> void BetterList<T>::Enumerator::Register(brask::ClassBuilder<Enumerator>& c)
{
    c.Name("", "BetterList`1/Enumerator")
        .GenericArgument(brask::ValueClassOf<T>())
        .Implements(brask::ClassOf<System::Collections::IEnumerator>())
        .Implements(brask::ClassOf<System::Collections::IDisposable>())
        .Field("list", &Enumerator::list, BRASK_FIELD_PRIVATE)
        .Field("index", &Enumerator::index, BRASK_FIELD_PRIVATE)
        .Field("current", &Enumerator::current, BRASK_FIELD_PRIVATE)
        .Method("MoveNext", &Enumerator::MoveNext)
        .Method("get_Current", &Enumerator::get_Current)
        .Method("Reset", &Enumerator::Reset)
        .Method("Dispose", &Enumerator::Dispose);
}

template <class T> void BetterList<T>::Register(brask::ClassBuilder<BetterList>& c)
{
    c.Name("", "BetterList`1")
        .GenericArgument(brask::ValueClassOf<T>())
        .Field("buffer", &BetterList::buffer)
        .Field("size", &BetterList::size)
        .Method("get_Item", &BetterList::get_Item)
        .Method("set_Item", &BetterList::set_Item)
        .Method("Clear", &BetterList::Clear)
        .Method("Release", &BetterList::Release)
        .Method("Add", &BetterList::Add)
        .Method("Insert", &BetterList::Insert)
        .Method("Contains", &BetterList::Contains)
        .Method("Remove", &BetterList::Remove)
        .Method("RemoveAt", &BetterList::RemoveAt)
        .Method("Pop", &BetterList::Pop)
        .Method("GetEnumerator", &BetterList::GetEnumerator);
}
} // namespace zunda
