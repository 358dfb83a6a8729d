// Script side of KestoEngine.Transform and Transform.Enumerator: value-type properties through
// INTERNAL_get_/INTERNAL_set_ calls on a local copy, the script-coded members, and the
// registration blocks.
#include "scripting-api/gameobjects/Transform.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/services/Debug.h"

BRASK_ENUM_REGISTER(KestoEngine::Space)
{
    c.Name("KestoEngine", "Space", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;

ICallSlot<void (*)(Handle, Vector3*)> s_GetPosition{
    nullptr, "KestoEngine.Transform::INTERNAL_get_position(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_SetPosition{
    nullptr, "KestoEngine.Transform::INTERNAL_set_position(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_GetLocalPosition{
    nullptr, "KestoEngine.Transform::INTERNAL_get_localPosition(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_SetLocalPosition{
    nullptr, "KestoEngine.Transform::INTERNAL_set_localPosition(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Quaternion*)> s_GetRotation{
    nullptr, "KestoEngine.Transform::INTERNAL_get_rotation(KestoEngine.Quaternion&)"};
ICallSlot<void (*)(Handle, Quaternion*)> s_SetRotation{
    nullptr, "KestoEngine.Transform::INTERNAL_set_rotation(KestoEngine.Quaternion&)"};
ICallSlot<void (*)(Handle, Quaternion*)> s_GetLocalRotation{
    nullptr, "KestoEngine.Transform::INTERNAL_get_localRotation(KestoEngine.Quaternion&)"};
ICallSlot<void (*)(Handle, Quaternion*)> s_SetLocalRotation{
    nullptr, "KestoEngine.Transform::INTERNAL_set_localRotation(KestoEngine.Quaternion&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_GetLocalScale{
    nullptr, "KestoEngine.Transform::INTERNAL_get_localScale(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_SetLocalScale{
    nullptr, "KestoEngine.Transform::INTERNAL_set_localScale(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Vector3*)> s_GetLossyScale{
    nullptr, "KestoEngine.Transform::INTERNAL_get_lossyScale(KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle, Matrix4x4*)> s_GetWorldToLocal{
    nullptr, "KestoEngine.Transform::INTERNAL_get_worldToLocalMatrix(KestoEngine.Matrix4x4&)"};
ICallSlot<void (*)(Handle, Matrix4x4*)> s_GetLocalToWorld{
    nullptr, "KestoEngine.Transform::INTERNAL_get_localToWorldMatrix(KestoEngine.Matrix4x4&)"};
ICallSlot<Handle (*)(Handle)> s_GetParent{nullptr, "KestoEngine.Transform::get_parentInternal()"};
ICallSlot<void (*)(Handle, Handle)> s_SetParentInternal{
    nullptr, "KestoEngine.Transform::set_parentInternal(KestoEngine.Transform)"};
ICallSlot<void (*)(Handle, Handle, bool)> s_SetParent{nullptr,
                                                      "KestoEngine.Transform::SetParent(KestoEngine.Transform,bool)"};
ICallSlot<void (*)(Handle, Vector3*, float)> s_RotateAround{
    nullptr,
    "KestoEngine.Transform::INTERNAL_CALL_RotateAroundInternal(KestoEngine.Transform,KestoEngine.Vector3&,single)"};
ICallSlot<Vector3 (*)(Handle, Vector3*)> s_TransformDirection{
    nullptr, "KestoEngine.Transform::INTERNAL_CALL_TransformDirection(KestoEngine.Transform,KestoEngine.Vector3&)"};
ICallSlot<Vector3 (*)(Handle, Vector3*)> s_InverseTransformDirection{
    nullptr,
    "KestoEngine.Transform::INTERNAL_CALL_InverseTransformDirection(KestoEngine.Transform,KestoEngine.Vector3&)"};
ICallSlot<Vector3 (*)(Handle, Vector3*)> s_TransformPoint{
    nullptr, "KestoEngine.Transform::INTERNAL_CALL_TransformPoint(KestoEngine.Transform,KestoEngine.Vector3&)"};
ICallSlot<Vector3 (*)(Handle, Vector3*)> s_InverseTransformPoint{
    nullptr, "KestoEngine.Transform::INTERNAL_CALL_InverseTransformPoint(KestoEngine.Transform,KestoEngine.Vector3&)"};
ICallSlot<void (*)(Handle)> s_SetAsFirstSibling{nullptr, "KestoEngine.Transform::SetAsFirstSibling()"};
ICallSlot<Handle (*)(Handle, brask::String*)> s_Find{nullptr, "KestoEngine.Transform::Find(string)"};
ICallSlot<bool (*)(Handle)> s_GetHasChanged{nullptr, "KestoEngine.Transform::get_hasChanged()"};
ICallSlot<void (*)(Handle, bool)> s_SetHasChanged{nullptr, "KestoEngine.Transform::set_hasChanged(bool)"};
ICallSlot<uint32_t (*)(Handle)> s_GetChangeStamp{nullptr, "KestoEngine.Transform::INTERNAL_get_changeStamp()"};
ICallSlot<uint32_t (*)(Handle)> s_GetSubtreeStamp{nullptr, "KestoEngine.Transform::INTERNAL_get_subtreeStamp()"};
ICallSlot<const uint32_t* (*)()> s_GetAnyChangeStampAddress{
    nullptr, "KestoEngine.Transform::INTERNAL_get_anyChangeStampAddress()"};
// Where the engine keeps the count, asked for once: the count is then a plain read.
const uint32_t* s_AnyChangeStamp = nullptr;
ICallSlot<bool (*)(Handle, Handle)> s_IsChildOrSame{
    nullptr, "KestoEngine.Transform::INTERNAL_IsChildOrSame(KestoEngine.Transform)"};
ICallSlot<int32_t (*)(Handle)> s_GetChildCountProperty{nullptr, "KestoEngine.Transform::get_childCount()"};
ICallSlot<int32_t (*)(Handle)> s_GetChildCount{nullptr, "KestoEngine.Transform::GetChildCount()"};
ICallSlot<Handle (*)(Handle, int32_t)> s_GetChild{nullptr, "KestoEngine.Transform::GetChild(int)"};

// π/180 as a single-precision float.
constexpr float kDegreesToRadians = 0.0174532924f;

const char* const kRectTransformParentWarning =
    "Parent of RectTransform is being set with parent property. Consider using the SetParent method instead, with "
    "the worldPositionStays argument set to false. This will retain local orientation and scale rather than world "
    "orientation and scale, which can prevent common UI scaling issues.";

// Whether this handle's class is KestoEngine.RectTransform or derives from it. Looked up by name:
// the canvas interface registers that class; until it exists no handle can be one.
bool IsRectTransformHandle(Transform* transform)
{
    static BraskClass* rectTransform = nullptr;
    if (rectTransform == nullptr)
    {
        BraskImage* engine =
            brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kEngineImage));
        rectTransform = brask_class_from_name(engine, "KestoEngine", "RectTransform");
    }
    return rectTransform != nullptr && brask_class_is_subclass_of(transform->GetClass(), rectTransform, false);
}
} // namespace

