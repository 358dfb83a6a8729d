/*
 * Serves reads from, and block writes into, a byte array that both classes hold by reference, so
 * the array must outlive them. A writer's caller locks blocks, which grows the array as needed,
 * and ends with CompleteWriting, which cuts off what the last block has too much.
 */
#include "Runtime/Serialize/SerializationCaching.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Utilities/LogAssert.h"

MemoryCacheReader::~MemoryCacheReader() = default;

void MemoryCacheReader::DirectRead(void* buffer, size_t position, size_t size)
{
    // Never past the array: a request beyond it reads the bytes that exist and zeros after them.
    const size_t length = m_Bytes.size();
    // For an array of 260 bytes, a read of 20 at position 250 copies 10 and zeroes 10.
    const size_t available = position < length ? std::min(size, length - position) : 0;
    if (available != 0)
        std::memcpy(buffer, m_Bytes.data() + position, available);
    if (available < size)
        std::memset(static_cast<UInt8*>(buffer) + available, 0, size - available);
}

void MemoryCacheReader::LockCacheBlock(int block, UInt8** begin, UInt8** end)
{
    const size_t offset = static_cast<size_t>(block) * kCacheSize;
    const size_t length = m_Bytes.size();
    // The last block may be short: with 300 bytes, block 1 ends 44 bytes after its begin.
    if (block >= 0 && offset < length)
    {
        *begin = const_cast<UInt8*>(m_Bytes.data()) + offset;
        *end = *begin + std::min<size_t>(kCacheSize, length - offset);
    }
    else
    {
        // No bytes in this block: an empty range, so the reader reports running past the end.
        *begin = nullptr;
        *end = nullptr;
    }
    ++m_LockCount;
}

void MemoryCacheReader::UnlockCacheBlock(int)
{
    --m_LockCount;
}

MemoryCacheWriter::~MemoryCacheWriter() = default;

void MemoryCacheWriter::LockCacheBlock(int block, UInt8** begin, UInt8** end)
{
    const size_t offset = static_cast<size_t>(block) * kCacheSize;
    const size_t needed = offset + kCacheSize;
    if (needed > m_Bytes.size())
    {
        // Growing can move the bytes, so pointers from an earlier lock go stale. Doubling keeps
        // reallocations rare: from a capacity of 512, block 2 needs 768 and reserves 1024.
        if (needed > m_Bytes.capacity())
            m_Bytes.reserve(std::max(needed, m_Bytes.capacity() * 2));
        m_Bytes.resize_uninitialized(needed);
    }
    *begin = m_Bytes.data() + offset;
    *end = *begin + kCacheSize;
    ++m_LockCount;
}

void MemoryCacheWriter::UnlockCacheBlock(int)
{
    --m_LockCount;
}

bool MemoryCacheWriter::CompleteWriting(size_t size)
{
    if (size > m_Bytes.capacity())
        m_Bytes.reserve(size);
    m_Bytes.resize_uninitialized(size);
    if (m_Bytes.capacity() != size)
    {
        // Swapping in an array of the exact size drops the larger allocation.
        dynamic_array<UInt8> trimmed(m_Bytes.get_memory_label());
        if (size != 0)
        {
            trimmed.reserve(size);
            trimmed.resize_uninitialized(size);
            std::memcpy(trimmed.data(), m_Bytes.data(), size);
        }
        m_Bytes.swap(trimmed);
    }
    return true;
}
