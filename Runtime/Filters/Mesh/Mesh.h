#pragma once
// The triangle-geometry asset (class 43): vertex channels in a stream layout (VertexData.h), one
// buffer of 16-bit indices shared by the sub-meshes, bounds, skin data, blend-shape records and
// the shared physics meshes. It owns one device vertex and index buffer (the shared VBO) that
// every plain renderer of the mesh draws from.
//
// Sections: records (SubMesh; blend shapes in MeshBlendShape.h), the class with its queries, device side, lifecycle,
// editing (setters, indices, bounds, triangles, transformed copies) and derived skin data.
//
// Every operation that changes vertices, indices or sub-meshes first waits for the device to be
// done with the mesh (WaitOnRenderThreadUse). Refused edits report their message and leave the
// mesh as it was; stream-compressed meshes ignore the setters.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h" // ListNode, ListT
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Dynamics/CollisionMeshData.h"
#include "Runtime/Camera/IntermediateUsers.h"
#include "Runtime/Filters/Mesh/MeshBlendShape.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h" // BoneInfluence, BoneInfluence2
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // GfxPrimitiveType
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class VBO;
class GfxDevice;
struct IndexBufferData;
class UniqueIDGenerator;
class MessageIdentifier;

// One sub-mesh: its range of the index buffer, topology, the vertex range its indices use and the
// bounds of those vertices.
struct SubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
};

// m_MeshUsageFlags: which colliders want shared physics meshes prepared while loading.
enum MeshUsageFlags
{
    kMeshUsageConvexCollider = 2,
    kMeshUsageMeshCollider = 4,
};

// Flags of SetIndicesComplex (combined by OR).
enum SetIndicesFlags
{
    kIndicesAre16Bit = 1,          // the source indices are u16; otherwise u32, stored truncated
    kIndicesTouchCollision = 4,    // mark the shared physics meshes stale
    kIndicesReserveOnly = 8,       // only size the range and set the topology: no copy, no range check
    kIndicesWholeMeshRange = 0x10, // vertex range = the whole mesh, bounds = the mesh bounds
    kIndicesKeepBounds = 0x20,     // do not recompute the sub-mesh's bounds
};

class Mesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(Mesh, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    // The highest vertex count SetVertices accepts (16-bit indices).
    static constexpr uint32_t kMaxVertexCount = 65535;

    Mesh(MemLabelId label, ObjectCreationMode mode);
    ~Mesh() override;

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void CheckConsistency() override {}
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

    // ---- Queries ---------------------------------------------------------------------------
    int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int i) const { return m_SubMeshes[i]; }
    // Sub-mesh i's first index; null when the index buffer is empty or firstByte lies outside it.
    const uint16_t* GetSubMeshBuffer16(int i) const;
    uint32_t GetTotalndexCount() const { return static_cast<uint32_t>(m_IndexBuffer.size() / 2); }
    const uint16_t* GetIndexBuffer16() const;
    uint32_t GetPrimitiveCount() const;
    uint32_t GetAvailableChannels() const { return m_VertexData.m_CurrentChannels; }
    int GetVertexCount() const { return static_cast<int>(m_VertexData.m_VertexCount); }
    const VertexData& GetVertexData() const { return m_VertexData; }
    bool CanAccessFromScript() const { return m_IsReadable; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    // Stored compression: 0 raw, 1 to 3 the bit budgets of the compressed form.
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t level) { m_StreamCompression = level; }
    int GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int flags) { m_MeshUsageFlags = flags; }
    uint32_t GetInternalID() const { return m_InternalID; }
    int GetOwnerID() const { return m_OwnerID; }
    bool IsDynamic() const { return m_IsDynamic; }
    bool GetColorsSwizzled() const { return m_ColorsSwizzled; }
    const AABB& GetBounds() const { return m_LocalAABB; }

    // Read-only walks over the channels (null pointer for an absent channel).
    StrideIterator<const Vector3f> GetVertexBegin() const;
    StrideIterator<const Vector3f> GetNormalBegin() const;
    StrideIterator<const Vector4f> GetTangentBegin() const;
    StrideIterator<const Vector2f> GetUvBegin(int uvIndex) const;
    StrideIterator<const ColorRGBA32> GetColorBegin() const;

    VertexStreamsLayout GetStreamsLayout() const;
    VertexChannelsLayout GetChannelsLayout() const;
    // Resizes the vertex data in the mesh's own layouts; returns the channels that were added.
    uint32_t ResizeVertices(uint32_t count, uint32_t channels);
    uint32_t ResizeVertices(uint32_t count, uint32_t channels, const VertexStreamsLayout& streams,
                            const VertexChannelsLayout& formats);

    void* GetSharedNxMesh() { return m_CollisionMesh.GetSharedNxMesh(*this); }
    void* GetSharedNxConvexMesh() { return m_CollisionMesh.GetSharedNxConvexMesh(*this); }
    CollisionMeshData& GetCollisionMeshData() { return m_CollisionMesh; }

    // ---- Device side ------------------------------------------------------------------------
    // The shared buffer holding at least these channels (positions when 0), refilled when dirty;
    // null for a mesh without indices.
    VBO* GetSharedVBO(uint32_t channels);
    void CreateSharedVBO(uint32_t channels);
    // Makes the vertex data hold the channels a buffer fill reads (a colour channel when asked).
    void InitVertexBufferData(uint32_t channels);
    // Fills another buffer (the skinned renderer's) the same way; false without indices.
    bool CopyToVBO(uint32_t channels, VBO& vbo);
    void GetVertexBufferData(VertexBufferData& data, uint32_t channels);
    void GetIndexBufferData(IndexBufferData& data) const;
    void UploadMeshData(bool markNoLongerReadable);
    void MarkDynamic() { m_IsDynamic = true; }
    VBO* GetVBO() const { return m_VBO; }
    uint32_t GetVBOChannels() const { return m_VBOChannels; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }

    // ---- Lifecycle and sharing --------------------------------------------------------------
    // The object's own copy of mesh (made when mesh is not already it).
    static Mesh* GetInstantiatedMesh(Mesh* mesh, Object* object);
    // Records the device fence of the work that reads this mesh (drawing, skinning).
    void SetRenderFence(uint32_t fence)
    {
        m_RenderFence = fence;
        m_HasRenderFence = true;
    }
    void WaitOnRenderThreadUse();
    void SetChannelsDirty(uint32_t channels, bool indicesChanged);
    // Writes vertices [first, first + count) of the channels given (a null pointer leaves its
    // channel as it is) into a mesh that has them, keeping its vertex count and layout. While
    // nothing else has changed the vertices since the buffer was last filled, the next fill
    // uploads only the vertices written so (UpdateVertexRange). False, with nothing written, for a
    // range past the vertex count, a channel the mesh does not have, or a compressed mesh.
    bool SetVertexRange(uint32_t first, uint32_t count, const Vector3f* positions, const Vector2f* uvs,
                        const ColorRGBA32* colors);
    void NotifyObjectUsers(const MessageIdentifier& message);
    // Users link their own node (whose data is the user object) to receive the mesh's messages.
    void AddObjectUser(ListNode<Object>& node) { m_ObjectUsers.push_back(node); }
    IntermediateUsers& GetIntermediateUsers() { return m_IntermediateUsers; }

    // ---- Editing ----------------------------------------------------------------------------
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUv(int uvIndex, const Vector2f* uvs, uint32_t count);
    void SetColors(const ColorRGBA32* colors, uint32_t count);
    bool SetIndicesComplex(const void* indices, uint32_t count, uint32_t subMesh, GfxPrimitiveType topology, int flags);
    bool SetIndices(const uint32_t* indices, uint32_t count, uint32_t subMesh, GfxPrimitiveType topology);
    void SetSubMeshCount(uint32_t count, bool recalculateBounds);
    void Clear(bool keepVertexLayout);
    void UpdateSubMeshVertexRange(int subMesh);
    void SetSkin(const BoneInfluence* influences, uint32_t count);
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    void SetBindPoses(const std::vector<Matrix4x4f>& poses) { m_BindPose = poses; }
    const std::vector<Matrix4x4f>& GetBindPoses() const { return m_BindPose; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    uint32_t GetBlendShapeChannelCount() const { return static_cast<uint32_t>(m_Shapes.channels.size()); }
    // Per bind pose, the hash of its bone's path (how an animator's skeleton finds the bones).
    const std::vector<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    void SetBoneNameHashes(const std::vector<uint32_t>& hashes) { m_BoneNameHashes = hashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }

    void RecalculateBounds();
    void RecalculateBoundsInternal();
    // indicesInRange: every index of the sub-mesh is known to be below the vertex count.
    void RecalculateSubmeshBoundsInternal(int subMesh, bool indicesInRange = false);
    void SetBounds(const AABB& aabb);
    // The bounds of a mesh whose caller keeps its positions' extremes and each of whose sub-meshes
    // draws every vertex (a toolkit batch's quads): the mesh and every sub-mesh take the box, as
    // RecalculateBounds would give them. A mesh with blend shapes, or a sub-mesh whose indices do
    // not reach from the first vertex to the last, is bounded from its positions instead.
    void SetBoundsOfEveryVertex(const MinMaxAABB& box);

    void GetTriangles(std::vector<uint32_t>& list) const;
    void AppendTriangles(std::vector<uint32_t>& list, int subMesh) const;
    static void QuadsToTriangles(const uint16_t* indices, uint32_t count, std::vector<uint32_t>& list);

    void ExtractVertexArray(Vector3f* out) const;
    void ExtractUvArray(int uvIndex, Vector2f* out) const;
    void ExtractNormalArray(Vector3f* out) const;
    void ExtractTangentArray(Vector4f* out) const;
    void ExtractColorArray(ColorRGBA32* out) const;

    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    void InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channels);

    // ---- Derived skin data ------------------------------------------------------------------
    // The influences with 4, 2 or 1 bones per vertex (null without skin or for other counts).
    const void* GetSkinInfluence(int bonesPerVertex);
    int GetMaxBoneIndex();
    const std::vector<MinMaxAABB>& GetCachedBonesBounds();

    // The process-wide generator of mesh ids; tests reset it between cases.
    static UniqueIDGenerator& GetIDGenerator();
    static void ResetIDGeneratorForTests();

