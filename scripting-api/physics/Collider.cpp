/*
 * Forwards the script members of the 3D colliders, the rigid body and the terrain data to native
 * functions, and registers those members by name. Each forwarder asks its slot for a typed
 * function pointer and calls it at once with the object itself as first argument. Simple values
 * travel directly, while vectors, quaternions and bounds travel through a pointer to a local
 * variable. No state of a collider or body is kept here, so each getter asks the native side
 * again.
 */
#include "scripting-api/physics/Collider.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

// A slot starts with a null pointer and the text signature of its internal call. The compiler
// cannot compare that text with the function type in the template argument, so the two must be
// changed together, or the call would pass its arguments in the wrong form.
ICallSlot<bool (*)(Handle)> s_GetEnabled{nullptr, "KestoEngine.Collider::get_enabled()"};
ICallSlot<void (*)(Handle, bool)> s_SetEnabled{nullptr, "KestoEngine.Collider::set_enabled(bool)"};
ICallSlot<Handle (*)(Handle)> s_GetAttachedRigidbody{nullptr, "KestoEngine.Collider::get_attachedRigidbody()"};
ICallSlot<bool (*)(Handle)> s_GetIsTrigger{nullptr, "KestoEngine.Collider::get_isTrigger()"};
ICallSlot<void (*)(Handle, bool)> s_SetIsTrigger{nullptr, "KestoEngine.Collider::set_isTrigger(bool)"};
// A struct result is written through a pointer, which the signature text shows as a trailing &
// parameter; the function itself returns nothing.
ICallSlot<void (*)(Handle, Bounds*)> s_GetBounds{nullptr,
                                                 "KestoEngine.Collider::INTERNAL_get_bounds(KestoEngine.Bounds&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_GetCenter{nullptr,
                                                  "KestoEngine.BoxCollider::INTERNAL_get_center(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_SetCenter{nullptr,
                                                  "KestoEngine.BoxCollider::INTERNAL_set_center(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_GetSize{nullptr,
                                                "KestoEngine.BoxCollider::INTERNAL_get_size(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_SetSize{nullptr,
                                                "KestoEngine.BoxCollider::INTERNAL_set_size(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Handle)> s_SetTerrainData{
    nullptr, "KestoEngine.TerrainCollider::set_terrainData(KestoEngine.TerrainData)"};
ICallSlot<bool (*)(Handle, Handle)> s_HasUser{nullptr, "KestoEngine.TerrainData::HasUser(KestoEngine.GameObject)"};
ICallSlot<void (*)(Handle, Quaternion*)> s_GetRotation{
    nullptr, "KestoEngine.Rigidbody::INTERNAL_get_rotation(KestoEngine.Quaternion&)"};
// The text names the Rigidbody as an explicit first parameter, unlike the rotation getter above,
// whose text leaves the object out. The function type is the same for both, with the object handle
// first.
ICallSlot<void (*)(Handle, Quaternion*)> s_MoveRotation{
    nullptr, "KestoEngine.Rigidbody::INTERNAL_CALL_MoveRotation(KestoEngine.Rigidbody,KestoEngine.Quaternion&)"};
} // namespace

