/*
 * Renders one light's shadow map and sets the shader state used when shadows are drawn and read.
 * RenderShadowMaps drives the work: it chooses cascades and map size, takes a temporary texture
 * from the pool, culls the casters and hands over to the directional, point or spot routine. That
 * routine sets the matrices and calls RenderCasters, which sorts and batches the casters whose
 * visibleCascades bit matches. Split distances and spheres travel in ShadowCameraData, matrices in
 * the caller's array of four. Cached materials and a scratch hull live in statics without locks,
 * so calls belong on one thread.
 */
#include "Runtime/Camera/Shadows.h"

#include <algorithm> // std::sort, std::min, std::max
#include <cmath>     // std::sqrt, std::fmod, std::fabs
#include <limits>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/fennic.h" // the global property sheet
#include "External/fennic/Library/properties.h"
#include "Runtime/Allocator/MemoryMacros.h" // kMemTempAlloc
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/BoundingUtils.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
// The shadow keywords, registered in this order.
struct ShadowKeywords
{
    // Members initialise in declaration order, so moving one of these lines changes the
    // registration order.
    ShaderKeyword off = keywords::Create("SHADOWS_OFF");
    ShaderKeyword depth = keywords::Create("SHADOWS_DEPTH");
    ShaderKeyword screen = keywords::Create("SHADOWS_SCREEN");
    ShaderKeyword cube = keywords::Create("SHADOWS_CUBE");
    ShaderKeyword soft = keywords::Create("SHADOWS_SOFT");
    ShaderKeyword splitSpheres = keywords::Create("SHADOWS_SPLIT_SPHERES");
    ShaderKeyword native = keywords::Create("SHADOWS_NATIVE");
};
const ShadowKeywords& Keywords()
{
    static const ShadowKeywords keywords;
    return keywords;
}

