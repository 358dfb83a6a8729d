#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"

#include <algorithm> // std::sort, std::min
#include <cmath>     // std::fabs
#include <cstring>   // std::memcmp

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Allocator/MemoryMacros.h" // kMemTempAlloc
#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
// Light blocks take about this many bytes per object.
constexpr size_t kLightBlockBytesPerObject = 160;

struct RenderObjectDataCold
{
    float invScale;
    float lodFade;
    uint64_t lightsOffset;
    int subShaderIndex;
    bool hasBlock;
};

// One (object, suitable pass): bits 0-7 the pass index, 8-15 its light mode, bit 24 the object's
// first suitable pass, bit 25 the object has more than one.
struct RenderPassData
{
    int roIndex;
    uint32_t data;
};
constexpr uint32_t kFirstPassBit = 1u << 24;
constexpr uint32_t kMultiPassBit = 1u << 25;

int PassIndex(uint32_t data)
{
    return static_cast<int>(data & 0xFF);
}
int PassType(uint32_t data)
{
    return static_cast<int>((data >> 8) & 0xFF);
}

int16_t LayerOf(uint32_t layering)
{
    return static_cast<int16_t>(layering & 0xFFFF);
}
int16_t OrderOf(uint32_t layering)
{
    return static_cast<int16_t>(layering >> 16);
}

// The two sort chains; the first difference decides and the object index ends each chain, so
// equal keys keep their list order.
template <bool opaque> struct RenderObjectSorter
{
    const RenderObjectList* objects;
    bool operator()(const RenderPassData& a, const RenderPassData& b) const
    {
        const RenderObjectData& da = (*objects)[a.roIndex];
        const RenderObjectData& db = (*objects)[b.roIndex];
        if (LayerOf(da.globalLayeringData) != LayerOf(db.globalLayeringData))
            return LayerOf(da.globalLayeringData) < LayerOf(db.globalLayeringData);
        if (OrderOf(da.globalLayeringData) != OrderOf(db.globalLayeringData))
            return OrderOf(da.globalLayeringData) < OrderOf(db.globalLayeringData);
        if (da.queueIndex != db.queueIndex)
            return da.queueIndex < db.queueIndex;
        const bool firstA = (a.data & kFirstPassBit) != 0, firstB = (b.data & kFirstPassBit) != 0;
        if (!opaque)
        {
            if (da.distance != db.distance)
                return da.distance < db.distance; // farthest first
            if (da.distanceSortPriority != db.distanceSortPriority)
                return da.distanceSortPriority < db.distanceSortPriority;
        }
        if (firstA != firstB)
            return firstA;
        if (da.lightmapIndex != db.lightmapIndex)
            return da.lightmapIndex < db.lightmapIndex;
        if (da.staticBatchIndex != db.staticBatchIndex)
            return da.staticBatchIndex > db.staticBatchIndex;
        if (da.staticBatchIndex == 0 && da.sourceMaterialIndex != db.sourceMaterialIndex)
            return da.sourceMaterialIndex < db.sourceMaterialIndex;
        const int shaderA = da.shader != nullptr ? da.shader->GetInstanceID() : 0;
        const int shaderB = db.shader != nullptr ? db.shader->GetInstanceID() : 0;
        if (shaderA != shaderB)
            return shaderA < shaderB;
        const int materialA = da.material != nullptr ? da.material->GetInstanceID() : 0;
        const int materialB = db.material != nullptr ? db.material->GetInstanceID() : 0;
        if (materialA != materialB)
            return materialA < materialB;
        if (PassIndex(a.data) != PassIndex(b.data))
            return PassIndex(a.data) < PassIndex(b.data);
        if (opaque)
        {
            if (da.distance != db.distance)
                return da.distance > db.distance; // nearest first
            if (da.distanceSortPriority != db.distanceSortPriority)
                return da.distanceSortPriority > db.distanceSortPriority;
        }
        return a.roIndex < b.roIndex;
    }
};

// The state that decides whether a pass must be set up again.
struct ForwardShaderRenderState
{
    int rendererType = -1;
    int transformType = 0;
    float invScale = 0.0F;
    float lodFade = 0.0F;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int passType = -1;
    int passIndex = -1;
    const ForwardLightsBlock* lights = nullptr;
    bool receiveShadows = false;
    int lightmapIndex = -1;
    Vector4f lightmapST;
    uint32_t customPropertiesHash = 0;
    bool valid = false;

