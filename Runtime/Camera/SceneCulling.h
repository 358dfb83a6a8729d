#pragma once
// Scene culling on the frustum path: the visible nodes of each renderer group by the culling
// planes, the camera's layer mask, per-layer distances and LOD masks; then the visible nodes with
// their renderers, the became-visible notices, the "OnWillRenderObject" callbacks and the copy of
// every visible renderer's placement (taken after the callbacks, so a renderer they move is drawn
// where it went).
#include "Runtime/Camera/CullResults.h"

// Whether a node that passed the planes is visible: its layer in the mask, a live, enabled node,
// its LOD levels active, and within its layer's distance.
bool IsNodeVisible(const SceneNode& node, const AABB& box, const SceneCullingParameters& params);
// Keeps the indices whose node is visible, in order, compacting the list in place.
void ProcessIndexListIsNodeVisible(IndexList& list, const SceneNode* nodes, const AABB* boxes,
                                   const SceneCullingParameters& params);
// For every group the indices of the boxes inside the culling planes, then IsNodeVisible.
void CullSceneWithoutUmbra(const SceneCullingParameters& params, CullingOutput& output);
// Through the occlusion kit's portal query; a camera in no cell of the data (or no query) clears
// the occlusion flags and takes the frustum path.
void CullSceneWithUmbra(SceneCullingParameters& params, CullingOutput& output);
// Shadow casters of a directional light through the occlusion kit: those whose shadow may fall on
// a room or a dynamic object the camera sees (its own culling output), within the caster planes;
// without the camera's occlusion record, the frustum path.
void CullShadowCastersWithUmbra(SceneCullingParameters& params, CullingOutput& output);
// The whole of one camera's scene culling into results (its parameters prepared by the camera).
void CullScene(SceneCullingParameters& params, CullResults& results);
// Refreshes a dirty renderer's placement and copies it into its visible node.
void CacheTransformInfo(dynamic_array<VisibleNode>& nodes);
// The camera's lights and the per-object light lists (empty until light culling exists).
void CullLights(const SceneCullingParameters& params, CullResults& results);
