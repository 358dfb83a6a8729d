#pragma once
// Collects objects that appear at once (a loaded scene or bundle, a cloned hierarchy, activated
// game objects) and awakens them in an order that lets each rely on what it depends on:
// managers, assets, rigid bodies, canvases, game objects and components, animators, terrain data,
// script behaviours.
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/dynamic_array.h"

class TypeTree;

class AwakeFromLoadQueue
{
public:
    enum
    {
        kManagersQueue = 0,
        kAssetQueue = 1,
        kRigidbodyQueue = 2,
        kCanvasQueue = 3,
        kGameObjectAndComponentQueue = 4,
        kAnimatorQueue = 5,
        kTerrainDataQueue = 6,
        kMonoBehaviourQueue = 7,
        kMaxQueues = 8
    };

    struct Item
    {
        Object* registerObjectPtr;
        int objectPPtr; // instance id, resolved again at awake time
        int classID;
    };
    // Under the queue's label: a queue of temporary memory (a cloned hierarchy's) takes its
    // arrays from the frame's stack.
    typedef dynamic_array<Item> ItemArray;

    // The execution order of a script behaviour's script; installed by the script component code.
    typedef int (*ScriptExecutionOrderFunction)(Object& behaviour);
    static void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);
    static ScriptExecutionOrderFunction GetScriptExecutionOrderFunction();
    static int GetScriptExecutionOrder(int instanceID);

    // A repair run on every queued object of a class (and its subclasses) before the first queue
    // wakes, for what earlier queues' awakes rely on: a transform's parent chain that loops back to
    // it is broken before a canvas or a rigid body walks the hierarchy. Installed by the class's
    // initialisation; a second call for the same class replaces the first, null removes it.
    typedef void (*PrepareFunction)(Object& object);
    static void SetPrepareFunction(int classID, PrepareFunction function);

    explicit AwakeFromLoadQueue(MemLabelId label);

    void Reserve(unsigned count);
    void Add(Object& object, TypeTree* typeTree = nullptr, bool didTypeTreeChange = false,
             AwakeFromLoadMode mode = kAwakeFromLoadInvalid);
    void RegisterObjectInstanceIDs();
    void AwakeFromLoad(AwakeFromLoadMode mode);
    void PersistentManagerAwakeFromLoad(AwakeFromLoadMode mode, void* callback = nullptr);
    void PersistentManagerAwakeFromLoad(int queueIndex, AwakeFromLoadMode mode, void* callback = nullptr);
    static void PersistentManagerAwakeSingleObject(Object& object, TypeTree* typeTree, AwakeFromLoadMode mode,
                                                   bool didTypeTreeChange, void* callback = nullptr);
    void ClearQueue(int queueIndex);
    void Clear();

    static int DetermineQueueIndex(int classID);
    const ItemArray& GetItemArray(int queueIndex) const { return m_ItemArrays[queueIndex]; }
    bool IsEmpty() const;

private:
    void AwakeItems(ItemArray& items, AwakeFromLoadMode mode);
    void PrepareItems();

    ItemArray m_ItemArrays[kMaxQueues];
};
