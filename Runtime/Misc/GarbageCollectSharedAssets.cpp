#include "Runtime/Misc/GarbageCollectSharedAssets.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BatchDeleteObjects.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const uint32_t kClassIDMask = (1u << 29) - 1;
const uint32_t kMarkedBit = 1u << 29;
const uint32_t kPersistentBit = 1u << 30;
// The ids of the unmarked entries are found through arrays indexed by id minus the smallest such
// id, one for the loaded objects' positive ids and one for the negative ids of objects made at run
// time, when the span of those ids is at most this or this many times their count; other ids go
// through a hash map. Run-time ids move on without end over a session, so a cap on the id itself
// would send a long session's every lookup through the hash map.
const size_t kDirectIndexLimit = 64000;
const size_t kDirectIndexSpanPerEntry = 8;

struct DirectIndex
{
    explicit DirectIndex(std::vector<uint32_t>& kept) : slots(kept) {}
    int64_t base = 0;
    std::vector<uint32_t>& slots; // entry index by id - base, UINT32_MAX for none; empty: not used

    // Room for the ids [smallest, largest] of `count` entries, when their span is small enough.
    bool Cover(int64_t smallest, int64_t largest, size_t count)
    {
        slots.clear();
        if (count == 0 ||
            static_cast<uint64_t>(largest - smallest) >= std::max(kDirectIndexLimit, kDirectIndexSpanPerEntry * count))
            return false;
        base = smallest;
        slots.assign(static_cast<size_t>(largest - smallest) + 1, UINT32_MAX);
        return true;
    }
    uint32_t* Find(int id)
    {
        const int64_t at = static_cast<int64_t>(id) - base;
        return at >= 0 && static_cast<uint64_t>(at) < slots.size() ? &slots[static_cast<size_t>(at)] : nullptr;
    }
};

// What the passes need of an object, read from it once: a collection of many objects is bound by
// the cache misses of touching them, so mapping and sweeping read the id from here.
struct ObjectState
{
    Object* object;
    uint32_t bits;
    int instanceID;
    int GetClassID() const { return static_cast<int>(bits & kClassIDMask); }
    bool IsMarked() const { return (bits & kMarkedBit) != 0; }
    bool IsPersistent() const { return (bits & kPersistentBit) != 0; }
};

// Classes whose references keep nothing alive: marked, never scanned.
bool IsLeafClass(int classID)
{
    switch (classID)
    {
        case 27:
        case 28:
        case 43:
        case 78:
        case 84:
        case 89:
        case 94:
        case 115:
        case 117:
        case 142:
        case 147:
        case 149:
        case 150:
        case 158:
        case 171: return true;
        default: return false;
    }
}

// The address order's arrays (see SortByAddress).
struct AddressOrderArrays
{
    std::vector<uint32_t> keys, scratchKeys;
    std::vector<uintptr_t> regions, inOrder;
    std::vector<uint32_t> ranks, starts;
};

// The collector's working arrays, kept from one collection to the next (tens of bytes an object).
// Made anew each time, the arrays of a large collection come from the system as fresh pages, and
// the faults of their first writes cost as much as a third of the collection's own work.
struct WorkingArrays
{
    std::vector<Object*> objects;
    AddressOrderArrays order;
    std::vector<ObjectState> entries;
    std::vector<uint32_t> workStack, positiveSlots, negativeSlots;
    std::vector<int> deferredMarks;

    void Clear()
    {
        objects.clear();
        entries.clear();
        workStack.clear();
        deferredMarks.clear();
    }
    // Gives back each array more than four times the size this collection needed, so that one
    // large collection does not hold its memory for the rest of the session.
    void Fit(size_t objectCount)
    {
        FitOne(objects, objectCount);
        FitOne(order.keys, objectCount);
        FitOne(order.scratchKeys, objectCount);
        FitOne(order.starts, objectCount);
        FitOne(entries, objectCount);
        FitOne(workStack, objectCount);
        FitOne(deferredMarks, objectCount);
        FitOne(positiveSlots, objectCount);
        FitOne(negativeSlots, objectCount);
    }
    template <class T> static void FitOne(std::vector<T>& array, size_t objectCount)
    {
        if (array.capacity() > 4 * objectCount + 1024)
            std::vector<T>().swap(array);
    }
};
WorkingArrays* s_KeptArrays = nullptr;
bool s_KeptArraysInUse = false;

