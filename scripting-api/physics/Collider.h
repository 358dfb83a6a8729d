#pragma once
// KestoEngine.Collider, BoxCollider, TerrainCollider, CharacterController and Rigidbody: the
// script handles of the engine's 3D colliders and bodies, with the members scripts use (switches,
// the attached body, world bounds, the box's centre and size, the terrain data reference, the
// body's rotation), and the terrain asset's handle with its users.
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class GameObject;
class Rigidbody;

// The handle of a terrain asset: what a terrain collider is given, and which game objects (the
// enabled terrains) use it.
class TerrainData : public Object
{
    BRASK_CLASS(TerrainData, Object)
public:
    // Whether `user` (null or destroyed: instance id 0) is among the data's users; a destroyed
    // terrain data raises System.NullReferenceException.
    bool HasUser(GameObject* user);
};

class Collider : public Component
{
    BRASK_CLASS(Collider, Component)
public:
    bool get_enabled();
    void set_enabled(bool value);
    // The rigid body whose actor holds the collider's shape; null without one.
    Rigidbody* get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    // The world box of the collider's shape; without a shape, the transform's position and zero
    // extents.
    Bounds get_bounds();
};

class BoxCollider : public Collider
{
    BRASK_CLASS(BoxCollider, Collider)
public:
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
};

class TerrainCollider : public Collider
{
    BRASK_CLASS(TerrainCollider, Collider)
public:
    void set_terrainData(TerrainData* value);
};

// The handle of a character controller: what its hit messages name as their controller.
class CharacterController : public Collider
{
    BRASK_CLASS(CharacterController, Collider)
};

class Rigidbody : public Component
{
    BRASK_CLASS(Rigidbody, Component)
public:
    Quaternion get_rotation();
    void MoveRotation(Quaternion rot);
};

// The native bodies of the internal calls (before the runtime starts), and the classes under their
// engine class ids (once it runs).
void RegisterPhysicsInternalCalls();
void RegisterPhysicsScriptingClasses();
} // namespace KestoEngine
