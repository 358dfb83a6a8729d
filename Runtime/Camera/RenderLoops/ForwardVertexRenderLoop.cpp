/*
 * Draws an object list with vertex-lit shader passes, giving the device each drawn object's lights
 * as vertex lights. DoForwardVertexRenderLoop runs three stages in a fixed order: Gather picks
 * sub-shaders, collects lights and writes one entry per suitable pass, the entries are sorted, and
 * PerformRendering walks them, setting up a pass when the state changes and queueing draws in the
 * batch renderer. Entries name objects by index, so the object list and the cold data must keep
 * their order from Gather to the last draw. Camera renderables are slotted between the objects by
 * queue number.
 */
#include "Runtime/Camera/RenderLoops/ForwardVertexRenderLoop.h"

#include <algorithm> // std::sort, std::min
#include <cmath>     // std::fabs
#include <cstring>   // std::memcpy, std::memcmp

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Allocator/MemoryMacros.h" // kMemTempAlloc
#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h" // the shared pass rules
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// A vertex-light block is an int count and up to eight light pointers.
constexpr size_t kVertexLightBlockBytesPerObject = 28;
constexpr int kMaxBlockLights = 8;

// Per-object data that the sort does not read. It is kept outside the pass entries, so sorting
// moves just an index and a word of bits.
struct RODataVLit
{
    float invScale;
    float lodFade;
    // A byte offset rather than a pointer, because the light buffer may reallocate while later
    // objects append their blocks.
    uint64_t lightsOffset;
    int subShaderIndex;
};

// One (object, suitable pass): bits 0-7 the pass index, bit 16 the object's first suitable pass,
// bit 17 the object has more than one.
struct RPDataVLit
{
    int roIndex;
    // Two suitable passes 0 and 2 of one object give 0x30000 (first, multi, index 0) and 0x20002
    // (multi, index 2). The index has eight bits, so it must stay below 256 to read back intact.
    uint32_t data;
};
constexpr uint32_t kFirstPassBit = 1u << 16;
constexpr uint32_t kMultiPassBit = 1u << 17;

int PassIndex(uint32_t data)
{
    return static_cast<int>(data & 0xFF);
}
int InstanceIDOf(const Object* object)
{
    // A null object sorts as id 0, which lets the comparison run without a material.
    return object != nullptr ? object->GetInstanceID() : 0;
}

// The two sort chains; the first difference decides and the object index ends each chain.
template <bool opaque> struct RenderObjectSorter
{
    const RenderObjectList* objects;
    bool operator()(const RPDataVLit& a, const RPDataVLit& b) const
    {
        const RenderObjectData& da = (*objects)[a.roIndex];
        const RenderObjectData& db = (*objects)[b.roIndex];
        if (SortingLayerOf(da.globalLayeringData) != SortingLayerOf(db.globalLayeringData))
            return SortingLayerOf(da.globalLayeringData) < SortingLayerOf(db.globalLayeringData);
        if (SortingOrderOf(da.globalLayeringData) != SortingOrderOf(db.globalLayeringData))
            return SortingOrderOf(da.globalLayeringData) < SortingOrderOf(db.globalLayeringData);
        if (da.queueIndex != db.queueIndex)
            return da.queueIndex < db.queueIndex;
        // Transparent entries are ordered by distance before any state, since blending depends on
        // draw order; the smaller stored value comes first. Opaque entries reach distance only
        // after lightmap, batch, material and pass, so grouping by state wins there.
        if (!opaque)
        {
            if (da.distance != db.distance)
                return da.distance < db.distance;
            if (da.distanceSortPriority != db.distanceSortPriority)
                return da.distanceSortPriority < db.distanceSortPriority;
        }
        // Within one queue, opaque first passes all come before any later pass. For transparent
        // entries this applies only among equal distance and priority, so an object with a
        // distance of its own keeps its passes together.
        const bool firstA = (a.data & kFirstPassBit) != 0, firstB = (b.data & kFirstPassBit) != 0;
        if (firstA != firstB)
            return firstA;
        if (da.lightmapIndex != db.lightmapIndex)
            return da.lightmapIndex < db.lightmapIndex;
        if (da.staticBatchIndex != db.staticBatchIndex)
            return da.staticBatchIndex < db.staticBatchIndex;
        // Both batch indices are equal here, so testing one is enough. Members of a static batch
        // skip this key and are ordered by material id instead.
        if (da.staticBatchIndex == 0 && da.sourceMaterialIndex != db.sourceMaterialIndex)
            return da.sourceMaterialIndex < db.sourceMaterialIndex;
        const int materialA = InstanceIDOf(da.material), materialB = InstanceIDOf(db.material);
        if (materialA != materialB)
            return materialA < materialB;
        if (PassIndex(a.data) != PassIndex(b.data))
            return PassIndex(a.data) < PassIndex(b.data);
        if (opaque)
        {
            // The direction is the reverse of the transparent branch: of two opaque entries with
            // the same state, the one with the larger stored distance is drawn first.
            if (da.distance != db.distance)
                return da.distance > db.distance;
            if (da.distanceSortPriority != db.distanceSortPriority)
                return da.distanceSortPriority > db.distanceSortPriority;
        }
        return a.roIndex < b.roIndex;
    }
};

