#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"

#include <algorithm> // std::sort, std::min
#include <cmath>     // std::fabs
#include <cstring>   // std::memcmp

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/subshader.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/fennic.h" // the global property sheet
#include "External/fennic/Library/properties.h"
#include "Runtime/Allocator/MemoryMacros.h" // kMemTempAlloc
#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Shadows.h"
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

// The two sort chains, the first difference deciding: sorting layer, sorting order, queue; for
// transparent objects the distance (farthest first) and its priority; the object's first pass
// before its others; lightmap; static batch (higher first); the source material within no static
// batch; shader; material; pass; for opaque objects the distance (nearest first) and its priority
// (higher first); and last the object's index, so equal keys keep their list order.
//
// Each pass's chain is written once into a 256-bit key whose unsigned order is the chain's, and
// the passes are put in order by a least-significant-digit radix sort over the key's bytes in which
// the passes differ: time linear in the passes (a short list is sorted by comparing the keys). The comparison sort it
// replaced read each object's entry and its shader's and material's ids again in every comparison and grew more than n
// log n with the objects (nine times the time for four times the objects). The passes are gathered in object order and
// the sort is stable, so the index needs no digits of its own.
struct PassSortKey
{
    uint64_t word[4] = {};
    int used = 0; // bits written, from the top of word 0

    // Appends the low `bits` bits of value (at most 32).
    void Put(uint32_t value, int bits)
    {
        const uint64_t v = bits < 32 ? value & ((uint64_t(1) << bits) - 1) : value;
        const int at = used % 64, w = used / 64;
        if (at + bits <= 64)
            word[w] |= v << (64 - at - bits);
        else
        {
            word[w] |= v >> (at + bits - 64);
            word[w + 1] |= v << (128 - at - bits);
        }
        used += bits;
    }
    void PutSigned16(int16_t value) { Put(uint32_t(uint16_t(value)) ^ 0x8000u, 16); }
    void PutSigned32(int value) { Put(uint32_t(value) ^ 0x80000000u, 32); }
    // Nearer first when ascending; the two zeros are one distance.
    void PutDistance(float distance, bool descending)
    {
        const float folded = distance == 0.0F ? 0.0F : distance;
        uint32_t bits;
        std::memcpy(&bits, &folded, sizeof(bits));
        const uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
        Put(descending ? ~ascending : ascending, 32);
    }
    uint8_t Byte(int digit) const // digit 0 is the lowest byte of the last word
    {
        return static_cast<uint8_t>(word[3 - digit / 8] >> (8 * (digit % 8)));
    }
};

template <bool opaque> PassSortKey SortKeyOf(const RenderObjectData& ro, const RenderPassData& pass)
{
    PassSortKey key;
    key.PutSigned16(SortingLayerOf(ro.globalLayeringData));
    key.PutSigned16(SortingOrderOf(ro.globalLayeringData));
    key.PutSigned16(ro.queueIndex);
    if (!opaque)
    {
        key.PutDistance(ro.distance, false);
        key.Put(ro.distanceSortPriority, 16);
    }
    key.Put((pass.data & kFirstPassBit) != 0 ? 0 : 1, 1);
    key.Put(ro.lightmapIndex, 16);
    key.Put(~ro.staticBatchIndex, 32);
    key.PutSigned16(ro.staticBatchIndex == 0 ? ro.sourceMaterialIndex : int16_t(0));
    key.PutSigned32(ro.shader != nullptr ? ro.shader->GetInstanceID() : 0);
    key.PutSigned32(ro.material != nullptr ? ro.material->GetInstanceID() : 0);
    key.Put(static_cast<uint32_t>(PassIndex(pass.data)), 8);
    if (opaque)
    {
        key.PutDistance(ro.distance, true);
        key.Put(static_cast<uint16_t>(~ro.distanceSortPriority), 16);
    }
    return key;
}

// Up to this many passes are sorted by comparing their keys: each of a radix sort's digits costs
// a count of its 256 values whatever the list's length.
constexpr size_t kFewPasses = 64;