struct ShadowParamNames
{
    int lightShadowBias = BuiltinVectorIndex("kesto_LightShadowBias");
    int lightPositionRange = BuiltinVectorIndex("_LightPositionRange");
    // Matrices of cascades 1 to 3: SetCascadedShadowShaderParams fills slot i from matrices[i + 1]
    // and does not upload matrix 0.
    int world2Shadow[3] = {BuiltinMatrixIndex("_World2Shadow1"), BuiltinMatrixIndex("_World2Shadow2"),
                           BuiltinMatrixIndex("_World2Shadow3")};
    int splitsNear = BuiltinVectorIndex("_LightSplitsNear");
    int splitsFar = BuiltinVectorIndex("_LightSplitsFar");
    int splitSpheres[4] = {
        BuiltinVectorIndex("kesto_ShadowSplitSpheres0"), BuiltinVectorIndex("kesto_ShadowSplitSpheres1"),
        BuiltinVectorIndex("kesto_ShadowSplitSpheres2"), BuiltinVectorIndex("kesto_ShadowSplitSpheres3")};
    int splitSqRadii = BuiltinVectorIndex("kesto_ShadowSplitSqRadii");
};
const ShadowParamNames& ParamNames()
{
    static const ShadowParamNames names;
    return names;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Upper bound for splitCount and the length of the caller's matrix array; the split arrays hold
// one entry more.
constexpr int kMaxCascades = 4;
// A sort buffer stays on the stack up to this many bytes.
constexpr size_t kStackSortBytes = 1999;

// Doubles from 1 until x is reached: 1000 gives 1024, 1024 stays, and zero or negative input gives
// 1. It stops at 2^30, because one more shift would overflow a signed int.
int NextPowerOfTwo(int x)
{
    int p = 1;
    while (p < x && p < (1 << 30))
        p <<= 1;
    return p;
}

// Clip space to texture space.
Matrix4x4f ClipToTexture()
{
    // Halves and then shifts x, y and z, so the clip range -1 to 1 becomes 0 to 1: -1 maps to 0
    // and 0 to 0.5.
    Matrix4x4f b;
    b.SetScale(Vector3f(0.5F, 0.5F, 0.5F));
    b.SetPosition(Vector3f(0.5F, 0.5F, 0.5F));
    return b;
}

void SetShadowProjectionParams(float nearPlane, float farPlane)
{
    static const Fennic::FastPropertyName name("_ShadowProjectionParams");
    if (Fennic::g_GlobalProperties != nullptr)
    {
        const float value[4] = {0.0F, nearPlane, farPlane, 0.0F};
        Fennic::g_GlobalProperties->SetValueProp(name, 4, value);
    }
}

// Clears the active target to white and to depth 1, the farthest value, so texels that no caster
// covers put nothing in shadow. The map must be made active first.
void ClearMap()
{
    const float white[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    GraphicsHelper::Clear(kGfxClearAll, white, 1.0F, 0);
}

// Scope guard: wireframe is off while the object lives, and the earlier setting comes back on each
// way out of the scope, early returns included.
class WireframeOff
{
public:
    explicit WireframeOff(GfxDevice& device) : m_Device(device), m_Saved(device.GetWireframe())
    {
        device.SetWireframe(false);
    }
    ~WireframeOff() { m_Device.SetWireframe(m_Saved); }
    WireframeOff(const WireframeOff&) = delete;
    WireframeOff& operator=(const WireframeOff&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Saved;
};

// One caster part to draw: the key orders by caster hash, mesh, transform type and depth.
struct CompactCasterSortData
{
    // From the top: 32 bits of caster hash, 16 of mesh id, 2 of transform type and 14 of depth.
    // The two indices lead back to the caster and part arrays after sorting.
    uint64_t key;
    int casterIndex;
    int partIndex;
};
struct CompactShadowCasterKeySorter
{
    bool operator()(const CompactCasterSortData& a, const CompactCasterSortData& b) const { return a.key < b.key; }
};
// The low 14 bits of the key, matching the range of QuantizeShadowSortDepth. What remains once
// they are masked off decides whether two draws can share a batch.
constexpr uint64_t kDepthBits = 0x3FFF;

int gCasterPassSetups = 0;
Material* gBlurMaterial = nullptr;
Material* gBlurRotatedMaterial = nullptr;

// Returns the cached material or creates it from the named shader, filling the slot for the next
// call. If the mapper or shader is missing, the slot stays null and the next call looks again.
Material* BlurMaterial(const char* name, Material*& slot)
{
    if (slot != nullptr)
        return slot;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    if (shader != nullptr)
        slot = Material::CreateMaterial(*shader, 13);
    return slot;
}

// The directional light's cascades, each fitted into its cell of the map.
void RenderDirectional(ShadowCameraData& data, const Light& light, const Transform& transform, int width, int height,
                       RenderTexture* map, const MinMaxAABB& casterBounds, const MinMaxAABB& receiverBounds,
                       ShadowCasters& casters, ShadowCasterParts& parts, Matrix4x4f* out)
{
    // Goes over the grid twice: the first loop fits a light camera to each cascade, the second
    // draws. Caster visibility is computed in between, because it needs the fitted cascades and
    // the drawing needs its result.
    GfxDevice& device = GetGfxDevice();
    const Camera& camera = *data.camera;
    RenderTexture::SetActive(map, 0, kCubeFaceUnknown, 12);
    ClearMap();
    const int splitCount = data.splitCount;
    int columns = 1, rows = 1;
    if (splitCount == 2)
        columns = 2;
    else if (splitCount == 4)
        columns = rows = 2;
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;
    const bool stableFit = GetCurrentLightingQuality().shadowProjection == 1;

    const Vector3f right = transform.TransformDirection(Vector3f(1.0F, 0.0F, 0.0F));
    const Vector3f up = transform.TransformDirection(Vector3f(0.0F, 1.0F, 0.0F));
    const Vector3f forward = transform.TransformDirection(Vector3f(0.0F, 0.0F, 1.0F));
    // Casters and receivers together set the depth range below, so a caster outside the camera
    // slice that shadows something inside it is not clipped away.
    MinMaxAABB both = casterBounds;
    both.Encapsulate(receiverBounds);
    Vector3f boxCorners[8];
    both.GetVertices(boxCorners);

    ShadowCascadeInfo cascades[kMaxCascades];
    const float nearPlane = data.projectionNear;
    const float farPlane = data.projectionFar;
    int k = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column, ++k)
        {
            // The record stays disabled until the end of the body. A cascade dropped by an early
            // continue gets an identity matrix in the second loop and is not drawn.
            ShadowCascadeInfo& cascade = cascades[k];
            cascade.shadowMatrix = Matrix4x4f::identity;
            cascade.outerSphereCentre = Vector3f::zero;
            cascade.outerSphereRadius = -1e9F;
            float factor = 1.0F;
            Matrix4x4f frustumInverse = data.shadowClipInverse;
            if (stableFit)
            {
                // The stable fit works in view space, from the inverse of the projection alone;
                // the sphere around the slice is moved to world space further down.
                Matrix4x4f projection;
                camera.GetImplicitProjectionMatrix(nearPlane, farPlane, projection);
                frustumInverse = projection;
                frustumInverse.Invert_Full();
                Vector3f c;
                if (!frustumInverse.PerspectiveMultiplyPoint3(Vector3f(1.0F, 1.0F, 1.0F), c))
                    c = Vector3f::zero;
                const float t = CalculateShadowSphereOffset(camera);
                const float ratio = Magnitude(c) / farPlane;
                const float q = ratio * ratio;
                // Depth, in units of the shadow distance, at which the frustum's corner ray leaves
                // a sphere centred t along the view axis with radius 1 - t. It is the larger root
                // f of q * f * f - 2 * t * f + t * t = (1 - t) * (1 - t). For t = 0.4 and q = 1 it
                // gives 0.4 + 0.6 = 1; for t = 0 and q = 2, about 0.707.
                factor = (t + std::sqrt(t * t + q * (1.0F - t) * (1.0F - t) - q * t * t)) / q;
            }
            // Shadowed share of the span from near to far: near 1, far 101, a shadow distance of
            // 51 and factor 1 give 0.5. At about zero or below, shadows end before the near plane
            // and there is no slice to fit.
            const float range = (data.shadowFar * factor - nearPlane) / (farPlane - nearPlane);
            if (range <= 1e-5F)
                continue;
            Vector3f corners[8];
            GetFrustumPoints(frustumInverse, corners);
            cascade.splitNear = nearPlane + (farPlane - nearPlane) * range * data.splitPercentages[k];
            cascade.splitFar = nearPlane + (farPlane - nearPlane) * range * data.splitPercentages[k + 1];
            Vector3f slice[8];
            GetFrustumPortion(corners, range * data.splitPercentages[k], range * data.splitPercentages[k + 1], slice);

            // Kept from call to call: its storage is reused (main thread only).
            static std::vector<Vector3f> hull;
            hull.clear();
            if (!stableFit)
            {
                CalculateFocusedLightHull(slice, forward, receiverBounds, hull);
                // Without hull points the extents below would keep their infinite start values and
                // reach the projection.
                if (hull.empty())
                {
                    cascade.lightMatrix = Matrix4x4f::identity;
                    cascade.projMatrix.SetOrtho(-1.0F, 1.0F, -1.0F, 1.0F, 0.1F, 10.0F);
                    continue;
                }
            }
            const float halfDiagonal = Magnitude(casterBounds.GetSize()) * 0.5F;
            // Origin for the measurements below, 1.2 half diagonals back from the casters' centre
            // along the light. With a half diagonal of 10 it lies 12 behind the centre, and caster
            // depths fall between 2 and 22. The final position is set after the fit.
            const Vector3f p0 = casterBounds.GetCenter() - forward * (halfDiagonal * 1.2F);
            cascade.lightMatrix.SetPositionAndOrthoNormalBasis(p0, right, up, forward);

            float minDepth = kInfinity, maxDepth = -kInfinity;
            for (const Vector3f& corner : boxCorners)
            {
                const float d = Dot(forward, corner - p0);
                minDepth = std::min(minDepth, d);
                maxDepth = std::max(maxDepth, d);
            }
            const float halfDepth = (maxDepth - minDepth) * 0.5F;
            const float midDepth = (maxDepth + minDepth) * 0.5F;

            float uMin, uMax, rMin, rMax;
            if (stableFit)
            {
                Vector3f centre;
                float radius;
                CalculateBoundingSphereFromFrustumPoints(slice, centre, radius);
                // The sphere reaches past the end of its slice, so the cascade's far limit moves
                // out to the sphere's far point, capped at the shadow distance. View space looks
                // down negative z, hence the absolute value.
                cascade.splitFar = std::min(data.shadowFar, std::fabs(centre.z) + radius);
                const Vector3f world = camera.GetCameraToWorldMatrix().MultiplyPoint3(centre);
                cascade.outerSphereCentre = world;
                cascade.outerSphereRadius = radius;
                const float u = Dot(up, world - p0), r = Dot(right, world - p0);
                uMin = u - radius;
                uMax = u + radius;
                rMin = r - radius;
                rMax = r + radius;
            }
            else
            {
                uMin = rMin = kInfinity;
                uMax = rMax = -kInfinity;
                for (const Vector3f& p : hull)
                {
                    const float u = Dot(up, p - p0), r = Dot(right, p - p0);
                    uMin = std::min(uMin, u);
                    uMax = std::max(uMax, u);
                    rMin = std::min(rMin, r);
                    rMax = std::max(rMax, r);
                }
            }
            const float sizeU = uMax - uMin;
            const float sizeR = rMax - rMin;
            const Vector3f centre =
                p0 + forward * midDepth + up * ((uMin + uMax) * 0.5F) + right * ((rMin + rMax) * 0.5F);
            // Whole texels: the map does not shimmer as the camera moves.
            const double snapR = std::fmod(double(Dot(right, centre)), double(sizeR) / cellWidth);
            // fmod yields the part beyond the last whole texel, and subtracting it puts the centre
            // on the texel grid. A size of 20 over 1024 texels makes a texel 0.01953125 wide; a
            // coordinate of 100.01 leaves 0.01 and becomes 100.
            const double snapU = std::fmod(double(Dot(up, centre)), double(sizeU) / cellHeight);
            const Vector3f position = centre - right * float(snapR) - up * float(snapU) - forward * (halfDepth * 1.1F);
            cascade.lightMatrix.SetPosition(position);

            // The light stands 1.1 half depths before the middle, so the contents lie between 0.1
            // and 2.1 half depths. For a half depth of 10 that is 1 to 21, enclosed by planes at 1
            // and 22.
            cascade.nearPlane = halfDepth * 0.1F;
            cascade.farPlane = halfDepth * 2.2F;
            cascade.projMatrix.SetOrtho(-sizeR * 0.5F, sizeR * 0.5F, -sizeU * 0.5F, sizeU * 0.5F, cascade.nearPlane,
                                        cascade.farPlane);
            // The light looks along its positive z axis while a view matrix looks down negative z,
            // so that axis is negated before inverting.
            Matrix4x4f flipped = cascade.lightMatrix;
            flipped.Get(0, 2) = -flipped.Get(0, 2);
            flipped.Get(1, 2) = -flipped.Get(1, 2);
            flipped.Get(2, 2) = -flipped.Get(2, 2);
            cascade.viewMatrix = flipped;
            cascade.viewMatrix.Invert_Full();
            cascade.worldToClipMatrix = cascade.projMatrix * cascade.viewMatrix;
            cascade.shadowMatrix = ClipToTexture() * cascade.worldToClipMatrix;
            cascade.enabled = true;
            out[k] = cascade.shadowMatrix;
            // w holds the squared radius, which can be compared with a squared distance without a
            // root. In the other fit 1e18 accepts points up to 1e9 units from the origin.
            data.splitSpheres[k] =
                stableFit ? Vector4f(cascade.outerSphereCentre.x, cascade.outerSphereCentre.y,
                                     cascade.outerSphereCentre.z, cascade.outerSphereRadius * cascade.outerSphereRadius)
                          : Vector4f(0.0F, 0.0F, 0.0F, 1e18F);
        }

    // Sets visibleCascades, so it has to run after the fitting loop and before the first
    // RenderCasters call.
    CullDirectionalCascades(casters, cascades, splitCount, transform.GetRotation(), forward, data);

    const ShadowParamNames& names = ParamNames();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const float bias = light.GetShadowSettings().m_Bias;
    k = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column, ++k)
        {
            const ShadowCascadeInfo& cascade = cascades[k];
            if (!cascade.enabled)
            {
                out[k] = Matrix4x4f::identity;
                continue;
            }
            device.SetProjectionMatrix(cascade.projMatrix);
            device.SetViewMatrix(cascade.viewMatrix.GetPtr());
            SetClippingPlaneShaderProps(device);
            // Read back after being set, because the device may convert the projection to its own
            // depth convention. The bias scales with the depth range: for a range of 20 and clip
            // depth from -1 to 1, p22 is -0.1 and a bias of 0.05 becomes 0.005.
            const float p22 = device.GetProjectionMatrix()[10];
            values.SetVectorParam(names.lightShadowBias, Vector4f(-bias * p22, 1.0F, 0.0F, 0.0F));
            SetShadowProjectionParams(cascade.nearPlane, cascade.farPlane);
            // Squeezes the cascade's 0 to 1 texture range into its cell. In a 2 by 2 grid, column
            // 1 and row 0 give scale 0.5 and offset (0.5, 0), so u = 0.4 becomes 0.7.
            Matrix4x4f atlas;
            atlas.SetScale(Vector3f(1.0F / columns, 1.0F / rows, 1.0F));
            atlas.SetPosition(Vector3f(float(column) / columns, float(row) / rows, 0.0F));
            out[k] = atlas * cascade.shadowMatrix;
            if (splitCount == 1)
                // A one-texel border keeps the cleared value: lookups outside the map stay lit.
                device.SetViewport(column * cellWidth + 1, row * cellHeight + 1, cellWidth - 2, cellHeight - 2);
            else
                device.SetViewport(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            RenderCasters(k, casters, parts, data);
        }
}

// The point light's six cube faces: x, y and z axes of each face's view basis.
const Vector3f kCubeFaceBases[6][3] = {
    {Vector3f(0, 0, -1), Vector3f(0, -1, 0), Vector3f(-1, 0, 0)},
    {Vector3f(0, 0, 1), Vector3f(0, -1, 0), Vector3f(1, 0, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1)},
    {Vector3f(-1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, 1)},
};

// Draws the casters once per cube face from the light's position. It writes no matrix for the
// caller; position and reciprocal range go out as a shader parameter instead.
void RenderPoint(const ShadowCameraData& data, const Light& light, const Vector3f& position, RenderTexture* map,
                 ShadowCasters& casters, ShadowCasterParts& parts)
{
    GfxDevice& device = GetGfxDevice();
    const float range = light.GetRange();
    device.GetBuiltinParamValues().SetVectorParam(ParamNames().lightPositionRange,
                                                  Vector4f(position.x, position.y, position.z, 1.0F / range));
    // The near plane shrinks with small lights: a range of 10 gives 0.01, a range of 0.5 gives
    // 0.005. The far plane lies 1 percent past the range, so casters right at it are not cut off.
    const float nearPlane = std::min(range * 0.01F, 0.01F);
    const float farPlane = range * 1.01F;
    Matrix4x4f projection;
    projection.SetPerspective(90.0F, 1.0F, nearPlane, farPlane);
    Matrix4x4f translation;
    translation.SetTranslate(-position);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(map, 0, static_cast<CubemapFace>(face), 12);
        ClearMap();
        Matrix4x4f basis;
        basis.SetOrthoNormalBasisInverse(kCubeFaceBases[face][0], kCubeFaceBases[face][1], kCubeFaceBases[face][2]);
        // Moves the light to the origin first and turns into the face's axes second; swapped, the
        // offset would be applied along the wrong axes.
        const Matrix4x4f view = basis * translation;
        device.SetViewMatrix(view.GetPtr());
        device.SetProjectionMatrix(projection);
        SetClippingPlaneShaderProps(device);
        SetShadowProjectionParams(nearPlane, farPlane);
        Plane planes[6];
        ExtractProjectionPlanes(projection * view, planes);
        // Bit 0 serves as a flag for the current face. It is rewritten for each face and drawn as
        // cascade 0, so the earlier mask is lost.
        for (ShadowCasterData& caster : casters)
            caster.visibleCascades = IntersectAABBFrustum(caster.worldAABB, planes, 15) ? 1 : 0;
        RenderCasters(0, casters, parts, data);
    }
}

// Draws the casters once through the spot's cone. It does no culling of its own and asks for
// cascade 0, whose bit is set in a caster's initial visibleCascades value of 1.
void RenderSpot(const ShadowCameraData& data, const Light& light, const Transform& transform, RenderTexture* map,
                ShadowCasters& casters, ShadowCasterParts& parts, Matrix4x4f* out)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(map, 0, kCubeFaceUnknown, 12);
    ClearMap();
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
    const Matrix4x4f view = flip * transform.GetWorldToLocalMatrixNoScale();
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near plane is 4 percent of the range, so a range of 10 gives planes at 0.4 and 10.
    // SetShadowProjectionParams below has to be given the same pair.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), range * 0.04F, range);
    device.SetViewMatrix(view.GetPtr());
    device.SetProjectionMatrix(projection);
    SetClippingPlaneShaderProps(device);
    device.GetBuiltinParamValues().SetVectorParam(ParamNames().lightShadowBias,
                                                  Vector4f(light.GetShadowSettings().m_Bias, 0.0F, 0.0F, 0.0F));
    out[0] = ClipToTexture() * projection * view;
    SetShadowProjectionParams(range * 0.04F, range);
    RenderCasters(0, casters, parts, data);
}
} // namespace

