/*
 * Draws the particles of the emitter on the same game object as quads whose corners are computed
 * on the processor in view space. An update pass sets visibility and reports changed bounds, which
 * are then rebuilt from the emitter's box. Render gathers matrix, axes, size limit and frame table
 * into one input record, sorts if the mode asks for it, fills a dynamic vertex chunk and draws it.
 * The corner helpers work from that record and one particle. The frame table is built apart from
 * drawing, on load or on request.
 */
#include "Runtime/Filters/Particles/ParticleRenderer.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h" // the stored material references
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/VBO.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::sqrt, std::cos, std::sin, std::floor, std::fmod
#include <cstring>   // memcpy

KESTO_IMPLEMENT_PRODUCE(ParticleRenderer)
IMPLEMENT_CLASS_FULL(ParticleRenderer, nullptr, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(ParticleRenderer)

namespace
{
// Half the diagonal of a unit square: a rotated quad reaches this far from its centre.
constexpr float kHalfDiagonal = 0.70710677f;
// A squared length, so as a speed the threshold is about 0.00316. It keeps near-zero vectors away
// from the divisions by their length; the forward stretch applies it to a view-space distance as
// well.
constexpr float kMinSqrSpeed = 0.00001f;
// The largest texture sheet that gets a frame table (1 MiB of rectangles).
constexpr int64_t kMaxUVFrames = 65536;

// The depths of the sorted mode, the order they sort into and the merge's second buffer, shared
// by every renderer for the whole process; they only grow.
dynamic_array<float> gDepths(kMemParticles);
dynamic_array<uint32_t> gOrder(kMemParticles);
dynamic_array<uint32_t> gOrderMerge(kMemParticles);
ParticleArray gSortedParticles(kMemParticles);

ParticleEmitter* EmitterOf(GameObject* go)
{
    return go != nullptr ? go->QueryComponent<ParticleEmitter>() : nullptr;
}

// The largest quad size allowed at view depth z, which is negative in front of the camera. With
// base 0 and slope -0.25, a particle at z = -10 is limited to 2.5 and one at z = -20 to 5, so
// under perspective the limit is a constant share of the view. An orthographic camera has slope 0
// and a single limit.
float SizeLimit(const LegacyParticleDrawInput& in, float z)
{
    return in.sizeLimitBase + in.sizeLimitSlope * z;
}

void SetCorner(LegacyParticleVertex& v, const Vector3f& position, ColorRGBA32 color, float u, float t)
{
    v.position = position;
    v.normal = Vector3f(0.0f, 0.0f, 1.0f);
    v.color = color;
    v.u = u;
    v.v = t;
}

// The texture rectangle of the particle's frame, or the whole texture without a table.
Rectf FrameOf(const LegacyParticleDrawInput& in, const Particle& p)
{
    if (in.uvFrameCount == 0)
        return Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    float e = p.energy / p.startEnergy;
    e = e > 0.0f ? std::min(e, 1.0f) : 0.0f; // NaN (0 / 0) reads as the end of life
    const float n = float(in.uvFrameCount);
    // With 4 frames and 4 frames per life, a particle with 0.75 of its energy left gets floor(4 *
    // 0.25) = 1. At the end of life the product is 4, which fmod wraps back to frame 0 instead of
    // reading past the table.
    const float frame = std::fmod(std::floor(in.uvFramesPerLife * (1.0f - e)), n);
    // The range test also turns a negative or NaN frame, possible with odd cycle values, into 0,
    // so the index stays inside the table and no such value is converted to int.
    const int k = frame >= 0.0f && frame < n ? int(frame) : 0;
    return in.uvFrames[k];
}

// Four corners 0..3 with the frame's texture corners (x, y + h), (x + w, y + h), (x + w, y), (x, y).
void WriteQuad(LegacyParticleVertex* q, const Vector3f corners[4], ColorRGBA32 color, const Rectf& r)
{
    SetCorner(q[0], corners[0], color, r.x, r.y + r.height);
    SetCorner(q[1], corners[1], color, r.x + r.width, r.y + r.height);
    SetCorner(q[2], corners[2], color, r.x + r.width, r.y);
    SetCorner(q[3], corners[3], color, r.x, r.y);
}

// Only the centre goes through the matrix; the offsets are added in view space, so the quad faces
// the camera however the emitter is turned. Corners run top left, top right, bottom right, bottom
// left, the order WriteQuad pairs with the texture corners.
void BillboardCorners(const LegacyParticleDrawInput& in, const Particle& p, bool rotated, Vector3f c[4])
{
    const Vector3f P = in.matrix.MultiplyPoint3(p.position);
    const float h = std::min(SizeLimit(in, P.z), p.size) * 0.5f;
    if (!rotated)
    {
        c[0] = Vector3f(P.x - h, P.y + h, P.z);
        c[1] = Vector3f(P.x + h, P.y + h, P.z);
        c[2] = Vector3f(P.x + h, P.y - h, P.z);
        c[3] = Vector3f(P.x - h, P.y - h, P.z);
        return;
    }
    const float co = std::cos(p.rotation), si = std::sin(p.rotation);
    const float uv[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (int k = 0; k < 4; ++k)
    {
        const float u = uv[k][0], v = uv[k][1];
        // A positive rotation turns the quad clockwise on screen: at 90 degrees (co = 0, si = 1)
        // the top left corner (-1, 1) lands at (1, 1). At rotation 0 this gives the same corners
        // as the plain form.
        c[k] = Vector3f(P.x + h * (u * co + v * si), P.y + h * (-u * si + v * co), P.z);
    }
}

// The velocity relative to the scaled camera velocity, and the stretch per unit of it.
void StretchOf(const LegacyParticleDrawInput& in, const Particle& p, Vector3f& v, float& s)
{
    v = p.velocity - in.cameraVelocity * in.cameraVelocityScale;
    const float sqr = SqrMagnitude(v);
    // Multiplied by v, the second term adds a length of size * lengthScale whatever the speed.
    // With size 0.5, lengthScale 2, speed 4 and velocityScale 0, s is 0.25 and the stretch is 1
    // unit long. A slow or NaN velocity gives 0, so both ends of the quad coincide.
    s = sqr > kMinSqrSpeed ? in.velocityScale + p.size * in.lengthScale / std::sqrt(sqr) : 0.0f;
}

// Spans the quad from the particle to a point ahead of it along the relative velocity, and widens
// it at right angles to that line on screen. Texture x therefore runs from the particle to the far
// end.
void StretchedForwardCorners(const LegacyParticleDrawInput& in, const Particle& p, Vector3f c[4])
{
    Vector3f v;
    float s;
    StretchOf(in, p, v, s);
    const Vector3f P0 = in.matrix.MultiplyPoint3(p.position);
    const Vector3f P1 = in.matrix.MultiplyPoint3(p.position + v * s);
    float dx = P1.x - P0.x, dy = P1.y - P0.y;
    // Motion straight along the view axis leaves no usable screen direction, so the x axis stands
    // in and the division below never sees a zero length.
    if (dx * dx + dy * dy < kMinSqrSpeed)
    {
        dx = 1.0f;
        dy = 0.0f;
    }
    const float h = std::min(SizeLimit(in, P1.z), p.size) * 0.5f;
    const float scale = h / std::sqrt(dx * dx + dy * dy);
    // The screen direction turned by a quarter and scaled to half the width: for (3, 4) and h = 1,
    // scale is 0.2 and n is (-0.8, 0.6).
    const Vector3f n(-dy * scale, dx * scale, 0.0f);
    c[0] = P0 + n;
    c[1] = P1 + n;
    c[2] = P1 - n;
    c[3] = P0 - n;
}

// Like the forward form, but the second end trails behind the particle, and the width direction is
// the x and y of the cross product of the two view-space end points. That product is perpendicular
// to the plane through the eye and the segment, which turns the broad side towards the eye under
// perspective.
void StretchedBackCorners(const LegacyParticleDrawInput& in, const Particle& p, Vector3f c[4])
{
    Vector3f v;
    float s;
    StretchOf(in, p, v, s);
    const Vector3f P0 = in.matrix.MultiplyPoint3(p.position);
    const Vector3f Pt = in.matrix.MultiplyPoint3(p.position - v * s);
    float ux = Pt.y * P0.z - Pt.z * P0.y;
    float uy = Pt.z * P0.x - Pt.x * P0.z;
    const float length = std::sqrt(ux * ux + uy * uy);
    // The product is zero when both ends coincide or lie on one line through the eye. The width
    // then stays zero and the quad collapses to a line or point instead of dividing by zero.
    if (length != 0.0f)
    {
        ux /= length;
        uy /= length;
    }
    const float h = std::min(SizeLimit(in, Pt.z), p.size) * 0.5f;
    const Vector3f n(ux * h, uy * h, 0.0f);
    c[0] = P0 + n;
    c[1] = Pt + n;
    c[2] = Pt - n;
    c[3] = P0 - n;
}

// The quad lies in the plane of axisA and axisB in particle space, so each corner is transformed
// by the matrix, unlike the billboards, which transform only the centre. The view depth z is
// needed beforehand for the size limit alone.
void AxisAlignedCorners(const LegacyParticleDrawInput& in, const Particle& p, bool rotated, Vector3f c[4])
{
    const float z = in.matrix.MultiplyPoint3(p.position).z;
    const Vector3f& q = p.position;
    if (!rotated)
    {
        // The limit is taken half a diagonal farther away.
        const float h = std::min(SizeLimit(in, z - kHalfDiagonal * p.size), p.size) * 0.5f;
        const Vector3f A = in.axisA * h, B = in.axisB * h;
        c[0] = in.matrix.MultiplyPoint3(q - A + B);
        c[1] = in.matrix.MultiplyPoint3(q + A + B);
        c[2] = in.matrix.MultiplyPoint3(q + A - B);
        c[3] = in.matrix.MultiplyPoint3(q - A - B);
        return;
    }
    const float h = std::min(SizeLimit(in, z), p.size) * 0.5f;
    const Vector3f A = in.axisA * h, B = in.axisB * h;
    const float co = std::cos(p.rotation), si = std::sin(p.rotation);
    // The corners sit at distance h along the turned axes, so at rotation 0 they are q + A, q + B,
    // q - A and q - B. Here 2h measures the diagonal, while in the plain form it measures the
    // side.
    c[0] = in.matrix.MultiplyPoint3(q + A * co + B * si);
    c[1] = in.matrix.MultiplyPoint3(q + B * co - A * si);
    c[2] = in.matrix.MultiplyPoint3(q - A * co - B * si);
    c[3] = in.matrix.MultiplyPoint3(q - B * co + A * si);
}

// The mode is a template argument, so the choice of corner function is made at compile time and
// not repeated for each particle.
template <int mode>
void WriteQuadsOfMode(LegacyParticleVertex* out, const Particle* particles, size_t count,
                      const LegacyParticleDrawInput& in)
{
    // The plain form until the first rotated particle; that one and every later one of the
    // draw use the rotated form.
    bool rotated = false;
    Vector3f corners[4];
    for (size_t i = 0; i < count; ++i, out += 4)
    {
        const Particle& p = particles[i];
        if constexpr (mode == kParticleBillboard || mode == kParticleSortedBillboard)
        {
            rotated = rotated || p.rotation != 0.0f;
            BillboardCorners(in, p, rotated, corners);
        }
        else if constexpr (mode == kParticleStretchedForward)
            StretchedForwardCorners(in, p, corners);
        else if constexpr (mode == kParticleStretchedBack)
            StretchedBackCorners(in, p, corners);
        else
        {
            rotated = rotated || p.rotation != 0.0f;
            AxisAlignedCorners(in, p, rotated, corners);
        }
        WriteQuad(out, corners, p.color, FrameOf(in, p));
    }
}
} // namespace

// The caller provides room for count * 4 vertices; nothing here checks it. Vertices follow
// particle order, so any depth sorting has to happen before this call.
void WriteLegacyParticleQuads(LegacyParticleVertex* out, const Particle* particles, size_t count,
                              const LegacyParticleDrawInput& input)
{
    switch (input.mode)
    {
        case kParticleStretchedForward:
            WriteQuadsOfMode<kParticleStretchedForward>(out, particles, count, input);
            break;
        case kParticleStretchedBack: WriteQuadsOfMode<kParticleStretchedBack>(out, particles, count, input); break;
        case kParticleHorizontalBillboard:
        // Both axis-aligned modes share one instantiation, because they differ only in the axes
        // MakeDrawInput has already stored in the input.
        case kParticleVerticalBillboard:
            WriteQuadsOfMode<kParticleHorizontalBillboard>(out, particles, count, input);
            break;
        // Sorted billboards also come here, since their sorting is done by then, and so does any
        // mode value outside the enum, which SetRenderMode does not reject.
        default: WriteQuadsOfMode<kParticleBillboard>(out, particles, count, input); break;
    }
}

// View depth is negative in front of the camera, so ascending order puts the farthest particles
// first and nearer ones are drawn over them. The buffers are common to the process, so two calls
// must not run at the same time.
void SortParticlesByDepth(ParticleArray& particles, const Matrix4x4f& m)
{
    const size_t n = particles.size();
    gDepths.resize_uninitialized(n);
    float* d = gDepths.data();
    // The translation would add the same amount to every depth and cannot change the order, so it
    // is left out.
    const float r0 = m.Get(2, 0), r1 = m.Get(2, 1), r2 = m.Get(2, 2);
    bool sorted = true;
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f& p = particles[i].position;
        d[i] = r0 * p.x + r1 * p.y + r2 * p.z;
        // Equal neighbours count as sorted. An empty or single-element array also passes and
        // returns before the merge.
        sorted = sorted && (i == 0 || !(d[i] < d[i - 1]));
    }
    if (sorted)
        return;
    // Bottom-up merge sort of the order, taking from the left run on ties (stable), then one
    // gather of the particles into that order.
    gOrder.resize_uninitialized(n);
    gOrderMerge.resize_uninitialized(n);
    uint32_t* src = gOrder.data();
    uint32_t* dst = gOrderMerge.data();
    for (size_t i = 0; i < n; ++i)
        src[i] = uint32_t(i);
    for (size_t width = 1; width < n; width *= 2)
    {
        for (size_t lo = 0; lo < n; lo += 2 * width)
        {
            // Both ends are clamped to n, so a last run that is short or has no partner is simply
            // copied. With n = 5 and width = 4, the runs are [0, 4) and [4, 5).
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t a = lo, b = mid, o = lo;
            while (a < mid && b < hi)
                dst[o++] = d[src[b]] < d[src[a]] ? src[b++] : src[a++];
            while (a < mid)
                dst[o++] = src[a++];
            while (b < hi)
                dst[o++] = src[b++];
        }
        // After the swap src holds the newest order. Depending on the number of passes that is
        // either buffer, so the gather below must read src and not gOrder.
        std::swap(src, dst);
    }
    gSortedParticles.resize_uninitialized(n);
    for (size_t i = 0; i < n; ++i)
        gSortedParticles[i] = particles[src[i]];
    // The sorted particles are copied back into the emitter's own array. It keeps this order
    // afterwards, which lets a later draw with little change leave through the early return.
    std::memcpy(particles.data(), gSortedParticles.data(), n * sizeof(Particle));
}

void ParticleRenderer::ReleaseDepthScratch()
{
    gDepths.clear_dealloc();
    gOrder.clear_dealloc();
    gOrderMerge.clear_dealloc();
    gSortedParticles.clear_dealloc();
}

// ---- Life cycle -------------------------------------------------------------------------------------

ParticleRenderer::ParticleRenderer(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode, kRendererLegacyParticle)
{
    // Hidden until an update finds particles.
    m_Visible = false;
}

ParticleRenderer::~ParticleRenderer()
{
    FreeUVFrames();
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_StretchParticles = kParticleBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_UVAnimation = UVAnimation();
    m_CameraVelocityScale = 0.0f;
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written so that a NaN, which compares false, becomes 0.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_UVAnimation.cycles = m_UVAnimation.cycles > 0.0f ? m_UVAnimation.cycles : 0.0f;
    m_UVAnimation.xTile = std::max(m_UVAnimation.xTile, 1);
    m_UVAnimation.yTile = std::max(m_UVAnimation.yTile, 1);
}

void ParticleRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GenerateUVFrames();
}

