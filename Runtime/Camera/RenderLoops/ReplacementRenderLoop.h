#pragma once
// Drawing a set of objects with a replacement shader instead of their own: for every object and
// material the replacement sub-shader whose tag value matches the value of the same tag in the
// material's shader (sub-shader 0 for an empty tag), every pass of it drawn with the material's
// properties. Objects without the tag or without a matching sub-shader are not drawn. The
// camera's depth textures draw this way with the tag "RenderType". Nothing is batched.
#include <string>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Utilities/dynamic_array.h"

class Material;
class Shader;

struct RODataReplacement
{
    float distance;
    int subShaderIndex;
    Material* material;
    const VisibleNode* visibleNode;
    Shader* shader;
    int materialIndex;
    uint32_t globalLayeringData;
    uint16_t distanceSortPriority;
};
typedef dynamic_array<RODataReplacement> RenderObjectReplacementList;

void RenderSceneShaderReplacement(const dynamic_array<VisibleNode>& nodes, Shader* shader, const std::string& tag);
void RenderSceneShaderReplacement(const dynamic_array<VisibleNode>& nodes, const ShaderReplaceData& data);
void RenderSceneShaderReplacement(const RenderObjectList& objects, Shader* shader, const std::string& tag);

// Appends the entry unless the object is not drawn with the replacement shader (see above). A
// missing material draws with the default one.
void AddReplacementObject(RenderObjectReplacementList& list, Material* material, Shader* replacementShader, bool noTag,
                          int tagID, const VisibleNode* node, int materialIndex, uint32_t layering, float distance,
                          uint16_t distanceSortPriority);
// Sorts the list (sorting layer, sorting order, sub-shader, nearest first) and draws it.
void PerformRenderingReplacement(const Matrix4x4f& worldToCamera, RenderObjectReplacementList& list);
