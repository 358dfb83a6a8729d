#include "Runtime/Graphics/ParticleSystem/ParticleSystemGeometry.h"

#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h" // Random01FromSeed
#include "Runtime/Math/Quaternion.h"

#include <algorithm> // std::min
#include <cmath>     // sinf, cosf, sqrtf
#include <cstddef>   // offsetof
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

// The corners' texture coordinates and, in the tangent channel, the next frame's, the blend and 0;
// each corner's six floats lie together as they lie in a vertex.
struct QuadUVs
{
    struct Corner
    {
        Vector2f uv;
        Vector4f tangent;
    } corner[4];
};
static_assert(sizeof(QuadUVs::Corner) == 6 * sizeof(float), "a corner's coordinates are six floats in a row");

void FrameRect(const ParticleSystemGeomConstInputData& c, unsigned frame, float& left, float& bottom, float& right,
               float& top)
{
    const unsigned tilesX = unsigned(c.numTilesX);
    left = c.animUScale * float(frame % tilesX);
    bottom = 1.0f - c.animVScale - c.animVScale * float(frame / tilesX);
    right = left + c.animUScale;
    top = bottom + c.animVScale;
}

// The whole texture at every corner: the coordinates of a draw without a sheet.
void WholeTextureUVs(QuadUVs& out)
{
    const Vector2f uv[4] = {Vector2f(0.0f, 1.0f), Vector2f(1.0f, 1.0f), Vector2f(1.0f, 0.0f), Vector2f(0.0f, 0.0f)};
    for (int k = 0; k < 4; ++k)
    {
        out.corner[k].uv = uv[k];
        out.corner[k].tangent = Vector4f(uv[k].x, uv[k].y, 0.0f, 0.0f);
    }
}

// Particle i's frame of the sheet and the next one.
inline void SheetQuadUVs(const ParticleSystemGeomConstInputData& c, const ParticleSystemParticlesTempData& temp,
                         size_t i, QuadUVs& out)
{
    const float f = c.numUVFrame * temp.sheetIndex[i];
    const unsigned g = unsigned(f);
    const float blend = f - float(g);
    float l, b, r, t;
    FrameRect(c, g, l, b, r, t);
    out.corner[0].uv = Vector2f(l, t);
    out.corner[1].uv = Vector2f(r, t);
    out.corner[2].uv = Vector2f(r, b);
    out.corner[3].uv = Vector2f(l, b);
    // The next frame is not wrapped: after the last one it lies past the sheet.
    FrameRect(c, g + 1, l, b, r, t);
    out.corner[0].tangent = Vector4f(l, t, blend, 0.0f);
    out.corner[1].tangent = Vector4f(r, t, blend, 0.0f);
    out.corner[2].tangent = Vector4f(r, b, blend, 0.0f);
    out.corner[3].tangent = Vector4f(l, b, blend, 0.0f);
}

#if defined(__SSE2__)
// A view- or world-space vector in the low three lanes of a register (the fourth is never
// written out). Each lane operation is the correctly rounded one of Vector3f's operators, in the
// same order, so a quad comes out the same to the bit as computed one float at a time, and a
// vertex goes out in four writes instead of thirteen: the arithmetic and writes of a quad done one
// float at a time were about a third of a billboard's time.
struct Lanes3
{
    __m128 v;
};
inline Lanes3 operator+(Lanes3 a, Lanes3 b)
{
    return {_mm_add_ps(a.v, b.v)};
}
inline Lanes3 operator-(Lanes3 a, Lanes3 b)
{
    return {_mm_sub_ps(a.v, b.v)};
}
inline Lanes3 operator*(Lanes3 a, float s)
{
    return {_mm_mul_ps(a.v, _mm_set1_ps(s))};
}
inline Lanes3 MakeLanes3(float x, float y, float z)
{
    return {_mm_setr_ps(x, y, z, 0.0f)};
}
inline Lanes3 LoadLanes3(const Vector3f& v)
{
    return MakeLanes3(v.x, v.y, v.z);
}
inline float LaneZ(Lanes3 a)
{
    return _mm_cvtss_f32(_mm_movehl_ps(a.v, a.v));
}

