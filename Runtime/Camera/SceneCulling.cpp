#include "Runtime/Camera/SceneCulling.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/Intersection.h"

#include <new>

#include "OcclusionKit.h"
#include "Runtime/Camera/UmbraTomeData.h"

// ---- Index lists and the culling output ----------------------------------------------------------

void InitIndexList(IndexList& list, int capacity)
{
    list.indices =
        capacity > 0 ? static_cast<int*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, sizeof(int) * capacity, 16)) : nullptr;
    list.size = 0;
    list.reservedSize = capacity;
}

void DestroyIndexList(IndexList& list)
{
    if (list.indices != nullptr)
        KESTO_FREE(kMemTempAlloc, list.indices);
    list = IndexList();
}

void CreateCullingOutput(const RendererCullData* groups, CullingOutput& output)
{
    for (int group = 0; group < kVisibleListCount; ++group)
        InitIndexList(output.visible[group], static_cast<int>(groups[group].rendererCount));
}

namespace
{
// The kit's records for one camera's query, in temporary memory: the reached cells, the object
// list over group 0's indices, the box-test buffer and the visibility record joining them.
struct UmbraVisibilityRecord
{
    IndexList clusters;
    Umbra::IndexList clusterList;
    Umbra::IndexList objectList;
    Umbra::OcclusionBuffer buffer;
    Umbra::Visibility visibility{&objectList, &buffer, &clusterList};
};

UmbraVisibilityRecord* GetUmbraRecord(const CullingOutput& output)
{
    return static_cast<UmbraVisibilityRecord*>(output.umbraVisibility);
}
} // namespace

void DestroyCullingOutput(CullingOutput& output)
{
    for (IndexList& list : output.visible)
        DestroyIndexList(list);
    if (UmbraVisibilityRecord* record = GetUmbraRecord(output))
    {
        DestroyIndexList(record->clusters);
        record->~UmbraVisibilityRecord();
        KESTO_FREE(kMemTempAlloc, record);
    }
    output.umbraVisibility = nullptr;
}

CullResults::CullResults()
    : nodes(kMemTempAlloc), perObjectLightIndices(kMemTempAlloc), perObjectLightOffsets(kMemTempAlloc),
      shadowedLights(kMemTempAlloc), lodMasks(kMemTempAlloc), lodFades(kMemTempAlloc), treeSceneNodes(kMemTempAlloc),
      treeBoundingBoxes(kMemTempAlloc)
{
    activeLights.lights.set_memory_label(kMemTempAlloc);
}

CullResults::~CullResults()
{
    DestroyCullingOutput(sceneCullingOutput);
    ReleaseShadowCullData();
}

void CullResults::ReleaseShadowCullData()
{
    if (shadowCullData == nullptr)
        return;
    shadowCullData->~ShadowCullData();
    KESTO_FREE(kMemTempAlloc, shadowCullData);
    shadowCullData = nullptr;
}

void CullResults::Init(const RendererCullData* groups, const UmbraTomeData* occlusion)
{
    DestroyCullingOutput(sceneCullingOutput);
    CreateCullingOutput(groups, sceneCullingOutput);
    if (occlusion == nullptr || !occlusion->HasTome())
        return;
    void* memory = KESTO_MALLOC_ALIGNED(kMemTempAlloc, sizeof(UmbraVisibilityRecord), alignof(UmbraVisibilityRecord));
    UmbraVisibilityRecord* record = new (memory) UmbraVisibilityRecord();
    InitIndexList(record->clusters, occlusion->tome->getClusterCount());
    record->clusterList = Umbra::IndexList(record->clusters.indices, record->clusters.reservedSize);
    IndexList& statics = sceneCullingOutput.visible[kStaticRenderers];
    record->objectList = Umbra::IndexList(statics.indices, statics.reservedSize);
    sceneCullingOutput.umbraVisibility = record;
}

// ---- Node tests ------------------------------------------------------------------------------------

