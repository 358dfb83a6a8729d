#pragma once
// Name ids: the standard reflected CRC-32 (zlib's) of a name's bytes, and of "/"-joined transform
// paths through a running state.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace torvel
{
namespace detail
{
constexpr std::uint32_t ReflectBits(std::uint32_t value, int bits)
{
    std::uint32_t result = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            result |= 1u << (bits - 1 - i);
    return result;
}
} // namespace detail

// The shared table of a generator polynomial: 256 bit-reversed entries and the flag byte that
// init_table sets. The entries are computed at compile time with the rule init_table stands
// for, so no start-up order is relied on.
template <std::uint32_t Polynomial> struct crc32_table_t
{
    // Entry i: the bit-reversed i shifted through eight shift-and-xor steps with the polynomial,
    // stored bit-reversed.
    static constexpr std::uint32_t Entry(std::uint32_t i)
    {
        std::uint32_t value = detail::ReflectBits(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ Polynomial : value << 1;
        return detail::ReflectBits(value, 32);
    }
    struct Entries
    {
        std::uint32_t values[256];
    };
    static constexpr Entries MakeEntries()
    {
        Entries e{};
        for (std::uint32_t i = 0; i < 256; ++i)
            e.values[i] = Entry(i);
        return e;
    }
    static constexpr Entries kEntries = MakeEntries();

    struct table_t
    {
        constexpr table_t() : entries{}, initialized(0)
        {
            for (std::uint32_t i = 0; i < 256; ++i)
                entries[i] = Entry(i);
        }
        std::uint32_t entries[256];
        std::atomic<std::uint8_t> initialized;
    };

    static table_t table;

    // Marks the table filled; called during the animator component's class registration.
    static void init_table() { table.initialized.store(1, std::memory_order_release); }
    static bool is_initialized() { return table.initialized.load(std::memory_order_acquire) != 0; }
};

template <std::uint32_t Polynomial>
constinit typename crc32_table_t<Polynomial>::table_t crc32_table_t<Polynomial>::table;

using crc32_table = crc32_table_t<79764919u>;

// The running CRC-32 state: all ones at the start, the final complement taken by checksum().
class crc32
{
public:
    constexpr crc32() : m_State(0xFFFFFFFFu) {}

    constexpr void process_byte(std::uint8_t byte)
    {
        m_State = crc32_table::kEntries.values[(m_State ^ byte) & 0xFFu] ^ (m_State >> 8);
    }
    constexpr void process_bytes(const void* data, std::size_t size)
    {
        const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i)
            process_byte(bytes[i]);
    }
    void process_string(const char* text) { process_bytes(text, std::strlen(text)); }
    constexpr std::uint32_t checksum() const { return ~m_State; }

private:
    std::uint32_t m_State;
};

// The id of a name; 0 for the empty name.
inline std::uint32_t processCRC32(const char* name)
{
    crc32 state;
    state.process_string(name);
    return state.checksum();
}
inline std::uint32_t processCRC32(const char* name, std::size_t size)
{
    crc32 state;
    state.process_bytes(name, size);
    return state.checksum();
}

// The running state of a child's path: "/" (left out under the empty path) and the child's
// name fed to its parent's state. Its checksum() is the child's path id.
inline crc32 AppendPathCRC32(crc32 parent, bool parentPathEmpty, const char* name)
{
    if (!parentPathEmpty)
        parent.process_byte('/');
    parent.process_string(name);
    return parent;
}
} // namespace torvel
