#include "Runtime/Graphics/ParticleSystem/ParticleSystemGeometry.h"

#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h" // Random01FromSeed
#include "Runtime/Math/Quaternion.h"

#include <algorithm> // std::min
#include <cmath>     // sinf, cosf, sqrtf
#include <cstring>   // memcpy
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const Vector3f kParticleMeshDefaultNormal(0.0f, 0.0f, 0.0f);
const Vector4f kParticleMeshDefaultTangent(0.0f, 0.0f, 0.0f, 0.0f);
const Vector2f kParticleMeshDefaultUV(0.0f, 0.0f);
const ColorRGBA32 kParticleMeshDefaultColor(255, 255, 255, 255);

namespace
{
constexpr float kDegToRad = 0.017453292f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kInvSqrt2 = 0.70710677f;
constexpr float kMinSpanLength = 1e-5f;
constexpr float kMinStretchSqrSpeed = 1e-5f;
constexpr float kMinAxisLength = 1e-5f;
// The offset of Random01FromSeed for the mesh choice.
constexpr uint32_t kMeshChoiceRandomOffset = 0xBC524E5Fu;

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kMinSpanLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// The corners' texture coordinates and, in the tangent channel, the next frame's, the blend and 0.
struct QuadUVs
{
    Vector2f uv[4];
    Vector4f tangent[4];
};

void FrameRect(const ParticleSystemGeomConstInputData& c, unsigned frame, float& left, float& bottom, float& right,
               float& top)
{
    const unsigned tilesX = unsigned(c.numTilesX);
    left = c.animUScale * float(frame % tilesX);
    bottom = 1.0f - c.animVScale - c.animVScale * float(frame / tilesX);
    right = left + c.animUScale;
    top = bottom + c.animVScale;
}

inline void GetQuadUVs(const ParticleSystemGeomConstInputData& c, const ParticleSystemParticlesTempData& temp, size_t i,
                       QuadUVs& out)
{
    if (!c.usesSheetIndex)
    {
        out.uv[0] = Vector2f(0.0f, 1.0f);
        out.uv[1] = Vector2f(1.0f, 1.0f);
        out.uv[2] = Vector2f(1.0f, 0.0f);
        out.uv[3] = Vector2f(0.0f, 0.0f);
        for (int k = 0; k < 4; ++k)
            out.tangent[k] = Vector4f(out.uv[k].x, out.uv[k].y, 0.0f, 0.0f);
        return;
    }
    const float f = c.numUVFrame * temp.sheetIndex[i];
    const unsigned g = unsigned(f);
    const float blend = f - float(g);
    float l, b, r, t;
    FrameRect(c, g, l, b, r, t);
    out.uv[0] = Vector2f(l, t);
    out.uv[1] = Vector2f(r, t);
    out.uv[2] = Vector2f(r, b);
    out.uv[3] = Vector2f(l, b);
    // The next frame is not wrapped: after the last one it lies past the sheet.
    FrameRect(c, g + 1, l, b, r, t);
    out.tangent[0] = Vector4f(l, t, blend, 0.0f);
    out.tangent[1] = Vector4f(r, t, blend, 0.0f);
    out.tangent[2] = Vector4f(r, b, blend, 0.0f);
    out.tangent[3] = Vector4f(l, b, blend, 0.0f);
}

inline void WriteCorner(ParticleSystemVertex& v, const Vector3f& position, const Vector3f& normal, ColorRGBA32 color,
                        const QuadUVs& uvs, int k)
{
    v.vert = position;
    v.normal = normal;
    v.color = color;
    v.uv = uvs.uv[k];
    v.tangent = uvs.tangent[k];
}
// The sine and cosine of particle i's quad angle: from the cache when the angle there is the same,
// bit for bit, else computed (and kept there).
inline void QuadSineCosine(float angle, ParticleRotationCache::Entry* cache, size_t i, float& s, float& c)
{
    if (cache == nullptr)
    {
        s = std::sin(angle);
        c = std::cos(angle);
        return;
    }
    uint32_t bits;
    std::memcpy(&bits, &angle, sizeof(bits));
    ParticleRotationCache::Entry& entry = cache[i];
    if (entry.angleBits != bits)
    {
        entry.angleBits = bits;
        entry.sine = std::sin(angle);
        entry.cosine = std::cos(angle);
    }
    s = entry.sine;
    c = entry.cosine;
}

// Stretched particles are worked out this many at a time.
constexpr size_t kStretchBlock = 64;

// The tails and sides of up to kStretchBlock stretched particles, from particle `first` on.
struct StretchLanes
{
    Vector3f tail[kStretchBlock];
    Vector3f side[kStretchBlock];
};

// A stretched particle's quad runs from its view-space centre p back along its view-space velocity
// v to the tail, its side perpendicular to both in the view plane. The centres and velocities are
// computed one by one; the chain of two square roots and three divisions that follows took most of
// a particle's time done one particle after the other, so it runs for four at once, over a block
// of particles. Every lane operation is the correctly rounded one the single-particle form does, in
// the same order, so the results are the same to the bit.
void StretchBlock(StretchLanes& out, const Matrix4x4f& worldView, const Matrix4x4f& view,
                  const ParticleSystemParticles& ps, const ParticleSystemParticlesTempData& temp, size_t first,
                  size_t count, const Vector3f& cameraVelocity, float velocityScale, float lengthScale)
{
    alignas(16) float px[kStretchBlock], py[kStretchBlock], pz[kStretchBlock];
    alignas(16) float vx[kStretchBlock], vy[kStretchBlock], vz[kStretchBlock];
    alignas(16) float sq[kStretchBlock], size[kStretchBlock];
    alignas(16) float tx[kStretchBlock], ty[kStretchBlock], tz[kStretchBlock];
    alignas(16) float sx[kStretchBlock], sy[kStretchBlock], length[kStretchBlock];
    alignas(16) float nx[kStretchBlock], ny[kStretchBlock];
    // Whole groups of four: lanes past the last particle (and those of resting particles) compute
    // values nobody reads.
    const size_t lanes = (count + 3) / 4 * 4;
    for (size_t k = 0; k < lanes; ++k)
    {
        Vector3f p(0.0f, 0.0f, 0.0f), v(0.0f, 0.0f, 0.0f);
        size[k] = 0.0f;
        if (k < count)
        {
            const size_t i = first + k;
            p = worldView.MultiplyPoint3(ps.position[i]);
            v = view.MultiplyVector3(ps.velocity[i] + ps.animatedVelocity[i]) - cameraVelocity;
            size[k] = temp.size[i];
        }
        px[k] = p.x;
        py[k] = p.y;
        pz[k] = p.z;
        vx[k] = v.x;
        vy[k] = v.y;
        vz[k] = v.z;
        sq[k] = SqrMagnitude(v);
    }
#if defined(__SSE2__)
    for (size_t k = 0; k < lanes; k += 4)
    {
        const __m128 pX = _mm_load_ps(px + k), pY = _mm_load_ps(py + k), pZ = _mm_load_ps(pz + k);
        const __m128 speed = _mm_sqrt_ps(_mm_load_ps(sq + k));
        const __m128 along = _mm_add_ps(_mm_set1_ps(velocityScale),
                                        _mm_div_ps(_mm_mul_ps(_mm_set1_ps(lengthScale), _mm_load_ps(size + k)), speed));
        const __m128 tX = _mm_sub_ps(pX, _mm_mul_ps(_mm_load_ps(vx + k), along));
        const __m128 tY = _mm_sub_ps(pY, _mm_mul_ps(_mm_load_ps(vy + k), along));
        const __m128 tZ = _mm_sub_ps(pZ, _mm_mul_ps(_mm_load_ps(vz + k), along));
        const __m128 sX = _mm_sub_ps(_mm_mul_ps(pZ, tY), _mm_mul_ps(pY, tZ));
        const __m128 sY = _mm_sub_ps(_mm_mul_ps(pX, tZ), _mm_mul_ps(pZ, tX));
        const __m128 l = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(sX, sX), _mm_mul_ps(sY, sY)));
        _mm_store_ps(tx + k, tX);
        _mm_store_ps(ty + k, tY);
        _mm_store_ps(tz + k, tZ);
        _mm_store_ps(sx + k, sX);
        _mm_store_ps(sy + k, sY);
        _mm_store_ps(length + k, l);
        _mm_store_ps(nx + k, _mm_div_ps(sX, l));
        _mm_store_ps(ny + k, _mm_div_ps(sY, l));
    }
