#pragma once
// Deleting many objects together under one object-creation lock and one array allocation.
#include <cstddef>
#include <cstdint>

class Object;

// Whether a committed batch's array is kept for the next batch (not in sanitizer builds, where
// every batch takes its own array and frees it at the commit, so a use after the commit is caught).
#if KESTO_SANITIZE
inline constexpr bool kBatchDeleteKeepsSpareArray = false;
#else
inline constexpr bool kBatchDeleteKeepsSpareArray = true;
#endif

struct BatchDelete
{
    uint64_t reservedObjectCount;
    uint64_t objectCount;
    Object** objects; // null entries are skipped
};

BatchDelete CreateBatchDelete(size_t count);
// Appends one object (made non-persistent first, as a single destroy does).
void AddToBatchDelete(BatchDelete& batch, Object* object);
// Deletes every object of the batch in order and gives its array back (kept for a later batch, or
// freed; always freed in sanitizer builds).
void CommitBatchDelete(BatchDelete& batch);
// Deletes `count` objects in their order under one object-creation lock, each named once (null
// entries are skipped); the array stays the caller's.
void DeleteDistinctObjects(Object* const* objects, size_t count);
// Deletes the live objects among the ids (ids that name nothing are skipped; nothing is loaded).
void BatchDeleteObjectInternal(const int* instanceIDs, int count);
void InitializeBatchDelete();
void CleanupBatchDelete();
