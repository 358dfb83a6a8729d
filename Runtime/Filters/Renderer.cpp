/*
 * Keeps a component's node in the rendering scene in step with its enabled, visible and active
 * state, its placement and its materials. Adding a node is deferred: SetVisible and AwakeFromLoad
 * link the renderer into gRenderersToUpdate, UpdateAllRenderersInternal drains that list, and
 * UpdateRenderer adds or refreshes the node. Removal happens at once through RemoveFromScene. Much
 * of the code turns on m_SceneHandle, which is -1 outside the scene; changes made then need no
 * push, because UpdateSceneHandle copies the current state when the renderer is registered.
 */
#include "Runtime/Filters/Renderer.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Filters/RendererAnimationBinding.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/Mesh.h"       // Mesh::GetBounds, inline
#include "Runtime/Filters/Mesh/MeshFilter.h" // MeshFilter::GetSharedMesh, inline
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

IMPLEMENT_CLASS_FULL(Renderer, &Renderer::InitializeClass, &Renderer::PostInitializeClass, &Renderer::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(Renderer)

namespace
{
// Renderers whose scene node must be added, refreshed or removed before the cameras render.
ListT<Renderer> gRenderersToUpdate;

// Places statically batched renderers whose root is gone; hidden, never saved.
PPtr<Transform> gIdentityTransform;

// The bit of a game object's supported messages that says a component answers
// "OnWillRenderObject".
constexpr int kSupportsOnWillRenderObject = 16;

// Object events renderers raise for the components that follow their visibility.
constexpr int kEventBecameVisible = 0;
constexpr int kEventBecameInvisible = 1;

Transform* CreateIdentityTransform()
{
    // Both objects are reset and hidden, and the transform joins the game object, before either is
    // awakened, so each AwakeFromLoad sees the finished pair.
    GameObject* go = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    go->Reset();
    go->SetName("Renderer identity transform");
    go->SetHideFlags(kHideAndDontSave);
    Transform* transform = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    transform->Reset();
    transform->SetHideFlags(kHideAndDontSave);
    GameObject::AddComponentInternal(*go, *transform);
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    transform->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return transform;
}

// The mesh filter's mesh bounds, read through the mesh classes' inline accessors (the mesh
// library builds on this one).
const AABB* GetMeshFilterBounds(GameObject& go)
{
    MeshFilter* filter = go.QueryComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? filter->GetSharedMesh().Resolve() : nullptr;
    // The pointer refers to the mesh's own box, so callers copy it at once rather than keep it
    // beyond the mesh's life.
    return mesh != nullptr ? &mesh->GetBounds() : nullptr;
}

// The receiver is taken as a Component pointer. Renderer has two bases, so the void pointer must
// become a Component first; only then can the compiler adjust it correctly to the Renderer.
Renderer& RendererOf(void* receiver)
{
    return *static_cast<Renderer*>(static_cast<Component*>(receiver));
}
} // namespace

Renderer::Renderer(MemLabelId label, ObjectCreationMode mode, RendererType type)
    : Super(label, mode), BaseRenderer(type), m_RenderersListNode(this)
{
}

Renderer::~Renderer()
{
    // m_CustomProperties can point at this same block, so both pointers are cleared once it is
    // deleted.
    delete m_PropertyBlock;
    m_PropertyBlock = nullptr;
    m_CustomProperties = nullptr;
    m_RenderersListNode.RemoveFromList();
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveFromCachedRenderers(this);
    // Deactivation unregisters a renderer before it is destroyed; one deleted without it must
    // not leave its node pointing at freed memory.
    if (IsInScene())
        Kesto::GetScene().RemoveRenderer(m_SceneHandle);
}

// ---- Class set-up ----------------------------------------------------------------------------------

void Renderer::InitializeClass()
{
    // The transform message carries an int change mask, hence ClassID_int; the layer message below
    // carries no data and registers 0 instead.
    GameObject::RegisterMessageHandler(
        ClassID(Renderer), kTransformChanged,
        [](void* receiver, int, MessageData& data) { RendererOf(receiver).TransformChanged(data.GetData<int>()); },
        ClassID_int);
    GameObject::RegisterMessageHandler(
        ClassID(Renderer), kLayerChanged,
        [](void* receiver, int, MessageData&) { RendererOf(receiver).LayerMaskChanged(); }, 0);
    RenderManager::SetUpdateAllRenderersInternal(&Renderer::UpdateAllRenderersInternal);
    InitializeRendererAnimationBindingInterface();
}

void Renderer::PostInitializeClass()
{
    // Only a PPtr is kept, so GetTransform can notice that the object was destroyed and make
    // another one.
    gIdentityTransform = CreateIdentityTransform();
}

void Renderer::CleanupClass()
{
    gIdentityTransform = PPtr<Transform>();
    RenderManager::SetUpdateAllRenderersInternal(nullptr);
    CleanupRendererAnimationBindingInterface();
}

void Renderer::ResetClassStateForTests()
{
    gRenderersToUpdate.clear();
    gIdentityTransform = CreateIdentityTransform();
}

// ---- Life cycle ------------------------------------------------------------------------------------

void Renderer::SmartReset()
{
    Super::SmartReset();
    SetMaterialCount(1);
}

void Renderer::CheckConsistency()
{
    // A loaded sub-mesh table may be shorter than the material array. GetSubsetIndex indexes it
    // unchecked, so the lengths must agree before drawing.
    Super::CheckConsistency();
    HealSubsetIndices();
}

// Outside a disk load, SetVisible first brings the scene node in line with the current flags. An
// active object is then queued even if the renderer is disabled, because UpdateRenderer sorts that
// out; an inactive one is unlinked. The layering data is not serialized, so it is rebuilt last
// from the sorting layer and order.
void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        SetVisible(m_Visible);
    GameObject* go = GetGameObjectPtr();
    UpdateManagerState(go != nullptr && go->IsActive());
    m_GlobalLayeringData = MakeGlobalLayeringData(m_SortingLayer, m_SortingOrder);
}

