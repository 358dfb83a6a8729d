/*
 * Deforms meshes by bones and blend shapes, on the CPU or the GPU, and draws the result. Renderers
 * that are visible, active and enabled sit in gActiveSkinnedMeshes; UpdateAllSkinnedMeshes walks
 * that list, prepares a record per renderer, has pending skin matrices computed by jobs and then
 * skins the batch into vertex buffers, or into CPU buffers for cloth that UploadSkinnedClothes
 * copies over later. Render draws from the vertex buffer and skins on the spot when it is absent
 * or out of date. m_CachedMesh, m_MeshDirty and m_NeedsSkinOnRender carry the state between these
 * steps.
 */
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Deformation/BlendShapeAnimationBinding.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/IPhysics.h"
// The settings are read through the manager context: no link to the player.
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h" // the renderer base transfers its material references
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

IMPLEMENT_CLASS_HAS_INIT(SkinnedMeshRenderer)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)

ListT<SkinnedMeshRenderer> gActiveSkinnedMeshes;

namespace
{
// The class id of Animator, the component whose skeleton drives bone-less renderers.
const int kAnimatorClassID = 95;
// The event an animator raises when it clears its bindings.
const int kAnimatorClearedBindingsEvent = 3;
// Weights at or below this count as zero.
const float kBlendShapeEpsilon = 0.0001F;
// Channels a skinned stream may hold: position, normal, tangent.
const uint32_t kSkinnableChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTangent);
// Bits of the transform type stored by UpdateTransformInfo: for a skinned mesh the first is all
// that is kept of the root's type, and the second is added whenever more than one bone per vertex
// is in use.
const int kTranslationBit = 4;
const int kNonUniformScaleBit = 2;
// Pose arrays up to this many bytes live on the stack.
const size_t kMaxStackPoseBytes = 2000;

// Null when there is no device, which lets loading and destruction run without graphics.
GfxDevice* GetGfxDevicePtr()
{
    return IsGfxDevice() ? &GetGfxDevice() : nullptr;
}

// Missing settings count as off, which leaves skinning on the CPU.
bool GpuSkinningSetting()
{
    const Object* settings = GetManagerPtrFromContext(ManagerContext::kPlayerSettings);
    return settings != nullptr && static_cast<const PlayerSettings*>(settings)->gpuSkinning;
}

// Without a quality manager each vertex follows a single bone.
int QualityBlendWeights()
{
    const Object* quality = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
    return quality != nullptr ? static_cast<const QualitySettings*>(quality)->GetCurrent().blendWeights : 1;
}

void ReportError(const std::string& message, int instanceID)
{
    DebugStringToFile(message, 0, __FILE__, __LINE__, kError, instanceID);
}

// Pose arrays: on the stack when small, else in temporary memory.
class PoseArray
{
public:
    explicit PoseArray(size_t count)
    {
        // With 64-byte matrices, 31 poses need 1984 + 16 = 2000 bytes and stay on the stack; 32 go
        // to the heap. The array is scratch space that the caller fills before reading.
        if (count * sizeof(Matrix4x4f) + 16 <= kMaxStackPoseBytes)
            m_Poses = m_Stack;
        else
            m_Poses = m_Heap =
                static_cast<Matrix4x4f*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, count * sizeof(Matrix4x4f), 16));
    }
    // m_Heap is set only in the heap branch, so stack storage is never passed to the free call.
    ~PoseArray()
    {
        if (m_Heap != nullptr)
            KESTO_FREE(kMemTempAlloc, m_Heap);
    }
    // A copy would free the same heap block twice, or point into the other object's stack storage.
    PoseArray(const PoseArray&) = delete;
    PoseArray& operator=(const PoseArray&) = delete;
    Matrix4x4f* Get() { return m_Poses; }

private:
    Matrix4x4f m_Stack[kMaxStackPoseBytes / sizeof(Matrix4x4f)];
    Matrix4x4f* m_Poses = nullptr;
    Matrix4x4f* m_Heap = nullptr;
};

// The four handlers below cast the receiver without a check; this relies on InitializeClass
// registering them under the class id of SkinnedMeshRenderer.
void HandleBecameVisible(void* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->BecameVisible();
}
void HandleBecameInvisible(void* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->BecameInvisible();
}
void HandleDidDeleteMesh(void* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshDeleted();
}
void HandleDidModifyMesh(void* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshModified();
}

// Once the animator has cleared its bindings the cached bone indices no longer apply. Dropping
// them makes the next pose calculation look them up again.
void AnimatorModifiedCallback(void* userData, void*, int eventId)
{
    if (eventId == kAnimatorClearedBindingsEvent)
        static_cast<SkinnedMeshRenderer*>(userData)->ClearCachedAnimatorBinding();
}

// The first component of the class on the game object or one of its ancestors.
Component* FindAncestorComponent(GameObject& go, int classID)
{
    for (Transform* t = go.GetTransformPtr(); t != nullptr; t = t->GetParent())
    {
        GameObject* owner = t->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        if (Component* found = owner->QueryComponentImplementation(classID))
            return found;
    }
    // A game object without a transform has no ancestors.
    return go.GetTransformPtr() == nullptr ? go.QueryComponentImplementation(classID) : nullptr;
}