// The kept arrays for the collection that starts, or the collection's own when one is already
// running (a script told of its unloading may start another).
class WorkingArraysScope
{
public:
    WorkingArraysScope()
    {
        if (s_KeptArraysInUse)
            return;
        if (s_KeptArrays == nullptr)
            s_KeptArrays = new WorkingArrays();
        s_KeptArraysInUse = true;
        m_Arrays = s_KeptArrays;
        m_Arrays->Clear();
    }
    ~WorkingArraysScope()
    {
        if (m_Arrays == s_KeptArrays)
            s_KeptArraysInUse = false;
    }
    WorkingArraysScope(const WorkingArraysScope&) = delete;
    WorkingArraysScope& operator=(const WorkingArraysScope&) = delete;
    WorkingArrays& Get() { return *m_Arrays; }

private:
    WorkingArrays m_Own;
    WorkingArrays* m_Arrays = &m_Own;
};

class GarbageCollectorState;

// The id function of the reference visit: marks every reference it is handed.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(GarbageCollectorState& state) : m_State(state) {}
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags) override;

private:
    GarbageCollectorState& m_State;
};

class GarbageCollectorState
{
public:
    explicit GarbageCollectorState(WorkingArrays& arrays)
        : m_Positive(arrays.positiveSlots), m_Negative(arrays.negativeSlots), m_Entries(arrays.entries),
          m_WorkStack(arrays.workStack), m_DeferredMarks(arrays.deferredMarks), m_Visitor(0x2002000, false),
          m_Functor(*this)
    {
        m_Visitor.SetGenerateIDFunctor(&m_Functor);
    }

    std::unordered_map<int, uint32_t> m_IndexMap;
    DirectIndex m_Positive, m_Negative;
    std::vector<ObjectState>& m_Entries;
    std::vector<uint32_t>& m_WorkStack;
    // The ids a root scanned while the entries are being made references, marked once the
    // mapping is made (while m_Deferring).
    std::vector<int>& m_DeferredMarks;
    bool m_Deferring = false;
    BraskLivenessState* m_ScriptWalk = nullptr;
    RemapPPtrTransfer m_Visitor;
    GenericSlowGarbageCollector m_Functor;

    void MarkEntry(uint32_t index)
    {
        ObjectState& entry = m_Entries[index];
        if (entry.IsMarked())
            return;
        entry.bits |= kMarkedBit;
        if (!IsLeafClass(entry.GetClassID()))
            m_WorkStack.push_back(index);
    }

    void Mark(int instanceID)
    {
        if (instanceID == 0)
            return;
        if (m_Deferring)
        {
            m_DeferredMarks.push_back(instanceID);
            return;
        }
        DirectIndex& range = instanceID > 0 ? m_Positive : m_Negative;
        if (!range.slots.empty())
        {
            const uint32_t* slot = range.Find(instanceID);
            if (slot != nullptr && *slot != UINT32_MAX)
                MarkEntry(*slot);
            if (slot != nullptr)
                return;
        }
        auto found = m_IndexMap.find(instanceID);
        if (found != m_IndexMap.end())
            MarkEntry(found->second);
    }

