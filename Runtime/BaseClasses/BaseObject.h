#pragma once
// Object: the base of every engine object (game objects, components, assets, managers).
// Every object carries an even instance id and its class id; the process-wide id map finds a live
// object by id, the class registry produces objects by class id and answers derived-from tests
// with one bit look-up.
#include <cstdint>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/ClassIDs.h"

class Object;
struct EventEntry;
// The script-side wrapper object of an engine object; only the script runtime adapter knows its layout.
struct ScriptingObject;

// Transfer functions, defined by the serialization code. Object declares one virtual redirect per
// transfer kind so that a class's templated Transfer can be reached through an Object pointer.
template <bool kSwap> class StreamedBinaryWrite;
template <bool kSwap> class StreamedBinaryRead;
class RemapPPtrTransfer;
class ProxyTransfer;

enum ObjectCreationMode
{
    kCreateObjectDefault = 0,           // entered into the id map under the object-creation lock
    kCreateObjectFromLoadingThread = 1, // made on a loading thread; entered when integrated
    kCreateObjectCallerHoldsLock = 2,   // entered without locking: the caller holds the lock
};

// Why AwakeFromLoad runs (a set of bits).
enum AwakeFromLoadMode
{
    kDefaultAwakeFromLoad = 0,
    kDidLoadFromDisk = 1 << 0,
    kDidLoadThreaded = 1 << 1,
    kInstantiateOrCreateFromCodeAwakeFromLoad = 1 << 2,
    kActivateAwakeFromLoad = 1 << 3,
    kAnimationAwakeFromLoad = 1 << 4, // animation wrote the object's fields
    kAwakeFromLoadInvalid = -1,
};

enum HideFlags
{
    kHideFlagsNone = 0,
    kHideInHierarchy = 1,
    kHideInInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    kHideAndDontSave = 13,
};

// Event ids sent to an object's event subscribers.
enum
{
    kWillBecomeVisibleEvent = 0,
    kWillBecomeInvisibleEvent = 1,
    kWillDestroyEvent = 2,
    kAnimatorClearEvent = 3,
    // A transform's subtree stamp moved while it was watched (Transform::WatchSubtree).
    kSubtreeChangedEvent = 4,
    // A game object's layer was set.
    kLayerChangedEvent = 5,
    // A transform's change stamp (its world pose) moved while it was watched (Transform::WatchPose).
    kPoseChangedEvent = 6,
};

typedef void (*EventCallback)(void* userData, void* sender, int eventId);

// The persistent manager's operations that the registry forwards to. The serialized-file code installs
// them; until then objects can only be found live in the id map (loading answers null).
struct PersistentManagerHooks
{
    Object* (*readObject)(int instanceID);         // load on the main thread
    Object* (*readObjectThreaded)(int instanceID); // load from a loading thread
    bool (*isInstanceIDLoadable)(int instanceID);  // whether the id names an object in a known file
    void (*makeObjectUnpersistent)(int instanceID, bool destroyFromFile);
};
void SetPersistentManagerHooks(const PersistentManagerHooks* hooks);
const PersistentManagerHooks* GetPersistentManagerHooks();

// The script runtime adapter's operations on wrapper objects. Installed by the adapter; without it
// no wrapper is ever cached and wrappers compare by their pointers only.
struct ScriptingWrapperHooks
{
    uint32_t (*gcHandleNew)(ScriptingObject* wrapper); // keep the wrapper alive; answers the handle
    void (*gcHandleFree)(uint32_t handle);
    Object* (*getCachedPtr)(ScriptingObject* wrapper); // the native object the wrapper points at
    void (*setCachedPtr)(ScriptingObject* wrapper, Object* object);
    int (*getInstanceID)(ScriptingObject* wrapper); // the instance id stored in the wrapper
};
void SetScriptingWrapperHooks(const ScriptingWrapperHooks* hooks);
const ScriptingWrapperHooks* GetScriptingWrapperHooks();

