/*
 * Keeps the map from instance id to live object, creates and destroys the objects in it, and holds
 * the class registry that tells how to make each class and what it derives from. Classes come
 * first: their callbacks are tabled by class id, InitializeAllClasses runs the registrations, and
 * the derived-from bits are then built from the records. Produce finds a class's factory in its
 * record and gives the object an id; destruction sends the event, takes the object out of the map
 * and frees its memory. The id map and the id counter are shared between threads under
 * gCreateObjectMutex, though several lookups take no lock.
 */
#include "Runtime/BaseClasses/BaseObject.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <thread>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/HideFlagsChanges.h"
#include "Runtime/BaseClasses/IDMapRemovals.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A standard allocator that allocates under a fixed memory label.
template <class T, MemLabelIdentifier kLabel> class LabelAllocator
{
public:
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;
    // Containers allocate types other than their value type, such as a std::map's tree nodes;
    // rebinding keeps those allocations under the same label.
    template <class U> struct rebind
    {
        typedef LabelAllocator<U, kLabel> other;
    };

    LabelAllocator() = default;
    template <class U> LabelAllocator(const LabelAllocator<U, kLabel>&) {}

    pointer address(reference x) const { return &x; }
    const_pointer address(const_reference x) const { return &x; }
    // Arrays from 2 MB up (the id map's buckets past 131,072) lie on huge pages: the map is read
    // at random, and a large one in small pages misses the translation buffers at every turn.
    static constexpr size_t kHugeBlockBytes = size_t(2) << 20;
    pointer allocate(size_type n, const void* = nullptr)
    {
        // With 16-byte entries, 131,072 buckets are 2,097,152 bytes, exactly the limit, and so
        // take the huge-page path.
        if (n * sizeof(T) >= kHugeBlockBytes)
            return static_cast<pointer>(MemoryManager::LowLevelAllocateHugeBlock(n * sizeof(T)));
        return static_cast<pointer>(KESTO_MALLOC(MemLabelId{kLabel}, n * sizeof(T)));
    }
    void deallocate(pointer p, size_type n)
    {
        // The same test on the same n as in allocate: a block must go back to the allocator it
        // came from, so the two conditions have to change together.
        if (n * sizeof(T) >= kHugeBlockBytes)
            MemoryManager::LowLevelFreeHugeBlock(p, n * sizeof(T));
        else
            KESTO_FREE(MemLabelId{kLabel}, p);
    }
    size_type max_size() const { return static_cast<size_type>(-1) / sizeof(T); }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> void destroy(U* p) { p->~U(); }
    bool operator==(const LabelAllocator&) const { return true; }
    bool operator!=(const LabelAllocator&) const { return false; }
};

// Robert Jenkins' 32-bit integer mix: consecutive even ids spread over the buckets.
struct InstanceIDHashFunctor
{
    size_t operator()(int id) const
    {
        // Taken as unsigned so that the right shifts of a negative id bring in zeros and the
        // additions wrap. The map picks a bucket from the low bits of the result; unmixed even ids
        // would start in even buckets only.
        uint32_t h = static_cast<uint32_t>(id);
        h = (h + 0x7ed55d16u) + (h << 12);
        h = (h ^ 0xc761c23cu) ^ (h >> 19);
        h = (h + 0x165667b1u) + (h << 5);
        h = (h + 0xd3a2646cu) ^ (h << 9);
        h = (h + 0xfd7046c5u) + (h << 3);
        h = (h ^ 0xb55a4f09u) ^ (h >> 16);
        return h;
    }
};

typedef google::dense_hash_map<int, Object*, InstanceIDHashFunctor, std::equal_to<int>,
                               LabelAllocator<std::pair<const int, Object*>, kMemSTLId>>
    InstanceIdToObjectPtrHashMap;

// Orders names by their characters. The default order for const char* keys would compare
// addresses, and a lookup with another copy of a name would fail.
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

typedef std::map<int, Object::RTTI*, std::less<int>,
                 LabelAllocator<std::pair<const int, Object::RTTI*>, kMemBaseObjectId>>
    ClassMap;
typedef std::map<const char*, int, CStringLess, LabelAllocator<std::pair<const char* const, int>, kMemBaseObjectId>>
    NameMap;

// The id map is sized for 65,535 entries, which gives 131,072 buckets: 65,536 objects fit
// without growth (growth happens once an insertion would make it more than half full).
constexpr size_t kIDMapExpectedEntries = 0x10000 - 1;
// The counter drops by two before it is used, so the first id given out is -12. Generated ids thus
// stay clear of -1 and -2, which the id map reserves.
constexpr int kInitialLowestInstanceID = -10;

