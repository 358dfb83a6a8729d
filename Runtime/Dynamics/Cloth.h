#pragma once
// Cloth: a triangle mesh turned into a sheet of simulated particles in the physics kit.
// Kesto::Cloth prepares the simulation mesh from a Mesh (welded positions, 16-bit indices, a
// separate render vertex set when seam duplicates differ in their attributes), cooks it, fills
// the kit cloth's description with the shared settings and keeps the arrays the kit writes each
// step's result into. It feeds each fixed step's external acceleration (with a random part from
// one generator all cloths share) and pauses the kit cloth while the component is disabled or
// suspended. InteractiveCloth is the free cloth of the main scene: it meets the world, hangs from
// colliders, tears and can be inflated.
#include <cstdint>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

class Collider;
class Mesh;
class NxCloth;
class NxScene;
struct NxClothDesc;
class Rand;

// The generator every cloth draws its random acceleration from: all zero until the first level
// load, seed 1 after every level load.
Rand& GetClothRand();

class Cloth : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Cloth, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    // 16-bit indices reach this many vertices, those tearing adds included.
    static constexpr uint32_t kMaxVertices = 65536;

    Cloth(MemLabelId label, ObjectCreationMode mode);
    ~Cloth() override;
    // Registers the generator's reset with the after-level-load callbacks.
    static void InitializeClass();
    static void CleanupClass();

    // Takes over a step the kit wrote: new vertices from tearing, render positions and normals.
    virtual void ProcessMeshForRenderer();
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    virtual void Create() = 0;
    virtual void Cleanup();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // One more (true) or one fewer (false) reason to pause beside being disabled.
    void SetSuspended(bool suspended);
    // The reasons to pause: being disabled plus the suspensions.
    int GetPauseCount() const { return m_SuspendCount + (GetEnabled() ? 0 : 1); }
    bool IsPaused() const { return m_IsPaused; }
    bool GetWakeRequest() const { return m_NeedsWake; }

    void SetThickness(float value);
    float GetThickness() const { return m_Thickness; }
    void SetBendingStiffness(float value);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetStretchingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetDamping(float value);
    float GetDamping() const { return m_Damping; }
    void SetUseGravity(bool value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetSelfCollision(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }

    NxCloth* GetKitCloth() const { return m_Cloth; }
    PPtr<Mesh> GetMeshPPtr() const { return m_Mesh; }

    // The arrays the renderer reads: the render set when the cloth has one, else the simulation's.
    bool HasSeparateRenderSet() const { return !m_RenderPositions.empty() || !m_RenderIndices.empty(); }
    const dynamic_array<Vector3f>& GetRenderPositions() const
    {
        return HasSeparateRenderSet() ? m_RenderPositions : m_SimulationPositions;
    }
    const dynamic_array<Vector3f>& GetRenderNormals() const
    {
        return HasSeparateRenderSet() ? m_RenderNormals : m_SimulationNormals;
    }
    const dynamic_array<uint16_t>& GetRenderIndices() const
    {
        return HasSeparateRenderSet() ? m_RenderIndices : m_SimulationIndices;
    }
    uint32_t GetRenderVertexCount() const { return m_NumRenderVertices; }
    uint32_t GetRenderIndexCount() const { return m_NumRenderIndices; }
    uint32_t GetSimulationVertexCount() const { return m_NumSimulationVertices; }
    uint32_t GetSimulationIndexCount() const { return m_NumSimulationIndices; }
    // What the kit wrote after its last step; a vertex count of 0 means no new step.
    uint32_t GetKitVertexCount() const { return m_NumVertices; }
    void ClearKitVertexCount() { m_NumVertices = 0; }
    uint32_t GetKitIndexCount() const { return m_NumIndices; }
    const dynamic_array<Vector3f>& GetSimulationPositions() const { return m_SimulationPositions; }
    const dynamic_array<Vector3f>& GetSimulationNormals() const { return m_SimulationNormals; }
    const dynamic_array<uint16_t>& GetSimulationIndices() const { return m_SimulationIndices; }
    const dynamic_array<uint16_t>& GetParentIndices() const { return m_ParentIndices; }
    const dynamic_array<uint16_t>& GetWeldMap() const { return m_WeldMap; }
    dynamic_array<Vector2f>& GetUVs() { return m_UVs; }
    dynamic_array<Vector2f>& GetUV2s() { return m_UV2s; }
    dynamic_array<ColorRGBA32>& GetColors() { return m_Colors; }
    dynamic_array<Vector4f>& GetTangents() { return m_Tangents; }

protected:
    // Prepares the simulation mesh; false (no cloth) when the mesh cannot be used.
    bool SetupMeshData(bool transformToWorld, bool skinned, int roomFactor);
    void SetupMeshBuffers(NxClothDesc& desc);
    // The kit cloth mesh, or none when cooking fails ("Failed cooking cloth").
    class NxClothMesh* CookClothMesh(bool tearable);
    void SetupClothDesc(NxClothDesc& desc, bool tearable);
    // The random part of the acceleration from three draws, plus the external one.
    Vector3f BaseAcceleration();
    // Pause or resume by the pause count.
    void ApplyPauseCount();
    void SetKitFlag(uint32_t flag, bool on);

    float m_BendingStiffness;
    float m_StretchingStiffness;
    float m_Damping;
    float m_Thickness;
    bool m_UseGravity;
    bool m_SelfCollision;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;

    PPtr<Mesh> m_Mesh;
    NxCloth* m_Cloth = nullptr;
    NxScene* m_ClothScene = nullptr;
    int m_SuspendCount = 0;
    bool m_IsPaused = false;
    bool m_NeedsWake = false;

    uint32_t m_NumSimulationVertices = 0;
    uint32_t m_NumVertices = 0; // written by the kit
    uint32_t m_NumIndices = 0;  // written by the kit
    uint32_t m_NumRenderVertices = 0;
    uint32_t m_NumSimulationIndices = 0;
    uint32_t m_NumRenderIndices = 0;
    uint32_t m_NumParentIndices = 0; // written by the kit

    dynamic_array<Vector3f> m_SimulationPositions;
    dynamic_array<Vector3f> m_SimulationNormals;
    dynamic_array<uint16_t> m_SimulationIndices;
    dynamic_array<uint16_t> m_ParentIndices;
    dynamic_array<uint16_t> m_WeldMap;
    dynamic_array<Vector3f> m_RenderPositions;
    dynamic_array<Vector3f> m_RenderNormals;
    dynamic_array<uint16_t> m_RenderIndices;
    dynamic_array<Vector2f> m_UVs;
    dynamic_array<Vector2f> m_UV2s;
    dynamic_array<ColorRGBA32> m_Colors;
    dynamic_array<Vector4f> m_Tangents;

private:
    BehaviourListNode m_FixedUpdateNode;
};

