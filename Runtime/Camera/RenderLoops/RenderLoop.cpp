/*
 * Turns one camera's culled renderers into an entry per material slot and draws the frame from
 * those entries. DoRenderLoop prepares the context, fills the two lists, then draws opaque
 * objects, the skybox, the mid-frame image filters and transparent objects in that order, calling
 * the path functions held in one global table. The deferred path also yields depth textures, which
 * the forward objects drawn after it are added to. Entries and context point into the cull
 * results, so they hold good only while those results do. Textures lent during the frame stay with
 * the loop until CleanupAfterRenderLoop, which DoRenderLoop does not call itself.
 */
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

#include <algorithm> // std::min
#include <cmath>     // std::isfinite

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h" // grab textures of the frame
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h" // RectfToViewport
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/DepthTextures.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// One table shared by every render loop. Its slots are null until SetRenderLoopPaths fills them,
// so each use tests its slot first.
RenderLoopPaths gPaths;

// Sort modes of the camera: 0 by projection, 1 perspective (distance), 2 orthographic (view depth).
constexpr int kSortModePerspective = 1;
constexpr int kSortModeOrthographic = 2;

// Restores the device's wireframe state when the frame's draw ends, also by an exception.
class WireframeScope
{
public:
    // The state is read here, so the scope must be built before anything in the frame changes
    // wireframe.
    explicit WireframeScope(GfxDevice& device) : m_Device(device), m_Wireframe(device.GetWireframe()) {}
    ~WireframeScope() { m_Device.SetWireframe(m_Wireframe); }
    WireframeScope(const WireframeScope&) = delete;
    WireframeScope& operator=(const WireframeScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Wireframe;
};

// One entry per visible renderer and material slot, in node order, split by queue.
void AddRenderObjects(RenderLoop& loop, CullResults& results)
{
    const RenderLoopContext& context = loop.context;
    const ShaderReplaceData& replace = results.shaderReplaceData;
    const Matrix4x4f& worldToCamera = context.worldToCamera;
    // Taken by reference because each entry keeps the node's address: the node array must not grow
    // or move while the lists are in use.
    for (VisibleNode& node : results.nodes)
    {
        // A zero scale (or NaN) gives an inverse scale whose exponent bits are all ones.
        if (!std::isfinite(node.invScale))
            continue;
        BaseRenderer& renderer = *node.renderer;
        const Vector3f center = node.worldAABB.GetCenter();
        // Only the third row of the view matrix is needed for the camera-space z of the box
        // centre. It is negative in front of the camera, hence the negation for distanceAlongView
        // below.
        const float viewZ = worldToCamera.Get(2, 0) * center.x + worldToCamera.Get(2, 1) * center.y +
                            worldToCamera.Get(2, 2) * center.z + worldToCamera.Get(2, 3);
        // Both measures grow towards the camera. Centres 3 and 5 units straight ahead give -3 and
        // -5 along the view axis, or -9 and -25 as negated squares, so the larger value is the
        // nearer object either way.
        float distance = context.sortOrthographic ? viewZ : -SqrMagnitude(center - context.cameraPosition);
        // Subtracting makes a positive fudge push the object back in the order: -9 with a fudge of
        // 2 sorts as -11. distanceAlongView is left without it and keeps the real depth.
        distance -= renderer.GetSortingFudge();
        const int materialCount = renderer.GetMaterialCount();
        const uint32_t staticBatchIndex = static_cast<uint32_t>(renderer.GetStaticBatchIndex());
        const uint16_t lightmapIndex = static_cast<uint16_t>(renderer.GetLightmapIndex());
        for (int slot = 0; slot < materialCount; ++slot)
        {
            Material* material = renderer.ResolveMaterial(slot);
            if (material == nullptr)
                material = Material::GetDefault();
            Shader* shader = nullptr;
            int subShader = -1, queue = 0;
            // A slot the replacement data rules out is skipped on its own; the renderer's other
            // slots are still tried.
            if (!ResolveRenderObjectShader(*material, replace, shader, subShader, queue))
                continue;
            // Queue 2500 is the last opaque one and 2501 the first transparent one. This split has
            // to agree with the half-open queue ranges set in DrawOpaque and DrawTransparent,
            // which meet at 2501.
            RenderObjectList& list = queue > kQueueOpaqueLast ? loop.transparentObjects : loop.opaqueObjects;
            RenderObjectData& entry = list.emplace_back();
            entry.material = material;
            entry.queueIndex = static_cast<int16_t>(queue);
            entry.subsetIndex = static_cast<int16_t>(renderer.GetSubsetIndex(slot));
            entry.subShaderIndex = static_cast<int16_t>(subShader);
            entry.sourceMaterialIndex = static_cast<int16_t>(slot);
            entry.lightmapIndex = lightmapIndex;
            entry.distanceSortPriority = static_cast<uint16_t>(renderer.GetDistanceSortPriority());
            entry.staticBatchIndex = staticBatchIndex;
            entry.distance = distance;
            entry.distanceAlongView = -viewZ;
            entry.visibleNode = &node;
            entry.shader = shader;
            entry.globalLayeringData = renderer.GetGlobalLayeringData();
        }
    }
}

// The camera's visible lights, which every path lights its objects with.
ActiveLights* LightsOf(RenderLoopContext& context)
{
    // The pointer leads into the cull results, so it is valid only inside DoRenderLoop; outside it
    // the context holds no results and this gives null.
    return context.cullResults != nullptr ? &context.cullResults->activeLights : nullptr;
}

// The deferred path's depth textures, which the forward objects drawn after it join.
struct DeferredDepth
{
    // Both textures stay null on the forward and vertex-lit paths, since only the deferred branch
    // of DrawOpaque fills them.
    RenderTexture* depth = nullptr;
    RenderTexture* depthNormals = nullptr;
    bool resolved = false;
};

// Draws the opaque list with the loop of the given path. The deferred path works in two steps:
// what its loop cannot draw comes back in leftovers, which are drawn forward with the same screen
// shadow texture and then added to the depth textures. Any path other than 1 and 2 is treated as
// vertex lit.
void DrawOpaque(RenderLoop& loop, int path, bool linear, DeferredDepth& out)
{
    RenderLoopContext& context = loop.context;
    ActiveLights* lights = LightsOf(context);
    context.renderQueueStart = 0;
    context.renderQueueEnd = kQueueOpaqueEnd;
    if (path == 2)
    {
        RenderObjectList leftovers(kMemTempAlloc);
        RenderTexture* screenShadow = nullptr;
        if (gPaths.prePass != nullptr)
            gPaths.prePass(context, loop.opaqueObjects, leftovers, out.depth, out.depthNormals, screenShadow, lights,
                           linear, &out.resolved);
        if (!leftovers.empty() && gPaths.forwardShader != nullptr)
        {
            // No clear is requested here, because it would wipe the deferred result that the
            // leftovers are drawn over.
            gPaths.forwardShader(context, leftovers, true, true, screenShadow, lights, linear, false);
            UpdateCameraDepthTextures(*context.camera, out.depth, out.depthNormals, leftovers, out.resolved, true,
                                      true);
        }
        return;
    }
    const bool forward = path == 1;
    if (forward && gPaths.forwardShader != nullptr)
        gPaths.forwardShader(context, loop.opaqueObjects, true, false, nullptr, lights, linear, true);
    else if (!forward && gPaths.forwardVertex != nullptr)
        gPaths.forwardVertex(context, loop.opaqueObjects, true, lights, linear, true);
    else
        // Without the path's loop nothing is drawn, but the camera still clears where that loop
        // would have.
        context.camera->ClearNoSkybox(false);
}

// Paths 1 and 2 share the forward loop here, as the deferred slot is used for opaque objects only.
// No clear is requested, because the opaque geometry and skybox already in the target must stay.
void DrawTransparent(RenderLoop& loop, int path, bool linear)
{
    RenderLoopContext& context = loop.context;
    ActiveLights* lights = LightsOf(context);
    context.renderQueueStart = kQueueOpaqueEnd;
    context.renderQueueEnd = kQueueTransparentEnd;
    if (path == 0)
    {
        if (gPaths.forwardVertex != nullptr)
            gPaths.forwardVertex(context, loop.transparentObjects, false, lights, linear, false);
    }
    else if (gPaths.forwardShader != nullptr)
    {
        gPaths.forwardShader(context, loop.transparentObjects, false, false, nullptr, lights, linear, false);
    }
}
} // namespace