bool IsNodeVisible(const SceneNode& node, const AABB& box, const SceneCullingParameters& params)
{
    if ((params.cullingMask & (1u << node.layer)) == 0 || node.renderer == nullptr || node.disable)
        return false;
    if (node.lodIndexMask != 0)
    {
        const uint8_t groupMask =
            static_cast<int>(node.lodGroup) < params.lodMaskCount ? params.lodMasks[node.lodGroup] : 0;
        if ((node.lodIndexMask & groupMask) == 0)
            return false;
    }
    const float distance = params.layerFarCullDistances[node.layer];
    switch (params.layerCull)
    {
        case kLayerCullSpherical:
            return distance == 0.0F || SqrMagnitude(box.GetCenter() - params.position) <= distance * distance;
        case kLayerCullPlanar:
        {
            // The far plane moved to the layer's distance.
            const Plane farPlane(params.cullingPlanes[5].normal, distance);
            return IntersectAABBPlaneBounds(box, &farPlane, 1);
        }
        default: return true;
    }
}

void ProcessIndexListIsNodeVisible(IndexList& list, const SceneNode* nodes, const AABB* boxes,
                                   const SceneCullingParameters& params)
{
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int index = list.indices[i];
        if (IsNodeVisible(nodes[index], boxes[index], params))
            list.indices[kept++] = index;
    }
    list.size = kept;
}

namespace
{
// Whether the box is not completely behind any of the planes, whose normals' absolute values are
// given beside them: IntersectAABBPlaneBounds's sums in its order, without a branch per plane, so
// the pass costs the same per node whatever the pattern of boxes in and out of view.
inline bool BoxInsidePlanes(const AABB& box, const Plane* planes, const Vector3f* absNormals, int planeCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    bool inside = true;
    for (int p = 0; p < planeCount; ++p)
    {
        const Plane& plane = planes[p];
        const float centerDistance =
            plane.normal.x * c.x + plane.normal.y * c.y + plane.normal.z * c.z + plane.distance;
        const float projectedRadius = absNormals[p].x * e.x + absNormals[p].y * e.y + absNormals[p].z * e.z;
        inside &= !(centerDistance + projectedRadius < 0.0F);
    }
    return inside;
}

// The frustum pass over a group's culling records: the indices of the nodes inside the planes
// that IsNodeVisible keeps, in index order, as the plane pass and the node pass together find.
void CullRecords(const SceneCullNode* cull, const SceneNode* nodes, int count, const SceneCullingParameters& params,
                 IndexList& list)
{
    list.size = 0;
    if (count <= 0)
        return;
    const int planeCount = params.cullingPlaneCount;
    Vector3f absNormals[CullingParameters::kMaxPlanes];
    for (int p = 0; p < planeCount; ++p)
    {
        const Vector3f& n = params.cullingPlanes[p].normal;
        absNormals[p] = Vector3f(std::fabs(n.x), std::fabs(n.y), std::fabs(n.z));
    }
    const int layerCull = params.layerCull;
    const Vector3f& farAbsNormal = absNormals[5];
    int size = 0;
    for (int i = 0; i < count; ++i)
    {
        const SceneCullNode& record = cull[i];
        bool visible = ((params.cullingMask >> record.layer) & 1u) != 0;
        visible &=
            (record.flags & (SceneCullNode::kHasRenderer | SceneCullNode::kDisabled)) == SceneCullNode::kHasRenderer;
        visible &= BoxInsidePlanes(record.box, params.cullingPlanes, absNormals, planeCount);
        if (layerCull == kLayerCullPlanar)
        {
            // The far plane moved to the record's layer distance, made for the record alone: a
            // group of a few records paid for all 32 layers' planes at every pass.
            const Plane farPlane(params.cullingPlanes[5].normal, params.layerFarCullDistances[record.layer]);
            visible &= BoxInsidePlanes(record.box, &farPlane, &farAbsNormal, 1);
        }
        else if (layerCull == kLayerCullSpherical)
        {
            const float distance = params.layerFarCullDistances[record.layer];
            visible &=
                distance == 0.0F || SqrMagnitude(record.box.GetCenter() - params.position) <= distance * distance;
        }
        if (record.lodIndexMask != 0)
        {
            const unsigned group = nodes[i].lodGroup;
            const uint8_t groupMask = static_cast<int>(group) < params.lodMaskCount ? params.lodMasks[group] : 0;
            visible &= (record.lodIndexMask & groupMask) != 0;
        }
        list.indices[size] = i;
        size += visible ? 1 : 0;
    }
    list.size = size;
}
} // namespace

