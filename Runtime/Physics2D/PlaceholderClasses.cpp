/*
 * Connects the 2D physics module to the engine. RegisterModule_Physics2D registers no class
 * itself: it hands over two function pointers, and the classes are registered only when the first
 * callback runs. That callback ignores its context argument and calls one register function per
 * class, while the script-call callback is a valid function that does nothing.
 */
#include "Runtime/Physics2D/PlaceholderClasses.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

void RegisterPhysics2DClasses(ClassRegistrationContext&)
{
    RegisterClass_Physics2DSettings();
    RegisterClass_Rigidbody2D();
    RegisterClass_Collider2D();
    RegisterClass_CircleCollider2D();
    RegisterClass_PolygonCollider2D();
    RegisterClass_PolygonColliderBase2D();
    RegisterClass_BoxCollider2D();
    RegisterClass_EdgeCollider2D();
    RegisterClass_Joint2D();
    RegisterClass_AnchoredJoint2D();
    RegisterClass_SpringJoint2D();
    RegisterClass_DistanceJoint2D();
    RegisterClass_HingeJoint2D();
    RegisterClass_SliderJoint2D();
    RegisterClass_WheelJoint2D();
    RegisterClass_PhysicsMaterial2D();
}

void RegisterPhysics2DICallModule() {}

void RegisterModule_Physics2D()
{
    ModuleRegistrationInfo info;
    info.registerClassesCallback = &RegisterPhysics2DClasses;
    info.registerIcallsCallback = &RegisterPhysics2DICallModule;
    RegisterModuleInfo(info);
}
