/*
 * Turns a view id into its log text and its compact bit form, and back. Write picks the shortest
 * form that holds the id and Read recognises the form by its leading bits, so the two must agree
 * on bit order and field widths. IsEncodable tests the limits that Write enforces.
 */
#include "Runtime/Network/NetworkViewID.h"

#include <cstdio>

#include "stand-ins/raknet/BitStream.h"

namespace
{
// An exclusive limit (ten bits, 0 to 1023), while the other limits are inclusive maxima.
constexpr uint32_t kShortSceneIdLimit = 1024;
constexpr uint32_t kShortScenePrefixMax = 15;
constexpr uint32_t kLongSceneIdMax = 16383;
constexpr uint32_t kLongScenePrefixMax = 32767;
constexpr uint32_t kShortAllocatedMax = 16383;
constexpr uint32_t kLongAllocatedMax = (1u << 29) - 1;

// A value field: the bytes of the 32-bit value low byte first, right-aligned.
void WriteField(RakNet::BitStream& stream, uint32_t value, uint32_t bits)
{
    // With right alignment a partial last byte comes from the low bits: a 14-bit field sends byte
    // 0 whole and the low 6 bits of byte 1.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.WriteBits(bytes, bits, true);
}

uint32_t ReadField(RakNet::BitStream& stream, uint32_t bits)
{
    // Zeroed because a narrow field fills just the low bytes; the rest must add nothing to the
    // sum.
    uint8_t bytes[4] = {};
    stream.ReadBits(bytes, bits, true);
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
} // namespace

std::string NetworkViewID::ToString() const
{
    char text[80];
    if (m_Type == 1)
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", m_ID);
    return text;
}

bool NetworkViewID::IsEncodable() const
{
    // The short limits lie inside the long ones, so testing the long ones is enough.
    if (m_Type != 0)
        return m_ID <= kLongSceneIdMax && m_LevelPrefix <= kLongScenePrefixMax;
    return m_ID <= kLongAllocatedMax;
}

bool NetworkViewID::Write(RakNet::BitStream& stream) const
{
    if (m_Type != 0)
    {
        // Both parts must fit: id 1000 with prefix 3 takes 16 bits, with prefix 16 it takes the
        // long form.
        if (m_ID < kShortSceneIdLimit && m_LevelPrefix <= kShortScenePrefixMax)
        {
            stream.Write0();
            stream.Write0();
            WriteField(stream, m_LevelPrefix, 4);
            WriteField(stream, m_ID, 10);
            return true;
        }
        if (m_ID <= kLongSceneIdMax && m_LevelPrefix <= kLongScenePrefixMax)
        {
            stream.Write1();
            stream.Write0();
            stream.Write0();
            WriteField(stream, m_LevelPrefix, 15);
            WriteField(stream, m_ID, 14);
            return true;
        }
        return false;
    }
    if (m_ID <= kShortAllocatedMax)
    {
        stream.Write0();
        stream.Write1();
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID <= kLongAllocatedMax)
    {
        stream.Write1();
        stream.Write0();
        stream.Write1();
        WriteField(stream, m_ID, 29);
        return true;
    }
    return false;
}

bool NetworkViewID::Read(RakNet::BitStream& stream)
{
    m_LevelPrefix = 0;
    m_ID = 0;
    m_Type = 0;
    // Sixteen bits is the shortest form, so the short branch needs no further check.
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    if (!stream.ReadBit())
    {
        const bool allocated = stream.ReadBit();
        m_Type = allocated ? 0 : 1;
        if (allocated)
            m_ID = ReadField(stream, 14);
        else
        {
            m_LevelPrefix = ReadField(stream, 4);
            m_ID = ReadField(stream, 10);
        }
        return true;
    }
    const bool sixtyFour = stream.ReadBit();
    // Two bits are already consumed, hence 30 of 32 or 62 of 64. The kind is stored after this
    // check, so a failure leaves the id unassigned.
    if (stream.GetNumberOfUnreadBits() < (sixtyFour ? 62u : 30u))
        return false;
    const bool allocated = stream.ReadBit();
    const uint32_t type = allocated ? 0 : 1;
    if (sixtyFour)
    {
        m_Type = type;
        return true;
    }
    m_Type = type;
    if (allocated)
        m_ID = ReadField(stream, 29);
    else
    {
        m_LevelPrefix = ReadField(stream, 15);
        m_ID = ReadField(stream, 14);
    }
    return true;
}