// The columns of a matrix, for its products with points and vectors.
struct MatrixColumns
{
    __m128 c[4];
    explicit MatrixColumns(const Matrix4x4f& m)
    {
        for (int k = 0; k < 4; ++k)
            c[k] = _mm_loadu_ps(m.GetPtr() + 4 * k);
    }
    // Matrix4x4f::MultiplyPoint3 and MultiplyVector3, lane by lane.
    Lanes3 Point(const Vector3f& p) const
    {
        const __m128 x = _mm_mul_ps(c[0], _mm_set1_ps(p.x)), y = _mm_mul_ps(c[1], _mm_set1_ps(p.y));
        return {_mm_add_ps(_mm_add_ps(_mm_add_ps(x, y), _mm_mul_ps(c[2], _mm_set1_ps(p.z))), c[3])};
    }
    Lanes3 Vector(float x, float y, float z) const
    {
        const __m128 a = _mm_mul_ps(c[0], _mm_set1_ps(x)), b = _mm_mul_ps(c[1], _mm_set1_ps(y));
        return {_mm_add_ps(_mm_add_ps(a, b), _mm_mul_ps(c[2], _mm_set1_ps(z)))};
    }
    Lanes3 Vector(Lanes3 v) const
    {
        const __m128 a = _mm_mul_ps(c[0], _mm_shuffle_ps(v.v, v.v, _MM_SHUFFLE(0, 0, 0, 0)));
        const __m128 b = _mm_mul_ps(c[1], _mm_shuffle_ps(v.v, v.v, _MM_SHUFFLE(1, 1, 1, 1)));
        return {_mm_add_ps(_mm_add_ps(a, b), _mm_mul_ps(c[2], _mm_shuffle_ps(v.v, v.v, _MM_SHUFFLE(2, 2, 2, 2))))};
    }
};

// A particle's colour in the fourth lane, where a vertex's colour follows its normal.
using CornerColor = __m128;
inline CornerColor MakeCornerColor(ColorRGBA32 color)
{
    return _mm_castsi128_ps(_mm_slli_si128(_mm_cvtsi32_si128(int(color.m_Packed)), 12));
}

static_assert(offsetof(ParticleSystemVertex, normal) == 3 * sizeof(float) &&
                  offsetof(ParticleSystemVertex, color) == 6 * sizeof(float) &&
                  offsetof(ParticleSystemVertex, uv) == 7 * sizeof(float) &&
                  offsetof(ParticleSystemVertex, tangent) == 9 * sizeof(float),
              "a vertex is its position, normal, colour, coordinate and tangent, one after the other");

// A vertex in four writes, each after the one before: the position's spare lane is overwritten by
// the normal, and the normal's by the colour.
inline void WriteCorner(ParticleSystemVertex& v, Lanes3 position, Lanes3 normal, CornerColor color, const QuadUVs& uvs,
                        int k)
{
    float* const f = reinterpret_cast<float*>(&v);
    const __m128 low3 = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    _mm_storeu_ps(f, position.v);
    _mm_storeu_ps(f + 3, _mm_or_ps(_mm_and_ps(normal.v, low3), color));
    std::memcpy(f + 7, &uvs.corner[k], sizeof(QuadUVs::Corner));
}
#else
using Lanes3 = Vector3f;
inline Lanes3 MakeLanes3(float x, float y, float z)
{
    return Vector3f(x, y, z);
}
inline Lanes3 LoadLanes3(const Vector3f& v)
{
    return v;
}
inline float LaneZ(const Vector3f& a)
{
    return a.z;
}
struct MatrixColumns
{
    Matrix4x4f m;
    explicit MatrixColumns(const Matrix4x4f& matrix) : m(matrix) {}
    Vector3f Point(const Vector3f& p) const { return m.MultiplyPoint3(p); }
    Vector3f Vector(float x, float y, float z) const { return m.MultiplyVector3(Vector3f(x, y, z)); }
    Vector3f Vector(const Vector3f& v) const { return m.MultiplyVector3(v); }
};
using CornerColor = ColorRGBA32;
inline CornerColor MakeCornerColor(ColorRGBA32 color)
{
    return color;
}
inline void WriteCorner(ParticleSystemVertex& v, const Vector3f& position, const Vector3f& normal, ColorRGBA32 color,
                        const QuadUVs& uvs, int k)
{
    v.vert = position;
    v.normal = normal;
    v.color = color;
    v.uv = uvs.corner[k].uv;
    v.tangent = uvs.corner[k].tangent;
}
#endif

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