InstanceIdToObjectPtrHashMap* gIDToPointer = nullptr;
// Atomic: an object may leave the map on the loading thread while the main thread reads this.
std::atomic<uint32_t> gIDMapRemovals{0};
ClassMap* gClassMap = nullptr;
NameMap* gNameMap = nullptr;
int gLowestInstanceID = kInitialLowestInstanceID;
// Held through whole destructions, whose event handlers and destructors may create or destroy
// objects on the same thread; that is why it has to be recursive.
Mutex gCreateObjectMutex; // recursive
bool gDisableImmediateDestruction = false;

const PersistentManagerHooks* gPersistentHooks = nullptr;
const ScriptingWrapperHooks* gScriptingHooks = nullptr;

// The derived-from table has a fixed shape: 236 x 236 bits in 871 64-bit words.
constexpr int kBitMapWords = (kLargestClassIDPlusOne * kLargestClassIDPlusOne + 63) / 64;
uint64_t gDerivedFromBits[kBitMapWords];

const std::string& EmptyString()
{
    static const std::string s;
    return s;
}

RegisterRuntimeInitializeAndCleanup s_BaseObjectManagerCallbacks(&BaseObjectManager::StaticInitialize,
                                                                 &BaseObjectManager::StaticDestroy, 0);
} // namespace

const uint64_t* Object::ms_IsDerivedFromBitMap = gDerivedFromBits;
int Object::ms_MaxClassID = kLargestClassIDPlusOne;
// Starts as the thread that runs the static initializers; Object::StaticInitialize sets it again
// when it makes the map.
std::thread::id Object::s_IDMapOwnerThread = std::this_thread::get_id();

// ---------------------------------------------------------------------------------------------
// Hooks

void SetPersistentManagerHooks(const PersistentManagerHooks* hooks)
{
    gPersistentHooks = hooks;
}
const PersistentManagerHooks* GetPersistentManagerHooks()
{
    return gPersistentHooks;
}
void SetScriptingWrapperHooks(const ScriptingWrapperHooks* hooks)
{
    gScriptingHooks = hooks;
}
const ScriptingWrapperHooks* GetScriptingWrapperHooks()
{
    return gScriptingHooks;
}

// ---------------------------------------------------------------------------------------------
// Object basics

Object::Object(MemLabelId label, ObjectCreationMode)
    : m_InstanceID(0), m_Bits(0), m_EventIndex(nullptr), m_ScriptingObjectGCHandle(0), m_CachedScriptingObject(nullptr)
{
    // The label travels in the object's own bits, because delete_object_internal_step2 must free
    // the memory under the label it was allocated with.
    m_Bits = static_cast<uint32_t>(label.label) & kLabelMask;
    // Read by the memory profiler only: whether the label's allocator keeps a header for us.
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(label);
    if (allocator != nullptr && allocator->GetProfilerHeader(this) != nullptr)
        m_Bits |= kProfilerHeaderBit;
}

Object::~Object()
{
    // Cuts the link from the script side: a wrapper can outlive its object and must not keep a
    // pointer to freed memory.
    SetCachedScriptingObject(nullptr);
}

bool Object::MainThreadCleanup()
{
    return false;
}
void Object::AwakeFromLoad(AwakeFromLoadMode) {}
void Object::AwakeFromLoadThreaded() {}
void Object::CheckConsistency() {}
void Object::Reset() {}
void Object::SmartReset() {}
const char* Object::GetName() const
{
    return "";
}
void Object::SetName(const char*) {}
bool Object::ShouldIgnoreInGarbageDependencyTracking()
{
    return false;
}
int Object::GetRuntimeMemorySize() const
{
    return 0;
}
int Object::GetClassIDVirtualInternal() const
{
    return ClassID(Object);
}
bool Object::GetNeedsPerObjectTypeTree() const
{
    return false;
}
void Object::VirtualRedirectTransfer(StreamedBinaryWrite<false>&) {}
void Object::VirtualRedirectTransfer(StreamedBinaryRead<false>&) {}
void Object::VirtualRedirectTransfer(RemapPPtrTransfer&) {}
void Object::VirtualRedirectTransfer(ProxyTransfer&) {}

namespace
{
// Objects get their flags on the loading thread too.
std::atomic<uint32_t> s_HideFlagsChanges{0};
} // namespace

uint32_t GetHideFlagsChangeCount()
{
    return s_HideFlagsChanges.load(std::memory_order_relaxed);
}

void Object::SetHideFlags(int flags)
{
    // Only the low four bits of `flags` are kept, so 0x1F is stored as 0xF; the other bits of
    // m_Bits stay as they are.
    const uint32_t bits =
        (m_Bits & ~(0xFu << kHideFlagsShift)) | ((static_cast<uint32_t>(flags) & 0xFu) << kHideFlagsShift);
    // Setting the flags an object already has does not count as a change, so a reader that
    // compares counts has no needless work. Relaxed order is enough for a bare counter; it
    // publishes no other data.
    if (bits != m_Bits)
        s_HideFlagsChanges.fetch_add(1, std::memory_order_relaxed);
    m_Bits = bits;
}

