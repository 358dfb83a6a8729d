#include "Runtime/Camera/Scene.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "OcclusionKit.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Filters/Renderer.h" // PPtr<Renderer> in the settings' table
#include "Runtime/Utilities/LogAssert.h"

namespace
{
RenderSeamObserver gObserver = nullptr;
Kesto::Scene* gScene = nullptr;
} // namespace

void SetRenderSeamObserver(RenderSeamObserver observer)
{
    gObserver = observer;
}

void NotifyRenderSeam(RenderSeam seam, Camera* camera)
{
    if (gObserver != nullptr)
        gObserver(seam, camera);
}

namespace Kesto
{
Scene::Scene()
    : m_PendingRemoval(kMemRenderer), m_RendererNodes(kMemRenderer), m_BoundingBoxes(kMemRenderer),
      m_CullNodes(kMemRenderer), m_VisibilityBits(kMemRenderer), m_DirtyAABBList(kMemRenderer),
      m_GateState(kMemRenderer)
{
}

Scene::~Scene()
{
    delete m_UmbraQuery;
    delete m_GateStateVector;
}

void Scene::InitializeClass()
{
    if (gScene == nullptr)
        gScene = new Scene();
}

void Scene::CleanupClass()
{
    delete gScene;
    gScene = nullptr;
}

void Scene::ResetForTests()
{
    CleanupClass();
    InitializeClass();
}

Scene* GetScenePtr()
{
    return gScene;
}

Scene& GetScene()
{
    // Class initialisation makes the registry; a caller that runs before it still gets one.
    if (gScene == nullptr)
        Scene::InitializeClass();
    return *gScene;
}

int Scene::GetStaticObjectCount() const
{
    // Without loaded occlusion data every node is dynamic.
    return m_UmbraTome.tome != nullptr ? m_UmbraTome.tome->getObjectCount() : 0;
}

int Scene::AddRenderer(BaseRenderer* renderer)
{
    if (m_PreventAddRemoveRenderer > 0)
        return -1;
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    if (Object* object = dynamic_cast<Object*>(renderer))
    {
        node.instanceID = object->GetInstanceID();
        node.component = dynamic_pptr_cast<Component*>(object);
    }
    AABB box;
    renderer->GetWorldAABB(box);
    const int handle = GetRendererNodeCount();
    m_RendererNodes.push_back(node);
    m_BoundingBoxes.push_back(box);
    SceneCullNode& cull = m_CullNodes.emplace_back();
    cull.box = box;
    m_VisibilityBits.push_back(0);
    UpdateCullNodeFlags(handle);
    return handle;
}

void Scene::UpdateCullNodeFlags(int handle)
{
    const SceneNode& node = m_RendererNodes[handle];
    SceneCullNode& cull = m_CullNodes[handle];
    // Layers are 0 to 31; the mask test shifts by the layer.
    cull.layer = static_cast<uint8_t>(node.layer & 31);
    cull.flags = static_cast<uint8_t>((node.renderer != nullptr ? SceneCullNode::kHasRenderer : 0) |
                                      (node.disable ? SceneCullNode::kDisabled : 0));
    cull.lodIndexMask = node.lodIndexMask;
}

void Scene::SetRendererAABB(int handle, const AABB& box)
{
    m_BoundingBoxes[handle] = box;
    m_CullNodes[handle].box = box;
}

void Scene::SetRendererLayer(int handle, int layer)
{
    m_RendererNodes[handle].layer = layer;
    UpdateCullNodeFlags(handle);
}

void Scene::SetNeedsCullCallback(int handle, bool needs)
{
    m_RendererNodes[handle].needsCullCallback = needs;
}

void Scene::SetLODGroup(int handle, unsigned lodGroup, unsigned lodIndexMask)
{
    m_RendererNodes[handle].lodGroup = lodGroup;
    m_RendererNodes[handle].lodIndexMask = lodIndexMask;
    UpdateCullNodeFlags(handle);
}

void Scene::MoveNode(int from, int to)
{
    m_RendererNodes[to] = m_RendererNodes[from];
    m_BoundingBoxes[to] = m_BoundingBoxes[from];
    m_CullNodes[to] = m_CullNodes[from];
    // The byte moves whole: storing only "visible" would send a second "became visible" to a node
    // already told this frame.
    m_VisibilityBits[to] = m_VisibilityBits[from];
    SceneNode& moved = m_RendererNodes[to];
    if (moved.dirtyAABB)
        m_DirtyAABBList.push_back(to);
    // A node waiting for removal has already let go of its renderer, which may be gone.
    if (moved.renderer != nullptr && !moved.disable)
        moved.renderer->NotifySceneHandleChange(to);
}

BaseRenderer* Scene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= GetRendererNodeCount())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    SceneNode& node = m_RendererNodes[handle];
    BaseRenderer* renderer = node.renderer;
    if (m_PreventAddRemoveRenderer > 0)
    {
        m_PendingRemoval.push_back(handle);
        node.disable = true;
        UpdateCullNodeFlags(handle);
        return renderer;
    }
    if (handle < GetStaticObjectCount())
    {
        // Static nodes keep their slot: their index is the occlusion data's object index.
        const int occlusionIndex = node.occlusionIndex;
        node = SceneNode();
        node.occlusionIndex = occlusionIndex;
        m_VisibilityBits[handle] = 0;
        UpdateCullNodeFlags(handle);
        return renderer;
    }
    const int last = GetRendererNodeCount() - 1;
    // Removals still waiting (a removal outside the lock between a camera's culling and its end)
    // follow the nodes: this one goes now, the last one moves.
    for (size_t i = 0; i < m_PendingRemoval.size();)
    {
        if (m_PendingRemoval[i] == handle)
        {
            m_PendingRemoval.erase(m_PendingRemoval.begin() + i);
            continue;
        }
        if (m_PendingRemoval[i] == last)
            m_PendingRemoval[i] = handle;
        ++i;
    }
    if (handle != last)
        MoveNode(last, handle);
    m_RendererNodes.pop_back();
    m_BoundingBoxes.pop_back();
    m_CullNodes.pop_back();
    m_VisibilityBits.pop_back();
    return renderer;
}