// The object's vertex lights, read out of the byte buffer (its pointers need not be aligned).
struct VertexLights
{
    int count = 0;
    const ActiveLight* lights[kMaxBlockLights] = {};

    void Read(const dynamic_array<uint8_t>& buffer, uint64_t offset)
    {
        std::memcpy(&count, buffer.data() + offset, sizeof(int));
        // The clamp keeps the copy below inside the fixed array, whatever count the buffer holds.
        count = std::max(0, std::min(count, kMaxBlockLights));
        std::memcpy(lights, buffer.data() + offset + sizeof(int), sizeof(const ActiveLight*) * count);
    }
    bool operator==(const VertexLights& o) const
    {
        // Compares light addresses in order, so the same two lights listed the other way round
        // count as different and start a new pass set-up.
        return count == o.count && std::memcmp(lights, o.lights, sizeof(const ActiveLight*) * count) == 0;
    }
};

// The state that decides whether a pass must be set up again.
struct ForwardVertexRenderState
{
    int rendererType = -1;
    int transformType = 0;
    float invScale = 0.0F;
    float lodFade = 0.0F;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShaderIndex = -1;
    int passIndex = -1;
    VertexLights lights;
    int lightmapIndex = -1;
    Vector4f lightmapST;
    uint32_t customPropertiesHash = 0;
    // False in a default-constructed state, so the first entry compares unequal to the initial
    // previous state and gets a full pass set-up.
    bool valid = false;

    bool operator==(const ForwardVertexRenderState& o) const
    {
        // Scale and fade match within a tolerance, the rest exactly. The caller replaces its
        // previous state only when a run breaks, so small steps cannot add up: with fades 0.50,
        // 0.55 and 0.60 the second joins the run, but the third is 0.10 from the start and breaks
        // it.
        return valid && o.valid && rendererType == o.rendererType && transformType == o.transformType &&
               material == o.material && shader == o.shader && lights == o.lights &&
               subShaderIndex == o.subShaderIndex && passIndex == o.passIndex &&
               std::fabs(invScale - o.invScale) < 1e-6F && std::fabs(lodFade - o.lodFade) < 0.0625F &&
               lightmapIndex == o.lightmapIndex && lightmapST == o.lightmapST &&
               customPropertiesHash == o.customPropertiesHash;
    }
};

bool UseRGBMLightmaps()
{
    return gGraphicsCaps.maxTexUnits >= 3 && gGraphicsCaps.hasRGBMLightmaps;
}

// A renderer is lightmapped here when its index names a lightmap of the scene that has a texture.
bool HasLightmap(const LightmapSettings* lightmaps, int lightmapIndex)
{
    if (lightmaps == nullptr || lightmapIndex < 0 || lightmapIndex >= lightmaps->GetLightmapTextureCount())
        return false;
    return lightmaps->GetLightmapTextures()[lightmapIndex].lightmap.IsValid();
}

