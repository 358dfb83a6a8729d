/*
 * Finds the renderers whose shadows can reach what a camera sees, and the material parts that draw
 * them. SetupShadowCullData first records the camera's planes, matrices and ranges; for each
 * light, CullShadowCasters turns these into a caster volume, runs scene culling with it and
 * filters the resulting index lists in place. GenerateShadowCasterParts then turns the surviving
 * indices into casters with runs of parts, and CullDirectionalCascades narrows each caster's
 * cascade mask. The steps share the renderer groups of the scene culling parameters, so those
 * arrays must stay in place from the first step to the last use of the casters.
 */
#include "Runtime/Camera/ShadowCulling.h"

#include <algorithm> // std::min
#include <cmath>     // std::sqrt, std::fabs
#include <cstring>   // std::memcmp

#include "External/fennic/Library/intshader.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h" // ExtractProjectionPlanes
#include "Runtime/Camera/InverseMemo.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Geometry/BoundingUtils.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Sphere.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// These values index the plane arrays, kClipNormals and the six-entry flag arrays alike, so their
// order cannot change in one place alone.
enum
{
    kLeft = 0,
    kRight = 1,
    kBottom = 2,
    kTop = 3,
    kNear = 4,
    kFar = 5,
};
// The side planes in their cyclic order around the frustum.
const int kCyclicSides[4] = {kLeft, kBottom, kRight, kTop};
// Clip-cube face normals in plane order.
const Vector3f kClipNormals[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0),  Vector3f(0, -1, 0),
                                  Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};

// A point whose perspective divide fails becomes the world origin, so callers get no sign of the
// failure.
Vector3f ClipToWorld(const Matrix4x4f& clipInverse, const Vector3f& p)
{
    Vector3f out;
    if (!clipInverse.PerspectiveMultiplyPoint3(p, out))
        return Vector3f::zero;
    return out;
}

// Filters one index list in place, keeping its order.
template <class Keep> void FilterIndices(IndexList& list, const RendererCullData& group, Keep keep)
{
    // The write position never passes the read position, so no unread index is overwritten.
    // Indices 4, 7, 9 with 7 rejected become 4, 9 and the size becomes 2.
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int index = list.indices[i];
        if (keep(group.nodes[index], group.bounds[index]))
            list.indices[kept++] = index;
    }
    list.size = kept;
}
} // namespace

float GetShadowDistanceForRendering()
{
    const CameraSettingsHooks& hooks = GetCameraSettingsHooks();
    return hooks.shadowDistance != nullptr ? hooks.shadowDistance() : GetCurrentLightingQuality().shadowDistance;
}

float CalculateShadowSphereOffset(const Camera& camera)
{
    // The wider the view, the nearer the sphere's centre stays to the camera. A 60 degree field of
    // view gives x = 0.667 and an offset of 0.267; the result is held between 0 and 0.4.
    const float x = 1.0F - camera.GetFov() / 180.0F;
    if (x < 0.0F)
        return 0.0F;
    if (x > 1.0F)
        return 0.4F;
    return 0.4F * x;
}

bool CalculateSphericalShadowRange(const Camera& camera, Vector3f& outCenter, float& outRadius)
{
    // On this path the outputs are left untouched, so a caller that reads them regardless must set
    // them beforehand.
    if (GetCurrentLightingQuality().shadowProjection == 0)
        return false;
    const float d = std::min(camera.GetFar(), GetShadowDistanceForRendering());
    const float t = CalculateShadowSphereOffset(camera);
    const Vector3f forward = -camera.GetCameraToWorldMatrix().GetAxisZ();
    outCenter = camera.GetPosition() + forward * (t * d);
    // Centre offset and radius add up to d, so straight ahead the sphere ends exactly at the
    // shadow distance. With d = 100 and t = 0.25 the centre lies 25 ahead and the radius is 75,
    // which also covers 50 behind the camera.
    outRadius = (1.0F - t) * d;
    return true;
}

namespace
{
// The inverse of a camera's world-to-clip matrix, and whether the projection is a plain
// perspective from the camera's position, for the inputs they were found from.
struct ShadowClip
{
    Matrix4x4f worldToClip;
    Vector3f position;
    float projectionNear = 0.0F;
    float projectionFar = 0.0F;
    // Keeps an entry that was never filled from matching, whatever its other fields hold.
    bool used = false;
    Matrix4x4f inverse;
    // When false, the inverse still belongs to worldToClip, and the caller has to switch to the
    // implicit projection.
    bool plain = true;

