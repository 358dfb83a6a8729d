/*
 * Outside sanitizer builds, routes each labelled request to the allocator mapped to its label and
 * finds the owner again when memory is freed. Before the main thread's allocators are built, and
 * after they are torn down, the fallback heap serves the requests. Temporary memory comes from the
 * calling thread's stack and falls over to the default label when that gives none. Beneath this
 * lie size-prefixed system blocks and a chunk store for heap pools; above it sit the malloc-style
 * functions and the global operator new and delete. Kept blocks, external graphics records and the
 * out-of-memory report have their own state.
 */
#include "Runtime/Allocator/MemoryManager.h"

#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/KestoDefaultAllocator.h"
#include "Runtime/Allocator/LowLevelDefaultAllocator.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LogAssert.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#if KESTO_SANITIZE
#include <malloc.h>
#endif

namespace
{
// Generated from the same list as the identifiers, so a label's identifier is its index here.
const char* const kMemLabelName[] = {
#define KESTO_MEM_LABEL(name) #name,
#include "Runtime/Allocator/MemoryLabels.def"
#undef KESTO_MEM_LABEL
};
static_assert(sizeof(kMemLabelName) / sizeof(kMemLabelName[0]) == kMemLabelCount, "label table");

typedef DynamicHeapAllocator<LowLevelAllocator> FallbackHeap;
typedef KestoDefaultAllocator<LowLevelAllocator> DefaultAllocator;
typedef TLSAllocator<StackAllocator> TempAllocator;

constexpr size_t Align16(size_t v)
{
    // Adding 15 and clearing the low four bits rounds up: 17 becomes 32, and 32 stays 32.
    return (v + 15) & ~size_t(15);
}

// The manager and the allocators it creates for itself live here, never in allocated memory, so
// that allocation works during static construction. Nothing in the arena is ever returned.
constexpr size_t kArenaSize = Align16(sizeof(MemoryManager)) + Align16(sizeof(FallbackHeap)) +
                              Align16(sizeof(TempAllocator)) + 4 * Align16(sizeof(DefaultAllocator)) +
                              Align16(sizeof(IphoneNewLabelAllocator));
// The size counts four default allocators: default, game object, graphics and profiler. Another
// allocator built in the arena needs its own term in the sum.
alignas(64) char g_MemoryBlockForMemoryManager[kArenaSize];
char* g_MemoryBlockPtr = g_MemoryBlockForMemoryManager;

void* GetPreallocatedMemory(size_t size)
{
    size = Align16(size);
    // Running past the end means that the sum above and the allocators built no longer agree.
    // There is nothing to fall back on at this level, so the process stops.
    if (g_MemoryBlockPtr + size > g_MemoryBlockForMemoryManager + kArenaSize)
        __builtin_trap();
    void* p = g_MemoryBlockPtr;
    g_MemoryBlockPtr += size;
    return p;
}

// Stored with release after s_MainThread is written, so a thread that reads true with acquire also
// sees the identifier.
std::atomic<bool> s_HasMainThread{false};
pthread_t s_MainThread;

// Alignments are powers of two; anything below 16 becomes 16.
inline size_t RoundAlignment(size_t align)
{
    // Sets the low four bits of align - 1 and adds one: 8 gives 7 | 15 = 15 and so 16, while 64
    // gives 63 and so 64. Zero is taken apart, since 0 - 1 wraps and would come out as 0 again.
    return align == 0 ? 16 : ((align - 1) | 15) + 1;
}

// One registered external allocation. The file name is held by pointer and not copied, so the text
// must outlive the record.
struct ExternalAllocInfo
{
    size_t size;
    // The related id given by the caller, or the allocation's own address when that was zero.
    size_t relatedID;
    const char* file;
    int line;
};
typedef std::map<void*, ExternalAllocInfo, std::less<void*>,
                 stl_allocator<std::pair<void* const, ExternalAllocInfo>, kMemMemoryProfilerId>>
    ExternalAllocMap;
ExternalAllocMap* g_ExternalAllocations = nullptr;
// The nodes of records dropped lately, kept for the next records: a graphics buffer given a new
// store of another size drops its record and registers a new one, which then allocates nothing.
struct SpareExternalNodes
{
    static constexpr int kCount = 8;
    ExternalAllocMap::node_type nodes[kCount];
    // The first `count` handles hold a node each; the others are empty.
    int count = 0;
};
SpareExternalNodes* g_SpareExternalNodes = nullptr;
// A function-local static is constructed on first use, so a registration during static
// construction finds a ready mutex.
Mutex& ExternalAllocationLock()
{
    static Mutex g_ExternalAllocationLock;
    return g_ExternalAllocationLock;
}

// Kept per thread, so that one thread's report does not silence another's.
thread_local bool t_ReportingOutOfMemory = false;

// Passes the result on; a failed request is reported as out of memory unless the caller asked for
// null without a report.
inline void* CheckedResult(void* p, size_t size, size_t align, MemLabelId label, int options, const char* file,
                           int line)
{
    // The report does not replace the result: when it returns, the null still reaches the caller,
    // who has to handle it.
    if (p == nullptr && (options & kAllocateOptionReturnNull) == 0)
        OutOfMemoryError(size, align, label, line, file);
    return p;
}

#if KESTO_SANITIZE
// Sanitizer builds hand every labelled allocation straight to the system allocator, so the
// sanitizer sees each block on its own.
void* SanitizeAllocate(size_t size, size_t align)
{
    void* p = nullptr;
    // A size of zero asks for one byte, so that null can only mean failure.
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0)
        return nullptr;
    return p;
}
void* SanitizeReallocate(void* ptr, size_t size, size_t align)
{
    // realloc knows nothing of larger alignments, so those take a fresh block and a copy.
    if (align <= 16)
        return std::realloc(ptr, size == 0 ? 1 : size);
    void* p = SanitizeAllocate(size, align);
    if (p == nullptr)
        return nullptr;
    // Bounded by both blocks: the new size limits what may be written, the usable size what may be
    // read.
    std::memcpy(p, ptr, std::min(size, malloc_usable_size(ptr)));
    std::free(ptr);
    return p;
}
#endif
} // namespace