bool Collider::get_enabled()
{
    return s_GetEnabled.Get()(this);
}
void Collider::set_enabled(bool value)
{
    s_SetEnabled.Get()(this, value);
}
Rigidbody* Collider::get_attachedRigidbody()
{
    // The native call returns the general handle type, and static_cast does not check the real
    // class, so this relies on the call yielding a Rigidbody or null. Null stays null through the
    // cast.
    return static_cast<Rigidbody*>(s_GetAttachedRigidbody.Get()(this));
}
bool Collider::get_isTrigger()
{
    return s_GetIsTrigger.Get()(this);
}
void Collider::set_isTrigger(bool value)
{
    s_SetIsTrigger.Get()(this, value);
}
Bounds Collider::get_bounds()
{
    Bounds b;
    // The native function fills the local through the pointer before it is returned by value, so
    // the caller owns a snapshot that does not follow later movement of the collider.
    s_GetBounds.Get()(this, &b);
    return b;
}
Vector3 BoxCollider::get_center()
{
    Vector3 v;
    s_GetCenter.Get()(this, &v);
    return v;
}
void BoxCollider::set_center(Vector3 value)
{
    // The address is that of this function's own parameter, so the caller's vector cannot be
    // changed, and the pointer is valid only until the call returns.
    s_SetCenter.Get()(this, &value);
}
Vector3 BoxCollider::get_size()
{
    Vector3 v;
    s_GetSize.Get()(this, &v);
    return v;
}
void BoxCollider::set_size(Vector3 value)
{
    s_SetSize.Get()(this, &value);
}
void TerrainCollider::set_terrainData(TerrainData* value)
{
    s_SetTerrainData.Get()(this, value);
}
Quaternion Rigidbody::get_rotation()
{
    Quaternion q;
    s_GetRotation.Get()(this, &q);
    return q;
}
void Rigidbody::MoveRotation(Quaternion rot)
{
    // The rotation is passed by address of the local copy, as in the box setters; nothing comes
    // back to the caller.
    s_MoveRotation.Get()(this, &rot);
}

void Collider::Register(brask::ClassBuilder<Collider>& c)
{
    // The registered names carry the get_ and set_ prefixes as part of the method name, so a
    // lookup has to use the full form, such as get_bounds.
    c.Name("KestoEngine", "Collider", brask::kEngineImage)
        .Method("get_enabled", &Collider::get_enabled)
        .Method("set_enabled", &Collider::set_enabled)
        .Method("get_attachedRigidbody", &Collider::get_attachedRigidbody)
        .Method("get_isTrigger", &Collider::get_isTrigger)
        .Method("set_isTrigger", &Collider::set_isTrigger)
        .Method("get_bounds", &Collider::get_bounds);
}

void BoxCollider::Register(brask::ClassBuilder<BoxCollider>& c)
{
    // Lists only what the box adds; the switches, the attached body and the bounds are registered
    // once, on Collider.
    c.Name("KestoEngine", "BoxCollider", brask::kEngineImage)
        .Method("get_center", &BoxCollider::get_center)
        .Method("set_center", &BoxCollider::set_center)
        .Method("get_size", &BoxCollider::get_size)
        .Method("set_size", &BoxCollider::set_size);
}

void TerrainCollider::Register(brask::ClassBuilder<TerrainCollider>& c)
{
    c.Name("KestoEngine", "TerrainCollider", brask::kEngineImage)
        .Method("set_terrainData", &TerrainCollider::set_terrainData);
}

void CharacterController::Register(brask::ClassBuilder<CharacterController>& c)
{
    // Registers a name and no members, since the class declares none beyond those it inherits from
    // Collider.
    c.Name("KestoEngine", "CharacterController", brask::kEngineImage);
}

bool TerrainData::HasUser(GameObject* user)
{
    // The user is handed on without a test, null included, so the answer for a null user comes
    // from the native function.
    return s_HasUser.Get()(this, user);
}

void TerrainData::Register(brask::ClassBuilder<TerrainData>& c)
{
    c.Name("KestoEngine", "TerrainData", brask::kEngineImage).Method("HasUser", &TerrainData::HasUser);
}

void Rigidbody::Register(brask::ClassBuilder<Rigidbody>& c)
{
    c.Name("KestoEngine", "Rigidbody", brask::kEngineImage)
        .Method("get_rotation", &Rigidbody::get_rotation)
        .Method("MoveRotation", &Rigidbody::MoveRotation);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterColliderClasses()
{
    // The base class Collider is listed ahead of the three classes derived from it; keep a new
    // collider type below it as well.
    brask::ClassOf<Collider>();
    brask::ClassOf<BoxCollider>();
    brask::ClassOf<TerrainCollider>();
    brask::ClassOf<CharacterController>();
    brask::ClassOf<TerrainData>();
    brask::ClassOf<Rigidbody>();
}
} // namespace KestoEngine