    bool operator==(const ForwardShaderRenderState& o) const
    {
        if (!valid || !o.valid || rendererType != o.rendererType || transformType != o.transformType ||
            material != o.material || shader != o.shader)
            return false;
        if ((lights == nullptr) != (o.lights == nullptr))
            return false;
        if (lights != nullptr && !SameLights(*lights, *o.lights))
            return false;
        return subShader == o.subShader && passType == o.passType && passIndex == o.passIndex &&
               std::fabs(invScale - o.invScale) < 1e-6F && std::fabs(lodFade - o.lodFade) < 0.0625F &&
               receiveShadows == o.receiveShadows && lightmapIndex == o.lightmapIndex && lightmapST == o.lightmapST &&
               customPropertiesHash == o.customPropertiesHash;
    }
    static bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
    {
        if (a.mainLight != b.mainLight || a.addLightCount != b.addLightCount ||
            a.vertexLightCount != b.vertexLightCount)
            return false;
        const int count = a.addLightCount + a.vertexLightCount;
        for (int i = 0; i < count; ++i)
            if (a.GetLights()[i] != b.GetLights()[i])
                return false;
        return std::memcmp(a.sh, b.sh, sizeof(a.sh)) == 0 &&
               std::fabs(a.lastAddLightFade - b.lastAddLightFade) < 1e-6F &&
               std::fabs(a.lastVertexLightFade - b.lastVertexLightFade) < 1e-6F;
    }
};

bool UseRGBMLightmaps()
{
    return gGraphicsCaps.maxTexUnits >= 3 && gGraphicsCaps.hasRGBMLightmaps;
}

void SetIdentityWorldMatrix(GfxDevice& device)
{
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
}

struct ForwardShaderRenderLoop
{
    RenderLoopContext* context;
    RenderObjectList* objects;
    ActiveLights* activeLights;
    dynamic_array<RenderObjectDataCold> objectsCold{kMemTempAlloc};
    dynamic_array<uint8_t> lightsBuffer{kMemTempAlloc};
    dynamic_array<RenderPassData> passes{kMemTempAlloc};
    BatchRenderer batchRenderer;

    void Gather();
    void PerformRendering(bool noCrossObjectBatching, bool sRGBWrite, bool clearPending);
    void InvokeRenderables(RenderManager::Renderables::const_iterator& cursor, int lastQueue);
};

