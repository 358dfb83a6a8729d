#pragma once
// A fixed-size set of bits kept in 32-bit words: bit i lives in word i / 32 at position i % 32.
// The humanoid mask is torvel::bitset<59u>.
#include <cstdint>

namespace torvel
{
template <std::uint32_t N> class bitset
{
public:
    enum
    {
        kWords = (N + 31) / 32
    };

    constexpr bitset() : m_Words{} {}
    // All bits set when value is true.
    explicit constexpr bitset(bool value) : m_Words{}
    {
        if (value)
            set();
    }

    constexpr bool test(std::uint32_t i) const { return (m_Words[i / 32] >> (i % 32)) & 1u; }
    constexpr void set(std::uint32_t i, bool value = true)
    {
        if (value)
            m_Words[i / 32] |= 1u << (i % 32);
        else
            m_Words[i / 32] &= ~(1u << (i % 32));
    }
    constexpr void reset(std::uint32_t i) { set(i, false); }
    constexpr void set()
    {
        for (std::uint32_t i = 0; i < N; ++i)
            set(i);
    }
    constexpr void reset()
    {
        for (std::uint32_t& word : m_Words)
            word = 0;
    }
    constexpr bool all() const
    {
        for (std::uint32_t i = 0; i < N; ++i)
            if (!test(i))
                return false;
        return true;
    }
    constexpr bool operator==(const bitset& o) const
    {
        for (std::uint32_t i = 0; i < kWords; ++i)
            if (m_Words[i] != o.m_Words[i])
                return false;
        return true;
    }
    constexpr std::uint32_t word(std::uint32_t i) const { return m_Words[i]; }
    constexpr void setWord(std::uint32_t i, std::uint32_t value) { m_Words[i] = value; }
    static constexpr std::uint32_t size() { return N; }

private:
    std::uint32_t m_Words[kWords];
};
} // namespace torvel
