/*
 * Packs values into a bit-granular buffer, most significant bit first, and reads them back in the
 * same order; small address, GUID and socket types with their text forms sit beside it. Writes
 * append at m_BitsUsed and reads advance m_ReadOffset over the same bytes, so the two positions
 * move independently. The write overloads end in WriteBits, which makes room through
 * AddBitsAndReallocate before touching memory. The buffer is the built-in array, a heap block or
 * the caller's memory, and m_Owned with m_Data tells which.
 */
#include "stand-ins/raknet/BitStream.h"

#include <arpa/inet.h> // inet_pton, inet_ntop
#include <cstdlib>     // malloc, realloc, free
#include <new>         // std::bad_alloc

namespace RakNet
{
const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;
const RakNetGUID UNASSIGNED_RAKNET_GUID;

void SystemAddress::SetBinaryAddress(const char* host)
{
    // Cleared first, so a null or unparsable host leaves 0. Apart from "localhost", only dotted
    // IPv4 text is accepted; no name lookup is done.
    binaryAddress = 0;
    if (host == nullptr)
        return;
    if (std::strcmp(host, "localhost") == 0)
        host = "127.0.0.1";
    in_addr parsed{};
    if (inet_pton(AF_INET, host, &parsed) == 1)
        binaryAddress = parsed.s_addr;
}

std::string SystemAddress::ToString(bool writePort) const
{
    in_addr a{};
    a.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, text, sizeof(text));
    std::string result = text;
    if (writePort)
        result += ":" + std::to_string(port);
    return result;
}

std::string RakNetGUID::ToString() const
{
    return std::to_string(g);
}

SocketDescriptor::SocketDescriptor(uint16_t p, const char* host) : port(p)
{
    if (host != nullptr)
        std::strncpy(hostAddress, host, sizeof(hostAddress) - 1);
}

BitStream::BitStream() : m_Data(m_Stack), m_BitsAllocated(sizeof(m_Stack) * 8) {}

BitStream::BitStream(uint32_t initialBytes) : BitStream()
{
    if (initialBytes > sizeof(m_Stack))
        AddBitsAndReallocate(initialBytes * 8);
}

BitStream::BitStream(uint8_t* data, uint32_t lengthInBytes, bool copyData) : BitStream()
{
    if (copyData)
    {
        AddBitsAndReallocate(lengthInBytes * 8);
        if (lengthInBytes > 0)
            std::memcpy(m_Data, data, lengthInBytes);
    }
    else
    {
        // The caller's memory must outlive the stream, or at least its first write, which moves
        // the contents to a heap block.
        m_Data = data;
        m_Owned = false;
        m_BitsAllocated = lengthInBytes * 8;
    }
    m_BitsUsed = lengthInBytes * 8;
}

BitStream::~BitStream()
{
    // Only a malloc'd block may be freed, not the built-in array or the caller's memory.
    if (m_Owned && m_Data != m_Stack)
        std::free(m_Data);
}