// Turns a world point into a 14-bit depth for the sort key, computing just the z and w rows of the
// transform. Depth 0.5 gives 8191, since 8191.5 is truncated; depths above 1 give 16383 and
// negative ones 0.
uint32_t QuantizeShadowSortDepth(const Matrix4x4f& worldToClip, const Vector3f& p)
{
    const float z =
        worldToClip.Get(2, 0) * p.x + worldToClip.Get(2, 1) * p.y + worldToClip.Get(2, 2) * p.z + worldToClip.Get(2, 3);
    const float w =
        worldToClip.Get(3, 0) * p.x + worldToClip.Get(3, 1) * p.y + worldToClip.Get(3, 2) * p.z + worldToClip.Get(3, 3);
    float depth = w != 0.0F ? z / w : 0.0F;
    if (depth > 1.0F)
        return 0x3FFF;
    depth = std::max(depth, 0.0F);
    return static_cast<uint32_t>(depth * 16383.0F) & 0x3FFF;
}

// One answer for all light types: a device that cannot render to cube maps counts as unsupported
// even for a spot light.
bool CheckPlatformSupportsShadows()
{
    const GraphicsCaps& caps = gGraphicsCaps;
    return caps.shaderCaps >= 20 && caps.hasRenderToTexture && caps.supportsRenderTextureFormat[kRTFormatDepth] &&
           caps.hasRenderToCubemap && caps.npotRT != 0;
}