// Runs on a job thread, or on the calling thread when UpdateAllSkinnedMeshes cannot submit the
// job. data is a CalculateSkinMatricesTask whose pointers must stay valid until the job has
// finished.
void* CalculateSkinMatricesJob(void* data)
{
    IAnimation* animation = GetAnimationInterface();
    if (animation != nullptr)
        if (IAnimation::CalculateAnimatorSkinMatricesFunc function = animation->GetCalculateAnimatorSkinMatricesFunc())
            function(data);
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Life

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode, kRendererSkinnedMesh), m_CachedBoneIndices(kMemDynamicArray),
      m_SkinnedVertices(kMemDynamicArray), m_MeshNode(this), m_ActiveNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The animator holds this object as callback data, so the event has to be removed before the
    // object goes away.
    ClearCachedAnimatorBinding();
    if (m_GPUSkinning != nullptr)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteGPUSkinningInfo(m_GPUSkinning);
        // Cleared before DeleteVBO runs, which would otherwise ask the deleted record for its
        // destination buffer.
        m_GPUSkinning = nullptr;
    }
    DeleteVBO();
    m_MeshNode.RemoveFromList();
    m_ActiveNode.RemoveFromList();
}

void SkinnedMeshRenderer::InitializeClass()
{
    const int id = ClassID(SkinnedMeshRenderer);
    GameObject::RegisterMessageHandler(id, kBecameVisible, &HandleBecameVisible, 0);
    GameObject::RegisterMessageHandler(id, kBecameInvisible, &HandleBecameInvisible, 0);
    GameObject::RegisterMessageHandler(id, kDidDeleteMesh, &HandleDidDeleteMesh, 0);
    GameObject::RegisterMessageHandler(id, kDidModifyMesh, &HandleDidModifyMesh, 0);
    InitializeBlendShapeAnimationBindingInterface();
}

void SkinnedMeshRenderer::CleanupClass()
{
    CleanupBlendShapeAnimationBindingInterface();
}

void SkinnedMeshRenderer::ResetActiveSkinnedMeshesForTests()
{
    gActiveSkinnedMeshes.clear();
}

template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // A pass that only remaps references needs just the fields that refer to other objects; the
    // plain values are skipped.
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_Bones, "m_Bones");
        transfer.Transfer(m_RootBone, "m_RootBone");
        return;
    }
    // The order of these calls and of the Align calls is the layout of the stored data, so moving
    // one changes how existing data is read.
    transfer.Transfer(m_Quality, "m_Quality");
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones");
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB");
    transfer.Align();
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_AABB = AABB::zero;
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
}

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The record is made once and kept across repeated loads. If there is no device it stays null,
    // and PrepareSkinCommon then chooses CPU skinning.
    if (m_GPUSkinning == nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            m_GPUSkinning = device->CreateGPUSkinningInfo();
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
    GameObject* go = GetGameObjectPtr();
    UpdateVisibleSkinnedMeshQueue(go != nullptr && go->IsActive());
    TransformChanged(0);
    // Has to follow UpdateCachedMesh, which sets the channel count. Three stored weights on a mesh
    // with five channels gain two zeros; five stored weights on a mesh with three channels lose
    // the last two.
    m_BlendShapeWeights.resize(m_CachedBlendShapeCount, 0.0F);
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Taken off the list directly, whatever the visible, enabled and active states say at this
    // point.
    m_ActiveNode.RemoveFromList();
    ClearCachedAnimatorBinding();
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    GameObject* go = GetGameObjectPtr();
    const bool active = go != nullptr && go->IsActive();
    // A root bone can move without this object's own transform changing, and offscreen updating
    // takes the bounds from the bones, so in both cases a transform change is reported on every
    // call.
    if (m_Enabled && active && (m_UpdateWhenOffscreen || m_RootBone.Resolve() != nullptr))
    {
        UpdateManagerState(true);
        TransformChanged(0);
    }
    UpdateVisibleSkinnedMeshQueue(active);
    Super::UpdateRenderer();
}

// Keeps one rule: the renderer is in gActiveSkinnedMeshes exactly when it is visible, active and
// enabled. Every change to one of these states has to be followed by a call here. Nothing happens
// when the membership is already right, so repeated calls do not insert the node twice.
void SkinnedMeshRenderer::UpdateVisibleSkinnedMeshQueue(bool active)
{
    const bool belongs = m_SkinVisible && active && m_Enabled;
    if (belongs == m_ActiveNode.IsInList())
        return;
    if (belongs)
        m_ActiveNode.InsertBefore(*gActiveSkinnedMeshes.begin());
    else
        m_ActiveNode.RemoveFromList();
}

void SkinnedMeshRenderer::BecameVisible()
{
    m_SkinVisible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.Resolve() != nullptr)
        m_TransformDirty = true;
    GameObject* go = GetGameObjectPtr();
    UpdateVisibleSkinnedMeshQueue(go != nullptr && go->IsActive());
    // While off the list the renderer was passed over by UpdateAllSkinnedMeshes, so its vertices
    // may show an old pose. Render skins them itself unless a batch pass gets there first and
    // clears the flag.
    m_NeedsSkinOnRender = true;
}

void SkinnedMeshRenderer::BecameInvisible()
{
    m_SkinVisible = false;
    GameObject* go = GetGameObjectPtr();
    UpdateVisibleSkinnedMeshQueue(go != nullptr && go->IsActive());
}

