#pragma once
// The script classes of the multiplayer layer that the engine looks up by name: the "RPC" attribute
// that marks remote-callable methods, NetworkPlayer, NetworkViewID and NetworkMessageInfo (laid out
// as the engine's records, so a call's decoded arguments pass straight through), HostData (one
// registered host of a master-server query), and BitStream, which wraps the state packer for the
// length of one OnSerializeNetworkView call.
#include <cstdint>

#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

class BitstreamPacker;

namespace KestoEngine
{
class RPC : public System::Attribute
{
    BRASK_CLASS(RPC, System::Attribute)
};

struct NetworkPlayer
{
    BRASK_STRUCT(NetworkPlayer)
    int32_t index;
};

struct NetworkViewID
{
    BRASK_STRUCT(NetworkViewID)
    int32_t a; // level prefix
    int32_t b; // id
    int32_t c; // type: 1 scene, 0 allocated
};

struct NetworkMessageInfo
{
    BRASK_STRUCT(NetworkMessageInfo)
    double m_TimeStamp;
    NetworkPlayer m_Sender;
    NetworkViewID m_ViewID;
    double timestamp() const { return m_TimeStamp; }
    NetworkPlayer sender() const { return m_Sender; }
};

class HostData : public brask::Object
{
    BRASK_CLASS(HostData, brask::Object)
public:
    int32_t m_Nat;
    brask::Ref<brask::String> m_GameType;
    brask::Ref<brask::String> m_GameName;
    int32_t m_ConnectedPlayers;
    int32_t m_PlayerLimit;
    brask::Ref<brask::Array<brask::Ref<brask::String>>> m_IP;
    int32_t m_Port;
    bool m_PasswordProtected;
    brask::Ref<brask::String> m_Comment;
    brask::Ref<brask::String> m_GUID;
};

// Script code calls Serialize with its own variables; on the sender they are written, on the
// receiver they are overwritten with what arrived. Outside OnSerializeNetworkView the object wraps
// no packer and every call does nothing.
class BitStream : public brask::Object
{
    BRASK_CLASS(BitStream, brask::Object)
public:
    intptr_t m_Ptr;

    bool get_isReading() const;
    bool get_isWriting() const;
    void Serialize(bool& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta = 0.00001f);
    void Serialize(Vector3& value, float maxDelta = 0.00001f);
    void Serialize(Quaternion& value, float maxDelta = 0.00001f);
    void Serialize(NetworkViewID& value);
    void Serialize(NetworkPlayer& value);

private:
    BitstreamPacker* Packer() const { return reinterpret_cast<BitstreamPacker*>(m_Ptr); }
};

void RegisterNetworkScriptingClasses();
} // namespace KestoEngine
