// Native bodies of KestoEngine.Object and the search for all objects of a type.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "stand-ins/brask/Brask.h"

namespace Scripting
{
// Searches in two steps: the engine collects objects by class ID, then each candidate's script
// class decides whether it stays. An unusable type logs an error and returns null, while a valid
// type with no matches returns an array of length zero, so callers must tell the two apart. A null
// `visible` falls back to the engine's isActiveForFind service, and if that is null too, the
// visibility test is skipped.
BraskArray* FindObjectsOfType(BraskObject* systemType, int mode, bool (*visible)(Object& object))
{
    BraskClass* klass = brask_class_from_system_type(systemType);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    // Both tests are needed: a negative ID means the script class has no engine class, and an ID
    // without RTTI could not be searched for.
    const int classID = GetClassIDForScriptClass(klass);
    if (classID < 0 || Object::ClassIDToRTTI(classID) == nullptr)
    {
        const std::string message =
            std::string("FindAllObjectsOfType: The type has to be derived from KestoEngine.Object. Type is ") +
            brask_class_get_name(klass) + ".";
        ErrorString(message.c_str());
        return nullptr;
    }
    // The objects come in the id map's order and only those kept are put in instance-id order: a
    // script class's few objects are found among every script behaviour of the loaded scenes, and
    // sorting them all first cost more than the search itself.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects, false);
    if (visible == nullptr)
        visible = GetScriptingEngineServices().isActiveForFind;
    // Each handle is paired with its instance ID so that the later sort needs no further look at
    // the engine objects.
    std::vector<std::pair<int, BraskObject*>> kept;
    for (Object* object : objects)
    {
        // Mode 2 drops the three filters in this block, and every other mode applies them. The
        // script class test further down holds for all modes.
        if (mode != 2)
        {
            // This is a bit test, so one flag in common with kDontSave is enough to leave the
            // object out.
            if (object->GetHideFlags() & kDontSave)
                continue;
            if (object->IsPersistent())
                continue;
            if (visible != nullptr && !visible(*object))
                continue;
        }
        BraskObject* handle = ScriptingWrapperFor(object);
        // The class ID can be too coarse, since many script classes share one engine class. A
        // search for one behaviour class would otherwise also return the unrelated behaviours
        // found with it. An object without a wrapper has nothing to hand to script and is left
        // out.
        if (handle != nullptr && brask_class_is_subclass_of(brask_object_get_class(handle), klass, false))
            kept.emplace_back(object->GetInstanceID(), handle);
    }
    // Compares the IDs alone, so the order does not depend on heap addresses. IDs are signed: 30,
    // -4 and 12 come out as -4, 12, 30.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BraskObject*> handles;
    handles.reserve(kept.size());
    for (const auto& entry : kept)
        handles.push_back(entry.second);
    // The searched class becomes the element type, so script receives an array of that type rather
    // than of plain objects.
    return CreateScriptingArrayFromScriptingObjects(handles.data(), static_cast<int>(handles.size()), klass);
}
} // namespace Scripting

bool Object_CUSTOM_CompareBaseObjectsInternal(BraskObject* lhs, BraskObject* rhs)
{
    return Scripting::CompareBaseObjects(lhs, rhs);
}

// The copying itself belongs to an engine service that may not be installed. The raise does not
// return, so the service pointer is non-null when it is called, and the copy goes back to script
// as its wrapper.
BraskObject* Object_CUSTOM_Internal_CloneSingle(BraskObject* data)
{
    Object& original = ReadOnlyScriptingObjectOfType<Object>(data).GetReference();
    const ScriptingEngineServices& services = GetScriptingEngineServices();
    if (services.cloneObject == nullptr)
        Scripting::RaiseMonoException("Objects cannot be copied in this player.");
    return Scripting::ScriptingWrapperFor(services.cloneObject(original));
}

// Works as Internal_CloneSingle does, but through a separate service that also receives the
// position and rotation. Each service is checked on its own, so one may be present without the
// other.
BraskObject* Object_CUSTOM_INTERNAL_CALL_Internal_InstantiateSingle(BraskObject* data, const Vector3f* position,
                                                                    const Quaternionf* rotation)
{
    Object& original = ReadOnlyScriptingObjectOfType<Object>(data).GetReference();
    const ScriptingEngineServices& services = GetScriptingEngineServices();
    if (services.instantiateObject == nullptr)
        Scripting::RaiseMonoException("Objects cannot be copied in this player.");
    return Scripting::ScriptingWrapperFor(services.instantiateObject(original, *position, *rotation));
}

// Passes on an instance ID and the delay instead of an object pointer, so nothing here
// dereferences the target. Without the service the call does nothing.
void Object_CUSTOM_Destroy(BraskObject* object, float delay)
{
    const int instanceID = Scripting::GetInstanceIDFromScriptingWrapper(object);
    if (auto destroy = GetScriptingEngineServices().destroyObjectFromScripting)
        destroy(instanceID, delay);
}