void Scene::SetPreventAddRemoveRenderer(bool prevent)
{
    m_PreventAddRemoveRenderer += prevent ? 1 : -1;
}

void Scene::SetDirtyAABB(int handle)
{
    if (handle < 0 || handle >= GetRendererNodeCount())
        return;
    SceneNode& node = m_RendererNodes[handle];
    if (node.dirtyAABB)
        return;
    node.dirtyAABB = true;
    m_DirtyAABBList.push_back(handle);
}

void Scene::RecalculateDirtyBounds()
{
    for (int handle : m_DirtyAABBList)
    {
        if (handle < 0 || handle >= GetRendererNodeCount())
            continue;
        SceneNode& node = m_RendererNodes[handle];
        if (!node.dirtyAABB)
            continue;
        // A node waiting for removal may have lost its renderer already.
        if (node.renderer != nullptr && !node.disable)
        {
            node.renderer->GetWorldAABB(m_BoundingBoxes[handle]);
            m_CullNodes[handle].box = m_BoundingBoxes[handle];
        }
        node.dirtyAABB = false;
    }
    m_DirtyAABBList.clear();
}

void Scene::NotifyVisible(const CullingOutput& output)
{
    const int staticCount = GetStaticObjectCount();
    const IndexList& visibleStatic = output.visible[kStaticRenderers];
    for (int i = 0; i < visibleStatic.size; ++i)
        m_VisibilityBits[visibleStatic.indices[i]] |= kVisibleCurrentFrame;
    const IndexList& visibleDynamic = output.visible[kDynamicRenderers];
    for (int i = 0; i < visibleDynamic.size; ++i)
        m_VisibilityBits[visibleDynamic.indices[i] + staticCount] |= kVisibleCurrentFrame;

    // Scripts answering "OnBecameVisible" may destroy renderers: their removal waits.
    ScenePreventAddRemoveRenderer lock(*this);
    for (int i = 0; i < GetRendererNodeCount(); ++i)
    {
        if (m_VisibilityBits[i] != kVisibleCurrentFrame)
            continue;
        m_VisibilityBits[i] |= kBecameVisibleCalled;
        if (BaseRenderer* renderer = m_RendererNodes[i].renderer)
            renderer->RendererBecameVisible();
    }
}