MemLabelId Object::GetMemoryLabel() const
{
    return MemLabelId{static_cast<MemLabelIdentifier>(m_Bits & kLabelMask)};
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Bits |= kPersistentBit;
    else
        m_Bits &= ~static_cast<uint32_t>(kPersistentBit);
}

void Object::SetTemporaryFlags(bool value)
{
    if (value)
        m_Bits |= kTemporaryBit;
    else
        m_Bits &= ~static_cast<uint32_t>(kTemporaryBit);
}

const char* Object::GetClassName() const
{
    // The text belongs to the class record, so the pointer lasts until the class map is destroyed.
    // An unregistered class gives an empty string.
    return ClassIDToString(GetClassID()).c_str();
}

void Object::SetInstanceIDAndClassID(int instanceID)
{
    m_InstanceID = instanceID;
    // Needs a fully constructed object: during a base constructor the virtual call would not reach
    // the derived class. The id is cut to 12 bits, so values up to 4,095 fit, and the bits below
    // kClassIDShift are preserved.
    const uint32_t classID = static_cast<uint32_t>(GetClassIDVirtualInternal()) & 0xFFFu;
    m_Bits = (m_Bits & ((1u << kClassIDShift) - 1u)) | (classID << kClassIDShift);
}

void Object::SetCachedScriptingObject(ScriptingObject* wrapper)
{
    if (wrapper != nullptr)
    {
        // Only set on an object without a wrapper; an earlier handle is not released here.
        m_ScriptingObjectGCHandle = gScriptingHooks ? gScriptingHooks->gcHandleNew(wrapper) : 0;
        m_CachedScriptingObject = wrapper;
        return;
    }
    // The destructor calls this for objects that never had a wrapper too; they have nothing to
    // release.
    if (m_CachedScriptingObject == nullptr)
        return;
    if (gScriptingHooks != nullptr)
    {
        // The wrapper's native pointer is cleared while the handle still refers to the wrapper.
        // IsValidObjectReference reads that pointer, so from here on the wrapper no longer passes
        // by its pointer alone.
        gScriptingHooks->setCachedPtr(m_CachedScriptingObject, nullptr);
        gScriptingHooks->gcHandleFree(m_ScriptingObjectGCHandle);
    }
    m_ScriptingObjectGCHandle = 0;
    m_CachedScriptingObject = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Events

void Object::AddEvent(EventCallback callback, void* userData)
{
    // The index that comes back replaces the stored one, which is null until the first event is
    // added. It must be stored again after each change.
    m_EventIndex = GetEventManager().AddEvent(m_EventIndex, callback, userData);
}

void Object::RemoveEvent(EventCallback callback, void* userData)
{
    if (m_EventIndex != nullptr)
        m_EventIndex = GetEventManager().RemoveEvent(m_EventIndex, callback, userData);
}

bool Object::HasEvent(EventCallback callback, void* userData) const
{
    return EventManager::HasEvent(m_EventIndex, callback, userData);
}

void Object::InvokeEvent(int eventId)
{
    EventManager::InvokeEvent(m_EventIndex, this, eventId);
}

// ---------------------------------------------------------------------------------------------
// The id map

void BaseObjectManager::StaticInitialize()
{
    Object::StaticInitialize();
    if (gClassMap == nullptr)
    {
        gClassMap = KESTO_NEW(ClassMap, kMemBaseObject)();
        gNameMap = KESTO_NEW(NameMap, kMemBaseObject)();
    }
}

void BaseObjectManager::StaticDestroy()
{
    if (gClassMap != nullptr)
    {
        // The name map's keys point into the strings deleted here. That is harmless only because
        // destroying a std::map does not compare its keys; no name may be looked up after this
        // loop.
        for (auto& entry : *gClassMap)
            KESTO_DELETE(entry.second, kMemBaseObject);
        KESTO_DELETE(gClassMap, kMemBaseObject);
        KESTO_DELETE(gNameMap, kMemBaseObject);
    }
    std::memset(gDerivedFromBits, 0, sizeof(gDerivedFromBits));
    Object::StaticDestroy();
}

void Object::StaticInitialize()
{
    if (gIDToPointer != nullptr)
        return;
    // The map already exists on a repeated call, which returns above and so keeps the id counter
    // and the owner thread.
    gIDToPointer = KESTO_NEW(InstanceIdToObjectPtrHashMap, kMemBaseObject)(kIDMapExpectedEntries);
    // dense_hash_map needs its empty key before the first insertion and its deleted key before the
    // first erase. Neither -1 nor -2 can therefore be an object's id.
    gIDToPointer->set_empty_key(-1);
    gIDToPointer->set_deleted_key(-2);
    gLowestInstanceID = kInitialLowestInstanceID;
    // Counts as a removal because ids of an earlier map mean nothing in the new one; a pointer
    // remembered under an older count has to be looked up again.
    gIDMapRemovals.fetch_add(1, std::memory_order_relaxed);
    s_IDMapOwnerThread = std::this_thread::get_id();
}

void Object::StaticDestroy()
{
    if (gIDToPointer != nullptr)
        KESTO_DELETE(gIDToPointer, kMemBaseObject);
    gIDMapRemovals.fetch_add(1, std::memory_order_relaxed);
}

size_t Object::GetIDMapBucketCount()
{
    return gIDToPointer ? gIDToPointer->bucket_count() : 0;
}
int Object::GetLoadedObjectCount()
{
    return gIDToPointer ? static_cast<int>(gIDToPointer->size()) : 0;
}

void Object::PrefetchIDMapEntry(int instanceID)
{
    if (gIDToPointer == nullptr)
        return;
    // The map's end names the end of its bucket array, and a lookup starts at the bucket of the
    // id's hash masked by the (power of two) bucket count.
    const size_t buckets = gIDToPointer->bucket_count();
    if (buckets == 0)
        return;
    const auto* table = gIDToPointer->end().end - buckets;
    // The 1 asks for the cache line for writing, as before an insertion. This is only a hint for
    // the first bucket: after a collision the lookup goes on to others.
    __builtin_prefetch(table + (InstanceIDHashFunctor()(instanceID) & (buckets - 1)), 1);
}

// For callers that create several objects under one lock: between this and UnlockObjectCreation
// they pass kCreateObjectCallerHoldsLock to Produce or use RegisterInstanceIDNoLock.
void LockObjectCreation()
{
    gCreateObjectMutex.Lock();
}
void UnlockObjectCreation()
{
    gCreateObjectMutex.Unlock();
}

void Object::InsertObjectInMap(Object* obj)
{
    // insert() makes room for one more entry first; an id already present keeps its old entry.
    gIDToPointer->insert(std::make_pair(obj->m_InstanceID, obj));
}

void Object::AllocateAndAssignInstanceID(Object* obj)
{
    // Lowering the counter and inserting the object happen under one lock, so two threads cannot
    // get the same id. Generated ids are negative and even; positive ones belong to objects from
    // files.
    Mutex::AutoLock lock(gCreateObjectMutex);
    gLowestInstanceID -= 2;
    obj->SetInstanceIDAndClassID(gLowestInstanceID);
    InsertObjectInMap(obj);
}

void Object::DoneLoadingManagers()
{
    // Moves the counter down once, so that objects made before and after this call have ids in
    // separate ranges. At -412 it jumps to -10000 and the next id is -10002; at -12000 it stays.
    if (gLowestInstanceID >= -9999)
        gLowestInstanceID = -10000;
}

// Enters an object that already carries its id, such as one that Produce made in a mode that
// leaves it out of the map.
void Object::RegisterInstanceID(Object* obj)
{
    Mutex::AutoLock lock(gCreateObjectMutex);
    InsertObjectInMap(obj);
}

void Object::RegisterInstanceIDNoLock(Object* obj)
{
    // Sets the same id again for the sake of the class id, which this call writes into the
    // object's bits. No lock is taken here, so the caller must hold it or otherwise keep other
    // threads off the map.
    obj->SetInstanceIDAndClassID(obj->m_InstanceID);
    InsertObjectInMap(obj);
}

Object* Object::IDToPointerNoThreadCheck(int instanceID)
{
    if (gIDToPointer == nullptr)
        return nullptr;
    // Runs without the lock: an insertion on another thread may replace the bucket array during
    // the search. Threads other than the owner use IDToPointerThreadSafe.
    auto it = gIDToPointer->find(instanceID);
    return it == gIDToPointer->end() ? nullptr : it->second;
}

uint32_t GetIDMapRemovalCount()
{
    return gIDMapRemovals.load(std::memory_order_relaxed);
}

Object* Object::IDToPointerThreadSafe(int instanceID)
{
    Mutex::AutoLock lock(gCreateObjectMutex);
    return IDToPointerNoThreadCheck(instanceID);
}

void Object::CheckInstanceIDsLoaded(int* instanceIDs, int count)
{
    if (gIDToPointer == nullptr)
        return;
    // Overwrites in place: ids already loaded become 0 and those still to be loaded remain. With
    // only 8 loaded, {5, 8, 9} becomes {5, 0, 9}. The caller must keep the map from changing
    // meanwhile, as no lock is taken.
    for (int i = 0; i < count; ++i)
        if (gIDToPointer->find(instanceIDs[i]) != gIDToPointer->end())
            instanceIDs[i] = 0;
}

Object* ReadObjectFromPersistentManager(int instanceID)
{
    // Only positive ids come from files.
    if (instanceID <= 0 || gPersistentHooks == nullptr || gPersistentHooks->readObject == nullptr)
        return nullptr;
    return gPersistentHooks->readObject(instanceID);
}

Object* InstanceIDToObjectThreadSafe(int instanceID)
{
    if (Object::IsIDMapOwnerThread())
        return PPtr<Object>::FromInstanceID(instanceID).Resolve();
    // The lock taken for the lookup is released again before the hook below is called, so this
    // function does not hold it during a load.
    Object* obj = Object::IDToPointerThreadSafe(instanceID);
    // Id 0 stands for no object and ends here, before the hook is asked to read it.
    if (obj != nullptr || instanceID == 0)
        return obj;
    if (gPersistentHooks == nullptr || gPersistentHooks->readObjectThreaded == nullptr)
        return nullptr;
    return gPersistentHooks->readObjectThreaded(instanceID);
}

// Answers for loaded objects and for those the hook says can be loaded, without loading anything
// itself.
bool IsObjectAvailable(int instanceID)
{
    if (Object::IDToPointerNoThreadCheck(instanceID) != nullptr)
        return true;
    if (gPersistentHooks == nullptr || gPersistentHooks->isInstanceIDLoadable == nullptr)
        return false;
    return gPersistentHooks->isInstanceIDLoadable(instanceID);
}

// ---------------------------------------------------------------------------------------------
// Creation

Object* Object::Produce(int classID, int instanceID, MemLabelId label, ObjectCreationMode mode)
{
    RTTI* rtti = ClassIDToRTTI(classID);
    // Unknown classes and classes registered without a factory, such as Object itself, cannot be
    // made.
    if (rtti == nullptr || rtti->factory == nullptr)
        return nullptr;
    Object* obj = rtti->factory(label, mode);
    if (obj == nullptr)
        return nullptr;

    // A given id is entered in the map in two modes only, with the lock taken here or already held
    // by the caller. In any other mode the object has its id but cannot be found by it until
    // RegisterInstanceID or RegisterInstanceIDNoLock is called.
    if (instanceID != 0)
    {
        obj->SetInstanceIDAndClassID(instanceID);
        if (mode == kCreateObjectDefault)
        {
            Mutex::AutoLock lock(gCreateObjectMutex);
            InsertObjectInMap(obj);
        }
        else if (mode == kCreateObjectCallerHoldsLock)
            InsertObjectInMap(obj);
        return obj;
    }

    // Without a given id, the object gets the next generated one and enters the map in both
    // branches; they differ only in who takes the lock.
    if (mode == kCreateObjectCallerHoldsLock)
    {
        gLowestInstanceID -= 2;
        obj->SetInstanceIDAndClassID(gLowestInstanceID);
        InsertObjectInMap(obj);
    }
    else
        AllocateAndAssignInstanceID(obj);
    return obj;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void delete_object_internal_step1(Object* obj)
{
    if (obj->m_EventIndex != nullptr)
    {
        // Sent first, while the object still has its id and can be found in the map, so that
        // handlers can look it up. A handler may change the event list, so m_EventIndex is read
        // again afterwards.
        obj->InvokeEvent(kWillDestroyEvent);
        GetEventManager().RemoveAllEvents(obj->m_EventIndex);
        obj->m_EventIndex = nullptr;
    }
    if (gIDToPointer != nullptr)
        gIDToPointer->erase(obj->m_InstanceID);
    // Follows the erase. Code that keeps an object pointer next to GetIDMapRemovalCount can tell
    // from the new count that the pointer may be stale.
    gIDMapRemovals.fetch_add(1, std::memory_order_relaxed);
    obj->m_InstanceID = 0;
}

void* AllocateObjectMemory(size_t size, size_t align, MemLabelId label)
{
    // Kept blocks are aligned to 16 bytes only.
    if (align <= 16)
    {
        void* memory = malloc_kept_internal(size, label, __FILE__, __LINE__);
        if (memory == nullptr)
            throw std::bad_alloc();
        return memory;
    }
    // Rounded in the same way as in ReserveObjectMemory. FreeObjectMemory hands blocks from both
    // paths to free_kept_internal without telling it the alignment.
    return ::operator new(RoundKeptSize(size), label, true, static_cast<int>(align), __FILE__, __LINE__);
}

void ReserveObjectMemory(size_t size, MemLabelId label, int count)
{
    GetMemoryManager().ReserveKeptBlocks(RoundKeptSize(size), label, count);
}

void FreeObjectMemory(void* memory, MemLabelId label)
{
    free_kept_internal(memory, label);
}

void delete_object_internal_step2(Object* obj)
{
    // Read before the destructor runs, since the label lies in the object's bits and they are gone
    // afterwards.
    const MemLabelId label = obj->GetMemoryLabel();
    obj->~Object();
    // The object's address is freed as the block's address, so the Object part must lie at the
    // very start of a derived object.
    FreeObjectMemory(obj, label);
}

void delete_object_internal(Object* obj)
{
    if (obj == nullptr)
        return;
    // Step 1 needs a live object, for its handlers and its id; step 2 ends its life. Callers hold
    // the creation lock around both, because step 1 changes the map.
    delete_object_internal_step1(obj);
    delete_object_internal_step2(obj);
}

void UnloadObject(Object* obj)
{
    if (obj == nullptr)
        return;
    Mutex::AutoLock lock(gCreateObjectMutex);
    delete_object_internal(obj);
}

void DestroySingleObject(Object* obj)
{
    if (obj == nullptr)
        return;
    // The persistent side is told before destruction because step 1 sets the instance id to 0.
    // UnloadObject leaves this call out and only removes the object from memory.
    if (obj->IsPersistent() && gPersistentHooks != nullptr && gPersistentHooks->makeObjectUnpersistent != nullptr)
        gPersistentHooks->makeObjectUnpersistent(obj->GetInstanceID(), true);
    Mutex::AutoLock lock(gCreateObjectMutex);
    delete_object_internal(obj);
}

void DestroyWithoutLoadingButDontDestroyFromFile(int instanceID)
{
    if (gPersistentHooks != nullptr && gPersistentHooks->makeObjectUnpersistent != nullptr)
        gPersistentHooks->makeObjectUnpersistent(instanceID, false);
    // The hook above works from the id alone, so it is called even if the object is not loaded;
    // the lookup then gives null, which UnloadObject accepts.
    UnloadObject(Object::IDToPointerNoThreadCheck(instanceID));
}

void SetDisableImmediateDestruction(bool disable)
{
    // Only stored for callers to query; neither the destruction functions here nor the deferral
    // scopes look at it.
    gDisableImmediateDestruction = disable;
}
bool GetDisableImmediateDestruction()
{
    return gDisableImmediateDestruction;
}

namespace
{
struct DeferredDestruction
{
    // An id instead of a pointer, because the object may be destroyed in another way before the
    // queue runs.
    int instanceID;
    bool forceDestroy;
    DeferredDestroyFunction* destroy;
};
// Neither the depth nor the queue is locked, so scopes and the destructions they defer belong on a
// single thread.
int gDeferDestructionDepth = 0;
std::vector<DeferredDestruction> gDeferredDestructions;
} // namespace

DeferImmediateDestructionScope::DeferImmediateDestructionScope()
{
    ++gDeferDestructionDepth;
}

DeferImmediateDestructionScope::~DeferImmediateDestructionScope()
{
    // Only the outermost scope runs the queue: with two nested scopes, the inner end lowers the
    // depth from 2 to 1 and returns.
    if (--gDeferDestructionDepth != 0)
        return;
    // A destruction may queue more (its handlers run with no scope open, so they destroy at
    // once); the queue is taken whole before running it.
    std::vector<DeferredDestruction> queued;
    queued.swap(gDeferredDestructions);
    // Entries run in the order they were queued. Each id is looked up just before use, so an
    // object that an earlier entry destroyed, or that was queued twice, is skipped the second
    // time.
    for (const DeferredDestruction& d : queued)
        if (Object* object = Object::IDToPointer(d.instanceID))
            d.destroy(object, d.forceDestroy);
}

bool DeferImmediateDestruction(Object* object, bool forceDestroy, DeferredDestroyFunction* destroy)
{
    // False means nothing was queued and the caller must destroy the object itself; true means the
    // outermost scope's end will do it.
    if (gDeferDestructionDepth == 0 || object == nullptr)
        return false;
    gDeferredDestructions.push_back(DeferredDestruction{object->GetInstanceID(), forceDestroy, destroy});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Enumeration

namespace
{
// Counts the live objects of `classID` or a class derived from it and, when `out` is given,
// appends what `select` takes of each id-map entry, ordered by `less` when `sorted`.
template <class T, class Select, class Less>
int CollectDerivedObjects(int classID, std::vector<T>* out, bool sorted, Select select, Less less)
{
    if (gIDToPointer == nullptr)
        return 0;
    // Results are appended, and only the part from here on is sorted. If `out` already holds three
    // entries, they keep their places and sorting starts at index 3.
    const size_t start = out ? out->size() : 0;
    // Every object is an Object: asked for all, the objects themselves are not read (a walk over
    // many thousands would wait on a cache miss for each).
    const bool everyObject = classID == ClassID(Object);
    int count = 0;
    // Walks the live map without a lock: no object may be created or destroyed until the loop
    // ends, or the iterator may point into a replaced bucket array.
    for (const auto& entry : *gIDToPointer)
    {
        if (!everyObject && !Object::IsDerivedFromClassID(entry.second->GetClassID(), classID))
            continue;
        ++count;
        if (out != nullptr)
            out->push_back(select(entry));
    }
    if (out != nullptr && sorted)
        std::sort(out->begin() + start, out->end(), less);
    return count;
}
} // namespace

int Object::FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted)
{
    return CollectDerivedObjects(
        classID, out, sorted, [](const auto& entry) { return entry.first; }, std::less<int>());
}

// The unsorted order is that of the hash buckets and can change as the map grows. Sorting compares
// ids read from the objects, so it touches their memory even when all objects are asked for.
int Object::FindObjectsOfType(int classID, std::vector<Object*>* out, bool sorted)
{
    return CollectDerivedObjects(
        classID, out, sorted, [](const auto& entry) { return entry.second; },
        [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

// ---------------------------------------------------------------------------------------------
// Class registry

void Object::RegisterClass()
{
    // No class has the id -1, so this record's base is null, and that null ends each walk up the
    // base chain.
    RegisterClass(ClassID(Object), -1, "Object", sizeof(Object), nullptr, true);
}

void Object::RegisterClass(int classID, int superClassID, const std::string& name, int size, FactoryFunction* factory,
                           bool isAbstract)
{
    // Registration may come before the runtime's own initialization, so the maps are made on
    // demand.
    if (gClassMap == nullptr)
        BaseObjectManager::StaticInitialize();
    // The first registration stands and later ones for the same id are ignored, so existing record
    // pointers stay valid.
    if (gClassMap->find(classID) != gClassMap->end())
        return;
    RTTI* rtti = KESTO_NEW(RTTI, kMemBaseObject)();
    // The superclass must already be registered. Otherwise the base is null, and the class would
    // look like a root to the walks over base records.
    rtti->base = ClassIDToRTTI(superClassID);
    rtti->factory = factory;
    rtti->classID = classID;
    rtti->className = name;
    rtti->size = size;
    rtti->isAbstract = isAbstract;
    (*gClassMap)[classID] = rtti;
    // The name map's keys point into the records, which live as long as the map.
    gNameMap->insert(std::make_pair(rtti->className.c_str(), classID));
}

Object::RTTI* Object::ClassIDToRTTI(int classID)
{
    if (gClassMap == nullptr)
        return nullptr;
    auto it = gClassMap->find(classID);
    return it == gClassMap->end() ? nullptr : it->second;
}

const std::string& Object::ClassIDToString(int classID)
{
    RTTI* rtti = ClassIDToRTTI(classID);
    return rtti ? rtti->className : EmptyString();
}

int Object::StringToClassID(const char* name)
{
    if (gNameMap == nullptr || name == nullptr)
        return -1;
    auto it = gNameMap->find(name);
    return it == gNameMap->end() ? -1 : it->second;
}

int Object::StringToClassID(const std::string& name)
{
    return StringToClassID(name.c_str());
}

int Object::GetSuperClassID(int classID)
{
    RTTI* rtti = ClassIDToRTTI(classID);
    // Unknown classes and Object itself both give Object's id. A loop that climbs with this
    // function must therefore stop at Object, which is its own answer.
    if (rtti == nullptr || rtti->base == nullptr)
        return ClassID(Object);
    return rtti->base->classID;
}

void Object::FindAllDerivedClasses(int classID, std::vector<int>* out, bool onlyNonAbstract)
{
    if (gClassMap == nullptr || out == nullptr)
        return;
    for (const auto& entry : *gClassMap)
    {
        const RTTI* rtti = entry.second;
        if (onlyNonAbstract && rtti->isAbstract)
            continue;
        // Starts at the class itself, so a class counts as derived from itself. Matches are
        // appended to `out` in class-id order.
        for (const RTTI* r = rtti; r != nullptr; r = r->base)
        {
            if (r->classID == classID)
            {
                out->push_back(rtti->classID);
                break;
            }
        }
    }
}

static void RebuildDerivedFromBitMap()
{
    std::memset(gDerivedFromBits, 0, sizeof(gDerivedFromBits));
    Object::ms_MaxClassID = kLargestClassIDPlusOne;
    if (gClassMap == nullptr)
        return;
    for (const auto& k : *gClassMap)
    {
        // Ids outside 0 to 235 have no row or column in the table; writing them would set bits of
        // other classes or run past the array.
        if (k.first < 0 || k.first >= kLargestClassIDPlusOne)
            continue;
        for (const Object::RTTI* r = k.second; r != nullptr; r = r->base)
        {
            if (r->classID < 0 || r->classID >= kLargestClassIDPlusOne)
                continue;
            // One row of 236 bits per class, with a bit for each ancestor and for itself. Class 3
            // with ancestor 2 gives 3 * 236 + 2 = 710, which is bit 6 of word 11.
            const unsigned bit = static_cast<unsigned>(k.first) * kLargestClassIDPlusOne + r->classID;
            gDerivedFromBits[bit >> 6] |= uint64_t(1) << (bit & 63);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Registration callbacks

namespace
{
// One class's callbacks, each of which may be null. The table is indexed by class id, so unused
// ids leave entries of four nulls.
struct RegisterClassCallbackStruct
{
    void (*registerClass)();
    void (*initClass)();
    void (*postInitClass)();
    void (*cleanupClass)();
};
typedef std::vector<RegisterClassCallbackStruct, LabelAllocator<RegisterClassCallbackStruct, kMemBaseObjectId>>
    CallbackTable;
CallbackTable* gRegisterClassCallbacks = nullptr;

// Calls one kind of callback of every registered class, in class-id order. The table may not grow
// while it is walked: the callbacks only register classes.
void CallEachClassCallback(void (*RegisterClassCallbackStruct::*callback)())
{
    if (gRegisterClassCallbacks == nullptr)
        return;
    for (size_t i = 0; i < gRegisterClassCallbacks->size(); ++i)
        if (void (*call)() = (*gRegisterClassCallbacks)[i].*callback)
            call();
}
} // namespace

void RegisterInitializeClassCallback(int classID, void (*registerClass)(), void (*initClass)(), void (*postInitClass)(),
                                     void (*cleanupClass)())
{
    if (classID < 0)
        return;
    if (gRegisterClassCallbacks == nullptr)
        gRegisterClassCallbacks = KESTO_NEW(CallbackTable, kMemBaseObject)();
    // Grows to fit the id, so id 82 needs 83 entries. Growth moves the entries, which is why the
    // reference below is taken only afterwards.
    if (gRegisterClassCallbacks->size() < static_cast<size_t>(classID) + 1)
        gRegisterClassCallbacks->resize(classID + 1, RegisterClassCallbackStruct{});
    RegisterClassCallbackStruct& entry = (*gRegisterClassCallbacks)[classID];
    if (entry.registerClass || entry.initClass || entry.postInitClass || entry.cleanupClass)
    {
        char msg[128];
        std::snprintf(msg, sizeof(msg), "ClassID: %d is already registered. ClassID's have to be unique", classID);
        DebugStringToFile(msg, 0, "", __LINE__, 0x8011);
    }
    // A duplicate is logged but still replaces the earlier entry, unlike in RegisterClass, where
    // the first registration stays.
    entry = RegisterClassCallbackStruct{registerClass, initClass, postInitClass, cleanupClass};
}

void Object::InitializeAllClasses()
{
    CallEachClassCallback(&RegisterClassCallbackStruct::registerClass);
    // Must follow the whole registration pass, because the bits are worked out by walking the
    // finished base chains.
    RebuildDerivedFromBitMap();
}

void Object::CallInitializeClass()
{
    CallEachClassCallback(&RegisterClassCallbackStruct::initClass);
}

void Object::CallPostInitializeClass()
{
    // A pass of its own: run after CallInitializeClass, a callback here finds initClass done even
    // for classes with higher ids.
    CallEachClassCallback(&RegisterClassCallbackStruct::postInitClass);
}

void Object::CleanupAllClasses()
{
    if (gRegisterClassCallbacks != nullptr)
    {
        CallEachClassCallback(&RegisterClassCallbackStruct::cleanupClass);
        // Only the callback table goes here; the class records stay until
        // BaseObjectManager::StaticDestroy.
        KESTO_DELETE(gRegisterClassCallbacks, kMemBaseObject);
    }
    // The classes are gone: no object of theirs is made again to take the kept blocks.
    GetMemoryManager().FreeKeptBlocks();
}

// ---------------------------------------------------------------------------------------------
// Script-side equality

bool Scripting::IsValidObjectReference(ScriptingObject* wrapper)
{
    if (wrapper == nullptr)
        return false;
    if (gScriptingHooks == nullptr)
        return true;
    // The quick answer. A wrapper without a native pointer may still stand for an object that its
    // instance id leads to, which is tried next.
    if (gScriptingHooks->getCachedPtr(wrapper) != nullptr)
        return true;
    Object* obj = PPtr<Object>::FromInstanceID(gScriptingHooks->getInstanceID(wrapper)).Resolve();
    if (obj == nullptr)
        return false;
    // A script component is valid only through its native pointer.
    return obj->GetClassID() != ClassID(ZedaDurerurod);
}

bool Scripting::CompareBaseObjects(ScriptingObject* lhs, ScriptingObject* rhs)
{
    // Script equality treats a dead wrapper like null: dead equals null, two dead wrappers are
    // equal, and a dead one never equals a live one.
    const bool lhsDead = !IsValidObjectReference(lhs);
    if (rhs == nullptr)
        return lhsDead;
    const bool rhsDead = !IsValidObjectReference(rhs);
    if (lhsDead || rhsDead)
        return lhsDead && rhsDead;
    if (gScriptingHooks == nullptr)
        return lhs == rhs;
    // Live wrappers are compared by instance id, so two different wrappers with the same id count
    // as equal.
    return gScriptingHooks->getInstanceID(lhs) == gScriptingHooks->getInstanceID(rhs);
}