// The camera is kept by pointer and must outlive the loop. The back pointer lets a pass that
// receives only the context reach the loop, for example to lend it a temporary texture; it stays
// correct because loops cannot be copied.
RenderLoop::RenderLoop(Camera& camera) : opaqueObjects(kMemRenderer), transparentObjects(kMemRenderer)
{
    context.camera = &camera;
    context.renderLoop = this;
}

// Has to run before AddRenderObjects, which reads the view matrix, camera position and sort choice
// set here and appends to the lists without emptying them.
void RenderLoop::PrepareFrame(bool skipCameraRenderables, bool renderingShaderReplace)
{
    Camera& camera = *context.camera;
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    const Rectf rect = camera.GetRenderRectangle();
    context.cameraViewport[0] = rect.x;
    context.cameraViewport[1] = rect.y;
    context.cameraViewport[2] = rect.width;
    context.cameraViewport[3] = rect.height;
    context.cameraPosition = camera.GetPosition();
    const int sortMode = camera.GetSortMode();
    // An explicit mode wins over the projection: mode 1 on an orthographic camera still sorts by
    // squared distance. Mode 0 follows the camera's projection.
    context.sortOrthographic =
        sortMode == kSortModeOrthographic || (sortMode != kSortModePerspective && camera.GetOrthographic());
    context.skipCameraRenderables = skipCameraRenderables;
    context.renderingShaderReplace = renderingShaderReplace;
    opaqueObjects.resize_uninitialized(0);
    transparentObjects.resize_uninitialized(0);
    // Only the count is reset and nothing is released, so CleanupAfterRenderLoop must have run for
    // the previous frame; a texture still held would otherwise not be given back.
    tempBufferCount = 0;
}