// ---------------------------------------------------------------------------------------------
// The mesh

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Resolve();
}

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
    // The weights follow the new mesh's channel count, which UpdateCachedMesh has just stored.
    // Existing values keep their index, whatever the channels at those positions are called.
    m_BlendShapeWeights.resize(m_CachedBlendShapeCount, 0.0F);
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Resolve();
    // Only a different mesh marks the vertex data, bounds and transform as dirty and moves the
    // user node over to the new mesh.
    if (mesh != m_CachedMesh)
    {
        m_MeshDirty = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        m_TransformDirty = true;
        m_MeshNode.RemoveFromList();
        if (mesh != nullptr)
            mesh->AddObjectUser(m_MeshNode);
    }
    // Refreshed even for the same mesh pointer, because its channels or bones may have changed.
    // Dropping the animator binding forces a new lookup of the bone indices.
    m_CachedBlendShapeCount = mesh != nullptr ? mesh->GetBlendShapeChannelCount() : 0;
    ClearCachedAnimatorBinding();
}

void SkinnedMeshRenderer::OnMeshDeleted()
{
    // Stops later calls from using the deleted mesh. The weights stay in their array, but with a
    // count of 0 GetBlendShapeWeight returns 0 for every index.
    m_CachedMesh = nullptr;
    m_CachedBlendShapeCount = 0;
}

// The space that skinning and bounds are relative to: the assigned root bone, or the renderer's
// own transform when none resolves.
Transform& SkinnedMeshRenderer::GetActualRootBone()
{
    if (Transform* root = m_RootBone.Resolve())
        return *root;
    return GetTransform();
}

int SkinnedMeshRenderer::BonesPerVertex() const
{
    // A quality of 0 defers to the quality settings; another value is itself the number of bones
    // per vertex.
    return m_Quality != 0 ? m_Quality : QualityBlendWeights();
}

bool SkinnedMeshRenderer::BelongsToClothPass() const
{
    // Outside play mode a renderer with a cloth goes through the regular pass, though still on the
    // CPU, since PrepareSkinCommon rules out the GPU whenever a cloth is present.
    return m_Cloth != nullptr && IsWorldPlaying();
}

// ---------------------------------------------------------------------------------------------
// Blend-shape weights

