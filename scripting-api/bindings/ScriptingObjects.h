#pragma once
// Script handles of engine objects and script objects that own a plain native object, and how
// native bodies turn them back into native pointers.
//
// Every script class derived from KestoEngine.Object starts, right after the runtime's object
// header, with m_KestoRuntimeReferenceData: the instance id of its engine object and a cached
// pointer that the engine clears when the object is destroyed.
#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h"
#include "stand-ins/brask/BraskApi.h"

struct ReferenceData
{
    int32_t instanceID; // 0 for a handle that was never connected
    intptr_t cachedPtr; // the engine object while it lives; 0 once destroyed
};

// Layout every KestoEngine.Object script handle shares.
constexpr int kReferenceDataOffset = kBraskObjectHeaderSize;

namespace Scripting
{
inline ReferenceData& GetReferenceData(BraskObject* handle)
{
    return *reinterpret_cast<ReferenceData*>(reinterpret_cast<char*>(handle) + kReferenceDataOffset);
}
inline int GetInstanceIDFromScriptingWrapper(BraskObject* handle)
{
    return handle ? GetReferenceData(handle).instanceID : 0;
}
inline Object* GetCachedPtrFromScriptingWrapper(BraskObject* handle)
{
    return handle ? reinterpret_cast<Object*>(GetReferenceData(handle).cachedPtr) : nullptr;
}
inline void SetInstanceIDOnScriptingWrapper(BraskObject* handle, int instanceID)
{
    GetReferenceData(handle).instanceID = instanceID;
}
inline void SetCachedPtrOnScriptingWrapper(BraskObject* handle, Object* object)
{
    GetReferenceData(handle).cachedPtr = reinterpret_cast<intptr_t>(object);
}

// Resolves an instance id through the registry (may load the object from its file).
Object* ResolveInstanceID(int instanceID);
// Whether a script handle stands for a live engine object (see ScriptingObjectOfType).
bool IsValidObjectReference(BraskObject* handle);
// The equality of KestoEngine.Object: null and dead handles are equal to each other; live ones
// are equal when their instance ids are.
bool CompareBaseObjects(BraskObject* lhs, BraskObject* rhs);
} // namespace Scripting

// The raw script object, possibly null or dead.
template <class T> class ScriptingObjectOfType
{
public:
    ScriptingObjectOfType(BraskObject* object) : m_Object(object) {}
    BraskObject* GetScriptingObject() const { return m_Object; }
    bool IsNull() const { return m_Object == nullptr; }
    int GetInstanceID() const { return Scripting::GetInstanceIDFromScriptingWrapper(m_Object); }
    bool IsValidObjectReference() const { return Scripting::IsValidObjectReference(m_Object); }

private:
    BraskObject* m_Object;
};

// The script handle of an engine object expected to be of engine class T.
template <class T> class ReadOnlyScriptingObjectOfType
{
public:
    ReadOnlyScriptingObjectOfType(BraskObject* object) : m_Object(object) {}

    // Null for a null handle, an unconnected one, or one whose object is gone or not a T.
    T* GetPtr() const
    {
        if (m_Object == nullptr)
            return nullptr;
        const ReferenceData& data = Scripting::GetReferenceData(m_Object);
        if (data.instanceID == 0)
            return nullptr;
        if (data.cachedPtr != 0)
            return reinterpret_cast<T*>(data.cachedPtr); // no class check
        Object* object = Scripting::ResolveInstanceID(data.instanceID);
        if (object == nullptr || !Object::IsDerivedFromClassID(object->GetClassID(), T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
    // As GetPtr, raising System.NullReferenceException (empty message) for a null result.
    T& GetReference() const;
    operator PPtr<T>() const { return PPtr<T>::FromInstanceID(Scripting::GetInstanceIDFromScriptingWrapper(m_Object)); }
    BraskObject* GetScriptingObject() const { return m_Object; }
    int GetInstanceID() const { return Scripting::GetInstanceIDFromScriptingWrapper(m_Object); }

private:
    BraskObject* m_Object;
};

namespace Scripting
{
[[noreturn]] void RaiseNullExceptionObject(const void* object);
}

template <class T> T& ReadOnlyScriptingObjectOfType<T>::GetReference() const
{
    T* p = GetPtr();
    if (p == nullptr)
        Scripting::RaiseNullExceptionObject(m_Object);
    return *p;
}

// A script object whose first field m_Ptr holds a native T that it owns or borrows.
template <class T> class ScriptingObjectWithIntPtrField
{
public:
    ScriptingObjectWithIntPtrField(BraskObject* object) : m_Object(object) {}
    BraskObject* GetScriptingObject() const { return m_Object; }
    T* GetPtr() const
    {
        return m_Object ? *reinterpret_cast<T**>(reinterpret_cast<char*>(m_Object) + kBraskObjectHeaderSize) : nullptr;
    }
    void SetPtr(T* p) { *reinterpret_cast<T**>(reinterpret_cast<char*>(m_Object) + kBraskObjectHeaderSize) = p; }
    // The native object; a null script object or an m_Ptr of 0 raises System.NullReferenceException
    // with `message` ("GetRef" unless the class has its own).
    T& GetReference(const char* message = "GetRef") const;

private:
    BraskObject* m_Object;
};

namespace Scripting
{
[[noreturn]] void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
}

template <class T> T& ScriptingObjectWithIntPtrField<T>::GetReference(const char* message) const
{
    T* p = GetPtr();
    if (p == nullptr)
        Scripting::RaiseNullException("%s", message);
    return *p;
}

namespace Scripting
{
// The script class that stands for engine class `classID` (0.3: the common scripting classes).
void RegisterScriptClassForClassID(int classID, BraskClass* klass);
BraskClass* GetScriptClassForClassID(int classID);
// The nearest engine class id a script class derives from; -1 when it derives from none.
int GetClassIDForScriptClass(BraskClass* klass);

// Engine object to script handle: the cached handle, else a new one of the nearest registered
// script class, connected. Null for a null object, for a script component (handles of those are
// never made on demand) and when no script class stands for the object's class.
BraskObject* ScriptingWrapperFor(Object* object);
// A new, unconnected handle of the script class for `classID` or its nearest superclass.
BraskObject* InstantiateScriptingWrapperForClassID(int classID);
// Connects `handle` with `object` under the object-creation lock; if the object acquired a
// handle meanwhile, that one is returned and `handle` is dropped.
BraskObject* ConnectScriptingWrapperToObject(BraskObject* handle, Object* object);
inline BraskObject* GetComponentObjectToScriptingObject(Object* component, Object*, int)
{
    return ScriptingWrapperFor(component);
}

// All live objects of a script type as an array of that type, in ascending instance-id order.
// Mode 1: scene objects only (no DontSave objects, no assets loaded from files, only active ones);
// mode 2: every object. A type that is not a class, or not derived from KestoEngine.Object,
// reports the engine's error and answers null. `visible` decides which scene objects are active
// in mode 1 (null: the one the engine services installed, if any).
BraskArray* FindObjectsOfType(BraskObject* systemType, int mode, bool (*visible)(Object& object) = nullptr);

// Installs the wrapper operations the object registry uses (strong handles, cached pointer,
// instance id) and makes script references to KestoEngine.Object handles compare by
// CompareBaseObjects (brask::Ref ==, != and its null tests).
void InstallScriptingWrapperHooks(BraskClass* engineObjectClass);
} // namespace Scripting
