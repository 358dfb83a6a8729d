#pragma once
// The skinned mesh renderer (class 137, renderer kind 2): draws a mesh deformed every frame by
// bone transforms (or an animator's skeleton) and blend-shape weights, from a private vertex
// buffer. Visible, enabled renderers on active game objects are listed in gActiveSkinnedMeshes;
// UpdateAllSkinnedMeshes deforms them once a frame, on the processor as jobs of the device's
// skinning group or on the device behind its GPU-skinning interface.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h" // ListNode, ListT
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

class Mesh;
class VBO;
class GPUSkinningInfo;
class SkinnedCloth;
struct SkinMeshInfo;

// One skin-matrix job of an animator-driven renderer.
struct CalculateSkinMatricesTask
{
    const void* skeletonPose = nullptr;
    const uint16_t* boneIndices = nullptr;
    Matrix4x4f rootInverse;
    int boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* outPoses = nullptr;
};

enum SkinFlags
{
    kSkinFlagToCpuBuffer = 2,
    kSkinFlagRootTranslationOnly = 4,
    kSkinFlagAllowGpu = 8,
};

class SkinnedMeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SkinnedMeshRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum UpdateType
    {
        kSkinPassCloth = 0,
        kSkinPassRegular = 1,
    };

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();
    // Unlinks every renderer from gActiveSkinnedMeshes (tests).
    static void ResetActiveSkinnedMeshesForTests();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    virtual void BecameVisible();
    virtual void BecameInvisible();
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // Deforms every renderer of the pass in gActiveSkinnedMeshes; outRenderers receives those
    // that were deformed.
    static void UpdateAllSkinnedMeshes(UpdateType pass, dynamic_array<SkinnedMeshRenderer*>* outRenderers);
    // Copies each renderer's processor-side vertices into stream 0 of its buffer.
    static void UploadSkinnedClothes(const dynamic_array<SkinnedMeshRenderer*>& renderers);

    Mesh* GetMesh() const;
    void SetMesh(PPtr<Mesh> mesh);
    Transform& GetActualRootBone();
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones = bones; }
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    const AABB& GetLocalAABB() const { return m_AABB; }
    void SetLocalAABB(const AABB& box)
    {
        m_AABB = box;
        m_DirtyAABB = false;
    }

    float GetBlendShapeWeight(unsigned index) const;
    void SetBlendShapeWeight(unsigned index, float weight);
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }
    uint32_t GetCachedBlendShapeCount() const { return m_CachedBlendShapeCount; }

    // State tests and the physics module read.
    bool IsInActiveList() const { return m_ActiveNode.IsInList(); }
    bool GetSkinVisible() const { return m_SkinVisible; }
    VBO* GetVBO() const { return m_VBO; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinning; }
    const dynamic_array<uint8_t>& GetSkinnedVertices() const { return m_SkinnedVertices; }
    const dynamic_array<uint16_t>& GetCachedBoneIndices() const { return m_CachedBoneIndices; }
    bool NeedsSkinOnRender() const { return m_NeedsSkinOnRender; }
    // The physics module attaches its skinned cloth here.
    void SetCloth(SkinnedCloth* cloth) { m_Cloth = cloth; }
    SkinnedCloth* GetCloth() const { return m_Cloth; }

    // Message handlers.
    void OnMeshDeleted();
    void OnMeshModified() { m_MeshDirty = true; }
    void ClearCachedAnimatorBinding();

    // Bone poses (world matrices) of the mesh's bones; false when they cannot be computed.
    bool CalculateAnimatedPoses(Matrix4x4f* out, size_t count);
    bool CalculateAnimatedPosesWithRoot(const Matrix4x4f& root, Matrix4x4f* out, size_t count);
    bool CalculateSkinningMatrices(const Matrix4x4f& rootInverse, Matrix4x4f* out, size_t count);
    bool CalculateBoneBasedBounds(const Matrix4x4f* poses, size_t count, MinMaxAABB& out);
    bool CalculateRootLocalSpaceBounds(MinMaxAABB& out);

private:
    void UpdateCachedMesh();
    void UpdateVisibleSkinnedMeshQueue(bool active);
    bool CreateCachedAnimatorBinding();
    bool PrepareSkinCommon(uint32_t wantedChannels, int flags, SkinMeshInfo& info, CalculateSkinMatricesTask* task);
    bool PrepareSkinGPU(uint32_t wantedChannels, int flags, SkinMeshInfo& info, CalculateSkinMatricesTask* task);
    bool PrepareVBO(bool hasSkin, bool hasBlendShapes, bool skinOnGpu);
    void SkinMesh(SkinMeshInfo& info, bool lastGpu, unsigned fence, int flags);
    bool SkinMeshImmediate(uint32_t wantedChannels);
    void ReadSkinningDataForCloth(const SkinMeshInfo& info);
    void DeleteVBO();
    int BonesPerVertex() const;
    bool BelongsToClothPass() const;

    // Stored.
    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    std::vector<PPtr<Transform>> m_Bones;
    std::vector<float> m_BlendShapeWeights;
    PPtr<Transform> m_RootBone;
    AABB m_AABB = AABB::zero;
    bool m_DirtyAABB = true;

    // Run time.
    Mesh* m_CachedMesh = nullptr;
    uint32_t m_CachedBlendShapeCount = 0;
    Component* m_CachedAnimator = nullptr;
    dynamic_array<uint16_t> m_CachedBoneIndices;
    VBO* m_VBO = nullptr;
    dynamic_array<uint8_t> m_SkinnedVertices;
    uint32_t m_AvailableChannels = 0;
    bool m_MeshDirty = false;
    bool m_NeedsSkinOnRender = false;
    // Set by BecameVisible, cleared by BecameInvisible (the renderer base's m_Visible is the
    // stored visibility switch).
    bool m_SkinVisible = false;
    SkinnedCloth* m_Cloth = nullptr;
    GPUSkinningInfo* m_GPUSkinning = nullptr;
    ListNode<Object> m_MeshNode;
    ListNode<SkinnedMeshRenderer> m_ActiveNode;
};

// The renderers to deform this frame (visible, enabled, on an active game object), newest first.
extern ListT<SkinnedMeshRenderer> gActiveSkinnedMeshes;

void RegisterClass_SkinnedMeshRenderer();