// Class-declaration helpers. Inside a class body:
//   REGISTER_DERIVED_CLASS(Transform, Component)           concrete class
//   REGISTER_DERIVED_ABSTRACT_CLASS(Renderer, Component)   abstract class (no factory)
// and in its .cpp one of the IMPLEMENT_CLASS forms below. Serialized classes declare
//   template <class TransferFunction> void Transfer(TransferFunction& transfer);
// which first calls Super::Transfer(transfer) and then visits each field with
// transfer.Transfer(m_Field, "m_Field").
#define KESTO_DECLARE_CLASS_COMMON(TYPE, PARENT) \
public: \
    typedef PARENT Super; \
    static constexpr int kClassID = ClassID(TYPE); \
    static int GetClassIDStatic() \
    { \
        return ClassID(TYPE); \
    } \
    static const char* GetClassStringStatic() \
    { \
        return #TYPE; \
    } \
    static const char* GetPPtrTypeString() \
    { \
        return "PPtr<" #TYPE ">"; \
    } \
    static void RegisterClass(); \
    int GetClassIDVirtualInternal() const override \
    { \
        return ClassID(TYPE); \
    }

#define REGISTER_DERIVED_CLASS(TYPE, PARENT) \
    KESTO_DECLARE_CLASS_COMMON(TYPE, PARENT) \
    static constexpr bool kIsAbstract = false; \
    static Object* PRODUCE(MemLabelId label, ObjectCreationMode mode); \
\
private:

#define REGISTER_DERIVED_ABSTRACT_CLASS(TYPE, PARENT) \
    KESTO_DECLARE_CLASS_COMMON(TYPE, PARENT) \
    static constexpr bool kIsAbstract = true; \
\
private:

// The serialized class's redirects to its templated Transfer, in the class body (public from
// there on); the .cpp defines them with IMPLEMENT_OBJECT_SERIALIZE(TYPE) (SerializeTransfer.h).
#define DECLARE_OBJECT_SERIALIZE() \
public: \
    void VirtualRedirectTransfer(StreamedBinaryWrite<false>& transfer) override; \
    void VirtualRedirectTransfer(StreamedBinaryRead<false>& transfer) override; \
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override; \
    void VirtualRedirectTransfer(ProxyTransfer& transfer) override; \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

void RegisterInitializeClassCallback(int classID, void (*registerClass)(), void (*initClass)(), void (*postInitClass)(),
                                     void (*cleanupClass)());

class Object
{
public:
    typedef Object* FactoryFunction(MemLabelId label, ObjectCreationMode mode);

    // One record per registered class.
    struct RTTI
    {
        RTTI* base;               // the superclass's record; null for Object
        FactoryFunction* factory; // null for abstract classes
        int classID;
        std::string className;
        int size;
        bool isAbstract;
    };

