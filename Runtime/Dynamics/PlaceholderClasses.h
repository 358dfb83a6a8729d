#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/PlaceholderClasses.h"
// The built classes of this area, for code that reaches every class of it through this header.
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/ClothRenderer.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"

class Mesh;

#include "Runtime/Dynamics/Joint.h"

void RegisterClass_Rigidbody();
void RegisterClass_PhysicsManager();
void RegisterClass_Collider();
void RegisterClass_Joint();
void RegisterClass_PhysicMaterial();
void RegisterClass_HingeJoint();
void RegisterClass_MeshCollider();
void RegisterClass_BoxCollider();
void RegisterClass_ConstantForce();
void RegisterClass_SphereCollider();
void RegisterClass_CapsuleCollider();
void RegisterClass_FixedJoint();
void RegisterClass_RaycastCollider();
void RegisterClass_CharacterController();
void RegisterClass_CharacterJoint();
void RegisterClass_SpringJoint();
void RegisterClass_WheelCollider();
void RegisterClass_ConfigurableJoint();
void RegisterClass_TerrainCollider();
void RegisterClass_ClothRenderer();
void RegisterClass_Cloth();
void RegisterClass_InteractiveCloth();
void RegisterClass_SkinnedCloth();

struct ClassRegistrationContext;
// The Physics module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterPhysicsClasses(ClassRegistrationContext& context);
void RegisterPhysicsICallModule();
// Appends the Physics module to the module table.
void RegisterModule_Physics();