// Pointer and count are cleared together: a count of 0 is what makes FrameOf show the whole
// texture, and the null pointer makes a repeated call harmless.
void ParticleRenderer::FreeUVFrames()
{
    if (m_UVFrames != nullptr)
        KESTO_FREE(kMemParticles, m_UVFrames);
    m_UVFrames = nullptr;
    m_NumUVFrames = 0;
}

// SetUVAnimation only stores its values, so the table and count keep their old state until this
// runs. The tile counts are clamped here too, because the setter can bring in 0 or negative ones,
// which would break the divisions.
void ParticleRenderer::GenerateUVFrames()
{
    m_UVAnimation.xTile = std::max(m_UVAnimation.xTile, 1);
    m_UVAnimation.yTile = std::max(m_UVAnimation.yTile, 1);
    FreeUVFrames();
    const int x = m_UVAnimation.xTile, y = m_UVAnimation.yTile;
    // The product is taken in 64 bits, and a stored sheet of more than kMaxUVFrames frames gets no
    // table (the whole texture shows), so no stored tile count sizes a large allocation.
    const int64_t n = int64_t(x) * int64_t(y);
    if (n <= 1 || n > kMaxUVFrames)
        return;
    m_UVFrames = static_cast<Rectf*>(KESTO_MALLOC_ALIGNED(kMemParticles, size_t(n) * sizeof(Rectf), 16));
    m_NumUVFrames = int(n);
    // Frames run left to right from the top row down, with y measured from the bottom. In a 2 x 2
    // sheet frame 0 starts at (0, 0.5), frame 1 at (0.5, 0.5) and frame 2 at (0, 0).
    const float w = 1.0f / float(x), h = 1.0f / float(y);
    for (int i = 0; i < m_NumUVFrames; ++i)
        m_UVFrames[i] = Rectf(float(i % x) / float(x), 1.0f - h - float(i / x) / float(y), w, h);
}

