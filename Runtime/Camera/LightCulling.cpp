/*
 * Turns the light manager's lights into one list of records for a camera, then picks from that
 * list the lights that reach a single renderer. FindAndCullActiveLights filters the lights, sorts
 * spot and point lights by their distance to the frustum, optionally thins them through occlusion
 * data, and appends records group by group. The group order and directionalCount are a contract:
 * CullPerObjectLights relies on them to choose a test and returns plain indices, so the records
 * must not be reordered while such indices are in use. The scissor functions at the end stand
 * apart and turn a record's fractional rectangle into device pixels.
 */
#include "Runtime/Camera/LightCulling.h"

#include "Runtime/Camera/ShadowCulling.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::fabs
#include <limits>

#include "Runtime/Allocator/MemoryMacros.h" // kMemTempAlloc
#include "Runtime/Camera/BaseRenderer.h"    // kRendererSprite
#include "Runtime/Camera/CameraUtil.h"      // ExtractProjectionPlanes, RectfToViewport, FlipScreenRectIfNeeded
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Geometry/BoundingUtils.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Sphere.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

#include "OcclusionKit.h"

// The baked flag decides first: an automatic or baked-only light that has not been baked yields 0
// and is treated as a realtime light. Area lights yield 2, the same value as
// kLightmappingBakedOnly, whatever their own mode says.
int GetLightmapUse(const Light& light)
{
    if (light.GetType() == kLightArea)
        return 2;
    return light.GetActuallyLightmapped() ? light.GetLightmappingMode() : 0;
}

// The result is compared with a starting best of 0 by a strict test, so a light scoring 0, which
// includes a black one, cannot become the main light.
float GetMainLightImportance(const Light& light)
{
    if (light.GetRenderMode() == kLightRenderModeNotImportant || light.GetType() == kLightArea ||
        (light.GetActuallyLightmapped() && light.GetLightmappingMode() == kLightmappingBakedOnly))
        return 0.0F;
    const ColorRGBAf& c = light.GetColor();
    // Intensity times the colour's luminance. The shadow factor then outweighs brightness: a white
    // light of intensity 1 with shadows scores 16 and beats a white one of intensity 8 without
    // shadows.
    float importance = light.GetIntensity() * (0.3F * c.r + 0.59F * c.g + 0.11F * c.b);
    if (light.GetShadows() != 0)
        importance *= 16.0F;
    return importance;
}

void SetupActiveDirectionalLight(const Light& light, ActiveLight& out)
{
    // Starts from a default record so that nothing from an earlier use of the slot survives,
    // shadowEntry included.
    out = ActiveLight();
    out.light = &light;
    out.inShadowRange = true;
    out.onScreen = true;
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite extents around the origin stand for a light that reaches everywhere. The
    // per-renderer test of directional lights does not read these bounds.
    out.bounds = AABB(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(inf, inf, inf));
    out.screenRect = Rectf(0.0F, 0.0F, 1.0F, 1.0F);
    out.offScreen = false;
    out.fade = 1.0F;
    out.lightmapUse = GetLightmapUse(light);
    out.cullingMask = light.GetCullingMask();
    out.hasCookie = light.GetCookie() != nullptr;
    out.renderMode = light.GetRenderMode();
    out.lightType = light.GetType();
}

// ---- Finding the active lights -------------------------------------------------------------------