// Derived cloths transfer the base fields first.
template <class TransferFunction> void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

struct ClothAttachment
{
    DECLARE_SERIALIZE(ClothAttachment)
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;
};

class InteractiveCloth : public Cloth
{
    REGISTER_DERIVED_CLASS(InteractiveCloth, Cloth)
    DECLARE_OBJECT_SERIALIZE()

public:
    InteractiveCloth(MemLabelId label, ObjectCreationMode mode);

    void Create() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;
    void ProcessMeshForRenderer() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void FixedUpdate() override;

    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    void SetFriction(float value);
    float GetFriction() const { return m_Friction; }
    void SetDensity(float value);
    float GetDensity() const { return m_Density; }
    void SetPressure(float value);
    float GetPressure() const { return m_Pressure; }
    void SetCollisionResponse(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetTearFactor(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentResponse(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }
    bool IsTorn() const { return m_Torn; }

    // Fastens the cloth to the collider's kit shape; a collider without one is skipped.
    void AttachToCollider(Collider& collider, bool tearable, bool twoWay);

private:
    void CheckTearing();

    float m_Friction;
    float m_Density;
    float m_Pressure;
    float m_CollisionResponse;
    float m_AttachmentTearFactor;
    float m_AttachmentResponse;
    float m_TearFactor;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    int m_BuiltMeshID = 0;
};

void RegisterClass_Cloth();
void RegisterClass_InteractiveCloth();