    void Scan(ObjectState& entry)
    {
        Object* object = entry.object;
        switch (entry.GetClassID())
        {
            case ClassID(GameObject):
            {
                GameObject& gameObject = *static_cast<GameObject*>(object);
                for (const auto& component : gameObject.GetComponentContainerInternal())
                    Mark(component.second.GetInstanceID());
                break;
            }
            case ClassID(Transform):
            {
                Transform& transform = *static_cast<Transform*>(object);
                Mark(transform.GetGameObjectInstanceID());
                for (auto& child : transform.GetChildrenInternal())
                    Mark(child.GetInstanceID());
                Mark(transform.GetParentPtrInternal().GetInstanceID());
                break;
            }
            case ClassID(MeshRenderer):
            {
                MeshRenderer& renderer = *static_cast<MeshRenderer*>(object);
                Mark(renderer.GetGameObjectInstanceID());
                for (int i = 0; i < renderer.GetMaterialCount(); i++)
                    Mark(renderer.GetMaterial(i).GetInstanceID());
                Mark(renderer.GetLightProbeAnchor().GetInstanceID());
                break;
            }
            case ClassID(MeshFilter):
            {
                MeshFilter& filter = *static_cast<MeshFilter*>(object);
                Mark(filter.GetGameObjectInstanceID());
                Mark(filter.GetSharedMesh().GetInstanceID());
                break;
            }
            case ClassID(BoxCollider):
            {
                Collider& collider = *static_cast<Collider*>(object);
                Mark(collider.GetGameObjectInstanceID());
                Mark(collider.GetMaterial().GetInstanceID());
                break;
            }
            case ClassID(MeshCollider):
            {
                MeshCollider& collider = *static_cast<MeshCollider*>(object);
                Mark(collider.GetGameObjectInstanceID());
                Mark(collider.GetMaterial().GetInstanceID());
                Mark(collider.GetSharedMesh().GetInstanceID());
                break;
            }
            case ClassID(ZedaDurerurod):
            {
                ZedaDurerurod& behaviour = *static_cast<ZedaDurerurod*>(object);
                Mark(behaviour.GetGameObjectInstanceID());
                Mark(behaviour.GetScript().GetInstanceID());
                if (m_ScriptWalk == nullptr)
                    break;
                if (ScriptingObject* instance = object->GetCachedScriptingObject())
                    scripting_liveness_calculation_from_root(instance, m_ScriptWalk);
                // A running coroutine's enumerator holds what its locals reference.
                CoroutineList& coroutines = behaviour.GetActiveCoroutines();
                for (ListNode<Coroutine>* node = coroutines.begin(); node != coroutines.end(); node = node->GetNext())
                    if (ScriptingObject* enumerator = static_cast<Coroutine*>(node)->m_CoroutineEnumerator)
                        scripting_liveness_calculation_from_root(enumerator, m_ScriptWalk);
                break;
            }
            default: object->VirtualRedirectTransfer(m_Visitor); break;
        }
    }

    void ScanUntilEmpty()
    {
        // The objects below the top are asked for a few scans ahead: the roots, pushed in memory
        // order, are most of the stack, and each scan would otherwise wait on its object's memory.
        const size_t kPrefetchDistance = 16;
        while (!m_WorkStack.empty())
        {
            if (m_WorkStack.size() > kPrefetchDistance)
                __builtin_prefetch(m_Entries[m_WorkStack[m_WorkStack.size() - 1 - kPrefetchDistance]].object);
            const uint32_t index = m_WorkStack.back();
            m_WorkStack.pop_back();
            Scan(m_Entries[index]);
        }
    }
};

SInt32 GenericSlowGarbageCollector::GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags)
{
    m_State.Mark(oldInstanceID);
    return oldInstanceID;
}

void ReportLiveScriptObjects(ScriptingObject** objects, int count, void* userData)
{
    GarbageCollectorState& state = *static_cast<GarbageCollectorState*>(userData);
    const ScriptingWrapperHooks* hooks = GetScriptingWrapperHooks();
    if (hooks == nullptr || hooks->getInstanceID == nullptr)
        return;
    for (int i = 0; i < count; i++)
        if (objects[i] != nullptr)
            state.Mark(hooks->getInstanceID(objects[i]));
}