void Scene::NotifyInvisible()
{
    {
        ScenePreventAddRemoveRenderer lock(*this);
        for (int i = 0; i < GetRendererNodeCount(); ++i)
        {
            if (m_VisibilityBits[i] != kVisiblePreviousFrame)
                continue;
            if (BaseRenderer* renderer = m_RendererNodes[i].renderer)
                renderer->RendererBecameInvisible();
        }
    }
    for (uint8_t& bits : m_VisibilityBits)
        bits = static_cast<uint8_t>((bits & kVisibleCurrentFrame) << 1);
    // Outside a camera nothing else would carry out removals deferred by the notices above.
    if (m_PreventAddRemoveRenderer == 0)
        RemovePendingRenderers();
}

void Scene::BeginCameraRender()
{
    NotifyRenderSeam(RenderSeam::kBeginCameraRender, nullptr);
    if (m_RequestOcclusionRebuild)
    {
        m_RequestOcclusionRebuild = false;
        InitializeUmbra();
    }
}

void Scene::EndCameraRender()
{
    NotifyRenderSeam(RenderSeam::kEndCameraRender, nullptr);
    RemovePendingRenderers();
}

void Scene::RemovePendingRenderers()
{
    if (m_PendingRemoval.empty())
        return;
    // Descending order: removing a dynamic node moves the last one, which must not be a node
    // still waiting to be removed by its old handle.
    std::sort(m_PendingRemoval.begin(), m_PendingRemoval.end(), std::greater<int>());
    dynamic_array<int> pending(kMemTempAlloc);
    pending.assign(m_PendingRemoval.begin(), m_PendingRemoval.end());
    m_PendingRemoval.clear();
    int previous = -1;
    for (int handle : pending)
    {
        if (handle == previous)
            continue;
        previous = handle;
        RemoveRenderer(handle);
    }
}

void Scene::CleanupPVSAndRequestRebuild()
{
    CleanupUmbra();
    m_RequestOcclusionRebuild = true;
}

