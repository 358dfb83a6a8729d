/*
 * Keeps event subscriptions as singly linked lists whose heads belong to the callers, while one
 * shared manager owns the pool the entries come from. Adding and removing return the head, which
 * the caller must store, since either can change it. A list has to be given back through
 * RemoveAllEvents before its owner drops the head, or its entries stay allocated in the pool.
 */
#include "Runtime/BaseClasses/EventManager.h"

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// Pool geometry: 24-byte blocks carved from 4096-byte bubbles.
constexpr size_t kBlockSize = 24;
constexpr size_t kBubbleSize = 4096;
// A field added to EventEntry can break this limit; the block size must then grow with it.
static_assert(sizeof(EventEntry) <= kBlockSize, "event entries must fit the pool's blocks");

EventManager* gEventManager = nullptr;

RegisterRuntimeInitializeAndCleanup s_EventManagerCallbacks(&EventManager::StaticInitialize,
                                                            &EventManager::StaticDestroy, 0);
} // namespace

EventManager::EventManager()
    : m_Pool(KESTO_NEW(MemoryPool, kMemManager)(true, "EventManager", static_cast<int>(kBlockSize),
                                                static_cast<int>(kBubbleSize), kMemPoolAlloc)),
      m_Allocated(0)
{
}

EventManager::~EventManager()
{
    KESTO_DELETE(m_Pool, kMemManager);
}

void EventManager::StaticInitialize()
{
    if (gEventManager == nullptr)
        gEventManager = KESTO_NEW(EventManager, kMemManager)();
}

void EventManager::StaticDestroy()
{
    if (gEventManager != nullptr)
        KESTO_DELETE(gEventManager, kMemManager);
}

EventManager& GetEventManager()
{
    // Objects may subscribe before the start-up registry ran (tests, tools); create on demand.
    if (gEventManager == nullptr)
        EventManager::StaticInitialize();
    return *gEventManager;
}

EventManager* GetEventManagerPtr()
{
    return gEventManager;
}

EventEntry* EventManager::AllocateEntry()
{
    EventEntry* e = static_cast<EventEntry*>(m_Pool->Allocate());
    if (e != nullptr)
        ++m_Allocated;
    return e;
}

void EventManager::FreeEntry(EventEntry* entry)
{
    --m_Allocated;
    m_Pool->Deallocate(entry);
}

EventEntry* EventManager::AddEvent(EventEntry* head, EventCallback callback, void* userData)
{
    EventEntry* e = AllocateEntry();
    // Returning the old head keeps the caller's existing subscriptions reachable.
    if (e == nullptr)
        return head; // out of memory: reported by the memory manager; the subscription is dropped
    e->userData = userData;
    e->callback = callback;
    e->next = head;
    return e;
}

EventEntry* EventManager::RemoveEvent(EventEntry* head, EventCallback callback, void* userData)
{
    // Points at whichever pointer leads to the current entry, so removing the first needs no
    // special case. In A, B, C, removing B writes C into A's next; removing A writes B into head.
    EventEntry** link = &head;
    for (EventEntry* e = head; e != nullptr; e = e->next)
    {
        if (e->callback == callback && e->userData == userData)
        {
            *link = e->next;
            // The entry is already unlinked, and the loop must end here because its next pointer
            // may not be read once freed.
            FreeEntry(e);
            break;
        }
        link = &e->next;
    }
    return head;
}

bool EventManager::HasEvent(const EventEntry* head, EventCallback callback, void* userData)
{
    for (const EventEntry* e = head; e != nullptr; e = e->next)
        if (e->callback == callback && e->userData == userData)
            return true;
    return false;
}

void EventManager::InvokeEvent(EventEntry* head, Object* sender, int eventId)
{
    EventEntry* e = head;
    while (e != nullptr)
    {
        // The saved entry must still be in the list when the callback returns, as it is called
        // next.
        EventEntry* next = e->next;
        e->callback(e->userData, sender, eventId);
        e = next;
    }
}

void EventManager::RemoveAllEvents(EventEntry* head)
{
    while (head != nullptr)
    {
        // Read before the entry goes back to the pool, which may reuse its memory.
        EventEntry* next = head->next;
        FreeEntry(head);
        head = next;
    }
}
