/*
 * Draws objects with a replacement shader in place of their own, optionally letting a tag on each
 * material's shader pick the sub-shader. The entry points take either visible nodes or existing
 * render loop entries; both go through AddReplacementObject, which drops slots that do not match,
 * and then PerformRenderingReplacement, which sorts and draws the list. The view matrix comes from
 * the render manager's current camera, so that camera must be set beforehand. List records hold
 * plain pointers to nodes, materials and shaders, which must stay alive until the draw ends.
 */
#include "Runtime/Camera/RenderLoops/ReplacementRenderLoop.h"

#include <algorithm> // std::sort

#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{

// Orders by sorting layer, then sorting order, then sub-shader, which keeps objects using the same
// passes together, then near to far, then higher priority first. A key counts only when all
// earlier ones tie, and fully equal entries compare false both ways, as std::sort requires.
struct ROSorterReplacement
{
    bool operator()(const RODataReplacement& a, const RODataReplacement& b) const
    {
        // The halves are compared as signed numbers: layering 0x0001FFFF means layer -1 with order
        // 1, so it draws before everything in layer 0. Comparing the raw 32-bit values would
        // reverse that.
        if (SortingLayerOf(a.globalLayeringData) != SortingLayerOf(b.globalLayeringData))
            return SortingLayerOf(a.globalLayeringData) < SortingLayerOf(b.globalLayeringData);
        if (SortingOrderOf(a.globalLayeringData) != SortingOrderOf(b.globalLayeringData))
            return SortingOrderOf(a.globalLayeringData) < SortingOrderOf(b.globalLayeringData);
        if (a.subShaderIndex != b.subShaderIndex)
            return a.subShaderIndex < b.subShaderIndex;
        // Distances are negative squared distances (or view depths): larger is nearer.
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.distanceSortPriority > b.distanceSortPriority;
    }
};

// The camera-space depth of the node's box centre under the current camera, as the entries of
// the render loop measure it (negative squared distance for perspective sorting).
float DistanceOf(const VisibleNode& node, const Camera* camera)
{
    // Without a camera every node gets the same distance, which leaves the order to the other sort
    // keys.
    if (camera == nullptr)
        return 0.0F;
    const Vector3f centre = node.worldAABB.GetCenter();
    const Matrix4x4f& view = camera->GetWorldToCameraMatrix();
    // The third row of the view matrix applied to the centre: 4 units ahead gives -4 and 10 units
    // ahead gives -10, so the nearer node has the larger value the sorter expects.
    return view.Get(2, 0) * centre.x + view.Get(2, 1) * centre.y + view.Get(2, 2) * centre.z + view.Get(2, 3);
}

// Falls back to the identity when there is no manager or current camera, so world positions then
// count as camera-space positions.
const Matrix4x4f& CurrentWorldToCamera()
{
    RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    return camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::identity;
}
} // namespace

// Follows the same tag rule as ResolveRenderObjectShader but works out no queue, so opaque and
// transparent materials end up in one list. A slot that does not qualify is dropped without a
// report.
void AddReplacementObject(RenderObjectReplacementList& list, Material* material, Shader* replacementShader, bool noTag,
                          int tagID, const VisibleNode* node, int materialIndex, uint32_t layering, float distance,
                          uint16_t distanceSortPriority)
{
    if (material == nullptr)
        material = Material::GetDefault();
    // Tested again because the default material may be missing too. A null replacement shader
    // leaves the list empty, so nothing is drawn.
    if (material == nullptr || replacementShader == nullptr)
        return;
    int subShader = 0;
    if (!noTag)
    {
        const Shader* own = material->GetShader();
        const Fennic::IntShader* form = own != nullptr ? own->GetShaderLabShader() : nullptr;
        // A material with no shader, or whose shader lacks the tag, yields -1 and is left out
        // rather than drawn with sub-shader 0.
        const int value = form != nullptr ? form->GetTag(tagID, true) : -1;
        if (value == -1)
            return;
        subShader = replacementShader->GetSubShaderWithTagValue(tagID, value);
        if (subShader == -1)
            return;
    }
    // The values are matched to the record's members by position, so a change to the member order
    // of RODataReplacement must be repeated here.
    list.push_back(RODataReplacement{distance, subShader, material, node, replacementShader, materialIndex, layering,
                                     distanceSortPriority});
}

