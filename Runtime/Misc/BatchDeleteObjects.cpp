#include "Runtime/Misc/BatchDeleteObjects.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <mutex>
#include <cstdint>
#include <utility>

namespace
{
// The array of a committed batch, kept for the next batch it has room for: a view taken down and
// made again at every goal would otherwise take and free one each time. Arrays of up to
// kMaxSpareObjects entries are kept; one at a time, the larger. Sanitizer builds keep none
// (kBatchDeleteKeepsSpareArray).
constexpr uint64_t kMaxSpareObjects = 4096;
struct SpareArray
{
    std::mutex mutex;
    Object** objects = nullptr;
    uint64_t capacity = 0;
};
SpareArray& Spare()
{
    static SpareArray spare;
    return spare;
}

bool TakeSpare(BatchDelete& batch, size_t count)
{
    if (!kBatchDeleteKeepsSpareArray)
        return false;
    SpareArray& spare = Spare();
    std::lock_guard<std::mutex> lock(spare.mutex);
    if (spare.objects == nullptr || spare.capacity < count)
        return false;
    batch.objects = spare.objects;
    batch.reservedObjectCount = spare.capacity;
    spare.objects = nullptr;
    spare.capacity = 0;
    return true;
}

// Keeps the batch's array as the spare, or frees it (or the smaller spare it replaces).
void GiveBack(Object** objects, uint64_t capacity)
{
    if (kBatchDeleteKeepsSpareArray && capacity <= kMaxSpareObjects)
    {
        SpareArray& spare = Spare();
        std::lock_guard<std::mutex> lock(spare.mutex);
        if (spare.capacity < capacity)
        {
            std::swap(spare.objects, objects);
            std::swap(spare.capacity, capacity);
        }
    }
    if (objects != nullptr)
        KESTO_FREE(kMemGarbageCollector, objects);
}
} // namespace

BatchDelete CreateBatchDelete(size_t count)
{
    BatchDelete batch;
    batch.reservedObjectCount = count;
    batch.objectCount = 0;
    batch.objects = nullptr;
    if (count == 0 || TakeSpare(batch, count))
        return batch;
    batch.objects = static_cast<Object**>(KESTO_MALLOC_ALIGNED(kMemGarbageCollector, count * sizeof(Object*), 16));
    if (batch.objects == nullptr)
        batch.reservedObjectCount = 0;
    return batch;
}

void AddToBatchDelete(BatchDelete& batch, Object* object)
{
    // The counting pass sized the batch; never write past it.
    if (batch.objectCount >= batch.reservedObjectCount)
        return;
    if (object != nullptr && object->IsPersistent())
    {
        const PersistentManagerHooks* hooks = GetPersistentManagerHooks();
        if (hooks != nullptr && hooks->makeObjectUnpersistent != nullptr)
            hooks->makeObjectUnpersistent(object->GetInstanceID(), true);
    }
    batch.objects[batch.objectCount++] = object;
}

namespace
{
// Clears every entry naming an object an earlier entry names, in time linear in the count: an
// open-addressed set of the objects seen, twice the entries' size rounded up to a power of two,
// in the thread's temporary memory (a destruction on the main thread takes nothing of the heap).
void ClearRepeatedEntries(Object** objects, uint64_t count)
{
    size_t capacity = 16;
    while (capacity < 2 * count)
        capacity *= 2;
    dynamic_array<Object*> seen(kMemTempAlloc);
    seen.resize_initialized(capacity, nullptr);
    const size_t mask = capacity - 1;
    for (uint64_t i = 0; i < count; i++)
    {
        Object* object = objects[i];
        if (object == nullptr)
            continue;
        uint64_t h = reinterpret_cast<uintptr_t>(object);
        h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
        for (size_t slot = static_cast<size_t>(h ^ (h >> 29)) & mask;; slot = (slot + 1) & mask)
        {
            if (seen[slot] == nullptr)
            {
                seen[slot] = object;
                break;
            }
            if (seen[slot] == object)
            {
                objects[i] = nullptr;
                break;
            }
        }
    }
}
} // namespace

void DeleteDistinctObjects(Object* const* objects, size_t count)
{
    LockObjectCreation();
    // Each object is asked for some steps ahead of its deletion, and its entry in the id map (which
    // its removal reads) half as far ahead, by then with the object's id at hand.
    const size_t kObjectPrefetchDistance = 16, kMapPrefetchDistance = 8;
    for (size_t i = 0; i < count; i++)
    {
        if (i + kObjectPrefetchDistance < count && objects[i + kObjectPrefetchDistance] != nullptr)
            __builtin_prefetch(objects[i + kObjectPrefetchDistance]);
        if (i + kMapPrefetchDistance < count && objects[i + kMapPrefetchDistance] != nullptr)
            Object::PrefetchIDMapEntry(objects[i + kMapPrefetchDistance]->GetInstanceID());
        Object* object = objects[i];
        if (object == nullptr)
            continue;
        delete_object_internal_step1(object);
        delete_object_internal_step2(object);
    }
    UnlockObjectCreation();
}

void CommitBatchDelete(BatchDelete& batch)
{
    // An object collected twice (a loaded list naming one component in two entries) is deleted
    // once: its later entries are cleared.
    if (batch.objectCount > 1)
        ClearRepeatedEntries(batch.objects, batch.objectCount);
    DeleteDistinctObjects(batch.objects, static_cast<size_t>(batch.objectCount));
    if (batch.objects != nullptr)
        GiveBack(batch.objects, batch.reservedObjectCount);
    batch.objects = nullptr;
    batch.objectCount = 0;
    batch.reservedObjectCount = 0;
}

void BatchDeleteObjectInternal(const int* instanceIDs, int count)
{
    if (count <= 0)
        return;
    BatchDelete batch = CreateBatchDelete(static_cast<size_t>(count));
    if (batch.objects == nullptr)
        return;
    batch.objectCount = static_cast<uint64_t>(count);
    for (int i = 0; i < count; i++)
        batch.objects[i] = Object::IDToPointerNoThreadCheck(instanceIDs[i]);
    CommitBatchDelete(batch);
}

void InitializeBatchDelete() {}
void CleanupBatchDelete()
{
    SpareArray& spare = Spare();
    std::lock_guard<std::mutex> lock(spare.mutex);
    if (spare.objects != nullptr)
        KESTO_FREE(kMemGarbageCollector, spare.objects);
    spare.objects = nullptr;
    spare.capacity = 0;
}
