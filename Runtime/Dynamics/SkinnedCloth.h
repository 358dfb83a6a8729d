#pragma once
// Part of a skinned character mesh moving like cloth. The skinned mesh renderer on the same game
// object skins the mesh as usual; the skinned positions become constraint targets for a kit cloth
// in a separate clothing scene, each vertex straying from its skinned position by at most its own
// maximum distance. After the clothing scene stepped (on a worker thread) the simulated positions
// and normals are written back into the renderer's skinned buffers, which it then uploads.
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Math/Matrix3x3.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

struct ClothConstrainCoefficients
{
    DECLARE_SERIALIZE(ClothConstrainCoefficients)
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};

class SkinnedMeshRenderer;

class SkinnedCloth : public Cloth
{
    REGISTER_DERIVED_CLASS(SkinnedCloth, Cloth)
    DECLARE_OBJECT_SERIALIZE()

public:
    SkinnedCloth(MemLabelId label, ObjectCreationMode mode);

    void Create() override;
    void Cleanup() override;
    void Reset() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void LateUpdate() override;

    // Passes the coefficients to the kit, the maximum distances scaled by the fade weight.
    void SetupCoefficients();
    // The renderer's skinning output of this frame (normals and tangents may be none).
    void SetUpSkinnedBuffers(void* positions, void* normals, void* tangents, size_t stride);
    // Writes the stepped cloth back into the buffers handed over (worker thread).
    void ReadBackSkinnedBuffers();

    dynamic_array<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetFadeWeight() const { return m_FadeWeight; }
    void SetFade(float target, float time)
    {
        m_FadeTarget = target;
        m_FadeTime = time;
    }

private:
    SkinnedMeshRenderer* GetRenderer() const;

    float m_FadeWeight = 0.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeTime = 0.1f;
    bool m_ResetPositions = true;
    uint8_t* m_SkinnedPositions = nullptr;
    uint8_t* m_SkinnedNormals = nullptr;
    uint8_t* m_SkinnedTangents = nullptr;
    Matrix3x3f m_InverseRootRotation;
    size_t m_SkinnedStride = 0;
    Vector3f m_LastRootPosition;
    Vector3f m_LastRootVelocity;
    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    dynamic_array<ClothConstrainCoefficients> m_Coefficients;
    dynamic_array<NxClothConstrainCoefficients> m_FadedCoefficients;
    BehaviourListNode m_LateUpdateNode;
};

void RegisterClass_SkinnedCloth();
