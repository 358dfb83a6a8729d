#pragma once
// CardViewList: a short list of card views, kept inline. The match lists a side's active card
// views many times a turn (targets, gauges, moves); a side fields at most a team, so the list
// lives on the stack and takes no heap memory. A longer list moves to the heap and stays correct.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace game
{
class BattleCard;

class CardViewList
{
public:
    using value_type = BattleCard*;
    using iterator = BattleCard**;
    using const_iterator = BattleCard* const*;
    static constexpr size_t kInline = 24;

    CardViewList() = default;
    CardViewList(const CardViewList&) = delete;
    CardViewList& operator=(const CardViewList&) = delete;

    void clear()
    {
        m_Size = 0;
        m_Spill.clear();
    }
    void push_back(BattleCard* view)
    {
        if (m_Spill.empty() && m_Size < kInline)
        {
            m_Inline[m_Size++] = view;
            return;
        }
        if (m_Spill.empty())
            m_Spill.assign(m_Inline, m_Inline + m_Size);
        m_Spill.push_back(view);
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
    BattleCard*& operator[](size_t i) { return Data()[i]; }
    BattleCard* operator[](size_t i) const { return Data()[i]; }

private:
    BattleCard** Data() { return m_Spill.empty() ? m_Inline : m_Spill.data(); }
    BattleCard* const* Data() const { return m_Spill.empty() ? m_Inline : m_Spill.data(); }

    BattleCard* m_Inline[kInline] = {};
    size_t m_Size = 0;
    std::vector<BattleCard*> m_Spill;
};
} // namespace game