    Object(MemLabelId label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Virtual operations, in the engine's slot order.
    virtual ~Object();
    virtual bool MainThreadCleanup();
    virtual void AwakeFromLoad(AwakeFromLoadMode mode);
    virtual void AwakeFromLoadThreaded();
    virtual void CheckConsistency();
    virtual void Reset();
    virtual void SmartReset();
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    virtual bool ShouldIgnoreInGarbageDependencyTracking();
    virtual void SetHideFlags(int flags);
    virtual int GetRuntimeMemorySize() const;
    virtual int GetClassIDVirtualInternal() const;
    virtual bool GetNeedsPerObjectTypeTree() const;
    virtual void VirtualRedirectTransfer(StreamedBinaryWrite<false>& transfer);
    virtual void VirtualRedirectTransfer(StreamedBinaryRead<false>& transfer);
    virtual void VirtualRedirectTransfer(RemapPPtrTransfer& transfer);
    virtual void VirtualRedirectTransfer(ProxyTransfer& transfer);

    // Object stores nothing itself; subclasses call Super::Transfer(transfer) first.
    template <class TransferFunction> void Transfer(TransferFunction&) {}

    static int GetClassIDStatic() { return ClassID(Object); }
    static const char* GetClassStringStatic() { return "Object"; }
    static const char* GetPPtrTypeString() { return "PPtr<Object>"; }
    static constexpr int kClassID = ClassID(Object);
    static constexpr bool kIsAbstract = true;

    int GetInstanceID() const { return m_InstanceID; }
    // The class id written into the flags word together with the instance id (no virtual call).
    int GetClassID() const { return static_cast<int>(m_Bits >> kClassIDShift); }
    MemLabelId GetMemoryLabel() const;
    int GetHideFlags() const { return static_cast<int>((m_Bits >> kHideFlagsShift) & 0xF); }
    bool IsPersistent() const { return (m_Bits & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    bool GetTemporaryFlags() const { return (m_Bits & kTemporaryBit) != 0; }
    void SetTemporaryFlags(bool value);
    bool HasProfilerHeader() const { return (m_Bits & kProfilerHeaderBit) != 0; }
    const char* GetClassName() const;

    template <class T> bool IsDerivedFrom() const { return IsDerivedFromClassID(GetClassID(), T::kClassID); }
    static bool IsDerivedFromClassID(int classID, int derivedFromClassID)
    {
        // Ids outside the table (only possible for corrupt input) derive from nothing.
        if (static_cast<unsigned>(classID) >= static_cast<unsigned>(kLargestClassIDPlusOne) ||
            static_cast<unsigned>(derivedFromClassID) >= static_cast<unsigned>(kLargestClassIDPlusOne))
            return false;
        const unsigned bit = static_cast<unsigned>(classID) * static_cast<unsigned>(kLargestClassIDPlusOne) +
                             static_cast<unsigned>(derivedFromClassID);
        return (ms_IsDerivedFromBitMap[bit >> 6] >> (bit & 63)) & 1u;
    }

    // Script wrapper.
    ScriptingObject* GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    uint32_t GetScriptingObjectGCHandle() const { return m_ScriptingObjectGCHandle; }
    void SetCachedScriptingObject(ScriptingObject* wrapper);

    // Events: subscribers run newest first.
    void AddEvent(EventCallback callback, void* userData);
    void RemoveEvent(EventCallback callback, void* userData);
    bool HasEvent(EventCallback callback, void* userData) const;
    void InvokeEvent(int eventId);

    // Instance ids and the id map.
    static void StaticInitialize();
    static void StaticDestroy();
    static void AllocateAndAssignInstanceID(Object* obj);
    static void DoneLoadingManagers();
    static void RegisterInstanceID(Object* obj);
    static void RegisterInstanceIDNoLock(Object* obj);
    static void InsertObjectInMap(Object* obj);
    static Object* IDToPointerThreadSafe(int instanceID);
    static Object* IDToPointerNoThreadCheck(int instanceID);
    static Object* IDToPointer(int instanceID) { return IDToPointerNoThreadCheck(instanceID); }
    // Whether the calling thread is the one that owns the id map (the main thread). Only it reads
    // the map without the object-creation lock; every other thread looks up under the lock.
    static bool IsIDMapOwnerThread() { return std::this_thread::get_id() == s_IDMapOwnerThread; }
    static void CheckInstanceIDsLoaded(int* instanceIDs, int count);
    static int GetLoadedObjectCount();
    // The id map's bucket count (for sizing checks).
    static size_t GetIDMapBucketCount();
    // Asks the processor for the id map's first bucket for `instanceID` ahead of a lookup or
    // removal of it: a walk over many thousands of objects otherwise waits on a cache miss in the
    // map for each. A hint only: changes nothing; called where the map may be read (the owner
    // thread or under the object-creation lock).
    static void PrefetchIDMapEntry(int instanceID);

    static Object* Produce(int classID, int instanceID = 0, MemLabelId label = kMemBaseObject,
                           ObjectCreationMode mode = kCreateObjectDefault);

    static int FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted = false);
    static int FindObjectsOfType(int classID, std::vector<Object*>* out, bool sorted = false);

    // Class registry.
    static void RegisterClass(); // registers Object itself: id 0, no factory, abstract
    static void RegisterClass(int classID, int superClassID, const std::string& name, int size,
                              FactoryFunction* factory, bool isAbstract);
    static RTTI* ClassIDToRTTI(int classID);
    static const std::string& ClassIDToString(int classID);
    static int StringToClassID(const std::string& name);
    static int StringToClassID(const char* name);
    static int GetSuperClassID(int classID);
    static void FindAllDerivedClasses(int classID, std::vector<int>* out, bool onlyNonAbstract);
    static void InitializeAllClasses();
    static void CallInitializeClass();
    static void CallPostInitializeClass();
    static void CleanupAllClasses();
    static int GetMaxClassID() { return ms_MaxClassID; }

    // Derived-from table: bit (derived * ms_MaxClassID + base). Until InitializeAllClasses runs it
    // holds no bits, so every test answers false.
    static const uint64_t* ms_IsDerivedFromBitMap;
    static int ms_MaxClassID;

protected:
    // Written by the id operations; subclasses never touch them.
    friend void delete_object_internal_step1(Object* obj);
    friend void delete_object_internal_step2(Object* obj);
    friend class EventManager;

private:
    enum : uint32_t
    {
        kLabelMask = 0x1FFFu, // bits 0-12
        kProfilerHeaderBit = 1u << 13,
        kTemporaryBit = 1u << 14,
        kHideFlagsShift = 15, // bits 15-18
        kPersistentBit = 1u << 19,
        kClassIDShift = 20, // bits 20-31
    };

    void SetInstanceIDAndClassID(int instanceID);

    // The thread recorded when the id map was made.
    static std::thread::id s_IDMapOwnerThread;

    int m_InstanceID;
    uint32_t m_Bits;
    EventEntry* m_EventIndex;
    uint32_t m_ScriptingObjectGCHandle;
    ScriptingObject* m_CachedScriptingObject;
};

// Factory and registration bodies for a class declared with REGISTER_DERIVED_(ABSTRACT_)CLASS.
template <class T> Object::FactoryFunction* KestoClassFactory()
{
    if constexpr (T::kIsAbstract)
        return nullptr;
    else
        return &T::PRODUCE;
}

template <class T> void KestoRegisterClassWithSuper()
{
    if (Object::ClassIDToRTTI(T::Super::kClassID) == nullptr)
        T::Super::RegisterClass();
    Object::RegisterClass(T::kClassID, T::Super::kClassID, T::GetClassStringStatic(), static_cast<int>(sizeof(T)),
                          KestoClassFactory<T>(), T::kIsAbstract);
}

// The memory of objects: a destroyed object's block is kept for reuse (MemoryManager::KeepBlock)
// and serves the next object of the same label and size, so objects made and destroyed all through
// a run cost no heap call. Blocks are asked for in whole 16-byte units, so that classes whose sizes
// round to the same unit share their kept blocks. AllocateObjectMemory throws std::bad_alloc when
// no memory is left (the failure has been reported); FreeObjectMemory keeps or frees a block.
void* AllocateObjectMemory(size_t size, size_t align, MemLabelId label);
void FreeObjectMemory(void* memory, MemLabelId label);
// Keeps blocks for count objects of size bytes of label (MemoryManager::ReserveKeptBlocks), so
// that the next count such objects made take no heap call.
void ReserveObjectMemory(size_t size, MemLabelId label, int count);

// The memory of one object being made, given back if its constructor throws.
class NewObjectMemory
{
public:
    NewObjectMemory(size_t size, size_t align, MemLabelId label)
        : m_Memory(AllocateObjectMemory(size, align, label)), m_Label(label)
    {
    }
    ~NewObjectMemory()
    {
        if (m_Memory != nullptr)
            FreeObjectMemory(m_Memory, m_Label);
    }
    NewObjectMemory(const NewObjectMemory&) = delete;
    NewObjectMemory& operator=(const NewObjectMemory&) = delete;

    void* Get() const { return m_Memory; }
    // The object made in the memory, which is its own from now on.
    template <class T> T* Made(T* obj)
    {
        m_Memory = nullptr;
        return obj;
    }

private:
    void* m_Memory;
    MemLabelId m_Label;
};

#define KESTO_IMPLEMENT_PRODUCE(TYPE) \
    Object* TYPE::PRODUCE(MemLabelId label, ObjectCreationMode mode) \
    { \
        NewObjectMemory memory(sizeof(TYPE), alignof(TYPE), label); \
        return memory.Made(new (memory.Get()) TYPE(label, mode)); \
    }

// IMPLEMENT_CLASS_FULL(Type, init, postInit, cleanup): the class's RegisterClass and its
// RegisterClass_Type function, which stores the four callbacks under the class id.
#define IMPLEMENT_CLASS_FULL(TYPE, INIT, POSTINIT, CLEANUP) \
    void TYPE::RegisterClass() \
    { \
        KestoRegisterClassWithSuper<TYPE>(); \
    } \
    void RegisterClass_##TYPE() \
    { \
        RegisterInitializeClassCallback(ClassID(TYPE), &TYPE::RegisterClass, INIT, POSTINIT, CLEANUP); \
    }

#define IMPLEMENT_CLASS(TYPE) \
    KESTO_IMPLEMENT_PRODUCE(TYPE) \
    IMPLEMENT_CLASS_FULL(TYPE, nullptr, nullptr, nullptr)
#define IMPLEMENT_CLASS_HAS_INIT(TYPE) \
    KESTO_IMPLEMENT_PRODUCE(TYPE) \
    IMPLEMENT_CLASS_FULL(TYPE, &TYPE::InitializeClass, nullptr, &TYPE::CleanupClass)
#define IMPLEMENT_CLASS_HAS_POSTINIT(TYPE) \
    KESTO_IMPLEMENT_PRODUCE(TYPE) \
    IMPLEMENT_CLASS_FULL(TYPE, &TYPE::InitializeClass, &TYPE::PostInitializeClass, &TYPE::CleanupClass)
#define IMPLEMENT_ABSTRACT_CLASS(TYPE) IMPLEMENT_CLASS_FULL(TYPE, nullptr, nullptr, nullptr)
#define IMPLEMENT_ABSTRACT_CLASS_HAS_INIT(TYPE) \
    IMPLEMENT_CLASS_FULL(TYPE, &TYPE::InitializeClass, nullptr, &TYPE::CleanupClass)

// Destruction.
void delete_object_internal_step1(Object* obj);
void delete_object_internal_step2(Object* obj);
void delete_object_internal(Object* obj);
void UnloadObject(Object* obj);
void DestroySingleObject(Object* obj);
void DestroyWithoutLoadingButDontDestroyFromFile(int instanceID);
void SetDisableImmediateDestruction(bool disable);
bool GetDisableImmediateDestruction();

// While one of these lives, immediate destruction through the high-level destroy waits: the
// destroy queues the object's instance id, and the outermost scope's end destroys every queued
// object that still exists, in queue order. Loops that call out to handlers which may destroy
// what the loop works on hold one, so they never run on freed objects.
class DeferImmediateDestructionScope
{
public:
    DeferImmediateDestructionScope();
    ~DeferImmediateDestructionScope();
    DeferImmediateDestructionScope(const DeferImmediateDestructionScope&) = delete;
    DeferImmediateDestructionScope& operator=(const DeferImmediateDestructionScope&) = delete;
};
typedef void DeferredDestroyFunction(Object* object, bool forceDestroy);
// Queues the object when a scope is open and answers true; false (and nothing queued) otherwise.
bool DeferImmediateDestruction(Object* object, bool forceDestroy, DeferredDestroyFunction* destroy);

// Look-ups that may load.
Object* ReadObjectFromPersistentManager(int instanceID);
Object* InstanceIDToObjectThreadSafe(int instanceID);
bool IsObjectAvailable(int instanceID);
void LockObjectCreation();
void UnlockObjectCreation();

// The registry's process-wide tables (id map, class tables); run by the start-up registry.
class BaseObjectManager
{
public:
    static void StaticInitialize();
    static void StaticDestroy();
};

// dynamic_pptr_cast<Transform*>(obj): the object as a T when its class derives from T's, else null.
template <class T> inline T dynamic_pptr_cast(Object* obj)
{
    typedef std::remove_pointer_t<T> Target;
    if (obj != nullptr && obj->IsDerivedFrom<Target>())
        return static_cast<T>(obj);
    return nullptr;
}

// A persistent reference: the instance id of the object, resolved on use (loading it when needed).
template <class T> class PPtr
{
public:
    PPtr() : m_InstanceID(0) {}
    PPtr(const T* obj) : m_InstanceID(obj ? obj->GetInstanceID() : 0) {}
    static PPtr FromInstanceID(int id)
    {
        PPtr p;
        p.m_InstanceID = id;
        return p;
    }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int id) { m_InstanceID = id; }
    bool IsNull() const { return m_InstanceID == 0; }
    static const char* GetTypeString() { return T::GetPPtrTypeString(); }

    T* Resolve() const
    {
        if (m_InstanceID == 0)
            return nullptr;
        Object* obj = nullptr;
        if (Object::IsIDMapOwnerThread())
        {
            obj = Object::IDToPointerNoThreadCheck(m_InstanceID);
            if (obj == nullptr)
                obj = ReadObjectFromPersistentManager(m_InstanceID);
        }
        else
        {
            // Another thread (the loading thread reading a file) looks up under the lock and gets
            // an object it is reading itself unregistered: registering belongs to the main thread.
            obj = InstanceIDToObjectThreadSafe(m_InstanceID);
        }
        // A reference read from a file may name an object of any class; one that is no T resolves
        // to null instead of being handed out as a T.
        if constexpr (!std::is_same_v<T, Object>)
            if (obj != nullptr && !obj->IsDerivedFrom<T>())
                return nullptr;
        return static_cast<T*>(obj);
    }
    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }
    T& operator*() const { return *Resolve(); }