void Renderer::Deactivate(DeactivateOperation operation)
{
    // The node goes first, then the list link. Left in the list, the renderer would get one more
    // pointless UpdateRenderer call.
    Super::Deactivate(operation);
    RemoveFromScene();
    UpdateManagerState(false);
}

void Renderer::SupportedMessagesDidChange(int mask)
{
    // Nothing is stored when there is no node: UpdateSceneHandle reads the supported messages
    // again on registration.
    if (IsInScene())
        Kesto::GetScene().SetNeedsCullCallback(m_SceneHandle, (mask & kSupportsOnWillRenderObject) != 0);
}

// ---- Materials and sub-meshes ----------------------------------------------------------------------

void Renderer::SetMaterialCount(int count)
{
    // Negative counts become 0. An unchanged count returns early and leaves the bounds clean.
    count = std::max(count, 0);
    if (count == GetMaterialCount())
        return;
    m_Materials.resize(count);
    HealSubsetIndices();
    BoundsChanged();
}

Material* Renderer::ResolveMaterial(int slot) const
{
    // Slots 0 and 1 go through the kept targets and later ones resolve in full. The slot is not
    // range-checked, so it must lie below the material count.
    if (slot < kKeptMaterialSlots)
        return m_MaterialTargets[slot].Resolve(m_Materials[slot]);
    return m_Materials[slot].Resolve();
}

void Renderer::SetMaterial(PPtr<Material> material, int slot)
{
    m_Materials[slot] = material;
}

int Renderer::GetSubsetIndex(int slot) const
{
    // An empty table means that each slot draws the sub-mesh of the same number.
    return m_SubsetIndices.empty() ? slot : static_cast<int>(m_SubsetIndices[slot]);
}

void Renderer::SetSubsetIndex(int slot, int subMesh)
{
    // The first override writes out the implicit mapping before changing it. With three materials,
    // setting slot 1 to sub-mesh 5 turns the empty table into 0, 1, 2 and then into 0, 5, 2. A
    // slot outside the table changes no entry.
    if (m_SubsetIndices.empty())
        for (int i = 0; i < GetMaterialCount(); ++i)
            m_SubsetIndices.push_back(static_cast<uint32_t>(i));
    if (slot >= 0 && slot < static_cast<int>(m_SubsetIndices.size()))
        m_SubsetIndices[slot] = static_cast<uint32_t>(subMesh);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
    BoundsChanged();
}

