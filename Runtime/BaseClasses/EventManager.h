#pragma once
// Per-object event subscriptions. Entries come from a fixed-size pool, not the general heap.
#include "Runtime/BaseClasses/BaseObject.h"

class MemoryPool;

struct EventEntry
{
    void* userData;
    EventEntry* next;
    EventCallback callback;
};

class EventManager
{
public:
    static void StaticInitialize();
    static void StaticDestroy();

    // Puts a new entry at the head of the list (subscribers run newest first).
    EventEntry* AddEvent(EventEntry* head, EventCallback callback, void* userData);
    // Removes the first entry with that callback and user data; answers the new head.
    EventEntry* RemoveEvent(EventEntry* head, EventCallback callback, void* userData);
    static bool HasEvent(const EventEntry* head, EventCallback callback, void* userData);
    // Calls every entry; each next pointer is read before its call, so a callback may remove itself.
    static void InvokeEvent(EventEntry* head, Object* sender, int eventId);
    // Returns all entries of a list to the pool.
    void RemoveAllEvents(EventEntry* head);

    // Entries handed out and not yet returned.
    int GetAllocatedEntryCount() const { return m_Allocated; }

    EventManager();
    ~EventManager();

private:
    EventEntry* AllocateEntry();
    void FreeEntry(EventEntry* entry);

    MemoryPool* m_Pool;
    int m_Allocated;
};

EventManager& GetEventManager();
EventManager* GetEventManagerPtr();
