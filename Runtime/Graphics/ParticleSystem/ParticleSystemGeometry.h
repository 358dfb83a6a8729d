#pragma once
// Particle geometry: the renderer's settings block, the vertex format of the quad modes, the
// per-draw constants and the writers that turn live particles into device vertices:
//   FillParticleSystemGeomConstInputData: the constants of one draw, computed once;
//   GenerateParticleGeometry<mode>:      one quad per particle (billboard, stretched, horizontal,
//                                        vertical), straight into the memory handed in;
//   DrawParticlesInternal:               the same, dispatched once on the render mode;
//   ChooseParticleMesh, TransformParticleMesh<normals, tangents>: mesh particles.
// Nothing here allocates or talks to the device: the renderer gets the memory, sets the matrices
// and draws.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

#include <cstddef> // size_t
#include <cstdint> // uint8_t, uint16_t, uint32_t

class ParticleSystemRenderer;

enum ParticleSystemRenderMode
{
    kSRMBillboard = 0,
    kSRMStretch3D = 1,
    kSRMBillboardFixedHorizontal = 2,
    kSRMBillboardFixedVertical = 3,
    kSRMMesh = 4
};

enum ParticleSystemSortMode
{
    kSSMNone = 0,
    kSSMByDistance = 1,
    kSSMYoungestFirst = 2,
    kSSMOldestFirst = 3
};

struct ParticleSystemRendererData
{
    int renderMode = kSRMBillboard;
    int sortMode = kSSMNone;
    float maxParticleSize = 0.5f;     // fraction of the view width at the particle's depth
    float cameraVelocityScale = 0.0f; // share of the camera's velocity taken off stretched particles
    float velocityScale = 0.0f;       // stretch per unit of velocity (seconds)
    float lengthScale = 2.0f;         // stretch as a multiple of the particle size
    float sortingFudge = 0.0f;
    float normalDirection = 1.0f; // 1: face normal on every corner; 0: corner directions
};

// One corner of a particle quad: view-space position, world-space normal, colour, the frame's
// texture coordinate and, in the tangent channel, the next frame's coordinate, the blend and 0.
struct ParticleSystemVertex
{
    Vector3f vert;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    Vector4f tangent;
};
static_assert(sizeof(ParticleSystemVertex) * 4 == 208, "a particle quad is 208 bytes");

// Position, normal, colour, first texture coordinate and tangent.
constexpr uint32_t kParticleSystemVertexChannels = 0x2F;
// Most particles in one quads chunk (21,332 vertices).
constexpr size_t kMaxParticlesPerQuadChunk = 5333;
constexpr int kMaxParticleMeshes = 4;

struct ParticleSystemGeomConstInputData
{
    Matrix4x4f viewMatrix;
    Vector3f cameraVelocity{0.0f, 0.0f, 0.0f}; // in view space
    const ParticleSystemRenderer* renderer = nullptr;
    const uint16_t* meshIndexBuffer[kMaxParticleMeshes] = {};
    int meshIndexCount[kMaxParticleMeshes] = {};
    int numTilesX = 1;
    int numTilesY = 1;
    float maxSizeSlope = 0.0f; // the size limit is maxSizeBase + maxSizeSlope * view depth
    float maxSizeBase = 0.0f;
    float numUVFrame = 1.0f;
    float animUScale = 1.0f;
    float animVScale = 1.0f;
    Vector3f xSpan{-1.0f, 0.0f, 0.0f}; // view space
    Vector3f ySpan{0.0f, 0.0f, 1.0f};
    bool usesSheetIndex = false;
    float bendFactor = 0.0f;
    Vector3f normalBase{0.0f, 0.0f, 0.0f};
};

// What the constants need of the current camera.
struct ParticleSystemCameraInput
{
    Matrix4x4f viewMatrix;
    Vector3f velocity{0.0f, 0.0f, 0.0f}; // world space
    float farPlaneWidth = 0.0f;          // world-space width of the view at the far clip plane
    float farClip = 1.0f;
    bool orthographic = false;
};

