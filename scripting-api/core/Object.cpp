/*
 * Implements the base class of the script handles, whose operations are mostly thin forwards to
 * native internal calls. Each call has one slot, and the methods add only what must happen on the
 * script side: null checks with a message, casts between script and engine types, and picking one
 * result out of many. The layout check ties the handle's reference data to the offset the engine
 * reads, so moving that field breaks every handle. Registration at the end publishes the members
 * by name, links the class to its engine class ID and installs the wrapper hooks.
 */
#include "scripting-api/core/Object.h"

#include <cstddef> // offsetof

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"

// The struct is declared outside the KestoEngine namespace in C++, yet scripts see it as
// KestoEngine.ReferenceData. Its registration goes through the traits rather than a member
// function of its own.
void brask::ClassTraits<ReferenceData>::Register(::brask::ClassBuilder<ReferenceData>& c)
{
    c.Name("KestoEngine", "ReferenceData", brask::kEngineImage)
        .Field("instanceID", &ReferenceData::instanceID)
        .Field("cachedPtr", &ReferenceData::cachedPtr);
}

BRASK_ENUM_REGISTER(KestoEngine::HideFlags)
{
    // The underlying type matches the int32_t that set_hideFlags casts to for its internal call.
    c.Name("KestoEngine", "HideFlags", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// Every handle keeps its reference data where the engine reads it. offsetof on a class with virtual
// functions is conditionally supported: both compilers give the layout this relies on, so the
// warning is silenced for this one check.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Object, m_KestoRuntimeReferenceData) == kReferenceDataOffset, "handles share one layout");
#pragma GCC diagnostic pop

namespace
{
// One slot per internal call, shared by every method that calls it.
ICallSlot<bool (*)(brask::Object*, brask::Object*)> s_Compare{
    nullptr, "KestoEngine.Object::CompareBaseObjectsInternal(KestoEngine.Object,KestoEngine.Object)"};
ICallSlot<brask::Object* (*)(brask::Object*)> s_Clone{nullptr,
                                                      "KestoEngine.Object::Internal_CloneSingle(KestoEngine.Object)"};
// Position and rotation are passed by address in engine types, which is why Instantiate casts
// them.
ICallSlot<brask::Object* (*)(brask::Object*, const Vector3f*, const Quaternionf*)> s_Instantiate{
    nullptr, "KestoEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(KestoEngine.Object,KestoEngine.Vector3&,"
             "KestoEngine.Quaternion&)"};
ICallSlot<void (*)(brask::Object*, float)> s_Destroy{nullptr, "KestoEngine.Object::Destroy(KestoEngine.Object,single)"};
ICallSlot<void (*)(brask::Object*, bool)> s_DestroyImmediate{
    nullptr, "KestoEngine.Object::DestroyImmediate(KestoEngine.Object,bool)"};
ICallSlot<BraskArray* (*)(brask::Object*)> s_FindObjectsOfType{nullptr,
                                                               "KestoEngine.Object::FindObjectsOfType(System.Type)"};
ICallSlot<BraskString* (*)(brask::Object*)> s_GetName{nullptr, "KestoEngine.Object::get_name()"};
ICallSlot<void (*)(brask::Object*, BraskString*)> s_SetName{nullptr, "KestoEngine.Object::set_name(string)"};
ICallSlot<void (*)(brask::Object*)> s_DontDestroyOnLoad{nullptr,
                                                        "KestoEngine.Object::DontDestroyOnLoad(KestoEngine.Object)"};
ICallSlot<void (*)(brask::Object*, int32_t)> s_SetHideFlags{nullptr,
                                                            "KestoEngine.Object::set_hideFlags(KestoEngine.HideFlags)"};
ICallSlot<BraskString* (*)(brask::Object*)> s_ToString{nullptr, "KestoEngine.Object::ToString()"};

// Narrows any script object to an engine handle. Null and objects of unrelated classes both come
// out as null.
Object* AsEngineObject(brask::Object* o)
{
    return o && brask_class_is_subclass_of(o->GetClass(), Object::StaticClass(), false) ? static_cast<Object*>(o)
                                                                                        : nullptr;
}
} // namespace

bool Object::Equals(brask::Object* o)
{
    // An object that isn't an engine handle, such as a string, is compared as if null had been
    // passed. The decision itself is left to the native comparison, not to pointer equality.
    return CompareBaseObjectsInternal(this, AsEngineObject(o));
}

bool Object::CompareBaseObjectsInternal(Object* lhs, Object* rhs)
{
    return s_Compare.Get()(lhs, rhs);
}

void Object::CheckNullArgument(brask::Object* arg, const char* message)
{
    // This is a plain pointer test, so only a missing handle is rejected; a handle whose engine
    // object is gone passes on to the native call. The message goes in as an argument of "%s", so
    // a percent sign in it is not read as a format.
    if (arg == nullptr)
        Scripting::RaiseArgumentException("%s", message);
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    // Checked before the native call so that the script gets an argument exception with this text.
    CheckNullArgument(original, "The prefab you want to instantiate is null.");
    // The casts reinterpret the script structs as the engine's, so both must keep the same layout.
    // They point at by-value parameters, which stay alive for the whole call. The downcast of the
    // result is unchecked and relies on the call returning an engine object.
    return static_cast<Object*>(s_Instantiate.Get()(original, reinterpret_cast<const Vector3f*>(&position),
                                                    reinterpret_cast<const Quaternionf*>(&rotation)));
}

Object* Object::Instantiate(Object* original)
{
    CheckNullArgument(original, "The thing you want to instantiate is null.");
    // Uses the clone call, which takes no pose, so nothing about position or rotation is decided
    // here.
    return static_cast<Object*>(s_Clone.Get()(original));
}

void Object::Destroy(Object* obj, float t)
{
    // The delay is passed through unchanged and not tested here, and neither is a null object.
    s_Destroy.Get()(obj, t);
}
void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets)
{
    s_DestroyImmediate.Get()(obj, allowDestroyingAssets);
}

brask::Array<brask::Ref<Object>>* Object::FindObjectsOfType(System::Type* type)
{
    // Only the static type changes: the native array is viewed as an array of handles without
    // copying or checking elements.
    return reinterpret_cast<brask::Array<brask::Ref<Object>>*>(s_FindObjectsOfType.Get()(type));
}

// Fetches the complete array and returns its first element, so it costs as much as
// FindObjectsOfType. Which object comes first depends on the order of that array.
Object* Object::FindObjectOfType(System::Type* type)
{
    brask::Array<brask::Ref<Object>>* objects = FindObjectsOfType(type);
    // A null array raises a null reference exception, whereas an empty one means nothing was found
    // and gives null.
    if (objects == nullptr)
        brask::RaiseNullReference();
    return objects->Length() > 0 ? (*objects)[0].Get() : nullptr;
}

brask::String* Object::get_name()
{
    return s_GetName.Get()(this);
}
void Object::set_name(brask::String* value)
{
    s_SetName.Get()(this, value);
}
void Object::DontDestroyOnLoad(Object* target)
{
    s_DontDestroyOnLoad.Get()(target);
}
void Object::set_hideFlags(HideFlags value)
{
    // The slot takes a plain int32_t, so the enum is converted explicitly.
    s_SetHideFlags.Get()(this, static_cast<int32_t>(value));
}
brask::String* Object::ToString()
{
    return s_ToString.Get()(this);
}

void Object::Register(brask::ClassBuilder<Object>& c)
{
    using Self = Object;
    // Methods with several forms share one registered name, and brask::Overload selects the exact
    // signature for each entry. A new form needs its own entry, and a renamed C++ method keeps its
    // script name unless the string changes too.
    c.Name("KestoEngine", "Object", brask::kEngineImage)
        .Field("m_KestoRuntimeReferenceData", &Self::m_KestoRuntimeReferenceData, BRASK_FIELD_PRIVATE)
        .Method("Equals", &Self::Equals)
        .Method("GetHashCode", &Self::GetHashCode)
        .Method("GetInstanceID", &Self::GetInstanceID)
        .Method("op_Equality", &Self::op_Equality)
        .Method("op_Inequality", &Self::op_Inequality)
        .Method("op_Implicit", &Self::op_Implicit)
        .Method("Instantiate", brask::Overload<Object*(Object*, Vector3, Quaternion)>(&Self::Instantiate))
        .Method("Instantiate", brask::Overload<Object*(Object*)>(&Self::Instantiate))
        .Method("Destroy", brask::Overload<void(Object*, float)>(&Self::Destroy))
        .Method("Destroy", brask::Overload<void(Object*)>(&Self::Destroy))
        .Method("DestroyImmediate", brask::Overload<void(Object*, bool)>(&Self::DestroyImmediate))
        .Method("DestroyImmediate", brask::Overload<void(Object*)>(&Self::DestroyImmediate))
        .Method("FindObjectsOfType", &Self::FindObjectsOfType)
        .Method("FindObjectOfType", &Self::FindObjectOfType)
        .Method("get_name", &Self::get_name)
        .Method("set_name", &Self::set_name)
        .Method("DontDestroyOnLoad", &Self::DontDestroyOnLoad)
        .Method("set_hideFlags", &Self::set_hideFlags)
        .Method("ToString", &Self::ToString);
}

void RegisterCoreScriptingClasses()
{
    // The class ID link comes first, then the hooks are installed with the same script class as
    // their base.
    Scripting::RegisterScriptClassForClassID(ClassID(Object), Object::StaticClass());
    Scripting::InstallScriptingWrapperHooks(Object::StaticClass());
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterObjectClasses()
{
    // Requests the class only for the effect of doing so; the returned value is not used.
    brask::ClassOf<Object>();
}
} // namespace KestoEngine