namespace
{
// A spot or point light with its bounding sphere and, once tested, its visibility.
struct LocalLight
{
    const Light* light;
    // The light's own position, which for a spot light is the tip of the cone and not its middle.
    Vector3f center;
    float radius;
    // Stays 1 for spheres that reach into the view and falls towards 0 for those just outside it.
    float fade;
};

// A light volume within this many radii of a camera plane may reach it.
constexpr float kPlaneTouchScale = 1.27F;
// Rectangles this thin show nothing.
constexpr float kMinScreenRectSize = 1e-5F;
// Lights dimmer than this light nothing.
constexpr float kMinLightIntensity = 0.01F;

// Uses the transform without its scale, so that scaling a game object does not stretch the light's
// volume. With no game object or transform it inverts a copy of the light's world-to-light matrix,
// leaving the light itself unchanged.
Matrix4x4f LightToWorldNoScale(const Light& light)
{
    const GameObject* go = light.GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    if (transform != nullptr)
        return transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f m = light.GetWorldToLocalMatrix();
    m.Invert_Full();
    return m;
}

// Fills the record of a spot or point light in dependent steps: the bounds and the nearest depth u
// come first, because the shadow range test reads both, and the lightmap rule at the end reads the
// shadow result. The later steps may clear onScreen and the rectangle again, but the record keeps
// its place in the list and is still counted by the caller in the group it was added to.
void SetupActiveLocalLight(const LightCullingInput& input, const LocalLight& local, bool onScreen, const Rectf& rect,
                           ActiveLight& out)
{
    const Light& light = *local.light;
    out = ActiveLight();
    out.light = &light;
    out.onScreen = onScreen;
    out.offScreen = !onScreen;
    out.screenRect = rect;
    out.fade = local.fade;
    out.lightmapUse = GetLightmapUse(light);
    out.cullingMask = light.GetCullingMask();
    out.hasCookie = light.GetCookie() != nullptr;
    out.renderMode = light.GetRenderMode();
    out.lightType = light.GetType();

    const float eyeDistance = -Dot(input.viewDir, input.eyePos);
    // Depth of the sphere's centre along the view direction, measured from the eye; negative when
    // it lies behind the camera.
    const float o = Dot(input.viewDir, local.center) + eyeDistance;
    const float f = local.radius;
    float u;
    if (light.GetType() == kLightPoint)
    {
        out.bounds = AABB(local.center, Vector3f(f, f, f));
        // The plane tests use the enlarged radius, while u uses the real one. With a centre at
        // depth 50 and radius 10 the light counts as reaching from 37.3 to 62.7, so a far plane at
        // 61 is touched although the sphere ends at 60.
        out.touchesNearPlane = input.nearPlane * 1.001F >= o - kPlaneTouchScale * f;
        out.touchesFarPlane = input.farPlane * 0.999F <= o + kPlaneTouchScale * f;
        u = o - f;
    }
    else
    {
        SpotLightBounds cone;
        // The cone's points give a tighter depth range than the sphere around the tip, so the
        // plane tests below need no enlarged radius.
        CalculateSpotLightBounds(light.GetRange(), light.GetCotanHalfSpotAngle(), LightToWorldNoScale(light), cone);
        MinMaxAABB box;
        float nearest = std::numeric_limits<float>::infinity();
        float farthest = -std::numeric_limits<float>::infinity();
        for (const Vector3f& p : cone.points)
        {
            const float depth = Dot(input.viewDir, p) + eyeDistance;
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
            box.Encapsulate(p);
        }
        out.touchesNearPlane = input.nearPlane * 1.001F >= nearest;
        out.touchesFarPlane = farthest >= input.farPlane * 0.999F;
        // Both values are near limits for the volume, so the larger one is the better estimate. A
        // cone at depth 50 with radius 20 that points away from the camera has a sphere starting
        // at 30, but its nearest point is at 50, so u is 50.
        u = std::max(o - f, nearest);
        // The bounding sphere can reach the view while the cone itself starts beyond the far
        // plane; such a light keeps its record but loses its rectangle.
        if (u > input.farPlane)
        {
            out.onScreen = false;
            out.screenRect = Rectf(0.0F, 0.0F, 0.0F, 0.0F);
        }
        out.bounds = AABB(box);
    }

    if (u >= input.shadowDistance)
        out.inShadowRange = false;
    else
    {
        // A light around the camera can have a negative u and so pass the test above even with a
        // shadow distance of 0. Requiring the shadow distance to exceed the near plane rules that
        // case out.
        out.inShadowRange = input.shadowDistance > input.nearPlane;
        const ShadowCullData* shadow = input.shadowCullData;
        if (out.inShadowRange && shadow != nullptr && shadow->useSphereCulling)
            out.inShadowRange = Magnitude(local.center - shadow->shadowCullCenter) <= f + shadow->shadowCullRadius &&
                                IsObjectWithinShadowRange(*shadow, out.bounds);
    }
    // Beyond the shadow distance an automatic light is left to the lightmaps.
    if (out.lightmapUse == kLightmappingAuto && !out.inShadowRange)
    {
        out.onScreen = false;
        out.screenRect = Rectf(0.0F, 0.0F, 0.0F, 0.0F);
    }
}
} // namespace