// Every constant but the renderer and the mesh index lists, which the renderer fills from its cache.
void FillParticleSystemGeomConstInputData(ParticleSystemGeomConstInputData& out,
                                          const ParticleSystemCameraInput& camera,
                                          const ParticleSystemRendererData& data, int tilesX, int tilesY,
                                          bool usesSheetIndex);

// The sine and cosine of each drawn particle's quad angle, kept from one draw to the next by the
// renderer: a particle whose angle is bit for bit what it was at the same place of the buffer last
// time reuses them, any other computes them again (and keeps them). Most particles do not turn
// between frames, and the sine and cosine were most of a billboard's cost.
struct ParticleRotationCache
{
    struct Entry
    {
        uint32_t angleBits;
        float sine;
        float cosine;
    };
    dynamic_array<Entry> entries{kMemParticles};

    // Room for `count` particles; new entries match no angle.
    void Reserve(size_t count);
};

// One quad per particle of [first, end) for render mode 0..3, in particle order. worldViewMatrix
// takes particle positions to view space; viewToWorldMatrix is the inverse view. With `rotations`
// the quads' sines and cosines are read from it and kept there (it grows to `end` entries).
template <int mode>
void GenerateParticleGeometry(ParticleSystemVertex* out, const ParticleSystemGeomConstInputData& constData,
                              const ParticleSystemRendererData& data, const ParticleSystemParticles& ps,
                              const ParticleSystemParticlesTempData& temp, size_t first, size_t end,
                              const Matrix4x4f& worldViewMatrix, const Matrix4x4f& viewToWorldMatrix,
                              ParticleRotationCache* rotations = nullptr);

// Particles first .. first + count - 1 as consecutive quads; a mode outside 0..3 writes nothing.
void DrawParticlesInternal(ParticleSystemVertex* out, const ParticleSystemGeomConstInputData& constData,
                           const ParticleSystemRendererData& data, const ParticleSystemParticles& ps,
                           const ParticleSystemParticlesTempData& temp, size_t first, size_t count,
                           const Matrix4x4f& worldViewMatrix, const Matrix4x4f& viewToWorldMatrix,
                           ParticleRotationCache* rotations = nullptr);

// One mesh of mesh mode, read through strides; an absent channel reads its single default with
// stride 0.
struct ParticleMeshData
{
    int vertexCount = 0;
    const uint8_t* positions = nullptr;
    int positionStride = 0;
    const uint8_t* normals = nullptr;
    int normalStride = 0;
    const uint8_t* tangents = nullptr;
    int tangentStride = 0;
    const uint8_t* colors = nullptr;
    int colorStride = 0;
    const uint8_t* uvs = nullptr;
    int uvStride = 0;
    int indexCount = 0;
    const uint16_t* indices = nullptr;
};

// The defaults an absent mesh channel reads.
extern const Vector3f kParticleMeshDefaultNormal;
extern const Vector4f kParticleMeshDefaultTangent;
extern const Vector2f kParticleMeshDefaultUV;
extern const ColorRGBA32 kParticleMeshDefaultColor;

// The mesh a particle of this seed shows among meshCount usable meshes.
int ChooseParticleMesh(uint32_t randomSeed, int meshCount);
// The same for the particle's random value r in [0, 1]: the first k with k / n <= r <= (k + 1) / n.
int ChooseParticleMeshFromRandom(float r, int meshCount);

// The placement (rotation matrix with its axes scaled by size) and rotation matrices of mesh
// particle i: the rotation is `rotation`[i] about the normalised axis (Y when the axis is shorter
// than 1e-5).
void GetParticleMeshMatrices(const ParticleSystemParticles& ps, size_t i, float size, Matrix4x4f& placement,
                             Matrix4x4f& rotation);

// Writes the mesh's vertices (position, [normal], colour, texture coordinate, [tangent]) and
// advances the cursor past them.
template <bool normals, bool tangents>
void TransformParticleMesh(const ParticleMeshData& mesh, ColorRGBA32 color, const Matrix4x4f& placement,
                           const Matrix4x4f& rotation, uint8_t*& cursor);

// The bytes of one mesh-particle vertex of the variant.
constexpr int ParticleMeshVertexStride(bool normals, bool tangents)
{
    return 24 + (normals ? 12 : 0) + (tangents ? 16 : 0);
}
