/*
 * Spawns particles on the vertices or triangles of a mesh's first submesh, or at a single point
 * when there is no usable mesh. SetupParticles gathers what a batch shares into a Frame, then
 * picks a spawn mode per particle: vertices in turn, a random point on a triangle, or a random
 * vertex. The modes differ only in how they find a point and a normal; all end in FinishParticle,
 * which places the particle and sets its velocity. The draws come from one shared generator, so
 * their order decides the result.
 */
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h" // RandomVelocityInEllipsoid
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(MeshParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(MeshParticleEmitter)

Rand gMeshEmitterRand(4);

namespace
{
constexpr uint32_t kMeshEmitterSeed = 4;

// The stride counts bytes, as positions and normals may be interleaved with other vertex data. The
// point emitter passes stride 0 and index 0, which reads its one origin.
const Vector3f& At(const Vector3f* base, int stride, int i)
{
    return *reinterpret_cast<const Vector3f*>(reinterpret_cast<const uint8_t*>(base) + size_t(i) * size_t(stride));
}

// k is the index of the triangle's last corner and must be at least 2. A triangle that names a
// vertex twice has no area.
bool Degenerate(const uint16_t* indices, int k)
{
    const uint16_t a = indices[k - 2], b = indices[k - 1], c = indices[k];
    return a == b || b == c || a == c;
}

// Barycentric weights a and b (two draws), folded back into the triangle.
void DrawBarycentric(Rand& rand, float& a, float& b)
{
    a = rand.GetFloat();
    b = rand.GetFloat();
    // The two draws cover a unit square, and folding its far half back keeps the spread over the
    // triangle even: 0.8 and 0.6 become 0.2 and 0.4.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
}
} // namespace

void ResetRandSeedForMeshParticleEmitter()
{
    gMeshEmitterRand.SetSeed(kMeshEmitterSeed);
}

MeshParticleEmitter::MeshParticleEmitter(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

void MeshParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Register(&ResetRandSeedForMeshParticleEmitter);
}

void MeshParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Unregister(&ResetRandSeedForMeshParticleEmitter);
}

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    // With both switches off, SetupParticles picks a random vertex for each particle.
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0f;
    m_MaxNormalVelocity = 0.0f;
}

void MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset,
                                         const Matrix3x3f& localRotation, size_t firstIndex)
{
    Frame frame;
    frame.velocityOffset = velocityOffset;
    frame.localRotation = localRotation;
    frame.scaleMatrix.SetIdentity();
    GameObject* go = GetGameObjectPtr();
    if (Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr)
        transform->CalculateTransformMatrixScaleDelta(frame.scaleMatrix);
    // The inverse transpose keeps normals at right angles to a surface under uneven scale. Scaling
    // x by 2 turns the edge (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0),
    // whose dot product is still 0.
    frame.normalMatrix = localRotation;
    frame.normalMatrix *= Matrix3x3f(frame.scaleMatrix);
    frame.normalMatrix.InvertTranspose();
    TimeManager* time = GetTimeManagerPtr();
    frame.deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    frame.positions = nullptr;
    frame.normals = nullptr;
    frame.positionStride = frame.normalStride = 0;
    frame.vertexCount = 1;

    const size_t end = particles.size();
    Mesh* mesh = m_Mesh.Resolve();
    // The order of the tests matters: the mesh must exist and have a submesh before submesh 0 is
    // read.
    const bool usable = mesh != nullptr && mesh->GetSubMeshCount() >= 1 && mesh->GetSubMesh(0).indexCount >= 1 &&
                        mesh->GetVertexData().GetDataPtr() != nullptr;
    if (!usable)
    {
        // A point emitter: one vertex at the origin, no normal.
        const Vector3f origin(0.0f, 0.0f, 0.0f);
        frame.positions = &origin;
        for (size_t i = firstIndex; i < end; ++i)
        {
            SetupParticle(0, particles[i], frame);
            m_PrivateInfo.aabb.Encapsulate(particles[i].position);
        }
        return;
    }

    const int vertexCount = mesh->GetVertexCount();
    frame.vertexCount = vertexCount;
    frame.positions = mesh->GetVertexBegin().GetPointer();
    frame.positionStride = int(mesh->GetVertexBegin().GetStride());
    if ((mesh->GetAvailableChannels() & (1u << kShaderChannelNormal)) != 0)
    {
        frame.normals = mesh->GetNormalBegin().GetPointer();
        frame.normalStride = int(mesh->GetNormalBegin().GetStride());
    }
    const SubMesh& sub = mesh->GetSubMesh(0);
    const uint16_t* indices = mesh->GetSubMeshBuffer16(0);
    const int indexCount = indices != nullptr ? int(sub.indexCount) : 0;

    for (size_t i = firstIndex; i < end; ++i)
    {
        Particle& p = particles[i];
        if (m_Systematic)
        {
            if (vertexCount == 0)
                continue;
            // The index outlives the call, so the next batch goes on where this one stopped: with
            // 3 vertices, five particles take 0, 1, 2, 0, 1 and the next one takes 2. The mesh may
            // have changed in between, hence the range test before use.
            if (m_VertexIndex >= vertexCount || m_VertexIndex < 0)
                m_VertexIndex = 0;
            SetupParticle(m_VertexIndex, p, frame);
            if (++m_VertexIndex >= vertexCount)
                m_VertexIndex = 0;
        }
        else if (m_InterpolateTriangles)
        {
            // Fewer than three indices name no triangle: the particle stays an all-zero record.
            if (indexCount < 3)
                continue;
            // A list holds one triangle per three indices, with leftovers dropped by the division;
            // in a strip each index from the third on ends a triangle.
            if (sub.topology == kPrimitiveTriangles)
                SetupParticleTri(p, frame, indices, indexCount / 3);
            else if (sub.topology == kPrimitiveTriangleStrip)
                SetupParticleStrip(p, frame, indices, indexCount);
            else
                continue;
        }
        else
        {
            if (vertexCount == 0)
                continue;
            SetupParticle(RangedRandom(gMeshEmitterRand, 0, vertexCount), p, frame);
        }
        m_PrivateInfo.aabb.Encapsulate(p.position);
    }
}