float SkinnedMeshRenderer::GetBlendShapeWeight(unsigned index) const
{
    // Both limits are needed, because the mesh's count and the stored array can differ in length.
    // Reading out of range quietly gives 0, whereas SetBlendShapeWeight logs an error.
    if (index >= m_CachedBlendShapeCount || index >= m_BlendShapeWeights.size())
        return 0.0F;
    return m_BlendShapeWeights[index];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(unsigned index, float weight)
{
    if (index >= m_CachedBlendShapeCount)
    {
        ReportError(Format("Array index (%d) is out of bounds (size=%d)", int(index), int(m_BlendShapeWeights.size())),
                    0);
        return;
    }
    // The array may still be shorter than the channel count; growing it to the full count makes
    // the checked index valid.
    if (m_BlendShapeWeights.size() < index + 1)
        m_BlendShapeWeights.resize(m_CachedBlendShapeCount, 0.0F);
    m_BlendShapeWeights[index] = weight;
}

// ---------------------------------------------------------------------------------------------
// Animator binding

bool SkinnedMeshRenderer::CreateCachedAnimatorBinding()
{
    // Removes an earlier registration first, so the callback is not added a second time for the
    // same renderer.
    ClearCachedAnimatorBinding();
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return false;
    const std::vector<uint32_t>& hashes = mesh->GetBoneNameHashes();
    // Entry i of the hashes and entry i of the bind poses describe the same bone, so the two lists
    // must be equally long.
    if (mesh->GetBindPoses().size() != hashes.size())
    {
        ReportError("Bones do not match bindpose.", mesh->GetInstanceID());
        return false;
    }
    GameObject* go = GetGameObjectPtr();
    Component* animator = go != nullptr ? FindAncestorComponent(*go, kAnimatorClassID) : nullptr;
    IAnimation* animation = GetAnimationInterface();
    if (animator == nullptr || animation == nullptr)
        return false;
    m_CachedBoneIndices.resize_uninitialized(hashes.size());
    // When the lookup fails the animator is still remembered and its event registered, but the
    // result is false. The empty index list makes the next caller try again, and that attempt
    // begins by undoing this registration.
    if (!animation->PathHashesToIndices(*animator, hashes.data(), hashes.size(), m_CachedBoneIndices.data()))
        m_CachedBoneIndices.clear();
    m_CachedAnimator = animator;
    animator->AddEvent(&AnimatorModifiedCallback, this);
    return !m_CachedBoneIndices.empty();
}

void SkinnedMeshRenderer::ClearCachedAnimatorBinding()
{
    // Must use the same function and user data as AddEvent, and must run while the animator
    // pointer is still known.
    if (m_CachedAnimator != nullptr)
        m_CachedAnimator->RemoveEvent(&AnimatorModifiedCallback, this);
    m_CachedAnimator = nullptr;
    m_CachedBoneIndices.clear();
}

// ---------------------------------------------------------------------------------------------
// Bone poses

bool SkinnedMeshRenderer::CalculateAnimatedPoses(Matrix4x4f* out, size_t count)
{
    Mesh* mesh = m_CachedMesh;
    // A mesh with bind poses but a renderer without bone transforms takes its poses from the
    // animator's skeleton; otherwise the transforms in m_Bones are used. Both routes write
    // world-space matrices.
    if (m_Bones.empty() && mesh != nullptr && !mesh->GetBindPoses().empty())
    {
        if (m_CachedBoneIndices.empty() && !CreateCachedAnimatorBinding())
            return false;
        // The animator call reads count indices, so a shorter list has to be refused.
        if (m_CachedBoneIndices.empty() || count > m_CachedBoneIndices.size())
            return false;
        GetAnimationInterface()->CalculateWorldSpaceMatricesMainThread(*m_CachedAnimator, m_CachedBoneIndices.data(),
                                                                       count, out);
        return true;
    }
    // Asking for no bones counts as failure, so callers treat an empty skeleton as having no
    // poses.
    if (count == 0 || count > m_Bones.size())
        return false;
    bool any = false;
    for (size_t i = 0; i < count; ++i)
    {
        Transform* bone = m_Bones[i].Resolve();
        // A missing bone gets the identity matrix and the rest carry on. The call fails only if
        // none of the requested bones resolves, and out then holds nothing but identities.
        if (bone == nullptr)
        {
            out[i] = Matrix4x4f::identity;
            continue;
        }
        out[i] = bone->GetLocalToWorldMatrix();
        any = true;
    }
    return any;
}

bool SkinnedMeshRenderer::CalculateAnimatedPosesWithRoot(const Matrix4x4f& root, Matrix4x4f* out, size_t count)
{
    if (!CalculateAnimatedPoses(out, count))
        return false;
    // Moves each world-space pose into the space of the matrix given, in place.
    for (size_t i = 0; i < count; ++i)
        out[i] = root * out[i];
    return true;
}

bool SkinnedMeshRenderer::CalculateSkinningMatrices(const Matrix4x4f& rootInverse, Matrix4x4f* out, size_t count)
{
    Mesh* mesh = m_CachedMesh;
    // Bind pose i is paired with pose i below, so there must be at least count of them.
    if (mesh == nullptr || mesh->GetBindPoses().size() < count)
        return false;
    PoseArray poses(count);
    if (!CalculateAnimatedPoses(poses.Get(), count))
        return false;
    // Takes a vertex from the mesh's bind space to the bone's current place and from there into
    // the space of rootInverse.
    MultiplyMatrixArrayWithBase4x4(&rootInverse, poses.Get(), mesh->GetBindPoses().data(), out, count);
    return true;
}

bool SkinnedMeshRenderer::CalculateBoneBasedBounds(const Matrix4x4f* poses, size_t count, MinMaxAABB& out)
{
    Mesh* mesh = m_CachedMesh;
    // Refuses a mesh with vertices bound to a bone beyond the poses supplied: with 20 poses the
    // highest index allowed is 19.
    if (mesh == nullptr || mesh->GetMaxBoneIndex() >= static_cast<int>(count))
        return false;
    const std::vector<MinMaxAABB>& boxes = mesh->GetCachedBonesBounds();
    if (boxes.size() < count)
        return false;
    out.Init();
    const Vector3f inf = Vector3f::infinityVec;
    for (size_t i = 0; i < count; ++i)
    {
        const MinMaxAABB& box = boxes[i];
        // A box still at its infinite starting values encloses nothing, and transforming it would
        // spoil the total.
        if (box.m_Min == inf || box.m_Max == -inf)
            continue;
        AABB transformed;
        TransformAABB(AABB(box), poses[i], transformed);
        out.Encapsulate(MinMaxAABB(transformed));
    }
    return true;
}

bool SkinnedMeshRenderer::CalculateRootLocalSpaceBounds(MinMaxAABB& out)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return false;
    const size_t count = mesh->GetBindPoses().size();
    PoseArray poses(count);
    // This inverse includes the root's scale, so the box is in the root's full local space.
    // UpdateTransformInfo applies the full matrix again when it needs world bounds.
    if (!CalculateAnimatedPosesWithRoot(GetActualRootBone().GetWorldToLocalMatrix(), poses.Get(), count))
        return false;
    return CalculateBoneBasedBounds(poses.Get(), count, out);
}

