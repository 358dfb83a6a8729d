/*
 * Keeps elements in one contiguous block and moves them to a larger one when it fills. Indices
 * below m_Size hold constructed objects and the rest of m_Capacity is raw memory, so adding uses
 * placement new and removing runs destructors by hand. Growth of every kind ends in reallocate,
 * while release returns a block by the route m_KeepsBlocks selects. A reallocation invalidates all
 * pointers, references and iterators into the array. Access is unchecked: indices, and a non-empty
 * array for front, back and pop_back, are the caller's duty.
 */
#pragma once
// The engine's growable array: contiguous elements allocated under a memory label.
#include "Runtime/Allocator/MemoryMacros.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

template <typename T, size_t Align = alignof(T) < kDefaultMemoryAlignment ? kDefaultMemoryAlignment : alignof(T)>
class dynamic_array
{
public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef size_t size_type;

    dynamic_array() = default;
    explicit dynamic_array(MemLabelId label) : m_Label(label) {}
    dynamic_array(size_t count, const T& value, MemLabelId label = kMemDynamicArray) : m_Label(label)
    {
        resize_initialized(count, value);
    }
    dynamic_array(std::initializer_list<T> values, MemLabelId label = kMemDynamicArray) : m_Label(label)
    {
        reserve(values.size());
        for (const T& v : values)
            push_back(v);
    }
    // The copy takes over the label but starts with m_KeepsBlocks false, whatever the source uses.
    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    // The members start from their defaults, so the swap leaves the source empty and usable, with
    // the default label.
    dynamic_array(dynamic_array&& other) noexcept { swap(other); }
    ~dynamic_array() { deallocate(); }

    dynamic_array& operator=(const dynamic_array& other)
    {
        // Only elements are copied: this array keeps its own label and block mode, and its block
        // too when that is large enough.
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            // Freeing first means the swap hands the source an empty array. Label and block mode
            // are exchanged as well, so the storage stays paired with them.
            deallocate();
            swap(other);
        }
        return *this;
    }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
        std::swap(m_Label, other.m_Label);
        std::swap(m_KeepsBlocks, other.m_KeepsBlocks);
    }

    template <typename It> void assign(It first, It last)
    {
        // Clearing before reserve leaves nothing to move if the block has to be replaced. The
        // range must not lie in this array, and its iterators must allow two passes, since
        // distance walks it before the copy.
        clear();
        reserve(static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first)
            new (m_Data + m_Size++) T(*first);
    }

    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    T& front() { return m_Data[0]; }
    const T& front() const { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }
    MemLabelId get_memory_label() const { return m_Label; }
    void set_memory_label(MemLabelId label) { m_Label = label; }
    // From now on the storage is taken from the memory manager's kept blocks and given back to them
    // when freed (malloc_kept_internal): an array of engine objects that are destroyed and made
    // again all through a run reuses the storage of those gone instead of asking the heap. The
    // storage travels with swap and move, so each block is freed the way it was allocated.
    void keep_freed_blocks()
    {
        // malloc_kept_internal is given no alignment, so stricter element types stay on the
        // ordinary path. An array that already has storage is left alone too, because release
        // would otherwise return that block by the wrong route.
        if constexpr (Align <= 16)
            if (m_Data == nullptr)
                m_KeepsBlocks = true;
    }
    bool keeps_freed_blocks() const { return m_KeepsBlocks; }

    void reserve(size_t capacity)
    {
        // Allocates for the requested count without doubling and never shrinks.
        if (capacity > m_Capacity)
            reallocate(capacity);
    }

    void push_back(const T& value)
    {
        if (m_Size == m_Capacity)
        {
            T copy(value); // value may live in the array
            grow(m_Size + 1);
            new (m_Data + m_Size) T(std::move(copy));
        }
        else
            new (m_Data + m_Size) T(value);
        // Counted only after construction, so a throwing copy constructor does not leave a raw
        // slot inside m_Size.
        ++m_Size;
    }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <typename... Args> T& emplace_back(Args&&... args)
    {
        if (m_Size == m_Capacity)
        {
            // Built before growing, because the arguments may refer to elements that grow is about
            // to move and destroy.
            T made(std::forward<Args>(args)...);
            grow(m_Size + 1);
            new (m_Data + m_Size) T(std::move(made));
        }
        else
            new (m_Data + m_Size) T(std::forward<Args>(args)...);
        return m_Data[m_Size++];
    }
    void pop_back()
    {
        // On an empty array the unsigned size would wrap around.
        --m_Size;
        m_Data[m_Size].~T();
    }

    // Resizes without initializing new trivial elements.
    void resize_uninitialized(size_t size)
    {
        // With no destructors to run, shrinking is just a smaller count. Elements gained by
        // growing hold indeterminate values until the caller writes them.
        static_assert(std::is_trivially_destructible<T>::value, "only for trivial elements");
        reserve_for(size);
        m_Size = size;
    }
    void resize_initialized(size_t size, const T& value = T())
    {
        if (size < m_Size)
            destroy_range(size, m_Size);
        else
        {
            reserve_for(size);
            for (size_t i = m_Size; i < size; i++)
                new (m_Data + i) T(value);
        }
        m_Size = size;
    }
    void resize(size_t size) { resize_initialized(size); }

    iterator insert(iterator where, const T& value)
    {
        // The index is saved because push_back may move the storage and leave where dangling.
        // Inserting 9 at index 1 of {1, 2, 3} appends it, then the rotation gives {1, 9, 2, 3}.
        const size_t index = static_cast<size_t>(where - m_Data);
        push_back(value);
        std::rotate(m_Data + index, m_Data + m_Size - 1, m_Data + m_Size);
        return m_Data + index;
    }
    iterator erase(iterator where) { return erase(where, where + 1); }
    iterator erase(iterator first, iterator last)
    {
        const size_t index = static_cast<size_t>(first - m_Data);
        const size_t count = static_cast<size_t>(last - first);
        // The tail slides down over the gap and the leftover objects at the end are destroyed.
        // Erasing indices 1 and 2 of {1, 2, 3, 4} moves 4 to index 1, destroys the last two slots
        // and returns the position of 4.
        std::move(last, end(), first);
        destroy_range(m_Size - count, m_Size);
        m_Size -= count;
        return m_Data + index;
    }

    void clear()
    {
        // The block and its capacity remain for reuse; clear_dealloc gives them back.
        destroy_range(0, m_Size);
        m_Size = 0;
    }
    void clear_dealloc() { deallocate(); }

