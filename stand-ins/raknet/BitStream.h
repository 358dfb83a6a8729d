#pragma once
// A stream of bits: values are written and read in network byte order (most significant byte
// first), bools take one bit, and raw bit runs (WriteBits/ReadBits) take the bytes of the input in
// order, each from its most significant bit down, a last partial byte contributing its low bits
// (right-aligned). A stream built over caller memory without copying reads it in place.
#include <cstddef> // size_t
#include <cstdint> // uint8_t ... uint64_t
#include <cstring> // memcpy
#include <type_traits>

#include "stand-ins/raknet/RakNetTypes.h"

namespace RakNet
{
class BitStream
{
public:
    BitStream();
    explicit BitStream(uint32_t initialBytes);
    // Over `data`: copied when `copyData`, else read in place (the caller keeps it alive).
    BitStream(uint8_t* data, uint32_t lengthInBytes, bool copyData);
    ~BitStream();
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }
    void ResetWritePointer() { m_BitsUsed = 0; }

    // Raw bit runs (see the top of the file).
    void WriteBits(const uint8_t* input, uint32_t numberOfBits, bool rightAlignedBits = true);
    bool ReadBits(uint8_t* output, uint32_t numberOfBits, bool alignBitsToRight = true);
    void Write0();
    void Write1();
    bool ReadBit();

    void Write(const char* input, uint32_t numberOfBytes);
    bool Read(char* output, uint32_t numberOfBytes);
    // Appends the unread bits of `other` (all of them, or `numberOfBits`), advancing its read offset.
    void Write(BitStream* other);
    void Write(BitStream* other, uint32_t numberOfBits);
    void Write(BitStream& other) { Write(&other); }

    void Write(bool value) { value ? Write1() : Write0(); }
    bool Read(bool& value);
    void Write(const SystemAddress& address);
    bool Read(SystemAddress& address);
    void Write(const RakNetGUID& guid) { Write(guid.g); }
    bool Read(RakNetGUID& guid) { return Read(guid.g); }

    template <typename T> std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>> Write(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        uint8_t ordered[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            ordered[i] = bytes[HostIsLittleEndian() ? sizeof(T) - 1 - i : i];
        WriteBits(ordered, sizeof(T) * 8, true);
    }
    template <typename T> std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, bool> Read(T& value)
    {
        uint8_t ordered[sizeof(T)];
        if (!ReadBits(ordered, sizeof(T) * 8, true))
            return false;
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[HostIsLittleEndian() ? sizeof(T) - 1 - i : i] = ordered[i];
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }

    void IgnoreBits(uint32_t numberOfBits);
    void IgnoreBytes(uint32_t numberOfBytes) { IgnoreBits(numberOfBytes * 8); }
    void SetReadOffset(uint32_t bits) { m_ReadOffset = bits; }
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    // Pads the write position to a byte boundary with zero bits.
    void AlignWriteToByteBoundary();

    uint32_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    uint32_t GetWriteOffset() const { return m_BitsUsed; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    uint32_t GetNumberOfUnreadBits() const { return m_BitsUsed > m_ReadOffset ? m_BitsUsed - m_ReadOffset : 0; }
    uint8_t* GetData() const { return m_Data; }

private:
    static bool HostIsLittleEndian()
    {
        const uint16_t probe = 1;
        uint8_t first;
        std::memcpy(&first, &probe, 1);
        return first == 1;
    }
    void AddBitsAndReallocate(uint32_t numberOfBits);

    uint8_t* m_Data;
    uint32_t m_BitsUsed = 0;
    uint32_t m_BitsAllocated;
    uint32_t m_ReadOffset = 0;
    bool m_Owned = true;
    uint8_t m_Stack[64];
};

} // namespace RakNet
