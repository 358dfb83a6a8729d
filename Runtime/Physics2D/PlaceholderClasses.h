#pragma once
// The 2D physics classes registered here: the built ones come from their own headers; the joint
// classes are registered under their class ids but carry no behaviour or stored data
// yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"

class Joint2D : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint2D, Behaviour)

public:
    Joint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class AnchoredJoint2D : public Joint2D
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AnchoredJoint2D, Joint2D)

public:
    AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class SpringJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(SpringJoint2D, AnchoredJoint2D)

public:
    SpringJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class DistanceJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(DistanceJoint2D, AnchoredJoint2D)

public:
    DistanceJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class HingeJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(HingeJoint2D, AnchoredJoint2D)

public:
    HingeJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class SliderJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(SliderJoint2D, AnchoredJoint2D)

public:
    SliderJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class WheelJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(WheelJoint2D, AnchoredJoint2D)

public:
    WheelJoint2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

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
