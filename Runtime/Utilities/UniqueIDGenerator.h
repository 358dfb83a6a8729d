#pragma once
// Hands out small reusable integer ids (>= 1). Entry i of the free list holds the next free id
// after i; freed ids are reused last-in, first-out. One owner, no lock.
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class UniqueIDGenerator
{
public:
    UniqueIDGenerator();

    uint32_t AllocateID();
    void RemoveID(uint32_t id);

private:
    dynamic_array<uint32_t> m_FreeList; // kMemDynamicArray; entry 0 is never handed out
    uint32_t m_Head;
};