// Builds the light's volume as a list of polygons, clips it just past the near plane and projects
// what remains. The rectangle is written even when the result is false, so the result must be
// checked before rect is used.
bool CalculateLightScreenBounds(const LightCullingInput& input, const Light& light, const Matrix4x4f& lightToWorld,
                                Rectf& rect)
{
    // Sized for the larger case, a box of six faces with four corners each. A spot light takes 16
    // points in five faces.
    Vector3f points[24];
    unsigned char counts[6];
    unsigned char faces = 0;
    const float range = light.GetRange();
    if (light.GetType() == kLightSpot)
    {
        SpotLightBounds cone;
        CalculateSpotLightBounds(range, light.GetCotanHalfSpotAngle(), lightToWorld, cone);
        int n = 0;
        // Points 1 to 4 are the corners of the cone's base and point 0 is its tip.
        for (int i = 1; i <= 4; ++i)
            points[n++] = cone[i];
        counts[faces++] = 4;
        for (int i = 1; i <= 4; ++i)
        {
            points[n++] = cone[0];
            points[n++] = cone[i];
            // Wraps around the base: side 1 uses corners 1 and 2, and side 4 uses corners 4 and 1.
            points[n++] = cone[i % 4 + 1];
            counts[faces++] = 3;
        }
    }
    else
    {
        // A point light takes only the position from the matrix; its box stays aligned with the
        // world axes.
        const Vector3f c = lightToWorld.GetPosition();
        Vector3f corner[8];
        for (int i = 0; i < 8; ++i)
            corner[i] = c + Vector3f((i & 1) ? range : -range, (i & 2) ? range : -range, (i & 4) ? range : -range);
        // The bits of a corner's number choose its side on x, y and z, so corner 5 is +x, -y, +z.
        // Neighbours in a row differ in one bit, which walks around the face's edge; the order 0,
        // 1, 2, 3 would cross the face.
        static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        int n = 0;
        for (const auto& face : kFaces)
        {
            for (int k : face)
                points[n++] = corner[k];
            counts[faces++] = 4;
        }
    }
    // The near plane, pushed forward a little more for larger and farther lights.
    const Vector3f p = input.eyePos + input.viewDir * input.projectionNear;
    const float g = Dot(p, input.viewDir);
    // g is measured along the view direction from the world origin, so the push also grows with
    // the camera's own coordinates. With g = 100 and a range of 50 the plane moves forward by
    // 0.015.
    const Plane clip(input.viewDir, -g - 0.0001F * (range + std::fabs(g)));
    MinMaxAABB box;
    CalcHullBounds(points, counts, faces, clip, input.worldToClip, box);
    // Maps clip coordinates from -1..1 to 0..1: a box from -0.5 to 0.5 in x gives x = 0.25 and
    // width = 0.5.
    rect = Rectf((box.m_Min.x + 1.0F) * 0.5F, (box.m_Min.y + 1.0F) * 0.5F, (box.m_Max.x - box.m_Min.x) * 0.5F,
                 (box.m_Max.y - box.m_Min.y) * 0.5F);
    // A volume that is clipped away completely leaves the box empty, with its minimum above its
    // maximum on both axes. Extent on one axis is enough here; the caller drops rectangles that
    // are too thin.
    return box.m_Min.x < box.m_Max.x || box.m_Min.y < box.m_Max.y;
}