#else
    for (size_t k = 0; k < lanes; ++k)
    {
        const float speed = std::sqrt(sq[k]);
        const float along = velocityScale + lengthScale * size[k] / speed;
        tx[k] = px[k] - vx[k] * along;
        ty[k] = py[k] - vy[k] * along;
        tz[k] = pz[k] - vz[k] * along;
        sx[k] = pz[k] * ty[k] - py[k] * tz[k];
        sy[k] = px[k] * tz[k] - pz[k] * tx[k];
        length[k] = std::sqrt(sx[k] * sx[k] + sy[k] * sy[k]);
        nx[k] = sx[k] / length[k];
        ny[k] = sy[k] / length[k];
    }
#endif
    for (size_t k = 0; k < count; ++k)
    {
        if (sq[k] > kMinStretchSqrSpeed)
        {
            out.tail[k] = Vector3f(tx[k], ty[k], tz[k]);
            out.side[k] = length[k] > 0.0f ? Vector3f(nx[k], ny[k], 0.0f) : Vector3f(sx[k], sy[k], 0.0f);
        }
        else
        {
            out.tail[k] = Vector3f(px[k], py[k], pz[k]);
            out.side[k] = Vector3f(1.0f, 0.0f, 0.0f);
        }
    }
}

// The particle's channel scaled by the mesh's: a mesh channel of 255 leaves it as it is.
inline uint8_t ScaleChannel(uint8_t particle, uint8_t mesh)
{
    return static_cast<uint8_t>((uint32_t(particle) * (uint32_t(mesh) + 1)) >> 8);
}
} // namespace

