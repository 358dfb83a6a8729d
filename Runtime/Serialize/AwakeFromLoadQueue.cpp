#include "Runtime/Serialize/AwakeFromLoadQueue.h"

#include <algorithm>
#include <vector>

namespace
{
AwakeFromLoadQueue::ScriptExecutionOrderFunction gScriptExecutionOrder = nullptr;

struct Preparation
{
    int classID;
    AwakeFromLoadQueue::PrepareFunction function;
};
// Installed while the classes initialise on the main thread, before anything loads.
std::vector<Preparation>& Preparations()
{
    static std::vector<Preparation> preparations;
    return preparations;
}

// Resolves an instance id at awake time (may read the object from its file).
Object* ResolveInstanceID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        object = ReadObjectFromPersistentManager(instanceID);
    return object;
}

bool SortItemByInstanceID(const AwakeFromLoadQueue::Item& a, const AwakeFromLoadQueue::Item& b)
{
    return a.objectPPtr < b.objectPPtr;
}

// Orders script behaviours by their scripts' execution order; of two with equal orders the one
// with the higher instance id comes first when `higherIDFirst`, else the lower.
void SortBehavioursByExecutionOrder(AwakeFromLoadQueue::ItemArray& items, bool higherIDFirst)
{
    if (items.size() < 2)
        return;
    // The keyed list is the thread's, kept with its room (a sort inside a sort, which an order
    // lookup would need to start, gets its own).
    thread_local std::vector<std::pair<int, AwakeFromLoadQueue::Item>> kept;
    thread_local bool inUse = false;
    std::vector<std::pair<int, AwakeFromLoadQueue::Item>> own;
    std::vector<std::pair<int, AwakeFromLoadQueue::Item>>& keyed = inUse ? own : kept;
    struct Use
    {
        bool& flag;
        bool was;
        ~Use() { flag = was; }
    } use{inUse, inUse};
    inUse = true;
    keyed.clear();
    keyed.reserve(items.size());
    for (const AwakeFromLoadQueue::Item& item : items)
        keyed.emplace_back(AwakeFromLoadQueue::GetScriptExecutionOrder(item.objectPPtr), item);
    std::sort(keyed.begin(), keyed.end(), [higherIDFirst](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return higherIDFirst ? a.second.objectPPtr > b.second.objectPPtr : a.second.objectPPtr < b.second.objectPPtr;
    });
    for (size_t i = 0; i < items.size(); i++)
        items[i] = keyed[i].second;
}
} // namespace

void AwakeFromLoadQueue::SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function)
{
    gScriptExecutionOrder = function;
}

AwakeFromLoadQueue::ScriptExecutionOrderFunction AwakeFromLoadQueue::GetScriptExecutionOrderFunction()
{
    return gScriptExecutionOrder;
}

int AwakeFromLoadQueue::GetScriptExecutionOrder(int instanceID)
{
    Object* object = ResolveInstanceID(instanceID);
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetClassID(), 114))
        return 0;
    return gScriptExecutionOrder ? gScriptExecutionOrder(*object) : 0;
}

void AwakeFromLoadQueue::SetPrepareFunction(int classID, PrepareFunction function)
{
    std::vector<Preparation>& preparations = Preparations();
    std::erase_if(preparations, [classID](const Preparation& p) { return p.classID == classID; });
    if (function != nullptr)
        preparations.push_back({classID, function});
}

void AwakeFromLoadQueue::PrepareItems()
{
    for (const Preparation& preparation : Preparations())
        for (ItemArray& items : m_ItemArrays)
            for (const Item& item : items)
                if (Object::IsDerivedFromClassID(item.classID, preparation.classID))
                    if (Object* object = Object::IDToPointer(item.objectPPtr))
                        preparation.function(*object);
}

AwakeFromLoadQueue::AwakeFromLoadQueue(MemLabelId label)
{
    for (ItemArray& items : m_ItemArrays)
        items.set_memory_label(label);
}