void Renderer::HealSubsetIndices()
{
    const size_t count = m_Materials.size();
    // An empty table stays empty, since filling it would mark the renderer as statically batched
    // in GetTransform. Otherwise a table of 4, 5 grown to four materials becomes 4, 5, 2, 3, and a
    // longer table loses its tail.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == count)
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(count);
    for (size_t i = old; i < count; ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    BoundsChanged();
}

Material* Renderer::GetAndAssignInstantiatedMaterial(int slot, bool allowOutsidePlay)
{
    // A slot beyond the array passes a null material on. If an instance comes back, the array is
    // grown to hold it: slot 3 on a renderer with two materials makes the count 4. An instance
    // equal to the stored material needs no write.
    Material* material = slot >= 0 && slot < GetMaterialCount() ? m_Materials[slot].Resolve() : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(material, *this, allowOutsidePlay);
    if (instance != material)
    {
        if (GetMaterialCount() < slot + 1)
            SetMaterialCount(slot + 1);
        SetMaterial(instance, slot);
    }
    return instance;
}

MaterialPropertyBlock& Renderer::GetPropertyBlockRememberToUpdateHash()
{
    if (m_PropertyBlock == nullptr)
    {
        m_PropertyBlock = new MaterialPropertyBlock();
        // BaseRenderer reads overrides through m_CustomProperties, so the new block has to be
        // published there as well.
        m_CustomProperties = m_PropertyBlock;
    }
    return *m_PropertyBlock;
}

// ---- Placement --------------------------------------------------------------------------------------

Transform& Renderer::GetTransform()
{
    // A non-empty sub-mesh table is the sign of static batching; m_StaticBatchRoot alone has no
    // effect here.
    if (!m_SubsetIndices.empty())
    {
        if (Transform* root = m_StaticBatchRoot.Resolve())
            return *root;
        Transform* identity = gIdentityTransform.Resolve();
        if (identity == nullptr)
        {
            // Made at class set-up; made again if something destroyed it.
            identity = CreateIdentityTransform();
            gIdentityTransform = identity;
        }
        return *identity;
    }
    return *GetGameObject().GetTransformPtr();
}

void Renderer::SetStaticBatchRoot(PPtr<Transform> root)
{
    m_StaticBatchRoot = root;
    // A new root alters the world matrix without any transform moving, so no message would arrive
    // to set the flags.
    TransformChanged(0);
}

// Fills m_TransformInfo in a fixed order: matrix, local bounds, then the world box, which needs
// both. The world box is taken before the scaling step below, while the matrix still holds the
// full scale.
void Renderer::UpdateTransformInfo()
{
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0F;
        info.transformType = static_cast<int>(transform.CalculateTransformMatrix(info.worldMatrix));
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    if (info.transformType != 0)
    {
        // Render with uniform scale only; the rest of the scale goes into the local bounds.
        Matrix4x4f scaleOnly;
        float uniformScale = 1.0F;
        const TransformType type =
            transform.CalculateTransformMatrixDisableNonUniformScale(info.worldMatrix, scaleOnly, uniformScale);
        // A uniform scale of 2 gives an invScale of 0.5; without scale it stays 1.
        info.invScale = 1.0F / uniformScale;
        if ((type & TransformType::NonUniformScale) != TransformType::NoScale)
        {
            // The local box is recomputed before scaleOnly is applied, because it may already hold
            // the scaled result of an earlier call and would otherwise be scaled twice.
            UpdateLocalAABB();
            AABB scaled;
            TransformAABB(info.localAABB, scaleOnly, scaled);
            info.localAABB = scaled;
        }
    }
}

void Renderer::TransformChanged(int changeMask)
{
    (void)changeMask;
    // The world box depends on the matrix, so a transform change also makes the bounds dirty.
    m_TransformDirty = true;
    BoundsChanged();
}

void Renderer::BoundsChanged()
{
    m_BoundsDirty = true;
    if (IsInScene())
        Kesto::GetScene().SetDirtyAABB(m_SceneHandle);
}

void Renderer::LayerMaskChanged()
{
    if (IsInScene())
        Kesto::GetScene().SetRendererLayer(m_SceneHandle, GetLayer());
}

int Renderer::GetLayer() const
{
    GameObject* go = GetGameObjectPtr();
    // A renderer without a game object reports layer 0.
    return go != nullptr ? static_cast<int>(go->GetLayer()) : 0;
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const AABB& worldBounds)
{
    if (Transform* anchor = m_LightProbeAnchor.Resolve())
        return anchor->GetPosition();
    return worldBounds.GetCenter();
}

// ---- Sorting -----------------------------------------------------------------------------------------

void Renderer::SetSortingLayerID(uint32_t id)
{
    m_SortingLayerID = id;
    // The id is what gets saved, while the layer value looked up from it is what sorting uses.
    // m_GlobalLayeringData combines that value with the order, so either setter must rebuild it.
    m_SortingLayer = static_cast<int16_t>(GetSortingLayerValueFromUniqueID(static_cast<int>(id)));
    m_GlobalLayeringData = MakeGlobalLayeringData(m_SortingLayer, m_SortingOrder);
}

void Renderer::SetSortingOrder(int order)
{
    m_SortingOrder = static_cast<int16_t>(order);
    m_GlobalLayeringData = MakeGlobalLayeringData(m_SortingLayer, m_SortingOrder);
}

int Renderer::GetSortingLayerUserID() const
{
    return m_SortingLayer == 0 ? 0 : GetSortingLayerUserIDFromValue(m_SortingLayer);
}

// ---- Registration and visibility ---------------------------------------------------------------------

bool Renderer::ShouldBeInScene() const
{
    if (!m_Enabled || !m_Visible)
        return false;
    GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->IsActive();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the unchanged m_Visible makes SetVisible compare the new enabled state with the
    // scene and queue or remove the renderer.
    SetVisible(m_Visible);
}

void Renderer::UpdateManagerState(bool needsUpdate)
{
    // Returning when the state already matches keeps a renderer from being linked twice.
    if (needsUpdate == m_RenderersListNode.IsInList())
        return;
    if (needsUpdate)
        m_RenderersListNode.InsertBefore(*gRenderersToUpdate.begin());
    else
        m_RenderersListNode.RemoveFromList();
}

void Renderer::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool should = ShouldBeInScene();
    // A renderer queued and then hidden before the update leaves here still linked, as it has no
    // node yet. UpdateRenderer checks ShouldBeInScene again, so it is not added.
    if (should == IsInScene())
        return;
    if (!should)
    {
        RemoveFromScene();
        m_RenderersListNode.RemoveFromList();
        InvokeEvent(kEventBecameInvisible);
    }
    else if (!m_RenderersListNode.IsInList())
        m_RenderersListNode.InsertBefore(*gRenderersToUpdate.begin());
}