void ForwardShaderRenderLoop::Gather()
{
    const size_t count = objects->size();
    objectsCold.reserve(count);
    lightsBuffer.reserve(count * kLightBlockBytesPerObject);
    passes.reserve(count);
    const int renderOptions = GetCurrentRenderOptions();
    RenderSettings* settings = GetRenderSettingsPtr();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kDualLightmapsMode;
    const int pixelLightCount = GetCurrentLightingQuality().pixelLightCount;
    const bool useRGBM = UseRGBMLightmaps();
    const CullResults* results = context->cullResults;
    // The loop's colour space is the active one, in which the settings give their ambient colour.
    const ColorRGBAf ambient =
        settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf(0.0F, 0.0F, 0.0F, 0.0F);
    static ActiveLights s_NoLights;
    const ActiveLights& lights = activeLights != nullptr ? *activeLights : s_NoLights;

    for (size_t i = 0; i < count; ++i)
    {
        const RenderObjectData& ro = (*objects)[i];
        const VisibleNode& node = *ro.visibleNode;
        const BaseRenderer& renderer = *node.renderer;
        const bool lightmapped = renderer.IsLightmappedForRendering();
        RenderObjectDataCold& cold = objectsCold.emplace_back();
        cold.lightsOffset = lightsBuffer.size();
        cold.invScale = node.invScale;
        cold.lodFade = node.lodFade;
        cold.hasBlock = false;

        Fennic::IntShader* parsed = ro.shader != nullptr ? ro.shader->GetShaderLabShader() : nullptr;
        int subShader = ro.subShaderIndex;
        bool useVertexLitPasses = false;
        bool noAdditiveLights = false;
        if (parsed == nullptr)
            subShader = -1;
        else if (subShader == -1)
        {
            subShader = parsed->GetSubShaderWithRenderPath(2); // forward
            if (subShader != -1)
                noAdditiveLights = !parsed->GetSubShader(subShader).HasForwardAddPass();
            else
            {
                subShader = parsed->GetSubShaderWithRenderPath(lightmapped ? 1 : 0);
                useVertexLitPasses = true;
            }
        }
        else
            noAdditiveLights = !parsed->GetSubShader(subShader).HasForwardAddPass();
        cold.subShaderIndex = subShader;
        if (subShader == -1)
            continue; // neither a forward nor a vertex-lit sub-shader: not drawn

        // The object's lights from culling, when it listed them.
        const unsigned* indices = nullptr;
        unsigned lightCount = 0;
        if (results != nullptr && !results->perObjectLightOffsets.empty())
        {
            const size_t nodeIndex = static_cast<size_t>(ro.visibleNode - results->nodes.data());
            if (nodeIndex + 1 < results->perObjectLightOffsets.size())
            {
                const uint32_t begin = results->perObjectLightOffsets[nodeIndex];
                lightCount = results->perObjectLightOffsets[nodeIndex + 1] - begin;
                indices = results->perObjectLightIndices.data() + begin;
            }
        }
        ForwardLightsRequest request;
        request.lightIndices = indices;
        request.lightCount = lightCount;
        request.lightmapped = lightmapped;
        request.dualLightmaps = dual;
        request.vertexLit = useVertexLitPasses;
        request.pixelLightCount = pixelLightCount;
        request.noAddPass = noAdditiveLights;
        request.ambient = ambient;
        LitObject object;
        object.worldAABB = node.worldAABB;
        object.localAABB = node.localAABB;
        object.invScale = node.invScale;
        object.layer = renderer.GetLayer();
        cold.lightsOffset = FindForwardLightsForObject(lightsBuffer, request, lights, object);
        cold.hasBlock = true;
        const int addCount = GetForwardLightsBlock(lightsBuffer, cold.lightsOffset).addLightCount;

        const Fennic::SubShader& sub = parsed->GetSubShader(subShader);
        const int passCount = sub.GetValidPassCount();
        int suitable = 0;
        for (int j = 0; j < passCount && suitable < 2; ++j)
        {
            const Fennic::Pass& pass = *sub.GetPass(j);
            if (IsPassSuitable(renderOptions, pass.GetOptions() & Fennic::Pass::kPassOptionSoftVegetation,
                               pass.GetLightMode(), lightmapped, useRGBM, useVertexLitPasses, addCount > 0))
                ++suitable;
        }
        bool first = true;
        for (int j = 0; j < passCount; ++j)
        {
            const Fennic::Pass& pass = *sub.GetPass(j);
            if (!IsPassSuitable(renderOptions, pass.GetOptions() & Fennic::Pass::kPassOptionSoftVegetation,
                                pass.GetLightMode(), lightmapped, useRGBM, useVertexLitPasses, addCount > 0))
                continue;
            uint32_t data = static_cast<uint32_t>(j) | (static_cast<uint32_t>(pass.GetLightMode()) << 8);
            if (first)
                data |= kFirstPassBit;
            if (suitable > 1)
                data |= kMultiPassBit;
            first = false;
            passes.push_back(RenderPassData{static_cast<int>(i), data});
        }
    }
}

void ForwardShaderRenderLoop::InvokeRenderables(RenderManager::Renderables::const_iterator& cursor, int lastQueue)
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr || context->skipCameraRenderables || context->cullResults == nullptr)
        return;
    const RenderManager::Renderables& renderables = manager->GetRenderables();
    for (; cursor != renderables.end() && cursor->first <= lastQueue; ++cursor)
        if (cursor->first >= context->renderQueueStart)
            cursor->second->RenderRenderable(*context->cullResults);
}