// Puts the objects in memory order, in time linear in their count: the id map hands them out in
// its hash order, and walking many thousands of objects in that order waits on a cache and
// translation miss for nearly every one, where walking them by address lets the processor read
// ahead (and the deletion frees the blocks in the order they are handed out again). The span of
// the addresses says little of the memory in use (a heap's arenas lie terabytes apart), so an
// address is first told by the megabyte region it lies in: the regions in use are numbered in
// address order, and an object's key is its region's number and its offset in the region in
// steps of 16 bytes (objects start on 16 bytes, and no two in one step), four bytes that name
// the address whole. Two counting passes over the keys alone then place them, the key cut to
// about one block per object: by the step within the block, then by the block; the addresses
// are made again from the sorted keys. Moving the keys alone, and at half a pointer's size,
// halves what the passes scatter over arrays that at many thousands of objects lie past the
// second-level cache. Objects off 16 bytes, or in more regions than the key can number, are
// sorted by comparison instead.
void SortByAddress(std::vector<Object*>& objects, AddressOrderArrays& arrays)
{
    const size_t count = objects.size();
    if (count < 2)
        return;
    constexpr unsigned kRegionBits = 20;
    constexpr unsigned kStepBits = 4;
    constexpr unsigned kOffsetBits = kRegionBits - kStepBits;
    constexpr size_t kMaxRegions = size_t(1) << (32 - kOffsetBits);
    static_assert(sizeof(Object) > (1u << kStepBits), "two objects would start in one step");
    constexpr uintptr_t kEmptySlot = 0; // region numbers are kept plus one
    std::vector<uintptr_t>& regions = arrays.regions;
    std::vector<uint32_t>& ranks = arrays.ranks;
    regions.assign(64, kEmptySlot);
    size_t regionCount = 0;
    uintptr_t lowBits = 0;
    const auto slotOf = [&regions](uintptr_t region) {
        const size_t mask = regions.size() - 1;
        size_t slot = static_cast<size_t>((region * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (regions[slot] != kEmptySlot && regions[slot] != region + 1)
            slot = (slot + 1) & mask;
        return slot;
    };
    for (Object* object : objects)
    {
        lowBits |= reinterpret_cast<uintptr_t>(object);
        const uintptr_t region = reinterpret_cast<uintptr_t>(object) >> kRegionBits;
        const size_t slot = slotOf(region);
        if (regions[slot] != kEmptySlot)
            continue;
        regions[slot] = region + 1;
        if (2 * ++regionCount <= regions.size())
            continue;
        // More than half full: twice the slots, the regions placed again.
        std::vector<uintptr_t> old(2 * regions.size(), kEmptySlot);
        old.swap(regions);
        for (uintptr_t kept : old)
            if (kept != kEmptySlot)
                regions[slotOf(kept - 1)] = kept;
    }
    if ((lowBits & ((uintptr_t(1) << kStepBits) - 1)) != 0 || regionCount > kMaxRegions)
    {
        std::sort(objects.begin(), objects.end(), std::less<Object*>());
        return;
    }
    // Each region's rank in address order, by its slot.
    std::vector<uintptr_t>& inOrder = arrays.inOrder;
    inOrder.clear();
    for (uintptr_t kept : regions)
        if (kept != kEmptySlot)
            inOrder.push_back(kept);
    std::sort(inOrder.begin(), inOrder.end());
    ranks.assign(regions.size(), 0);
    for (size_t rank = 0; rank < inOrder.size(); rank++)
        ranks[slotOf(inOrder[rank] - 1)] = static_cast<uint32_t>(rank);

    // Keys, and the block size that makes about one block per object.
    std::vector<uint32_t>& keys = arrays.keys;
    keys.resize(count);
    const uintptr_t offsetMask = (uintptr_t(1) << kRegionBits) - 1;
    for (size_t i = 0; i < count; i++)
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(objects[i]);
        keys[i] =
            ranks[slotOf(at >> kRegionBits)] << kOffsetBits | static_cast<uint32_t>((at & offsetMask) >> kStepBits);
    }
    const uint64_t keySpan = static_cast<uint64_t>(regionCount) << kOffsetBits;
    unsigned shift = 0;
    while ((keySpan >> shift) > count)
        ++shift;
    // Two stable counting passes: by the step within the block, then by the block.
    const uint32_t innerMask = (uint32_t(1) << shift) - 1;
    std::vector<uint32_t>& starts = arrays.starts;
    const size_t blocks = static_cast<size_t>(keySpan >> shift) + 1;
    const size_t inner = static_cast<size_t>(innerMask) + 1;
    starts.assign(blocks + inner + 2, 0);
    uint32_t* const blockStarts = starts.data();
    uint32_t* const innerStarts = starts.data() + blocks + 1;
    for (uint32_t key : keys)
    {
        ++blockStarts[(key >> shift) + 1];
        ++innerStarts[(key & innerMask) + 1];
    }
    for (size_t block = 1; block <= blocks; block++)
        blockStarts[block] += blockStarts[block - 1];
    for (size_t step = 1; step <= inner; step++)
        innerStarts[step] += innerStarts[step - 1];
    std::vector<uint32_t>& scratchKeys = arrays.scratchKeys;
    scratchKeys.resize(count);
    for (uint32_t key : keys)
        scratchKeys[innerStarts[key & innerMask]++] = key;
    for (uint32_t key : scratchKeys)
        keys[blockStarts[key >> shift]++] = key;
    // The addresses again, from the region's number and the offset.
    for (size_t i = 0; i < count; i++)
    {
        const uint32_t key = keys[i];
        const uintptr_t region = inOrder[key >> kOffsetBits] - 1;
        objects[i] = reinterpret_cast<Object*>(region << kRegionBits |
                                               static_cast<uintptr_t>(key & ((1u << kOffsetBits) - 1)) << kStepBits);
    }
}

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool IsAttachedBehaviour(Object& object)
{
    return static_cast<Component&>(object).GetGameObjectPtr() != nullptr;
}
} // namespace