// Sorts the caller's list in place, so its original order is lost. The view matrix is set once for
// the whole list, the object matrix again for each pass.
void PerformRenderingReplacement(const Matrix4x4f& worldToCamera, RenderObjectReplacementList& list)
{
    std::sort(list.begin(), list.end(), ROSorterReplacement());
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(worldToCamera.GetPtr());
    for (const RODataReplacement& entry : list)
    {
        const Fennic::IntShader* form = entry.shader->GetShaderLabShader();
        // Without a tag, sub-shader 0 is recorded unchecked, so a shader with no sub-shaders at
        // all is caught only here.
        if (form == nullptr || entry.subShaderIndex >= form->GetSubShaderCount())
            continue;
        BaseRenderer& renderer = *entry.visibleNode->renderer;
        device.SetInverseScale(1.0F);
        // The renderer's own property values go in before any pass is set, so that the passes
        // below pick them up.
        renderer.ApplyCustomProperties(*entry.material, entry.shader, entry.subShaderIndex);
        const Fennic::SubShader& sub = form->GetSubShader(entry.subShaderIndex);
        const int passCount = sub.GetValidPassCount();
        for (int pass = 0; pass < passCount; ++pass)
        {
            const ChannelAssigns* channels =
                entry.material->SetPassWithShader(pass, entry.shader, entry.subShaderIndex);
            // A null result means this pass cannot be drawn; the remaining passes are still tried.
            if (channels == nullptr)
                continue;
            SetupObjectMatrix(entry.visibleNode->worldMatrix, entry.visibleNode->transformType);
            // The list keeps the material slot, and only here is it turned into the mesh subset to
            // draw.
            renderer.Render(renderer.GetSubsetIndex(entry.materialIndex), *channels);
        }
    }
}

void RenderSceneShaderReplacement(const dynamic_array<VisibleNode>& nodes, Shader* shader, const std::string& tag)
{
    ShaderReplaceData data;
    data.replacementShader = shader;
    data.replacementTagID = Fennic::GetShaderTagID(tag);
    // This flag, not the ID, decides whether the tag is used: with an empty tag the ID is never
    // looked at and every material draws with sub-shader 0.
    data.replacementTagSet = !tag.empty();
    RenderSceneShaderReplacement(nodes, data);
}

// The current camera is used twice, for the distances and later for the view matrix, so it must
// not change in between. A node's distance is computed once and shared by all its material slots.
void RenderSceneShaderReplacement(const dynamic_array<VisibleNode>& nodes, const ShaderReplaceData& data)
{
    RenderObjectReplacementList list(kMemTempAlloc);
    RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    for (const VisibleNode& node : nodes)
    {
        BaseRenderer& renderer = *node.renderer;
        const float distance = DistanceOf(node, camera);
        const int count = renderer.GetMaterialCount();
        for (int slot = 0; slot < count; ++slot)
            AddReplacementObject(list, renderer.GetMaterial(slot).Resolve(), data.replacementShader,
                                 !data.replacementTagSet, data.replacementTagID, &node, slot,
                                 renderer.GetGlobalLayeringData(), distance,
                                 static_cast<uint16_t>(renderer.GetDistanceSortPriority()));
    }
    PerformRenderingReplacement(CurrentWorldToCamera(), list);
}

// Reuses the distances already stored in the entries, sorting fudge included, instead of measuring
// again. The sub-shader is chosen afresh from the tag; the one recorded in the entry is ignored.
void RenderSceneShaderReplacement(const RenderObjectList& objects, Shader* shader, const std::string& tag)
{
    const int tagID = Fennic::GetShaderTagID(tag);
    RenderObjectReplacementList list(kMemTempAlloc);
    // Each entry adds at most one record, so this reservation is enough for the whole loop.
    list.reserve(objects.size());
    for (const RenderObjectData& ro : objects)
        AddReplacementObject(list, ro.material, shader, tag.empty(), tagID, ro.visibleNode, ro.sourceMaterialIndex,
                             ro.globalLayeringData, ro.distance, ro.distanceSortPriority);
    PerformRenderingReplacement(CurrentWorldToCamera(), list);
}
