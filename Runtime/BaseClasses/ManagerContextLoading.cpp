/*
 * Fills the manager context from serialized files, from objects already in memory or, failing
 * both, with newly created managers. At start-up a few early slots can be filled first, then
 * PlayerLoadGlobalManagers goes through the global slots and has ResetManagerContextFromLoaded
 * rebuild the context from the live objects. LoadManagers does the corresponding work for all
 * slots once a queue of loaded objects has been woken, and DestroyLevelManagers removes the level
 * managers again. All of it relies on the context's class ids having been looked up before; a slot
 * whose id is -1 cannot be filled here.
 */
#include "Runtime/BaseClasses/ManagerContextLoading.h"

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Slots loaded before graphics exist, in load order.
const int kEarlyManagerSlots[] = {ManagerContext::kPlayerSettings, ManagerContext::kInputManager,
                                  ManagerContext::kBuildSettings, ManagerContext::kGraphicsSettings,
                                  ManagerContext::kQualitySettings};

int SlotClassID(int slot)
{
    return GetManagerContext().m_ManagerClassIDs[slot];
}
} // namespace

// Adds to the map, for the file at the path, the instance id of each global manager, keyed by
// class id. Without a persistent manager or an open file the map stays as it was.
void ExtractGlobalManagers(const std::string& path, InstanceIDMap& managers)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
        return;
    std::vector<SInt32> pathIDs;
    std::vector<int> classIDs;
    // The lock spans both the walk over the file's object table and the conversion to instance
    // ids, so the ids belong to the table just read.
    persistent->Lock();
    if (SerializedFile* file = persistent->GetSerializedFileInternal(path))
    {
        for (const auto& entry : file->GetObjects())
        {
            if (Object::IsDerivedFromClassID(entry.second.classID, ClassID(GlobalGameManager)))
            {
                pathIDs.push_back(entry.first);
                classIDs.push_back(entry.second.classID);
            }
        }
    }
    // If a file lists two objects of one class, the later entry replaces the earlier one in the
    // map.
    for (size_t i = 0; i < pathIDs.size(); ++i)
        managers[classIDs[i]] = persistent->GetInstanceIDFromPathAndFileID(path, pathIDs[i]);
    persistent->Unlock();
}

// Finds only an exact class id, not a derived class. Null means either that the map has no such
// class or that its object could not be resolved.
Object* LoadManager(InstanceIDMap& managers, int classID)
{
    auto found = managers.find(classID);
    if (found == managers.end())
        return nullptr;
    return PPtr<Object>::FromInstanceID(found->second).Resolve();
}

Object* CreateGameManagerFromCode(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    // Reset runs before AwakeFromLoad so that the new manager wakes with its reset values, there
    // being no file data to read.
    manager->Reset();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->SetName(Object::ClassIDToString(classID).c_str());
    return manager;
}

// Returns an empty string on success and otherwise a message for the first slot that failed. If
// build settings fail, the message names slot #10 and i=2; slots 0 and 1 keep their managers,
// while 6 and 11 are not reached.
std::string PlayerLoadSettingsAndInput(const std::string& path)
{
    InstanceIDMap managers;
    ExtractGlobalManagers(path, managers);
    for (int i = 0; i < 5; ++i)
    {
        const int slot = kEarlyManagerSlots[i];
        const int classID = SlotClassID(slot);
        Object* manager = classID == -1 ? nullptr : LoadManager(managers, classID);
        SetManagerPtrInContext(slot, manager);
        if (manager == nullptr || !Object::IsDerivedFromClassID(manager->GetClassID(), classID))
        {
            // The manager must not stay in the slot when it has the wrong class.
            SetManagerPtrInContext(slot, nullptr);
            return Format("Could..... not preload global game manager #%i   i=%i", slot, i);
        }
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const char* path)
{
    InstanceIDMap managers;
    ExtractGlobalManagers(path != nullptr ? path : "", managers);
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = SlotClassID(slot);
        if (classID == -1)
        {
            SetManagerPtrInContext(slot, nullptr);
            continue;
        }
        Object* manager = LoadManager(managers, classID);
        if (manager == nullptr)
        {
            // Creation can also give null; the slot is then empty and the check after the loop
            // reports the class as missing.
            manager = CreateGameManagerFromCode(classID);
            printf_console("Loading manager failed, creating from code %d\n", classID);
        }
        SetManagerPtrInContext(slot, manager);
    }

    // This clears and refills every slot from the objects in memory, replacing what the loop
    // stored. An error returns early, so DoneLoadingManagers is reached only when each registered
    // global class has exactly one live manager.
    const std::string error = ResetManagerContextFromLoaded();
    if (!error.empty())
        return Format("PlayerLoadGlobalManagers: %s\n", error.c_str());
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->DoneLoadingManagers();
    return std::string();
}