void FillParticleSystemGeomConstInputData(ParticleSystemGeomConstInputData& out,
                                          const ParticleSystemCameraInput& camera,
                                          const ParticleSystemRendererData& data, int tilesX, int tilesY,
                                          bool usesSheetIndex)
{
    const Matrix4x4f& view = camera.viewMatrix;
    out.viewMatrix = view;
    out.cameraVelocity = view.MultiplyVector3(camera.velocity);
    out.numTilesX = tilesX;
    out.numTilesY = tilesY;
    out.numUVFrame = float(tilesX * tilesY);
    out.animUScale = 1.0f / float(tilesX);
    out.animVScale = 1.0f / float(tilesY);

    const float widthAtFar = camera.farPlaneWidth * data.maxParticleSize;
    if (camera.orthographic)
    {
        out.maxSizeBase = widthAtFar;
        out.maxSizeSlope = 0.0f;
    }
    else
    {
        // View depth is negative in front of the camera: the limit grows with the distance.
        out.maxSizeBase = 0.0f;
        out.maxSizeSlope = -widthAtFar / camera.farClip;
    }

    const int mode = data.renderMode;
    if (mode == kSRMBillboardFixedVertical)
    {
        out.xSpan =
            NormalizedOrZero(Cross(Vector3f(0.0f, 1.0f, 0.0f), view.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f))));
        out.ySpan = Vector3f(0.0f, 1.0f, 0.0f);
    }
    else
    {
        out.xSpan = Vector3f(-1.0f, 0.0f, 0.0f);
        out.ySpan = Vector3f(0.0f, 0.0f, 1.0f);
    }
    out.xSpan = view.MultiplyVector3(out.xSpan);
    out.ySpan = view.MultiplyVector3(out.ySpan);
    out.usesSheetIndex = usesSheetIndex;

    const float theta = data.normalDirection * 90.0f * kDegToRad;
    Vector3f face(0.0f, 0.0f, 1.0f);
    if (mode == kSRMBillboardFixedHorizontal || mode == kSRMBillboardFixedVertical)
        face = view.MultiplyVector3(NormalizedOrZero(Cross(out.xSpan, out.ySpan)));
    Matrix4x4f inverseView;
    InvertMatrix4x4_General3D(view.GetPtr(), inverseView.GetPtr());
    out.normalBase = inverseView.MultiplyVector3(face * std::sin(theta));
    out.bendFactor = std::cos(theta) * (mode == kSRMBillboard ? kInvSqrt2 : 1.0f);
}