bool GetSoftShadowsEnabled()
{
    // The OpenGL ES 2.0 device rules soft shadows out.
    return !gGraphicsCaps.hasSoftShadows && GetCurrentLightingQuality().shadows > 1 &&
           GetShadowDistanceForRendering() > 0.0F;
}

// Leaves SHADOWS_OFF as the one shadow keyword set. The others must be disabled explicitly,
// because the keywords are global and persist from the light before.
void SetNoShadowsKeywords()
{
    const ShadowKeywords& k = Keywords();
    g_ShaderKeywords.Enable(k.off);
    for (ShaderKeyword other : {k.depth, k.screen, k.cube, k.soft, k.splitSpheres, k.native})
        g_ShaderKeywords.Disable(other);
}

// Picks one of the screen, cube and depth keywords and adds soft, split spheres and native as
// modifiers. Each shadow keyword is switched on or off explicitly, so nothing carries over from
// the previous light.
void SetShadowsKeywords(int lightType, int shadowType, bool screen, bool softShadows)
{
    const ShadowKeywords& k = Keywords();
    const GraphicsCaps& caps = gGraphicsCaps;
    auto set = [](ShaderKeyword keyword, bool on) {
        if (on)
            g_ShaderKeywords.Enable(keyword);
        else
            g_ShaderKeywords.Disable(keyword);
    };
    set(k.off, false);
    set(k.native, false);
    set(k.soft, shadowType == 2 && softShadows);
    set(k.splitSpheres,
        lightType == kShadowLightDirectional && shadowType != 0 && GetCurrentLightingQuality().shadowProjection == 1);
    // The screen case is tested first and so overrides the light type. In the last branch, the
    // spot exception for native maps mirrors the format choice in RenderShadowMaps; the two have
    // to agree, or the shader would expect another kind of texture.
    if (screen)
    {
        set(k.screen, true);
        set(k.depth, false);
        set(k.cube, false);
        set(k.native, caps.hasNativeShadowMap && !caps.hasShadowCollectorPass);
    }
    else if (lightType == kShadowLightPoint)
    {
        set(k.cube, true);
        set(k.depth, false);
        set(k.screen, false);
    }
    else
    {
        set(k.depth, true);
        set(k.cube, false);
        set(k.screen, false);
        set(k.native, caps.hasNativeShadowMap && !(lightType == kShadowLightSpot && caps.buggySpotNativeShadowMap));
    }
}