// The caller owns the result and ends it with DeleteRenderLoop.
RenderLoop* CreateRenderLoop(Camera& camera)
{
    return new RenderLoop(camera);
}

ImageFilters& GetRenderLoopImageFilters(RenderLoop& loop)
{
    return loop.imageFilters;
}

// Works out where the filter chain reads from and writes to. A chain with no filters never grabs
// the screen, but DoRender is still called for it.
void RenderImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque)
{
    Camera& camera = *loop.context.camera;
    ImageFilters& filters = loop.imageFilters;
    const bool needsRT = camera.CalculateNeedsToRenderIntoRT();
    const bool empty = filters.IsEmpty();
    const bool screen = !empty && camera.GetUsesScreenForCompositing(needsRT);
    if (screen)
    {
        RenderTexture* grab = nullptr;
        // Mid-frame, the grab texture is asked for only when some filter runs after the opaque
        // geometry. A null texture in either case means no copy is made.
        if (afterOpaque)
            grab = !filters.GetAfterOpaqueFilters().empty() ? filters.GetTargetBeforeOpaque() : nullptr;
        else
            grab = filters.GetTargetAfterOpaque(needsRT, true);
        if (grab != nullptr)
        {
            GetGfxDevice().IgnoreNextUnresolveOnCurrentRenderTarget();
            int viewport[4];
            RectfToViewport(camera.GetCameraRect(false), viewport);
            // The copy starts at the camera's own viewport corner and is limited to the smaller of
            // texture and viewport: with a texture 1024 wide and a viewport 800 wide, 800 columns
            // are copied.
            grab->GrabPixels(viewport[0], viewport[1], std::min(grab->GetWidth(), viewport[2]),
                             std::min(grab->GetHeight(), viewport[3]));
            grab->CorrectVerticalTexelSize(false);
        }
    }
    filters.DoRender(target, needsRT, afterOpaque, screen, camera.GetUsingHDR());
    // The transparent objects draw into the chain's after-opaque target. Without prepared targets
    // the camera keeps drawing into its own (its texture must not be forgotten for the rest of
    // the frame).
    if (afterOpaque && !screen)
        if (RenderTexture* next = filters.GetTargetAfterOpaque(needsRT, false))
            camera.SetCurrentTargetTexture(next);
}

void DeleteRenderLoop(RenderLoop* loop)
{
    delete loop;
}

const RenderLoopPaths& GetRenderLoopPaths()
{
    return gPaths;
}

// Replaces the whole table. To install one path and keep the others, start from a copy of
// GetRenderLoopPaths and change the one slot.
void SetRenderLoopPaths(const RenderLoopPaths& paths)
{
    gPaths = paths;
}