// The view-space heads (centres), tails and sides of up to kStretchBlock stretched particles, from
// particle `first` on, a coordinate to an array. A side's z is always 0.
struct StretchLanes
{
    alignas(16) float headX[kStretchBlock], headY[kStretchBlock], headZ[kStretchBlock];
    alignas(16) float tailX[kStretchBlock], tailY[kStretchBlock], tailZ[kStretchBlock];
    alignas(16) float sideX[kStretchBlock], sideY[kStretchBlock];
};

#if defined(__SSE2__)
// Four vectors' coordinates, a coordinate to a register; short of four, the rest read 0.
inline void GatherFour(const Vector3f* v, size_t n, __m128& x, __m128& y, __m128& z)
{
    Vector3f padded[4] = {};
    if (n < 4)
    {
        std::copy(v, v + n, padded);
        v = padded;
    }
    const float* f = &v[0].x;
    const __m128 r0 = _mm_loadu_ps(f), r1 = _mm_loadu_ps(f + 4), r2 = _mm_loadu_ps(f + 8);
    // r0 = x0 y0 z0 x1, r1 = y1 z1 x2 y2, r2 = z2 x3 y3 z3.
    x = _mm_shuffle_ps(r0, _mm_shuffle_ps(r1, r2, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
    y = _mm_shuffle_ps(_mm_shuffle_ps(r0, r1, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(r1, r2, _MM_SHUFFLE(2, 2, 3, 3)),
                       _MM_SHUFFLE(2, 0, 2, 0));
    z = _mm_shuffle_ps(_mm_shuffle_ps(r0, r1, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(r2, r2, _MM_SHUFFLE(3, 3, 0, 0)),
                       _MM_SHUFFLE(2, 0, 2, 0));
}

inline __m128 Select(__m128 mask, __m128 yes, __m128 no)
{
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}
#endif

// A stretched particle's quad runs from its view-space centre p back along its view-space velocity
// v to the tail, its side perpendicular to both in the view plane. Done one particle after the
// other, the chain of two square roots and three divisions took most of a particle's time, so a
// block of particles is worked out four at once, from the centres and velocities on. Every lane
// operation is the correctly rounded one the single-particle form does, in the same order, so the
// results are the same to the bit.
void StretchBlock(StretchLanes& out, const Matrix4x4f& worldView, const Matrix4x4f& view,
                  const ParticleSystemParticles& ps, const ParticleSystemParticlesTempData& temp, size_t first,
                  size_t count, const Vector3f& cameraVelocity, float velocityScale, float lengthScale)
{
#if defined(__SSE2__)
    const float* w = worldView.GetPtr();
    const float* m = view.GetPtr();
    const auto splat = [](float f) { return _mm_set1_ps(f); };
    // Whole groups of four: lanes past the last particle compute values nobody reads.
    for (size_t k = 0; k < count; k += 4)
    {
        const size_t i = first + k, n = std::min<size_t>(4, count - k);
        __m128 x, y, z, vx, vy, vz, ax, ay, az;
        GatherFour(&ps.position[i], n, x, y, z);
        GatherFour(&ps.velocity[i], n, vx, vy, vz);
        GatherFour(&ps.animatedVelocity[i], n, ax, ay, az);
        alignas(16) float sizes[4] = {};
        std::copy(temp.size + i, temp.size + i + n, sizes);
        // The centre: worldView.MultiplyPoint3.
        const auto point = [&](int r) {
            return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(w[r]), x), _mm_mul_ps(splat(w[4 + r]), y)),
                                         _mm_mul_ps(splat(w[8 + r]), z)),
                              splat(w[12 + r]));
        };
        const __m128 pX = point(0), pY = point(1), pZ = point(2);
        // The velocity: view.MultiplyVector3 of both velocities' sum, less the camera's.
        vx = _mm_add_ps(vx, ax);
        vy = _mm_add_ps(vy, ay);
        vz = _mm_add_ps(vz, az);
        const auto vector = [&](int r, float camera) {
            return _mm_sub_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(splat(m[r]), vx), _mm_mul_ps(splat(m[4 + r]), vy)),
                                         _mm_mul_ps(splat(m[8 + r]), vz)),
                              splat(camera));
        };
        const __m128 uX = vector(0, cameraVelocity.x), uY = vector(1, cameraVelocity.y),
                     uZ = vector(2, cameraVelocity.z);
        const __m128 sq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(uX, uX), _mm_mul_ps(uY, uY)), _mm_mul_ps(uZ, uZ));

        const __m128 speed = _mm_sqrt_ps(sq);
        const __m128 along =
            _mm_add_ps(splat(velocityScale), _mm_div_ps(_mm_mul_ps(splat(lengthScale), _mm_load_ps(sizes)), speed));
        const __m128 tX = _mm_sub_ps(pX, _mm_mul_ps(uX, along));
        const __m128 tY = _mm_sub_ps(pY, _mm_mul_ps(uY, along));
        const __m128 tZ = _mm_sub_ps(pZ, _mm_mul_ps(uZ, along));
        const __m128 sX = _mm_sub_ps(_mm_mul_ps(pZ, tY), _mm_mul_ps(pY, tZ));
        const __m128 sY = _mm_sub_ps(_mm_mul_ps(pX, tZ), _mm_mul_ps(pZ, tX));
        const __m128 l = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(sX, sX), _mm_mul_ps(sY, sY)));
        // A particle at rest keeps its tail on its centre and the view's x as its side; a side of
        // no length stays as it is.
        const __m128 moving = _mm_cmpgt_ps(sq, splat(kMinStretchSqrSpeed));
        const __m128 long_ = _mm_cmpgt_ps(l, _mm_setzero_ps());
        _mm_store_ps(out.headX + k, pX);
        _mm_store_ps(out.headY + k, pY);
        _mm_store_ps(out.headZ + k, pZ);
        _mm_store_ps(out.tailX + k, Select(moving, tX, pX));
        _mm_store_ps(out.tailY + k, Select(moving, tY, pY));
        _mm_store_ps(out.tailZ + k, Select(moving, tZ, pZ));
        _mm_store_ps(out.sideX + k, Select(moving, Select(long_, _mm_div_ps(sX, l), sX), splat(1.0f)));
        _mm_store_ps(out.sideY + k, Select(moving, Select(long_, _mm_div_ps(sY, l), sY), _mm_setzero_ps()));
    }