// Working data for one call. objectsCold runs parallel to objects, while passes may hold none, one
// or several entries for an object. The context and object pointers are borrowed from the caller.
struct ForwardVertexRenderLoop
{
    RenderLoopContext* context = nullptr;
    RenderObjectList* objects = nullptr;
    dynamic_array<RODataVLit> objectsCold{kMemTempAlloc};
    dynamic_array<uint8_t> vertexLightsBuffer{kMemTempAlloc};
    dynamic_array<RPDataVLit> passes{kMemTempAlloc};
    BatchRenderer batchRenderer;

    void Gather(const ActiveLights& lights);
    void PerformRendering(bool sRGBWrite, bool clearPending);
    void InvokeRenderables(RenderManager::Renderables::const_iterator& cursor, int lastQueue);
};

void ForwardVertexRenderLoop::Gather(const ActiveLights& lights)
{
    const size_t count = objects->size();
    objectsCold.reserve(count);
    // Only a starting capacity; objects with more lights make the buffer grow.
    vertexLightsBuffer.reserve(count * kVertexLightBlockBytesPerObject);
    passes.reserve(count);
    const int renderOptions = GetCurrentRenderOptions();
    const bool useRGBM = UseRGBMLightmaps();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const CullResults* results = context->cullResults;

    for (size_t i = 0; i < count; ++i)
    {
        const RenderObjectData& ro = (*objects)[i];
        const VisibleNode& node = *ro.visibleNode;
        const BaseRenderer& renderer = *node.renderer;
        // Added before any early exit, so objectsCold[i] still belongs to object i when an object
        // turns out not to be drawn.
        RODataVLit& cold = objectsCold.emplace_back();
        cold.invScale = node.invScale;
        cold.lodFade = node.lodFade;
        cold.lightsOffset = vertexLightsBuffer.size();
        const bool lightmapped = HasLightmap(lightmaps, renderer.GetLightmapIndex());

        Fennic::IntShader* parsed = ro.shader != nullptr ? ro.shader->GetShaderLabShader() : nullptr;
        // A sub-shader already chosen on the object is kept; -1 asks for one matching the lightmap
        // state. Without a parsed shader the result is forced to -1 and the object is skipped.
        int subShader = ro.subShaderIndex;
        if (parsed == nullptr)
            subShader = -1;
        else if (subShader == -1)
            subShader = parsed->GetSubShaderWithRenderPath(lightmapped ? 1 : 0);
        cold.subShaderIndex = subShader;
        if (subShader == -1)
            continue; // no vertex-lit sub-shader for its lightmap state: not drawn

        const unsigned* indices = nullptr;
        unsigned lightCount = 0;
        if (results != nullptr && !results->perObjectLightOffsets.empty())
        {
            // The node's position in the culling results selects its light range, so visibleNode
            // must point into that array. Each range ends where the next begins: offsets 0, 2, 5
            // give node 1 the three indices starting at 2. Without a range the object goes on with
            // a count of zero.
            const size_t nodeIndex = static_cast<size_t>(ro.visibleNode - results->nodes.data());
            if (nodeIndex + 1 < results->perObjectLightOffsets.size())
            {
                const uint32_t begin = results->perObjectLightOffsets[nodeIndex];
                lightCount = results->perObjectLightOffsets[nodeIndex + 1] - begin;
                indices = results->perObjectLightIndices.data() + begin;
            }
        }
        LitObject object;
        object.worldAABB = node.worldAABB;
        object.localAABB = node.localAABB;
        object.invScale = node.invScale;
        object.layer = renderer.GetLayer();
        cold.lightsOffset = FindVertexLightsForObject(vertexLightsBuffer, indices, lightCount, lights, object);

        const Fennic::SubShader& sub = parsed->GetSubShader(subShader);
        const int passCount = sub.GetValidPassCount();
        int suitable = 0;
        // Counted ahead of the writing loop because the first entry must already know whether
        // others follow. Two is enough to decide that, so counting stops there. Both loops must
        // apply the same test, or the multi-pass bit would disagree with the entries written.
        for (int j = 0; j < passCount && suitable < 2; ++j)
        {
            const Fennic::Pass& pass = *sub.GetPass(j);
            if (IsVertexLitPassSuitable(renderOptions, pass.GetOptions() & Fennic::Pass::kPassOptionSoftVegetation,
                                        pass.GetLightMode(), lightmapped, useRGBM))
                ++suitable;
        }
        bool first = true;
        for (int j = 0; j < passCount; ++j)
        {
            const Fennic::Pass& pass = *sub.GetPass(j);
            if (!IsVertexLitPassSuitable(renderOptions, pass.GetOptions() & Fennic::Pass::kPassOptionSoftVegetation,
                                         pass.GetLightMode(), lightmapped, useRGBM))
                continue;
            uint32_t data = static_cast<uint32_t>(j);
            if (first)
                data |= kFirstPassBit;
            if (suitable > 1)
                data |= kMultiPassBit;
            first = false;
            passes.push_back(RPDataVLit{static_cast<int>(i), data});
        }
    }
}

