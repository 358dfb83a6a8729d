#pragma once
// The scene's renderer registry: one node and one world bounding box per registered renderer, in
// flat arrays indexed by the renderer's scene handle, plus per-node visibility bits that drive the
// renderers' became-visible and became-invisible notifications. Culling reads the arrays; the
// renderers keep their node's box, layer and flags current through the dirty list and the setters
// below. Beside the nodes and boxes the registry keeps one compact culling record per node (box,
// layer, the flags the node test reads), in step through adds, moves, removals and every change,
// so the frustum pass reads one small contiguous record per node instead of two arrays.
//
// Nodes below the static object count stand for objects of baked occlusion data (none are loaded
// without an occlusion kit, so every node is dynamic). Removing a dynamic node moves the last node
// into its slot and tells that renderer its new handle. While the add/remove lock is held (script
// callbacks during culling), adds are refused and removals wait for EndCameraRender.
#include <cstdint>

#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/UmbraTomeData.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace Umbra
{
class QueryExt;
class GateStateVector;
} // namespace Umbra

struct CullingOutput;

// What the frustum pass reads of one node: 32 bytes, two to a cache line.
struct SceneCullNode
{
    enum : uint8_t
    {
        kHasRenderer = 1,
        kDisabled = 2,
    };
    AABB box;
    uint8_t layer = 0;
    uint8_t flags = 0;
    uint16_t unused = 0;
    unsigned lodIndexMask = 0; // the node's; its LOD group is read from the node when this is not 0
};

namespace Kesto
{
class Scene
{
public:
    // Per-node visibility bits.
    enum
    {
        kVisibleCurrentFrame = 1,
        kVisiblePreviousFrame = 2,
        kBecameVisibleCalled = 4,
    };

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The one registry lives from the scene settings' class initialisation to their clean-up.
    static void InitializeClass();
    static void CleanupClass();
    // A fresh, empty registry (tests).
    static void ResetForTests();

    // The new node's handle, or -1 while adds are locked.
    int AddRenderer(BaseRenderer* renderer);
    // The removed node's renderer; null with "Invalid SceneHandle" for a handle out of range and
    // null while removals are deferred.
    BaseRenderer* RemoveRenderer(int handle);
    void SetPreventAddRemoveRenderer(bool prevent);
    bool IsPreventAddRemoveRenderer() const { return m_PreventAddRemoveRenderer > 0; }

    // Queues the node's box for recomputation before the next culling (once per change).
    void SetDirtyAABB(int handle);
    void RecalculateDirtyBounds();

    int GetRendererNodeCount() const { return static_cast<int>(m_RendererNodes.size()); }
    int GetStaticObjectCount() const;
    int GetDynamicObjectCount() const { return GetRendererNodeCount() - GetStaticObjectCount(); }
    const SceneNode* GetStaticSceneNodes() const { return m_RendererNodes.data(); }
    const SceneNode* GetDynamicSceneNodes() const { return m_RendererNodes.data() + GetStaticObjectCount(); }
    const AABB* GetStaticBoundingBoxes() const { return m_BoundingBoxes.data(); }
    const AABB* GetDynamicBoundingBoxes() const { return m_BoundingBoxes.data() + GetStaticObjectCount(); }
    const SceneCullNode* GetStaticCullNodes() const { return m_CullNodes.data(); }
    const SceneCullNode* GetDynamicCullNodes() const { return m_CullNodes.data() + GetStaticObjectCount(); }
    const SceneNode& GetRendererNode(int handle) const { return m_RendererNodes[handle]; }
    const AABB& GetRendererAABB(int handle) const { return m_BoundingBoxes[handle]; }
    const SceneCullNode& GetCullNode(int handle) const { return m_CullNodes[handle]; }
    // A renderer's changes to its node, each kept in step in the culling record.
    void SetRendererAABB(int handle, const AABB& box);
    void SetRendererLayer(int handle, int layer);
    void SetNeedsCullCallback(int handle, bool needs);
    void SetLODGroup(int handle, unsigned lodGroup, unsigned lodIndexMask);
    void SetDirtyAABBDone(int handle) { m_RendererNodes[handle].dirtyAABB = false; }
    uint8_t GetVisibilityBits(int handle) const { return m_VisibilityBits[handle]; }
    int GetPendingRemovalCount() const { return static_cast<int>(m_PendingRemoval.size()); }
    int GetDirtyAABBCount() const { return static_cast<int>(m_DirtyAABBList.size()); }