#else
    for (size_t k = 0; k < count; ++k)
    {
        const size_t i = first + k;
        const Vector3f p = worldView.MultiplyPoint3(ps.position[i]);
        const Vector3f v = view.MultiplyVector3(ps.velocity[i] + ps.animatedVelocity[i]) - cameraVelocity;
        const float sq = SqrMagnitude(v);
        Vector3f tail = p, side(1.0f, 0.0f, 0.0f);
        if (sq > kMinStretchSqrSpeed)
        {
            const float along = velocityScale + lengthScale * temp.size[i] / std::sqrt(sq);
            tail = p - v * along;
            const float sx = p.z * tail.y - p.y * tail.z;
            const float sy = p.x * tail.z - p.z * tail.x;
            const float length = std::sqrt(sx * sx + sy * sy);
            side = length > 0.0f ? Vector3f(sx / length, sy / length, 0.0f) : Vector3f(sx, sy, 0.0f);
        }
        out.headX[k] = p.x;
        out.headY[k] = p.y;
        out.headZ[k] = p.z;
        out.tailX[k] = tail.x;
        out.tailY[k] = tail.y;
        out.tailZ[k] = tail.z;
        out.sideX[k] = side.x;
        out.sideY[k] = side.y;
    }
#endif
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
    const MatrixColumns worldView(worldViewMatrix);
    const MatrixColumns viewToWorld(viewToWorldMatrix);
    const Matrix4x4f view = c.viewMatrix;
    const Lanes3 normalBase = LoadLanes3(c.normalBase);
    const Lanes3 xSpan = LoadLanes3(c.xSpan);
    const Lanes3 ySpan = LoadLanes3(c.ySpan);
    const Vector3f cameraVelocity = c.cameraVelocity * data.cameraVelocityScale;
    const float bend = c.bendFactor;
    const float maxSizeBase = c.maxSizeBase;
    const float maxSizeSlope = c.maxSizeSlope;
    const float velocityScale = data.velocityScale;
    const float lengthScale = data.lengthScale;
    const bool sheet = c.usesSheetIndex;
    if (rotations != nullptr)
        rotations->Reserve(end);
    ParticleRotationCache::Entry* const cache = rotations != nullptr ? rotations->entries.data() : nullptr;
    StretchLanes stretch;
    QuadUVs uvs;
    if (!sheet)
        WholeTextureUVs(uvs);
    for (size_t i = first; i < end; ++i, out += 4)
    {
        const size_t lane = (i - first) % kStretchBlock;
        if (mode == kSRMStretch3D && lane == 0)
            StretchBlock(stretch, worldViewMatrix, view, ps, temp, i, std::min(kStretchBlock, end - i), cameraVelocity,
                         velocityScale, lengthScale);
        const Lanes3 p = mode == kSRMStretch3D
                             ? MakeLanes3(stretch.headX[lane], stretch.headY[lane], stretch.headZ[lane])
                             : worldView.Point(ps.position[i]);
        const float renderSize = temp.size[i];
        const float h = std::min(maxSizeBase + maxSizeSlope * LaneZ(p), renderSize) * 0.5f;
        const CornerColor color = MakeCornerColor(temp.color[i]);
        if (sheet)
            SheetQuadUVs(c, temp, i, uvs);
        if constexpr (mode == kSRMBillboard)
        {
            float s, co;
            QuadSineCosine(ps.rotation[i], cache, i, s, co);
            const Lanes3 d0 = MakeLanes3(s - co, s + co, 0.0f);
            const Lanes3 d1 = MakeLanes3(s + co, co - s, 0.0f);
            const Lanes3 n0 = viewToWorld.Vector(s - co, s + co, 0.0f) * bend;
            const Lanes3 n1 = viewToWorld.Vector(s + co, co - s, 0.0f) * bend;
            WriteCorner(out[0], p + d0 * h, normalBase + n0, color, uvs, 0);
            WriteCorner(out[1], p + d1 * h, normalBase + n1, color, uvs, 1);
            WriteCorner(out[2], p - d0 * h, normalBase - n0, color, uvs, 2);
            WriteCorner(out[3], p - d1 * h, normalBase - n1, color, uvs, 3);
        }
        else if constexpr (mode == kSRMStretch3D)
        {
            const Lanes3 tail = MakeLanes3(stretch.tailX[lane], stretch.tailY[lane], stretch.tailZ[lane]);
            const Lanes3 side = MakeLanes3(stretch.sideX[lane], stretch.sideY[lane], 0.0f);
            const Lanes3 n = viewToWorld.Vector(stretch.sideX[lane], stretch.sideY[lane], 0.0f) * bend;
            WriteCorner(out[0], p + side * h, normalBase + n, color, uvs, 0);
            WriteCorner(out[1], tail + side * h, normalBase + n, color, uvs, 1);
            WriteCorner(out[2], tail - side * h, normalBase - n, color, uvs, 2);
            WriteCorner(out[3], p - side * h, normalBase - n, color, uvs, 3);
        }
        else
        {
            float s, co;
            QuadSineCosine(ps.rotation[i] + kQuarterPi, cache, i, s, co);
            const Lanes3 a = xSpan * co + ySpan * s;
            const Lanes3 b = ySpan * co - xSpan * s;
            const Lanes3 na = viewToWorld.Vector(a) * bend;
            const Lanes3 nb = viewToWorld.Vector(b) * bend;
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