// ---------------------------------------------------------------------------------------------
// Bounds and placement

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform& root = GetActualRootBone();
    TransformInfo& info = m_TransformInfo;
    Vector3f position;
    Quaternionf rotation;
    int type = static_cast<int>(root.GetPositionAndRotationWithTransformType(position, rotation));
    Mesh* mesh = m_CachedMesh;
    const bool skinned = mesh == nullptr || !mesh->GetSkin().empty();
    // Skinned vertices are produced relative to the root without its scale, see PrepareSkinCommon,
    // so any scale is already in them. The world matrix therefore holds position and rotation
    // only; including the scale would apply it twice. A renderer without a mesh is treated the
    // same way.
    if (skinned || type == 0)
    {
        info.transformType = type & kTranslationBit;
        info.worldMatrix.SetTR(position, rotation);
        info.invScale = 1.0F;
    }
    else
    {
        info.worldMatrix = root.GetLocalToWorldMatrix();
        float uniformScale = 1.0F;
        type = static_cast<int>(ComputeTransformType(info.worldMatrix, uniformScale, Vector3f::epsilon));
        info.transformType = type;
        info.invScale = 1.0F / uniformScale;
    }
    if (BonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleBit;

    // With offscreen updating the bounds come from the current poses on every call, first in world
    // space and then taken back into the root's unscaled space. If no poses are to be had, the
    // stored box below serves instead.
    if (skinned && m_UpdateWhenOffscreen && mesh != nullptr)
    {
        const size_t count = mesh->GetBindPoses().size();
        PoseArray poses(count);
        MinMaxAABB bounds;
        if (CalculateAnimatedPoses(poses.Get(), count) && CalculateBoneBasedBounds(poses.Get(), count, bounds))
        {
            info.worldAABB = AABB(bounds);
            InverseTransformAABB(info.worldAABB, position, rotation, info.localAABB);
            return;
        }
    }
    // The flag is cleared only when a box was obtained. Otherwise a zero box is used for now and
    // the next update tries again.
    if (m_DirtyAABB)
    {
        MinMaxAABB bounds;
        if (!skinned && mesh != nullptr)
        {
            m_AABB = mesh->GetBounds();
            m_DirtyAABB = false;
        }
        else if (CalculateRootLocalSpaceBounds(bounds))
        {
            m_AABB = AABB(bounds);
            m_DirtyAABB = false;
        }
        else
            m_AABB = AABB::zero;
    }
    // m_AABB is in the root's scaled local space, while localAABB is wanted without scale. For an
    // unrotated root scaled by 2, a box with centre 1 and extent 1 on an axis becomes centre 2 and
    // extent 2 in localAABB; worldAABB has the translation added as well.
    if (type != 0)
    {
        Matrix4x4f full;
        root.CalculateTransformMatrix(full);
        TransformAABB(m_AABB, full, info.worldAABB);
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(position, rotation);
        TransformAABB(m_AABB, inverseTR * full, info.localAABB);
    }
    else
    {
        info.localAABB = m_AABB;
        TransformAABB(m_AABB, position, rotation, info.worldAABB);
    }
}

// ---------------------------------------------------------------------------------------------
// Preparation and deformation