std::string ResetManagerContextFromLoaded()
{
    std::vector<Object*> live;
    Object::FindObjectsOfType(ClassID(GameManager), &live);
    std::string error;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerPtrInContext(slot, nullptr);
        const int classID = SlotClassID(slot);
        if (classID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : live)
        {
            // Derived classes count too, so a manager and an instance of its subclass together
            // make two and leave the slot empty.
            if (Object::IsDerivedFromClassID(manager->GetClassID(), classID))
            {
                found = manager;
                ++count;
            }
        }
        // Only global slots (0 to 16) report a missing or duplicate manager; a level slot is
        // silently left null, since no level need be loaded yet.
        if (count == 1)
            SetManagerPtrInContext(slot, found);
        else if (slot < ManagerContext::kGlobalManagerCount)
        {
            error += count == 0 ? " Missing " : " Too many instances of ";
            error += Object::ClassIDToString(classID);
        }
    }
    return error;
}

void LoadManagers(AwakeFromLoadQueue& queue)
{
    // The queued objects are woken and the queue emptied before the scan, so the slots receive
    // managers that have already had their awake call.
    queue.PersistentManagerAwakeFromLoad(0, kDidLoadFromDisk, nullptr);
    queue.ClearQueue(0);

    std::vector<Object*> live;
    Object::FindObjectsOfType(ClassID(GameManager), &live);
    std::map<int, std::vector<Object*>> byClass;
    // Grouped by exact class, unlike the derived-class test in ResetManagerContextFromLoaded: a
    // subclass instance does not fill its base class's slot here.
    for (Object* manager : live)
        byClass[manager->GetClassID()].push_back(manager);

    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerPtrInContext(slot, nullptr);
        const int classID = SlotClassID(slot);
        if (classID == -1)
            continue;
        auto found = byClass.find(classID);
        if (found == byClass.end() || found->second.empty())
        {
            SetManagerPtrInContext(slot, CreateGameManagerFromCode(classID));
            continue;
        }
        // Duplicates are reported but not destroyed; they only stay out of the slot. With ids 40
        // and 12, the manager with id 12 is chosen.
        if (found->second.size() > 1)
            ErrorString("Multiple managers are loaded of type: " + Object::ClassIDToString(classID));
        // Of several duplicates the one with the lowest instance id (the first found) is kept.
        Object* chosen = found->second.front();
        for (Object* manager : found->second)
        {
            if (manager->GetInstanceID() < chosen->GetInstanceID())
                chosen = manager;
        }
        SetManagerPtrInContext(slot, chosen);
    }
}

// Appends without clearing the array. It goes by what the slots hold, so a level manager that no
// slot points to is not collected.
void CollectLevelGameManagers(dynamic_array<int>& instanceIDs)
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager != nullptr && Object::IsDerivedFromClassID(manager->GetClassID(), ClassID(LevelGameManager)))
            instanceIDs.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers()
{
    // Ids are gathered first and each is looked up again just before destruction, so a manager
    // that has already gone by then is skipped instead of being reached through an old pointer.
    dynamic_array<int> instanceIDs(kMemTempAlloc);
    CollectLevelGameManagers(instanceIDs);
    for (int instanceID : instanceIDs)
    {
        if (Object* manager = Object::IDToPointer(instanceID))
            DestroySingleObject(manager);
    }
}