void DoRenderLoop(RenderLoop& loop, int path, CullResults& results, bool skipCameraRenderables)
{
    RenderLoopContext& context = loop.context;
    // The results are borrowed for this call; both pointers are cleared at the end so that later
    // code does not reach culling data of a finished frame.
    context.cullResults = &results;
    context.shadowCullData = results.shadowCullData;
    GfxDevice& device = GetGfxDevice();
    {
        WireframeScope wireframe(device);
        const ShaderReplaceData& replace = results.shaderReplaceData;
        loop.PrepareFrame(skipCameraRenderables, replace.replacementShader != nullptr);
        AddRenderObjects(loop, results);

        const bool linear = GetActiveColorSpace() == kLinearColorSpace;
        DeferredDepth deferredDepth;
        DrawOpaque(loop, path, linear, deferredDepth);
        device.SetSRGBWrite(linear);
        // The skybox comes after the opaque objects, so it need only show where they left the
        // background, and before the transparent ones, which blend over it. sRGB writing is
        // switched on for it only in linear colour space and is off again before the filters run.
        context.camera->RenderSkybox();
        device.SetSRGBWrite(false);
        RenderImageFilters(loop, context.camera->GetTargetTexture(), true);
        DrawTransparent(loop, path, linear);
        UpdateCameraDepthTextures(*context.camera, deferredDepth.depth, deferredDepth.depthNormals,
                                  loop.transparentObjects, deferredDepth.resolved, false, false);
    }
    context.cullResults = nullptr;
    context.shadowCullData = nullptr;
}

// On a false return the outputs are only partly set, with queue untouched, so the caller must not
// use them.
bool ResolveRenderObjectShader(Material& material, const ShaderReplaceData& replace, Shader*& shader,
                               int& subShaderIndex, int& queue)
{
    Shader* materialShader = material.GetShader();
    const Fennic::IntShader* materialForm = materialShader != nullptr ? materialShader->GetShaderLabShader() : nullptr;
    subShaderIndex = -1;
    shader = materialShader;
    if (replace.replacementShader != nullptr)
    {
        shader = replace.replacementShader;
        subShaderIndex = 0;
        if (replace.replacementTagSet)
        {
            // The tag is read from the material's own shader, and its value then selects the
            // replacement sub-shader carrying the same value. A material without a shader counts
            // as lacking the tag.
            const int value = materialForm != nullptr ? materialForm->GetTag(replace.replacementTagID, true) : -1;
            if (value == -1)
                return false;
            subShaderIndex = replace.replacementShader->GetSubShaderWithTagValue(replace.replacementTagID, value);
            if (subShaderIndex == -1)
                return false;
        }
    }
    // Any custom queue from 0 up wins, even under replacement: a material set to 3000 lands in the
    // transparent list whatever the replacement shader declares.
    if (material.GetCustomRenderQueue() >= 0)
    {
        queue = material.GetCustomRenderQueue();
    }
    else if (replace.replacementShader != nullptr)
    {
        const Fennic::IntShader* form = replace.replacementShader->GetShaderLabShader();
        // Uses the sub-shader chosen above, so it must come after that choice. Replacement can
        // therefore move an object from one list to the other.
        queue = form != nullptr ? form->GetRenderQueue(subShaderIndex) : Fennic::IntShader::kDefaultRenderQueue;
    }
    else
    {
        queue = materialForm != nullptr ? materialForm->GetRenderQueue() : Fennic::IntShader::kDefaultRenderQueue;
    }
    return true;
}

// The loop takes over returning the texture, so the caller must not release it as well. When all
// slots are taken the texture is already back in the pool on return and must not be used further.
void AddRenderLoopTempBuffer(RenderLoop* loop, RenderTexture* texture)
{
    if (loop->tempBufferCount >= RenderLoop::kMaxTempBuffers)
    {
        // The loop keeps no more: the texture goes back to the pool now rather than stay lent for
        // good.
        DebugStringToFile("A render loop holds at most 8 temporary render textures per frame; the extra one was "
                          "released at once",
                          0, __FILE__, __LINE__, kError);
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(texture);
        return;
    }
    loop->tempBuffers[loop->tempBufferCount++] = texture;
}

// Call this once the frame's passes are done with the lent textures. The slots are emptied even
// when there is no pool, and a repeated call finds no texture to release twice.
void CleanupAfterRenderLoop(RenderLoop& loop)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    for (int i = 0; i < loop.tempBufferCount; ++i)
    {
        if (pool != nullptr)
            pool->ReleaseTempBuffer(loop.tempBuffers[i]);
        loop.tempBuffers[i] = nullptr;
    }
    loop.tempBufferCount = 0;
    Fennic::Pass::ClearGrabPassFrameState();
}
