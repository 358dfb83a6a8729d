#include "Runtime/Dynamics/PhysicsModule.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Mono/ZedaDurerurod.h"

void PhysicsModule::SetRigidBodyState(Rigidbody& rigidbody, const RigidBodyState& state)
{
    rigidbody.SetPosition(state.position);
    rigidbody.SetRotation(state.rotation);
    rigidbody.SetVelocity(state.velocity);
    rigidbody.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidBodyState(const Rigidbody& rigidbody, RigidBodyState* state)
{
    state->position = rigidbody.GetPosition();
    state->rotation = rigidbody.GetRotation();
    state->velocity = rigidbody.GetVelocity();
    state->angularVelocity = rigidbody.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidBodyVelocity(const Rigidbody& rigidbody)
{
    return rigidbody.GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

namespace
{
PhysicsModule* gModule = nullptr;
ContactToScriptingFunction gContactToScripting = nullptr;

ScriptingObject* ConvertCollisionForScripts(void* collision)
{
    IPhysics* physics = GetIPhysics();
    return physics != nullptr ? physics->ConvertContactToMono(static_cast<Collision*>(collision)) : nullptr;
}
} // namespace

void SetContactToScriptingConverter(ContactToScriptingFunction convert)
{
    gContactToScripting = convert;
}

ContactToScriptingFunction GetContactToScriptingConverter()
{
    return gContactToScripting;
}

ScriptingObject* PhysicsModule::ConvertContactToMono(Collision* collision)
{
    return collision != nullptr && gContactToScripting != nullptr ? gContactToScripting(*collision) : nullptr;
}

void InitializePhysicsModule()
{
    CleanupPhysicsModule();
    gModule = KESTO_NEW(PhysicsModule, kMemPhysics)();
    SetIPhysics(gModule);
    ZedaDurerurodServices services = GetZedaDurerurodServices();
    services.convertCollisionToScripting = &ConvertCollisionForScripts;
    SetZedaDurerurodServices(&services);
}

void CleanupPhysicsModule()
{
    if (GetZedaDurerurodServices().convertCollisionToScripting == &ConvertCollisionForScripts)
    {
        ZedaDurerurodServices services = GetZedaDurerurodServices();
        services.convertCollisionToScripting = nullptr;
        SetZedaDurerurodServices(&services);
    }
    if (GetIPhysics() == gModule)
        SetIPhysics(nullptr);
    if (gModule != nullptr)
        KESTO_DELETE(gModule, kMemPhysics);
    gModule = nullptr;
}

void PhysicsModule::CapsuleColliderSetHeight(CapsuleCollider& collider, float height)
{
    collider.SetHeight(height);
}

int PhysicsModule::GetColliderMaterialInstanceID(Collider& collider)
{
    return collider.GetMaterial().GetInstanceID();
}