void BitStream::Reset()
{
    // Rewinds both positions but keeps the buffer and its capacity for reuse.
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::AddBitsAndReallocate(uint32_t numberOfBits)
{
    const uint64_t needed = uint64_t(m_BitsUsed) + numberOfBits;
    if (needed <= m_BitsAllocated && m_Owned)
        return;
    // Doubling keeps appends amortised; a stream over caller memory becomes an owned copy on its
    // first write, so the caller's bytes are never changed.
    uint64_t bytes = ((needed + 7) / 8) * 2;
    // Keeps bytes * 8 within the 32-bit m_BitsAllocated. For example, 100 needed bits round up to
    // 13 bytes, double to 26 and give 208 bits.
    if (bytes > 0xFFFFFFFFu / 8)
        throw std::bad_alloc();
    uint8_t* grown;
    if (m_Owned && m_Data != m_Stack)
        grown = static_cast<uint8_t*>(std::realloc(m_Data, bytes));
    else
    {
        grown = static_cast<uint8_t*>(std::malloc(bytes));
        if (grown != nullptr)
            std::memcpy(grown, m_Data, (m_BitsUsed + 7) / 8);
    }
    // Thrown before any member changes, so the stream still holds its old buffer and contents.
    if (grown == nullptr)
        throw std::bad_alloc();
    m_Data = grown;
    m_Owned = true;
    m_BitsAllocated = uint32_t(bytes * 8);
}

void BitStream::WriteBits(const uint8_t* input, uint32_t numberOfBits, bool rightAlignedBits)
{
    if (numberOfBits == 0)
        return;
    AddBitsAndReallocate(numberOfBits);
    for (uint32_t i = 0; i < numberOfBits; ++i)
    {
        const uint32_t byteIndex = i / 8;
        const uint32_t bitsInByte = (numberOfBits - byteIndex * 8) >= 8 ? 8 : numberOfBits - byteIndex * 8;
        const uint32_t bitInByte = i % 8; // 0 = first bit written from this byte
        uint8_t source = input[byteIndex];
        // A partial last byte holds its bits at the low end; shifting moves them to the top, where
        // the loop reads first. Three bits of 5 (00000101) become 10100000 and go out as 1, 0, 1.
        if (rightAlignedBits && bitsInByte < 8)
            source = uint8_t(source << (8 - bitsInByte));
        const bool bit = (source >> (7 - bitInByte)) & 1;
        const uint32_t at = m_BitsUsed + i;
        uint8_t& target = m_Data[at / 8];
        const uint8_t mask = uint8_t(0x80 >> (at % 8));
        // Zeros are written explicitly, because the target may hold stale bits after Reset or
        // uninitialised heap bytes.
        target = bit ? uint8_t(target | mask) : uint8_t(target & ~mask);
    }
    m_BitsUsed += numberOfBits;
}

bool BitStream::ReadBits(uint8_t* output, uint32_t numberOfBits, bool alignBitsToRight)
{
    if (numberOfBits == 0)
        return true;
    // All or nothing: a short stream leaves both the output and the read position unchanged.
    if (numberOfBits > GetNumberOfUnreadBits())
        return false;
    std::memset(output, 0, (numberOfBits + 7) / 8);
    for (uint32_t i = 0; i < numberOfBits; ++i)
    {
        const uint32_t at = m_ReadOffset + i;
        const bool bit = (m_Data[at / 8] >> (7 - at % 8)) & 1;
        if (bit)
            output[i / 8] |= uint8_t(0x80 >> (i % 8));
    }
    const uint32_t tail = numberOfBits % 8;
    // Undoes the shift made in WriteBits: 10100000 read as three bits becomes 5 again.
    if (alignBitsToRight && tail != 0)
        output[numberOfBits / 8] >>= (8 - tail);
    m_ReadOffset += numberOfBits;
    return true;
}

void BitStream::Write0()
{
    const uint8_t zero = 0;
    WriteBits(&zero, 1, true);
}

void BitStream::Write1()
{
    const uint8_t one = 1;
    WriteBits(&one, 1, true);
}

bool BitStream::ReadBit()
{
    uint8_t bit = 0;
    // False means either a zero bit or an exhausted stream; Read(bool&) tells the two apart.
    return ReadBits(&bit, 1, true) && bit != 0;
}

bool BitStream::Read(bool& value)
{
    uint8_t bit = 0;
    if (!ReadBits(&bit, 1, true))
        return false;
    value = bit != 0;
    return true;
}

void BitStream::Write(const char* input, uint32_t numberOfBytes)
{
    WriteBits(reinterpret_cast<const uint8_t*>(input), numberOfBytes * 8, true);
}

bool BitStream::Read(char* output, uint32_t numberOfBytes)
{
    return ReadBits(reinterpret_cast<uint8_t*>(output), numberOfBytes * 8, true);
}

void BitStream::Write(BitStream* other)
{
    Write(other, other->GetNumberOfUnreadBits());
}

void BitStream::Write(BitStream* other, uint32_t numberOfBits)
{
    // Without this clamp, ReadBit would return false past the end and pad the copy with zeros. The
    // copied bits are consumed from other.
    if (numberOfBits > other->GetNumberOfUnreadBits())
        numberOfBits = other->GetNumberOfUnreadBits();
    AddBitsAndReallocate(numberOfBits);
    for (uint32_t i = 0; i < numberOfBits; ++i)
        other->ReadBit() ? Write1() : Write0();
}

void BitStream::Write(const SystemAddress& address)
{
    // The binary address goes as its raw bytes, bitwise inverted, then the port as a value.
    const uint32_t inverted = ~address.binaryAddress;
    WriteBits(reinterpret_cast<const uint8_t*>(&inverted), 32, true);
    Write(address.port);
}

bool BitStream::Read(SystemAddress& address)
{
    // 32 address bits plus 16 port bits, checked up front so that a short stream does not yield
    // half an address.
    if (GetNumberOfUnreadBits() < 48)
        return false;
    uint32_t inverted = 0;
    ReadBits(reinterpret_cast<uint8_t*>(&inverted), 32, true);
    address.binaryAddress = ~inverted;
    return Read(address.port);
}

void BitStream::IgnoreBits(uint32_t numberOfBits)
{
    const uint32_t unread = GetNumberOfUnreadBits();
    m_ReadOffset += numberOfBits < unread ? numberOfBits : unread;
}

void BitStream::AlignWriteToByteBoundary()
{
    // With 13 bits used, rest is 5 and three zero bits bring the total to 16; an aligned stream
    // gets nothing.
    const uint32_t rest = m_BitsUsed % 8;
    if (rest != 0)
    {
        const uint8_t zero = 0;
        WriteBits(&zero, 8 - rest, true);
    }
}

} // namespace RakNet