void ParticleRotationCache::Reserve(size_t count)
{
    const size_t had = entries.size();
    if (had >= count)
        return;
    entries.resize_uninitialized(count);
    // A NaN that no computed angle is: its sine and cosine are those of the NaN itself, so even a
    // particle of exactly that angle reads what it would compute.
    constexpr uint32_t kBlankBits = 0x7FC0BEEFu;
    float blank;
    std::memcpy(&blank, &kBlankBits, sizeof(blank));
    const Entry entry{kBlankBits, std::sin(blank), std::cos(blank)};
    for (size_t i = had; i < count; ++i)
        entries[i] = entry;
}

template <int mode>
void GenerateParticleGeometry(ParticleSystemVertex* out, const ParticleSystemGeomConstInputData& c,
                              const ParticleSystemRendererData& data, const ParticleSystemParticles& ps,
                              const ParticleSystemParticlesTempData& temp, size_t first, size_t end,
                              const Matrix4x4f& worldViewMatrix, const Matrix4x4f& viewToWorldMatrix,
                              ParticleRotationCache* rotations)
{
    static_assert(mode >= kSRMBillboard && mode <= kSRMBillboardFixedVertical, "quad modes only");
    // Local copies: the vertex writes below could alias the inputs, which would make the compiler
    // read every constant again for each particle.
    const Matrix4x4f worldView = worldViewMatrix;
    const Matrix4x4f viewToWorld = viewToWorldMatrix;
    const Matrix4x4f view = c.viewMatrix;
    const Vector3f normalBase = c.normalBase;
    const Vector3f xSpan = c.xSpan;
    const Vector3f ySpan = c.ySpan;
    const Vector3f cameraVelocity = c.cameraVelocity * data.cameraVelocityScale;
    const float bend = c.bendFactor;
    const float maxSizeBase = c.maxSizeBase;
    const float maxSizeSlope = c.maxSizeSlope;
    const float velocityScale = data.velocityScale;
    const float lengthScale = data.lengthScale;
    if (rotations != nullptr)
        rotations->Reserve(end);
    ParticleRotationCache::Entry* const cache = rotations != nullptr ? rotations->entries.data() : nullptr;
    StretchLanes stretch;
    QuadUVs uvs;
    for (size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = worldView.MultiplyPoint3(ps.position[i]);
        const float renderSize = temp.size[i];
        const float h = std::min(maxSizeBase + maxSizeSlope * p.z, renderSize) * 0.5f;
        const ColorRGBA32 color = temp.color[i];
        GetQuadUVs(c, temp, i, uvs);
        if constexpr (mode == kSRMBillboard)
        {
            float s, co;
            QuadSineCosine(ps.rotation[i], cache, i, s, co);
            const Vector3f d0(s - co, s + co, 0.0f);
            const Vector3f d1(s + co, co - s, 0.0f);
            const Vector3f n0 = viewToWorld.MultiplyVector3(d0) * bend;
            const Vector3f n1 = viewToWorld.MultiplyVector3(d1) * bend;
            WriteCorner(out[0], p + d0 * h, normalBase + n0, color, uvs, 0);
            WriteCorner(out[1], p + d1 * h, normalBase + n1, color, uvs, 1);
            WriteCorner(out[2], p - d0 * h, normalBase - n0, color, uvs, 2);
            WriteCorner(out[3], p - d1 * h, normalBase - n1, color, uvs, 3);
        }
        else if constexpr (mode == kSRMStretch3D)
        {
            const size_t lane = (i - first) % kStretchBlock;
            if (lane == 0)
                StretchBlock(stretch, worldView, view, ps, temp, i, std::min(kStretchBlock, end - i), cameraVelocity,
                             velocityScale, lengthScale);
            const Vector3f tail = stretch.tail[lane];
            const Vector3f side = stretch.side[lane];
            const Vector3f n = viewToWorld.MultiplyVector3(side) * bend;
            WriteCorner(out[0], p + side * h, normalBase + n, color, uvs, 0);
            WriteCorner(out[1], tail + side * h, normalBase + n, color, uvs, 1);
            WriteCorner(out[2], tail - side * h, normalBase - n, color, uvs, 2);
            WriteCorner(out[3], p - side * h, normalBase - n, color, uvs, 3);
        }
        else
        {
            float s, co;
            QuadSineCosine(ps.rotation[i] + kQuarterPi, cache, i, s, co);
            const Vector3f a = xSpan * co + ySpan * s;
            const Vector3f b = ySpan * co - xSpan * s;
            const Vector3f na = viewToWorld.MultiplyVector3(a) * bend;
            const Vector3f nb = viewToWorld.MultiplyVector3(b) * bend;
            WriteCorner(out[0], p + a * h, normalBase + na, color, uvs, 0);
            WriteCorner(out[1], p + b * h, normalBase + nb, color, uvs, 1);
            WriteCorner(out[2], p - a * h, normalBase - na, color, uvs, 2);
            WriteCorner(out[3], p - b * h, normalBase - nb, color, uvs, 3);
        }
    }
}