    // Marks what one camera saw and sends "became visible" to nodes seen for the first time this
    // frame (one notice however many cameras see them).
    void NotifyVisible(const CullingOutput& output);
    // Once per frame, before the cameras: "became invisible" to nodes seen last frame and by no
    // camera since, then this frame's bits become last frame's.
    void NotifyInvisible();

    // Every on-screen camera renders between these two: the occlusion state is rebuilt on request
    // before; removals deferred during culling happen after.
    void BeginCameraRender();
    void EndCameraRender();
    // Drops the occlusion state and rebuilds it before the next camera.
    void CleanupPVSAndRequestRebuild();

    // Opens or closes a gate of the loaded occlusion data. Only while an occlusion query exists
    // (none without a loaded occlusion kit query): an index not below the gate count is reported
    // as "Invalid portal index".
    void SetOcclusionPortalEnabled(unsigned index, bool open);
    // The occlusion data record copied from the scene settings at the last rebuild (empty without
    // one); the settings compare it with their own before freeing the tome.
    const UmbraTomeData& GetUmbraTome() const { return m_UmbraTome; }
    // The occlusion query over the loaded data (null without one) and whether a gate is open.
    const Umbra::QueryExt* GetUmbraQuery() const { return m_UmbraQuery; }
    bool IsOcclusionGateOpen(int gate) const;

    // The one-frame renderers every camera draws; emptied once per frame after rendering.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateNodes; }
    void ClearIntermediateRenderers() { m_IntermediateNodes.Clear(0); }

private:
    void InitializeUmbra();
    void CleanupUmbra();
    void MoveNode(int from, int to);
    // Swaps two nodes whole (node, boxes, visibility byte) and tells both renderers.
    void SwapNodes(int a, int b);
    void UpdateCullNodeFlags(int handle);
    void RemovePendingRenderers();

    dynamic_array<int> m_PendingRemoval;
    dynamic_array<SceneNode> m_RendererNodes;
    dynamic_array<AABB> m_BoundingBoxes;
    dynamic_array<SceneCullNode> m_CullNodes;
    dynamic_array<uint8_t> m_VisibilityBits;
    dynamic_array<int> m_DirtyAABBList;
    IntermediateRenderers m_IntermediateNodes;
    int m_PreventAddRemoveRenderer = 0;
    Umbra::QueryExt* m_UmbraQuery = nullptr;
    dynamic_array<uint8_t> m_GateState;
    Umbra::GateStateVector* m_GateStateVector = nullptr;
    UmbraTomeData m_UmbraTome;
    bool m_RequestOcclusionRebuild = false;
};

Scene& GetScene();
// The registry, or null outside its life.
Scene* GetScenePtr();

// Holds the registry's add/remove lock for a scope.
class ScenePreventAddRemoveRenderer
{
public:
    explicit ScenePreventAddRemoveRenderer(Scene& scene) : m_Scene(scene) { m_Scene.SetPreventAddRemoveRenderer(true); }
    ~ScenePreventAddRemoveRenderer() { m_Scene.SetPreventAddRemoveRenderer(false); }
    ScenePreventAddRemoveRenderer(const ScenePreventAddRemoveRenderer&) = delete;
    ScenePreventAddRemoveRenderer& operator=(const ScenePreventAddRemoveRenderer&) = delete;

private:
    Scene& m_Scene;
};
} // namespace Kesto
