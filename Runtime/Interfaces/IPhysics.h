#pragma once
// The 3D physics module's interface. The core never calls the physics code directly: it asks for
// the installed instance and skips the work when there is none.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class Rigidbody;
class CapsuleCollider;
class Collider;
class MeshCollider;
class Mesh;
class Matrix4x4f;
class SkinnedCloth;
struct Collision;
class NxStream;
class NxTriangleMesh;
class NxConvexMesh;
class NxHeightField;
struct NxHeightFieldDesc;
class MemoryStream;
struct ScriptingObject;
enum class TransformType : int;

class IPhysics
{
public:
    struct RigidBodyState
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f velocity;
        Vector3f angularVelocity;
    };

    virtual void SetRigidBodyState(Rigidbody& rigidbody, const RigidBodyState& state) = 0;
    virtual void GetRigidBodyState(const Rigidbody& rigidbody, RigidBodyState* state) = 0;
    virtual Vector3f GetRigidBodyVelocity(const Rigidbody& rigidbody) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual void* CreateNxMeshFromNxStream(bool convex, const NxStream& stream) = 0;
    virtual void ReleaseNxTriangleMesh(NxTriangleMesh& mesh) = 0;
    virtual void ReleaseNxConvexMesh(NxConvexMesh& mesh) = 0;
    virtual void CapsuleColliderSetHeight(CapsuleCollider& collider, float height) = 0;
    // The script-side object of a recorded collision (the parameter of the collision messages).
    virtual ScriptingObject* ConvertContactToMono(Collision* collision) = 0;
    virtual int GetColliderMaterialInstanceID(Collider& collider) = 0;
    virtual int GetColliderSharedMeshInstanceID(MeshCollider& collider) = 0;
    virtual bool CreateNxStreamFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix,
                                             TransformType transformType, MemoryStream& stream) = 0;
    virtual void* CreateNxMeshFromKestoMesh(Mesh* mesh, bool convex, const Matrix4x4f& matrix,
                                            TransformType transformType) = 0;
    virtual MemoryStream* CreateNxStreamFromKestoMesh(Mesh& mesh, bool convex) = 0;
    virtual void DeleteMemoryStream(MemoryStream* stream) = 0;
    virtual void ReleaseHeightField(NxHeightField& heightField) = 0;
    virtual NxHeightField* CreateNxHeightField(NxHeightFieldDesc& desc) = 0;
    virtual void SetUpSkinnedBuffersOnSkinnedCloth(SkinnedCloth& cloth, void* vertices, void* normals, void* tangents,
                                                   unsigned long stride) = 0;

protected:
    ~IPhysics() = default;
};

IPhysics* GetIPhysics();
// Replaces any earlier instance; the module installs null at its clean-up.
void SetIPhysics(IPhysics* physics);