template void GenerateParticleGeometry<kSRMBillboard>(ParticleSystemVertex*, const ParticleSystemGeomConstInputData&,
                                                      const ParticleSystemRendererData&, const ParticleSystemParticles&,
                                                      const ParticleSystemParticlesTempData&, size_t, size_t,
                                                      const Matrix4x4f&, const Matrix4x4f&, ParticleRotationCache*);
template void GenerateParticleGeometry<kSRMStretch3D>(ParticleSystemVertex*, const ParticleSystemGeomConstInputData&,
                                                      const ParticleSystemRendererData&, const ParticleSystemParticles&,
                                                      const ParticleSystemParticlesTempData&, size_t, size_t,
                                                      const Matrix4x4f&, const Matrix4x4f&, ParticleRotationCache*);
template void GenerateParticleGeometry<kSRMBillboardFixedHorizontal>(
    ParticleSystemVertex*, const ParticleSystemGeomConstInputData&, const ParticleSystemRendererData&,
    const ParticleSystemParticles&, const ParticleSystemParticlesTempData&, size_t, size_t, const Matrix4x4f&,
    const Matrix4x4f&, ParticleRotationCache*);
template void
GenerateParticleGeometry<kSRMBillboardFixedVertical>(ParticleSystemVertex*, const ParticleSystemGeomConstInputData&,
                                                     const ParticleSystemRendererData&, const ParticleSystemParticles&,
                                                     const ParticleSystemParticlesTempData&, size_t, size_t,
                                                     const Matrix4x4f&, const Matrix4x4f&, ParticleRotationCache*);

void DrawParticlesInternal(ParticleSystemVertex* out, const ParticleSystemGeomConstInputData& c,
                           const ParticleSystemRendererData& data, const ParticleSystemParticles& ps,
                           const ParticleSystemParticlesTempData& temp, size_t first, size_t count,
                           const Matrix4x4f& worldViewMatrix, const Matrix4x4f& viewToWorldMatrix,
                           ParticleRotationCache* rotations)
{
    const size_t end = first + count;
    switch (data.renderMode)
    {
        case kSRMBillboard:
            GenerateParticleGeometry<kSRMBillboard>(out, c, data, ps, temp, first, end, worldViewMatrix,
                                                    viewToWorldMatrix, rotations);
            break;
        case kSRMStretch3D:
            GenerateParticleGeometry<kSRMStretch3D>(out, c, data, ps, temp, first, end, worldViewMatrix,
                                                    viewToWorldMatrix, rotations);
            break;
        case kSRMBillboardFixedHorizontal:
            GenerateParticleGeometry<kSRMBillboardFixedHorizontal>(out, c, data, ps, temp, first, end, worldViewMatrix,
                                                                   viewToWorldMatrix, rotations);
            break;
        case kSRMBillboardFixedVertical:
            GenerateParticleGeometry<kSRMBillboardFixedVertical>(out, c, data, ps, temp, first, end, worldViewMatrix,
                                                                 viewToWorldMatrix, rotations);
            break;
        default: break;
    }
}

int ChooseParticleMesh(uint32_t randomSeed, int meshCount)
{
    return ChooseParticleMeshFromRandom(Random01FromSeed(randomSeed, kMeshChoiceRandomOffset), meshCount);
}

int ChooseParticleMeshFromRandom(float r, int meshCount)
{
    const float w = 1.0f / float(meshCount);
    for (int k = 0; k < meshCount; ++k)
        if (w * float(k) <= r && r <= w * float(k + 1))
            return k;
    return 0;
}

