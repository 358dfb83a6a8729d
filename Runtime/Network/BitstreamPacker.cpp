#include "Runtime/Network/BitstreamPacker.h"

#include <cmath>
#include <cstring>

#include "stand-ins/raknet/BitStream.h"

BitstreamPacker::BitstreamPacker(RakNet::BitStream& stream, std::vector<char>* newState, const char* previous,
                                 int previousSize, bool reading)
    : m_BitStream(stream), m_ReadData(previous), m_ReadSize(previous != nullptr ? previousSize : 0),
      m_WriteData(newState), m_IsReading(reading)
{
}

BitstreamPacker::BitstreamPacker(RakNet::BitStream& stream, bool reading) : m_BitStream(stream), m_IsReading(reading) {}

template <class T> void BitstreamPacker::WriteValue(const T& value)
{
    m_BitStream.Write(value);
}

template <> void BitstreamPacker::WriteValue<NetworkViewID>(const NetworkViewID& value)
{
    value.Write(m_BitStream);
}

template <class T> bool BitstreamPacker::ReadValue(T& value)
{
    return m_BitStream.Read(value);
}

template <> bool BitstreamPacker::ReadValue<NetworkViewID>(NetworkViewID& value)
{
    return value.Read(m_BitStream);
}

// A chunk wholly or partly past the previous state reads as zero; the position moves on all the same.
template <class T> void BitstreamPacker::ReadPackState(T& value)
{
    unsigned char bytes[sizeof(T)] = {};
    if (m_ReadData != nullptr && m_ReadPos >= 0 && m_ReadPos + int(sizeof(T)) <= m_ReadSize)
        std::memcpy(bytes, m_ReadData + m_ReadPos, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    m_ReadPos += int(sizeof(T));
}

void BitstreamPacker::WritePackStateBytes(const void* data, int size)
{
    if (m_WriteData == nullptr)
        return;
    const size_t end = size_t(m_WritePos) + size_t(size);
    if (m_WriteData->size() < end)
        m_WriteData->resize(end);
    if (size > 0)
        std::memcpy(m_WriteData->data() + m_WritePos, data, size_t(size));
    m_WritePos += size;
}

template <class T> void BitstreamPacker::WritePackState(const T& value)
{
    WritePackStateBytes(&value, int(sizeof(T)));
}

template <class T, class Changed> void BitstreamPacker::SerializeDelta(T& value, Changed changed)
{
    if (m_WriteData == nullptr)
    {
        if (m_IsReading)
        {
            if (!ReadValue(value))
                m_NoErrors = false;
        }
        else
        {
            WriteValue(value);
            m_IsDifferent = true;
        }
        return;
    }

    T previous;
    ReadPackState(previous);
    if (!m_IsReading)
    {
        if (changed(value, previous))
        {
            m_BitStream.Write1();
            WriteValue(value);
            WritePackState(value);
            m_IsDifferent = true;
        }
        else
        {
            // The value last sent stays recorded, so a slow drift is sent once it adds up.
            m_BitStream.Write0();
            WritePackState(previous);
        }
        return;
    }

    T result = previous;
    bool bit = false;
    if (m_BitStream.GetNumberOfUnreadBits() == 0)
        m_NoErrors = false;
    else
        bit = m_BitStream.ReadBit();
    if (bit && !ReadValue(result))
    {
        m_NoErrors = false;
        result = previous;
    }
    value = result;
    WritePackState(value);
}

void BitstreamPacker::Serialize(unsigned int& value)
{
    SerializeDelta(value, [](unsigned a, unsigned b) { return a != b; });
}

void BitstreamPacker::Serialize(unsigned char& value)
{
    SerializeDelta(value, [](unsigned char a, unsigned char b) { return a != b; });
}

void BitstreamPacker::Serialize(float& value, float maxDelta)
{
    // Not smaller than maxDelta: a difference of exactly maxDelta, and a NaN, count as changed.
    SerializeDelta(value, [maxDelta](float a, float b) { return !(std::fabs(a - b) < maxDelta); });
}

void BitstreamPacker::Serialize(NetworkViewID& value)
{
    SerializeDelta(value, [](const NetworkViewID& a, const NetworkViewID& b) { return a != b; });
}

void BitstreamPacker::Serialize(bool& value)
{
    if (m_WriteData == nullptr)
    {
        if (m_IsReading)
        {
            if (m_BitStream.GetNumberOfUnreadBits() == 0)
                m_NoErrors = false;
            else
                value = m_BitStream.ReadBit();
        }
        else
        {
            m_BitStream.Write(value);
            m_IsDifferent = true;
        }
        return;
    }

    unsigned char previous = 0;
    ReadPackState(previous);
    if (!m_IsReading)
    {
        m_BitStream.Write(value);
        const unsigned char current = value ? 1 : 0;
        if ((previous != 0) == value)
            WritePackState(static_cast<unsigned char>(previous != 0 ? 1 : 0));
        else
        {
            WritePackState(current);
            m_IsDifferent = true;
        }
        return;
    }
    if (m_BitStream.GetNumberOfUnreadBits() == 0)
        m_NoErrors = false;
    else
        value = m_BitStream.ReadBit();
    WritePackState(static_cast<unsigned char>(value ? 1 : 0));
}

void BitstreamPacker::Serialize(Vector3f& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
}

void BitstreamPacker::Serialize(Quaternionf& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
    Serialize(value.w, maxDelta);
}

bool BitstreamPacker::PeekBufferChunk(int& length, const char*& bytes) const
{
    if (m_ReadData == nullptr || m_ReadPos < 0 || m_ReadPos + 4 > m_ReadSize)
        return false;
    int32_t recorded = 0;
    std::memcpy(&recorded, m_ReadData + m_ReadPos, 4);
    // A chunk whose bytes run past the previous state counts as absent.
    if (recorded < 0 || int64_t(m_ReadPos) + 4 + recorded > m_ReadSize)
        return false;
    length = recorded;
    bytes = m_ReadData + m_ReadPos + 4;
    return true;
}

void BitstreamPacker::Serialize(char* buffer, int& length)
{
    if (length < 0)
        length = 0;
    if (m_WriteData == nullptr)
    {
        if (m_IsReading)
        {
            if (!m_BitStream.Read(buffer, uint32_t(length)))
                m_NoErrors = false;
        }
        else
        {
            m_BitStream.Write(buffer, uint32_t(length));
            m_IsDifferent = true;
        }
        return;
    }

    const int capacity = length;
    int previousLength = 0;
    const char* previousBytes = nullptr;
    const bool hasPrevious = PeekBufferChunk(previousLength, previousBytes);
    if (hasPrevious)
        length = previousLength;
    m_ReadPos += 4 + length;

    auto record = [this](const char* bytes, int size) {
        const int32_t recorded = size;
        WritePackState(recorded);
        WritePackStateBytes(bytes, size);
    };

    if (!m_IsReading)
    {
        if (hasPrevious && length > capacity)
        {
            m_NoErrors = false;
            record(previousBytes, previousLength);
            return;
        }
        const bool equal = hasPrevious && strncmp(buffer, previousBytes, size_t(length)) == 0;
        if (!equal)
        {
            m_BitStream.Write1();
            m_BitStream.Write(buffer, uint32_t(length));
            record(buffer, length);
            m_IsDifferent = true;
        }
        else
        {
            m_BitStream.Write0();
            record(previousBytes, previousLength);
        }
        return;
    }

    if (length > capacity)
    {
        // The recorded size does not fit the caller's buffer: nothing is copied.
        m_NoErrors = false;
        if (hasPrevious)
            record(previousBytes, previousLength);
        return;
    }
    bool bit = false;
    if (m_BitStream.GetNumberOfUnreadBits() == 0)
        m_NoErrors = false;
    else
        bit = m_BitStream.ReadBit();
    if (bit)
    {
        if (!m_BitStream.Read(buffer, uint32_t(length)))
            m_NoErrors = false;
    }
    else if (hasPrevious)
        std::memcpy(buffer, previousBytes, size_t(length));
    else
        std::memset(buffer, 0, size_t(length));
    record(buffer, length);
}