    // The bitwise comparison treats 0 and -0 as different, which costs only a recomputation, while
    // an identical NaN still matches.
    bool SameInputs(const Matrix4x4f& m, const Vector3f& p, float nearDistance, float farDistance) const
    {
        // Bit for bit, so that only the very inputs the entry was found from give its answer.
        return used && std::memcmp(worldToClip.m_Data, m.m_Data, sizeof(m.m_Data)) == 0 &&
               std::memcmp(&position, &p, sizeof(p)) == 0 &&
               std::memcmp(&projectionNear, &nearDistance, sizeof(float)) == 0 &&
               std::memcmp(&projectionFar, &farDistance, sizeof(float)) == 0;
    }
};

// A camera standing still gives the same inputs frame after frame, and each frame's cull makes a
// new record: the last few answers are kept (one per camera of a usual scene), the oldest
// replaced first. Cameras cull on the main thread.
constexpr int kShadowClipEntries = 4;
ShadowClip sShadowClips[kShadowClipEntries];
int sNextShadowClip = 0;

// The result refers into the ring, and a later miss can overwrite it, so it must be read or copied
// before another lookup. Entries are replaced in the order they were filled; a hit does not extend
// an entry's life.
const ShadowClip& FindShadowClip(const Matrix4x4f& worldToClip, const Vector3f& cameraPos, float projectionNear,
                                 float projectionFar)
{
    for (const ShadowClip& entry : sShadowClips)
        if (entry.SameInputs(worldToClip, cameraPos, projectionNear, projectionFar))
            return entry;
    ShadowClip& entry = sShadowClips[sNextShadowClip];
    sNextShadowClip = (sNextShadowClip + 1) % kShadowClipEntries;
    entry.worldToClip = worldToClip;
    entry.position = cameraPos;
    entry.projectionNear = projectionNear;
    entry.projectionFar = projectionFar;
    entry.used = true;
    entry.inverse = worldToClip;
    entry.inverse.Invert_Full();

    // A projection that is not a plain perspective from the camera position (oblique, shifted)
    // falls back to the implicit one for the shadow range.
    Vector3f corners[8];
    GetFrustumPoints(entry.inverse, corners);
    entry.plain = true;
    for (int i = 0; i < 4 && entry.plain; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& f = corners[i + 4];
        // In a plain perspective, a near corner pushed away from the camera by far/near lands on
        // its far corner; with near 0.5 and far 500 the factor is 1000. The tolerance applies to
        // squared lengths, so 0.01 allows a miss of a tenth of the edge's length.
        const Vector3f e = cameraPos + (n - cameraPos) * (projectionFar / projectionNear) - f;
        entry.plain = SqrMagnitude(e) <= 0.01F * SqrMagnitude(f - n);
    }
    return entry;
}

// The inverses of the implicit shadow clip matrices of cameras whose projection is not a plain
// perspective (every orthographic camera), one a camera per cull.
InverseMemo<kShadowClipEntries> sFallbackInverses;
} // namespace

