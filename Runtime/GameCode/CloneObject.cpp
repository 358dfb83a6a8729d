/*
 * Cloning runs in passes that share one TempRemapTable of source id to clone id. First
 * CollectAndProduceClonedIsland makes blank clones, links them and sorts the table.
 * CloneObjectImpl then streams each original through an in-memory block list into its clone and
 * remaps the clone's references through the table. Naming and placing come next, and
 * AwakeAndActivateClonedObjects goes last, so awakening sees finished objects. Table lookups are
 * binary searches, so pairs appended unsorted cannot be looked up until Sort has run.
 */
#include "Runtime/GameCode/CloneObject.h"

#include <algorithm>

#include "Runtime/BaseClasses/ComponentRoom.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
enum
{
    // Given alike to the writer, the reader and the remap, so all three transfers of one object
    // run under the same flag.
    kCloningFlag = 0x4000,
    kRectTransformClassID = 224
};

bool LessSource(const TempRemapTable::value_type& pair, SInt32 sourceID)
{
    return pair.first < sourceID;
}

// A component stands for the game object it sits on. Null, for any other object or a component
// without a game object, makes the island a single object.
GameObject* GameObjectOf(Object& object)
{
    if (object.IsDerivedFrom<GameObject>())
        return static_cast<GameObject*>(&object);
    if (object.IsDerivedFrom<Component>())
        return static_cast<Component&>(object).GetGameObjectPtr();
    return nullptr;
}

// The clone's name is its original's followed by "(Clone)"; a game object's copies share that
// name with one another.
void AppendCloneSuffix(Object& clone, Object& source)
{
    GameObject* copy = GameObjectOf(clone);
    GameObject* original = GameObjectOf(source);
    // CloneObjectImpl has already given the copy its original's name, so game objects normally
    // take this path and no new string is built here. For a component this renames the game object
    // that owns it.
    if (copy != nullptr && original != nullptr && copy->GetNameString() == original->GetNameString())
    {
        copy->ShareName(original->GetCopyName());
        return;
    }
    std::string name = clone.GetName();
    name += "(Clone)";
    clone.SetName(name.c_str());
}
} // namespace

// Keeps the table sorted at the cost of shifting the pairs behind the new one, which suits the
// single-object island; hierarchies append and sort once.
bool TempRemapTable::insert(SInt32 sourceID, SInt32 cloneID)
{
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID, LessSource);
    if (it != m_Pairs.end() && it->first == sourceID)
        return false;
    m_Pairs.insert(it, value_type(sourceID, cloneID));
    return true;
}

void TempRemapTable::Sort()
{
    const auto less = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    // Ids handed out in descending order give a table in strictly descending order, whose reverse
    // is sorted and holds no duplicate key.
    if (std::adjacent_find(m_Pairs.begin(), m_Pairs.end(), [](const value_type& a, const value_type& b) {
            // The test is "not greater", so equal neighbours also count as a break and go on to
            // the path that removes duplicates. Keys -10, -12, -14 have no break and are merely
            // reversed; an empty table or a single pair passes too.
            return a.first <= b.first;
        }) == m_Pairs.end())
    {
        std::reverse(m_Pairs.begin(), m_Pairs.end());
        return;
    }
    // Otherwise a stable sort, so that the first of duplicate keys stays. std::stable_sort asks
    // for a buffer on the heap; the tables of most islands are small enough for a stable sort by
    // insertion.
    if (m_Pairs.size() <= kInsertionSortSize)
    {
        // Only strictly greater keys are shifted, so equal keys keep the order they were appended
        // in, as the stable sort below does for larger tables.
        for (size_t i = 1; i < m_Pairs.size(); ++i)
        {
            const value_type pair = m_Pairs[i];
            size_t j = i;
            for (; j > 0 && less(pair, m_Pairs[j - 1]); --j)
                m_Pairs[j] = m_Pairs[j - 1];
            m_Pairs[j] = pair;
        }
    }
    else
        std::stable_sort(m_Pairs.begin(), m_Pairs.end(), less);
    // Equal keys are neighbours now, and unique keeps the first of each run.
    m_Pairs.erase(std::unique(m_Pairs.begin(), m_Pairs.end(),
                              [](const value_type& a, const value_type& b) { return a.first == b.first; }),
                  m_Pairs.end());
}

