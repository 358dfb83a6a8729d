// Script side of ParticleSystem (the child walk lives here, over one internal call per system)
// and the equality and hashing of BoneWeight. Gradient is in Gradient.cpp.
#include "scripting-api/rendering/ParticleSystem.h"

#include <cstring>

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using SystemArray = brask::Array<brask::Ref<ParticleSystem>>;

// Adjacent string literals join, so each slot starts with a null function pointer and the full
// name, namespace included.
#define KESTO_PARTICLE_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
KESTO_PARTICLE_ICALL(s_Play, void (*)(Handle), "ParticleSystem::Internal_Play(KestoEngine.ParticleSystem)")
KESTO_PARTICLE_ICALL(s_Stop, void (*)(Handle), "ParticleSystem::Internal_Stop(KestoEngine.ParticleSystem)")
#undef KESTO_PARTICLE_ICALL

// The value's bit pattern as a signed integer, as the runtime hashes a float.
int32_t HashOf(float value)
{
    // Copying the bytes avoids reading a float through an integer pointer, which the language does
    // not allow. 1.0f gives 0x3F800000, that is 1065353216.
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
// Shifts as 32-bit integers do, bits shifted out of the top dropped.
int32_t ShiftLeft(int32_t value, int bits)
{
    // The detour through unsigned keeps the shift defined for negative values. Shifting 0x40000001
    // left by 2 gives 4, as the high bit falls off the top.
    return static_cast<int32_t>(static_cast<uint32_t>(value) << bits);
}
// Lets both comparisons below borrow Vector4's own rules, the exact Equals and the approximate ==.
Vector4 WeightsOf(const BoneWeight& w)
{
    return Vector4(w.m_Weight0, w.m_Weight1, w.m_Weight2, w.m_Weight3);
}
// Compares slot by slot, so the same bones in another order count as different.
bool SameBones(const BoneWeight& l, const BoneWeight& r)
{
    return l.m_BoneIndex0 == r.m_BoneIndex0 && l.m_BoneIndex1 == r.m_BoneIndex1 && l.m_BoneIndex2 == r.m_BoneIndex2 &&
           l.m_BoneIndex3 == r.m_BoneIndex3;
}
} // namespace

// ---- ParticleSystem ----
void ParticleSystem::Internal_Play(ParticleSystem* self)
{
    s_Play.Get()(self);
}
void ParticleSystem::Internal_Stop(ParticleSystem* self)
{
    s_Stop.Get()(self);
}

void ParticleSystem::Play(bool withChildren)
{
    if (!withChildren)
    {
        Internal_Play(this);
        return;
    }
    // The full list is collected before the first system is played, so what playing does cannot
    // change which systems are reached.
    SystemArray* systems = GetParticleSystems(this);
    // A null list means that this system is gone, and the raise comes before any child has been
    // played.
    if (systems == nullptr)
        brask::RaiseNullReference();
    for (uintptr_t i = 0; i < systems->Length(); ++i)
        Internal_Play(systems->Data()[i].Get());
}

void ParticleSystem::Stop(bool withChildren)
{
    if (!withChildren)
    {
        Internal_Stop(this);
        return;
    }
    // The same walk as in Play, so Stop reaches the same systems in the same order while the
    // hierarchy is unchanged.
    SystemArray* systems = GetParticleSystems(this);
    if (systems == nullptr)
        brask::RaiseNullReference();
    for (uintptr_t i = 0; i < systems->Length(); ++i)
        Internal_Stop(systems->Data()[i].Get());
}

SystemArray* ParticleSystem::GetParticleSystems(ParticleSystem* root)
{
    // The engine's equality also treats a destroyed object as null, which a plain pointer test
    // would miss.
    if (Object::op_Equality(root, nullptr))
        return nullptr;
    SystemList* list = SystemList::New();
    // The root goes in before the walk, so it is always element 0 and the result is never empty.
    list->Add(root);
    GetDirectParticleSystemChildrenRecursive(root->get_transform(), list);
    // Made after the walk, when the final count is known, so the array has no unused entries.
    SystemArray* out = SystemArray::New(static_cast<uintptr_t>(list->get_Count()));
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out->Data()[i] = list->get_Item(i);
    return out;
}

// Take children A with a system, B without one but with a child C that has one, and D with a child
// E, both with systems. The list gains A, D, E; C is never reached, because the walk stops at B.
void ParticleSystem::GetDirectParticleSystemChildrenRecursive(Transform* transform, SystemList* systems)
{
    // The child enumerator holds nothing to release, so leaving the loop by an exception is safe.
    Transform::Enumerator* children = transform->GetEnumerator();
    while (children->MoveNext())
    {
        Transform* child = static_cast<Transform*>(children->get_Current());
        ParticleSystem* system = child->get_gameObject()->GetComponent<ParticleSystem>();
        // Skips the recursion as well as the Add, which is what hides the subtree.
        if (Object::op_Equality(system, nullptr))
            continue;
        // Added before going deeper, so a parent stands ahead of its descendants.
        systems->Add(system);
        GetDirectParticleSystemChildrenRecursive(child, systems);
    }
}