// ---- Visibility and bounds --------------------------------------------------------------------------

void ParticleRenderer::UpdateRenderer()
{
    // Without an emitter the renderer takes itself off the update list; UpdateParticleRenderer
    // puts it back. Bounds are reported as changed only while there are particles to enclose.
    if (ParticleEmitter* emitter = EmitterOf(GetGameObjectPtr()))
    {
        const bool visible = !emitter->GetParticles().empty();
        SetVisible(visible);
        if (visible)
            BoundsChanged();
    }
    else
        UpdateManagerState(false);
    Super::UpdateRenderer();
}

void ParticleRenderer::AdjustBoundsForStretch(const ParticleEmitter& emitter, MinMaxAABB& box) const
{
    for (const Particle& p : emitter.GetParticles())
    {
        const float sqr = SqrMagnitude(p.velocity);
        // Written as a negated test so that a NaN speed is skipped together with the slow ones and
        // cannot spoil the box.
        if (!(sqr > kMinSqrSpeed))
            continue;
        const float s = m_VelocityScale + m_LengthScale * p.size / std::sqrt(sqr);
        box.Encapsulate(p.position - p.velocity * s);
    }
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = static_cast<int>(transform.CalculateTransformMatrix(info.worldMatrix));
    }
    if (!m_BoundsDirty)
        return;
    const ParticleEmitter* emitter = EmitterOf(GetGameObjectPtr());
    if (emitter == nullptr)
    {
        info.worldAABB = AABB::zero;
        info.localAABB = AABB::zero;
        return;
    }
    MinMaxAABB box = emitter->GetPrivateInfo().aabb;
    // The tails are added before the box is expanded, so the margin for the quad size covers them
    // as well as the particle positions.
    if (m_StretchParticles == kParticleStretchedBack)
        AdjustBoundsForStretch(*emitter, box);
    // The box holds points, while a quad reaches beyond them: with a largest size of 2, a rotated
    // quad extends about 1.41 from its centre.
    box.Expand(emitter->GetPrivateInfo().maxParticleSize * kHalfDiagonal);
    const AABB bounds(box);
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    // The emitter's box is in the space of its particles, so it serves directly as either the
    // world or the local box and the other is derived. Only position and rotation take part,
    // because local particle space has no scale.
    if (emitter->GetUseWorldSpace())
    {
        info.worldAABB = bounds;
        InverseTransformAABB(bounds, position, rotation, info.localAABB);
    }
    else
    {
        info.localAABB = bounds;
        TransformAABB(bounds, position, rotation, info.worldAABB);
    }
}

