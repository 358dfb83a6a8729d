#pragma once
// A camera's visible lights: the records light culling makes once per camera (directional lights
// with the main light first, on-screen spot and point lights with their screen rectangles, then
// the spot and point lights just outside the view with a fade), the per-renderer light lists
// taken from them, and the scissor helpers the forward loop uses around additive lights.
#include <cstdint>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class GfxDevice;
class Light;
class LightManager;
namespace Umbra
{
class OcclusionBuffer;
}

struct ActiveLight
{
    const Light* light = nullptr;
    void* shadowEntry = nullptr; // the camera's shadowed-light entry, set by scene culling
    bool inShadowRange = false;  // the volume lies within the camera's shadow range
    bool onScreen = false;       // the light has a usable screen rectangle
    int lightmapUse = 0;         // 2 area; the lightmapping mode when baked; else 0
    uint32_t cullingMask = 0;
    bool touchesNearPlane = false;
    bool touchesFarPlane = false;
    AABB bounds;      // world bounds of the light's volume
    Rectf screenRect; // fractions of the viewport
    bool hasCookie = false;
    int renderMode = 0;
    int lightType = 0;
    bool offScreen = false; // kept although its volume lies outside the view
    float fade = 1.0F;      // visibility fade, 1 = full
};

// The records lie in this order: directional, on-screen spot, on-screen point, off-screen spot,
// off-screen point.
struct ActiveLights
{
    dynamic_array<ActiveLight> lights;
    bool mainLightFirst = false;
    int directionalCount = 0;
    int spotCount = 0;
    int pointCount = 0;
    int offScreenSpotCount = 0;
    int offScreenPointCount = 0;

    void Clear()
    {
        lights.clear();
        mainLightFirst = false;
        directionalCount = spotCount = pointCount = offScreenSpotCount = offScreenPointCount = 0;
    }
};

// The lightmapping use a record of this light carries: 2 for an area light, the lightmapping mode
// when the light was baked, else 0.
int GetLightmapUse(const Light& light);
// The importance of a directional light in the choice of the main light (0 for lights that can
// never be main).
float GetMainLightImportance(const Light& light);
// Fills the record of a directional light.
void SetupActiveDirectionalLight(const Light& light, ActiveLight& out);

// What light culling reads of the camera: its culling planes and mask, and the shadow culling
// record's view (position, direction, world-to-clip matrix, projection near distance), plane
// distances and shadow range.
struct LightCullingInput
{
    const Plane* cullingPlanes = nullptr;
    int cullingPlaneCount = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    Vector3f eyePos = Vector3f(0.0F, 0.0F, 0.0F);
    Vector3f viewDir = Vector3f(0.0F, 0.0F, 1.0F);
    Matrix4x4f worldToClip;
    float projectionNear = 0.3F; // where the screen-bounds clip plane starts
    float nearPlane = 0.3F;      // the camera's plane distances
    float farPlane = 1000.0F;
    float shadowDistance = 0.0F;
    // The camera's shadow culling record, whose culling sphere (when it uses one) limits the
    // lights in shadow range.
    const struct ShadowCullData* shadowCullData = nullptr;
    // The occlusion kit's answer of the camera's portal query, when local lights are culled
    // through the occlusion data: lights in view that no reached room can see are dropped.
    const Umbra::OcclusionBuffer* occlusion = nullptr;
};

// The camera's active lights from the manager's enabled lights (the records in the order above).
void FindAndCullActiveLights(const LightCullingInput& input, LightManager& manager, ActiveLights& out);
// The light's screen rectangle in fractions of the viewport; false when nothing of the light's
// volume lies in front of the camera.
bool CalculateLightScreenBounds(const LightCullingInput& input, const Light& light, const Matrix4x4f& lightToWorld,
                                Rectf& rect);

// Appends the indices of the active lights that reach one renderer, in record order.
void CullPerObjectLights(const ActiveLights& lights, const AABB& worldBounds, const AABB& localBounds,
                         const Matrix4x4f& worldMatrix, float invScale, int rendererType, uint32_t layerMask,
                         bool lightmapped, bool dualLightmaps, dynamic_array<unsigned>& out);

// Scissors the device to a light's rectangle within the viewport (x, y, width, height in pixels).
void SetLightScissorRect(const Rectf& lightRect, const Rectf& viewport, bool viewportAtOrigin, GfxDevice& device);
// Restores the scissor state saved before SetLightScissorRect.
void ClearScissorRect(bool wasEnabled, const int oldRect[4], GfxDevice& device);
