#include "Runtime/Mono/Serialization/TransferPPtrToMonoObject.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
ScriptingObject* WrapperFor(Object* object)
{
    return reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(object));
}
} // namespace

ScriptingObject* TransferPPtrToMonoObjectUnChecked(int instanceID, TransferInstructionFlags flags)
{
    if ((flags & kThreadedSerialization) == 0)
    {
        if (instanceID == 0)
            return nullptr;
        return WrapperFor(Scripting::ResolveInstanceID(instanceID));
    }

    if (instanceID == 0)
        return nullptr;
    LockObjectCreation();
    Object* object = Object::IDToPointerNoThreadCheck(instanceID);
    UnlockObjectCreation();
    // The threaded read takes its own locks; the creation lock is held only for the look-up. Only
    // positive ids come from files.
    if (object == nullptr && instanceID > 0)
        if (PersistentManager* manager = GetPersistentManagerPtr())
            object = manager->ReadObjectThreaded(instanceID);
    return WrapperFor(object);
}

ScriptingObject* TransferPPtrToMonoObject(int instanceID, ScriptingClass* klass, DataToCreateNullWrapper*,
                                          TransferInstructionFlags flags)
{
    ScriptingObject* result = TransferPPtrToMonoObjectUnChecked(instanceID, flags);
    if (result == nullptr || klass == nullptr)
        return result;
    ScriptingClass* objectClass = scripting_object_get_class(result);
    if (objectClass != klass && !scripting_class_is_subclass_of(objectClass, klass))
        return nullptr;
    return result;
}