void MeshParticleEmitter::SetupParticle(int vertexIndex, Particle& p, const Frame& frame)
{
    InitParticleEnergy(gMeshEmitterRand, p, frame.deltaTime);
    const Vector3f& point = At(frame.positions, frame.positionStride, vertexIndex);
    const Vector3f* normal = frame.normals != nullptr ? &At(frame.normals, frame.normalStride, vertexIndex) : nullptr;
    FinishParticle(p, frame, point, normal);
}

void MeshParticleEmitter::SetupParticleTri(Particle& p, const Frame& frame, const uint16_t* indices, int triangleCount)
{
    Rand& rand = gMeshEmitterRand;
    InitParticleEnergy(rand, p, frame.deltaTime);
    const int t = RangedRandom(rand, 0, triangleCount);
    float a, b;
    DrawBarycentric(rand, a, b);
    FinishOnTriangle(p, frame, indices[3 * t], indices[3 * t + 1], indices[3 * t + 2], a, b);
}

void MeshParticleEmitter::SetupParticleStrip(Particle& p, const Frame& frame, const uint16_t* indices, int indexCount)
{
    Rand& rand = gMeshEmitterRand;
    InitParticleEnergy(rand, p, frame.deltaTime);
    // Each k from 2 to indexCount - 1 names the triangle k - 2, k - 1, k. After a degenerate first
    // pick, a new draw also walks forward to the next usable triangle: in the strip 0 1 2 2 3 4, a
    // redrawn k = 3 moves on to 5.
    int k = RangedRandom(rand, 2, indexCount);
    // A strip of only degenerate triangles has no spawn point: the search ends after as many
    // draws as the strip has indices and the particle stays an all-zero record.
    for (int draws = 1; Degenerate(indices, k); ++draws)
    {
        if (draws >= indexCount)
        {
            // Wipes the energy that was already set above.
            p = Particle();
            return;
        }
        k = RangedRandom(rand, 2, indexCount);
        while (Degenerate(indices, k) && k + 1 < indexCount)
            ++k;
    }
    float a, b;
    DrawBarycentric(rand, a, b);
    FinishOnTriangle(p, frame, indices[k - 2], indices[k - 1], indices[k], a, b);
}

void MeshParticleEmitter::FinishOnTriangle(Particle& p, const Frame& frame, int i0, int i1, int i2, float a, float b)
{
    // Index data read from a file may name vertices the mesh does not have: no spawn point.
    if (i0 >= frame.vertexCount || i1 >= frame.vertexCount || i2 >= frame.vertexCount)
    {
        p = Particle();
        return;
    }
    // The third weight is the remainder, so the three add up to 1 and the point stays inside the
    // triangle: 0.2 and 0.4 leave 0.4.
    const float c = 1.0f - a - b;
    const Vector3f point = At(frame.positions, frame.positionStride, i0) * a +
                           At(frame.positions, frame.positionStride, i1) * b +
                           At(frame.positions, frame.positionStride, i2) * c;
    if (frame.normals == nullptr)
    {
        FinishParticle(p, frame, point, nullptr);
        return;
    }
    const Vector3f normal = At(frame.normals, frame.normalStride, i0) * a +
                            At(frame.normals, frame.normalStride, i1) * b +
                            At(frame.normals, frame.normalStride, i2) * c;
    FinishParticle(p, frame, point, &normal);
}

void MeshParticleEmitter::FinishParticle(Particle& p, const Frame& frame, const Vector3f& point, const Vector3f* normal)
{
    Rand& rand = gMeshEmitterRand;
    const Vector3f scaled = frame.scaleMatrix.MultiplyPoint3(point);
    Vector3f n(0.0f, 0.0f, 0.0f);
    if (normal != nullptr)
    {
        // normalMatrix already contains localRotation, so n goes into the velocity as it is, while
        // the random velocity below still has to be rotated. Blended normals can cancel out to
        // zero length; n then stays zero and adds no speed.
        n = frame.normalMatrix.MultiplyVector3(*normal);
        const float length = Magnitude(n);
        if (length != 0.0f)
            n /= length;
    }
    PlaceOnEmitterPath(rand, p, frame.velocityOffset, frame.deltaTime);
    p.position += frame.localRotation.MultiplyVector3(scaled);

    // Drawn even without a normal, so the sequence of draws does not depend on the mesh having
    // them. A draw of 0 gives the maximum speed: with 1 and 3 as limits, r = 0.25 gives 0.25 +
    // 2.25 = 2.5.
    const float r = rand.GetFloat();
    p.velocity = frame.velocityOffset + n * (m_MinNormalVelocity * r + m_MaxNormalVelocity * (1.0f - r));
    p.velocity += frame.localRotation.MultiplyVector3(RandomVelocityInEllipsoid(rand, m_RndVelocity));
    SetupRotationAndSpin(rand, p);
    p.color = ColorRGBA32(255, 255, 255, 255);
    SetupSize(rand, p);
}
