#pragma once
// KestoEngine.ParticleSystem (play and stop, with the child systems), KestoEngine.Gradient (a
// script object owning an engine gradient) with its key structs, and the value types BoneWeight
// and Particle.
#include <cstddef>
#include <cstdint>

#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/math/Shapes.h" // Color

namespace KestoEngine
{
class Transform;

class ParticleSystem : public Component
{
    BRASK_CLASS(ParticleSystem, Component)
public:
    using SystemList = System::Collections::Generic::List<brask::Ref<ParticleSystem>>;

    // With children: this system, then the systems below it depth first in child order; a child
    // without a system hides its whole subtree. A destroyed system raises
    // System.NullReferenceException.
    void Play() { Play(true); }
    void Play(bool withChildren);
    void Stop() { Stop(true); }
    void Stop(bool withChildren);

    static void Internal_Play(ParticleSystem* self);
    static void Internal_Stop(ParticleSystem* self);
    // Null for a null or destroyed root.
    static brask::Array<brask::Ref<ParticleSystem>>* GetParticleSystems(ParticleSystem* root);
    static void GetDirectParticleSystemChildrenRecursive(Transform* transform, SystemList* systems);
};

struct GradientColorKey
{
    BRASK_STRUCT(GradientColorKey)
    Color color;
    float time;

    GradientColorKey() = default;
    GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey
{
    BRASK_STRUCT(GradientAlphaKey)
    float alpha;
    float time;

    GradientAlphaKey() = default;
    GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

// Owns an engine gradient (white, opaque, two keys of each kind) from its constructor until it is
// finalized; a second clean-up does nothing.
class Gradient : public brask::Object
{
    BRASK_CLASS(Gradient, brask::Object)
public:
    intptr_t m_Ptr; // the engine gradient

    static Gradient* New();
    void Ctor() { Init(); }
    void Init();
    void Cleanup();
    void Finalize();
};
// Engine gradients that script gradients own now.
size_t LiveScriptGradientCount();

struct BoneWeight
{
    BRASK_STRUCT(BoneWeight)
    float m_Weight0, m_Weight1, m_Weight2, m_Weight3;
    int32_t m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3;

    float get_weight0() const { return m_Weight0; }
    void set_weight0(float v) { m_Weight0 = v; }
    float get_weight1() const { return m_Weight1; }
    void set_weight1(float v) { m_Weight1 = v; }
    float get_weight2() const { return m_Weight2; }
    void set_weight2(float v) { m_Weight2 = v; }
    float get_weight3() const { return m_Weight3; }
    void set_weight3(float v) { m_Weight3 = v; }
    int32_t get_boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t v) { m_BoneIndex0 = v; }
    int32_t get_boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t v) { m_BoneIndex1 = v; }
    int32_t get_boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t v) { m_BoneIndex2 = v; }
    int32_t get_boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t v) { m_BoneIndex3 = v; }

    int32_t GetHashCode() const;
    // Exact: the weights compared per component.
    bool Equals(brask::Object* other) const;
    bool Equals(const BoneWeight& other) const;
    // Approximate: the weights compared as Vector4 values with ==.
    friend bool operator==(const BoneWeight& l, const BoneWeight& r);
    friend bool operator!=(const BoneWeight& l, const BoneWeight& r) { return !(l == r); }
};

struct Particle
{
    BRASK_STRUCT(Particle)
    Vector3 m_Position;
    Vector3 m_Velocity;
    float m_Size;
    float m_Rotation;
    float m_AngularVelocity;
    float m_Energy;
    float m_StartEnergy;
    Color m_Color;

    Vector3 get_position() const { return m_Position; }
    void set_position(Vector3 v) { m_Position = v; }
    Vector3 get_velocity() const { return m_Velocity; }
    void set_velocity(Vector3 v) { m_Velocity = v; }
    float get_size() const { return m_Size; }
    void set_size(float v) { m_Size = v; }
    float get_rotation() const { return m_Rotation; }
    void set_rotation(float v) { m_Rotation = v; }
    float get_angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float v) { m_AngularVelocity = v; }
    float get_energy() const { return m_Energy; }
    void set_energy(float v) { m_Energy = v; }
    float get_startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float v) { m_StartEnergy = v; }
    Color get_color() const { return m_Color; }
    void set_color(Color v) { m_Color = v; }
};

// The native bodies of ParticleSystem's and Gradient's internal calls.
void RegisterParticleInternalCalls();
} // namespace KestoEngine