void SetupShadowCullData(Camera& camera, const Vector3f& cameraPos, const ShaderReplaceData& replaceData,
                         const SceneCullingParameters* params, ShadowCullData& out)
{
    out.camera = &camera;
    const Rectf rect = camera.GetCameraRect(true);
    out.viewWidth = rect.width;
    out.viewHeight = rect.height;
    out.shadowFar = std::min(camera.GetFar(), GetShadowDistanceForRendering());
    out.position = cameraPos;
    Vector3f axis = camera.GetCameraToWorldMatrix().GetAxisZ();
    const float length = Magnitude(axis);
    // The camera looks down its negative z axis. An axis too short to normalize gives a zero
    // direction instead of a division by almost nothing.
    out.viewDir = length < 1e-5F ? Vector3f::zero : -(axis / length);
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    // The fraction of the way from the camera to a far corner at which the shadow range ends: 50
    // of 1000 gives 0.05. CullShadowCasters uses it to pull the far corners in.
    out.farPlaneScale = out.shadowFar / out.projectionFar;

    out.worldToClipMatrix = camera.GetWorldToClipMatrix();
    out.shadowClipMatrix = out.worldToClipMatrix;
    const ShadowClip& clip = FindShadowClip(out.worldToClipMatrix, cameraPos, out.projectionNear, out.projectionFar);
    out.shadowClipInverse = clip.inverse;
    // The planes taken below and the inverse used later for the corners must describe the same
    // projection, so the matrix and its inverse are replaced together.
    if (!clip.plain)
    {
        Matrix4x4f projection;
        camera.GetImplicitProjectionMatrix(camera.GetNear(), camera.GetFar(), projection);
        out.shadowClipMatrix = projection * camera.GetWorldToCameraMatrix();
        out.shadowClipInverse = sFallbackInverses.Of(out.shadowClipMatrix);
    }

    camera.CalculateFrustumPlanes(out.shadowCullPlanes, out.shadowClipMatrix, out.shadowFar, out.baseFarDistance, true);
    for (int i = 0; i < 6; ++i)
        out.cameraCullPlanes[i] = out.shadowCullPlanes[i];
    // baseFarDistance plus a view depth gives the far plane's distance at that depth. Here the
    // plane moves from the shadow distance to the camera's own far distance; the other five planes
    // are shared.
    out.cameraCullPlanes[kFar].distance = out.baseFarDistance + camera.GetFar();

    // These values stand when the range is not spherical. The large radius can still be squared
    // within a float, giving 1e30.
    Vector3f centre = Vector3f::zero;
    float radius = 1e15F;
    out.useSphereCulling = CalculateSphericalShadowRange(camera, centre, radius);
    out.shadowCullCenter = centre;
    out.shadowCullRadius = radius;
    out.shadowCullSquareRadius = radius * radius;

    const float* distances = camera.GetLayerCullDistances();
    for (int i = 0; i < 32; ++i)
        out.layerCullDistances[i] = distances[i];
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    out.cullResults = nullptr;
    // Only the pointer is kept, so the parameters must outlive this record; culling and part
    // generation both read through it.
    out.sceneCullParameters = params;
    out.shaderReplaceData = replaceData;
}

// Without the sphere only the far plane is tested, so a box beside or behind the view still counts
// as within range.
bool IsObjectWithinShadowRange(const ShadowCullData& data, const AABB& worldBox)
{
    if (!data.useSphereCulling)
        return IntersectAABBPlaneBounds(worldBox, &data.shadowCullPlanes[kFar], 1);
    // A centre inside the sphere settles the matter cheaply. A centre outside it does not, because
    // the box may still reach in, so the full test follows.
    if (SqrMagnitude(worldBox.GetCenter() - data.shadowCullCenter) < data.shadowCullSquareRadius)
        return true;
    return IntersectAABBSphere(worldBox, Sphere(data.shadowCullCenter, data.shadowCullRadius));
}

// Builds the plane through the light and the frustum edge where planes i and j meet; k is the axis
// along that edge. Returns the number of planes written, 0 or 1, so callers can add it to their
// count, and leaves out untouched on 0.
int AddShadowCasterCullPlane(const Plane* planes, const Matrix4x4f& clipInverse, const Vector3f& cameraPos,
                             float nearFraction, float farFraction, int i, int j, int k, int lightType,
                             const Vector3f& lightVec, Plane& out)
{
    // Adding face normals gives clip-cube corners. For left, bottom and far, c1 is (-1, -1, -1)
    // and c2 is (-1, -1, 1), the two ends of the lower left edge.
    const Vector3f c1 = kClipNormals[i] + kClipNormals[j] - kClipNormals[k];
    const Vector3f c2 = kClipNormals[i] + kClipNormals[j] + kClipNormals[k];
    const Vector3f p1 = ClipToWorld(clipInverse, c1);
    const Vector3f p2 = ClipToWorld(clipInverse, c2);
    // The inverse yields corners of the full projection. Each is slid along its ray from the
    // camera to the depth actually in use, with the sign of clip z telling a near corner from a
    // far one.
    const Vector3f q1 = cameraPos + (p1 - cameraPos) * (c1.z < 0.0F ? nearFraction : farFraction);
    const Vector3f q2 = cameraPos + (p2 - cameraPos) * (c2.z < 0.0F ? nearFraction : farFraction);
    Vector3f edge = q2 - q1;
    const Vector3f sideSum = planes[i].normal + planes[j].normal;
    if (lightType == kShadowLightDirectional)
    {
        const float length = Magnitude(edge);
        edge = length > 0.0F ? edge / length : Vector3f::zero;
        Vector3f n = Cross(edge, lightVec);
        const float nLength = Magnitude(n);
        // With unit vectors this length is the sine of the angle between edge and light. An edge
        // almost parallel to the light spans no definite plane with it, so none is added.
        if (nLength < 0.001F)
            return 0;
        n = n / nLength;
        // Frustum normals point inward, so the sum of the two neighbours tells which side of the
        // new plane to keep.
        if (Dot(n, sideSum) < 0.0F)
            n = -n;
        out.normal = n;
        out.distance = -Dot(n, q1);
        return 1;
    }
    // Here lightVec is a position, so the plane passes through both ends of the edge and the light
    // itself.
    Vector3f n = Cross(edge, lightVec - q1);
    const float nLength = Magnitude(n);
    n = nLength > 0.0F ? n / nLength : Vector3f::zero;
    float d = -Dot(n, q1);
    // The distance was computed before this flip, so it must change sign together with the normal;
    // the directional branch flips first and needs no such step.
    if (Dot(n, sideSum) < 0.0F)
    {
        n = -n;
        d = -d;
    }
    out.normal = n;
    out.distance = d;
    return 1;
}