void ReleaseGarbageCollectorArrays()
{
    if (s_KeptArraysInUse)
        return;
    delete s_KeptArrays;
    s_KeptArrays = nullptr;
}

void GarbageCollectSharedAssets(bool includeScripts)
{
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point start = Clock::now();
    const int initialCount = Object::GetLoadedObjectCount();

    WorkingArraysScope arrays;
    GarbageCollectorState state(arrays.Get());

    // Entries and roots.
    std::vector<Object*>& objects = arrays.Get().objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    SortByAddress(objects, arrays.Get().order);
    state.m_Entries.reserve(objects.size());
    // Each object is asked for a few steps ahead (objects of one address order still lie apart).
    const size_t kPrefetchDistance = 48;
    constexpr size_t kPendingRoots = 24;
    uint32_t pending[kPendingRoots];
    size_t pendingCount = 0; // roots put in so far
    state.m_Deferring = true;
    for (size_t i = 0; i < objects.size(); i++)
    {
        if (i + kPrefetchDistance < objects.size())
            __builtin_prefetch(objects[i + kPrefetchDistance]);
        Object* object = objects[i];
        const int classID = object->GetClassID();
        const bool persistent = object->IsPersistent();
        // Scene game objects and transforms are reached through their components; never deleted here.
        if (!persistent && (classID == ClassID(GameObject) || classID == ClassID(Transform)))
            continue;
        bool root = false;
        if (!persistent && classID == ClassID(ZedaDurerurod))
            root = IsAttachedBehaviour(*object) || (object->GetHideFlags() & kDontSave) != 0;
        else if (!persistent && Object::IsDerivedFromClassID(classID, ClassID(Component)))
            root = true;
        else
            root = classID == ClassID(AssetBundle) || (object->GetHideFlags() & kDontSave) != 0;
        state.m_Entries.push_back(
            {object, static_cast<uint32_t>(classID) | (persistent ? kPersistentBit : 0u), object->GetInstanceID()});
        if (!root)
            continue;
        const uint32_t index = static_cast<uint32_t>(state.m_Entries.size() - 1);
        if (IsLeafClass(classID) || classID == ClassID(ZedaDurerurod))
        {
            // Script behaviours are scanned under the script walk, after the mapping.
            state.MarkEntry(index);
            continue;
        }
        // Scanned while its object is at hand (its first line was just read), its references kept
        // for after the mapping: the rest of its lines are asked for now and it is scanned a few
        // roots later, instead of read again from memory by the marking.
        state.m_Entries[index].bits |= kMarkedBit;
        const char* at = reinterpret_cast<const char*>(object);
        for (int line = 1; line < 5; line++)
            __builtin_prefetch(at + 64 * line);
        if (pendingCount >= kPendingRoots)
            state.Scan(state.m_Entries[pending[pendingCount % kPendingRoots]]);
        pending[pendingCount % kPendingRoots] = index;
        ++pendingCount;
    }
    for (size_t k = pendingCount > kPendingRoots ? pendingCount - kPendingRoots : 0; k < pendingCount; k++)
        state.Scan(state.m_Entries[pending[k % kPendingRoots]]);
    state.m_Deferring = false;
    const Clock::time_point liveObjectsFound = Clock::now();

    // Object mapping for the entries still unmarked.
    int64_t lowest[2] = {INT64_MAX, INT64_MAX}, highest[2] = {INT64_MIN, INT64_MIN};
    size_t counts[2] = {0, 0}; // [0] positive ids, [1] negative
    for (const ObjectState& entry : state.m_Entries)
    {
        if (entry.IsMarked())
            continue;
        const int side = entry.instanceID > 0 ? 0 : 1;
        lowest[side] = std::min<int64_t>(lowest[side], entry.instanceID);
        highest[side] = std::max<int64_t>(highest[side], entry.instanceID);
        ++counts[side];
    }
    const bool positiveDirect = state.m_Positive.Cover(lowest[0], highest[0], counts[0]);
    const bool negativeDirect = state.m_Negative.Cover(lowest[1], highest[1], counts[1]);
    state.m_IndexMap.reserve((positiveDirect ? 0 : counts[0]) + (negativeDirect ? 0 : counts[1]));
    for (size_t i = 0; i < state.m_Entries.size(); i++)
    {
        const ObjectState& entry = state.m_Entries[i];
        if (entry.IsMarked())
            continue;
        const int id = entry.instanceID;
        DirectIndex* range =
            id > 0 ? (positiveDirect ? &state.m_Positive : nullptr) : (negativeDirect ? &state.m_Negative : nullptr);
        if (uint32_t* slot = range != nullptr ? range->Find(id) : nullptr)
            *slot = static_cast<uint32_t>(i);
        else
            state.m_IndexMap[id] = static_cast<uint32_t>(i);
    }
    for (int id : state.m_DeferredMarks)
        state.Mark(id);
    const Clock::time_point mappingCreated = Clock::now();

    // Managers, then everything reachable (the script heap included).
    for (int slot = 0; slot < ManagerContext::kManagerCount; slot++)
        if (Object* manager = GetManagerPtrFromContext(slot))
            state.Mark(manager->GetInstanceID());

    const bool walkScripts = includeScripts && scripting_domain_get() != nullptr;
    ScriptingClass* baseClass = nullptr;
    if (walkScripts)
        if (ScriptingManager* manager = GetScriptingManager())
            baseClass = manager->ClassIDToScriptingClass(ClassID(Object));
    const int hint = static_cast<int>(std::min<size_t>(state.m_Entries.size() * 2 + 1, 1u << 30));
    if (walkScripts)
    {
        state.m_ScriptWalk = scripting_liveness_calculation_begin(baseClass, hint, &ReportLiveScriptObjects, &state);
        scripting_liveness_calculation_from_statics(state.m_ScriptWalk);
    }
    state.ScanUntilEmpty();
    // The walk may hold back reports until it ends; objects they mark are scanned under a new walk.
    while (state.m_ScriptWalk != nullptr)
    {
        scripting_liveness_calculation_end(state.m_ScriptWalk);
        state.m_ScriptWalk = nullptr;
        if (state.m_WorkStack.empty())
            break;
        state.m_ScriptWalk = scripting_liveness_calculation_begin(baseClass, hint, &ReportLiveScriptObjects, &state);
        state.ScanUntilEmpty();
    }
    const Clock::time_point marked = Clock::now();

    if (Object::GetLoadedObjectCount() != initialCount)
        ErrorString(
            "UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.");

    // Sweep.
    size_t unusedCount = 0;
    std::vector<int> unusedScriptObjects; // script objects attached to no game object
    for (const ObjectState& entry : state.m_Entries)
    {
        if (entry.IsMarked())
            continue;
        ++unusedCount;
        if (entry.GetClassID() == ClassID(ZedaDurerurod))
            unusedScriptObjects.push_back(entry.instanceID);
    }
    if (unusedScriptObjects.empty())
    {
        // Nothing ran since the objects were found: the entries' objects, each named once, are
        // deleted as they are, in memory order, without looking each id up again.
        objects.clear();
        for (const ObjectState& entry : state.m_Entries)
            if (!entry.IsMarked())
                objects.push_back(entry.object);
        DeleteDistinctObjects(objects.data(), objects.size());
    }
    else
    {
        // Their scripts are told before they go; the notifications may destroy objects themselves,
        // so the objects are found again by id after them.
        for (int id : unusedScriptObjects)
            if (Object* object = Object::IDToPointer(id))
                static_cast<ZedaDurerurod*>(object)->WillUnloadScriptableObject();
        std::vector<int> unused;
        unused.reserve(unusedCount);
        for (const ObjectState& entry : state.m_Entries)
            if (!entry.IsMarked())
                unused.push_back(entry.instanceID);
        BatchDeleteObjectInternal(unused.data(), static_cast<int>(unused.size()));
    }
    const Clock::time_point deleted = Clock::now();
    arrays.Get().Fit(static_cast<size_t>(initialCount));

    if (PersistentManager* pm = GetPersistentManagerPtr())
        pm->UnloadNonDirtyStreams();

    const int nowCount = Object::GetLoadedObjectCount();
    printf_console("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                   initialCount - nowCount, nowCount);
    printf_console("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                   "%f ms)\n\n",
                   Milliseconds(start, Clock::now()), Milliseconds(start, liveObjectsFound),
                   Milliseconds(liveObjectsFound, mappingCreated), Milliseconds(mappingCreated, marked),
                   Milliseconds(marked, deleted));
}