void GetParticleMeshMatrices(const ParticleSystemParticles& ps, size_t i, float size, Matrix4x4f& placement,
                             Matrix4x4f& rotation)
{
    Vector3f axis(0.0f, 1.0f, 0.0f);
    if (ps.usesAxisOfRotation)
    {
        const Vector3f& stored = ps.axisOfRotation[i];
        const float length = Magnitude(stored);
        if (length > kMinAxisLength)
            axis = stored / length;
    }
    const Quaternionf q = AxisAngleToQuaternion(axis, ps.rotation[i]);
    QuaternionToMatrix(q, rotation);
    rotation.SetPosition(ps.position[i]);
    placement = rotation;
    for (int k = 0; k < 3; ++k)
    {
        placement.m_Data[k] *= size;
        placement.m_Data[4 + k] *= size;
        placement.m_Data[8 + k] *= size;
    }
}

template <bool normals, bool tangents>
void TransformParticleMesh(const ParticleMeshData& mesh, ColorRGBA32 color, const Matrix4x4f& placement,
                           const Matrix4x4f& rotation, uint8_t*& cursor)
{
    const uint8_t* position = mesh.positions;
    const uint8_t* normal =
        mesh.normals != nullptr ? mesh.normals : reinterpret_cast<const uint8_t*>(&kParticleMeshDefaultNormal);
    const uint8_t* tangent =
        mesh.tangents != nullptr ? mesh.tangents : reinterpret_cast<const uint8_t*>(&kParticleMeshDefaultTangent);
    const uint8_t* meshColor =
        mesh.colors != nullptr ? mesh.colors : reinterpret_cast<const uint8_t*>(&kParticleMeshDefaultColor);
    const uint8_t* uv = mesh.uvs != nullptr ? mesh.uvs : reinterpret_cast<const uint8_t*>(&kParticleMeshDefaultUV);
    const int normalStride = mesh.normals != nullptr ? mesh.normalStride : 0;
    const int tangentStride = mesh.tangents != nullptr ? mesh.tangentStride : 0;
    const int colorStride = mesh.colors != nullptr ? mesh.colorStride : 0;
    const int uvStride = mesh.uvs != nullptr ? mesh.uvStride : 0;
    uint8_t* at = cursor;
    for (int v = 0; v < mesh.vertexCount; ++v)
    {
        Vector3f p;
        std::memcpy(&p, position, sizeof(p));
        const Vector3f placed = placement.MultiplyPoint3(p);
        std::memcpy(at, &placed, sizeof(placed));
        at += sizeof(placed);
        if constexpr (normals)
        {
            Vector3f n;
            std::memcpy(&n, normal, sizeof(n));
            const Vector3f turned = rotation.MultiplyVector3(n);
            std::memcpy(at, &turned, sizeof(turned));
            at += sizeof(turned);
        }
        ColorRGBA32 c;
        std::memcpy(&c, meshColor, sizeof(c));
        const ColorRGBA32 mixed(ScaleChannel(color.r, c.r), ScaleChannel(color.g, c.g), ScaleChannel(color.b, c.b),
                                ScaleChannel(color.a, c.a));
        std::memcpy(at, &mixed, sizeof(mixed));
        at += sizeof(mixed);
        std::memcpy(at, uv, sizeof(Vector2f));
        at += sizeof(Vector2f);
        if constexpr (tangents)
        {
            Vector4f t;
            std::memcpy(&t, tangent, sizeof(t));
            const Vector3f turned = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
            const Vector4f out(turned.x, turned.y, turned.z, t.w);
            std::memcpy(at, &out, sizeof(out));
            at += sizeof(out);
        }
        position += mesh.positionStride;
        normal += normalStride;
        tangent += tangentStride;
        meshColor += colorStride;
        uv += uvStride;
    }
    cursor = at;
}

template void TransformParticleMesh<false, false>(const ParticleMeshData&, ColorRGBA32, const Matrix4x4f&,
                                                  const Matrix4x4f&, uint8_t*&);
template void TransformParticleMesh<true, false>(const ParticleMeshData&, ColorRGBA32, const Matrix4x4f&,
                                                 const Matrix4x4f&, uint8_t*&);
template void TransformParticleMesh<true, true>(const ParticleMeshData&, ColorRGBA32, const Matrix4x4f&,
                                                const Matrix4x4f&, uint8_t*&);