void FindAndCullActiveLights(const LightCullingInput& input, LightManager& manager, ActiveLights& out)
{
    // Cleared before anything else, so the early return below leaves an empty list with zero
    // counts.
    out.Clear();
    LightManager::Lights& lights = manager.GetAllLights();
    const size_t lightCount = lights.size();
    // The lists are reserved by the first light they take: a camera whose culling mask holds no
    // light (a UI camera beside a lit scene) builds none and is done after the walk.
    dynamic_array<const Light*> directional(kMemTempAlloc);
    dynamic_array<LocalLight> local(kMemTempAlloc);
    for (LightManager::Lights::Node* node = lights.begin(); node != lights.end(); node = node->GetNext())
    {
        const Light& light = *node->GetData();
        const int type = light.GetType();
        // The baked-only mode counts only together with the baked flag, so a baked-only light that
        // has not been baked yet still gets a record.
        if (type == kLightArea ||
            (light.GetActuallyLightmapped() && light.GetLightmappingMode() == kLightmappingBakedOnly) ||
            (light.GetCullingMask() & input.cullingMask) == 0 || light.GetIntensity() < kMinLightIntensity ||
            !light.IsValidToRender())
            continue;
        if (type == kLightDirectional)
        {
            directional.reserve(lightCount);
            directional.push_back(&light);
        }
        else if (type == kLightSpot || type == kLightPoint)
        {
            // For a spot light this is the distance from the tip to the rim of the base: a range
            // of 10 with a 120 degree angle gives a radius of 20.
            const float radius =
                type == kLightSpot ? light.GetRange() * light.GetInvCosHalfSpotAngle() : light.GetRange();
            local.reserve(lightCount);
            local.push_back(LocalLight{&light, light.GetWorldPosition(), radius, 1.0F});
        }
        else
            DebugStringToFile("Unsupported light type", 0, "", __LINE__, kError, light.GetInstanceID());
    }
    if (directional.empty() && local.empty())
        return;
    // A light makes at most one record, so this room is enough for all the groups appended below.
    out.lights.reserve(lightCount);

    // Visible spheres keep fade 1; those just outside one plane fade out over one radius.
    dynamic_array<LocalLight> visible(kMemTempAlloc);
    dynamic_array<LocalLight> outside(kMemTempAlloc);
    visible.reserve(local.size());
    outside.reserve(local.size());
    for (const LocalLight& l : local)
    {
        const float d = PointDistanceToFrustum(Vector4f(l.center.x, l.center.y, l.center.z, l.radius),
                                               input.cullingPlanes, input.cullingPlaneCount);
        if (l.radius > d)
            visible.push_back(l);
        else if (d < 2.0F * l.radius)
        {
            LocalLight faded = l;
            // With radius 10, a distance of 15 gives fade 0.5, and a light at 20 or more is
            // dropped. A zero radius cannot get here, as no distance is both at least 0 and below
            // 0, so the division is sound.
            faded.fade = 1.0F - (d - l.radius) / l.radius;
            outside.push_back(faded);
        }
    }

    // Through the occlusion data: a visible light whose box the camera's query cannot see, or
    // that touches rooms none of which the camera reached, is dropped. Lights kept just outside
    // the view are not tested.
    if (input.occlusion != nullptr && !visible.empty())
    {
        dynamic_array<float> spheres(kMemTempAlloc);
        dynamic_array<int> indices(kMemTempAlloc);
        spheres.reserve(visible.size() * 4);
        indices.reserve(visible.size());
        for (const LocalLight& l : visible)
        {
            const float min[3] = {l.center.x - l.radius, l.center.y - l.radius, l.center.z - l.radius};
            const float max[3] = {l.center.x + l.radius, l.center.y + l.radius, l.center.z + l.radius};
            // The index is taken before the sphere is added: with two lights stored there are 8
            // floats, so the third gets index 2. Spheres are stored even for lights that fail the
            // box test, which keeps the indices in step with the visible list.
            if (input.occlusion->testAABBVisibility(min, max))
                indices.push_back(static_cast<int>(spheres.size() / 4));
            for (const float value : {l.center.x, l.center.y, l.center.z, l.radius})
                spheres.push_back(value);
        }
        // The list works on the memory of the indices array, so the surviving entries are read
        // back from there, up to the list's new size.
        Umbra::IndexList list(indices.data(), static_cast<int>(indices.size()));
        list.setSize(static_cast<int>(indices.size()));
        Umbra::QueryLocalLights(*input.occlusion, spheres.data(), list);
        // Moves the survivors to the front in place. This depends on the indices still rising as
        // they were filled; otherwise a slot could be overwritten before it is read.
        size_t kept = 0;
        for (int i = 0; i < list.getSize(); ++i)
            visible[kept++] = visible[static_cast<size_t>(indices[i])];
        visible.resize_uninitialized(kept);
    }

    // The main light: the most important directional light, the first one on ties.
    int mainIndex = -1;
    float best = 0.0F;
    for (size_t i = 0; i < directional.size(); ++i)
    {
        const float importance = GetMainLightImportance(*directional[i]);
        if (importance > best)
        {
            best = importance;
            mainIndex = static_cast<int>(i);
        }
    }
    if (mainIndex >= 0)
    {
        out.lights.emplace_back();
        SetupActiveDirectionalLight(*directional[mainIndex], out.lights.back());
    }
    out.mainLightFirst = mainIndex >= 0;
    // With no main light mainIndex is -1, which matches no position, so all directional lights are
    // added here in the manager's order.
    for (size_t i = 0; i < directional.size(); ++i)
        if (static_cast<int>(i) != mainIndex)
        {
            out.lights.emplace_back();
            SetupActiveDirectionalLight(*directional[i], out.lights.back());
        }
    // Must be taken before spot and point lights are added, since CullPerObjectLights treats the
    // records below this count as directional.
    out.directionalCount = static_cast<int>(out.lights.size());

    // On-screen spot lights, then point lights; those without a rectangle move off screen.
    dynamic_array<LocalLight> offScreen(kMemTempAlloc);
    offScreen.reserve(local.size());
    // Spot lights go before point lights to keep the record order; the off-screen loop below does
    // the same.
    for (const int type : {int(kLightSpot), int(kLightPoint)})
    {
        int count = 0;
        for (const LocalLight& l : visible)
        {
            if (l.light->GetType() != type)
                continue;
            Rectf rect;
            if (!CalculateLightScreenBounds(input, *l.light, LightToWorldNoScale(*l.light), rect))
            {
                // The sphere reached the view but the volume has nothing in front of the clip
                // plane. The light is kept as off screen with fade 1.
                offScreen.push_back(l);
                continue;
            }
            // A light with a rectangle this thin gets no record at all, not even an off-screen
            // one.
            if (rect.width <= kMinScreenRectSize || rect.height <= kMinScreenRectSize)
                continue;
            out.lights.emplace_back();
            SetupActiveLocalLight(input, l, true, rect, out.lights.back());
            ++count;
        }
        (type == kLightSpot ? out.spotCount : out.pointCount) = count;
    }
    for (const LocalLight& l : outside)
        offScreen.push_back(l);

    for (const int type : {int(kLightSpot), int(kLightPoint)})
    {
        int count = 0;
        // The lights found outside the frustum come after the visible ones without a rectangle;
        // within each group the manager's order holds.
        for (const LocalLight& l : offScreen)
        {
            if (l.light->GetType() != type)
                continue;
            out.lights.emplace_back();
            SetupActiveLocalLight(input, l, false, Rectf(0.0F, 0.0F, 0.0F, 0.0F), out.lights.back());
            ++count;
        }
        (type == kLightSpot ? out.offScreenSpotCount : out.offScreenPointCount) = count;
    }
}

