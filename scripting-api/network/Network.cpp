/*
 * Gives the multiplayer script types their registered names and fields, and moves script values
 * through the engine's state packer. The Serialize overloads work in place: the packer gets a
 * reference, either to the caller's variable or to a temporary of the engine's type that is copied
 * back afterwards, so one call serves both directions. Each path tests for a packer before using
 * it, the NetworkPlayer overload by way of the integer one. The two functions at the end go
 * through the same six classes, one with StaticClass and one with ClassOf.
 */
#include "scripting-api/network/Network.h"

#include "Runtime/Network/BitstreamPacker.h"

namespace KestoEngine
{
void RPC::Register(brask::ClassBuilder<RPC>& c)
{
    c.Name("KestoEngine", "RPC", brask::kEngineImage);
}

void NetworkPlayer::Register(brask::ClassBuilder<NetworkPlayer>& c)
{
    c.Name("KestoEngine", "NetworkPlayer", brask::kEngineImage).Field("index", &NetworkPlayer::index);
}

void NetworkViewID::Register(brask::ClassBuilder<NetworkViewID>& c)
{
    // The fields are registered under the bare names a, b and c; BitStream::Serialize pairs them
    // with m_LevelPrefix, m_ID and m_Type in that order.
    c.Name("KestoEngine", "NetworkViewID", brask::kEngineImage)
        .Field("a", &NetworkViewID::a, BRASK_FIELD_PRIVATE)
        .Field("b", &NetworkViewID::b, BRASK_FIELD_PRIVATE)
        .Field("c", &NetworkViewID::c, BRASK_FIELD_PRIVATE);
}

void NetworkMessageInfo::Register(brask::ClassBuilder<NetworkMessageInfo>& c)
{
    c.Name("KestoEngine", "NetworkMessageInfo", brask::kEngineImage)
        .Field("m_TimeStamp", &NetworkMessageInfo::m_TimeStamp, BRASK_FIELD_PRIVATE)
        .Field("m_Sender", &NetworkMessageInfo::m_Sender, BRASK_FIELD_PRIVATE)
        .Field("m_ViewID", &NetworkMessageInfo::m_ViewID, BRASK_FIELD_PRIVATE);
}

void HostData::Register(brask::ClassBuilder<HostData>& c)
{
    c.Name("KestoEngine", "HostData", brask::kEngineImage)
        .Field("m_Nat", &HostData::m_Nat, BRASK_FIELD_PRIVATE)
        .Field("m_GameType", &HostData::m_GameType, BRASK_FIELD_PRIVATE)
        .Field("m_GameName", &HostData::m_GameName, BRASK_FIELD_PRIVATE)
        .Field("m_ConnectedPlayers", &HostData::m_ConnectedPlayers, BRASK_FIELD_PRIVATE)
        .Field("m_PlayerLimit", &HostData::m_PlayerLimit, BRASK_FIELD_PRIVATE)
        .Field("m_IP", &HostData::m_IP, BRASK_FIELD_PRIVATE)
        .Field("m_Port", &HostData::m_Port, BRASK_FIELD_PRIVATE)
        .Field("m_PasswordProtected", &HostData::m_PasswordProtected, BRASK_FIELD_PRIVATE)
        .Field("m_Comment", &HostData::m_Comment, BRASK_FIELD_PRIVATE)
        .Field("m_GUID", &HostData::m_GUID, BRASK_FIELD_PRIVATE);
}

bool BitStream::get_isReading() const
{
    // The null test must come first, since m_Ptr may be zero. Without a packer both this and
    // get_isWriting return false, so false here does not imply that the stream is writing.
    return Packer() != nullptr && Packer()->IsReading();
}

bool BitStream::get_isWriting() const
{
    return Packer() != nullptr && Packer()->IsWriting();
}

void BitStream::Serialize(bool& value)
{
    if (Packer() != nullptr)
        Packer()->Serialize(value);
}

void BitStream::Serialize(int32_t& value)
{
    if (Packer() == nullptr)
        return;
    // The packer is handed an unsigned variable, so a negative number travels as its bit pattern:
    // -1 goes in as 4294967295 and the cast below turns it into -1 again.
    unsigned bits = unsigned(value);
    Packer()->Serialize(bits);
    value = int32_t(bits);
}

void BitStream::Serialize(float& value, float maxDelta)
{
    if (Packer() != nullptr)
        Packer()->Serialize(value, maxDelta);
}

void BitStream::Serialize(Vector3& value, float maxDelta)
{
    if (Packer() == nullptr)
        return;
    Vector3f v(value.x, value.y, value.z);
    Packer()->Serialize(v, maxDelta);
    // Copied back in both directions, without asking which one is active; when reading, this is
    // the step that delivers the received vector to the caller.
    value = Vector3(v.x, v.y, v.z);
}

void BitStream::Serialize(Quaternion& value, float maxDelta)
{
    if (Packer() == nullptr)
        return;
    Quaternionf q(value.x, value.y, value.z, value.w);
    Packer()->Serialize(q, maxDelta);
    value = Quaternion(q.x, q.y, q.z, q.w);
}

void BitStream::Serialize(KestoEngine::NetworkViewID& value)
{
    if (Packer() == nullptr)
        return;
    ::NetworkViewID id;
    // The leading :: above picks the engine's record, because the plain name means the script
    // struct inside this namespace. Copying member by member keeps this code independent of the
    // order of the fields in either type.
    id.m_LevelPrefix = uint32_t(value.a);
    id.m_ID = uint32_t(value.b);
    id.m_Type = uint32_t(value.c);
    Packer()->Serialize(id);
    value.a = int32_t(id.m_LevelPrefix);
    value.b = int32_t(id.m_ID);
    value.c = int32_t(id.m_Type);
}

void BitStream::Serialize(NetworkPlayer& value)
{
    // A player is sent as its index alone, so the null test and the unsigned round trip of the
    // integer overload apply here too.
    Serialize(value.index);
}

void BitStream::Register(brask::ClassBuilder<BitStream>& c)
{
    c.Name("KestoEngine", "BitStream", brask::kEngineImage)
        .Field("m_Ptr", &BitStream::m_Ptr, BRASK_FIELD_PRIVATE)
        .Method("get_isReading", &BitStream::get_isReading)
        .Method("get_isWriting", &BitStream::get_isWriting);
}

// Stops the build if one of the two id types changes size without the other. It compares the total
// size only, so the order of the fields has to be kept in step by hand.
static_assert(sizeof(KestoEngine::NetworkViewID) == sizeof(::NetworkViewID), "view ids share their layout");

void RegisterNetworkScriptingClasses()
{
    // The same six classes appear in RegisterNetworkClasses below; a class added to one list has
    // to be considered for the other.
    RPC::StaticClass();
    NetworkPlayer::StaticClass();
    NetworkViewID::StaticClass();
    NetworkMessageInfo::StaticClass();
    HostData::StaticClass();
    BitStream::StaticClass();
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterNetworkClasses()
{
    brask::ClassOf<RPC>();
    brask::ClassOf<NetworkPlayer>();
    brask::ClassOf<NetworkViewID>();
    brask::ClassOf<NetworkMessageInfo>();
    brask::ClassOf<HostData>();
    brask::ClassOf<BitStream>();
}
} // namespace KestoEngine
