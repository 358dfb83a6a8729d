/*
 * Moves the network state of one component through a BitstreamPacker, whose direction decides
 * whether values are written or read. Transforms have one function per direction, while the rigid
 * body, animation and script functions serve both: they fetch the state before serialising when
 * writing and apply it afterwards when reading. Nothing here labels the values in the stream, so
 * both ends must serialise the same ones in the same order. For scripts the packer is wrapped in a
 * script object for the length of one call.
 */
#include "Runtime/Network/PackStateSpecialized.h"

#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"

namespace
{
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kScaleDelta = 0.00001f;
constexpr float kVelocityDelta = 0.00001f;
constexpr float kAnimationDelta = 0.01f;
// Animation records stay on the stack up to this size (165 states).
constexpr size_t kStackRecordBytes = 2000;

// Gives null when the class is null or has no such field; both users test for that before they
// touch the object's memory.
ScriptingField* PackerField(ScriptingClass* klass)
{
    return klass != nullptr ? scripting_class_get_field_from_name(klass, "m_Ptr") : nullptr;
}

void BindPacker(ScriptingObject* object, BitstreamPacker* packer)
{
    ScriptingField* field = PackerField(scripting_object_get_class(object));
    if (field == nullptr)
        return;
    // The offset counts from the start of the object, so the pointer's bytes go straight into
    // script memory, and the field must be as wide as a native pointer.
    std::memcpy(reinterpret_cast<char*>(object) + scripting_field_get_offset(field), &packer, sizeof(packer));
}
} // namespace

BitstreamPacker* GetPackerOfScriptBitStream(void* scriptBitStream)
{
    // Null comes back for a null object, for a class without the pointer field, and for a stream
    // whose call is over, so callers must test the result.
    if (scriptBitStream == nullptr)
        return nullptr;
    ScriptingObject* object = static_cast<ScriptingObject*>(scriptBitStream);
    ScriptingField* field = PackerField(scripting_object_get_class(object));
    if (field == nullptr)
        return nullptr;
    BitstreamPacker* packer = nullptr;
    std::memcpy(&packer, reinterpret_cast<char*>(object) + scripting_field_get_offset(field), sizeof(packer));
    return packer;
}

bool PackTransform(Transform& transform, BitstreamPacker& packer)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.Serialize(position, kPositionDelta);
    packer.Serialize(rotation, kRotationDelta);
    packer.Serialize(scale, kScaleDelta);
    return packer.HasChanged();
}

void UnpackTransform(Transform& transform, BitstreamPacker& packer)
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
    packer.Serialize(position, kPositionDelta);
    packer.Serialize(rotation, kRotationDelta);
    packer.Serialize(scale, kScaleDelta);
    transform.SetLocalTRS(position, rotation, scale);
}

bool SerializeRigidbody(Rigidbody& body, BitstreamPacker& packer)
{
    IPhysics* physics = GetIPhysics();
    IPhysics::RigidBodyState state;
    // Without physics the state is still serialised, so that later values keep their place in the
    // stream; a writer then sends the state as constructed and a reader drops what it read.
    if (physics != nullptr && packer.IsWriting())
        physics->GetRigidBodyState(body, &state);
    packer.Serialize(state.position, kPositionDelta);
    packer.Serialize(state.rotation, kRotationDelta);
    packer.Serialize(state.velocity, kVelocityDelta);
    packer.Serialize(state.angularVelocity, kVelocityDelta);
    if (physics != nullptr && packer.IsReading())
        physics->SetRigidBodyState(body, state);
    return packer.HasChanged();
}

bool SerializeAnimation(Animation& animation, BitstreamPacker& packer)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    if (provider == nullptr)
        return false;
    // The count comes from the local animation and is not sent, so the records line up only when
    // both ends have the same number of states in the same order.
    const int count = provider->GetNetworkAnimationStateCount(animation);
    if (count <= 0)
        return packer.HasChanged();
    AnimationStateForNetwork stackRecords[kStackRecordBytes / sizeof(AnimationStateForNetwork)];
    const size_t bytes = size_t(count) * sizeof(AnimationStateForNetwork);
    AnimationStateForNetwork* records = stackRecords;
    if (bytes >= kStackRecordBytes)
        records = static_cast<AnimationStateForNetwork*>(KESTO_MALLOC(kMemTempAlloc, bytes));
    // When reading, the provider has not filled the records, so zeroing gives the packer defined
    // values to start from.
    std::memset(static_cast<void*>(records), 0, bytes);
    if (packer.IsWriting())
        provider->GetNetworkAnimationState(animation, records, count);
    for (int i = 0; i < count; ++i)
    {
        packer.Serialize(records[i].enabled);
        packer.Serialize(records[i].weight, kAnimationDelta);
        packer.Serialize(records[i].time, kAnimationDelta);
    }
    if (packer.IsReading())
        provider->SetNetworkAnimationState(animation, records, count);
    // The pointer differs from the stack array only when the block came from the allocator.
    if (records != stackRecords)
        KESTO_FREE(kMemTempAlloc, records);
    return packer.HasChanged();
}

bool SerializeMono(ZedaDurerurod& behaviour, BitstreamPacker& packer, NetworkMessageInfo& info)
{
    GameObject* go = behaviour.GetGameObjectPtr();
    ScriptingObject* instance = behaviour.GetInstance();
    if (go == nullptr || !go->IsActive() || instance == nullptr)
        return packer.HasChanged();
    ScriptingMethod method = behaviour.GetMethod(MonoScriptCache::kSerializeNetView);
    ScriptingClass* bitStreamClass = GetCommonScriptingClasses().bitStream;
    if (method == ScriptingMethodBrask::Null || bitStreamClass == nullptr)
        return packer.HasChanged();

    ScriptingObject* stream = scripting_object_new(bitStreamClass);
    BindPacker(stream, &packer);
    // The stream is passed as the object reference itself, the message info by its address.
    void* arguments[] = {stream, &info};
    ScriptingException* exception = nullptr;
    scripting_method_invoke(method, instance, arguments, &exception);
    // An exception is logged and goes no further, so the stream is still unbound below; whatever
    // the script serialised before it stays in the packer.
    if (exception != nullptr)
        Scripting::LogException(exception, behaviour.GetInstanceID());
    // The object may outlive the call in script memory; it then wraps no packer.
    BindPacker(stream, nullptr);
    return packer.HasChanged();
}