// ---- Per-object light lists ----------------------------------------------------------------------

namespace
{
bool IsCulledByLightmapOrLayer(const ActiveLight& record, uint32_t layerMask, bool lightmapped, bool dualLightmaps)
{
    // A lightmapped renderer skips automatic lights, whose records carry this use only once baked,
    // unless dual lightmaps are in use.
    if (lightmapped && record.lightmapUse == kLightmappingAuto && !dualLightmaps)
        return true;
    return (record.cullingMask & layerMask) == 0;
}

// Runs the cheap tests first, then checks the renderer's local box against the light's frustum.
// Working in the renderer's space keeps the box tight when the renderer is rotated, where its
// world box would grow.
bool IsSpotLightCulled(const ActiveLight& record, uint32_t layerMask, bool lightmapped, bool dualLightmaps,
                       const AABB& worldBounds, const AABB& localBounds, const Matrix4x4f& worldMatrix)
{
    if (IsCulledByLightmapOrLayer(record, layerMask, lightmapped, dualLightmaps) ||
        !IntersectAABBAABB(worldBounds, record.bounds))
        return true;
    const Light& light = *record.light;
    Matrix4x4f projection;
    // The near distance follows the range but stays above zero: a range of 100 gives 0.001, while
    // a range of 5 is held at 0.0001.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(light.GetRange() * 0.00001F, 0.0001F),
                                   light.GetRange());
    Matrix4x4f flip;
    // The light shines along its positive z axis, while the projection looks along negative z, so
    // z is mirrored between the two.
    flip.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
    // Read from right to left, this goes from the renderer's space to the world, to the light and
    // into its clip space, so the planes taken from it lie in the renderer's space, where
    // localBounds is given.
    const Matrix4x4f clip = projection * flip * light.GetWorldToLocalMatrix() * worldMatrix;
    Plane planes[6];
    ExtractProjectionPlanes(clip, planes);
    return !IntersectAABBFrustumFull(localBounds, planes);
}

