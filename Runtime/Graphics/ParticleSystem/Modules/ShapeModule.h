#pragma once
// Where a new particle is born and which way it starts to move: a sphere, hemisphere, cone, box
// or mesh, with an optional random direction. For a mesh shape the module keeps its own copy of
// the mesh's vertices and an area table of its triangles (largest first), rebuilt whenever the
// mesh reports a change through its list of users.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"                        // ListNode
#include "Runtime/Graphics/ParticleSystem/Modules/InitialModule.h" // GetGlobalRandomSeed
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/Rand.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::sqrt, std::sin, std::cos
#include <cstddef>   // size_t
#include <cstdint>   // uint16_t

class Mesh;
class MinMaxAABB;
class ParticleSystem;
struct ParticleSystemParticles;

struct ParticleSystemEmitterMeshVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

struct MeshTriangleData
{
    float area;
    uint16_t indices[3];
};

enum ParticleSystemShapeType
{
    kShapeSphere = 0,
    kShapeSphereShell = 1,
    kShapeHemiSphere = 2,
    kShapeHemiSphereShell = 3,
    kShapeCone = 4,
    kShapeBox = 5,
    kShapeMesh = 6,
    kShapeConeShell = 7,
    kShapeConeVolume = 8,
    kShapeConeVolumeShell = 9
};

enum ParticleSystemMeshPlacement
{
    kPlacementVertex = 0,
    kPlacementEdge = 1,
    kPlacementTriangle = 2
};

class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule();
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;

    // Leaves the previous mesh's users, resolves m_Mesh and joins its users, builds the tables
    // and reseeds.
    void AwakeFromLoad(ParticleSystem* owner, const ParticleSystemReadOnlyState& roState);
    // Rebuilds the tables from the resolved mesh (emptied without one, or when its first sub-mesh
    // is neither a triangle list nor a strip, which also forgets the mesh).
    void DidModifyMeshData();
    // The mesh is going away: it is forgotten and its user list left.
    void DidDeleteMesh(ParticleSystem* owner);
    // Places the particles from fromIndex to the end of the arrays; the time is not used.
    void Start(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
               ParticleSystemParticles& ps, const Matrix4x4f& emissionMatrix, size_t fromIndex, float emissionTime);
    // Every position reachable by a straight line of length travel.x to travel.y from the shape.
    void CalculateProceduralBounds(MinMaxAABB& box, const Vector3f& emitterScale, Vector2f travel) const;

    Mesh* GetResolvedMesh() const { return m_CachedMesh; }
    const dynamic_array<ParticleSystemEmitterMeshVertex>& GetVertexTable() const { return m_Vertices; }
    const dynamic_array<MeshTriangleData>& GetTriangleTable() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

    // Seeds the generator with randomSeed, or with a fresh global seed when that is 0.
    void ResetSeed(const ParticleSystemReadOnlyState& roState)
    {
        m_Random.SetSeed(roState.randomSeed != 0 ? roState.randomSeed : GetGlobalRandomSeed());
    }
    Rand& GetRandom() { return m_Random; }

    void CheckConsistency()
    {
        type = std::min(std::max(type, int(kShapeSphere)), int(kShapeConeVolumeShell));
        placementMode = std::min(std::max(placementMode, int(kPlacementVertex)), int(kPlacementTriangle));
        angle = std::min(std::max(angle, 0.0f), 90.0f);
        if (!(radius > 0.01f))
            radius = 0.01f;
        for (float* v : {&length, &boxX, &boxY, &boxZ})
            if (!(*v > 0.0f))
                *v = 0.0f;
    }

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

    int type = kShapeCone;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    int placementMode = kPlacementVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

private:
    void ClearTables();
    void Store(ParticleSystemParticles& ps, size_t i, const Matrix4x4f& m, const Vector3f& scale, Vector3f p,
               Vector3f dir, bool randomize, bool identity);
    // The points and directions of `count` particles of the non-mesh shapes, drawn from `stream`
    // (s and c: the cone's half-angle as sine and cosine).
    void DrawPoints(float s, float c, Rand& stream, Vector3f* points, Vector3f* directions, size_t count) const;
    // The direction, or a random one drawn from `random`.
    static Vector3f Direction(Rand& random, Vector3f dir, bool randomize);
    // Store's work after the draws: moves particle i by p and turns its velocity to dir.
    static void Place(ParticleSystemParticles& ps, size_t i, const Matrix4x4f& m, const Vector3f& scale, Vector3f p,
                      Vector3f dir, bool identity);
    void StartMesh(ParticleSystemParticles& ps, size_t i, const Matrix4x4f& m, const Vector3f& scale, bool identity);
    float Ranged(float a, float b) { return Ranged(m_Random, a, b); }
    static float Ranged(Rand& random, float a, float b)
    {
        const float u = random.GetFloat();
        return u * a + (1.0f - u) * b;
    }

    // A point of the unit disc: angle, then the square root of the radius draw.
    static Vector2f DiscPoint(Rand& random)
    {
        const float phi = Ranged(random, 0.0f, 6.2831855f);
        const float rho = std::sqrt(Ranged(random, 0.0f, 1.0f));
        return Vector2f(std::cos(phi) * rho, std::sin(phi) * rho);
    }

    Mesh* m_CachedMesh = nullptr;
    dynamic_array<ParticleSystemEmitterMeshVertex> m_Vertices;
    dynamic_array<MeshTriangleData> m_Triangles;
    dynamic_array<float> m_AreaSums; // running sums of the triangle areas in the table's order
    float m_TotalArea = 0.0f;
    ListNode<Object> m_MeshNode;
    ParticleSystem* m_Owner = nullptr;
    Rand m_Random;
};
