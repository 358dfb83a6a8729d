#include "Runtime/Utilities/UniqueIDGenerator.h"

UniqueIDGenerator::UniqueIDGenerator() : m_FreeList(1, 2u, kMemDynamicArray), m_Head(1) {}

uint32_t UniqueIDGenerator::AllocateID()
{
    uint32_t id = m_Head;
    // A fresh id: its successor on the free list is the next fresh one.
    if (id == m_FreeList.size())
        m_FreeList.push_back(id + 1);
    m_Head = m_FreeList[id];
    return id;
}

void UniqueIDGenerator::RemoveID(uint32_t id)
{
    // Ids that were never handed out would corrupt the free list.
    if (id == 0 || id >= m_FreeList.size())
        return;
    m_FreeList[id] = m_Head;
    m_Head = id;
}