Vector3 Transform::get_position()
{
    Vector3 value{};
    s_GetPosition.Get()(this, &value);
    return value;
}
void Transform::set_position(Vector3 value)
{
    s_SetPosition.Get()(this, &value);
}
Vector3 Transform::get_localPosition()
{
    Vector3 value{};
    s_GetLocalPosition.Get()(this, &value);
    return value;
}
void Transform::set_localPosition(Vector3 value)
{
    s_SetLocalPosition.Get()(this, &value);
}
Quaternion Transform::get_rotation()
{
    Quaternion value{};
    s_GetRotation.Get()(this, &value);
    return value;
}
void Transform::set_rotation(Quaternion value)
{
    s_SetRotation.Get()(this, &value);
}
Quaternion Transform::get_localRotation()
{
    Quaternion value{};
    s_GetLocalRotation.Get()(this, &value);
    return value;
}
void Transform::set_localRotation(Quaternion value)
{
    s_SetLocalRotation.Get()(this, &value);
}
Vector3 Transform::get_localScale()
{
    Vector3 value{};
    s_GetLocalScale.Get()(this, &value);
    return value;
}
void Transform::set_localScale(Vector3 value)
{
    s_SetLocalScale.Get()(this, &value);
}
Vector3 Transform::get_lossyScale()
{
    Vector3 value{};
    s_GetLossyScale.Get()(this, &value);
    return value;
}
Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value{};
    s_GetWorldToLocal.Get()(this, &value);
    return value;
}
Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value{};
    s_GetLocalToWorld.Get()(this, &value);
    return value;
}

Transform* Transform::get_parentInternal()
{
    return static_cast<Transform*>(s_GetParent.Get()(this));
}
void Transform::set_parentInternal(Transform* value)
{
    s_SetParentInternal.Get()(this, value);
}

void Transform::set_parent(Transform* value)
{
    if (IsRectTransformHandle(this))
        Debug::LogWarning(brask::String::New(kRectTransformParentWarning), this);
    set_parentInternal(value);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    s_SetParent.Get()(this, parent, worldPositionStays);
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self)
        axis = brask::Ref<Transform>(get_transform())->TransformDirection(axis);
    s_RotateAround.Get()(this, &axis, angle * kDegreesToRadians);
}

void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    s_RotateAround.Get()(this, &axis, angle);
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    return s_TransformDirection.Get()(this, &direction);
}
Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    return s_InverseTransformDirection.Get()(this, &direction);
}
Vector3 Transform::TransformPoint(Vector3 position)
{
    return s_TransformPoint.Get()(this, &position);
}
Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    return s_InverseTransformPoint.Get()(this, &position);
}

