// Native bodies of KestoEngine.Transform. Values cross by reference: the script side passes the
// address of a local whose layout equals the engine's math type (Vector3f, Quaternionf, Matrix4x4f).
#include <cstring>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"

namespace
{
// The bodies below that act on one transform resolve their script handle here on every call and
// then work on the engine object by reference. None of them keeps that reference after it returns,
// so no engine pointer is cached on this side of the boundary.
Transform& Self(BraskObject* self)
{
    return ReadOnlyScriptingObjectOfType<Transform>(self).GetReference();
}
// The way back out: an engine object becomes the script object that stands for it. Parent, child
// and path lookups return through here, because a script can hold a BraskObject but not an engine
// pointer.
BraskObject* Wrap(Object* object)
{
    return Scripting::ScriptingWrapperFor(object);
}

// The result is written through the pointer and not returned, so the script side must pass the
// address of a live local. The other INTERNAL_get_ bodies for vectors, rotations and matrices work
// the same way.
void INTERNAL_get_position(BraskObject* self, Vector3f* value)
{
    *value = Self(self).GetPosition();
}
// The pointed-to value is read during the call only, so the caller's local may go out of scope
// straight afterwards.
void INTERNAL_set_position(BraskObject* self, const Vector3f* value)
{
    Self(self).SetPosition(*value);
}
void INTERNAL_get_localPosition(BraskObject* self, Vector3f* value)
{
    *value = Self(self).GetLocalPosition();
}
void INTERNAL_set_localPosition(BraskObject* self, const Vector3f* value)
{
    Self(self).SetLocalPosition(*value);
}
void INTERNAL_get_rotation(BraskObject* self, Quaternionf* value)
{
    *value = Self(self).GetRotation();
}
// Goes through the engine's SetRotationSafe, as the local form does with SetLocalRotationSafe.
// Keep the two setters on matching entry points so that world and local rotations are treated
// alike.
void INTERNAL_set_rotation(BraskObject* self, const Quaternionf* value)
{
    Self(self).SetRotationSafe(*value);
}
void INTERNAL_get_localRotation(BraskObject* self, Quaternionf* value)
{
    *value = Self(self).GetLocalRotation();
}
void INTERNAL_set_localRotation(BraskObject* self, const Quaternionf* value)
{
    Self(self).SetLocalRotationSafe(*value);
}
void INTERNAL_get_localScale(BraskObject* self, Vector3f* value)
{
    *value = Self(self).GetLocalScale();
}
void INTERNAL_set_localScale(BraskObject* self, const Vector3f* value)
{
    Self(self).SetLocalScale(*value);
}
// World scale can be read but has no setter here: scripts change scale through localScale alone.
void INTERNAL_get_lossyScale(BraskObject* self, Vector3f* value)
{
    *value = Self(self).GetWorldScaleLossy();
}
// Copied as four columns of 16 bytes: the script struct has the engine matrix's column order.
void INTERNAL_get_worldToLocalMatrix(BraskObject* self, float* value)
{
    const Matrix4x4f m = Self(self).GetWorldToLocalMatrix();
    // The byte count is taken from m_Data itself, so it covers the whole matrix only while that
    // member is an array and not a pointer. The caller's buffer must hold the same 16 floats.
    std::memcpy(value, m.m_Data, sizeof m.m_Data);
}
void INTERNAL_get_localToWorldMatrix(BraskObject* self, float* value)
{
    const Matrix4x4f m = Self(self).GetLocalToWorldMatrix();
    std::memcpy(value, m.m_Data, sizeof m.m_Data);
}

BraskObject* get_parentInternal(BraskObject* self)
{
    return Wrap(Self(self).GetParent());
}
// The plain parent setter has no option to pass, so it fixes KeepWorldPose. That is the same
// choice SetParent makes when worldPositionStays is true.
void set_parentInternal(BraskObject* self, BraskObject* value)
{
    Transform& transform = Self(self);
    // The new parent is fetched with GetPtr and not GetReference, so a missing parent travels on
    // to the engine as a null pointer and is not dereferenced here. The transform being moved has
    // no such allowance, as it goes through Self.
    transform.SetParent(ReadOnlyScriptingObjectOfType<Transform>(value).GetPtr(), SetParentOption::KeepWorldPose);
}
// The flag picks what stays fixed while the parent changes. With true the world pose is kept; with
// false the local values are kept and now count from the new parent.
void SetParent(BraskObject* self, BraskObject* parent, bool worldPositionStays)
{
    Transform& transform = Self(self);
    transform.SetParent(ReadOnlyScriptingObjectOfType<Transform>(parent).GetPtr(),
                        worldPositionStays ? SetParentOption::KeepWorldPose : SetParentOption::KeepLocalPose);
}

// The angle is in radians here. Any caller that works in degrees has to convert before the call.
void INTERNAL_CALL_RotateAroundInternal(BraskObject* self, const Vector3f* axis, float radians)
{
    Self(self).RotateAroundSafe(*axis, radians);
}
// Unlike the getters, the four conversion bodies return their vector by value. The function
// pointer type on the script side must declare the same return, since registration drops the types
// and the compiler can't compare them.
Vector3f INTERNAL_CALL_TransformDirection(BraskObject* self, const Vector3f* direction)
{
    return Self(self).TransformDirection(*direction);
}
Vector3f INTERNAL_CALL_InverseTransformDirection(BraskObject* self, const Vector3f* direction)
{
    return Self(self).InverseTransformDirection(*direction);
}
Vector3f INTERNAL_CALL_TransformPoint(BraskObject* self, const Vector3f* position)
{
    return Self(self).TransformPoint(*position);
}
Vector3f INTERNAL_CALL_InverseTransformPoint(BraskObject* self, const Vector3f* position)
{
    return Self(self).InverseTransformPoint(*position);
}

// One body serves both the get_childCount property and the GetChildCount method in the table
// below.
int32_t GetChildCount(BraskObject* self)
{
    return Self(self).GetChildrenCount();
}
// The index is checked before the engine is asked, so GetChildPtr sees only 0 to count - 1. With
// three children, 2 is accepted, while 3 and -1 raise. The lookup follows the raise directly, so
// the raise must not return.
BraskObject* GetChild(BraskObject* self, int32_t index)
{
    Transform& transform = Self(self);
    if (index < 0 || index >= transform.GetChildrenCount())
        Scripting::RaiseMonoException("Transform child out of bounds");
    return Wrap(transform.GetChildPtr(index));
}
void SetAsFirstSibling(BraskObject* self)
{
    Self(self).SetAsFirstSibling();
}
BraskObject* Find(BraskObject* self, BraskString* name)
{
    // The transform is resolved before the name is looked at, so a bad handle is dealt with first
    // whatever the name is.
    Transform& transform = Self(self);
    // A path of up to 63 units (the views' child names) converts on the stack: the card panels look
    // their groups up every frame.
    const int32_t length = name != nullptr ? brask_string_length(name) : 0;
    // One UTF-16 unit needs at most three UTF-8 bytes, and the test below allows four. 63 units
    // give 252, which is under 256 and leaves room for the terminator; 64 units give 256 and take
    // the slower way.
    char local[256];
    // The sign is tested before the cast to size_t, because a negative length would turn into a
    // huge unsigned number.
    if (length >= 0 && size_t(length) * 4 < sizeof(local))
    {
        // A null or zero-length name skips the conversion, so brask_string_chars is never called
        // on null; the path is then just the terminator.
        const size_t bytes = length > 0 ? ConvertUTF16toUTF8(brask_string_chars(name), size_t(length), local) : 0;
        local[bytes] = '\0';
        return Wrap(FindRelativeTransformWithPath(transform, local));
    }
    // Longer paths are converted by ICallString. The temporary lives until the end of the full
    // expression, so the c_str pointer stays valid during the search.
    return Wrap(FindRelativeTransformWithPath(transform, ICallString(name).AsUTF8().c_str()));
}
bool get_hasChanged(BraskObject* self)
{
    return Self(self).GetHasChanged();
}
void set_hasChanged(BraskObject* self, bool value)
{
    Self(self).SetHasChanged(value);
}
uint32_t INTERNAL_get_changeStamp(BraskObject* self)
{
    return Self(self).GetChangeStamp();
}
uint32_t INTERNAL_get_subtreeStamp(BraskObject* self)
{
    return Self(self).GetSubtreeStamp();
}
// Hands out the address of the counter and not its value, so a caller can keep the pointer and
// read the current count without another internal call.
const uint32_t* INTERNAL_get_anyChangeStampAddress()
{
    return Transform::GetAnyChangeStampAddress();
}
bool INTERNAL_IsChildOrSame(BraskObject* self, BraskObject* ancestor)
{
    // The ancestor is resolved first. If it is null the && stops there, so the answer is false
    // without resolving self at all.
    Transform* other = ReadOnlyScriptingObjectOfType<Transform>(ancestor).GetPtr();
    return other != nullptr && IsChildOrSameTransform(Self(self), *other);
}
} // namespace