SInt32 TempRemapTable::find(SInt32 sourceID) const
{
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID, LessSource);
    return it != m_Pairs.end() && it->first == sourceID ? it->second : 0;
}

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label) : m_LockCount(0), m_Label(label), m_FileLength(0)
{
    // Room for 256 block pointers, which covers 64 KiB of stream before the pointer list has to
    // grow. The blocks themselves are allocated on demand.
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

// Sets the exact number of blocks, freeing from the back or allocating at the end. Blocks that
// stay are never moved, so growing leaves pointers handed out by LockCacheBlock valid even when
// the pointer list is reallocated.
void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        free_alloc_internal(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    // Blocks are usually asked for one more at a time; doubling the capacity avoids reallocating
    // the pointer list for each of them.
    if (m_Blocks.capacity() < count)
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
    {
        UInt8* block = static_cast<UInt8*>(malloc_internal(kBlockSize, 16, m_Label, 0, "", 0));
        m_Blocks.push_back(block);
    }
}

// Makes the block exist before handing out its range, so writing past the current end extends the
// stream. A negative index is taken as block 0.
void BlockMemoryCacheWriter::LockCacheBlock(int block, UInt8** begin, UInt8** end)
{
    const size_t index = block < 0 ? 0 : static_cast<size_t>(block);
    if (m_Blocks.size() < index + 1)
        ResizeBlocks(index + 1);
    *begin = m_Blocks[index];
    *end = *begin != nullptr ? *begin + kBlockSize : nullptr;
    ++m_LockCount;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(int)
{
    --m_LockCount;
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t size)
{
    m_FileLength = size;
    // Keeps one block more than the full ones: 600 bytes keep 600 / 256 + 1 = 3 blocks, and 512
    // bytes also keep 3, the last unused. An empty stream still keeps one, so GetBlocks does not
    // return null afterwards.
    ResizeBlocks(size / kBlockSize + 1);
    return true;
}

SInt32 RemapFunctorTempRemapTable::GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags)
{
    // Zero from find means the reference leaves the island, so the old id is answered and the
    // reference stays as it was.
    const SInt32 cloneID = m_Map.find(oldInstanceID);
    return cloneID != 0 ? cloneID : oldInstanceID;
}

Object* ProduceClone(Object& source)
{
    Object* clone = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    // A script component takes over the source's script binding before any data is copied, so
    // the copy reads the script fields into an instance of the same class.
    if (clone != nullptr && Object::IsDerivedFromClassID(clone->GetClassID(), ClassID(Behaviour)))
        static_cast<Behaviour*>(clone)->PrepareCloneOf(static_cast<Behaviour&>(source));
    return clone;
}

// Works depth first: the game object and its components, then each child with its own subtree. The
// links are written straight into the containers and pointers of the new objects, which hold no
// copied data yet.
Transform* CollectAndProduceGameObjectHierarchy(GameObject& source, Transform* sourceTransform, TempRemapTable* map)
{
    GameObject* clone =
        static_cast<GameObject*>(Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefault));
    // Ids are handed out in descending order, so sorted insertion would shift the whole table
    // for nearly every object; the island is sorted once when it is complete.
    map->push_back_unsorted(source.GetInstanceID(), clone->GetInstanceID());

    GameObject::Container& components = clone->GetComponentContainerInternal();
    const int count = source.GetComponentCount();
    ReserveComponentRoom(components, static_cast<size_t>(count));
    // Every slot starts with a null pointer, so a component that is skipped below leaves an entry
    // with id 0, which the erase after the loop recognises. The order of the source's components
    // is kept.
    components.resize_initialized(count, GameObject::ComponentPair(0, ImmediatePtr<Component>()));
    for (int i = 0; i < count; ++i)
    {
        Component* component = source.GetComponentPtrAtIndex(i);
        if (component == nullptr)
            continue;
        Component* componentClone = static_cast<Component*>(ProduceClone(*component));
        if (componentClone == nullptr)
            continue;
        components[i] =
            GameObject::ComponentPair(source.GetComponentClassIDAtIndex(i), ImmediatePtr<Component>(componentClone));
        componentClone->GetGameObjectPtrInternal() = ImmediatePtr<GameObject>(clone);
        map->push_back_unsorted(component->GetInstanceID(), componentClone->GetInstanceID());
    }
    // Components whose copy could not be made leave no holes behind, as children do below.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const GameObject::ComponentPair& p) { return p.second.GetInstanceID() == 0; }),
                     components.end());
    // The list was written after it was taken for writing: what is kept of it (the classes a send
    // looks at) is taken anew.
    GameObject::NoteComponentListsChanged();

    if (sourceTransform == nullptr)
        return nullptr;
    // The transform was produced by the component loop above and is found through the list filled
    // there, so children can only be handled after it.
    Transform* transformClone = clone->GetTransformPtr();
    if (transformClone == nullptr)
        return nullptr;
    Transform::TransformComList& children = transformClone->GetChildrenInternal();
    const int childCount = sourceTransform->GetChildrenCount();
    children.resize_initialized(childCount, ImmediatePtr<Transform>());
    for (int i = 0; i < childCount; ++i)
    {
        Transform* child = sourceTransform->GetChildPtr(i);
        GameObject* childGameObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childGameObject == nullptr)
            continue;
        Transform* childClone = CollectAndProduceGameObjectHierarchy(*childGameObject, child, map);
        if (childClone == nullptr)
            continue;
        // Parent and child are linked in both directions here; the recursive call could not set
        // the parent because it does not know it.
        childClone->GetParentPtrInternal() = ImmediatePtr<Transform>(transformClone);
        children[i] = ImmediatePtr<Transform>(childClone);
    }
    // Likewise children whose copy could not be made.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const ImmediatePtr<Transform>& p) { return p.GetInstanceID() == 0; }),
                   children.end());
    return transformClone;
}