int AwakeFromLoadQueue::DetermineQueueIndex(int classID)
{
    if (classID == 95)
        return kAnimatorQueue;
    if (classID == 114)
        return kMonoBehaviourQueue;
    if (classID == 156)
        return kTerrainDataQueue;
    if (classID == 50 || classID == 54)
        return kRigidbodyQueue;
    if (classID == 1)
        return kGameObjectAndComponentQueue;
    if (classID == 223)
        return kCanvasQueue;
    if (Object::IsDerivedFromClassID(classID, 2))
        return kGameObjectAndComponentQueue;
    if (Object::IsDerivedFromClassID(classID, 9))
        return kManagersQueue;
    return kAssetQueue;
}

void AwakeFromLoadQueue::Reserve(unsigned count)
{
    for (ItemArray& items : m_ItemArrays)
        items.reserve(items.size() + count);
}

void AwakeFromLoadQueue::Add(Object& object, TypeTree*, bool, AwakeFromLoadMode)
{
    Item item;
    item.registerObjectPtr = &object;
    item.objectPPtr = object.GetInstanceID();
    item.classID = object.GetClassID();
    m_ItemArrays[DetermineQueueIndex(item.classID)].push_back(item);
}

void AwakeFromLoadQueue::RegisterObjectInstanceIDs()
{
    LockObjectCreation();
    for (ItemArray& items : m_ItemArrays)
        for (Item& item : items)
            Object::RegisterInstanceIDNoLock(item.registerObjectPtr);
    UnlockObjectCreation();
}

void AwakeFromLoadQueue::AwakeItems(ItemArray& items, AwakeFromLoadMode mode)
{
    // Objects are resolved by id at their awake, so one destroyed by an earlier awake is passed over.
    for (size_t i = 0; i < items.size(); i++)
    {
        Object* object = ResolveInstanceID(items[i].objectPPtr);
        if (object != nullptr)
            object->AwakeFromLoad(mode);
    }
}

void AwakeFromLoadQueue::AwakeFromLoad(AwakeFromLoadMode mode)
{
    PrepareItems();
    for (int q = 0; q < kMaxQueues; q++)
    {
        ItemArray& items = m_ItemArrays[q];
        if (q == kMonoBehaviourQueue)
            SortBehavioursByExecutionOrder(items, true);
        AwakeItems(items, mode);
    }
}

void AwakeFromLoadQueue::PersistentManagerAwakeFromLoad(AwakeFromLoadMode mode, void* callback)
{
    PrepareItems();
    for (int q = 0; q < kMaxQueues; q++)
        PersistentManagerAwakeFromLoad(q, mode, callback);
}

void AwakeFromLoadQueue::PersistentManagerAwakeFromLoad(int queueIndex, AwakeFromLoadMode mode, void*)
{
    ItemArray& items = m_ItemArrays[queueIndex];
    // A loaded scene's behaviours also wake in their scripts' execution order; equal orders keep
    // the file's ascending instance-id order.
    if (queueIndex == kMonoBehaviourQueue)
        SortBehavioursByExecutionOrder(items, false);
    else
        std::sort(items.begin(), items.end(), SortItemByInstanceID);
    AwakeItems(items, mode);
}

void AwakeFromLoadQueue::PersistentManagerAwakeSingleObject(Object& object, TypeTree*, AwakeFromLoadMode mode, bool,
                                                            void*)
{
    object.AwakeFromLoad(mode);
}

void AwakeFromLoadQueue::ClearQueue(int queueIndex)
{
    m_ItemArrays[queueIndex].clear();
}

void AwakeFromLoadQueue::Clear()
{
    for (int q = 0; q < kMaxQueues; q++)
        ClearQueue(q);
}

bool AwakeFromLoadQueue::IsEmpty() const
{
    for (const ItemArray& items : m_ItemArrays)
        if (!items.empty())
            return false;
    return true;
}