void Transform::SetAsFirstSibling()
{
    s_SetAsFirstSibling.Get()(this);
}
Transform* Transform::Find(brask::String* name)
{
    return static_cast<Transform*>(s_Find.Get()(this, name));
}
bool Transform::get_hasChanged()
{
    return s_GetHasChanged.Get()(this);
}
void Transform::set_hasChanged(bool value)
{
    s_SetHasChanged.Get()(this, value);
}
uint32_t Transform::GetChangeStamp()
{
    return s_GetChangeStamp.Get()(this);
}
uint32_t Transform::GetSubtreeStamp()
{
    return s_GetSubtreeStamp.Get()(this);
}
uint32_t Transform::GetAnyChangeStamp()
{
    if (__builtin_expect(s_AnyChangeStamp == nullptr, 0))
        s_AnyChangeStamp = s_GetAnyChangeStampAddress.Get()();
    return *s_AnyChangeStamp;
}
bool Transform::IsChildOrSame(Transform* ancestor)
{
    return s_IsChildOrSame.Get()(this, ancestor);
}
int32_t Transform::get_childCount()
{
    return s_GetChildCountProperty.Get()(this);
}
int32_t Transform::GetChildCount()
{
    return s_GetChildCount.Get()(this);
}
Transform* Transform::GetChild(int32_t index)
{
    return static_cast<Transform*>(s_GetChild.Get()(this, index));
}
Transform::Enumerator* Transform::GetEnumerator()
{
    return Enumerator::New(this);
}

Transform::Enumerator* Transform::Enumerator::New(Transform* outerTransform)
{
    Enumerator* e = brask::NewObject<Enumerator>();
    e->Ctor(outerTransform);
    return e;
}

void Transform::Register(brask::ClassBuilder<Transform>& c)
{
    using Self = Transform;
    c.Name("KestoEngine", "Transform", brask::kEngineImage)
        .Method("get_position", &Self::get_position)
        .Method("set_position", &Self::set_position)
        .Method("get_localPosition", &Self::get_localPosition)
        .Method("set_localPosition", &Self::set_localPosition)
        .Method("get_rotation", &Self::get_rotation)
        .Method("set_rotation", &Self::set_rotation)
        .Method("get_localRotation", &Self::get_localRotation)
        .Method("set_localRotation", &Self::set_localRotation)
        .Method("get_localScale", &Self::get_localScale)
        .Method("set_localScale", &Self::set_localScale)
        .Method("get_lossyScale", &Self::get_lossyScale)
        .Method("get_worldToLocalMatrix", &Self::get_worldToLocalMatrix)
        .Method("get_localToWorldMatrix", &Self::get_localToWorldMatrix)
        .Method("get_forward", &Self::get_forward)
        .Method("get_parent", &Self::get_parent)
        .Method("set_parent", &Self::set_parent)
        .Method("get_parentInternal", &Self::get_parentInternal)
        .Method("set_parentInternal", &Self::set_parentInternal)
        .Method("SetParent", brask::Overload<void(Transform*)>(&Self::SetParent))
        .Method("SetParent", brask::Overload<void(Transform*, bool)>(&Self::SetParent))
        .Method("Rotate", brask::Overload<void(Vector3, float)>(&Self::Rotate))
        .Method("Rotate", brask::Overload<void(Vector3, float, Space)>(&Self::Rotate))
        .Method("RotateAroundInternal", &Self::RotateAroundInternal)
        .Method("TransformDirection", &Self::TransformDirection)
        .Method("InverseTransformDirection", &Self::InverseTransformDirection)
        .Method("TransformPoint", brask::Overload<Vector3(Vector3)>(&Self::TransformPoint))
        .Method("TransformPoint", brask::Overload<Vector3(float, float, float)>(&Self::TransformPoint))
        .Method("InverseTransformPoint", &Self::InverseTransformPoint)
        .Method("SetAsFirstSibling", &Self::SetAsFirstSibling)
        .Method("Find", &Self::Find)
        .Method("FindChild", &Self::FindChild)
        .Method("get_hasChanged", &Self::get_hasChanged)
        .Method("set_hasChanged", &Self::set_hasChanged)
        .Method("get_childCount", &Self::get_childCount)
        .Method("GetChildCount", &Self::GetChildCount)
        .Method("GetChild", &Self::GetChild)
        .Method("GetEnumerator", &Self::GetEnumerator);
}

void Transform::Enumerator::Register(brask::ClassBuilder<Enumerator>& c)
{
    using Self = Enumerator;
    c.Name("KestoEngine", "Transform/Enumerator", brask::kEngineImage)
        .Implements(brask::ClassOf<System::Collections::IEnumerator>())
        .Field("outer", &Self::outer, BRASK_FIELD_PRIVATE)
        .Field("currentIndex", &Self::currentIndex, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_Current", &Self::get_Current)
        .Method("MoveNext", &Self::MoveNext)
        .Method("Reset", &Self::Reset);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterTransformClasses()
{
    brask::ClassOf<Transform>();
}
} // namespace KestoEngine
