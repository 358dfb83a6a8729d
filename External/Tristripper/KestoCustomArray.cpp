#include "External/Tristripper/KestoCustomArray.h"

#include <cstring>

CustomArray::CustomCell* CustomArray::NewCell(std::size_t capacity)
{
    CustomCell* cell = new CustomCell;
    cell->next = nullptr;
    cell->capacity = capacity;
    cell->used = 0;
    cell->storage = new unsigned char[capacity];
    return cell;
}

CustomArray::CustomArray(std::size_t firstBlockSize)
{
    m_First = NewCell(firstBlockSize < 4 ? 4 : firstBlockSize);
    m_Current = m_First;
}

CustomArray::~CustomArray()
{
    CustomCell* cell = m_First;
    while (cell)
    {
        CustomCell* next = cell->next;
        delete[] cell->storage;
        delete cell;
        cell = next;
    }
    delete[] m_Collapsed;
}

CustomArray& CustomArray::StoreU32(std::uint32_t value)
{
    if (m_Current->capacity - m_Current->used < sizeof value)
    {
        CustomCell* cell = NewCell(m_Current->capacity * 2);
        m_Current->next = cell;
        m_Current = cell;
    }
    std::memcpy(m_Current->storage + m_Current->used, &value, sizeof value);
    m_Current->used += sizeof value;
    return *this;
}

std::size_t CustomArray::GetSize() const
{
    std::size_t size = 0;
    for (const CustomCell* cell = m_First; cell; cell = cell->next)
        size += cell->used;
    return size;
}

void* CustomArray::Collapse(void* dst)
{
    const std::size_t size = GetSize();
    if (size == 0)
        return nullptr;
    if (dst == nullptr)
    {
        delete[] m_Collapsed;
        m_Collapsed = new unsigned char[size];
        dst = m_Collapsed;
    }
    unsigned char* out = static_cast<unsigned char*>(dst);
    for (const CustomCell* cell = m_First; cell; cell = cell->next)
    {
        std::memcpy(out, cell->storage, cell->used);
        out += cell->used;
    }
    return dst;
}