// Collects the planes a caster must not lie wholly outside of: first the frustum planes that no
// outside caster can shadow through, then planes along the silhouette edges seen from the light.
// Planes marked in alreadyTested are not emitted again, but their facing is still worked out
// because neighbouring edges depend on it.
void CalculateShadowCasterCull(const Plane* planes, const Matrix4x4f& clipInverse, const Vector3f& cameraPos,
                               float nearFraction, float farFraction, int lightType, const Vector3f& lightVec,
                               ShadowCasterCull& out, const bool* alreadyTested)
{
    static const bool kNoneTested[6] = {};
    const bool* tested = alreadyTested != nullptr ? alreadyTested : kNoneTested;
    out.count = 0;
    bool facing[6];
    bool usable[6];
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = planes[i];
        bool used;
        if (lightType == kShadowLightDirectional)
        {
            // lightVec is the direction in which the light travels. For light going straight down,
            // the bottom plane's normal (0, 1, 0) gives -1 and the plane is kept, since nothing
            // below the view can shade it; the top plane gives +1 and is dropped, since casters
            // above can.
            facing[i] = Dot(plane.normal, lightVec) < 0.0F;
            usable[i] = true;
            used = facing[i];
        }
        else
        {
            const float s = Dot(plane.normal, lightVec) + plane.distance;
            // The light is clearly outside this plane, so casters beyond it may stand between the
            // light and the view, and the plane must not reject them.
            if (s <= -0.01F)
            {
                facing[i] = false;
                usable[i] = true;
                used = false;
            }
            else
            {
                facing[i] = true;
                // Within 0.01 of the plane, the light is too close to define silhouette planes
                // with it, so the plane is kept but its edges are skipped. At s = -0.005 the
                // distance grows by 0.005.
                usable[i] = s >= 0.01F;
                if (s < 0.0F)
                    plane.distance -= s; // moved out so that the light lies on it
                used = true;
            }
        }
        if (used && !tested[i])
        {
            out.planes[out.count++] = plane;
            // Stopping at the limit leaves out planes that could only have rejected more, so the
            // result may keep extra casters but loses none.
            if (out.count == ShadowCasterCull::kMaxPlanes)
                return;
        }
    }
    for (int s = 0; s < 4; ++s)
    {
        const int a = kCyclicSides[s];
        const int b = kCyclicSides[(s + 1) % 4];
        // An edge belongs to the silhouette only when one of its two planes faces the light and
        // the other does not.
        if (tested[a] || facing[a] == facing[b] || !usable[a] || !usable[b])
            continue;
        // The next free slot is passed as the output; when no plane results, the count stays and
        // the slot is reused. kFar as the third plane makes the edge run from near to far.
        out.count += AddShadowCasterCullPlane(planes, clipInverse, cameraPos, nearFraction, farFraction, a, b, kFar,
                                              lightType, lightVec, out.planes[out.count]);
        if (out.count == ShadowCasterCull::kMaxPlanes)
            return;
    }
    for (int p : {int(kNear), int(kFar)})
    {
        if (tested[p])
            continue;
        for (int s = 0; s < 4; ++s)
        {
            // The cyclic order makes b perpendicular to a, so it serves as the direction along the
            // edge between p and a, not as a plane of that edge.
            const int a = kCyclicSides[s];
            const int b = kCyclicSides[(s + 1) % 4];
            if (facing[p] == facing[a] || !usable[p] || !usable[a])
                continue;
            out.count += AddShadowCasterCullPlane(planes, clipInverse, cameraPos, nearFraction, farFraction, p, a, b,
                                                  lightType, lightVec, out.planes[out.count]);
            if (out.count == ShadowCasterCull::kMaxPlanes)
                return;
        }
    }
}

