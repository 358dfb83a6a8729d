#pragma once
// The physics module's interface to the engine core (IPhysics): rigid-body state, velocity and
// gravity, capsule height and collider material. Mesh cooking, contact conversion and skinned-cloth buffers come with
// the areas that build them and answer none until then.
#include "Runtime/Interfaces/IPhysics.h"

class PhysicsModule final : public IPhysics
{
public:
    void SetRigidBodyState(Rigidbody& rigidbody, const RigidBodyState& state) override;
    void GetRigidBodyState(const Rigidbody& rigidbody, RigidBodyState* state) override;
    Vector3f GetRigidBodyVelocity(const Rigidbody& rigidbody) override;
    Vector3f GetGravity() override;
    void* CreateNxMeshFromNxStream(bool, const NxStream&) override { return nullptr; }
    void ReleaseNxTriangleMesh(NxTriangleMesh&) override {}
    void ReleaseNxConvexMesh(NxConvexMesh&) override {}
    void CapsuleColliderSetHeight(CapsuleCollider& collider, float height) override;
    ScriptingObject* ConvertContactToMono(Collision*) override { return nullptr; }
    int GetColliderMaterialInstanceID(Collider& collider) override;
    int GetColliderSharedMeshInstanceID(MeshCollider&) override { return 0; }
    bool CreateNxStreamFromKestoMesh(Mesh*, bool, const Matrix4x4f&, TransformType, MemoryStream&) override
    {
        return false;
    }
    void* CreateNxMeshFromKestoMesh(Mesh*, bool, const Matrix4x4f&, TransformType) override { return nullptr; }
    MemoryStream* CreateNxStreamFromKestoMesh(Mesh&, bool) override { return nullptr; }
    void DeleteMemoryStream(MemoryStream*) override {}
    void ReleaseHeightField(NxHeightField&) override {}
    NxHeightField* CreateNxHeightField(NxHeightFieldDesc&) override { return nullptr; }
    void SetUpSkinnedBuffersOnSkinnedCloth(SkinnedCloth&, void*, void*, void*, unsigned long) override {}
};

// Allocates the module and installs it (SetIPhysics); the cleanup frees it and installs none.
void InitializePhysicsModule();
void CleanupPhysicsModule();
