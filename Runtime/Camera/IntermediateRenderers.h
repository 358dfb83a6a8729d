#pragma once
// A one-frame renderer list (the scene's, or one camera's): node i and box i belong to the same
// renderer; culling reads both arrays as one renderer group.
#include <cstddef> // size_t

#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

class IntermediateRenderer;

class IntermediateRenderers
{
public:
    IntermediateRenderers() = default;
    ~IntermediateRenderers() { Clear(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Appends a node (renderer, layer, no occlusion index, no LOD, no flags) and the renderer's
    // world bounds.
    void Add(IntermediateRenderer* renderer, int layer);
    // Destroys every renderer from index keep on and shrinks both arrays to keep.
    void Clear(size_t keep = 0);

    const SceneNode* GetSceneNodes() const { return m_SceneNodes.data(); }
    const AABB* GetBoundingBoxes() const { return m_BoundingBoxes.data(); }
    size_t GetRendererCount() const { return m_SceneNodes.size(); }

private:
    dynamic_array<SceneNode> m_SceneNodes;
    dynamic_array<AABB> m_BoundingBoxes;
};