bool IsPointLightCulled(const ActiveLight& record, uint32_t layerMask, bool lightmapped, bool dualLightmaps,
                        const AABB& worldBounds, const AABB& localBounds, const Matrix4x4f& worldMatrix, float invScale,
                        int rendererType)
{
    if (IsCulledByLightmapOrLayer(record, layerMask, lightmapped, dualLightmaps) ||
        !IntersectAABBAABB(worldBounds, record.bounds))
        return true;
    // For sprites the overlap of the world boxes is the final answer.
    if (rendererType == kRendererSprite)
        return false;
    const Light& light = *record.light;
    const Vector3f offset = light.GetWorldPosition() - worldMatrix.GetPosition();
    // The axes carry the renderer's scale, and so does the offset, hence the inverse scale
    // squared. At scale 2 with the renderer at the origin, a light at x = 6 gives 12 * 0.25 = 3,
    // and a range of 4 becomes a radius of 2. One scale is assumed for the three axes.
    const Vector3f local = Vector3f(Dot(offset, worldMatrix.GetAxisX()), Dot(offset, worldMatrix.GetAxisY()),
                                    Dot(offset, worldMatrix.GetAxisZ())) *
                           (invScale * invScale);
    return !IntersectAABBSphere(localBounds, Sphere(local, light.GetRange() * invScale));
}
} // namespace

// Walks all records, off-screen ones included, and adds to out without clearing it, so what the
// caller already stored there remains.
void CullPerObjectLights(const ActiveLights& lights, const AABB& worldBounds, const AABB& localBounds,
                         const Matrix4x4f& worldMatrix, float invScale, int rendererType, uint32_t layerMask,
                         bool lightmapped, bool dualLightmaps, dynamic_array<unsigned>& out)
{
    const unsigned total = static_cast<unsigned>(lights.lights.size());
    for (unsigned i = 0; i < total; ++i)
    {
        const ActiveLight& record = lights.lights[i];
        bool culled;
        if (i < static_cast<unsigned>(lights.directionalCount))
            culled = IsCulledByLightmapOrLayer(record, layerMask, lightmapped, dualLightmaps);
        else if (record.lightType == kLightSpot)
            culled =
                IsSpotLightCulled(record, layerMask, lightmapped, dualLightmaps, worldBounds, localBounds, worldMatrix);
        else
            culled = IsPointLightCulled(record, layerMask, lightmapped, dualLightmaps, worldBounds, localBounds,
                                        worldMatrix, invScale, rendererType);
        if (!culled)
            out.push_back(i);
    }
}

// ---- Scissor -------------------------------------------------------------------------------------

void SetLightScissorRect(const Rectf& lightRect, const Rectf& viewport, bool viewportAtOrigin, GfxDevice& device)
{
    // Fractions become pixels relative to the viewport. In a viewport 800 wide at x = 100, a
    // rectangle with x = 0.25 and width 0.5 becomes 200 and 400, and the offset moves it to 300.
    Rectf pixels(lightRect.x * viewport.width, lightRect.y * viewport.height, lightRect.width * viewport.width,
                 lightRect.height * viewport.height);
    if (!viewportAtOrigin)
    {
        pixels.x += viewport.x;
        pixels.y += viewport.y;
    }
    int rect[4];
    RectfToViewport(pixels, rect);
    // Done last, because it works on the finished whole-pixel rectangle with the viewport offset
    // included.
    FlipScreenRectIfNeeded(device, rect);
    device.SetScissorRect(rect[0], rect[1], rect[2], rect[3]);
}

// Reads oldRect only when the scissor was enabled before. The rectangle goes to the device
// unflipped, so it must already be in the form that SetScissorRect takes.
void ClearScissorRect(bool wasEnabled, const int oldRect[4], GfxDevice& device)
{
    if (wasEnabled)
        device.SetScissorRect(oldRect[0], oldRect[1], oldRect[2], oldRect[3]);
    else
        device.DisableScissor();
}
