/*
 * Stores a name in one word and shares owned text between copies through an atomic count in front
 * of it. Assigning first drops the old share, then looks for the text in the constant table, and
 * allocates a block only when the table has no match. An odd word stands for one share taken, and
 * cleanup gives back exactly one.
 */
#include "Runtime/Containers/ConstantString.h"

#include <atomic>
#include <cstring>

#include "Runtime/Containers/ConstantStringManager.h"

ConstantStringManager* GetConstantStringManagerPtr();

namespace
{
// The owned block: a 32-bit header (reference count in the low 16 bits, the memory label
// identifier in the high 16 bits), the text, its NUL.
constexpr size_t kHeaderSize = sizeof(uint32_t);

// Clears the ownership bit to find the text, then steps back over the header; only valid for an
// odd word, since table constants have no header.
std::atomic<uint32_t>& HeaderOf(uintptr_t word)
{
    char* text = reinterpret_cast<char*>(word & ~uintptr_t(1));
    return *reinterpret_cast<std::atomic<uint32_t>*>(text - kHeaderSize);
}
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "the header is one 32-bit word");
} // namespace

void ConstantString::create_empty()
{
    cleanup();
    ConstantStringManager* manager = GetConstantStringManagerPtr();
    if (manager != nullptr)
        m_Word = reinterpret_cast<uintptr_t>(manager->GetEmptyString());
}

void ConstantString::assign(const char* text, MemLabelId label)
{
    cleanup();
    if (text == nullptr)
        text = "";
    if (ConstantStringManager* manager = GetConstantStringManagerPtr())
    {
        if (const char* constant = manager->GetConstantString(text))
        {
            m_Word = reinterpret_cast<uintptr_t>(constant);
            return;
        }
    }
    const size_t length = std::strlen(text);
    // With 16-byte alignment the text starts 4 bytes in, at an even address, so the low bit is
    // free for the ownership mark. On failure the word stays 0 and reads as empty.
    char* block = static_cast<char*>(KESTO_MALLOC_ALIGNED(label, length + 1 + kHeaderSize, 16));
    if (block == nullptr)
        return;
    // Label identifier 5 gives the header 0x00050001: one holder, label 5.
    new (block) std::atomic<uint32_t>(1u | (static_cast<uint32_t>(label.label) << 16));
    std::memcpy(block + kHeaderSize, text, length + 1);
    m_Word = reinterpret_cast<uintptr_t>(block + kHeaderSize) | 1;
}

void ConstantString::assign(const ConstantString& other)
{
    if (this == &other)
        return;
    cleanup();
    m_Word = other.m_Word;
    if (owns_string())
    {
        // A count of 0xFFFF would wrap into the label half of the header on the next copy, and the
        // block would be freed while still held; such a holder gets its own block instead.
        std::atomic<uint32_t>& header = HeaderOf(m_Word);
        uint32_t value = header.load(std::memory_order_relaxed);
        do
        {
            if ((value & 0xFFFFu) == 0xFFFFu)
            {
                const MemLabelId label{static_cast<MemLabelIdentifier>(value >> 16)};
                const char* text = other.c_str();
                // The word was copied without taking a share, so it must be zeroed before assign
                // runs cleanup, which would otherwise release one.
                m_Word = 0;
                assign(text, label);
                return;
            }
        } while (!header.compare_exchange_weak(value, value + 1, std::memory_order_acq_rel));
    }
}

void ConstantString::cleanup()
{
    if (owns_string())
    {
        std::atomic<uint32_t>& header = HeaderOf(m_Word);
        // With label 5 the last release leaves 0x00050000: the count is zero and the label is
        // still there for the free.
        const uint32_t result = header.fetch_sub(1, std::memory_order_seq_cst) - 1;
        if ((result & 0xFFFFu) == 0)
        {
            const MemLabelId label{static_cast<MemLabelIdentifier>(result >> 16)};
            char* block = reinterpret_cast<char*>(m_Word & ~uintptr_t(1)) - kHeaderSize;
            KESTO_FREE(label, block);
        }
    }
    m_Word = 0;
}

bool ConstantString::operator==(const ConstantString& other) const
{
    return m_Word == other.m_Word || std::strcmp(c_str(), other.c_str()) == 0;
}

bool ConstantString::operator==(const char* text) const
{
    return std::strcmp(c_str(), text != nullptr ? text : "") == 0;
}
