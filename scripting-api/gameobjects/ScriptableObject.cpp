// Script side and native bodies of KestoEngine.ScriptableObject. The engine records and script
// instances are made by the script layer's scriptable-object helpers.
#include "scripting-api/gameobjects/ScriptableObject.h"

#include "Runtime/Mono/ScriptMessages.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"

namespace
{
using Handle = brask::Object*;
ICallSlot<void (*)(Handle)> s_CreateScriptableObject{
    nullptr, "KestoEngine.ScriptableObject::Internal_CreateScriptableObject(KestoEngine.ScriptableObject)"};
ICallSlot<Handle (*)(BraskString*)> s_CreateInstance{nullptr, "KestoEngine.ScriptableObject::CreateInstance(string)"};
ICallSlot<Handle (*)(Handle)> s_CreateInstanceFromType{
    nullptr, "KestoEngine.ScriptableObject::CreateInstanceFromType(System.Type)"};

ScriptingObject* AsScripting(BraskObject* o)
{
    return reinterpret_cast<ScriptingObject*>(o);
}
BraskObject* AsBrask(ScriptingObject* o)
{
    return reinterpret_cast<BraskObject*>(o);
}

void ScriptableObject_CUSTOM_Internal_CreateScriptableObject(BraskObject* self)
{
    Scripting::CreateEngineScriptableObject(AsScripting(self));
}
BraskObject* ScriptableObject_CUSTOM_CreateInstance(BraskString* className)
{
    return AsBrask(Scripting::CreateScriptableObject(ICallString(className).AsUTF8()));
}
BraskObject* ScriptableObject_CUSTOM_CreateInstanceFromType(BraskObject* type)
{
    return AsBrask(Scripting::CreateScriptableObjectWithType(AsScripting(type)));
}
} // namespace

namespace KestoEngine
{
void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self)
{
    s_CreateScriptableObject.Get()(self);
}
ScriptableObject* ScriptableObject::CreateInstance(brask::String* className)
{
    return static_cast<ScriptableObject*>(s_CreateInstance.Get()(className));
}
ScriptableObject* ScriptableObject::CreateInstanceFromType(System::Type* type)
{
    return static_cast<ScriptableObject*>(s_CreateInstanceFromType.Get()(type));
}

void ScriptableObject::Register(brask::ClassBuilder<ScriptableObject>& c)
{
    using Self = ScriptableObject;
    c.Name("KestoEngine", "ScriptableObject", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Constructor(&Self::Ctor)
        .Method("Internal_CreateScriptableObject", &Self::Internal_CreateScriptableObject)
        .Method("CreateInstance", brask::Overload<ScriptableObject*(brask::String*)>(&Self::CreateInstance))
        .Method("CreateInstance", brask::Overload<ScriptableObject*(System::Type*)>(&Self::CreateInstance))
        .GenericDefinition("CreateInstance", 0)
        .Method("CreateInstanceFromType", &Self::CreateInstanceFromType);
}
} // namespace KestoEngine

void RegisterScriptableObjectInternalCalls()
{
    mono_add_internal_call("KestoEngine.ScriptableObject::Internal_CreateScriptableObject",
                           (const void*)&ScriptableObject_CUSTOM_Internal_CreateScriptableObject);
    mono_add_internal_call("KestoEngine.ScriptableObject::CreateInstance",
                           (const void*)&ScriptableObject_CUSTOM_CreateInstance);
    mono_add_internal_call("KestoEngine.ScriptableObject::CreateInstanceFromType",
                           (const void*)&ScriptableObject_CUSTOM_CreateInstanceFromType);
}

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterScriptableObjectClasses()
{
    brask::ClassOf<ScriptableObject>();
}
} // namespace KestoEngine
