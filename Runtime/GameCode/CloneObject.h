#pragma once
// Copies of objects and whole game-object hierarchies. The island of a copy is the source's
// game object with all its components and all descendants (or the object alone when it belongs
// to no game object). Every object of the island gets a fresh clone of its class; the data is
// copied through the streamed binary encoding with the cloning flag, and references between
// objects of the island are pointed at the copies, while references leaving it stay unchanged.
#include <cstddef>
#include <utility>
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"

class Object;
class GameObject;
class Transform;
class Vector3f;
class Quaternionf;

// Source instance id -> clone instance id, ordered by source id, unique keys. A table lives while
// one island is copied and awoken: its pairs are temporary memory.
class TempRemapTable
{
public:
    typedef std::pair<SInt32, SInt32> value_type;
    typedef std::vector<value_type, stl_allocator<value_type, kMemTempAllocId>> Pairs;
    typedef Pairs::const_iterator const_iterator;

    void reserve(size_t count) { m_Pairs.reserve(count); }
    // False (and no change) when the source id is already present.
    bool insert(SInt32 sourceID, SInt32 cloneID);
    // Appends without keeping the order; Sort() restores it (the later of duplicate keys is dropped).
    void push_back_unsorted(SInt32 sourceID, SInt32 cloneID) { m_Pairs.push_back(value_type(sourceID, cloneID)); }
    void Sort();
    // The clone id of sourceID, or 0 when it is not in the table.
    SInt32 find(SInt32 sourceID) const;
    size_t size() const { return m_Pairs.size(); }
    bool empty() const { return m_Pairs.empty(); }
    const_iterator begin() const { return m_Pairs.begin(); }
    const_iterator end() const { return m_Pairs.end(); }

private:
    enum
    {
        kInsertionSortSize = 64
    };
    Pairs m_Pairs;
};

// The in-memory stream the cloning writes each object into: a list of 256-byte blocks that is
// reused from one object to the next and trimmed to the written length after each one.
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    enum
    {
        kBlockSize = 256
    };
    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(int block, UInt8** begin, UInt8** end) override;
    void UnlockCacheBlock(int block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return m_FileLength; }

    UInt8** GetBlocks() { return m_Blocks.empty() ? nullptr : m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    void ResizeBlocks(size_t count);

    std::vector<UInt8*, stl_allocator<UInt8*, kMemTempAllocId>> m_Blocks;
    int m_LockCount;
    MemLabelId m_Label;
    size_t m_FileLength;
};

// Answers the clone id for references to objects of the island; all others stay as they are.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& map) : m_Map(map) {}
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override;

private:
    const TempRemapTable& m_Map;
};

// The clone of source (named "<name>(Clone)"), awoken and activated with the rest of its island.
Object* CloneObject(Object& source);
// A clone placed at position and rotation, awoken with its island.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
// The same, leaving the clones of map unawoken for the caller (AwakeAndActivateClonedObjects).
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation, TempRemapTable& map);

// Produces and copies the island of source; returns the clone of source (not yet awoken).
Object* CloneObjectImpl(Object* source, TempRemapTable& map);
// Clears the clones' hide flags and awakens them as created at run time.
void AwakeAndActivateClonedObjects(const TempRemapTable& map);

// A new object of source's class; null when it cannot be produced.
Object* ProduceClone(Object& source);
void CollectAndProduceClonedIsland(Object& source, TempRemapTable* map);
// Produces the copy of a game object, its components and its descendants, linked together;
// returns the copy's transform (null when the source has none). The pairs are appended
// unsorted: the caller sorts the map afterwards.
Transform* CollectAndProduceGameObjectHierarchy(GameObject& source, Transform* sourceTransform, TempRemapTable* map);