// The sum of the sizes registered and not yet dropped; the functions below change it under the
// external allocation lock.
int64_t MemoryManager::m_RegisteredGfxDriverMemory = 0;

const char* GetMemoryLabelName(int identifier)
{
    if (identifier < 0 || identifier >= kMemLabelCount)
        return "Custom";
    return kMemLabelName[identifier];
}

MemoryManager& GetMemoryManager()
{
    // Only the pointer is static, so no destructor is run at exit, and a free that comes late in
    // static destruction still finds a manager.
    static MemoryManager* manager = new (GetPreallocatedMemory(sizeof(MemoryManager))) MemoryManager();
    return *manager;
}

MemoryManager::MemoryManager()
{
    // The fallback heap is built first, so every label has an allocator from the start. No size is
    // below a split limit of 0, so the heap's ListFor picks the large list for each request.
    m_FallbackAllocator =
        new (GetPreallocatedMemory(sizeof(FallbackHeap))) FallbackHeap(1024 * 1024, 0, true, "ALLOC_FALLBACK");
    for (BaseAllocator*& a : m_LabelAllocators)
        a = m_FallbackAllocator;
}

MemoryManager::~MemoryManager() {}

BaseAllocator* MemoryManager::GetAllocatorAtIndex(int index) const
{
    return index >= 0 && index < m_AllocatorCount ? m_Allocators[index] : nullptr;
}

BaseAllocator* MemoryManager::GetFallbackAllocator() const
{
    return m_FallbackAllocator;
}

// Gives null for an identifier outside the table, so a result must be tested before it is used.
BaseAllocator* MemoryManager::GetAllocator(MemLabelId label)
{
    if (label.label < 0 || label.label >= kMemLabelCount)
        return nullptr;
    return m_LabelAllocators[label.label];
}

// The order of adding matters: the owner of a pointer is searched for from the front, and clean-up
// destroys from the back.
void MemoryManager::AddAllocator(BaseAllocator* allocator)
{
    if (m_AllocatorCount < kMaxAllocators)
        m_Allocators[m_AllocatorCount++] = allocator;
}

void* MemoryManager::Allocate(size_t size, size_t align, MemLabelId label, int options, const char* file, int line)
{
    m_AllocationCalls.fetch_add(1, std::memory_order_relaxed);
    align = RoundAlignment(align);
#if KESTO_SANITIZE
    return CheckedResult(SanitizeAllocate(size, align), size, align, label, options, file, line);
#endif
    // Runs at most twice: a temporary request that the stack cannot serve comes round once more
    // under the default label.
    for (;;)
    {
        // The fallback heap's result is returned as it is, so a failure outside the active span
        // gives null without a report.
        if (!m_Active)
            return m_FallbackAllocator->Allocate(size, static_cast<int>(align));
        if (label == kMemTempAlloc)
        {
            TempAllocator* temp = m_FrameTempAllocator;
            // A thread without a stack of its own gets null here, and its temporary requests are
            // served by the default allocator.
            StackAllocator* stack = temp != nullptr ? temp->GetCurrentAllocator() : nullptr;
            void* p = stack != nullptr ? stack->Allocate(size, static_cast<int>(align)) : nullptr;
            if (p != nullptr)
            {
                m_TempAllocationCalls.fetch_add(1, std::memory_order_relaxed);
                return p;
            }
            label = kMemDefault;
            continue;
        }
        BaseAllocator* allocator = GetAllocator(label);
        void* p = allocator != nullptr ? allocator->Allocate(size, static_cast<int>(align)) : nullptr;
        return CheckedResult(p, size, align, label, options, file, line);
    }
}

// Resizes within the label's allocator when that one owns the block, and otherwise moves the block
// there from whichever allocator holds it.
void* MemoryManager::Reallocate(void* ptr, size_t size, size_t align, MemLabelId label, int options, const char* file,
                                int line)
{
    align = RoundAlignment(align);
    if (ptr == nullptr)
        return Allocate(size, align, label, options, file, line);
    // Counted only from here on, as Allocate has already counted a request with a null pointer.
    m_AllocationCalls.fetch_add(1, std::memory_order_relaxed);
#if KESTO_SANITIZE
    return CheckedResult(SanitizeReallocate(ptr, size, align), size, align, label, options, file, line);
#endif
    for (;;)
    {
        if (!m_Active)
            return m_FallbackAllocator->Reallocate(ptr, size, static_cast<int>(align));
        if (label == kMemTempAlloc)
        {
            TempAllocator* temp = m_FrameTempAllocator;
            void* p = temp != nullptr ? temp->Reallocate(ptr, size, static_cast<int>(align)) : nullptr;
            if (p != nullptr)
            {
                m_TempAllocationCalls.fetch_add(1, std::memory_order_relaxed);
                return p;
            }
            // The next pass asks the default allocator: a block that had spilled over to it is
            // resized there, and one on the stack is copied out by the code below.
            label = kMemDefault;
            continue;
        }
        BaseAllocator* allocator = GetAllocator(label);
        if (allocator != nullptr && allocator->Contains(ptr))
        {
            return CheckedResult(allocator->Reallocate(ptr, size, static_cast<int>(align)), size, align, label, options,
                                 file, line);
        }

        // The block moves to the label's allocator; the old one stays valid when that fails.
        void* p = Allocate(size, align, label, options, file, line);
        if (p == nullptr)
            return nullptr;
        BaseAllocator* owner = GetAllocatorContainingPtr(ptr);
        const size_t oldSize = owner != nullptr ? owner->GetPtrSize(ptr) : 0;
        // Copies what both blocks can hold: going from 100 bytes to 40 copies 40, going from 100
        // to 200 copies 100.
        std::memcpy(p, ptr, std::min(size, oldSize));
        // Released without a label, because the one given names the allocator of the new block and
        // not that of the old.
        Deallocate(ptr);
        return p;
    }
}