void CullSceneWithoutUmbra(const SceneCullingParameters& params, CullingOutput& output)
{
    for (int group = 0; group < kVisibleListCount; ++group)
    {
        const RendererCullData& data = params.renderers[group];
        IndexList& list = output.visible[group];
        list.size = 0;
        const int count = std::min(static_cast<int>(data.rendererCount), list.reservedSize);
        if (data.cullNodes != nullptr)
        {
            CullRecords(data.cullNodes, data.nodes, count, params, list);
            continue;
        }
        for (int i = 0; i < count; ++i)
            if (IntersectAABBPlaneBounds(data.bounds[i], params.cullingPlanes, params.cullingPlaneCount))
                list.indices[list.size++] = i;
        ProcessIndexListIsNodeVisible(list, data.nodes, data.bounds, params);
    }
}

namespace
{
void ExtractUmbraCameraTransformFromCullingParameters(const SceneCullingParameters& params,
                                                      Umbra::CameraTransform& transform)
{
    for (int i = 0; i < 16; ++i)
        transform.worldToClip[i] = params.worldToClipMatrix.m_Data[i];
    for (int axis = 0; axis < 3; ++axis)
        transform.position[axis] = params.position[axis];
    // Planes beyond the frustum's six are the kit's user clip planes.
    transform.userPlanes.clear();
    for (int p = 6; p < params.cullingPlaneCount; ++p)
    {
        const Plane& plane = params.cullingPlanes[p];
        transform.userPlanes.insert(transform.userPlanes.end(),
                                    {plane.normal.x, plane.normal.y, plane.normal.z, plane.distance});
    }
}
} // namespace

void CullSceneWithUmbra(SceneCullingParameters& params, CullingOutput& output)
{
    UmbraVisibilityRecord* record = GetUmbraRecord(output);
    const Umbra::QueryExt* query = static_cast<const Umbra::QueryExt*>(params.umbraQuery);
    if (record == nullptr || query == nullptr)
    {
        params.useOcclusionCulling = params.useShadowCasterCulling = false;
        CullSceneWithoutUmbra(params, output);
        return;
    }
    Umbra::CameraTransform camera;
    ExtractUmbraCameraTransformFromCullingParameters(params, camera);
    const Umbra::QueryExt::ErrorCode code =
        query->queryPortalVisibility(static_cast<unsigned>(params.umbraDebugFlags) | 2u, record->visibility, camera);
    if (code == Umbra::QueryExt::ERROR_OUTSIDE_SCENE)
    {
        params.useOcclusionCulling = params.useShadowCasterCulling = false;
        CullSceneWithoutUmbra(params, output);
        return;
    }
    // Group 0: the kit's objects are the static node indices.
    IndexList& statics = output.visible[kStaticRenderers];
    statics.size = record->objectList.getSize();
    ProcessIndexListIsNodeVisible(statics, params.renderers[kStaticRenderers].nodes,
                                  params.renderers[kStaticRenderers].bounds, params);
    record->objectList.setSize(statics.size);
    // The other groups: boxes the kit's buffer may see.
    for (int group = kStaticRenderers + 1; group < kVisibleListCount; ++group)
    {
        const RendererCullData& data = params.renderers[group];
        IndexList& list = output.visible[group];
        list.size = 0;
        const int count = std::min(static_cast<int>(data.rendererCount), list.reservedSize);
        for (int i = 0; i < count; ++i)
        {
            const Vector3f min = data.bounds[i].GetMin();
            const Vector3f max = data.bounds[i].GetMax();
            const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
            if (record->buffer.testAABBVisibility(lo, hi))
                list.indices[list.size++] = i;
        }
        ProcessIndexListIsNodeVisible(list, data.nodes, data.bounds, params);
    }
}

