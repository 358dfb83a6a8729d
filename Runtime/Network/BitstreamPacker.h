#pragma once
// One set of Serialize calls that writes a state into a bit stream on the sender and reads it back
// on the receiver. In delta mode every value is compared with the value recorded at the same place
// in the previous state of the same view: a change bit goes first and the value follows only when it
// changed, and the values as now known are recorded into a new state for the next pass. The recorded
// state holds one chunk per value in call order, in the values' memory image; it is never sent.
// Plain mode (no state vectors) writes or reads every value as it is.
//
// The packer allocates nothing of its own: only the caller's new-state vector grows, and callers
// reserve it to the previous state's size.
#include <cstdint> // uint32_t
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

namespace RakNet
{
class BitStream;
}

class BitstreamPacker
{
public:
    // Delta mode when `newState` is given; `previous` may be null (the previous state is then empty).
    BitstreamPacker(RakNet::BitStream& stream, std::vector<char>* newState, const char* previous, int previousSize,
                    bool reading);
    BitstreamPacker(RakNet::BitStream& stream, bool reading);

    bool IsReading() const { return m_IsReading; }
    bool IsWriting() const { return !m_IsReading; }
    // Whether a written value changed (plain mode: whether anything was written).
    bool HasChanged() const { return m_IsDifferent; }
    // False once a read ran out of bits or failed.
    bool HasReadErrors() const { return !m_NoErrors; }
    RakNet::BitStream& GetBitStream() { return m_BitStream; }

    void Serialize(unsigned int& value);
    void Serialize(float& value, float maxDelta = -1.0f);
    void Serialize(unsigned char& value);
    void Serialize(bool& value);
    void Serialize(NetworkViewID& value);
    void Serialize(Vector3f& value, float maxDelta = -1.0f);
    void Serialize(Quaternionf& value, float maxDelta = -1.0f);
    // `length` raw bytes, no length prefix. In delta mode a recorded buffer's length replaces
    // `length`; a recorded length above the caller's `length` is a read error.
    void Serialize(char* buffer, int& length);

private:
    template <class T, class Changed> void SerializeDelta(T& value, Changed changed);
    template <class T> void WriteValue(const T& value);
    template <class T> bool ReadValue(T& value);
    template <class T> void ReadPackState(T& value);
    template <class T> void WritePackState(const T& value);
    void WritePackStateBytes(const void* data, int size);
    // The previous buffer chunk at m_ReadPos: its length and bytes, or false when absent.
    bool PeekBufferChunk(int& length, const char*& bytes) const;

    RakNet::BitStream& m_BitStream;
    int m_ReadPos = 0;
    const char* m_ReadData = nullptr;
    int m_ReadSize = 0;
    std::vector<char>* m_WriteData = nullptr;
    int m_WritePos = 0;
    bool m_IsDifferent = false;
    bool m_IsReading = false;
    bool m_NoErrors = true;
};