// Tries the label's allocator first and searches all of them only when it does not own the block.
// A label that differs from the one used at allocation therefore costs time, but the block still
// reaches its owner.
void MemoryManager::Deallocate(void* ptr, MemLabelId label)
{
    if (ptr == nullptr)
        return;
#if KESTO_SANITIZE
    std::free(ptr);
    return;
#endif
    if (!m_Active)
    {
        Deallocate(ptr);
        return;
    }
    if (label == kMemTempAlloc)
    {
        TempAllocator* temp = m_FrameTempAllocator;
        if (temp != nullptr)
        {
            // Releasing the top of the calling thread's stack is the common case.
            StackAllocator* stack = temp->GetCurrentAllocator();
            if (stack != nullptr && ptr == stack->GetLastAllocation())
            {
                stack->Deallocate(ptr);
                return;
            }
            if (temp->TryDeallocate(ptr))
                return;
        }
        // Not taken by the temporary allocator: the request may have spilled over to the default
        // label in Allocate, so that allocator is asked next.
        label = kMemDefault;
    }
    BaseAllocator* allocator = GetAllocator(label);
    // Ownership is settled before the free, since an allocator such as the default one finds its
    // block through a header in front of the pointer, and in foreign memory those bytes mean
    // something else.
    if (allocator != nullptr && allocator->Contains(ptr))
    {
        allocator->Deallocate(ptr);
        return;
    }
    Deallocate(ptr);
}

void MemoryManager::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
#if KESTO_SANITIZE
    std::free(ptr);
    return;
#endif
    BaseAllocator* owner = GetAllocatorContainingPtr(ptr);
    if (owner != nullptr)
    {
        owner->Deallocate(ptr);
        return;
    }
    // Outside the active span a pointer without a known owner is left alone. After clean-up it may
    // come from an allocator already destroyed, and such a pointer lies behind a header, so the
    // system's free could not take it.
    if (!m_Active)
        return;
    // A temporary block released on a thread other than its own: no allocator of this thread
    // knows it, and handing it to the system would corrupt the heap. It is left alone.
    TempAllocator* temp = m_FrameTempAllocator;
    if (temp != nullptr && temp->IsInAnyThreadBlock(ptr))
    {
        char text[160];
        std::snprintf(text, sizeof(text),
                      "Temporary memory 0x%p was released on a thread that did not allocate it; it is not freed", ptr);
        ErrorString(text);
        return;
    }
    // What remains is taken to be a block straight from the C library.
    std::free(ptr);
}

// Puts a released block aside for the next request of the same label and size instead of freeing
// it. False means that nothing was taken, and the caller still has to free the block.
bool MemoryManager::KeepBlock(void* ptr, MemLabelId label)
{
    if constexpr (!kKeepsBlocks)
        return false;
    if (ptr == nullptr || !m_Active || label == kMemTempAlloc)
        return false;
    BaseAllocator* allocator = GetAllocator(label);
    // Only a block of the label's own allocator is kept, because it will be handed out again under
    // that label.
    if (allocator == nullptr || !allocator->Contains(ptr))
        return false;
    const size_t size = allocator->GetPtrSize(ptr);
    if (size == 0 || size > kMaxKeptBlockSize)
        return false;

    Mutex::AutoLock lock(m_KeptMutex);
    // The list of this label and size, else an empty one, which takes them on.
    KeptList* list = nullptr;
    KeptList* empty = nullptr;
    for (KeptList& candidate : m_KeptLists)
    {
        // A list's label and size count only while it holds blocks; an emptied list keeps its old
        // values until another pair takes it over.
        if (candidate.count > 0 && candidate.label == label.label && candidate.size == size)
        {
            list = &candidate;
            break;
        }
        if (candidate.count == 0 && empty == nullptr)
            empty = &candidate;
    }
    if (list == nullptr)
    {
        // Each list is busy with another label or size, so this block is not kept.
        if (empty == nullptr)
            return false;
        list = empty;
        list->label = label.label;
        list->size = size;
        list->allocator = allocator;
    }
    // The allocator's KeepBlock stands last because it changes the allocator's accounting, which
    // may happen only when the block is really stored. A refusal leaves a newly claimed list with
    // a count of 0, so it is still free for others.
    if (list->count == kMaxKeptBlocks || list->allocator != allocator || !allocator->KeepBlock(ptr))
        return false;
    list->blocks[list->count++] = ptr;
    ++m_KeptBlockCount;
    return true;
}

void* MemoryManager::TakeKeptBlock(size_t size, MemLabelId label)
{
    // Only an exact size matches; a larger kept block is not used in its place. With sizes rounded
    // by RoundKeptSize, requests for 33 and for 48 bytes both look for 48.
    if constexpr (!kKeepsBlocks)
        return nullptr;
    Mutex::AutoLock lock(m_KeptMutex);
    if (m_KeptBlockCount == 0)
        return nullptr;
    for (KeptList& list : m_KeptLists)
        if (list.count > 0 && list.label == label.label && list.size == size)
        {
            // The block kept last goes out first.
            void* block = list.blocks[--list.count];
            --m_KeptBlockCount;
            // Ends the state that the allocator's KeepBlock began. The block was never freed
            // there, so it needs no new registration.
            list.allocator->TakeKeptBlock(block);
            return block;
        }
    return nullptr;
}