    bool operator==(const PPtr& o) const { return m_InstanceID == o.m_InstanceID; }
    bool operator!=(const PPtr& o) const { return m_InstanceID != o.m_InstanceID; }
    bool operator<(const PPtr& o) const { return m_InstanceID < o.m_InstanceID; }

private:
    int m_InstanceID;
};

// A cached persistent reference: the resolved pointer, or (low bit set) the instance id still to
// resolve. Instance ids are even, so the tag bit never clashes with an id.
template <class T> class ImmediatePtr
{
public:
    ImmediatePtr() : m_Target(0) {}
    ImmediatePtr(T* obj) : m_Target(reinterpret_cast<uintptr_t>(obj)) {}

    void SetInstanceID(int id) { m_Target = static_cast<uintptr_t>(static_cast<intptr_t>(id)) | 1u; }
    bool IsResolved() const { return (m_Target & 1u) == 0; }
    int GetInstanceID() const
    {
        if (m_Target & 1u)
            return static_cast<int>(static_cast<intptr_t>(m_Target & ~static_cast<uintptr_t>(1)));
        T* p = reinterpret_cast<T*>(m_Target);
        return p ? p->GetInstanceID() : 0;
    }
    T* Resolve() const
    {
        if (m_Target & 1u)
        {
            const int id = static_cast<int>(static_cast<intptr_t>(m_Target & ~static_cast<uintptr_t>(1)));
            T* p = PPtr<T>::FromInstanceID(id).Resolve();
            m_Target = reinterpret_cast<uintptr_t>(p);
        }
        return reinterpret_cast<T*>(m_Target);
    }
    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }
    T& operator*() const { return *Resolve(); }
    static const char* GetTypeString() { return T::GetPPtrTypeString(); }

private:
    mutable uintptr_t m_Target;
};

namespace Scripting
{
// Equality of two script-side references to engine objects: a destroyed object equals null.
bool CompareBaseObjects(ScriptingObject* lhs, ScriptingObject* rhs);
// Whether a wrapper refers to a live (or loadable) engine object.
bool IsValidObjectReference(ScriptingObject* wrapper);
} // namespace Scripting