// ---- Drawing -------------------------------------------------------------------------------------------

LegacyParticleDrawInput ParticleRenderer::MakeDrawInput(const ParticleEmitter& emitter, const Camera& camera,
                                                        const Matrix4x4f& view) const
{
    LegacyParticleDrawInput in;
    in.mode = m_StretchParticles;
    in.lengthScale = m_LengthScale;
    in.velocityScale = m_VelocityScale;
    in.cameraVelocityScale = m_CameraVelocityScale;
    in.uvFrames = m_UVFrames;
    in.uvFrameCount = m_NumUVFrames;
    // Whole frames only: 4 frames at 1.6 cycles give 6 steps over a life, not 6.4.
    in.uvFramesPerLife = std::floor(float(m_NumUVFrames) * m_UVAnimation.cycles);

    GameObject* cameraObject = camera.GetGameObjectPtr();
    Transform* cameraTransform = cameraObject != nullptr ? cameraObject->GetTransformPtr() : nullptr;
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    const bool local = !emitter.GetUseWorldSpace() && transform != nullptr;
    if (local)
    {
        in.matrix = view * transform->GetLocalToWorldMatrixNoScale();
        // The camera velocity is brought into the space of the particle velocities, because
        // StretchOf subtracts one from the other.
        in.cameraVelocity = transform->InverseTransformDirection(camera.GetVelocity());
    }
    else
    {
        in.matrix = view;
        in.cameraVelocity = camera.GetVelocity();
    }

    if (m_StretchParticles == kParticleHorizontalBillboard)
    {
        in.axisA = Vector3f(1.0f, 0.0f, 0.0f);
        in.axisB = Vector3f(0.0f, 0.0f, 1.0f);
    }
    else if (m_StretchParticles == kParticleVerticalBillboard)
    {
        const Quaternionf q = cameraTransform != nullptr ? cameraTransform->GetRotation() : Quaternionf::identity();
        const Vector3f F = RotateVectorByQuat(q, Vector3f(0.0f, 0.0f, 1.0f));
        // The cross product of world up and the camera's forward direction, a horizontal vector to
        // the camera's right: forward (0, 0, 1) gives (1, 0, 0).
        const Vector3f W(F.z, 0.0f, -F.x);
        const float length = Magnitude(W);
        // Looking straight up or down leaves no horizontal direction. The zero axis then gives the
        // quads no width instead of dividing by almost nothing.
        in.axisA = length > 0.00001f ? W / length : Vector3f(0.0f, 0.0f, 0.0f);
        in.axisB = Vector3f(0.0f, 1.0f, 0.0f);
    }

    // L is the limit at the far plane. The perspective slope is chosen so that z = -far yields
    // exactly L and z = -far / 2 yields half of it.
    const float L = camera.CalculateFarPlaneWorldSpaceLength() * m_MaxParticleSize;
    if (camera.GetOrthographic())
        in.sizeLimitBase = L;
    else
        in.sizeLimitSlope = -L / camera.GetFar();
    return in;
}

void ParticleRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    (void)subsetIndex;
    ParticleEmitter* emitter = EmitterOf(GetGameObjectPtr());
    Camera* camera = GetRenderManager().GetCurrentCameraPtr();
    if (emitter == nullptr || emitter->GetParticles().empty() || camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view;
    // The view is copied by value, as it is needed both for the corners and for restoring the
    // device after the draw.
    std::memcpy(view.GetPtr(), device.GetViewMatrix(), sizeof(view.m_Data));
    const LegacyParticleDrawInput input = MakeDrawInput(*emitter, *camera, view);
    ParticleArray& particles = emitter->GetParticles();
    if (m_StretchParticles == kParticleSortedBillboard)
        SortParticlesByDepth(particles, input.matrix);

    const size_t count = particles.size();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* memory = nullptr;
    // A refused chunk ends the draw here, before the device's view matrix has been touched, so
    // there is nothing to restore.
    if (!vbo.GetChunk(kLegacyParticleVertexChannels, uint32_t(count * 4), 0, DynamicVBO::kChunkQuadsNoIndices, &memory,
                      nullptr))
        return;
    WriteLegacyParticleQuads(static_cast<LegacyParticleVertex*>(memory), particles.data(), count, input);
    vbo.ReleaseChunk(uint32_t(count * 4), 0);
    // The vertices are already in view space; leaving the camera's view in place would apply it
    // twice.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        device.SetMaterialProperties(*block);
    vbo.DrawChunk(channels);
    // Puts the camera's view back, so that whatever is drawn next does not inherit the identity
    // matrix.
    device.SetViewMatrix(view.GetPtr());
}