// Allocates ahead of need until `count` blocks of this label and size are kept, and returns how
// many there are. That can be fewer than asked for: the count is capped at kMaxKeptBlocks, and a
// failed allocation or a block that cannot be kept ends the loop.
int MemoryManager::ReserveKeptBlocks(size_t size, MemLabelId label, int count)
{
    if constexpr (!kKeepsBlocks)
        return 0;
    if (!m_Active || label == kMemTempAlloc || size == 0 || size > kMaxKeptBlockSize)
        return 0;
    count = std::min(count, static_cast<int>(kMaxKeptBlocks));
    // Holds the lock just for the count. KeepBlock in the loop takes the same mutex itself, so it
    // must not be held across the steps.
    const auto keptNow = [&] {
        Mutex::AutoLock lock(m_KeptMutex);
        for (const KeptList& list : m_KeptLists)
            if (list.count > 0 && list.label == label.label && list.size == size)
                return list.count;
        return 0;
    };
    int kept = keptNow();
    while (kept < count)
    {
        // Reserving is optional, so a failure asks for no out-of-memory report and simply ends the
        // loop.
        void* block = Allocate(size, 16, label, kAllocateOptionReturnNull, __FILE__, __LINE__);
        if (block == nullptr)
            break;
        // A block its allocator sizes otherwise would serve no request of this size.
        BaseAllocator* allocator = GetAllocator(label);
        if (allocator == nullptr || allocator->GetPtrSize(block) != size || !KeepBlock(block, label))
        {
            Deallocate(block, label);
            break;
        }
        // Counted afresh and not incremented, since other threads may have taken or kept blocks in
        // the meantime.
        kept = keptNow();
    }
    return kept;
}

void MemoryManager::FreeKeptBlocks()
{
    Mutex::AutoLock lock(m_KeptMutex);
    for (KeptList& list : m_KeptLists)
    {
        while (list.count > 0)
        {
            void* block = list.blocks[--list.count];
            // The kept state is ended before the free, so that each KeepBlock of the allocator is
            // matched by one TakeKeptBlock.
            list.allocator->TakeKeptBlock(block);
            list.allocator->Deallocate(block);
        }
    }
    m_KeptBlockCount = 0;
}

int MemoryManager::GetKeptBlockCount()
{
    Mutex::AutoLock lock(m_KeptMutex);
    return m_KeptBlockCount;
}

// Asks the listed allocators in the order they were added and gives null when nobody knows the
// pointer. The fallback heap and the temporary allocator are not in that list and are asked
// separately at the end.
BaseAllocator* MemoryManager::GetAllocatorContainingPtr(const void* ptr)
{
    for (int i = 0; i < m_AllocatorCount; i++)
    {
        BaseAllocator* a = m_Allocators[i];
        if (a->IsAssigned() && a->Contains(ptr))
            return a;
    }
    if (m_FallbackAllocator->Contains(ptr))
        return m_FallbackAllocator;
    TempAllocator* temp = m_FrameTempAllocator;
    if (temp != nullptr && temp->Contains(ptr))
        return temp;
    return nullptr;
}

void MemoryManager::SetMainThread()
{
    s_MainThread = pthread_self();
    s_HasMainThread.store(true, std::memory_order_release);
}

bool MemoryManager::IsMainThread()
{
    // The flag is tested first, because s_MainThread holds no thread identifier until it is set.
    // Before that, no thread counts as the main one.
    return s_HasMainThread.load(std::memory_order_acquire) && pthread_equal(s_MainThread, pthread_self());
}

// Makes the calling thread the main one unless that was settled earlier. This has to precede
// ThreadInitialize, which builds the allocators only on the main thread.
void MemoryManager::StaticInitialize()
{
    if (!s_HasMainThread.load(std::memory_order_acquire))
        SetMainThread();
    ThreadInitialize(0);
}

void MemoryManager::StaticDestroy()
{
    ThreadCleanup();
}

void MemoryManager::ThreadInitialize(size_t stackSize)
{
    GetMemoryManager().ThreadInitializeInstance(stackSize);
}

void MemoryManager::ThreadCleanup()
{
    GetMemoryManager().ThreadCleanupInstance();
}

