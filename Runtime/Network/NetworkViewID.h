#pragma once
// The id that names one network view identically on every peer, with its compact bit-stream
// form: scene ids (per scene, with a level prefix) and allocated ids (from the server's batches).
//
//   short scene id      16 bits: 0, 0, prefix in 4, id in 10
//   short allocated id  16 bits: 0, 1, id in 14
//   long scene id       32 bits: 1, 0, 0, prefix in 15, id in 14
//   long allocated id   32 bits: 1, 0, 1, id in 29
//   64-bit form         1, 1, kind bit; read (as id 0) but never written
#include <cstdint> // uint32_t
#include <string>

namespace RakNet
{
class BitStream;
}

struct NetworkViewID
{
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    // 1 = scene id, 0 = allocated id.
    uint32_t m_Type = 0;

    void SetSceneID(uint32_t id)
    {
        m_Type = 1;
        m_LevelPrefix = 0;
        m_ID = id;
    }
    void SetAllocatedID(uint32_t id)
    {
        m_Type = 0;
        m_LevelPrefix = 0;
        m_ID = id;
    }
    void ReplaceLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }
    bool IsSceneID() const { return m_Type == 1; }
    bool IsUnassigned() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == 0; }

    std::string ToString() const;
    // Whether the id fits one of the written forms (scene id up to 16383 with a prefix up to
    // 32767; allocated id up to 2^29 - 1). Write writes nothing for any other id.
    bool IsEncodable() const;
    // Returns false, writing nothing, for an id outside the written forms.
    bool Write(RakNet::BitStream& stream) const;
    // False when the stream is too short; the id is then unassigned.
    bool Read(RakNet::BitStream& stream);

    bool operator==(const NetworkViewID& o) const
    {
        return m_LevelPrefix == o.m_LevelPrefix && m_ID == o.m_ID && m_Type == o.m_Type;
    }
    bool operator!=(const NetworkViewID& o) const { return !(*this == o); }
};
