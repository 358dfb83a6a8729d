#include "Runtime/Misc/BatchDeleteObjects.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/BaseObject.h"

BatchDelete CreateBatchDelete(size_t count)
{
    BatchDelete batch;
    batch.reservedObjectCount = count;
    batch.objectCount = 0;
    batch.objects = count != 0
                        ? static_cast<Object**>(KESTO_MALLOC_ALIGNED(kMemGarbageCollector, count * sizeof(Object*), 16))
                        : nullptr;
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

void CommitBatchDelete(BatchDelete& batch)
{
    LockObjectCreation();
    for (uint64_t i = 0; i < batch.objectCount; i++)
    {
        Object* object = batch.objects[i];
        if (object == nullptr)
            continue;
        delete_object_internal_step1(object);
        delete_object_internal_step2(object);
    }
    UnlockObjectCreation();
    if (batch.objects != nullptr)
        KESTO_FREE(kMemGarbageCollector, batch.objects);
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
void CleanupBatchDelete() {}
