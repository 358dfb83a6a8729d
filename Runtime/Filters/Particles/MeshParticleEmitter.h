#pragma once
// The legacy emitter that spawns particles on the vertices or triangle surfaces of a mesh: in
// vertex order (systematic), on random vertices, or on random points of random triangles of
// sub-mesh 0 (a list or a strip). Every value it draws comes from gMeshEmitterRand (seed 4). The
// mesh filter of the same game object hands it its mesh (SetMesh).
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

#include <cstdint> // uint16_t

class Mesh;

class MeshParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(MeshParticleEmitter, ParticleEmitter)
    DECLARE_OBJECT_SERIALIZE()

public:
    MeshParticleEmitter(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;

    void SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset, const Matrix3x3f& localRotation,
                        size_t firstIndex) override;

    // What one particle's placement reads of the frame: the emitter's offsets, the transform's
    // scale delta and the normal matrix, the mesh channels (normals may be absent).
    struct Frame
    {
        Vector3f velocityOffset;
        Matrix4x4f scaleMatrix;
        Matrix3x3f localRotation;
        Matrix3x3f normalMatrix;
        float deltaTime;
        const Vector3f* positions; // strided by positionStride bytes
        const Vector3f* normals;   // null without normals
        int vertexCount;
        int positionStride;
        int normalStride;
    };
    void SetupParticle(int vertexIndex, Particle& particle, const Frame& frame);
    void SetupParticleTri(Particle& particle, const Frame& frame, const uint16_t* indices, int triangleCount);
    void SetupParticleStrip(Particle& particle, const Frame& frame, const uint16_t* indices, int indexCount);

    // The mesh the emitter spawns particles on; the mesh filter of its game object sets it.
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    bool GetInterpolateTriangles() const { return m_InterpolateTriangles; }
    void SetInterpolateTriangles(bool interpolate) { m_InterpolateTriangles = interpolate; }
    bool GetSystematic() const { return m_Systematic; }
    void SetSystematic(bool systematic) { m_Systematic = systematic; }
    void SetNormalVelocity(float minSpeed, float maxSpeed)
    {
        m_MinNormalVelocity = minSpeed;
        m_MaxNormalVelocity = maxSpeed;
    }
    float GetMinNormalVelocity() const { return m_MinNormalVelocity; }
    float GetMaxNormalVelocity() const { return m_MaxNormalVelocity; }
    int GetVertexIndex() const { return m_VertexIndex; }

private:
    // Steps 3 to 6 of a particle from the source point (and normal, when there is one).
    void FinishParticle(Particle& p, const Frame& frame, const Vector3f& point, const Vector3f* normal);
    // The same from the point (and normal) a * corner i0 + b * corner i1 + the rest * corner i2.
    void FinishOnTriangle(Particle& p, const Frame& frame, int i0, int i1, int i2, float a, float b);

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;
    PPtr<Mesh> m_Mesh;
    int m_VertexIndex = 0;
};

template <class TransferFunction> void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(m_Systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

extern Rand gMeshEmitterRand;
void ResetRandSeedForMeshParticleEmitter();

void RegisterClass_MeshParticleEmitter();