template <bool opaque> void SortPasses(dynamic_array<RenderPassData>& passes, const RenderObjectList& objects)
{
    const size_t count = passes.size();
    if (count < 2)
        return;
    dynamic_array<PassSortKey> keys{kMemTempAlloc};
    keys.resize_uninitialized(count);
    uint64_t differ[4] = {};
    for (size_t i = 0; i < count; ++i)
    {
        keys[i] = SortKeyOf<opaque>(objects[passes[i].roIndex], passes[i]);
        for (int w = 0; w < 4; ++w)
            differ[w] |= keys[i].word[w] ^ keys[0].word[w];
    }
    dynamic_array<uint32_t> order{kMemTempAlloc};
    order.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = static_cast<uint32_t>(i);
    if (count <= kFewPasses)
    {
        // A short list costs less compared key by key than counted digit by digit; the index
        // breaks ties as the stable sort does.
        std::sort(order.begin(), order.end(), [&keys](uint32_t a, uint32_t b) {
            for (int w = 0; w < 4; ++w)
                if (keys[a].word[w] != keys[b].word[w])
                    return keys[a].word[w] < keys[b].word[w];
            return a < b;
        });
    }
    else
    {
        dynamic_array<uint32_t> scratch{kMemTempAlloc};
        scratch.resize_uninitialized(count);
        for (int digit = 0; digit < 32; ++digit)
        {
            if (static_cast<uint8_t>(differ[3 - digit / 8] >> (8 * (digit % 8))) == 0)
                continue;
            size_t starts[257] = {};
            for (size_t i = 0; i < count; ++i)
                ++starts[keys[order[i]].Byte(digit) + 1];
            for (int d = 0; d < 256; ++d)
                starts[d + 1] += starts[d];
            for (size_t i = 0; i < count; ++i)
                scratch[starts[keys[order[i]].Byte(digit)]++] = order[i];
            order.swap(scratch);
        }
    }
    dynamic_array<RenderPassData> gathered{kMemTempAlloc};
    gathered.assign(passes.begin(), passes.end());
    for (size_t i = 0; i < count; ++i)
        passes[i] = gathered[order[i]];
}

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

// One shadow-casting light's map for this list: the light, the bounds of its receivers, and the
// map (or collected screen texture) with its first cascade matrix once rendered.
struct ForwardShadowMap
{
    const ActiveLight* light = nullptr;
    MinMaxAABB receiverBounds;
    RenderTexture* texture = nullptr;
    Matrix4x4f shadowMatrix;
};

// A receiver in the screen-space collection: the key, then the object's index.
struct CompactShadowCollectorSortData
{
    uint64_t key;
    int objectIndex;
};
constexpr uint64_t kCollectorDepthBits = 0x3FFF;
// The collector sort buffer stays on the stack while receivers x 16 + 15 bytes fit in this.
constexpr size_t kCollectorStackBytes = 1999;

ShadowCollectionStats gCollectionStats;

struct ForwardShaderRenderLoop
{
    RenderLoopContext* context;
    RenderObjectList* objects;
    ActiveLights* activeLights;
    dynamic_array<RenderObjectDataCold> objectsCold{kMemTempAlloc};
    dynamic_array<uint8_t> lightsBuffer{kMemTempAlloc};
    dynamic_array<RenderPassData> passes{kMemTempAlloc};
    dynamic_array<int> receivers{kMemTempAlloc};
    dynamic_array<ForwardShadowMap> shadowMaps{kMemTempAlloc};
    ForwardShadowMap mainShadowMap;
    const ActiveLight* mainShadowLight = nullptr;
    bool shadowsInPlay = false;
    BatchRenderer batchRenderer;

    void Gather();
    void GatherShadows(size_t index, const VisibleNode& node, const ForwardLightsBlock& block, bool fullShadows);
    void PerformRendering(RenderTexture* screenShadowTexture, bool noCrossObjectBatching, bool sRGBWrite,
                          bool clearPending);
    void InvokeRenderables(RenderManager::Renderables::const_iterator& cursor, int lastQueue);
    void RenderLightShadowMaps(ForwardShadowMap& map, ShadowCameraData& cameraData, bool softShadows,
                               bool dualLightmapsInForward, bool clearPending);
    RenderTexture* CollectShadows(RenderTexture* shadowMap, const Light* light, const Matrix4x4f* cascadeMatrices,
                                  const float* splitDistances, const Vector4f* splitSpheres, bool softShadows,
                                  bool dualLightmapsInForward, bool clearPending);
    int SortShadowCollectorsCompact(CompactShadowCollectorSortData* buffer);
    ForwardShadowMap* FindShadowMap(const ActiveLight* light);
};