private:
    // The compressed form rebuilds the stored vertices, indices, skin and bind poses directly.
    friend class CompressedMesh;
    // After reading the raw form: the stored indices, sub-mesh ranges, skin and blend shapes fit
    // the stored vertices; otherwise the mesh is reported and emptied.
    void RefuseInconsistentStoredData(const char* refusedVertexData);
    void SwizzleVertexColorsIfNeeded();
    void FillVBO(VBO& vbo, uint32_t channels, bool vertices, bool indices);
    bool HasIndicesToDraw() const;
    void DeleteSharedVBO();
    // The fields a copy of the asset carries (what an instantiated copy starts from).
    void CopyMeshDataFrom(const Mesh& source);
    void SetIndexData(int subMesh, uint32_t count, const void* indices, GfxPrimitiveType topology, int flags);
    // Common path of the four channel setters: remove the channel (null or empty) or write it.
    template <class T> void SetChannel(int channel, const T* values, uint32_t count, const char* word);
    void NotifyBoundsChanged();
    void ClearDerivedSkinData();

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_InternalID = 0;
    int32_t m_MeshUsageFlags = 0;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    std::vector<MinMaxAABB> m_CachedBonesBounds;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_CachedSkin2;
    std::vector<int32_t> m_CachedSkin1;
    int32_t m_MaxBoneIndex = -1;
    AABB m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    CollisionMeshData m_CollisionMesh;
    ListT<Object> m_ObjectUsers;
    IntermediateUsers m_IntermediateUsers;
    uint32_t m_RenderFence = 0;
    bool m_HasRenderFence = false;
    int32_t m_OwnerID = 0;
    VBO* m_VBO = nullptr;
    // The device that made m_VBO: a buffer is freed only through it.
    GfxDevice* m_VBODevice = nullptr;
    uint32_t m_VBOChannels = 0;
    bool m_VerticesDirty = true;
    // While the vertices are dirty: the range of them written since the buffer was last filled,
    // when only SetVertexRange wrote them ([0, kAllVertices) for any other change).
    static constexpr uint32_t kAllVertices = 0xffffffffu;
    uint32_t m_DirtyVertexBegin = 0;
    uint32_t m_DirtyVertexEnd = kAllVertices;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    bool m_ColorsSwizzled = false;
};

// Bone boxes in bind pose: every vertex influence with weight > 0 extends its bone's box by the
// vertex (or, with blend-shape vertices, by the corners of the vertex's box over its shapes).
void ComputeBoneBindPoseAABB(const Matrix4x4f* bindPoses, size_t poseCount, StrideIterator<const Vector3f> positions,
                             const BoneInfluence* influences, uint32_t vertexCount,
                             const dynamic_array<BlendShapeVertex>& blendShapeVertices, MinMaxAABB* out);

void RegisterClass_Mesh();