void Renderer::UpdateRenderer()
{
    // The state may have changed since the renderer was queued, so it is tested again here.
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    if (!IsInScene())
    {
        m_SceneHandle = Kesto::GetScene().AddRenderer(this);
        // Refused while culling callbacks run: try again at the next update.
        if (!IsInScene())
        {
            UpdateManagerState(true);
            return;
        }
    }
    UpdateSceneHandle();
}

void Renderer::UpdateAllRenderersInternal()
{
    // Renderers linked again during their own update go to the front, behind the walk.
    ListNode<Renderer>* node = gRenderersToUpdate.begin();
    while (node != gRenderersToUpdate.end())
    {
        // The next node is read before unlinking, which drops this node's links. Unlinking comes
        // before the update so that UpdateManagerState(true) inside it can link the renderer
        // again; on a node still linked that call would do nothing.
        ListNode<Renderer>* next = node->GetNext();
        node->RemoveFromList();
        node->GetData()->UpdateRenderer();
        node = next;
    }
}

void Renderer::RemoveFromScene()
{
    if (!IsInScene())
        return;
    // Visibility is read before the node is removed, and the handle is cleared before the notice
    // goes out, so anyone reacting to it already finds the renderer outside the scene.
    const bool wasVisible = m_IsVisibleInScene;
    Kesto::GetScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::UpdateSceneHandle()
{
    if (!IsInScene())
        return;
    Kesto::Scene& scene = Kesto::GetScene();
    AABB box;
    GetWorldAABB(box);
    scene.SetRendererAABB(m_SceneHandle, box);
    // The box has just been written, so the node's pending request for a new one is settled.
    scene.SetDirtyAABBDone(m_SceneHandle);
    GameObject* go = GetGameObjectPtr();
    scene.SetNeedsCullCallback(m_SceneHandle,
                               go != nullptr && (go->GetSupportedMessages() & kSupportsOnWillRenderObject) != 0);
    scene.SetRendererLayer(m_SceneHandle, GetLayer());
    UpdateLODGroup();
}

void Renderer::UpdateLODGroup()
{
    if (!IsInScene())
        return;
    // Without a group, index and mask both stay 0, which also overwrites values left by a former
    // group.
    unsigned index = 0;
    unsigned mask = 0;
    if (m_LODGroup != nullptr)
        m_LODGroup->GetLODGroupIndexAndMask(this, &index, &mask);
    Kesto::GetScene().SetLODGroup(m_SceneHandle, index, mask);
}

void Renderer::RendererBecameVisible()
{
    // The base state is updated before anyone is told. Here the event precedes the message, while
    // RendererBecameInvisible sends the message first.
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(kEventBecameVisible);
    if (GameObject* go = GetGameObjectPtr())
    {
        MessageData none;
        go->SendMessageAny(kBecameVisible, none);
    }
}

void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    if (GameObject* go = GetGameObjectPtr())
    {
        MessageData none;
        go->SendMessageAny(kBecameInvisible, none);
    }
    InvokeEvent(kEventBecameInvisible);
}

// ---- Sizing to the visible geometry ---------------------------------------------------------------------

bool CalculateLocalAABB(GameObject& go, AABB* out)
{
    Renderer* renderer = go.QueryComponent<Renderer>();
    if (renderer != nullptr && go.IsActive() && renderer->GetVisible())
    {
        const TransformInfo& info = renderer->GetTransformInfo();
        // The world matrix lacks non-uniform scale, which sits in localAABB instead, so the two
        // must be used together. Going through world space also handles a batched renderer, whose
        // matrix comes from its root and not from this game object.
        const Matrix4x4f toLocal = go.GetTransformPtr()->GetWorldToLocalMatrix() * info.worldMatrix;
        TransformAABB(info.localAABB, toLocal, *out);
        return true;
    }
    if (const AABB* meshBounds = GetMeshFilterBounds(go))
    {
        *out = *meshBounds;
        return true;
    }
    *out = AABB(Vector3f::zero, Vector3f::zero);
    return false;
}
