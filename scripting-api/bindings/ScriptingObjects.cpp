/*
 * Ties engine objects to their script handles and maps engine class ids to script classes and
 * back. To get a handle, the code looks for one cached on the object, else creates one of the
 * nearest registered class and connects it under the object-creation lock. The other way, a
 * handle's instance id is looked up among live objects and then in the persistent manager. Script
 * classes must be registered before handles of them are wanted, as a class without a registered
 * ancestor yields null.
 */
#include "scripting-api/bindings/ScriptingObjects.h"

#include <mutex>
#include <unordered_map>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "stand-ins/brask/Brask.h"

namespace
{
// `mutex` guards both maps; callers reach them through Classes() and take the lock themselves.
struct ClassTable
{
    std::mutex mutex;
    std::unordered_map<int, BraskClass*> byClassID;
    std::unordered_map<BraskClass*, int> byScriptClass;
};
ClassTable& Classes()
{
    // Never deleted, so the table can still be used while other statics are destroyed at exit.
    static ClassTable* table = new ClassTable;
    return *table;
}

uint32_t HookGCHandleNew(ScriptingObject* wrapper)
{
    return brask_gchandle_new(reinterpret_cast<BraskObject*>(wrapper), false);
}
void HookGCHandleFree(uint32_t handle)
{
    if (handle != 0)
        brask_gchandle_free(handle);
}
Object* HookGetCachedPtr(ScriptingObject* wrapper)
{
    return Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(wrapper));
}
void HookSetCachedPtr(ScriptingObject* wrapper, Object* object)
{
    // The setter writes through the handle without a null test, unlike the getters, so the test
    // has to be here.
    if (wrapper)
        Scripting::SetCachedPtrOnScriptingWrapper(reinterpret_cast<BraskObject*>(wrapper), object);
}
int HookGetInstanceID(ScriptingObject* wrapper)
{
    return Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(wrapper));
}
const ScriptingWrapperHooks kWrapperHooks = {&HookGCHandleNew, &HookGCHandleFree, &HookGetCachedPtr, &HookSetCachedPtr,
                                             &HookGetInstanceID};
} // namespace

namespace Scripting
{
Object* ResolveInstanceID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // Live objects are tried first; only a miss goes to the persistent manager, which may load the
    // object.
    if (Object* live = Object::IDToPointer(instanceID))
        return live;
    return ReadObjectFromPersistentManager(instanceID);
}

// A set cached pointer answers at once. Otherwise the instance id is resolved, so a mere validity
// test can load an object.
bool IsValidObjectReference(BraskObject* handle)
{
    if (handle == nullptr)
        return false;
    const ReferenceData& data = GetReferenceData(handle);
    if (data.cachedPtr != 0)
        return true;
    Object* object = ResolveInstanceID(data.instanceID);
    if (object == nullptr)
        return false;
    // A script component is valid only through its own script instance, whose pointer is set.
    return object->GetClassID() != ClassID(ZedaDurerurod);
}

bool CompareBaseObjects(BraskObject* lhs, BraskObject* rhs)
{
    // A destroyed object's handle counts as null here, which is why comparing it with null gives
    // true although the script object still exists.
    const bool lhsNull = lhs == nullptr || !IsValidObjectReference(lhs);
    if (rhs == nullptr)
        return lhsNull;
    const bool rhsNull = !IsValidObjectReference(rhs);
    if (lhsNull || rhsNull)
        return lhsNull && rhsNull;
    return GetReferenceData(lhs).instanceID == GetReferenceData(rhs).instanceID;
}

void RegisterScriptClassForClassID(int classID, BraskClass* klass)
{
    ClassTable& t = Classes();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.byClassID[classID] = klass;
    // A null class is stored in the forward map only; lookups of that id then return null, as if
    // it were not registered.
    if (klass)
        t.byScriptClass[klass] = classID;
}

BraskClass* GetScriptClassForClassID(int classID)
{
    ClassTable& t = Classes();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byClassID.find(classID);
    return it == t.byClassID.end() ? nullptr : it->second;
}

int GetClassIDForScriptClass(BraskClass* klass)
{
    ClassTable& t = Classes();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Walks up the parents, so a script class derived from a registered one gets the id of its
    // nearest registered ancestor.
    for (BraskClass* k = klass; k != nullptr; k = brask_class_get_parent(k))
    {
        auto it = t.byScriptClass.find(k);
        if (it != t.byScriptClass.end())
            return it->second;
    }
    return -1;
}

BraskObject* InstantiateScriptingWrapperForClassID(int classID)
{
    // Id 0 is tried as well before giving up. The table lock is taken anew at each step and is not
    // held while the object is created.
    for (int id = classID;; id = Object::GetSuperClassID(id))
    {
        if (BraskClass* k = GetScriptClassForClassID(id))
            return brask_object_new(k);
        if (id == 0)
            return nullptr;
    }
}

BraskObject* ConnectScriptingWrapperToObject(BraskObject* handle, Object* object)
{
    if (handle == nullptr || object == nullptr)
        return handle;
    LockObjectCreation();
    // Must be tested under the lock: another thread may have connected a handle since the caller
    // looked, and an object keeps just one.
    if (ScriptingObject* existing = object->GetCachedScriptingObject())
    {
        UnlockObjectCreation();
        return reinterpret_cast<BraskObject*>(existing);
    }
    // The handle is filled in before the object points to it, so the object never refers to an
    // unconnected handle.
    SetCachedPtrOnScriptingWrapper(handle, object);
    SetInstanceIDOnScriptingWrapper(handle, object->GetInstanceID());
    object->SetCachedScriptingObject(reinterpret_cast<ScriptingObject*>(handle));
    UnlockObjectCreation();
    return handle;
}

BraskObject* ScriptingWrapperFor(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // A quick test without the creation lock; ConnectScriptingWrapperToObject repeats it under the
    // lock, so its result, not the new handle, must be returned.
    if (ScriptingObject* cached = object->GetCachedScriptingObject())
        return reinterpret_cast<BraskObject*>(cached);
    if (object->GetClassID() == ClassID(ZedaDurerurod))
        return nullptr;
    BraskObject* handle = InstantiateScriptingWrapperForClassID(object->GetClassID());
    if (handle == nullptr)
        return nullptr;
    return ConnectScriptingWrapperToObject(handle, object);
}

void InstallScriptingWrapperHooks(BraskClass* engineObjectClass)
{
    SetScriptingWrapperHooks(&kWrapperHooks);
    if (engineObjectClass)
        brask_set_engine_equality_hook(engineObjectClass, &CompareBaseObjects);
}
} // namespace Scripting
