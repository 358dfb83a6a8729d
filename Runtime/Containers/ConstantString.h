#pragma once
// A one-word string: either a pointer to a shared constant of the constant-string table (low bit
// 0, never freed by the holder) or, with the low bit set, a pointer to the text inside an owned,
// reference-counted block. Copies of an owned name share the block.
#include <cstdint>
#include <string>

#include "Runtime/Allocator/MemoryMacros.h"

class ConstantString
{
public:
    ConstantString() : m_Word(0) {}
    ConstantString(const char* text, MemLabelId label) : m_Word(0) { assign(text, label); }
    ConstantString(const ConstantString& other) : m_Word(0) { assign(other); }
    ~ConstantString() { cleanup(); }

    ConstantString& operator=(const ConstantString& other)
    {
        assign(other);
        return *this;
    }

    // Points at the table's empty string.
    void create_empty();
    // A table constant when the text is one (no allocation), else an owned block under label.
    void assign(const char* text, MemLabelId label);
    void assign(const ConstantString& other);
    // Drops this holder's share; the last holder frees the block.
    void cleanup();

    const char* c_str() const
    {
        const char* text = reinterpret_cast<const char*>(m_Word & ~uintptr_t(1));
        return text != nullptr ? text : "";
    }
    bool empty() const { return c_str()[0] == 0; }
    bool owns_string() const { return (m_Word & 1) != 0; }
    bool operator==(const ConstantString& other) const;
    bool operator==(const char* text) const;

    // The raw word, for tests and diagnostics.
    uintptr_t GetWord() const { return m_Word; }

private:
    uintptr_t m_Word;
};