void ForwardShaderRenderLoop::PerformRendering(bool noCrossObjectBatching, bool sRGBWrite, bool clearPending)
{
    GfxDevice& device = GetGfxDevice();
    SetNoShadowsKeywords();
    const bool scissorWasOn = device.IsScissorEnabled();
    int savedScissor[4];
    device.GetScissorRect(savedScissor);
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    RenderSettings* settings = GetRenderSettingsPtr();

    device.SetViewMatrix(context->worldToCamera.GetPtr());
    device.SetSRGBWrite(sRGBWrite);
    if (clearPending)
        context->camera->ClearNoSkybox(false);
    else
        device.IgnoreNextUnresolveOnCurrentRenderTarget();

    const Rectf viewport(context->cameraViewport[0], context->cameraViewport[1], context->cameraViewport[2],
                         context->cameraViewport[3]);
    RenderManager* manager = GetRenderManagerPtr();
    static const RenderManager::Renderables s_None;
    const RenderManager::Renderables& renderables = manager != nullptr ? manager->GetRenderables() : s_None;
    RenderManager::Renderables::const_iterator cursor = renderables.begin();
    int lastQueue = context->renderQueueStart;
    ForwardShaderRenderState previous;
    const ChannelAssigns* channels = nullptr;
    static const float kNoSH[9][3] = {};

    for (const RenderPassData& entry : passes)
    {
        const RenderObjectData& ro = (*objects)[entry.roIndex];
        const RenderObjectDataCold& cold = objectsCold[entry.roIndex];
        const VisibleNode& node = *ro.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        if (ro.queueIndex > lastQueue)
        {
            batchRenderer.Flush();
            InvokeRenderables(cursor, ro.queueIndex);
            lastQueue = ro.queueIndex;
        }
        const int passType = PassType(entry.data);
        const int passIndex = PassIndex(entry.data);
        const ForwardLightsBlock* block =
            cold.hasBlock ? &GetForwardLightsBlock(lightsBuffer, cold.lightsOffset) : nullptr;

        ForwardShaderRenderState state;
        state.valid = true;
        state.rendererType = renderer.GetRendererType();
        state.transformType = node.transformType;
        state.invScale = cold.invScale;
        state.lodFade = cold.lodFade;
        state.material = ro.material;
        state.shader = ro.shader;
        state.subShader = cold.subShaderIndex;
        state.passType = passType;
        state.passIndex = passIndex;
        state.lights = block;
        state.receiveShadows = false; // no shadow maps are drawn
        state.lightmapIndex = ro.lightmapIndex;
        state.lightmapST = ro.staticBatchIndex != 0 ? Vector4f(1.0F, 1.0F, 0.0F, 0.0F) : renderer.GetLightmapST();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        const bool crossBatchBreak =
            ro.staticBatchIndex == 0 && (noCrossObjectBatching || (entry.data & kMultiPassBit) != 0);
        if (passType != Fennic::kPassForwardAdd && state == previous)
        {
            if (crossBatchBreak)
                batchRenderer.Flush();
        }
        else
        {
            batchRenderer.Flush();
            previous = state;
            if (settings != nullptr)
                settings->SetupAmbient();
            SetObjectScale(device, cold.lodFade, cold.invScale);

            if (passType == Fennic::kPassForwardAdd)
            {
                // One draw per additive light, each under its light's scissor, never batched.
                for (int k = 0; block != nullptr && k < block->addLightCount; ++k)
                {
                    const ActiveLight& light = *block->GetLights()[k];
                    const float fade = k == block->addLightCount - 1 ? block->lastAddLightFade : 1.0F;
                    LightManager::SetupForwardAddLight(light.light, fade);
                    const bool local = light.lightType != kLightDirectional;
                    if (local)
                        SetLightScissorRect(light.screenRect, viewport, false, device);
                    const ChannelAssigns* addChannels =
                        ro.material->SetPassWithShader(passIndex, ro.shader, cold.subShaderIndex);
                    if (addChannels != nullptr)
                    {
                        SetupObjectMatrix(node.worldMatrix, node.transformType);
                        renderer.Render(ro.subsetIndex, *addChannels);
                    }
                    if (local)
                        ClearScissorRect(scissorWasOn, savedScissor, device);
                }
                continue;
            }
            switch (passType)
            {
                case Fennic::kPassVertex:
                case Fennic::kPassVertexLM:
                case Fennic::kPassVertexLMRGBM:
                    SetIdentityWorldMatrix(device);
                    if (lightmaps != nullptr)
                        SetupObjectLightmaps(*lightmaps, ro.lightmapIndex, state.lightmapST, true);
                    if (block != nullptr)
                        LightManager::SetupVertexLights(block->vertexLightCount, block->GetVertexLights());
                    break;
                case Fennic::kPassForwardBase:
                    SetIdentityWorldMatrix(device);
                    if (block != nullptr)
                        LightManager::SetupForwardBaseLights(*block);
                    if (lightmaps != nullptr)
                        SetupObjectLightmaps(*lightmaps, ro.lightmapIndex, state.lightmapST, false);
                    break;
                case Fennic::kPassAlways:
                    device.DisableLights(0);
                    SetSHConstants(kNoSH, device.GetBuiltinParamValues());
                    if (lightmaps != nullptr)
                        SetupObjectLightmaps(*lightmaps, ro.lightmapIndex, state.lightmapST, false);
                    break;
                default: break;
            }
            channels = ro.material->SetPassWithShader(passIndex, ro.shader, cold.subShaderIndex);
        }
        if (channels != nullptr)
            batchRenderer.Add(&renderer, ro.subsetIndex, channels, node.worldMatrix, node.transformType);
        if (passType == Fennic::kPassForwardBase)
            SetNoShadowsKeywords();
    }
    batchRenderer.Flush();
    SetNoShadowsKeywords();
    ClearScissorRect(scissorWasOn, savedScissor, device);

    if (!context->skipCameraRenderables && context->cullResults != nullptr)
        for (; cursor != renderables.end(); ++cursor)
            if (cursor->first >= context->renderQueueStart && cursor->first < context->renderQueueEnd)
                cursor->second->RenderRenderable(*context->cullResults);

    device.SetSRGBWrite(false);
    device.SetViewMatrix(context->worldToCamera.GetPtr());
}
} // namespace

