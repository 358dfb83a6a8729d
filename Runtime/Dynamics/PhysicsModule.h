#pragma once
// The physics module's interface to the engine core (IPhysics): rigid-body state, velocity and
// gravity, capsule height, collider material and the script view of a recorded collision. Mesh
// cooking and skinned-cloth buffers come with the areas that build them and answer none until then.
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
    // Through the converter the scripting interface installs; none without it.
    ScriptingObject* ConvertContactToMono(Collision* collision) override;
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
