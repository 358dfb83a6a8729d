#pragma once
// The 2D physics classes registered here; each comes from its own header.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include "Runtime/Physics2D/Joint2D.h"

void RegisterClass_Physics2DSettings();
void RegisterClass_Rigidbody2D();
void RegisterClass_PhysicsMaterial2D();
void RegisterClass_Collider2D();
void RegisterClass_Joint2D();
void RegisterClass_CircleCollider2D();
void RegisterClass_BoxCollider2D();
void RegisterClass_EdgeCollider2D();
void RegisterClass_PolygonColliderBase2D();
void RegisterClass_AnchoredJoint2D();
void RegisterClass_PolygonCollider2D();
void RegisterClass_SpringJoint2D();
void RegisterClass_DistanceJoint2D();
void RegisterClass_HingeJoint2D();
void RegisterClass_SliderJoint2D();
void RegisterClass_WheelJoint2D();

struct ClassRegistrationContext;
// The Physics2D module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterPhysics2DClasses(ClassRegistrationContext& context);
void RegisterPhysics2DICallModule();
// Appends the Physics2D module to the module table.
void RegisterModule_Physics2D();