// Draws the renderables up to and including lastQueue and leaves the cursor behind them, so a
// later call does not repeat them. Those below the start of the queue range are stepped over
// undrawn. Stopping at the first higher queue relies on the container being in ascending queue
// order.
void ForwardVertexRenderLoop::InvokeRenderables(RenderManager::Renderables::const_iterator& cursor, int lastQueue)
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr || context->skipCameraRenderables || context->cullResults == nullptr)
        return;
    const RenderManager::Renderables& renderables = manager->GetRenderables();
    for (; cursor != renderables.end() && cursor->first <= lastQueue; ++cursor)
        if (cursor->first >= context->renderQueueStart)
            cursor->second->RenderRenderable(*context->cullResults);
}

void ForwardVertexRenderLoop::PerformRendering(bool sRGBWrite, bool clearPending)
{
    GfxDevice& device = GetGfxDevice();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    RenderSettings* settings = GetRenderSettingsPtr();
    device.SetViewMatrix(context->worldToCamera.GetPtr());
    device.SetSRGBWrite(sRGBWrite);
    // Done before the entry loop, so a pending clear happens even when no object has a suitable
    // pass.
    if (clearPending)
        context->camera->ClearNoSkybox(false);

    RenderManager* manager = GetRenderManagerPtr();
    static const RenderManager::Renderables s_None;
    const RenderManager::Renderables& renderables = manager != nullptr ? manager->GetRenderables() : s_None;
    RenderManager::Renderables::const_iterator cursor = renderables.begin();
    int lastQueue = context->renderQueueStart;
    ForwardVertexRenderState previous;
    int equalStates = 0;
    const ChannelAssigns* channels = nullptr;

    for (const RPDataVLit& entry : passes)
    {
        const RenderObjectData& ro = (*objects)[entry.roIndex];
        const RODataVLit& cold = objectsCold[entry.roIndex];
        const VisibleNode& node = *ro.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        // Layer and order sort ahead of queue, so the queue can fall again between entries.
        // lastQueue only rises: after queue 3000, a later layer's queue 2000 triggers nothing, and
        // 3001 is the next to do so.
        if (ro.queueIndex > lastQueue)
        {
            // Draws still pending belong to earlier queues and must be issued before the
            // renderables.
            batchRenderer.Flush();
            InvokeRenderables(cursor, ro.queueIndex);
            equalStates = 0;
            lastQueue = ro.queueIndex;
        }

        ForwardVertexRenderState state;
        state.valid = true;
        state.rendererType = renderer.GetRendererType();
        state.transformType = node.transformType;
        state.invScale = cold.invScale;
        state.lodFade = cold.lodFade;
        state.material = ro.material;
        state.shader = ro.shader;
        state.subShaderIndex = cold.subShaderIndex;
        state.passIndex = PassIndex(entry.data);
        state.lights.Read(vertexLightsBuffer, cold.lightsOffset);
        state.lightmapIndex = ro.lightmapIndex;
        // Static batch members share one identity scale and offset, so their renderers' own values
        // do not split a run.
        state.lightmapST = ro.staticBatchIndex != 0 ? Vector4f(1.0F, 1.0F, 0.0F, 0.0F) : renderer.GetLightmapST();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        // An entry of a multi-pass object outside a static batch starts a new run even if its
        // state equals the previous one, so it is not merged with the entry before it.
        if ((ro.staticBatchIndex == 0 && (entry.data & kMultiPassBit) != 0) || !(state == previous))
        {
            // Pending draws must go out before the device values below change, as they were queued
            // under the old state.
            batchRenderer.Flush();
            previous = state;
            equalStates = 0;
        }
        else
            ++equalStates;

        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        if (settings != nullptr)
            settings->SetupAmbient();
        SetObjectScale(device, cold.lodFade, cold.invScale);
        renderer.ApplyCustomProperties(*ro.material, ro.shader, cold.subShaderIndex);

        // Only the entry that starts a run sets lightmaps, lights and pass. The others reuse its
        // channels, so if the pass yields none, the whole run is left undrawn.
        if (equalStates == 0)
        {
            if (lightmaps != nullptr)
                SetupObjectLightmaps(*lightmaps, ro.lightmapIndex, state.lightmapST, true);
            LightManager::SetupVertexLights(state.lights.count, state.lights.lights);
            channels = ro.material->SetPassWithShader(state.passIndex, ro.shader, cold.subShaderIndex);
        }
        if (channels != nullptr)
            batchRenderer.Add(&renderer, ro.subsetIndex, channels, node.worldMatrix, node.transformType);
    }
    // The last run is still pending here and has to be drawn before the sRGB write mode is
    // switched off.
    batchRenderer.Flush();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(context->worldToCamera.GetPtr());

    // Renderables the object queues did not reach, up to but not including the end of the range.
    // With no objects at all, every renderable in the range is drawn here.
    if (!context->skipCameraRenderables && context->cullResults != nullptr)
        for (; cursor != renderables.end(); ++cursor)
            if (cursor->first >= context->renderQueueStart && cursor->first < context->renderQueueEnd)
                cursor->second->RenderRenderable(*context->cullResults);
}
} // namespace