// Fills distances d and fractions p, splitCount + 1 entries each. Four cascades take 1, 2, 4 and 8
// fifteenths of the span, each twice as deep as the one before; two take one and two thirds. Near
// 1 and far 151 with four cascades give 1, 11, 31, 71 and 151.
void CalculatePSSMDistances(float nearPlane, float shadowFarPlane, int splitCount, float* d, float* p)
{
    d[0] = nearPlane;
    d[splitCount] = shadowFarPlane;
    p[0] = 0.0F;
    p[splitCount] = 1.0F;
    if (splitCount == 4)
    {
        p[1] = 1.0F / 15.0F;
        p[2] = 3.0F / 15.0F;
        p[3] = 7.0F / 15.0F;
    }
    else if (splitCount == 2)
        p[1] = 1.0F / 3.0F;
    for (int i = 1; i < splitCount; ++i)
        d[i] = nearPlane + (shadowFarPlane - nearPlane) * p[i];
}

int CalculateShadowMapSize(int lightType, float videoMemoryMB, int maxSize, float cameraPixelWidth,
                           float cameraPixelHeight, float screenRectWidth, float screenRectHeight, int sizeShift)
{
    const bool large = videoMemoryMB >= 480.0F;
    const float s = std::max(screenRectWidth * cameraPixelWidth, screenRectHeight * cameraPixelHeight);
    int limit, size, least;
    switch (lightType)
    {
        case kShadowLightDirectional:
            limit = std::min(large ? 4096 : 2048, maxSize);
            // A 1920 by 1080 view gives about 7296, rounded up to 8192; a shift of 1 makes it
            // 4096, a shift of 2 makes it 2048.
            size = NextPowerOfTwo(int(float(int(std::max(cameraPixelWidth, cameraPixelHeight))) * 3.8F)) >> sizeShift;
            least = 32;
            break;
        case kShadowLightSpot:
            limit = std::min(large ? 2048 : 1024, maxSize);
            size = NextPowerOfTwo(int(2.0F * s)) >> sizeShift;
            least = 16;
            break;
        case kShadowLightPoint:
            limit = std::min(large ? 1024 : 512, maxSize);
            size = NextPowerOfTwo(int(s)) >> sizeShift;
            least = 16;
            break;
        default: return 128;
    }
    // The lower bound also catches a size that the shift has reduced to zero.
    return size < least ? least : std::min(size, limit);
}

