#include "Runtime/BaseClasses/EventManager.h"

#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// Pool geometry: 24-byte blocks carved from 4096-byte bubbles.
constexpr size_t kBlockSize = 24;
constexpr size_t kBubbleSize = 4096;
static_assert(sizeof(EventEntry) <= kBlockSize, "event entries must fit the pool's blocks");

EventManager* gEventManager = nullptr;

RegisterRuntimeInitializeAndCleanup s_EventManagerCallbacks(&EventManager::StaticInitialize,
                                                            &EventManager::StaticDestroy, 0);
} // namespace

struct EventManager::Bubble
{
    Bubble* next;
};

EventManager::EventManager() : m_Bubbles(nullptr), m_FreeList(nullptr), m_Allocated(0) {}

EventManager::~EventManager()
{
    while (m_Bubbles != nullptr)
    {
        Bubble* next = m_Bubbles->next;
        KESTO_FREE(kMemPoolAlloc, m_Bubbles);
        m_Bubbles = next;
    }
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

EventManager* GetEventManagerPtr() { return gEventManager; }

int EventManager::GetBubbleCount() const
{
    int n = 0;
    for (Bubble* b = m_Bubbles; b != nullptr; b = b->next)
        ++n;
    return n;
}

EventEntry* EventManager::AllocateEntry()
{
    if (m_FreeList == nullptr)
    {
        // The bubble's first block links the bubbles; the rest become free entries.
        char* mem = static_cast<char*>(KESTO_MALLOC(kMemPoolAlloc, kBubbleSize));
        Bubble* bubble = reinterpret_cast<Bubble*>(mem);
        bubble->next = m_Bubbles;
        m_Bubbles = bubble;
        for (size_t off = kBlockSize; off + kBlockSize <= kBubbleSize; off += kBlockSize)
        {
            EventEntry* e = reinterpret_cast<EventEntry*>(mem + off);
            e->next = m_FreeList;
            m_FreeList = e;
        }
    }
    EventEntry* e = m_FreeList;
    m_FreeList = e->next;
    ++m_Allocated;
    return e;
}

void EventManager::FreeEntry(EventEntry* entry)
{
    entry->next = m_FreeList;
    m_FreeList = entry;
    --m_Allocated;
}

EventEntry* EventManager::AddEvent(EventEntry* head, EventCallback callback, void* userData)
{
    EventEntry* e = AllocateEntry();
    e->userData = userData;
    e->callback = callback;
    e->next = head;
    return e;
}

EventEntry* EventManager::RemoveEvent(EventEntry* head, EventCallback callback, void* userData)
{
    EventEntry** link = &head;
    for (EventEntry* e = head; e != nullptr; e = e->next)
    {
        if (e->callback == callback && e->userData == userData)
        {
            *link = e->next;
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
        EventEntry* next = e->next;
        e->callback(e->userData, sender, eventId);
        e = next;
    }
}

void EventManager::RemoveAllEvents(EventEntry* head)
{
    while (head != nullptr)
    {
        EventEntry* next = head->next;
        FreeEntry(head);
        head = next;
    }
}