// Destroys before returning, unlike Destroy, which hands a delay to the engine. A wrapper with no
// engine object behind it is ignored without an exception.
void Object_CUSTOM_DestroyImmediate(BraskObject* object, bool)
{
    Object* target = ReadOnlyScriptingObjectOfType<Object>(object).GetPtr();
    if (target == nullptr)
        return;
    if (auto destroy = GetScriptingEngineServices().destroyObjectHighLevel)
    {
        destroy(target, false);
        // The service has dealt with the target, so falling through would delete the same object a
        // second time.
        return;
    }
    // Without the high-level destroy the object is deleted directly. A component leaves its game
    // object's list first: a list entry that outlives its component is read by the next add or
    // message (the supported-messages mask calls into every listed component).
    if (target->IsDerivedFrom<Component>())
    {
        Component* component = static_cast<Component*>(target);
        // A component may have no game object, in which case there is no list to leave.
        if (GameObject* owner = component->GetGameObjectPtr())
        {
            // An index of -1 means the owner does not list this component, and it must not reach
            // RemoveComponentAtIndex.
            const int index = owner->GetComponentIndex(component);
            if (index != -1)
                owner->RemoveComponentAtIndex(index);
        }
    }
    // Must come last, because the steps above still read the component to find its owner and
    // index.
    DestroySingleObject(target);
}

// Mode 1 keeps the filters of Scripting::FindObjectsOfType on, so objects flagged kDontSave,
// persistent ones and those failing the visibility test are left out.
BraskArray* Object_CUSTOM_FindObjectsOfType(BraskObject* type)
{
    return Scripting::FindObjectsOfType(type, 1);
}

BraskString* Object_Get_Custom_PropName(BraskObject* self)
{
    Object& object = ReadOnlyScriptingObjectOfType<Object>(self).GetReference();
    return scripting_string_new(object.GetName());
}

void Object_Set_Custom_PropName(BraskObject* self, BraskString* value)
{
    Object& object = ReadOnlyScriptingObjectOfType<Object>(self).GetReference();
    // The temporaries live until the end of this full expression, so the character pointer stays
    // valid during SetName. Keeping that pointer in a variable for a later statement would leave
    // it dangling.
    object.SetName(ICallString(value).AsUTF8().c_str());
}

// A missing object or a missing service makes this a silent no-op, whereas the name and hide flag
// setters go through GetReference.
void Object_CUSTOM_DontDestroyOnLoad(BraskObject* target)
{
    Object* object = ReadOnlyScriptingObjectOfType<Object>(target).GetPtr();
    if (object == nullptr)
        return;
    if (auto keep = GetScriptingEngineServices().dontDestroyOnLoad)
        keep(*object);
}

void Object_Set_Custom_PropHideFlags(BraskObject* self, int value)
{
    ReadOnlyScriptingObjectOfType<Object>(self).GetReference().SetHideFlags(value);
}

// Uses GetPtr so that a null pointer reaches KestoObjectToString, which picks the text for that
// case too.
BraskString* Object_CUSTOM_ToString(BraskObject* self)
{
    return scripting_string_new(KestoObjectToString(ReadOnlyScriptingObjectOfType<Object>(self).GetPtr()));
}

// Binds each body to its script name, with properties under their get_ and set_ accessor names.
// The cast to const void* drops the signature, so the compiler cannot notice a mismatch: changing
// a body's parameters means changing the script declaration as well.
void RegisterObjectInternalCalls()
{
    InternalCalls::Add("KestoEngine.Object::CompareBaseObjectsInternal",
                       (const void*)&Object_CUSTOM_CompareBaseObjectsInternal);
    InternalCalls::Add("KestoEngine.Object::Internal_CloneSingle", (const void*)&Object_CUSTOM_Internal_CloneSingle);
    InternalCalls::Add("KestoEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
                       (const void*)&Object_CUSTOM_INTERNAL_CALL_Internal_InstantiateSingle);
    InternalCalls::Add("KestoEngine.Object::Destroy", (const void*)&Object_CUSTOM_Destroy);
    InternalCalls::Add("KestoEngine.Object::DestroyImmediate", (const void*)&Object_CUSTOM_DestroyImmediate);
    InternalCalls::Add("KestoEngine.Object::FindObjectsOfType", (const void*)&Object_CUSTOM_FindObjectsOfType);
    InternalCalls::Add("KestoEngine.Object::get_name", (const void*)&Object_Get_Custom_PropName);
    InternalCalls::Add("KestoEngine.Object::set_name", (const void*)&Object_Set_Custom_PropName);
    InternalCalls::Add("KestoEngine.Object::DontDestroyOnLoad", (const void*)&Object_CUSTOM_DontDestroyOnLoad);
    InternalCalls::Add("KestoEngine.Object::set_hideFlags", (const void*)&Object_Set_Custom_PropHideFlags);
    InternalCalls::Add("KestoEngine.Object::ToString", (const void*)&Object_CUSTOM_ToString);
}