// Builds the allocators in the arena and maps the labels to them. The manager is not active yet,
// so whatever is allocated meanwhile comes from the fallback heap.
void MemoryManager::InitializeMainThreadAllocators()
{
    m_FrameTempAllocator = new (GetPreallocatedMemory(sizeof(TempAllocator))) TempAllocator("ALLOC_TEMP_THREAD");

    BaseAllocator* defaultAllocator =
        new (GetPreallocatedMemory(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_DEFAULT");
    AddAllocator(defaultAllocator);
    // Each label gets the default allocator first; the assignments below then overwrite the
    // exceptions, so they must come after this loop.
    for (BaseAllocator*& a : m_LabelAllocators)
        a = defaultAllocator;
    m_LabelAllocators[kMemTempAllocId] = m_FrameTempAllocator;
    // Static strings stay on the fallback heap, which clean-up does not destroy.
    m_LabelAllocators[kMemStaticStringId] = m_FallbackAllocator;

    BaseAllocator* newDelete =
        new (GetPreallocatedMemory(sizeof(IphoneNewLabelAllocator))) IphoneNewLabelAllocator("IOS new_delete");
    AddAllocator(newDelete);
    m_LabelAllocators[kMemNewDeleteId] = newDelete;

    BaseAllocator* gameObject =
        new (GetPreallocatedMemory(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_GAMEOBJECT");
    AddAllocator(gameObject);
    m_LabelAllocators[kMemBaseObjectId] = gameObject;

    BaseAllocator* gfx = new (GetPreallocatedMemory(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_GFX");
    AddAllocator(gfx);
    for (MemLabelIdentifier id : {kMemDynamicGeometryId, kMemVertexDataId, kMemImmediateGeometryId, kMemGeometryId,
                                  kMemBatchedGeometryId, kMemTextureId})
        m_LabelAllocators[id] = gfx;

    BaseAllocator* profiler = new (GetPreallocatedMemory(sizeof(DefaultAllocator))) DefaultAllocator("ALLOC_PROFILER");
    AddAllocator(profiler);
    for (MemLabelIdentifier id : {kMemProfilerId, kMemMemoryProfilerId, kMemMemoryProfilerStringId})
        m_LabelAllocators[id] = profiler;

    // Both flags are set last, since from here on requests go through the label table. Clean-up
    // clears m_Active but not m_MainAllocatorsReady, so the allocators are built once; the arena
    // has room for a single set.
    m_MainAllocatorsReady = true;
    m_Active = true;
}

void MemoryManager::ThreadInitializeInstance(size_t stackSize)
{
    size_t defaultSize = kThreadTempStackSize;
    if (IsMainThread() && !m_MainAllocatorsReady)
    {
        // The allocators must exist before the stack is made, because the stack object below is
        // itself allocated through the manager.
        InitializeMainThreadAllocators();
        defaultSize = kMainThreadTempStackSize;
    }
    const size_t size = stackSize != 0 ? stackSize : defaultSize;

    // After clean-up there is no temporary allocator any more; a thread that already has a stack
    // keeps it.
    TempAllocator* temp = m_FrameTempAllocator;
    if (temp == nullptr || temp->GetCurrentAllocator() != nullptr)
        return;
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, __FILE__, __LINE__);
    // A thread left without a stack can still ask for temporary memory; Allocate passes such
    // requests to the default allocator.
    if (memory == nullptr)
        return;
    temp->ThreadInitialize(new (memory) StackAllocator(size, "ALLOC_TEMP_THREAD"));
}

void MemoryManager::ThreadCleanupInstance()
{
    for (int i = 0; i < m_AllocatorCount; i++)
        m_Allocators[i]->ThreadCleanup();
    if (m_FrameTempAllocator != nullptr)
        m_FrameTempAllocator->ThreadCleanup();

    // Other threads are done here. On the main thread the rest takes the manager out of its active
    // span, and a second call stops at this test because m_Active is cleared below.
    if (!IsMainThread() || !m_Active)
        return;
    // Kept blocks go back while the allocators that own them still exist.
    FreeKeptBlocks();
    m_FrameTempAllocator = nullptr;
    // Cleared before the destructors run, so that requests made in the meantime go to the fallback
    // heap and not through labels whose allocators are being destroyed.
    m_Active = false;
    for (int i = m_AllocatorCount - 1; i >= 0; i--)
    {
        // Called explicitly, as the objects lie in the arena and not in heap memory that could be
        // deleted. The one added last goes first.
        m_Allocators[i]->~BaseAllocator();
        m_Allocators[i] = nullptr;
    }
    m_AllocatorCount = 0;
    // No label may go on pointing at a destroyed allocator.
    for (BaseAllocator*& a : m_LabelAllocators)
        a = m_FallbackAllocator;
}

void MemoryManager::FrameMaintenance(bool cleanup)
{
    if (m_FrameTempAllocator != nullptr)
        m_FrameTempAllocator->FrameMaintenance(cleanup);
    for (int i = 0; i < m_AllocatorCount; i++)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

void MemoryManager::SetTempAllocatorSize(size_t size)
{
    // Acts on the calling thread's stack alone and does nothing when the thread has none.
    TempAllocator* temp = m_FrameTempAllocator;
    StackAllocator* stack = temp != nullptr ? temp->GetCurrentAllocator() : nullptr;
    if (stack != nullptr)
        stack->SetBlockSize(size);
}

// ---- System allocation with a 16-byte size prefix ----

void* MemoryManager::LowLevelAllocate(size_t size)
{
    // Without this test the sum with the prefix would wrap, and a size near SIZE_MAX would get a
    // tiny block.
    if (size > SIZE_MAX - 16)
        return nullptr;
    // The prefix takes 16 bytes, more than the size needs, so that a system block aligned to 16
    // gives a pointer aligned to 16.
    char* block = static_cast<char*>(std::malloc(size + 16));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    return block + 16;
}

void* MemoryManager::LowLevelCAllocate(size_t count, size_t size)
{
    // Dividing the limit keeps the test itself from overflowing: for items of 8 bytes the count
    // may reach (SIZE_MAX - 16) / 8. A size of zero skips the division and gives a block of 0
    // usable bytes.
    if (size != 0 && count > (SIZE_MAX - 16) / size)
        return nullptr;
    const size_t total = count * size;
    char* block = static_cast<char*>(std::calloc(1, total + 16));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = total;
    return block + 16;
}

void* MemoryManager::LowLevelReallocate(void* ptr, size_t size)
{
    if (ptr == nullptr)
        return LowLevelAllocate(size);
    if (size > SIZE_MAX - 16)
        return nullptr;
    // The prefix moves along with the data and still holds the old size, so it is written again
    // below. When realloc fails, the old block stays valid.
    char* block = static_cast<char*>(std::realloc(static_cast<char*>(ptr) - 16, size + 16));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    return block + 16;
}

void MemoryManager::LowLevelFree(void* ptr)
{
    if (ptr == nullptr)
        return;
    // Takes only pointers from the three functions above, whose system block begins 16 bytes
    // earlier.
    std::free(static_cast<char*>(ptr) - 16);
}

size_t MemoryManager::LowLevelGetSize(const void* ptr)
{
    return ptr != nullptr ? *reinterpret_cast<const size_t*>(static_cast<const char*>(ptr) - 16) : 0;
}

// ---- Pool memory and huge blocks ----
// A heap's pools of a megabyte come two to a chunk of 2 MB aligned on its size, which the system
// is asked to back with one huge page, and so do the large tables read at random (the id map's):
// a collection over many thousand objects reads them at random or one after the other across
// tens of megabytes, and in 4 KB pages their translations outgrow the processor's buffers, so
// that the time per object grows with the objects. Blocks from the C library lie unaligned, a
// megabyte and a header each, where no huge page fits. One chunk with neither half in use is kept
// for the next pool; others go back to the system. The system may refuse huge pages: the memory
// works the same in small ones.
namespace
{
constexpr size_t kHugePageSize = size_t(2) << 20;
// One megabyte. Only pools of exactly this size take the chunk path; others are ordinary prefixed
// blocks.
constexpr size_t kPoolHalfSize = kHugePageSize / 2;
// The base is a multiple of 2 MB, which lets LowLevelFreePool find the chunk of a pool by masking
// its address.
struct PoolChunk
{
    uintptr_t base;
    unsigned used; // bit 0 the lower half, bit 1 the upper
};
// Guards the chunk table and its two counters. The static initializer needs no constructor to run,
// so pools can be asked for during static construction.
pthread_mutex_t gPoolChunkMutex = PTHREAD_MUTEX_INITIALIZER;
PoolChunk* gPoolChunks = nullptr; // from the C library: the manager's own heaps sit on these
size_t gPoolChunkCount = 0;
size_t gPoolChunkCapacity = 0;

[[maybe_unused]] size_t RoundToHugePages(size_t size)
{
    // The mask works because the page size is a power of two: 3 MB becomes 4 MB, and 4 MB stays.
    return (size + kHugePageSize - 1) & ~(kHugePageSize - 1);
}

// `size` (a multiple of the huge page) aligned on a huge page, or 0.
uintptr_t MapHugeAligned(size_t size)
{
    // A huge page more than asked for, then the ends beyond the aligned block given back.
    void* mapped = mmap(nullptr, size + kHugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return 0;
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    // The first huge page boundary at or after start. For 2 MB, 4 MB are mapped: if start lies 0.5
    // MB past a boundary, base is 1.5 MB further on, so 1.5 MB go back in front and 0.5 MB behind.
    const uintptr_t base = (start + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const uintptr_t end = start + size + kHugePageSize;
    // A start that is already aligned leaves nothing in front, and munmap does not accept a length
    // of 0. The whole extra huge page then goes back at the end.
    if (base > start)
        munmap(mapped, base - start);
    if (end > base + size)
        munmap(reinterpret_cast<void*>(base + size), end - base - size);
    madvise(reinterpret_cast<void*>(base), size, MADV_HUGEPAGE);
    return base;
}
} // namespace

void* MemoryManager::LowLevelAllocateHugeBlock(size_t size)
{
    // The bound keeps the rounding up to huge pages from wrapping.
    if (size == 0 || size > SIZE_MAX - kHugePageSize)
        return nullptr;
#if KESTO_SANITIZE
    return std::malloc(size);
#else
    return reinterpret_cast<void*>(MapHugeAligned(RoundToHugePages(size)));
#endif
}

void MemoryManager::LowLevelFreeHugeBlock(void* block, size_t size)
{
    if (block == nullptr)
        return;
#if KESTO_SANITIZE
    std::free(block);
#else
    // The size must be the one asked for at allocation, since rounding it the same way gives the
    // length that was mapped: a block of 3 MB is unmapped as 4 MB.
    munmap(block, RoundToHugePages(size));
#endif
}

void* MemoryManager::LowLevelAllocatePool(size_t size)
{
    if (size != kPoolHalfSize)
        return LowLevelAllocate(size);
    pthread_mutex_lock(&gPoolChunkMutex);
    PoolChunk* chunk = nullptr;
    // A value of 3 means that both halves are taken. The first chunk with a free half serves the
    // pool, and that may be the empty one held in reserve.
    for (size_t i = 0; i < gPoolChunkCount && chunk == nullptr; i++)
        if (gPoolChunks[i].used != 3u)
            chunk = &gPoolChunks[i];
    if (chunk == nullptr)
    {
        // Room in the table is made before the memory is mapped, so a new chunk can be entered
        // without a further step that might fail.
        if (gPoolChunkCount == gPoolChunkCapacity)
        {
            const size_t capacity = gPoolChunkCapacity == 0 ? 16 : 2 * gPoolChunkCapacity;
            auto* grown = static_cast<PoolChunk*>(std::realloc(gPoolChunks, capacity * sizeof(PoolChunk)));
            // A failed realloc leaves the old table in place, so the chunks already entered can
            // still be found.
            if (grown == nullptr)
            {
                pthread_mutex_unlock(&gPoolChunkMutex);
                return nullptr;
            }
            gPoolChunks = grown;
            gPoolChunkCapacity = capacity;
        }
        const uintptr_t base = MapHugeAligned(kHugePageSize);
        if (base == 0)
        {
            pthread_mutex_unlock(&gPoolChunkMutex);
            return nullptr;
        }
        chunk = &gPoolChunks[gPoolChunkCount++];
        chunk->base = base;
        chunk->used = 0;
    }
    // The lower half is preferred: used 0 or 2 gives half 0, and used 1 gives half 1. Setting the
    // bit turns 1 or 2 into 3, a full chunk.
    const unsigned half = (chunk->used & 1u) != 0 ? 1u : 0u;
    chunk->used |= 1u << half;
    // Worked out under the lock, because `chunk` points into a table that another thread's call
    // may move.
    void* pool = reinterpret_cast<void*>(chunk->base + half * kPoolHalfSize);
    pthread_mutex_unlock(&gPoolChunkMutex);
    return pool;
}

void MemoryManager::LowLevelFreePool(void* pool, size_t size)
{
    if (pool == nullptr)
        return;
    // The size tells which way the pool was obtained, so it must be the one passed to
    // LowLevelAllocatePool.
    if (size != kPoolHalfSize)
    {
        LowLevelFree(pool);
        return;
    }
    const uintptr_t at = reinterpret_cast<uintptr_t>(pool);
    // Clearing the offset within 2 MB gives the chunk's base. A pool 1 MB above it yields index 1
    // in the division below and so clears bit 1, the upper half.
    const uintptr_t base = at & ~(kHugePageSize - 1);
    pthread_mutex_lock(&gPoolChunkMutex);
    size_t index = 0;
    while (index < gPoolChunkCount && gPoolChunks[index].base != base)
        ++index;
    if (index < gPoolChunkCount)
    {
        PoolChunk& chunk = gPoolChunks[index];
        chunk.used &= ~(1u << ((at - base) / kPoolHalfSize));
        bool anotherEmpty = false;
        // An empty chunk is unmapped only if another empty one remains. A pool created and
        // released in turn therefore does not map and unmap memory each time.
        for (size_t i = 0; i < gPoolChunkCount && !anotherEmpty; i++)
            anotherEmpty = i != index && gPoolChunks[i].used == 0;
        if (chunk.used == 0 && anotherEmpty)
        {
            munmap(reinterpret_cast<void*>(base), kHugePageSize);
            // The last entry fills the gap, as the order of the table does not matter. From here
            // `chunk` names a different entry or one past the end, so it must not be used again.
            gPoolChunks[index] = gPoolChunks[--gPoolChunkCount];
        }
    }
    pthread_mutex_unlock(&gPoolChunkMutex);
}

// ---- Failure reports ----

void PrintShortMemoryStats(std::string& text, MemLabelId label)
{
    MemoryManager& manager = GetMemoryManager();
    text += "Memory overview\n\n";
    char line[512];
    // Covers the listed allocators only; the fallback heap and the temporary stacks are not among
    // them.
    for (int i = 0; i < manager.GetAllocatorCount(); i++)
    {
        BaseAllocator* a = manager.GetAllocatorAtIndex(i);
        std::snprintf(line, sizeof(line), "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", a->GetName(),
                      a->GetAllocatedMemorySize(), a->GetPeakAllocatedMemorySize(), a->GetReservedSizeTotal());
        text += line;
    }
}

void OutOfMemoryError(size_t size, size_t align, MemLabelId label, int line, const char* file)
{
    // A report that itself runs out of memory must not report again.
    if (t_ReportingOutOfMemory)
        return;
    t_ReportingOutOfMemory = true;
    try
    {
        std::string text;
        // Building the text needs memory itself. If operator new fails here, the nested report
        // returns at once because of the flag, the exception ends the text, and the catch block
        // writes a fixed line instead.
        text.reserve(30 * 1024);
        char buffer[1024];
        text += "Could not allocate memory: System out of memory!\n";
        std::snprintf(buffer, sizeof(buffer), "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
                      static_cast<int>(RoundAlignment(align)), GetMemoryLabelName(label.label));
        text += buffer;
        std::snprintf(buffer, sizeof(buffer), "Allocation happend at: Line:%d in %s\n", line,
                      file != nullptr ? file : "");
        text += buffer;
        PrintShortMemoryStats(text, label);
        printf_console("%s", text.c_str());
        DebugStringToFile(text.c_str(), 0, "", __LINE__, kReportBug | kFatal | kError);
    }
    catch (...)
    {
        std::fputs("Could not allocate memory: System out of memory!\n", stderr);
    }
    // The catch block takes every exception, so the flag is cleared on either way out and later
    // failures are reported again.
    t_ReportingOutOfMemory = false;
}

// ---- External graphics memory ----

void register_external_gfx_allocation(void* ptr, size_t size, size_t related, const char* file, int line)
{
    if (ptr == nullptr)
        return;
    Mutex::AutoLock lock(ExternalAllocationLock());
    // The map and the spare nodes are created together, so testing the map answers for both.
    if (g_ExternalAllocations == nullptr)
    {
        g_ExternalAllocations =
            new (kMemMemoryProfiler, true, kDefaultMemoryAlignment, __FILE__, __LINE__) ExternalAllocMap();
        g_SpareExternalNodes =
            new (kMemMemoryProfiler, true, kDefaultMemoryAlignment, __FILE__, __LINE__) SpareExternalNodes();
    }
    ExternalAllocMap::iterator it = g_ExternalAllocations->find(ptr);
    if (it != g_ExternalAllocations->end())
    {
        char text[1024];
        std::snprintf(text, sizeof(text),
                      "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", ptr,
                      it->second.file ? it->second.file : "", it->second.line, static_cast<int>(it->second.size),
                      file ? file : "", line, static_cast<int>(size));
        ErrorString(text);
        // The first record stays and the new size is not added, so the total goes on matching the
        // map.
        return;
    }
    ExternalAllocInfo info{size, related != 0 ? related : reinterpret_cast<size_t>(ptr), file, line};
    if (g_SpareExternalNodes->count > 0)
    {
        ExternalAllocMap::node_type node = std::move(g_SpareExternalNodes->nodes[--g_SpareExternalNodes->count]);
        // A key can be changed only while its node is outside the map. The search above found no
        // entry for ptr, so the insert takes the node.
        node.key() = ptr;
        node.mapped() = info;
        g_ExternalAllocations->insert(std::move(node));
    }
    else
        g_ExternalAllocations->emplace(ptr, info);
    MemoryManager::m_RegisteredGfxDriverMemory += static_cast<int64_t>(size);
}

void register_external_gfx_deallocation(void* ptr, const char* file, int line)
{
    if (ptr == nullptr)
        return;
    Mutex::AutoLock lock(ExternalAllocationLock());
    if (g_ExternalAllocations == nullptr)
        return;
    ExternalAllocMap::iterator it = g_ExternalAllocations->find(ptr);
    if (it == g_ExternalAllocations->end())
        return;
    // Subtracts the size on record, so the caller need not pass it and the total loses exactly
    // what registration added.
    MemoryManager::m_RegisteredGfxDriverMemory -= static_cast<int64_t>(it->second.size);
    ExternalAllocMap::node_type node = g_ExternalAllocations->extract(it);
    // With eight spares already held, the node stays in the local handle, which frees it on
    // return.
    if (g_SpareExternalNodes->count < SpareExternalNodes::kCount)
        g_SpareExternalNodes->nodes[g_SpareExternalNodes->count++] = std::move(node);
}

// ---- Free functions ----

void* malloc_internal(size_t size, size_t align, MemLabelId label, int options, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

void* realloc_internal(void* ptr, size_t size, size_t align, MemLabelId label, int options, const char* file, int line)
{
    return GetMemoryManager().Reallocate(ptr, size, align, label, options, file, line);
}

void free_alloc_internal(void* ptr, MemLabelId label)
{
    GetMemoryManager().Deallocate(ptr, label);
}

void* malloc_kept_internal(size_t size, MemLabelId label, const char* file, int line)
{
    // KeepBlock files a block under the size its allocator reports, so requests have to be rounded
    // before they are looked up or allocated.
    size = RoundKeptSize(size);
    MemoryManager& memory = GetMemoryManager();
    if (void* kept = memory.TakeKeptBlock(size, label))
        return kept;
    return memory.Allocate(size, 16, label, kAllocateOptionNone, file, line);
}

void free_kept_internal(void* ptr, MemLabelId label)
{
    MemoryManager& memory = GetMemoryManager();
    // Whatever KeepBlock refuses, null included, takes the ordinary way.
    if (!memory.KeepBlock(ptr, label))
        memory.Deallocate(ptr, label);
}

// Labelled operator new: the failure has been reported once by the manager; a throwing operator
// new cannot return null, so it throws.
void* operator new(size_t size, MemLabelId label, bool, int align, const char* file, int line)
{
    void* p = GetMemoryManager().Allocate(size, align, label, kAllocateOptionNone, file, line);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// The language calls this form when a constructor throws inside a labelled new expression; without
// a matching form the memory would not be released.
void operator delete(void* p, MemLabelId label, bool, int, const char*, int)
{
    GetMemoryManager().Deallocate(p, label);
}

#if !KESTO_SANITIZE
// Process-wide operator new and delete: every heap allocation of the program goes through the
// manager under the NewDelete label.
namespace
{
inline void* NewThrowing(size_t size, size_t align, const char* file)
{
    // operator new has to return a usable pointer even for zero bytes, so such a request is given
    // a small size.
    if (size == 0)
        size = 4;
    void* p = GetMemoryManager().Allocate(size, align, kMemNewDelete, kAllocateOptionNone, file, 0);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
inline void* NewNoThrow(size_t size, size_t align, const char* file) noexcept
{
    // A failure is still reported as out of memory; only the exception is left out.
    return GetMemoryManager().Allocate(size, align, kMemNewDelete, kAllocateOptionNone, file, 0);
}
inline void DeleteAny(void* p) noexcept
{
    // One path serves all forms of delete: the manager finds the owner by the address, and a block
    // that did not come from the NewDelete allocator is searched for.
    GetMemoryManager().Deallocate(p, kMemNewDelete);
}
} // namespace

// The plain, array, nothrow, sized and aligned forms are replaced together, so that whichever one
// the language picks, both the allocation and the release reach this manager.
void* operator new(size_t size)
{
    return NewThrowing(size, 16, "Overloaded New");
}
void* operator new[](size_t size)
{
    return NewThrowing(size, 16, "Overloaded New[]");
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, 16, "Overloaded New");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, 16, "Overloaded New[]");
}
// Chosen by the language for types aligned beyond what plain new provides. The manager raises a
// value below 16 to 16.
void* operator new(size_t size, std::align_val_t align)
{
    return NewThrowing(size, size_t(align), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t align)
{
    return NewThrowing(size, size_t(align), "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, size_t(align), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, size_t(align), "Overloaded New[]");
}

void operator delete(void* p) noexcept
{
    DeleteAny(p);
}
void operator delete[](void* p) noexcept
{
    DeleteAny(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    DeleteAny(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    DeleteAny(p);
}
// The size is not needed, since the allocators determine it from the pointer.
void operator delete(void* p, size_t) noexcept
{
    DeleteAny(p);
}
void operator delete[](void* p, size_t) noexcept
{
    DeleteAny(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    DeleteAny(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    DeleteAny(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    DeleteAny(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    DeleteAny(p);
}
// The nothrow forms of delete are called when a constructor throws inside a nothrow new
// expression, so they must release through the same path.
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteAny(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteAny(p);
}
#endif