void CullShadowCastersWithUmbra(SceneCullingParameters& params, CullingOutput& output)
{
    const CullingOutput* camera = params.sceneVisibilityForShadowCulling;
    const UmbraVisibilityRecord* record = camera != nullptr ? GetUmbraRecord(*camera) : nullptr;
    const Umbra::Tome* tome = static_cast<const Umbra::Tome*>(params.umbraTome);
    if (record == nullptr || tome == nullptr)
    {
        CullSceneWithoutUmbra(params, output);
        return;
    }
    // The dynamic objects of groups 1 to 4 numbered one after another, and those the camera sees.
    int offsets[kVisibleListCount] = {};
    int dynamicCount = 0;
    int visibleCount = 0;
    for (int group = kDynamicRenderers; group < kVisibleListCount; ++group)
    {
        offsets[group] = dynamicCount;
        dynamicCount += static_cast<int>(params.renderers[group].rendererCount);
        visibleCount += camera->visible[group].size;
    }
    dynamic_array<float> boxes(kMemTempAlloc);
    boxes.resize_uninitialized(static_cast<size_t>(dynamicCount) * 6);
    dynamic_array<int> seen(kMemTempAlloc);
    seen.reserve(static_cast<size_t>(visibleCount));
    for (int group = kDynamicRenderers; group < kVisibleListCount; ++group)
    {
        const RendererCullData& data = params.renderers[group];
        for (size_t i = 0; i < data.rendererCount; ++i)
        {
            const Vector3f min = data.bounds[i].GetMin();
            const Vector3f max = data.bounds[i].GetMax();
            float* box = boxes.data() + 6 * (offsets[group] + static_cast<int>(i));
            box[0] = min.x, box[1] = min.y, box[2] = min.z;
            box[3] = max.x, box[4] = max.y, box[5] = max.z;
        }
        const IndexList& list = camera->visible[group];
        for (int i = 0; i < list.size; ++i)
            seen.push_back(offsets[group] + list.indices[i]);
    }

    // The dynamic result list: on the stack when small.
    const size_t scratchBytes = sizeof(int) * static_cast<size_t>(dynamicCount) + 15;
    alignas(16) uint8_t stackScratch[1999];
    void* heapScratch = scratchBytes > sizeof(stackScratch) ? KESTO_MALLOC(kMemTempAlloc, scratchBytes) : nullptr;
    int* dynamicResults = static_cast<int*>(heapScratch != nullptr ? heapScratch : stackScratch);

    const float lightDir[3] = {params.lightDir.x, params.lightDir.y, params.lightDir.z};
    const Umbra::ShadowCullerExt culler(tome, &record->visibility, lightDir, boxes.data(), dynamicCount, seen.data(),
                                        static_cast<int>(seen.size()));
    IndexList& statics = output.visible[kStaticRenderers];
    Umbra::IndexList staticList(statics.indices, statics.reservedSize);
    culler.queryStaticCasters(staticList);
    statics.size = staticList.getSize();
    Umbra::IndexList dynamicList(dynamicResults, dynamicCount);
    culler.queryDynamicCasters(dynamicList);
    for (int group = kDynamicRenderers; group < kVisibleListCount; ++group)
        output.visible[group].size = 0;
    for (int i = 0; i < dynamicList.getSize(); ++i)
    {
        const int index = dynamicResults[i];
        int group = kVisibleListCount - 1;
        while (group > kDynamicRenderers && offsets[group] > index)
            --group;
        IndexList& list = output.visible[group];
        if (list.size < list.reservedSize)
            list.indices[list.size++] = index - offsets[group];
    }
    if (heapScratch != nullptr)
        KESTO_FREE(kMemTempAlloc, heapScratch);

    // The kit judges casters by the rooms they may shadow; the caster planes and the node tests
    // then keep, of those, what the frustum path would keep.
    for (int group = 0; group < kVisibleListCount; ++group)
    {
        const RendererCullData& data = params.renderers[group];
        IndexList& list = output.visible[group];
        int kept = 0;
        for (int i = 0; i < list.size; ++i)
        {
            const int index = list.indices[i];
            if (static_cast<size_t>(index) < data.rendererCount &&
                IntersectAABBPlaneBounds(data.bounds[index], params.cullingPlanes, params.cullingPlaneCount))
                list.indices[kept++] = index;
        }
        list.size = kept;
        ProcessIndexListIsNodeVisible(list, data.nodes, data.bounds, params);
    }
}

// ---- Scene culling ---------------------------------------------------------------------------------

void CacheTransformInfo(dynamic_array<VisibleNode>& nodes)
{
    // The renderers lie anywhere in memory, and a large scene's do not stay in the cache between
    // cullings: each renderer's transform is asked for a few nodes ahead of its copy.
    constexpr size_t kPrefetchDistance = 8;
    const size_t count = nodes.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (i + kPrefetchDistance < count)
        {
            const char* ahead =
                reinterpret_cast<const char*>(&nodes[i + kPrefetchDistance].renderer->GetCachedTransformInfo());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + sizeof(TransformInfo) - 1);
        }
        BaseRenderer& renderer = *nodes[i].renderer;
        static_cast<TransformInfo&>(nodes[i]) = renderer.GetTransformInfo();
    }
}