// Applies the shared pass rules with vertex-lit passes on and additive lights off, since this loop
// draws no additive light passes.
bool IsVertexLitPassSuitable(int renderOptions, int passOptions, int passType, bool lightmapped, bool useRGBM)
{
    return IsPassSuitable(renderOptions, passOptions, passType, lightmapped, useRGBM, true, false);
}

void DoForwardVertexRenderLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque, ActiveLights* lights,
                               bool linear, bool clearPending)
{
    static const ActiveLights s_NoLights;
    ForwardVertexRenderLoop loop;
    loop.context = &context;
    loop.objects = &objects;
    // Gather has to come before the sort, which orders the entries it writes. A null light list is
    // replaced by an empty one.
    loop.Gather(lights != nullptr ? *lights : s_NoLights);
    if (opaque)
        std::sort(loop.passes.begin(), loop.passes.end(), RenderObjectSorter<true>{&objects});
    else
        std::sort(loop.passes.begin(), loop.passes.end(), RenderObjectSorter<false>{&objects});
    // sRGB writing needs linear rendering and, when there is a target texture, that texture's sRGB
    // flag; without a target, linear alone decides.
    RenderTexture* target = context.camera->GetCurrentTargetTexture();
    loop.PerformRendering(linear && (target == nullptr || target->GetSRGBReadWrite()), clearPending);
}

void InstallForwardVertexRenderLoop()
{
    // Reads the current set, changes one slot and writes it back, so loops installed in the other
    // slots are kept.
    RenderLoopPaths paths = GetRenderLoopPaths();
    paths.forwardVertex = &DoForwardVertexRenderLoop;
    SetRenderLoopPaths(paths);
}
