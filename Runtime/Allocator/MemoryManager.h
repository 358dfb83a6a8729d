#pragma once
// The memory manager: routes every labelled allocation to the allocator that serves its label,
// keeps the per-thread temporary stacks and reports allocation failures.
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class BaseAllocator;
class StackAllocator;
template <class T> class TLSAllocator;
template <class T> class DynamicHeapAllocator;
class LowLevelAllocator;

// Whether freed blocks are kept for reuse (MemoryManager::KeepBlock): not in sanitizer builds.
#if KESTO_SANITIZE
inline constexpr bool kMemoryManagerKeepsBlocks = false;
#else
inline constexpr bool kMemoryManagerKeepsBlocks = true;
#endif

class MemoryManager
{
public:
    enum
    {
        kMaxAllocators = 16,
        kMainThreadTempStackSize = 512 * 1024,
        kThreadTempStackSize = 64 * 1024,
        kMaxKeptBlocks = 64,
        kMaxKeptBlockSize = 2048,
        kMaxKeptLists = 32,
    };
    static constexpr bool kKeepsBlocks = kMemoryManagerKeepsBlocks;

    MemoryManager();
    ~MemoryManager();

    void* Allocate(size_t size, size_t align, MemLabelId label, int allocateOptions = kAllocateOptionNone,
                   const char* file = nullptr, int line = 0);
    void* Reallocate(void* ptr, size_t size, size_t align, MemLabelId label, int allocateOptions = kAllocateOptionNone,
                     const char* file = nullptr, int line = 0);
    void Deallocate(void* ptr, MemLabelId label);
    void Deallocate(void* ptr);

    // Blocks kept for reuse. Memory that code frees and asks for again all through a run (objects
    // destroyed and made again on game events) is kept instead of freed, up to kMaxKeptBlocks
    // blocks per label and size and kMaxKeptBlockSize bytes a block, and serves the next request
    // of the same label and size without a heap call. A kept block stays live in its allocator,
    // which counts it as kept rather than allocated, so a label's memory reads as if it had been
    // freed. Sanitizer builds keep nothing, so that memory used after it was freed is still caught.
    // KeepBlock: false when the block is not kept (its allocator keeps none, the list of its size
    // is full, the label is the temporary one): the caller frees it then.
    bool KeepBlock(void* ptr, MemLabelId label);
    // A kept block of exactly size bytes of label's allocator, or null.
    void* TakeKeptBlock(size_t size, MemLabelId label);
    // Allocates blocks of size bytes of label and keeps them until count of them (at most
    // kMaxKeptBlocks) are kept for that label and size; returns how many are kept then. Work that is
    // about to make objects at unforeseen moments (a scene that starts playing) reserves their memory
    // beforehand. Keeps nothing (0) where KeepBlock keeps nothing.
    int ReserveKeptBlocks(size_t size, MemLabelId label, int count);
    // Frees every kept block.
    void FreeKeptBlocks();
    int GetKeptBlockCount();

    BaseAllocator* GetAllocator(MemLabelId label);
    BaseAllocator* GetAllocatorContainingPtr(const void* ptr);
    int GetAllocatorCount() const { return m_AllocatorCount; }
    // Allocation and reallocation calls the manager has served so far (operator new included),
    // from every thread: the difference over some work is what that work asked of the allocators.
    uint64_t GetAllocationCallCount() const { return m_AllocationCalls.load(std::memory_order_relaxed); }
    // The calls among them that the temporary allocator served (not those it passed on when full):
    // the rest is what work asked of the other allocators.
    uint64_t GetTempAllocationCallCount() const { return m_TempAllocationCalls.load(std::memory_order_relaxed); }
    BaseAllocator* GetAllocatorAtIndex(int index) const;
    BaseAllocator* GetFallbackAllocator() const;
    bool IsActive() const { return m_Active; }

    // Run-time initialization and clean-up on the main thread.
    static void StaticInitialize();
    static void StaticDestroy();

    // Called by every engine thread when it starts (0: the default temporary stack size) and ends.
    static void ThreadInitialize(size_t stackSize = 0);
    static void ThreadCleanup();

    // Records the calling thread as the main thread. StaticInitialize records the calling thread
    // when no main thread has been recorded yet.
    static void SetMainThread();
    static bool IsMainThread();

    void FrameMaintenance(bool cleanup);
    // Resizes the calling thread's temporary stack (meant for an empty stack).
    void SetTempAllocatorSize(size_t size);

    // System allocation with a hidden 16-byte prefix holding the size.
    static void* LowLevelAllocate(size_t size);
    static void* LowLevelCAllocate(size_t count, size_t size);
    static void* LowLevelReallocate(void* ptr, size_t size);
    static void LowLevelFree(void* ptr);
    static size_t LowLevelGetSize(const void* ptr);
    // Memory for a heap pool. Pools of a megabyte lie two to a 2 MB block aligned on its size,
    // which the system is asked to back with one huge page; other sizes come from LowLevelAllocate.
    static void* LowLevelAllocatePool(size_t size);
    static void LowLevelFreePool(void* pool, size_t size);
    // A block of `size` bytes aligned on 2 MB and asked of the system as huge pages, for large
    // tables read at random; given back with the size it was asked for. Null when none is left.
    static void* LowLevelAllocateHugeBlock(size_t size);
    static void LowLevelFreeHugeBlock(void* block, size_t size);

    static void DisallowAllocationsOnThisThread() {}
    static void ReallowAllocationsOnThisThread() {}

    static int64_t m_RegisteredGfxDriverMemory;

private:
    void ThreadInitializeInstance(size_t stackSize);
    void ThreadCleanupInstance();
    void InitializeMainThreadAllocators();
    void AddAllocator(BaseAllocator* allocator);

    // The kept blocks of one label and size, with the allocator that owns them.
    struct KeptList
    {
        MemLabelIdentifier label;
        size_t size;
        BaseAllocator* allocator;
        int count;
        void* blocks[kMaxKeptBlocks];
    };
    Mutex m_KeptMutex;
    KeptList m_KeptLists[kMaxKeptLists] = {};
    int m_KeptBlockCount = 0;

    int m_AllocatorCount = 0;
    std::atomic<uint64_t> m_AllocationCalls{0};
    std::atomic<uint64_t> m_TempAllocationCalls{0};
    bool m_MainAllocatorsReady = false;
    bool m_Active = false;
    TLSAllocator<StackAllocator>* m_FrameTempAllocator = nullptr;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator = nullptr;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
};

// The single manager, constructed in a static arena on first use.
MemoryManager& GetMemoryManager();

// Reports a failed allocation with the memory overview.
void OutOfMemoryError(size_t size, size_t align, MemLabelId label, int line, const char* file);
// Appends the memory overview of the manager's allocators to text.
void PrintShortMemoryStats(std::string& text, MemLabelId label);

// Graphics driver memory registered from outside the allocators.
void register_external_gfx_allocation(void* ptr, size_t size, size_t related, const char* file, int line);
void register_external_gfx_deallocation(void* ptr, const char* file, int line);