void CullLights(const SceneCullingParameters& params, CullResults& results)
{
    ActiveLights& lights = results.activeLights;
    if (LightManager* manager = GetLightManagerPtr())
    {
        LightCullingInput input;
        input.cullingPlanes = params.cullingPlanes;
        input.cullingPlaneCount = params.cullingPlaneCount;
        input.cullingMask = params.cullingMask;
        if (const ShadowCullData* shadow = results.shadowCullData)
        {
            input.eyePos = shadow->position;
            input.viewDir = shadow->viewDir;
            input.worldToClip = shadow->worldToClipMatrix;
            input.projectionNear = shadow->projectionNear;
            input.shadowDistance = shadow->shadowFar;
            input.shadowCullData = shadow;
            if (shadow->camera != nullptr)
            {
                input.nearPlane = shadow->camera->GetNear();
                input.farPlane = shadow->camera->GetFar();
            }
        }
        const UmbraVisibilityRecord* record = GetUmbraRecord(results.sceneCullingOutput);
        if (params.useLightOcclusionCulling && params.useOcclusionCulling && record != nullptr)
            input.occlusion = &record->buffer;
        FindAndCullActiveLights(input, *manager, lights);
    }
    else
        lights.Clear();
    // The per-object light lists read the copied placements; without a light every list is
    // empty, and the copy after the callbacks is the one the render loops read.
    const bool anyLight = !lights.lights.empty();
    if (anyLight)
        CacheTransformInfo(results.nodes);

    results.perObjectLightIndices.clear();
    results.perObjectLightOffsets.clear();
    if (params.cullPerObjectLights && !anyLight)
        results.perObjectLightOffsets.resize_initialized(results.nodes.size() + 1, 0);
    else if (params.cullPerObjectLights)
    {
        const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
        const bool dualLightmaps = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kDualLightmapsMode;
        results.perObjectLightIndices.reserve(results.nodes.size() * 3);
        results.perObjectLightOffsets.reserve(results.nodes.size() + 1);
        dynamic_array<unsigned> indices(kMemTempAlloc);
        for (const VisibleNode& node : results.nodes)
        {
            results.perObjectLightOffsets.push_back(static_cast<uint32_t>(results.perObjectLightIndices.size()));
            const BaseRenderer& renderer = *node.renderer;
            if (params.renderPath == Camera::kRenderPathPrePass && !renderer.GetNeedsForwardLights())
                continue;
            // Light probes are not built, so no renderer is probe-lit.
            indices.clear();
            CullPerObjectLights(lights, node.worldAABB, node.localAABB, node.worldMatrix, node.invScale,
                                renderer.GetRendererType(), 1u << (renderer.GetLayer() & 31),
                                renderer.IsLightmappedForRendering(), dualLightmaps, indices);
            for (unsigned index : indices)
                results.perObjectLightIndices.push_back(index);
        }
        results.perObjectLightOffsets.push_back(static_cast<uint32_t>(results.perObjectLightIndices.size()));
    }

    // Lights that may cast shadows on what this camera sees.
    results.shadowedLights.clear();
    for (ActiveLight& light : lights.lights)
        light.shadowEntry = nullptr;
    if (GetCurrentLightingQuality().shadows != 0)
    {
        results.shadowedLights.reserve(lights.lights.size());
        for (size_t i = 0; i < lights.lights.size(); ++i)
        {
            ActiveLight& light = lights.lights[i];
            if (light.onScreen && light.inShadowRange && light.light->GetShadows() != 0)
                results.shadowedLights.push_back(static_cast<int>(i));
        }
        // Pointed at once the list no longer grows.
        for (int& entry : results.shadowedLights)
            lights.lights[entry].shadowEntry = &entry;
    }
}