void Scene::InitializeUmbra()
{
    RecalculateDirtyBounds();
    CleanupUmbra();
    const SceneSettings* settings = GetSceneSettingsPtr();
    if (settings == nullptr || !settings->GetUmbraTome().HasTome())
        return; // every node stays dynamic and culling takes the frustum path
    const Umbra::Tome& tome = *settings->GetUmbraTome().tome;

    // Each object of the data claims the node of the renderer its user id names, or a placeholder
    // when that renderer is not loaded, is not a renderer or is not in the scene.
    const std::vector<PPtr<Renderer>>& renderers = settings->GetPVSObjectsArray();
    std::unordered_map<const BaseRenderer*, int> handles;
    for (int i = 0; i < GetRendererNodeCount(); ++i)
        if (m_RendererNodes[i].renderer != nullptr)
            handles.emplace(m_RendererNodes[i].renderer, i);
    for (int i = 0; i < tome.getObjectCount(); ++i)
    {
        const uint32_t userId = tome.getObjectUserID(i);
        int handle = -1;
        if (userId < renderers.size())
        {
            Object* object = Object::IDToPointer(renderers[userId].GetInstanceID());
            if (object != nullptr && Object::IsDerivedFromClassID(object->GetClassID(), ClassID_Renderer))
                if (const auto found = handles.find(dynamic_cast<BaseRenderer*>(object)); found != handles.end())
                    handle = found->second;
        }
        // A renderer named twice keeps its first object; the later one gets a placeholder so that
        // every object index has exactly one node.
        if (handle != -1 && m_RendererNodes[handle].occlusionIndex == -1)
        {
            m_RendererNodes[handle].occlusionIndex = i;
            continue;
        }
        SceneNode placeholder;
        placeholder.occlusionIndex = i;
        m_RendererNodes.push_back(placeholder);
        m_BoundingBoxes.push_back(AABB::zero);
        m_CullNodes.emplace_back().box = AABB::zero;
        m_VisibilityBits.push_back(0);
        UpdateCullNodeFlags(GetRendererNodeCount() - 1);
    }

    // Node h ends at index h: the first nodes are the data's objects in the data's order.
    for (int i = 0; i < GetRendererNodeCount(); ++i)
    {
        while (m_RendererNodes[i].occlusionIndex != -1 && m_RendererNodes[i].occlusionIndex != i)
            SwapNodes(i, m_RendererNodes[i].occlusionIndex);
    }
    m_UmbraTome = settings->GetUmbraTome();
    m_UmbraQuery = new Umbra::QueryExt(&tome);

    // Gates joined to portals take their portals' states; the portals learn their gate indices.
    const std::vector<PPtr<OcclusionPortal>>& portals = settings->GetPVSPortalsArray();
    if (tome.getGateCount() == 0 || portals.empty())
        return;
    m_GateState.resize_initialized(static_cast<size_t>(tome.getGateStateSize()), 0);
    m_GateStateVector = new Umbra::GateStateVector(m_GateState.data(), m_GateState.size());
    m_UmbraQuery->setGateStates(m_GateStateVector);
    for (int gate = 0; gate < tome.getGateCount(); ++gate)
    {
        // Gate user ids count on after the renderers' entries.
        const uint64_t userId = tome.getGateUserID(gate);
        if (userId < renderers.size() || userId - renderers.size() >= portals.size())
            continue;
        Object* object = Object::IDToPointer(portals[userId - renderers.size()].GetInstanceID());
        if (object == nullptr || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID_OcclusionPortal))
            continue;
        OcclusionPortal* portal = static_cast<OcclusionPortal*>(object);
        portal->SetPortalIndex(gate);
        m_GateStateVector->setState(gate, portal->CalculatePortalEnabled());
    }
}

bool Scene::IsOcclusionGateOpen(int gate) const
{
    return m_UmbraQuery == nullptr || m_UmbraQuery->isGateOpen(gate);
}

void Scene::SwapNodes(int a, int b)
{
    std::swap(m_RendererNodes[a], m_RendererNodes[b]);
    std::swap(m_BoundingBoxes[a], m_BoundingBoxes[b]);
    std::swap(m_CullNodes[a], m_CullNodes[b]);
    std::swap(m_VisibilityBits[a], m_VisibilityBits[b]);
    for (int handle : {a, b})
        if (BaseRenderer* renderer = m_RendererNodes[handle].renderer)
            renderer->NotifySceneHandleChange(handle);
}

void Scene::CleanupUmbra()
{
    m_UmbraTome = UmbraTomeData();
    delete m_UmbraQuery;
    m_UmbraQuery = nullptr;
    delete m_GateStateVector;
    m_GateStateVector = nullptr;
    m_GateState.clear();
    for (SceneNode& node : m_RendererNodes)
        node.occlusionIndex = -1;
    for (int i = 0; i < GetRendererNodeCount();)
    {
        if (m_RendererNodes[i].renderer == nullptr)
            RemoveRenderer(i); // the same index is looked at again: another node moved there
        else
            ++i;
    }
}
} // namespace Kesto

namespace Kesto
{
void Scene::SetOcclusionPortalEnabled(unsigned index, bool open)
{
    // Gates exist only in an occlusion query, which only loaded occlusion data makes.
    if (m_UmbraQuery == nullptr)
        return;
    if (index >= static_cast<unsigned>(m_UmbraQuery->getTome()->getGateCount()))
    {
        ErrorString("Invalid portal index");
        return;
    }
    if (m_GateStateVector != nullptr)
        m_GateStateVector->setState(static_cast<int>(index), open);
}
} // namespace Kesto
