#pragma once
// The physics module's interface to the engine core (IPhysics): rigid-body state, velocity and
// gravity, kit meshes and height fields, capsule height, collider material and mesh, the script
// view of a recorded collision, and mesh cooking; it hands the skinned mesh renderer's output
// buffers to the skinned cloth that the renderer drives.
#include <cstdint>

#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class PhysicsModule final : public IPhysics
{
public:
    void SetRigidBodyState(Rigidbody& rigidbody, const RigidBodyState& state) override;
    void GetRigidBodyState(const Rigidbody& rigidbody, RigidBodyState* state) override;
    Vector3f GetRigidBodyVelocity(const Rigidbody& rigidbody) override;
    Vector3f GetGravity() override;
    void* CreateNxMeshFromNxStream(bool convex, const NxStream& stream) override;
    void ReleaseNxTriangleMesh(NxTriangleMesh& mesh) override;
    void ReleaseNxConvexMesh(NxConvexMesh& mesh) override;
    void CapsuleColliderSetHeight(CapsuleCollider& collider, float height) override;
    // Through the converter the scripting interface installs; none without it.
    ScriptingObject* ConvertContactToMono(Collision* collision) override;
    int GetColliderMaterialInstanceID(Collider& collider) override;
    int GetColliderSharedMeshInstanceID(MeshCollider& collider) override;
    bool CreateNxStreamFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType transformType,
                                     MemoryStream& stream) override;
    void* CreateNxMeshFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix,
                                    TransformType transformType) override;
    MemoryStream* CreateNxStreamFromKestoMesh(Mesh& mesh, bool convex) override;
    void DeleteMemoryStream(MemoryStream* stream) override;
    void ReleaseHeightField(NxHeightField& heightField) override;
    NxHeightField* CreateNxHeightField(NxHeightFieldDesc& desc) override;
    void SetUpSkinnedBuffersOnSkinnedCloth(SkinnedCloth& cloth, void* vertices, void* normals, void* tangents,
                                           unsigned long stride) override;
};

// The script side's conversion of a recorded collision into the script Collision its receiver
// sees. The scripting interface installs it when the script runtime starts (the physics module
// lies below the script classes).
using ContactToScriptingFunction = ScriptingObject* (*)(Collision& collision);
void SetContactToScriptingConverter(ContactToScriptingFunction convert);
ContactToScriptingFunction GetContactToScriptingConverter();

// Allocates the module and installs it (SetIPhysics), and routes the collision messages'
// parameter of script behaviours through its ConvertContactToMono; the cleanup frees it and
// installs none.
void InitializePhysicsModule();
void CleanupPhysicsModule();

// The collision data of a mesh: its positions, welded (equal positions merged, first occurrence
// first), and the 16-bit triangles of all its sub-meshes (strips turned into triangles) through
// the weld; remap gets, per original vertex, its welded index. False for a mesh without
// vertices, one whose data is not on the CPU, or one with a sub-mesh of lines or points.
bool ExtractDataFromMesh(Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                         dynamic_array<uint16_t>& remap);
// Cooks a triangle mesh or the convex hull of the mesh into the stream, with the transform's
// scale (not its translation) in the points when the type is not 0 and the triangles turned
// around when it mirrors. False when extraction or cooking fails.
bool CreateNxStreamFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType transformType,
                                 MemoryStream& stream);
// Cooks and makes the kit mesh (NxTriangleMesh or NxConvexMesh); none on failure.
void* CreateNxMeshFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix, TransformType transformType);