namespace
{
// Where a visible node came from, to find its scene node again after the callbacks, and whether
// it was to get "OnWillRenderObject" when culled (a callback may change that for a later node).
struct VisibleSource
{
    const SceneNode* node;
    bool callback;
};

// The component a visible node's callback goes to, or null when it is gone. The nodes stay in
// place while the callbacks run (the lock defers removals): a node not disabled holds a live
// renderer, so its kept component is used as it stands; a disabled one (removed or destroyed by an
// earlier callback or notice) is looked up by its id, to tell the two apart.
Component* CallbackReceiver(const SceneNode& node)
{
    if (!node.disable)
        return node.component;
    return dynamic_pptr_cast<Component*>(Object::IDToPointer(node.instanceID));
}

bool RendererDestroyed(const VisibleSource& source)
{
    const SceneNode& node = *source.node;
    return node.disable && node.instanceID != 0 && Object::IDToPointer(node.instanceID) == nullptr;
}

// Drops the nodes whose renderer a callback destroyed (its scene node waits, disabled, for the end
// of the camera; a renderer merely removed is still drawn by this camera), keeping the per-object
// light lists in step.
void DropDisabledNodes(CullResults& results, const dynamic_array<VisibleSource>& sources)
{
    const bool hasLightLists = results.perObjectLightOffsets.size() == results.nodes.size() + 1;
    dynamic_array<uint32_t> indices(kMemTempAlloc);
    dynamic_array<uint32_t> offsets(kMemTempAlloc);
    size_t kept = 0;
    for (size_t i = 0; i < results.nodes.size(); ++i)
    {
        if (RendererDestroyed(sources[i]))
            continue;
        if (hasLightLists)
        {
            offsets.push_back(static_cast<uint32_t>(indices.size()));
            for (uint32_t l = results.perObjectLightOffsets[i]; l < results.perObjectLightOffsets[i + 1]; ++l)
                indices.push_back(results.perObjectLightIndices[l]);
        }
        results.nodes[kept++] = results.nodes[i];
    }
    results.nodes.resize_uninitialized(kept);
    if (hasLightLists)
    {
        offsets.push_back(static_cast<uint32_t>(indices.size()));
        results.perObjectLightIndices.assign(indices.begin(), indices.end());
        results.perObjectLightOffsets.assign(offsets.begin(), offsets.end());
    }
}
} // namespace

void CullScene(SceneCullingParameters& params, CullResults& results)
{
    if (params.useOcclusionCulling)
        CullSceneWithUmbra(params, results.sceneCullingOutput);
    else
        CullSceneWithoutUmbra(params, results.sceneCullingOutput);

    size_t visibleCount = 0;
    for (const IndexList& list : results.sceneCullingOutput.visible)
        visibleCount += list.size;
    results.nodes.clear();
    results.nodes.reserve(visibleCount);
    dynamic_array<VisibleSource> sources(kMemTempAlloc);
    sources.reserve(visibleCount);
    bool anyCallback = false;
    for (int group = 0; group < kVisibleListCount; ++group)
    {
        const IndexList& list = results.sceneCullingOutput.visible[group];
        const SceneNode* groupNodes = params.renderers[group].nodes;
        for (int i = 0; i < list.size; ++i)
        {
            const SceneNode& node = groupNodes[list.indices[i]];
            // One-frame renderers are no objects and get no callback.
            const bool callback = node.needsCullCallback && node.instanceID != 0;
            anyCallback |= callback;
            VisibleNode& visible = results.nodes.emplace_back();
            visible.renderer = node.renderer;
            sources.push_back({&node, callback});
        }
    }

    if (params.cullLights)
        CullLights(params, results);

    // Renderers destroyed by the notices or the callbacks stay registered (disabled) until the
    // camera ends; their visible nodes are dropped.
    Kesto::Scene& scene = Kesto::GetScene();
    const int pendingBefore = scene.GetPendingRemovalCount();
    scene.NotifyVisible(results.sceneCullingOutput);
    if (anyCallback)
    {
        Kesto::ScenePreventAddRemoveRenderer lock(scene);
        for (const VisibleSource& source : sources)
        {
            if (!source.callback)
                continue;
            Component* component = CallbackReceiver(*source.node);
            GameObject* go = component != nullptr ? component->GetGameObjectPtr() : nullptr;
            if (go == nullptr)
                continue;
            MessageData none;
            go->SendMessageAny(kOnWillRenderObject, none, source.node->willRenderReceiver);
        }
    }
    if (scene.GetPendingRemovalCount() != pendingBefore)
        DropDisabledNodes(results, sources);

    CacheTransformInfo(results.nodes);
}