void SkinnedMeshRenderer::DeleteVBO()
{
    if (m_VBO == nullptr)
        return;
    // The GPU record must not keep a pointer to a deleted buffer. The null destination also tells
    // PrepareSkinGPU to send the source data again.
    if (m_GPUSkinning != nullptr && m_GPUSkinning->GetDestVBO() == m_VBO)
        m_GPUSkinning->SetDestVBO(nullptr);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

bool SkinnedMeshRenderer::PrepareVBO(bool hasSkin, bool hasBlendShapes, bool skinOnGpu)
{
    // With neither skin nor blend shapes there is nothing to deform, and the caller gives up on
    // this mesh.
    if (!hasSkin && !hasBlendShapes)
        return false;
    GfxDevice& device = GetGfxDevice();
    Mesh& mesh = *m_CachedMesh;
    bool created = false;
    if (hasBlendShapes)
    {
        if (m_VBO == nullptr)
        {
            m_VBO = device.CreateVBO();
            m_VBO->SetVertexStreamMode(0, kStreamModeStreamed);
            m_VBO->SetIndicesDynamic(false);
            created = true;
        }
    }
    else
    {
        if (m_VBO != nullptr)
        {
            // The stream mode shows which kind of buffer exists: static for GPU output, streamed
            // for vertices written by the CPU. When the skinning path changes the old kind does
            // not fit and is replaced.
            const bool staticStream = m_VBO->GetVertexStreamMode(0) == kStreamModeStatic;
            if (skinOnGpu ? !staticStream : staticStream)
                DeleteVBO();
        }
        if (m_VBO == nullptr)
        {
            m_VBO = device.CreateVBO();
            if (skinOnGpu)
                m_VBO->UseAsStreamOutput();
            else
            {
                m_VBO->SetVertexStreamMode(0, kStreamModeStreamed);
                m_VBO->SetIndicesDynamic(false);
            }
            created = true;
        }
    }
    if (skinOnGpu)
    {
        // m_MeshDirty is left set on this path, because PrepareSkinGPU still has to see it before
        // it resends the skin source data.
        if (created || m_MeshDirty)
            mesh.CopyToVBO(m_AvailableChannels, *m_VBO);
        return true;
    }
    if (created || m_MeshDirty || m_VBO->IsVertexBufferLost())
    {
        // Mapping from the render thread is turned off for cloth, whose vertices
        // UploadSkinnedClothes writes by mapping the buffer itself.
        m_VBO->SetMappedFromRenderThread(m_Cloth == nullptr);
        mesh.CopyToVBO(m_AvailableChannels, *m_VBO);
        m_MeshDirty = false;
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinCommon(uint32_t wantedChannels, int flags, SkinMeshInfo& info,
                                            CalculateSkinMatricesTask* task)
{
    // Cleared at the start, so a batch pass that reaches this renderer spares Render a second
    // skinning.
    m_NeedsSkinOnRender = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    const int boneCount = static_cast<int>(mesh->GetBindPoses().size());
    int activeBlendShapes = 0;
    const size_t weightLimit = std::min<size_t>(m_CachedBlendShapeCount, m_BlendShapeWeights.size());
    // Finds the last weight that matters and counts everything up to it. Weights 0, 40, 0, 25, 0
    // give 4, so the first four are passed on, zeros included.
    for (size_t i = weightLimit; i-- > 0;)
        if (m_BlendShapeWeights[i] > kBlendShapeEpsilon)
        {
            activeBlendShapes = static_cast<int>(i) + 1;
            break;
        }
    const bool meshHasChannels = mesh->GetBlendShapeChannelCount() != 0;
    bool hasSkin = false;
    // A mesh without skin keeps its blend-shape path even when all weights are zero, as it still
    // needs a vertex buffer to draw from. A skinned mesh uses it only while a weight is active,
    // which leaves the GPU path open the rest of the time.
    bool hasBlendShapes = meshHasChannels;
    if (boneCount >= 1)
    {
        // Indices run from 0 to boneCount - 1; a larger one would read past the pose array during
        // skinning.
        if (mesh->GetMaxBoneIndex() >= boneCount)
        {
            ReportError("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        if (!mesh->GetSkin().empty())
        {
            hasSkin = true;
            hasBlendShapes = activeBlendShapes > 0;
        }
    }
    // Cloth needs the vertices on the CPU and active blend shapes are applied there, so both
    // exclude the GPU. The caller must allow it as well; SkinMeshImmediate passes no flags and
    // therefore always skins on the CPU.
    const bool skinOnGpu = m_Cloth == nullptr && m_GPUSkinning != nullptr && hasSkin &&
                           (flags & kSkinFlagAllowGpu) != 0 && !hasBlendShapes && GpuSkinningSetting();

    // Comes first because the available channels, the buffer contents and the source pointers
    // taken below all depend on the vertex data being in place.
    mesh->InitVertexBufferData(wantedChannels);
    m_AvailableChannels = mesh->GetAvailableChannels();
    if (!PrepareVBO(hasSkin, hasBlendShapes, skinOnGpu))
        return false;

    info.boneCount = hasSkin ? boneCount : 0;
    info.activeBlendShapeCount = hasBlendShapes ? activeBlendShapes : 0;
    info.vertexCount = mesh->GetVertexCount();
    info.skinOnGpu = skinOnGpu;
    // The counts are set before this call and the arrays filled after it. From here on, a failing
    // path has to release the record before returning.
    info.Allocate();

    if (hasSkin)
    {
        info.bonesPerVertex = BonesPerVertex();
        info.influences = mesh->GetSkinInfluence(info.bonesPerVertex);
        Transform& root = GetActualRootBone();
        Matrix4x4f rootInverse;
        // Cloth keeps world rotation and scale and is only shifted to the root's position. The
        // regular path removes position and rotation but not scale, matching the matrix chosen in
        // UpdateTransformInfo.
        if ((flags & kSkinFlagRootTranslationOnly) != 0)
            rootInverse.SetTranslate(-root.GetPosition());
        else
            rootInverse = root.GetWorldToLocalMatrixNoScale();
        bool posesPending = false;
        // Poses from an animator can be left to a job when the caller supplies a task. The task
        // points at info.poses and the cached bone indices, so it has to finish before the record
        // is skinned and before either array is released.
        if (task != nullptr && m_Bones.empty() && !mesh->GetBindPoses().empty())
        {
            if (m_CachedBoneIndices.empty() && !CreateCachedAnimatorBinding())
            {
                info.Release();
                return false;
            }
            IAnimation* animation = GetAnimationInterface();
            const void* pose =
                animation != nullptr ? animation->GetGlobalSpaceSkeletonPose(*m_CachedAnimator) : nullptr;
            if (pose != nullptr)
            {
                task->skeletonPose = pose;
                task->boneIndices = m_CachedBoneIndices.data();
                task->rootInverse = rootInverse;
                task->boneCount = boneCount;
                task->bindPoses = mesh->GetBindPoses().data();
                task->outPoses = info.poses;
                posesPending = true;
            }
        }
        // Used when no task was filled in: renderers with their own bone transforms, immediate
        // skinning, or an animator that supplied no skeleton pose.
        if (!posesPending && !CalculateSkinningMatrices(rootInverse, info.poses, boneCount))
        {
            info.Release();
            return false;
        }
    }

    if (hasBlendShapes && info.activeBlendShapeCount > 0)
    {
        // activeBlendShapeCount never exceeds the stored weights, as the search above began at the
        // smaller of the two sizes.
        std::memcpy(info.blendShapeWeights, m_BlendShapeWeights.data(), sizeof(float) * info.activeBlendShapeCount);
        info.blendShapeData = &mesh->GetBlendShapeData();
    }

    const VertexData& vertexData = mesh->GetVertexData();
    const StreamInfo& stream = vertexData.GetStream(0);
    info.sourceVertices = vertexData.GetDataPtr() + stream.offset;
    // Source and destination share one interleaved layout, so the offsets taken below hold for
    // both.
    info.sourceStride = info.destStride = stream.stride;
    // Extra channels are only reported; preparation continues.
    if ((stream.channelMask & ~kSkinnableChannels) != 0)
        ReportError(
            Format("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                   stream.channelMask),
            0);
    if (skinOnGpu)
        return true;
    const ChannelInfo& normal = vertexData.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = vertexData.GetChannel(kShaderChannelTangent);
    // A dimension of 0 means the mesh lacks that channel, and its offset is not to be used then.
    info.skinNormals = normal.dimension != 0;
    info.skinTangents = tangent.dimension != 0;
    info.normalOffset = normal.offset;
    info.tangentOffset = tangent.offset;
    if ((flags & kSkinFlagToCpuBuffer) != 0)
    {
        // The size is in bytes and multiplied as size_t so that large meshes do not overflow int:
        // 1000 vertices of 40 bytes take 40000 bytes. The contents are left unset, since skinning
        // writes them.
        m_SkinnedVertices.resize_uninitialized(size_t(stream.stride) * size_t(info.vertexCount));
        info.destVertices = m_SkinnedVertices.data();
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinGPU(uint32_t wantedChannels, int flags, SkinMeshInfo& info,
                                         CalculateSkinMatricesTask* task)
{
    if (!PrepareSkinCommon(wantedChannels, flags, info, task))
        return false;
    // A record prepared for the CPU is complete already.
    if (!info.skinOnGpu)
        return true;
    // Vertices and bone influences are sent only for a new destination buffer or a changed mesh;
    // in other frames SkinMesh uploads just the bone matrices.
    if (m_GPUSkinning->GetDestVBO() == nullptr || m_MeshDirty)
    {
        Mesh& mesh = *m_CachedMesh;
        VertexBufferData data;
        mesh.GetVertexBufferData(data, m_AvailableChannels);
        m_GPUSkinning->SetVertexCount(static_cast<unsigned>(info.vertexCount));
        m_GPUSkinning->SetChannelMap(data.streams[0].channelMask);
        m_GPUSkinning->SetStride(data.streams[0].stride);
        m_GPUSkinning->SetDestVBO(m_VBO);
        m_GPUSkinning->SetBonesPerVertex(static_cast<unsigned>(info.bonesPerVertex));
        GetGfxDevice().UpdateSkinSourceData(
            m_GPUSkinning, data.buffer + data.streams[0].offset,
            static_cast<const BoneInfluence*>(mesh.GetSkinInfluence(info.bonesPerVertex)), m_MeshDirty);
    }
    info.gpuRecord = m_GPUSkinning;
    // Both users of the flag on the GPU path, PrepareVBO and the upload above, have run by now.
    m_MeshDirty = false;
    return true;
}

void SkinnedMeshRenderer::SkinMesh(SkinMeshInfo& info, bool lastGpu, unsigned fence, int flags)
{
    GfxDevice& device = GetGfxDevice();
    if (info.skinOnGpu)
    {
        device.UpdateSkinBonePoses(info.gpuRecord, info.boneCount, info.poses);
        // The matrices have been handed to the device, so the record's arrays can go; the GPU call
        // needs only gpuRecord, which belongs to the renderer.
        info.Release();
        device.SkinOnGPU(info.gpuRecord, lastGpu);
        return;
    }
    // Ties the mesh to the fence of this batch, which the callers close with InsertCPUFence after
    // EndSkinning.
    m_CachedMesh->SetRenderFence(fence);
    // A null buffer means the result goes to info.destVertices, the renderer's own CPU array.
    device.SkinMesh(info, (flags & kSkinFlagToCpuBuffer) != 0 ? nullptr : m_VBO);
}

bool SkinnedMeshRenderer::SkinMeshImmediate(uint32_t wantedChannels)
{
    GfxDevice& device = GetGfxDevice();
    const unsigned fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinMeshInfo info;
    // Without a task the matrices are computed right here, so the record is ready for SkinMesh at
    // once.
    const bool prepared = PrepareSkinGPU(wantedChannels, 0, info, nullptr);
    if (prepared)
        SkinMesh(info, false, fence, 0);
    // Runs even when preparation failed, so that BeginSkinning is always matched and the fence
    // number taken above is used.
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

void SkinnedMeshRenderer::ReadSkinningDataForCloth(const SkinMeshInfo& info)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || m_Cloth == nullptr)
        return;
    uint8_t* vertices = m_SkinnedVertices.data();
    // The buffer is interleaved, so normals and tangents are passed as pointers into the first
    // vertex with the common stride. With an offset of 12 and a stride of 40, normals lie at bytes
    // 12, 52, 92 and so on.
    physics->SetUpSkinnedBuffersOnSkinnedCloth(
        *m_Cloth, vertices, info.skinNormals ? vertices + info.normalOffset : nullptr,
        info.skinTangents ? vertices + info.tangentOffset : nullptr, info.sourceStride);
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(UpdateType pass, dynamic_array<SkinnedMeshRenderer*>* outRenderers)
{
    // Only the regular pass may use the GPU; the cloth pass asks for CPU vertices relative to the
    // root's position.
    const int flags =
        pass == kSkinPassRegular ? kSkinFlagAllowGpu : (kSkinFlagToCpuBuffer | kSkinFlagRootTranslationOnly);
    const size_t listed = gActiveSkinnedMeshes.size();
    if (listed == 0)
        return;
    // All four arrays are sized for the whole list, the most that could be used, so pointers to
    // their elements stay valid while the loop fills them.
    auto* renderers =
        static_cast<SkinnedMeshRenderer**>(KESTO_MALLOC(kMemTempAlloc, listed * sizeof(SkinnedMeshRenderer*)));
    auto* records = static_cast<SkinMeshInfo*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, listed * sizeof(SkinMeshInfo), 16));
    auto* tasks = static_cast<CalculateSkinMatricesTask*>(
        KESTO_MALLOC_ALIGNED(kMemTempAlloc, listed * sizeof(CalculateSkinMatricesTask), 16));
    auto** jobs = static_cast<CalculateSkinMatricesTask**>(
        KESTO_MALLOC(kMemTempAlloc, listed * sizeof(CalculateSkinMatricesTask*)));

    size_t count = 0;
    size_t jobCount = 0;
    SkinMeshInfo* lastGpu = nullptr;
    for (ListNode<SkinnedMeshRenderer>* node = gActiveSkinnedMeshes.begin(); node != gActiveSkinnedMeshes.end();
         node = node->GetNext())
    {
        SkinnedMeshRenderer& renderer = *node->GetData();
        const bool clothPass = renderer.BelongsToClothPass();
        // Each pass leaves the other's renderers alone, so none is skinned twice.
        if (clothPass != (pass == kSkinPassCloth))
            continue;
        // The memory is raw, so the entries are constructed in place. count moves on only after
        // success, which means a failed renderer's slot is constructed again for the next one.
        SkinMeshInfo* record = new (&records[count]) SkinMeshInfo();
        CalculateSkinMatricesTask* task = new (&tasks[count]) CalculateSkinMatricesTask();
        if (!renderer.PrepareSkinGPU(renderer.m_AvailableChannels, flags, *record, task))
            continue;
        renderers[count] = &renderer;
        // Ends up at the last GPU record in list order. The skinning loop uses the same order and
        // passes the mark to SkinOnGPU.
        if (record->skinOnGpu)
            lastGpu = record;
        if (task->skeletonPose != nullptr)
            jobs[jobCount++] = task;
        ++count;
    }

    IAnimation* animation = GetAnimationInterface();
    if (jobCount != 0 && animation != nullptr && animation->GetCalculateAnimatorSkinMatricesFunc() != nullptr)
    {
        JobScheduler* scheduler = GetJobSchedulerPtr();
        // Without a scheduler the group is -1 and each job runs on this thread; a job the
        // scheduler does not accept does too.
        const JobScheduler::JobGroupID group =
            scheduler != nullptr ? scheduler->BeginGroup(static_cast<int>(jobCount)) : -1;
        for (size_t i = 0; i < jobCount; ++i)
            if (group < 0 || !scheduler->SubmitJob(group, &CalculateSkinMatricesJob, jobs[i], nullptr))
                CalculateSkinMatricesJob(jobs[i]);
        // The jobs write the matrices that SkinMesh reads next, so all of them must be done first.
        if (group >= 0)
            scheduler->WaitForGroup(group);
    }

    if (count != 0)
    {
        GfxDevice& device = GetGfxDevice();
        const unsigned fence = device.GetNextCPUFence();
        device.BeginSkinning(static_cast<int>(count));
        for (size_t i = 0; i < count; ++i)
            renderers[i]->SkinMesh(records[i], &records[i] == lastGpu, fence, flags);
        device.EndSkinning();
        device.InsertCPUFence();
        // Reads the vertices the batch has written, so it has to come after the skinning.
        if (pass == kSkinPassCloth)
            for (size_t i = 0; i < count; ++i)
                renderers[i]->ReadSkinningDataForCloth(records[i]);
        // When nothing was skinned the caller's array is not touched and keeps its earlier
        // contents.
        if (outRenderers != nullptr)
            outRenderers->assign(renderers, renderers + count);
    }

    KESTO_FREE(kMemTempAlloc, jobs);
    KESTO_FREE(kMemTempAlloc, tasks);
    KESTO_FREE(kMemTempAlloc, records);
    KESTO_FREE(kMemTempAlloc, renderers);
}

void SkinnedMeshRenderer::UploadSkinnedClothes(const dynamic_array<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        // Passes over renderers that have no CPU vertices or no buffer to receive them; a failed
        // mapping skips just that renderer.
        if (renderer->m_SkinnedVertices.empty() || renderer->m_VBO == nullptr)
            continue;
        VertexStreamData mapped;
        if (!renderer->m_VBO->MapVertexStream(mapped, 0))
            continue;
        std::memcpy(mapped.buffer, renderer->m_SkinnedVertices.data(), renderer->m_SkinnedVertices.size());
        renderer->m_VBO->UnmapVertexStream(0);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->GetSkin().empty() && mesh->GetBlendShapeChannelCount() == 0)
    {
        ReportError("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.", GetInstanceID());
        return;
    }
    // Normally the batch pass has filled the buffer already. This catches a renderer that has just
    // become visible, a changed mesh and a missing or lost buffer.
    if (m_NeedsSkinOnRender || m_MeshDirty || m_VBO == nullptr || m_VBO->IsVertexBufferLost())
    {
        uint32_t wanted = channels.GetSourceMap();
        // With a cloth attached normals are requested even if the shader does not read them.
        if (m_Cloth != nullptr)
            wanted |= 1u << kShaderChannelNormal;
        // Returning here also protects the draw below, since m_VBO may still be null after a
        // failed preparation.
        if (!SkinMeshImmediate(wanted))
            return;
    }
    GfxDevice& device = GetGfxDevice();
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        device.SetMaterialProperties(*properties);
    DrawUtil::DrawVBOMeshRaw(*m_VBO, *mesh, channels, subsetIndex, m_AvailableChannels);
}
