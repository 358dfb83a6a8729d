/*
 * Reads and writes raw values in one flat byte buffer, with a read position separate from the
 * stored length. Typed reads all end in readBuffer and typed stores in storeBuffer, so the bounds
 * check and the growth live only there. Values carry no tags or padding and must be read back in
 * the order and widths they were stored.
 */
#include "Runtime/Dynamics/MemoryStream.h"

#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
constexpr int kStreamAlignment = 16;
// Small stores grow the buffer by a page; a large one by twice its size.
constexpr uint32_t kGrowthStep = 4096;

uint8_t* NewZeroedBuffer(uint32_t size)
{
    // Size 0 still allocates one byte, though the stream's capacity stays 0.
    auto* buffer = static_cast<uint8_t*>(KESTO_MALLOC_ALIGNED(kMemFile, size == 0 ? 1 : size, kStreamAlignment));
    std::memset(buffer, 0, size == 0 ? 1 : size);
    return buffer;
}
} // namespace

// The caller's memory is borrowed: it must outlive its use here, and the stream does not free it.
MemoryStream::MemoryStream(void* buffer, uint32_t size)
    : m_Capacity(size), m_Buffer(static_cast<uint8_t*>(buffer)), m_Owned(false)
{
}

MemoryStream::MemoryStream(uint32_t size) : m_Capacity(size), m_Buffer(NewZeroedBuffer(size)), m_Owned(true) {}

MemoryStream::~MemoryStream()
{
    if (m_Owned)
        KESTO_FREE(kMemFile, m_Buffer);
}

void MemoryStream::readBuffer(void* buffer, uint32_t size) const
{
    // Summed in 64 bits so it cannot wrap. A read that does not fit whole copies nothing and
    // leaves the position unmoved.
    if (static_cast<uint64_t>(m_ReadPosition) + size > m_Capacity)
        return;
    std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    m_ReadPosition += size;
}

namespace
{
// A value of the device's byte order, zero when the read finds nothing.
template <class T> T ReadValue(const MemoryStream& stream)
{
    T value{};
    stream.readBuffer(&value, sizeof(value));
    return value;
}
} // namespace

uint8_t MemoryStream::readByte() const
{
    return ReadValue<uint8_t>(*this);
}

uint16_t MemoryStream::readWord() const
{
    return ReadValue<uint16_t>(*this);
}

uint32_t MemoryStream::readDword() const
{
    return ReadValue<uint32_t>(*this);
}

float MemoryStream::readFloat() const
{
    return ReadValue<float>(*this);
}

double MemoryStream::readDouble() const
{
    return ReadValue<double>(*this);
}

NxStream& MemoryStream::storeBuffer(const void* buffer, uint32_t size)
{
    // An exact fit grows too: at capacity 16 with 12 stored, 4 more bytes raise the capacity to
    // 4112.
    if (static_cast<uint64_t>(m_Length) + size >= m_Capacity)
    {
        const uint32_t capacity = m_Capacity + (size <= kGrowthStep ? kGrowthStep : 2 * size);
        uint8_t* grown = NewZeroedBuffer(capacity);
        if (m_Length > 0)
            std::memcpy(grown, m_Buffer, m_Length);
        // A borrowed buffer is left to its caller; from here on the stream owns its replacement.
        if (m_Owned)
            KESTO_FREE(kMemFile, m_Buffer);
        m_Buffer = grown;
        m_Capacity = capacity;
        m_Owned = true;
    }
    if (size > 0)
        std::memcpy(m_Buffer + m_Length, buffer, size);
    m_Length += size;
    return *this;
}

NxStream& MemoryStream::storeByte(uint8_t b)
{
    return storeBuffer(&b, sizeof(b));
}

NxStream& MemoryStream::storeWord(uint16_t w)
{
    return storeBuffer(&w, sizeof(w));
}

NxStream& MemoryStream::storeDword(uint32_t d)
{
    return storeBuffer(&d, sizeof(d));
}

NxStream& MemoryStream::storeFloat(float f)
{
    return storeBuffer(&f, sizeof(f));
}

NxStream& MemoryStream::storeDouble(double f)
{
    return storeBuffer(&f, sizeof(f));
}