private:
    void destroy_range(size_t from, size_t to)
    {
        if constexpr (!std::is_trivially_destructible<T>::value)
            for (size_t i = from; i < to; i++)
                m_Data[i].~T();
    }
    void reserve_for(size_t size)
    {
        if (size > m_Capacity)
            grow(size);
    }
    // Doubling keeps repeated appends cheap: adding one at a time asks for capacities 1, 2, 4, 8.
    // A larger request wins, so going from capacity 4 to size 20 asks for 20.
    void grow(size_t needed) { reallocate(std::max(needed, m_Capacity * 2)); }
    void reallocate(size_t capacity)
    {
        // Checked before multiplying, since a wrapped byte count would yield a block too small for
        // the elements.
        if (capacity > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        T* data = nullptr;
        if (m_KeepsBlocks)
        {
            // The rounded block's whole room is used.
            capacity = RoundKeptSize(capacity * sizeof(T)) / sizeof(T);
            data = static_cast<T*>(malloc_kept_internal(capacity * sizeof(T), m_Label, __FILE__, __LINE__));
        }
        else
            data = static_cast<T*>(
                malloc_internal(capacity * sizeof(T), Align, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
        // The old block is still untouched here, so a failed allocation leaves the array as it
        // was.
        if (data == nullptr)
            throw std::bad_alloc();
        for (size_t i = 0; i < m_Size; i++)
        {
            // Each element is moved and its source destroyed at once, leaving only raw memory to
            // release afterwards.
            new (data + i) T(std::move(m_Data[i]));
            m_Data[i].~T();
        }
        release(m_Data);
        m_Data = data;
        m_Capacity = capacity;
    }
    void deallocate()
    {
        destroy_range(0, m_Size);
        release(m_Data);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    void release(T* data)
    {
        // Must match the choice made in reallocate. An array that never allocated passes null
        // here.
        if (m_KeepsBlocks)
            free_kept_internal(data, m_Label);
        else
            free_alloc_internal(data, m_Label);
    }

    T* m_Data = nullptr;
    MemLabelId m_Label = kMemDynamicArray;
    // Changes only while there is no storage, or together with the storage in swap.
    bool m_KeepsBlocks = false;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
