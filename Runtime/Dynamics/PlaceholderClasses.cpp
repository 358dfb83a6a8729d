/*
 * Fills one ModuleRegistrationInfo with two callbacks and passes it to RegisterModuleInfo. The
 * class callback calls one registration function for each physics class, and the script-call
 * callback does nothing.
 */
#include "Runtime/Dynamics/PlaceholderClasses.h"
#include "Runtime/Modules/ModuleRegistration.h"

// The context parameter stays unnamed because the per-class functions take no arguments; it is
// there only to match the callback's signature.
void RegisterPhysicsClasses(ClassRegistrationContext&)
{
    RegisterClass_Rigidbody();
    RegisterClass_PhysicsManager();
    RegisterClass_Collider();
    RegisterClass_Joint();
    RegisterClass_HingeJoint();
    RegisterClass_MeshCollider();
    RegisterClass_BoxCollider();
    RegisterClass_ConstantForce();
    RegisterClass_PhysicMaterial();
    RegisterClass_SphereCollider();
    RegisterClass_CapsuleCollider();
    RegisterClass_FixedJoint();
    RegisterClass_RaycastCollider();
    RegisterClass_CharacterController();
    RegisterClass_CharacterJoint();
    RegisterClass_SpringJoint();
    RegisterClass_WheelCollider();
    RegisterClass_ConfigurableJoint();
    RegisterClass_Cloth();
    RegisterClass_InteractiveCloth();
    RegisterClass_ClothRenderer();
    RegisterClass_SkinnedCloth();
    RegisterClass_TerrainCollider();
}

void RegisterPhysicsICallModule() {}

void RegisterModule_Physics()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterPhysicsClasses;
    info.registerIcallsCallback = &RegisterPhysicsICallModule;
    RegisterModuleInfo(info);
}