void CollectAndProduceClonedIsland(Object& source, TempRemapTable* map)
{
    map->reserve(64);
    // Cloning a component copies its whole game object with all descendants; the caller later
    // picks the component's clone out of the table.
    GameObject* root = GameObjectOf(source);
    if (root != nullptr)
    {
        CollectAndProduceGameObjectHierarchy(*root, root->GetTransformPtr(), map);
        map->Sort();
        return;
    }
    Object* clone = ProduceClone(source);
    if (clone != nullptr)
        map->insert(source.GetInstanceID(), clone->GetInstanceID());
}

Object* CloneObjectImpl(Object* source, TempRemapTable& map)
{
    if (source == nullptr)
        return nullptr;
    CollectAndProduceClonedIsland(*source, &map);

    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(map);
    RemapPPtrTransfer remap(kCloningFlag, true);
    remap.SetGenerateIDFunctor(&functor);

    // Starts only when every clone of the island exists, so a reference to an object that comes
    // later in the table can already be remapped.
    for (const TempRemapTable::value_type& pair : map)
    {
        Object* original = Object::IDToPointer(pair.first);
        Object* clone = Object::IDToPointer(pair.second);
        if (original == nullptr || clone == nullptr)
            continue;
        // A copy's name shares its original's storage: reading the same name keeps it.
        if (original->IsDerivedFrom<GameObject>() && clone->IsDerivedFrom<GameObject>())
            static_cast<GameObject*>(clone)->ShareName(static_cast<GameObject*>(original)->GetNameString());

        StreamedBinaryWrite<false> write;
        CachedWriter& writer = write.Init(kCloningFlag, BuildTargetSelection::NoTarget());
        writer.InitWrite(blocks);
        original->VirtualRedirectTransfer(write);
        writer.CompleteWriting();

        // The length is valid only after CompleteWriting. The reader is bounded by it because the
        // last block can hold stale bytes of an earlier object: with 600 bytes, just 88 of the
        // third block belong to this one.
        const size_t length = blocks.GetFileLength();
        MemoryCacherReadBlocks memory(blocks.GetBlocks(), length, BlockMemoryCacheWriter::kBlockSize);
        StreamedBinaryRead<false> read;
        CachedReader& reader = read.Init(kCloningFlag);
        reader.InitRead(memory, 0, length, kMemDefault);
        clone->VirtualRedirectTransfer(read);
        reader.End();

        // Must follow the read, which brings in the original's references; remapping earlier would
        // be overwritten by them.
        clone->VirtualRedirectTransfer(remap);
    }

    // The source's own clone can be absent although others of the island were made; the result is
    // then null while the map still holds those others.
    const SInt32 cloneID = map.find(source->GetInstanceID());
    return cloneID != 0 ? Object::IDToPointer(cloneID) : nullptr;
}

void AwakeAndActivateClonedObjects(const TempRemapTable& map)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(static_cast<unsigned>(map.size()));
    // All clones are queued before any is awoken, so the island awakens as one batch. Ids that no
    // longer lead to an object are passed over.
    for (const TempRemapTable::value_type& pair : map)
    {
        Object* clone = Object::IDToPointer(pair.second);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queue.Add(*clone);
    }
    queue.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

Object* CloneObject(Object& source)
{
    TempRemapTable map;
    Object* clone = CloneObjectImpl(&source, map);
    if (clone != nullptr)
        AppendCloneSuffix(*clone, source);
    // Runs even when clone is null, because the map may hold other clones of the island that still
    // have to be awoken.
    AwakeAndActivateClonedObjects(map);
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation, TempRemapTable& map)
{
    Object* clone = CloneObjectImpl(&source, map);
    if (clone == nullptr)
        return nullptr;

    // The transform is reachable before awakening because the hierarchy was linked when it was
    // produced. An object that is neither a component nor a game object has none, and position and
    // rotation are then ignored.
    Transform* transform = nullptr;
    if (clone->IsDerivedFrom<Component>())
    {
        GameObject* go = static_cast<Component*>(clone)->GetGameObjectPtr();
        transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    }
    else if (clone->IsDerivedFrom<GameObject>())
        transform = static_cast<GameObject*>(clone)->GetTransformPtr();

    AppendCloneSuffix(*clone, source);
    if (transform != nullptr)
    {
        // A transform of this class is awoken before it is placed; all others are placed first and
        // awoken later with the queue.
        if (transform->GetClassID() == kRectTransformClassID)
            transform->AwakeFromLoad(kDefaultAwakeFromLoad);
        transform->SetPosition(position);
        transform->SetRotationSafe(rotation);
    }
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable map;
    Object* clone = InstantiateObject(source, position, rotation, map);
    // Awakening comes after placement, so code run by it finds the clone at its requested position
    // and rotation.
    AwakeAndActivateClonedObjects(map);
    return clone;
}
