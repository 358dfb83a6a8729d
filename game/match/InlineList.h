#pragma once
// InlineList<T, N>: a short list kept inline. The match lists card views and cards many times a
// turn (targets, gauges, moves); a side fields at most a team, so such a list lives on the stack,
// where the collector scans it, and takes no heap memory. A longer list moves to the heap and
// stays correct. T is a pointer or a script reference (trivially copyable).
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace game
{
template <class T, size_t N> class InlineList
{
    static_assert(std::is_trivially_copyable_v<T>, "an inline list holds pointers or references");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    static constexpr size_t kInline = N;

    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    void clear()
    {
        m_Size = 0;
        m_Spill.clear();
    }
    void push_back(T value)
    {
        if (m_Spill.empty() && m_Size < kInline)
        {
            m_Inline[m_Size++] = value;
            return;
        }
        if (m_Spill.empty())
            m_Spill.assign(m_Inline, m_Inline + m_Size);
        m_Spill.push_back(value);
        ++m_Size;
    }
    // Removes [first, last), keeping the order of the rest.
    iterator erase(iterator first, iterator last)
    {
        iterator stop = std::move(last, end(), first);
        m_Size = static_cast<size_t>(stop - begin());
        if (!m_Spill.empty())
            m_Spill.resize(m_Size);
        return first;
    }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    iterator begin() { return Data(); }
    iterator end() { return Data() + m_Size; }
    const_iterator begin() const { return Data(); }
    const_iterator end() const { return Data() + m_Size; }
    T& operator[](size_t i) { return Data()[i]; }
    const T& operator[](size_t i) const { return Data()[i]; }

private:
    T* Data() { return m_Spill.empty() ? m_Inline : m_Spill.data(); }
    const T* Data() const { return m_Spill.empty() ? m_Inline : m_Spill.data(); }

    T m_Inline[kInline] = {};
    size_t m_Size = 0;
    std::vector<T> m_Spill;
};
} // namespace game