// Binds each script method name to its native body. It has to run before a script calls any of
// these methods.
void RegisterTransformInternalCalls()
{
    const struct
    {
        // Names are given without a parameter list, so this table can't tell two overloads of one
        // name apart.
        const char* name;
        // The cast to a plain pointer erases the signature. Changing a body's parameters or return
        // type means changing the script-side declaration too, and nothing here will warn about a
        // mismatch.
        const void* body;
    } calls[] = {
        {"KestoEngine.Transform::INTERNAL_get_position", (const void*)&INTERNAL_get_position},
        {"KestoEngine.Transform::INTERNAL_set_position", (const void*)&INTERNAL_set_position},
        {"KestoEngine.Transform::INTERNAL_get_localPosition", (const void*)&INTERNAL_get_localPosition},
        {"KestoEngine.Transform::INTERNAL_set_localPosition", (const void*)&INTERNAL_set_localPosition},
        {"KestoEngine.Transform::INTERNAL_get_rotation", (const void*)&INTERNAL_get_rotation},
        {"KestoEngine.Transform::INTERNAL_set_rotation", (const void*)&INTERNAL_set_rotation},
        {"KestoEngine.Transform::INTERNAL_get_localRotation", (const void*)&INTERNAL_get_localRotation},
        {"KestoEngine.Transform::INTERNAL_set_localRotation", (const void*)&INTERNAL_set_localRotation},
        {"KestoEngine.Transform::INTERNAL_get_localScale", (const void*)&INTERNAL_get_localScale},
        {"KestoEngine.Transform::INTERNAL_set_localScale", (const void*)&INTERNAL_set_localScale},
        {"KestoEngine.Transform::INTERNAL_get_lossyScale", (const void*)&INTERNAL_get_lossyScale},
        {"KestoEngine.Transform::INTERNAL_get_worldToLocalMatrix", (const void*)&INTERNAL_get_worldToLocalMatrix},
        {"KestoEngine.Transform::INTERNAL_get_localToWorldMatrix", (const void*)&INTERNAL_get_localToWorldMatrix},
        {"KestoEngine.Transform::get_parentInternal", (const void*)&get_parentInternal},
        {"KestoEngine.Transform::set_parentInternal", (const void*)&set_parentInternal},
        {"KestoEngine.Transform::SetParent", (const void*)&SetParent},
        {"KestoEngine.Transform::INTERNAL_CALL_RotateAroundInternal", (const void*)&INTERNAL_CALL_RotateAroundInternal},
        {"KestoEngine.Transform::INTERNAL_CALL_TransformDirection", (const void*)&INTERNAL_CALL_TransformDirection},
        {"KestoEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
         (const void*)&INTERNAL_CALL_InverseTransformDirection},
        {"KestoEngine.Transform::INTERNAL_CALL_TransformPoint", (const void*)&INTERNAL_CALL_TransformPoint},
        {"KestoEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
         (const void*)&INTERNAL_CALL_InverseTransformPoint},
        {"KestoEngine.Transform::get_childCount", (const void*)&GetChildCount},
        {"KestoEngine.Transform::GetChildCount", (const void*)&GetChildCount},
        {"KestoEngine.Transform::GetChild", (const void*)&GetChild},
        {"KestoEngine.Transform::SetAsFirstSibling", (const void*)&SetAsFirstSibling},
        {"KestoEngine.Transform::Find", (const void*)&Find},
        {"KestoEngine.Transform::get_hasChanged", (const void*)&get_hasChanged},
        {"KestoEngine.Transform::INTERNAL_get_changeStamp", (const void*)&INTERNAL_get_changeStamp},
        {"KestoEngine.Transform::INTERNAL_get_subtreeStamp", (const void*)&INTERNAL_get_subtreeStamp},
        {"KestoEngine.Transform::INTERNAL_get_anyChangeStampAddress", (const void*)&INTERNAL_get_anyChangeStampAddress},
        {"KestoEngine.Transform::INTERNAL_IsChildOrSame", (const void*)&INTERNAL_IsChildOrSame},
        {"KestoEngine.Transform::set_hasChanged", (const void*)&set_hasChanged},
    };
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}