bool IsPassSuitable(int renderOptions, int passOptions, int passType, bool lightmapped, bool useRGBM,
                    bool useVertexLitPasses, bool hasAdditiveLights)
{
    if ((passOptions & renderOptions) != passOptions)
        return false;
    if (useVertexLitPasses)
    {
        switch (passType)
        {
            case Fennic::kPassAlways: return true;
            case Fennic::kPassVertex: return !lightmapped;
            case Fennic::kPassVertexLM: return lightmapped && !useRGBM;
            case Fennic::kPassVertexLMRGBM: return lightmapped && useRGBM;
            default: return false;
        }
    }
    switch (passType)
    {
        case Fennic::kPassAlways:
        case Fennic::kPassForwardBase: return true;
        case Fennic::kPassForwardAdd: return hasAdditiveLights;
        default: return false;
    }
}

void SetNoShadowsKeywords()
{
    static const ShaderKeyword kOff = keywords::Create("SHADOWS_OFF");
    static const ShaderKeyword kOthers[] = {
        keywords::Create("SHADOWS_DEPTH"),         keywords::Create("SHADOWS_SCREEN"),
        keywords::Create("SHADOWS_CUBE"),          keywords::Create("SHADOWS_SOFT"),
        keywords::Create("SHADOWS_SPLIT_SPHERES"), keywords::Create("SHADOWS_NATIVE")};
    g_ShaderKeywords.Enable(kOff);
    for (ShaderKeyword k : kOthers)
        g_ShaderKeywords.Disable(k);
}

void DoForwardShaderRenderLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque,
                               bool noCrossObjectBatching, RenderTexture* screenShadowTexture, ActiveLights* lights,
                               bool linear, bool clearPending)
{
    // Shadow maps are not drawn on this device's paths yet: no receivers, no shadow lights.
    (void)opaque;
    (void)screenShadowTexture;
    ForwardShaderRenderLoop loop;
    loop.context = &context;
    loop.objects = &objects;
    loop.activeLights = lights;
    loop.Gather();
    if (opaque)
        std::sort(loop.passes.begin(), loop.passes.end(), RenderObjectSorter<true>{&objects});
    else
        std::sort(loop.passes.begin(), loop.passes.end(), RenderObjectSorter<false>{&objects});
    RenderTexture* target = context.camera->GetCurrentTargetTexture();
    const bool sRGBWrite = linear && (target == nullptr || target->GetSRGBReadWrite());
    loop.PerformRendering(noCrossObjectBatching, sRGBWrite, clearPending);
}

void InstallForwardShaderRenderLoop()
{
    RenderLoopPaths paths = GetRenderLoopPaths();
    paths.forwardShader = &DoForwardShaderRenderLoop;
    SetRenderLoopPaths(paths);
}