void ParticleSystem::Register(brask::ClassBuilder<ParticleSystem>& c)
{
    using Self = ParticleSystem;
    // Play and Stop are each listed twice under one name; Overload picks the C++ function by its
    // signature.
    c.Name("KestoEngine", "ParticleSystem", brask::kEngineImage)
        .Method("Play", brask::Overload<void()>(&Self::Play))
        .Method("Play", brask::Overload<void(bool)>(&Self::Play))
        .Method("Stop", brask::Overload<void()>(&Self::Stop))
        .Method("Stop", brask::Overload<void(bool)>(&Self::Stop));
}

// ---- BoneWeight ----
int32_t BoneWeight::GetHashCode() const
{
    // The different shifts make the slot of a bone count. With bones 1, 2, 4, 6 and zero weights
    // the terms are 1, 8, 1 and 3, which combine to 11. Right shifts work on signed values and
    // keep the sign.
    return m_BoneIndex0 ^ ShiftLeft(m_BoneIndex1, 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
           ShiftLeft(HashOf(m_Weight0), 5) ^ ShiftLeft(HashOf(m_Weight1), 4) ^ (HashOf(m_Weight2) >> 4) ^
           (HashOf(m_Weight3) >> 3);
}
bool BoneWeight::Equals(const BoneWeight& other) const
{
    return SameBones(*this, other) && WeightsOf(*this).Equals(WeightsOf(other));
}
bool BoneWeight::Equals(brask::Object* other) const
{
    // A null result, for an object that is not a boxed BoneWeight, answers false instead of
    // raising.
    const void* v = detail::UnboxIf(other, StaticClass());
    return v != nullptr && Equals(*static_cast<const BoneWeight*>(v));
}
bool operator==(const BoneWeight& l, const BoneWeight& r)
{
    // Two values equal by this operator can still have different hash codes, since the hash uses
    // the exact bits of the weights. Lookups by hash have to go with Equals.
    return SameBones(l, r) && WeightsOf(l) == WeightsOf(r);
}

void BoneWeight::Register(brask::ClassBuilder<BoneWeight>& c)
{
    // The fields are public in C++ but declared private to scripts, and are listed in the order of
    // the struct.
    c.Name("KestoEngine", "BoneWeight", brask::kEngineImage)
        .Field("m_Weight0", &BoneWeight::m_Weight0, BRASK_FIELD_PRIVATE)
        .Field("m_Weight1", &BoneWeight::m_Weight1, BRASK_FIELD_PRIVATE)
        .Field("m_Weight2", &BoneWeight::m_Weight2, BRASK_FIELD_PRIVATE)
        .Field("m_Weight3", &BoneWeight::m_Weight3, BRASK_FIELD_PRIVATE)
        .Field("m_BoneIndex0", &BoneWeight::m_BoneIndex0, BRASK_FIELD_PRIVATE)
        .Field("m_BoneIndex1", &BoneWeight::m_BoneIndex1, BRASK_FIELD_PRIVATE)
        .Field("m_BoneIndex2", &BoneWeight::m_BoneIndex2, BRASK_FIELD_PRIVATE)
        .Field("m_BoneIndex3", &BoneWeight::m_BoneIndex3, BRASK_FIELD_PRIVATE);
}

void Particle::Register(brask::ClassBuilder<Particle>& c)
{
    c.Name("KestoEngine", "Particle", brask::kEngineImage)
        .Field("m_Position", &Particle::m_Position, BRASK_FIELD_PRIVATE)
        .Field("m_Velocity", &Particle::m_Velocity, BRASK_FIELD_PRIVATE)
        .Field("m_Size", &Particle::m_Size, BRASK_FIELD_PRIVATE)
        .Field("m_Rotation", &Particle::m_Rotation, BRASK_FIELD_PRIVATE)
        .Field("m_AngularVelocity", &Particle::m_AngularVelocity, BRASK_FIELD_PRIVATE)
        .Field("m_Energy", &Particle::m_Energy, BRASK_FIELD_PRIVATE)
        .Field("m_StartEnergy", &Particle::m_StartEnergy, BRASK_FIELD_PRIVATE)
        .Field("m_Color", &Particle::m_Color, BRASK_FIELD_PRIVATE);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterParticleSystemClasses()
{
    // RegisterScriptRenderingClasses declares this function for itself, so a new name or signature
    // has to be changed there too.
    brask::ClassOf<ParticleSystem>();
}
} // namespace KestoEngine