void CalculateShadowCasterCull(const Plane* planes, const Matrix4x4f& clipInverse, const Vector3f& cameraPos,
                               float nearFraction, float farFraction, int lightType, const Transform& light,
                               ShadowCasterCull& out)
{
    // The vector has two meanings, as AddShadowCasterCullPlane expects: the direction of travel
    // for a directional light, the world position for the others.
    const Vector3f lightVec = lightType == kShadowLightDirectional
                                  ? light.TransformDirection(Vector3f(0.0F, 0.0F, 1.0F))
                                  : light.GetPosition();
    CalculateShadowCasterCull(planes, clipInverse, cameraPos, nearFraction, farFraction, lightType, lightVec, out,
                              nullptr);
}

bool CullCastersCommon(const ShadowCullContext& context, const SceneNode& node, const AABB& box)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || !renderer->GetCastShadows())
        return false;
    if (context.excludeLightmapped && renderer->IsLightmappedForShadows())
        return false;
    const int layer = node.layer;
    if ((context.layerMask & (1u << layer)) == 0)
        return false;
    const ShadowCullData& data = *context.cullData;
    const float distance = data.layerCullDistances[layer];
    // Zero means that the layer has no distance limit of its own, not that it casts nothing.
    if (distance == 0.0F)
        return true;
    // The spherical form measures to the box's centre and ignores its size; the plane form below
    // keeps a box that merely reaches within the distance.
    if (data.layerCullSpherical)
        return SqrMagnitude(box.GetCenter() - data.position) <= distance * distance;
    const Plane farPlane(data.shadowCullPlanes[kFar].normal, distance + data.baseFarDistance);
    return IntersectAABBPlaneBounds(box, &farPlane, 1);
}

// Scene culling with the caster planes fills the lists, and the light's own tests then shrink
// them. Afterwards the indices still refer to the groups in the camera's culling parameters, where
// GenerateShadowCasterParts looks them up.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped, CullingOutput& output)
{
    const Transform& transform = *light.GetGameObject().GetTransformPtr();
    const int type = light.GetType();
    ShadowCasterCull planes;
    CalculateShadowCasterCull(data.shadowCullPlanes, data.shadowClipInverse, data.position, 1.0F, data.farPlaneScale,
                              type, transform, planes);
    // Works on a copy, so that this light's caster planes do not replace the camera's planes for
    // the next light.
    SceneCullingParameters params = *data.sceneCullParameters;
    data.camera->CalculateCustomCullingParameters(params, planes.planes, planes.count);
    if (type == kShadowLightDirectional)
    {
        // Points towards the light, opposite to the travel direction used for the caster planes.
        params.lightDir = transform.TransformDirection(Vector3f(0.0F, 0.0F, -1.0F));
        if (params.useShadowCasterCulling)
            CullShadowCastersWithUmbra(params, output);
        else
            CullSceneWithoutUmbra(params, output);
    }
    else
        CullSceneWithoutUmbra(params, output);

    ShadowCullContext context;
    context.cullData = &data;
    context.excludeLightmapped = excludeLightmapped;
    context.layerMask = light.GetCullingMask() & data.camera->GetCullingMask();
    const Sphere lightSphere(transform.GetPosition(), light.GetRange());
    Plane spotPlanes[6];
    Matrix4x4f spotMatrix;
    if (type == kShadowLightSpot)
    {
        Matrix4x4f projection;
        // The near distance is tiny but above zero, because a perspective projection cannot be
        // formed with a near plane at zero.
        projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 1e-4F, light.GetRange());
        Matrix4x4f flip;
        // The light shines along its local +z while the projection looks down -z, so z is mirrored
        // in between.
        flip.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
        spotMatrix = projection * flip * transform.GetWorldToLocalMatrixNoScale();
        ExtractProjectionPlanes(spotMatrix, spotPlanes);
    }
    for (int g = 0; g < kVisibleListCount; ++g)
    {
        const RendererCullData& group = params.renderers[g];
        IndexList& list = output.visible[g];
        if (list.size == 0 || group.nodes == nullptr)
            continue;
        if (type == kShadowLightPoint)
            FilterIndices(list, group, [&](const SceneNode& node, const AABB& box) {
                return CullCastersCommon(context, node, box) && IntersectAABBSphere(box, lightSphere);
            });
        else if (type == kShadowLightSpot)
            FilterIndices(list, group, [&](const SceneNode& node, const AABB& box) {
                // The world box is a cheap but loose first test: a unit cube turned 45 degrees
                // about one axis gets a world box about 1.41 wide, which can touch the cone when
                // the cube does not.
                if (!CullCastersCommon(context, node, box) || !IntersectAABBFrustumFull(box, spotPlanes))
                    return false;
                // The exact test: the renderer's own box in its space.
                const TransformInfo& info = node.renderer->GetTransformInfo();
                Plane local[6];
                // Planes taken from the combined matrix are already in the renderer's local space,
                // so its local box can be tested as it is.
                ExtractProjectionPlanes(spotMatrix * info.worldMatrix, local);
                return IntersectAABBFrustumFull(info.localAABB, local);
            });
        else
            FilterIndices(list, group, [&](const SceneNode& node, const AABB& box) {
                // No shape test is needed here, as a directional light has no range or cone and
                // the caster planes were applied by scene culling.
                return CullCastersCommon(context, node, box);
            });
    }
}

