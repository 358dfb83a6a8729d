#pragma once
// ForwardLinearAllocator: hands out aligned pieces from blocks of a fixed size under one memory
// label and frees every block when it is destroyed. A piece larger than a block gets a block of
// its own. For short-lived scratch storage whose pieces all die together.
#include <cstddef> // size_t
#include <cstdint> // uintptr_t

#include "Runtime/Allocator/MemoryMacros.h"

class ForwardLinearAllocator
{
public:
    ForwardLinearAllocator(size_t blockSize, MemLabelId label) : m_BlockSize(blockSize), m_Label(label) {}
    ~ForwardLinearAllocator() { Purge(); }
    ForwardLinearAllocator(const ForwardLinearAllocator&) = delete;
    ForwardLinearAllocator& operator=(const ForwardLinearAllocator&) = delete;

    void* Allocate(size_t size, size_t alignment = 16)
    {
        if (m_Blocks != nullptr)
        {
            const uintptr_t start = (m_Cursor + alignment - 1) & ~(uintptr_t(alignment) - 1);
            if (start + size <= m_End)
            {
                m_Cursor = start + size;
                return reinterpret_cast<void*>(start);
            }
        }
        const size_t payload = (size + alignment > m_BlockSize ? size + alignment : m_BlockSize);
        Block* block = static_cast<Block*>(KESTO_MALLOC(m_Label, sizeof(Block) + payload));
        block->next = m_Blocks;
        m_Blocks = block;
        m_BlockCount++;
        m_Cursor = reinterpret_cast<uintptr_t>(block + 1);
        m_End = m_Cursor + payload;
        const uintptr_t start = (m_Cursor + alignment - 1) & ~(uintptr_t(alignment) - 1);
        m_Cursor = start + size;
        return reinterpret_cast<void*>(start);
    }

    // Frees every block at once; the pieces handed out are gone.
    void Purge()
    {
        while (m_Blocks != nullptr)
        {
            Block* next = m_Blocks->next;
            KESTO_FREE(m_Label, m_Blocks);
            m_Blocks = next;
        }
        m_Cursor = m_End = 0;
        m_BlockCount = 0;
    }
    // The blocks held now.
    size_t GetBlockCount() const { return m_BlockCount; }

private:
    struct alignas(16) Block
    {
        Block* next;
    };
    size_t m_BlockSize;
    MemLabelId m_Label;
    Block* m_Blocks = nullptr;
    uintptr_t m_Cursor = 0;
    uintptr_t m_End = 0;
    size_t m_BlockCount = 0;
};