ForwardShadowMap* ForwardShaderRenderLoop::FindShadowMap(const ActiveLight* light)
{
    for (ForwardShadowMap& map : shadowMaps)
        if (map.light == light)
            return &map;
    return nullptr;
}

void ForwardShaderRenderLoop::GatherShadows(size_t index, const VisibleNode& node, const ForwardLightsBlock& block,
                                            bool fullShadows)
{
    receivers.push_back(static_cast<int>(index));
    if (!node.renderer->GetReceiveShadows())
        return;
    const MinMaxAABB box(node.worldAABB);
    const ActiveLight* main = block.mainLight;
    if (main != nullptr && main->light != nullptr && main->light->GetShadows() != 0)
    {
        if (mainShadowLight == nullptr)
        {
            mainShadowLight = main;
            mainShadowMap.light = main;
        }
        if (main == mainShadowLight)
            mainShadowMap.receiverBounds.Encapsulate(box);
    }
    if (!fullShadows)
        return;
    const float shadowDistance = GetShadowDistanceForRendering();
    for (int k = 0; k < block.addLightCount; ++k)
    {
        const ActiveLight* light = block.GetLights()[k];
        if (light->light == nullptr || light->light->GetShadows() == 0)
            continue;
        if (ForwardShadowMap* map = FindShadowMap(light))
        {
            map->receiverBounds.Encapsulate(box);
            continue;
        }
        if (light->lightType != kLightDirectional)
        {
            const Matrix4x4f& m = context->worldToCamera;
            const Vector3f& p = light->light->GetWorldPosition();
            const float viewDepth = -(m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
            if (viewDepth - light->light->GetRange() > shadowDistance)
                continue;
        }
        ForwardShadowMap& map = shadowMaps.emplace_back();
        map.light = light;
        map.receiverBounds.Init();
        map.receiverBounds.Encapsulate(box);
    }
}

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
        // The probe lookup keeps the renderer's last probe cell for the next frame's walk.
        object.renderer = const_cast<BaseRenderer*>(&renderer);
        object.worldAABB = node.worldAABB;
        object.localAABB = node.localAABB;
        object.invScale = node.invScale;
        object.layer = renderer.GetLayer();
        cold.lightsOffset = FindForwardLightsForObject(lightsBuffer, request, lights, object);
        cold.hasBlock = true;
        const ForwardLightsBlock& block = GetForwardLightsBlock(lightsBuffer, cold.lightsOffset);
        const int addCount = block.addLightCount;

        const Fennic::SubShader& sub = parsed->GetSubShader(subShader);
        if (shadowsInPlay && context->shadowCullData != nullptr &&
            IsObjectWithinShadowRange(*context->shadowCullData, node.worldAABB))
            GatherShadows(i, node, block, sub.SupportsFullForwardShadows());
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

void ForwardShaderRenderLoop::RenderLightShadowMaps(ForwardShadowMap& map, ShadowCameraData& cameraData,
                                                    bool softShadows, bool dualLightmapsInForward, bool clearPending)
{
    const Light& light = *map.light->light;
    const int type = light.GetType();
    SetShadowsKeywords(type, light.GetShadows(), false, softShadows);
    GetGfxDevice().SetViewMatrix(context->worldToCamera.GetPtr());
    Matrix4x4f cascades[4];
    map.texture = RenderShadowMaps(cameraData, *map.light, map.receiverBounds, cascades);
    map.shadowMatrix = cascades[0];
    if (gGraphicsCaps.hasShadowCollectorPass && map.texture != nullptr && type == kLightDirectional)
    {
        SetShadowsKeywords(kLightDirectional, light.GetShadows(), false, softShadows);
        map.texture = CollectShadows(map.texture, &light, cascades, cameraData.splitDistances, cameraData.splitSpheres,
                                     softShadows, dualLightmapsInForward, clearPending);
    }
    else
        SetNoShadowsKeywords();
}

int ForwardShaderRenderLoop::SortShadowCollectorsCompact(CompactShadowCollectorSortData* buffer)
{
    const Matrix4x4f& worldToClip = context->camera->GetWorldToClipMatrix();
    int count = 0;
    for (int index : receivers)
    {
        const RenderObjectData& ro = (*objects)[index];
        if (ro.shader == nullptr || ro.shader->GetShadowCollectorPass() == nullptr)
            continue;
        BaseRenderer& renderer = *ro.visibleNode->renderer;
        const TransformInfo& info = renderer.GetTransformInfo();
        if (ro.material->GetPropertiesIfBuilt() == nullptr)
            ro.material->BuildProperties();
        const uint64_t key = (uint64_t(ro.material->GetShadowCollectorHash()) << 32) |
                             (uint64_t(uint16_t(renderer.GetMeshIDSmall())) << 16) |
                             ((uint64_t(info.transformType) << 14) & 0xC000) |
                             QuantizeShadowSortDepth(worldToClip, ro.visibleNode->worldAABB.GetCenter());
        buffer[count++] = CompactShadowCollectorSortData{key, index};
    }
    std::sort(
        buffer, buffer + count,
        [](const CompactShadowCollectorSortData& a, const CompactShadowCollectorSortData& b) { return a.key < b.key; });
    return count;
}

RenderTexture* ForwardShaderRenderLoop::CollectShadows(RenderTexture* shadowMap, const Light* light,
                                                       const Matrix4x4f* cascadeMatrices, const float* splitDistances,
                                                       const Vector4f* splitSpheres, bool softShadows,
                                                       bool dualLightmapsInForward, bool clearPending)
{
    // Up to 124 receivers sort on the stack, more in temporary memory.
    alignas(16) uint8_t stackBytes[kCollectorStackBytes];
    dynamic_array<CompactShadowCollectorSortData> heapBuffer(kMemTempAlloc);
    CompactShadowCollectorSortData* buffer = reinterpret_cast<CompactShadowCollectorSortData*>(stackBytes);
    if (receivers.size() * sizeof(CompactShadowCollectorSortData) + 15 > kCollectorStackBytes)
    {
        heapBuffer.resize_uninitialized(receivers.size());
        buffer = heapBuffer.data();
    }
    if (buffer == reinterpret_cast<CompactShadowCollectorSortData*>(stackBytes))
        ++gCollectionStats.stackSorts;
    else
        ++gCollectionStats.temporarySorts;
    const int count = SortShadowCollectorsCompact(buffer);

    Camera& camera = *context->camera;
    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    if (cameraTarget != nullptr && !cameraTarget->IsCreated())
        cameraTarget->Create();
    const bool useCameraDepth = cameraTarget != nullptr && cameraTarget->GetDepthFormat() != kDepthFormatNone &&
                                cameraTarget->GetAntiAliasing() < 2;
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    RenderTexture* target = pool != nullptr
                                ? pool->GetTempBuffer(-1, -1, useCameraDepth ? kDepthFormatNone : kDepthFormat24,
                                                      kRTFormatARGB32, 0, kRTReadWriteLinear, 1)
                                : nullptr;
    if (target == nullptr)
        return shadowMap;
    GfxDevice& device = GetGfxDevice();
    if (useCameraDepth)
    {
        if (!target->IsCreated())
            target->Create();
        RenderSurfaceHandle color = target->GetColorSurfaceHandle();
        RenderTexture* textures[1] = {target};
        RenderTexture::SetActive(1, &color, cameraTarget->GetDepthSurfaceHandle(), textures);
    }
    else
        RenderTexture::SetActive(target);
    const float white[4] = {1.0F, 1.0F, 1.0F, 0.0F};
    if (useCameraDepth && !clearPending)
    {
        GraphicsHelper::Clear(kGfxClearColor, white, 1.0F, 0);
        device.IgnoreNextUnresolveOnCurrentRenderTarget();
    }
    else
        GraphicsHelper::Clear(kGfxClearAll, white, 1.0F, 0);

    camera.SetupRender(0);
    SetLightShadowProps(camera, *light, shadowMap, cascadeMatrices[0], dualLightmapsInForward);
    SetCascadedShadowShaderParams(cascadeMatrices, splitDistances, splitSpheres);
    light->SetPropsToFennic(1.0F);
    device.SetViewMatrix(context->worldToCamera.GetPtr());
    device.SetInverseScale(1.0F);
    batchRenderer.Flush();

    if (count > 0)
    {
        const RenderObjectData& first = (*objects)[buffer[0].objectIndex];
        const ChannelAssigns* channels = first.material->SetShadowCollectorPassWithShader(
            first.shader, objectsCold[buffer[0].objectIndex].subShaderIndex);
        uint32_t previousHash = 0;
        uint64_t previousKey = buffer[0].key & ~kCollectorDepthBits;
        for (int i = 0; i < count; ++i)
        {
            const RenderObjectData& ro = (*objects)[buffer[i].objectIndex];
            const int subShader = objectsCold[buffer[i].objectIndex].subShaderIndex;
            BaseRenderer& renderer = *ro.visibleNode->renderer;
            const TransformInfo& info = renderer.GetTransformInfo();
            renderer.ApplyCustomProperties(*ro.material, ro.shader, subShader);
            const uint32_t hash = renderer.GetCustomPropertiesHash();
            const uint64_t key = buffer[i].key & ~kCollectorDepthBits;
            if (hash != previousHash || useCameraDepth)
            {
                // Drawn directly: the shared camera depth or changed per-object values.
                batchRenderer.Flush();
                channels = ro.material->SetShadowCollectorPassWithShader(ro.shader, subShader);
                if (channels != nullptr)
                {
                    SetupObjectMatrix(info.worldMatrix, info.transformType);
                    renderer.Render(ro.subsetIndex, *channels);
                    ++gCollectionStats.directDraws;
                }
            }
            else
            {
                if (key != previousKey)
                {
                    batchRenderer.Flush();
                    channels = ro.material->SetShadowCollectorPassWithShader(ro.shader, subShader);
                }
                if (channels != nullptr)
                    batchRenderer.Add(&renderer, ro.subsetIndex, channels, info.worldMatrix, info.transformType);
            }
            previousHash = hash;
            previousKey = key;
        }
        batchRenderer.Flush();
    }
    if (pool != nullptr)
        pool->ReleaseTempBuffer(shadowMap);
    const ShadowSettings& shadows = light->GetShadowSettings();
    if (shadows.m_Type == 2 && softShadows)
        return BlurScreenShadowMap(target, 2, camera.GetFar(), shadows.m_Softness, shadows.m_SoftnessFade);
    return target;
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

void ForwardShaderRenderLoop::PerformRendering(RenderTexture* screenShadowTexture, bool noCrossObjectBatching,
                                               bool sRGBWrite, bool clearPending)
{
    GfxDevice& device = GetGfxDevice();
    SetNoShadowsKeywords();
    const bool scissorWasOn = device.IsScissorEnabled();
    int savedScissor[4];
    device.GetScissorRect(savedScissor);
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    RenderSettings* settings = GetRenderSettingsPtr();
    const bool softShadows = GetSoftShadowsEnabled();
    const bool dualLightmapsInForward = lightmaps != nullptr && lightmaps->GetUseDualLightmapsInForward();
    Camera& camera = *context->camera;

    // The shadow maps of this list's lights, before anything is drawn.
    const bool hadShadowLights = mainShadowLight != nullptr || !shadowMaps.empty();
    RenderTexture* mainShadowTexture = nullptr;
    if (hadShadowLights && context->shadowCullData != nullptr)
    {
        ShadowCameraData cameraData(*context->shadowCullData);
        if (mainShadowLight != nullptr)
        {
            if (gGraphicsCaps.hasShadowCollectorPass && screenShadowTexture != nullptr)
                mainShadowTexture = screenShadowTexture;
            else
            {
                mainShadowMap.receiverBounds.Expand(0.01F);
                RenderLightShadowMaps(mainShadowMap, cameraData, softShadows, dualLightmapsInForward, clearPending);
                mainShadowTexture = mainShadowMap.texture;
                if (mainShadowTexture == nullptr)
                    mainShadowLight = nullptr;
            }
        }
        for (ForwardShadowMap& map : shadowMaps)
        {
            map.receiverBounds.Expand(0.01F);
            RenderLightShadowMaps(map, cameraData, softShadows, false, clearPending);
        }
        camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
        SetNoShadowsKeywords();
    }
    else
        mainShadowLight = nullptr;
    const bool anyShadows = mainShadowLight != nullptr || !shadowMaps.empty();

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
    // Whether the lights and ambient harmonics of an unlit pass (none, all zero) are set and left
    // so since: a run of such passes sets them once. Any other pass, and the renderables drawn
    // between queues, may set lights.
    bool unlitLightsSet = false;
    // The settings' ambient colour, read once and again after the renderables between queues.
    ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLightInActiveColorSpace() : ColorRGBAf();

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
            unlitLightsSet = false;
            if (settings != nullptr)
                ambient = settings->GetAmbientLightInActiveColorSpace();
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
        state.receiveShadows = anyShadows && renderer.GetReceiveShadows() && context->shadowCullData != nullptr &&
                               IsObjectWithinShadowRange(*context->shadowCullData, node.worldAABB);
        state.lightmapIndex = ro.lightmapIndex;
        state.lightmapST = ro.staticBatchIndex != 0 ? Vector4f(1.0F, 1.0F, 0.0F, 0.0F) : renderer.GetLightmapST();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        const bool crossBatchBreak =
            ro.staticBatchIndex == 0 && (noCrossObjectBatching || (entry.data & kMultiPassBit) != 0);
        const bool castBreak = ro.staticBatchIndex == 0 && mainShadowLight != nullptr && renderer.GetCastShadows();
        if (passType != Fennic::kPassForwardAdd && state == previous)
        {
            if (crossBatchBreak || castBreak)
                batchRenderer.Flush();
        }
        else
        {
            batchRenderer.Flush();
            previous = state;
            if (settings != nullptr)
                RenderSettings::SetupAmbient(device, ambient);
            SetObjectScale(device, cold.lodFade, cold.invScale);

            if (passType != Fennic::kPassAlways)
                unlitLightsSet = false;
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
                    bool shadowed = false;
                    if (state.receiveShadows && light.light != nullptr && light.light->GetShadows() != 0)
                        if (const ForwardShadowMap* map = FindShadowMap(&light); map != nullptr && map->texture)
                        {
                            SetLightShadowProps(camera, *light.light, map->texture, map->shadowMatrix, false);
                            SetShadowsKeywords(light.lightType, light.light->GetShadows(), !local, softShadows);
                            shadowed = true;
                        }
                    const ChannelAssigns* addChannels =
                        ro.material->SetPassWithShader(passIndex, ro.shader, cold.subShaderIndex);
                    if (addChannels != nullptr)
                    {
                        SetupObjectMatrix(node.worldMatrix, node.transformType);
                        renderer.Render(ro.subsetIndex, *addChannels);
                    }
                    if (shadowed)
                        SetNoShadowsKeywords();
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
                    if (state.receiveShadows && block != nullptr && block->mainLight != nullptr &&
                        block->mainLight == mainShadowLight)
                    {
                        const Light& light = *mainShadowLight->light;
                        SetLightShadowProps(camera, light, mainShadowTexture, mainShadowMap.shadowMatrix, false);
                        SetShadowsKeywords(mainShadowLight->lightType, light.GetShadows(), true, softShadows);
                    }
                    break;
                case Fennic::kPassAlways:
                    if (!unlitLightsSet)
                    {
                        device.DisableLights(0);
                        SetSHConstants(kNoSH, device.GetBuiltinParamValues());
                        unlitLightsSet = true;
                    }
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
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
    {
        if (mainShadowTexture != nullptr && mainShadowTexture != screenShadowTexture)
            pool->ReleaseTempBuffer(mainShadowTexture);
        for (ForwardShadowMap& map : shadowMaps)
            if (map.texture != nullptr)
                pool->ReleaseTempBuffer(map.texture);
    }

    if (!context->skipCameraRenderables && context->cullResults != nullptr)
        for (; cursor != renderables.end(); ++cursor)
            if (cursor->first >= context->renderQueueStart && cursor->first < context->renderQueueEnd)
                cursor->second->RenderRenderable(*context->cullResults);

    device.SetSRGBWrite(false);
    device.SetViewMatrix(context->worldToCamera.GetPtr());
}
} // namespace

ShadowCollectionStats& GetShadowCollectionStats()
{
    return gCollectionStats;
}

void SetLightShadowProps(const Camera& camera, const Light& light, Texture* shadowMap, const Matrix4x4f& shadowMatrix,
                         bool dualLightmapsInForward)
{
    struct Names
    {
        int world2Shadow = BuiltinMatrixIndex("_World2Shadow");
        int positionRange = BuiltinVectorIndex("_LightPositionRange");
        int lightmapFade = BuiltinVectorIndex("kesto_LightmapFade");
        int shadowData = BuiltinVectorIndex("_LightShadowData");
        int fadeCenterAndType = BuiltinVectorIndex("kesto_ShadowFadeCenterAndType");
        int offsets[4] = {BuiltinVectorIndex("_ShadowOffsets0"), BuiltinVectorIndex("_ShadowOffsets1"),
                          BuiltinVectorIndex("_ShadowOffsets2"), BuiltinVectorIndex("_ShadowOffsets3")};
    };
    static const Names names;
    static const Fennic::FastPropertyName shadowMapTexture("_ShadowMapTexture");
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    values.SetMatrixParam(names.world2Shadow, shadowMatrix);
    if (Fennic::g_GlobalProperties != nullptr)
        Fennic::g_GlobalProperties->SetTexture(shadowMapTexture, shadowMap);
    if (light.GetType() == kLightPoint)
    {
        const Vector3f& p = light.GetWorldPosition();
        values.SetVectorParam(names.positionRange, Vector4f(p.x, p.y, p.z, 1.0F / light.GetRange()));
    }
    Vector4f fade, centreAndType;
    CalculateLightShadowFade(camera, light.GetShadowSettings().m_Strength, fade, centreAndType);
    values.SetVectorParam(names.lightmapFade, fade);
    values.SetVectorParam(names.shadowData, dualLightmapsInForward ? Vector4f(fade.x, fade.y, 0.0F, 0.0F) : fade);
    values.SetVectorParam(names.fadeCenterAndType, centreAndType);
    if (shadowMap != nullptr)
    {
        const float hx = 0.5F / float(shadowMap->GetGLWidth());
        const float hy = 0.5F / float(shadowMap->GetGLHeight());
        values.SetVectorParam(names.offsets[0], Vector4f(-hx, -hy, 0.0F, 0.0F));
        values.SetVectorParam(names.offsets[1], Vector4f(hx, -hy, 0.0F, 0.0F));
        values.SetVectorParam(names.offsets[2], Vector4f(-hx, hy, 0.0F, 0.0F));
        values.SetVectorParam(names.offsets[3], Vector4f(hx, hy, 0.0F, 0.0F));
    }
}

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

void DoForwardShaderRenderLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque,
                               bool noCrossObjectBatching, RenderTexture* screenShadowTexture, ActiveLights* lights,
                               bool linear, bool clearPending)
{
    ForwardShaderRenderLoop loop;
    loop.context = &context;
    loop.objects = &objects;
    loop.activeLights = lights;
    loop.shadowsInPlay = opaque && CheckPlatformSupportsShadows() && GetCurrentLightingQuality().shadows != 0 &&
                         GetShadowDistanceForRendering() > 0.0F;
    loop.Gather();
    if (opaque)
        SortPasses<true>(loop.passes, objects);
    else
        SortPasses<false>(loop.passes, objects);
    RenderTexture* target = context.camera->GetCurrentTargetTexture();
    const bool sRGBWrite = linear && (target == nullptr || target->GetSRGBReadWrite());
    loop.PerformRendering(screenShadowTexture, noCrossObjectBatching, sRGBWrite, clearPending);
}

void InstallForwardShaderRenderLoop()
{
    RenderLoopPaths paths = GetRenderLoopPaths();
    paths.forwardShader = &DoForwardShaderRenderLoop;
    SetRenderLoopPaths(paths);
}