// Appends to parts and casters. Each caster owns the half-open run from partsStart to partsEnd,
// which is contiguous because a renderer's slots are all finished before the next renderer begins.
void GenerateShadowCasterParts(const Light& light, const ShadowCullData& data, const CullingOutput& output,
                               MinMaxAABB& casterBounds, ShadowCasters& casters, ShadowCasterParts& parts)
{
    const bool directional = light.GetType() == kShadowLightDirectional;
    const ShaderReplaceData& replace = data.shaderReplaceData;
    for (int g = 0; g < kVisibleListCount; ++g)
    {
        const RendererCullData& group = data.sceneCullParameters->renderers[g];
        const IndexList& list = output.visible[g];
        for (int i = 0; i < list.size; ++i)
        {
            const int index = list.indices[i];
            const SceneNode& node = group.nodes[index];
            const AABB& box = group.bounds[index];
            BaseRenderer* renderer = node.renderer;
            if (renderer == nullptr)
                continue;
            // Only casters of a directional light that touch the camera's view extend
            // casterBounds. Those outside it are still emitted, and for other light types the
            // bounds stay unchanged.
            const bool insideView = directional && IntersectAABBFrustumFull(box, data.cameraCullPlanes);
            const int first = static_cast<int>(parts.size());
            const int materialCount = renderer->GetMaterialCount();
            for (int slot = 0; slot < materialCount; ++slot)
            {
                Material* material = renderer->GetMaterial(slot).Resolve();
                if (material == nullptr)
                    continue;
                Shader* shader = material->GetShader();
                int subShader;
                if (replace.replacementShader != nullptr)
                {
                    subShader = 0;
                    // Without a tag, every material uses the replacement's first subshader. With
                    // one, the value on the material's own shader picks the subshader, and a slot
                    // with no shader, no value or no match casts nothing.
                    if (replace.replacementTagSet)
                    {
                        const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
                        const int value = form != nullptr ? form->GetTag(replace.replacementTagID, true) : -1;
                        if (value < 0)
                            continue;
                        subShader =
                            replace.replacementShader->GetSubShaderWithTagValue(replace.replacementTagID, value);
                        if (subShader == -1)
                            continue;
                    }
                    shader = replace.replacementShader;
                }
                else
                    subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : -1;
                if (shader == nullptr || subShader < 0 || shader->GetShadowCasterPassToUse(subShader) == nullptr)
                    continue;
                ShadowCasterPartData& part = parts.emplace_back();
                part.subMeshIndex = renderer->GetSubsetIndex(slot);
                part.subShaderIndex = subShader;
                part.shader = shader;
                part.material = material;
            }
            const int end = static_cast<int>(parts.size());
            // A renderer none of whose materials can draw a shadow produces no caster, so no
            // emitted run is empty.
            if (end == first)
                continue;
            ShadowCasterData& caster = casters.emplace_back();
            // Points into the group's node array, so that array must not be reallocated or
            // reordered while the casters are in use.
            caster.node = &node;
            caster.worldAABB = box;
            caster.partsStart = first;
            caster.partsEnd = end;
            // Bit 0 stands for the first cascade, which is right as it is when
            // CullDirectionalCascades returns early for a single one.
            caster.visibleCascades = 1;
            if (insideView)
            {
                casterBounds.Encapsulate(box.GetMin());
                casterBounds.Encapsulate(box.GetMax());
            }
        }
    }
}

