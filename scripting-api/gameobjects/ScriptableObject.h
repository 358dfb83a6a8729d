#pragma once
// KestoEngine.ScriptableObject: the base of script classes whose instances are engine objects
// without a game object (data containers). An instance is made by CreateInstance, which creates
// the engine record first and then the script instance; `new` on such a class still works but
// warns.
#include "scripting-api/core/Object.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class ScriptableObject : public Object
{
    BRASK_CLASS(ScriptableObject, Object)
public:
    // The script constructor; subclasses call it first from their own.
    void Ctor() { Internal_CreateScriptableObject(this); }
    static void Internal_CreateScriptableObject(ScriptableObject* self);
    static ScriptableObject* CreateInstance(brask::String* className);
    static ScriptableObject* CreateInstance(System::Type* type) { return CreateInstanceFromType(type); }
    static ScriptableObject* CreateInstanceFromType(System::Type* type);
    template <class T> static T* CreateInstance()
    {
        return static_cast<T*>(CreateInstance(static_cast<System::Type*>(
            brask_type_get_object(brask_domain_get(), brask_class_get_type(brask::ClassOf<T>())))));
    }
};
} // namespace KestoEngine