// Returns the drawn map, or null when there is nothing to draw or no room for a map. A returned
// map is still taken from the pool, so the caller has to release it. The splits in data and the
// matrices in out may already have changed when null comes back.
RenderTexture* RenderShadowMaps(ShadowCameraData& data, const ActiveLight& activeLight,
                                const MinMaxAABB& receiverBounds, Matrix4x4f* out)
{
    if (receiverBounds.GetMin() == Vector3f::infinityVec || receiverBounds.GetMax() == -Vector3f::infinityVec)
        return nullptr;
    const Light& light = *activeLight.light;
    Camera& camera = *data.camera;
    const GraphicsCaps& caps = gGraphicsCaps;
    const int type = light.GetType();

    // Resolution 3 keeps the full size, 2 halves it, 1 quarters it and 0 leaves an eighth.
    data.shadowSizeShift = 3 - light.GetFinalShadowResolution();
    if (type == kShadowLightDirectional && !camera.GetOrthographic())
    {
        data.splitCount = caps.hasShadowCollectorPass ? GetCurrentLightingQuality().shadowCascades : 1;
        data.splitCount = std::clamp(data.splitCount, 1, kMaxCascades);
        CalculatePSSMDistances(camera.GetNear(), data.shadowFar, data.splitCount, data.splitDistances,
                               data.splitPercentages);
        // Fills the rest of the five entries with splits beyond the shadow distance, since the
        // shader upload reads all five. With one cascade ending at 100, the next are 110, 121 and
        // 133.1.
        for (int j = data.splitCount; j <= 3; ++j)
        {
            data.splitDistances[j + 1] = 1.1F * data.splitDistances[j];
            data.splitPercentages[j + 1] = 1.1F * data.splitPercentages[j];
        }
    }
    else
    {
        data.splitCount = 1;
        data.splitDistances[0] = camera.GetNear();
        data.splitDistances[1] = data.shadowFar;
        data.splitPercentages[0] = 0.0F;
        data.splitPercentages[1] = 1.0F;
    }
    // A squared radius of negative infinity contains no point, so an unused sphere cannot match.
    // RenderDirectional overwrites the ones it fits.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f(0.0F, 0.0F, 0.0F, -kInfinity);
    for (int i = data.splitCount; i < kMaxCascades; ++i)
        for (int e = 0; e < 16; ++e)
            out[i].GetPtr()[e] = 0.0F;

    const int maxSize = type == kShadowLightPoint ? caps.maxCubeMapSize : caps.maxRenderTextureSize;
    int width =
        CalculateShadowMapSize(type, caps.videoMemoryMB, maxSize, data.viewWidth, data.viewHeight,
                               activeLight.screenRect.width, activeLight.screenRect.height, data.shadowSizeShift);
    // Two cascades sit side by side, so half the height keeps their cells square: 2048 by 1024
    // gives two of 1024 by 1024.
    int height = data.splitCount == 2 ? width / 2 : width;

    RenderTextureFormat format;
    const bool cube = type == kShadowLightPoint;
    if (cube)
    {
        if (!caps.hasRenderToCubemap)
            return nullptr;
        format = kRTFormatARGB32;
    }
    else
    {
        format = caps.hasNativeShadowMap ? kRTFormatShadowMap : kRTFormatDepth;
        if (type == kShadowLightSpot && caps.buggySpotNativeShadowMap)
            format = kRTFormatDepth;
    }

    GfxDevice& device = GetGfxDevice();
    const GfxDeviceStats& stats = device.GetFrameStats();
    // Thirty percent of the video memory not taken by textures, in KB: 1024 MB with 548576 KB in
    // use leaves 500000, a budget of 150000.
    const int budgetKB = int(0.3 * double(int(caps.videoMemoryMB * 1024.0F) -
                                          (stats.GetTextureBytes() + stats.GetRenderTextureBytes()) / 1024));
    // Halves both sides until the estimate fits. If no size fits, 1024 falls to 8, is halved a
    // last time to 4 because it was under 10, and the check after the loop rejects it.
    while (EstimateRenderTextureSize(width, height, 1, format, kDepthFormat16, cube ? kTexDimCUBE : kTexDim2D, false) /
               1024 >=
           budgetKB)
    {
        const bool last = width < 10 || height < 10;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    if (width <= 4 || height <= 4)
        return nullptr;

    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* map =
        pool->GetTempBuffer(width, height, kDepthFormat16, format,
                            cube ? unsigned(RenderBufferManager::kRBCubemap) : 0u, kRTReadWriteLinear, 1);
    if (map == nullptr)
        return nullptr;
    // Filtering a plain depth texture would average depths instead of comparison results, so
    // bilinear is limited to the native shadow format.
    const bool bilinear = format == kRTFormatShadowMap &&
                          (caps.hasShadowCollectorPass || light.GetShadowSettings().m_Type == 2) &&
                          !caps.buggyShadowMapBilinearSampling;
    map->SetFilterMode(bilinear ? 1 : 0);
    map->ApplySettings();
    // From here on a failing exit has to give the buffer back, or the pool would keep it as taken.
    if (!map->IsCreated() && !map->Create())
    {
        pool->ReleaseTempBuffer(map);
        return nullptr;
    }

    CullingOutput output;
    CreateCullingOutput(data.sceneCullParameters->renderers, output);
    CullShadowCasters(light, data, data.sceneCullParameters->excludeLightmappedShadowCasters, output);
    Kesto::GetScene().NotifyVisible(output);
    ShadowCasters casters(kMemTempAlloc);
    ShadowCasterParts parts(kMemTempAlloc);
    casters.reserve(64);
    parts.reserve(64);
    MinMaxAABB casterBounds;
    GenerateShadowCasterParts(light, data, output, casterBounds, casters, parts);
    DestroyCullingOutput(output);
    if (casters.empty())
    {
        pool->ReleaseTempBuffer(map);
        return nullptr;
    }

    WireframeOff wireframe(device);
    // Unset caster bounds would bring infinite sizes into the directional fit; the receiver bounds
    // passed the check at the top.
    if (!casterBounds.IsValid())
        casterBounds = receiverBounds;
    const Transform& transform = *light.GetGameObject().GetTransformPtr();
    if (type == kShadowLightDirectional)
        RenderDirectional(data, light, transform, width, height, map, casterBounds, receiverBounds, casters, parts,
                          out);
    else if (type == kShadowLightPoint)
        RenderPoint(data, light, transform.GetPosition(), map, casters, parts);
    else
        RenderSpot(data, light, transform, map, casters, parts, out);
    return map;
}

// Draws the parts of the casters visible in one cascade into the active target with the current
// projection. It makes one sort entry per part, sorts so that draws with equal state are adjacent,
// then walks the list and sets up a new pass where the state changes.
void RenderCasters(int cascadeIndex, ShadowCasters& casters, ShadowCasterParts& parts, const ShadowCameraData& data)
{
    GfxDevice& device = GetGfxDevice();
    DeviceViewWorldMatricesState saved(device);
    device.SetInverseScale(1.0F);

    constexpr size_t kStackEntries = kStackSortBytes / sizeof(CompactCasterSortData);
    CompactCasterSortData stackBuffer[kStackEntries];
    dynamic_array<CompactCasterSortData> heapBuffer(kMemTempAlloc);
    CompactCasterSortData* entries = stackBuffer;
    // An entry takes 16 bytes, so the stack buffer holds 1999 / 16 = 124. 124 * 16 + 15 is exactly
    // 1999 and stays on the stack; 125 parts go to the heap. The part count bounds the entries as
    // long as the casters' part ranges do not overlap.
    if (parts.size() * sizeof(CompactCasterSortData) + 15 > kStackSortBytes)
    {
        heapBuffer.resize_uninitialized(parts.size());
        entries = heapBuffer.data();
    }
    size_t count = 0;
    const int bit = 1 << cascadeIndex;
    for (size_t c = 0; c < casters.size(); ++c)
    {
        const ShadowCasterData& caster = casters[c];
        if ((caster.visibleCascades & bit) == 0)
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        const TransformInfo& info = renderer.GetTransformInfo();
        const uint32_t depth = QuantizeShadowSortDepth(data.shadowClipMatrix, caster.worldAABB.GetCenter());
        for (int p = caster.partsStart; p < caster.partsEnd; ++p)
        {
            Material& material = *parts[p].material;
            if (material.GetPropertiesIfBuilt() == nullptr)
                material.BuildProperties();
            // Hash 2, mesh 3, transform type 1 and depth 5 give 0x0000000200034005. The type is
            // masked to two bits and the mesh id cut to 16, so neither can spill into a
            // neighbouring field.
            const uint64_t key = (uint64_t(material.GetShadowCasterHash()) << 32) |
                                 (uint64_t(uint16_t(renderer.GetMeshIDSmall())) << 16) |
                                 ((uint64_t(info.transformType) << 14) & 0xC000) | depth;
            entries[count++] = CompactCasterSortData{key, int(c), p};
        }
    }
    // The code below reads entries[0], so an empty list has to leave here.
    if (count == 0)
        return;
    device.GetFrameStats().GetDrawStats().shadowCasters += int(count);
    std::sort(entries, entries + count, CompactShadowCasterKeySorter());

    const ShadowCasterPartData& first = parts[entries[0].partIndex];
    // The first pass is set up before the loop and previousKey starts with its key, so the first
    // entry causes a second setup just when its custom properties hash is not 0.
    const ChannelAssigns* channels = first.material->SetShadowCasterPassWithShader(first.shader, first.subShaderIndex);
    ++gCasterPassSetups;
    uint64_t previousKey = entries[0].key & ~kDepthBits;
    uint32_t previousHash = 0;
    BatchRenderer batch;
    for (size_t i = 0; i < count; ++i)
    {
        const ShadowCasterData& caster = casters[entries[i].casterIndex];
        const ShadowCasterPartData& part = parts[entries[i].partIndex];
        BaseRenderer& renderer = *caster.node->renderer;
        const TransformInfo& info = renderer.GetTransformInfo();
        renderer.ApplyCustomProperties(*part.material, part.shader, part.subShaderIndex);
        const uint64_t key = entries[i].key & ~kDepthBits;
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // A new key, depth aside, or new custom properties end the batch. The queued draws are
        // flushed before the next pass is set, since they belong to the old state.
        if (key != previousKey || hash != previousHash)
        {
            batch.Flush();
            channels = part.material->SetShadowCasterPassWithShader(part.shader, part.subShaderIndex);
            ++gCasterPassSetups;
        }
        previousKey = key;
        previousHash = hash;
        if (channels != nullptr)
            batch.Add(&renderer, part.subMeshIndex, channels, info.worldMatrix, info.transformType);
    }
    // No state change follows the last group, so it has to be flushed here.
    batch.Flush();
}

// Uploads cascade data in the layout RenderShadowMaps fills. It reads matrices 1 to 3, five split
// distances and four spheres, so the arrays must be that long even with one cascade.
void SetCascadedShadowShaderParams(const Matrix4x4f* matrices, const float* splits, const Vector4f* spheres)
{
    const ShadowParamNames& names = ParamNames();
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    for (int i = 0; i < 3; ++i)
        values.SetMatrixParam(names.world2Shadow[i], matrices[i + 1]);
    values.SetVectorParam(names.splitsNear, Vector4f(splits[0], splits[1], splits[2], splits[3]));
    values.SetVectorParam(names.splitsFar, Vector4f(splits[1], splits[2], splits[3], splits[4]));
    for (int i = 0; i < 4; ++i)
        values.SetVectorParam(names.splitSpheres[i], spheres[i]);
    values.SetVectorParam(names.splitSqRadii, Vector4f(spheres[0].w, spheres[1].w, spheres[2].w, spheres[3].w));
}

bool CalculateLightShadowFade(const Camera& camera, float shadowStrength, Vector4f& fade, Vector4f& centreAndType)
{
    const float d = std::min(camera.GetFar(), GetShadowDistanceForRendering());
    // Start values for the case without a sphere; CalculateSphericalShadowRange takes both by
    // reference and can replace them.
    Vector3f centre = camera.GetPosition();
    float r = d;
    const bool useSphere = CalculateSphericalShadowRange(camera, centre, r);
    fade.x = 1.0F - shadowStrength;
    if (r > 0.0F)
    {
        fade.y = camera.GetFar() / d;
        // z and w form the ramp distance * z + w, which is 0 at start and 1 at r. With d and r
        // both 100, start is 80, z is 0.05 and w is -4, so a distance of 90 gives 0.5.
        const float start = r - 0.2F * d;
        fade.z = 1.0F / (r - start);
        fade.w = -start * fade.z;
    }
    else
    {
        // Without a range the ramp is a constant 1, fully faded at any distance, and nothing is
        // divided by zero.
        fade.y = kInfinity;
        fade.z = 0.0F;
        fade.w = 1.0F;
    }
    centreAndType = Vector4f(centre.x, centre.y, centre.z, useSphere ? 1.0F : 0.0F);
    return useSphere;
}

// Widens the blur on larger viewports: 640 by 480 gives 1 and 800 by 600 gives 1.5625, while 1920
// by 1080 gives 6.75 and is clamped to 2.
float ShadowBlurScreenFactor(int viewportWidth, int viewportHeight)
{
    const float f = (float(viewportWidth) * 0.0015625F) * (float(viewportHeight) * 0.0020833334F);
    return std::clamp(f, 1.0F, 2.0F);
}

// On success the input goes back to the pool and the new buffer is returned; if no buffer can be
// had, the input itself comes back unreleased. Either way the caller goes on with the returned
// texture and must not release the input separately.
RenderTexture* BlurScreenShadowMap(RenderTexture* shadowTex, int shadowType, float cameraFar, float softness,
                                   float softnessFade)
{
    static const Fennic::FastPropertyName blurParams("kesto_ShadowBlurParams");
    if (Fennic::g_GlobalProperties != nullptr)
    {
        const float value[4] = {0.2F / cameraFar, 4.0F * softnessFade / cameraFar, 0.0F, 0.0F};
        Fennic::g_GlobalProperties->SetValueProp(blurParams, 4, value);
    }
    shadowTex->SetFilterMode(0);
    shadowTex->ApplySettings();
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    RenderTexture* target =
        pool != nullptr ? pool->GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteLinear, 1)
                        : nullptr;
    if (target == nullptr)
        return shadowTex;
    RenderTexture::SetActive(target, 0, kCubeFaceUnknown, 12);
    GfxDevice& device = GetGfxDevice();
    WireframeOff wireframe(device);

    Material* material = BlurMaterial("Hidden/Shadow-ScreenBlur", gBlurMaterial);
    Material* rotated = BlurMaterial("Hidden/Shadow-ScreenBlurRotated", gBlurRotatedMaterial);
    // Where the rotated shader is supported it replaces the plain one, with the softness cut to
    // 0.8 of its value.
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported())
    {
        material = rotated;
        softness *= 0.8F;
    }
    // Without a render manager the viewport stays zero and the screen factor falls to its minimum
    // of 1.
    int viewport[4] = {0, 0, 0, 0};
    if (RenderManager* manager = GetRenderManagerPtr())
        for (int i = 0; i < 4; ++i)
            viewport[i] = manager->GetCurrentViewport()[i];
    const float spread = softness * ShadowBlurScreenFactor(viewport[2], viewport[3]);

    {
        DeviceMVPMatricesState matrices(device);
        const float clearColour[4] = {1.0F, 0.0F, 1.0F, 0.0F};
        GraphicsHelper::Clear(kGfxClearColor, clearColour, 1.0F, 0);
        LoadFullScreenOrthoMatrix(-1.0F, 100.0F, false, device);
        if (material != nullptr)
        {
            static const float kOffsets[8][2] = {
                {-0.957152F, -0.387798F},  {-0.799006F, 0.953368F}, {0.940856F, 0.726248F}, {0.59923F, -0.8810998F},
                {-0.288248F, -0.8555254F}, {0.038728F, 0.890072F},  {0.9541F, -0.130284F},  {-0.455428F, 0.317178F}};
            static const Fennic::FastPropertyName offsetNames[8] = {
                Fennic::FastPropertyName("_BlurOffsets0"), Fennic::FastPropertyName("_BlurOffsets1"),
                Fennic::FastPropertyName("_BlurOffsets2"), Fennic::FastPropertyName("_BlurOffsets3"),
                Fennic::FastPropertyName("_BlurOffsets4"), Fennic::FastPropertyName("_BlurOffsets5"),
                Fennic::FastPropertyName("_BlurOffsets6"), Fennic::FastPropertyName("_BlurOffsets7")};
            static const Fennic::FastPropertyName mainTex("_MainTex");
            // The table is in texels of the source, scaled here to texture units: with a spread of
            // 2 on a texture 1024 wide, 0.9541 becomes about 0.00186.
            for (int i = 0; i < 8; ++i)
                material->SetColor(offsetNames[i],
                                   ColorRGBAf(spread * shadowTex->GetTexelSizeX() * kOffsets[i][0],
                                              spread * shadowTex->GetTexelSizeY() * kOffsets[i][1], 0.0F, 0.0F));
            material->SetTexture(mainTex, shadowTex);
            material->SetPass(0);
            device.ImmediateBegin(kPrimitiveQuads);
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners)
            {
                device.ImmediateTexCoordAll(c[0], c[1], 0.0F);
                device.ImmediateVertex(c[0], c[1], 0.0F);
            }
            device.ImmediateEnd();
        }
    }
    (void)shadowType;
    // Released after the draw, because the blur pass samples it.
    if (pool != nullptr)
        pool->ReleaseTempBuffer(shadowTex);
    return target;
}

int GetShadowCasterPassSetupCount()
{
    return gCasterPassSetups;
}

// Destroys the cached blur materials and clears their slots, so BlurMaterial creates new ones
// instead of returning a destroyed object.
void ResetShadowMaterialsForTests()
{
    for (Material** slot : {&gBlurMaterial, &gBlurRotatedMaterial})
    {
        if (*slot != nullptr)
            DestroySingleObject(*slot);
        *slot = nullptr;
    }
    gCasterPassSetups = 0;
}