// Starts each caster with all cascade bits set and clears those its shadow cannot reach. Disabled
// cascades are not tested, so their bits stay set. A caster may end with mask 0 but stays in the
// list, which keeps part ranges and caster indices unchanged.
void CullDirectionalCascades(ShadowCasters& casters, const ShadowCascadeInfo* cascades, int cascadeCount,
                             const Quaternionf& lightRotation, const Vector3f& lightDir, const ShadowCullData& data)
{
    const bool stableFit = GetCurrentLightingQuality().shadowProjection == 1;
    if (!stableFit && cascadeCount == 1)
        return;
    Matrix4x4f rotation;
    QuaternionToMatrix(lightRotation, rotation);
    const Vector3f axisX = rotation.GetAxisX();
    const Vector3f axisY = rotation.GetAxisY();
    struct Circle
    {
        float x, y, r;
    };
    // The fixed arrays hold four cascades, so cascadeCount must not exceed four.
    Circle circles[4];
    ShadowCasterCull planes[4];
    for (int k = 0; k < cascadeCount; ++k)
    {
        const ShadowCascadeInfo& cascade = cascades[k];
        if (!cascade.enabled)
            continue;
        // Seen along the light, a cascade's outer sphere is a circle on the light's x and y axes;
        // depth is left out because a caster may stand anywhere along the light's path.
        if (stableFit)
            circles[k] = {Dot(axisX, cascade.outerSphereCentre), Dot(axisY, cascade.outerSphereCentre),
                          cascade.outerSphereRadius};
        if (cascadeCount > 1)
        {
            Plane copy[6];
            for (int i = 0; i < 6; ++i)
                copy[i] = data.shadowCullPlanes[i];
            copy[kNear].distance += cascade.splitNear - data.camera->GetNear();
            // The copied far plane lies at the shadow distance, so adding the difference moves it
            // to the split: with shadowFar 100 and splitFar 30, the distance drops by 70.
            copy[kFar].distance += cascade.splitFar - data.shadowFar;
            // The camera-wide culling already applied the four sides, the first cascade's near
            // plane and the last one's far plane. Only the planes at the inner splits, and the
            // silhouettes around them, are new.
            bool tested[6] = {true, true, true, true, k == 0, k == cascadeCount - 1};
            CalculateShadowCasterCull(copy, data.shadowClipInverse, data.position,
                                      cascade.splitNear / data.projectionNear, cascade.splitFar / data.projectionFar,
                                      kShadowLightDirectional, lightDir, planes[k], tested);
        }
    }
    // Four cascades give 15; clearing the bit of cascade 2 then leaves 11.
    const int all = (1 << cascadeCount) - 1;
    for (ShadowCasterData& caster : casters)
    {
        int mask = all;
        const Vector3f centre = caster.worldAABB.GetCenter();
        if (stableFit)
        {
            const float cx = Dot(axisX, centre), cy = Dot(axisY, centre);
            const float extent = Magnitude(caster.worldAABB.GetExtent());
            for (int k = 0; k < cascadeCount; ++k)
            {
                if (!cascades[k].enabled || (mask & (1 << k)) == 0)
                    continue;
                const float dx = cx - circles[k].x, dy = cy - circles[k].y;
                const float reach = extent + circles[k].r;
                // The box is treated as a sphere around its centre. With extent 2 and circle
                // radius 10 the reach is 12, so a centre 13 away is dropped (169 > 144). Comparing
                // squares avoids the root.
                if (dx * dx + dy * dy > reach * reach)
                    mask &= ~(1 << k);
            }
        }
        // Caster planes were built only for more than one cascade. They are tested after the
        // circles, and only for bits still set.
        if (cascadeCount > 1)
            for (int k = 0; k < cascadeCount; ++k)
                if (cascades[k].enabled && (mask & (1 << k)) != 0 &&
                    !IntersectAABBPlaneBounds(caster.worldAABB, planes[k].planes, planes[k].count))
                    mask &= ~(1 << k);
        caster.visibleCascades = mask;
    }
}
