// The collected heap: allocation, objects and boxes, GC handles, finalizers on demand, thread
// registration and the reachability walk.
#include "stand-ins/brask/BraskInternal.h"
#include "stand-ins/brask/BraskQuit.h"

#include "Runtime/Utilities/LogAssert.h"

#include <gc.h>
#include <gc/gc_inline.h> // GC_malloc_kind
#include <gc/gc_mark.h>   // object kinds and mark procedures

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRASK_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRASK_LEAK_CHECKED 1
#endif
#if BRASK_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <csignal> // SIGSYS
#include <cstdlib>
#include <cstring> // strstr, strncmp
#include <mutex>
#include <unordered_set>
#include <vector>

namespace brask
{
namespace
{
// The collected heap's size right after start-up (see InitHeap).
constexpr size_t kInitialHeapBytes = size_t(16) << 20;

// Gives boxes and plain System.Object instances the Object vtable.
class PlainObject final : public Object
{
};

// ---- Handle tables ----------------------------------------------------------------------------
// Slots live in fixed chunks that never move: weak slots are registered as disappearing links
// by address. Strong chunks are uncollectable and scanned; weak chunks are not scanned.
constexpr uint32_t kChunkSize = 1024;
constexpr uint32_t kMaxChunks = 4096;

struct HandleTable
{
    void** chunks[kMaxChunks] = {};
    uint32_t used = 0; // slots handed out at least once
    std::vector<uint32_t> freeSlots;
    bool weak;
};

std::mutex g_HandleMutex;

// The tables are made on first use and never destroyed: a detached connect worker frees its
// handles when it ends, which may be while the process destroys its statics at exit.
HandleTable& StrongHandles()
{
    static HandleTable* const table = new HandleTable{{}, 0, {}, false};
    return *table;
}
HandleTable& WeakHandles()
{
    static HandleTable* const table = new HandleTable{{}, 0, {}, true};
    return *table;
}

void** SlotOf(HandleTable& t, uint32_t index)
{
    return &t.chunks[index / kChunkSize][index % kChunkSize];
}

// Handles are (index + 1) * 2 + weak bit, so 0 is never a handle.
uint32_t NewHandle(HandleTable& t, BraskObject* object)
{
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    uint32_t index;
    if (!t.freeSlots.empty())
    {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    else
    {
        if (t.used >= kChunkSize * kMaxChunks)
            return 0;
        index = t.used++;
        void**& chunk = t.chunks[index / kChunkSize];
        if (!chunk)
        {
            chunk = static_cast<void**>(t.weak ? GC_MALLOC_ATOMIC_UNCOLLECTABLE(kChunkSize * sizeof(void*))
                                               : GC_MALLOC_UNCOLLECTABLE(kChunkSize * sizeof(void*)));
            // Atomic blocks come uncleared; the chunk's other slots are handed out later.
            if (t.weak)
                std::memset(chunk, 0, kChunkSize * sizeof(void*));
        }
    }
    void** slot = SlotOf(t, index);
    *slot = object;
    if (t.weak && object)
        GC_GENERAL_REGISTER_DISAPPEARING_LINK(slot, object);
    return ((index + 1) << 1) | (t.weak ? 1u : 0u);
}

HandleTable* TableOf(uint32_t handle, uint32_t& index)
{
    if (handle < 2)
        return nullptr;
    HandleTable* t = (handle & 1) ? &WeakHandles() : &StrongHandles();
    index = (handle >> 1) - 1;
    return index < t->used ? t : nullptr;
}

void* ReadWeakSlot(void* slot)
{
    return *static_cast<void**>(slot);
}

void RunFinalizer(void* object, void*)
{
    Object* o = static_cast<Object*>(object);
    BraskClass* k = o->GetClass();
    if (!k || !k->finalizer)
        return;
    detail::FrameGuard guard(nullptr);
    try
    {
        k->finalizer(o);
    }
    catch (...)
    {
        BraskObject* e = detail::ExceptionFromCurrent();
        char* text = e ? brask_string_to_utf8(brask_exception_get_message(e)) : nullptr;
        std::string message = std::string("Exception in finalizer of ") + k->FullName() + ": " + (text ? text : "");
        brask_free(text);
        DebugStringToFile(message.c_str(), 0, "", 0, kError);
    }
}
} // namespace

namespace
{
// Script objects live in a kind of their own, marked by MarkObject below; 0 until InitHeap.
unsigned g_ObjectKind = 0;

// How far ahead in the address space MarkObject asks for the memory it will likely mark next.
constexpr size_t kMarkPrefetchBytes = 256;

// Marks what one script object references. The collector's own scan of an object reads every word
// of its block and follows each one that looks like a heap address; an object's first two words
// are its vtable and class pointers, never collected memory (the class lives in native memory, often
// inside the range of addresses the collector must look up), so only the words after them and
// within the class's instance size are followed. A block whose class word is still zero (on a
// free list, or allocated and not yet given its header) is scanned whole, as the collector would.
//
// Marking a chain of objects is a sequence of dependent reads, each object's memory arriving only
// once the previous one named it. Objects allocated one after another sit next to each other, so
// the memory a little further on is asked for now: by the time the chain gets there it is in the
// cache. (Nothing is marked from the prefetch; a wrong guess costs one idle read.)
//
// The collecting thread runs it while the collector has stopped every registered thread, through
// signals the thread sanitizer cannot order the accesses by: its reads are left out of that
// sanitizer's checks, as the collector leaves out its own marking.
__attribute__((no_sanitize("thread"))) GC_ms_entry* GC_CALLBACK MarkObject(GC_word* addr, GC_ms_entry* markStack,
                                                                           GC_ms_entry* limit, GC_word)
{
    const BraskClass* klass = reinterpret_cast<const Object*>(addr)->GetClass();
    size_t first = kBraskObjectHeaderSize / sizeof(GC_word);
    size_t bytes = klass != nullptr ? (size_t)klass->instanceSize : 0;
    if (klass == nullptr)
    {
        first = 0;
        bytes = GC_size(addr);
    }
    const char* ahead = reinterpret_cast<const char*>(addr) + kMarkPrefetchBytes;
    for (size_t line = 0; line < bytes; line += 64)
        __builtin_prefetch(ahead + line);
    const size_t words = bytes / sizeof(GC_word);
    for (size_t i = first; i < words; ++i)
        markStack =
            GC_MARK_AND_PUSH(reinterpret_cast<void*>(addr[i]), markStack, limit, reinterpret_cast<void**>(addr + i));
    return markStack;
}

void* AllocObject(size_t size)
{
    return GC_malloc_kind(size, (int)g_ObjectKind);
}
} // namespace

namespace gc
{
void* Alloc(size_t size)
{
    return GC_MALLOC(size);
}
void* AllocAtomicUncleared(size_t size)
{
    return GC_MALLOC_ATOMIC(size);
}
void* AllocAtomic(size_t size)
{
    void* p = AllocAtomicUncleared(size);
    if (p)
        std::memset(p, 0, size);
    return p;
}
// Rooted storage holds native objects for the life of the process (the game's managers) and
// their containers' memory comes from malloc. The collector's memory is no heap the leak checker
// scans, so where it runs each rooted block is one of its roots too, or everything such an object
// owns would be reported as lost.
void* AllocUncollectable(size_t size)
{
    void* p = GC_MALLOC_UNCOLLECTABLE(size);
#if BRASK_LEAK_CHECKED
    if (p != nullptr)
        __lsan_register_root_region(p, GC_size(p));
#endif
    return p;
}
void FreeUncollectable(void* p)
{
#if BRASK_LEAK_CHECKED
    if (p != nullptr)
        __lsan_unregister_root_region(p, GC_size(p));
#endif
    GC_FREE(p);
}
} // namespace gc

namespace detail
{
namespace
{
// The collector scans the writable data of every loaded library as roots at each collection:
// what it is handed here decides which. Script objects are held only through handles, the stacks
// and the globals of the program's own code: the program itself and, in the sanitizer builds, the
// project's libraries beside it. No library of the system holds one. The software GL driver's
// libraries alone hold megabytes, and the C library's, the C++ runtime's and some forty others'
// another 400 KB, read cold at every collection: about 0.3 ms of a scene load's 0.9 ms pause. The
// collector's own data stays: its table of registered threads points at their records in the
// collected heap.
int ScanLibraryData(const char* library, void*, size_t)
{
    if (library == nullptr || std::strstr(library, "/libgc.so") != nullptr)
        return 1;
    for (const char* system : {"/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/"})
        if (std::strncmp(library, system, std::strlen(system)) == 0)
            return 0;
    // The program (the entry without a name) and the project's own libraries.
    return 1;
}
} // namespace

void InitHeap()
{
    GC_register_has_static_roots_callback(&ScanLibraryData);
    // Marking runs on the collecting thread alone. The heap's marking takes about a millisecond
    // (a scene load's 33 MB in use, most of it the unloaded scene's garbage and pointer-free
    // arrays, marks in 0.7-0.9 ms) and the marker threads shorten it nowhere (64 MB of small
    // arrays: 1.25 ms alone, 1.22 with two markers, 1.60 with four), while on a busy machine the
    // collecting thread waits for markers that have no processor, and a scene load's pause
    // stretched to 3-10 ms. GC_MARKERS, when set, still decides.
    if (std::getenv("GC_MARKERS") == nullptr)
        GC_set_markers_count(1);
#if defined(__SANITIZE_THREAD__)
    // The collector stops the other registered threads with a signal. The thread sanitizer holds
    // an asynchronous signal back while its thread waits in pthread_mutex_lock (it hands it over
    // at the thread's next call it intercepts), so a thread waiting for the collector's lock
    // while a collection stops the world never stops, and the collector aborts ("Signals
    // delivery fails constantly"). A synchronous signal the sanitizer hands over at once: the
    // collector built for this sanitizer stops threads with SIGSYS, which no registered thread
    // uses otherwise (a test's forked child, alone in its process, traps system calls with it).
    GC_set_suspend_signal(SIGSYS);
#endif
    GC_INIT();
    // The collected heap starts at a working size instead of growing from a few pages: a
    // collection marks everything live, so while a small heap fills (the start-up tables are
    // read into script rows) collections come every few megabytes and each marks the rows read
    // so far, which makes reading a table grow faster than its row count. GC_INITIAL_HEAP_SIZE,
    // when set, still decides.
    if (std::getenv("GC_INITIAL_HEAP_SIZE") == nullptr && GC_get_heap_size() < kInitialHeapBytes)
        GC_expand_hp(kInitialHeapBytes - GC_get_heap_size());
    GC_allow_register_threads();
    // Script objects are allocated zeroed in a kind whose blocks MarkObject marks.
    g_ObjectKind = GC_new_kind(GC_new_free_list(), GC_MAKE_PROC(GC_new_proc(&MarkObject), 0), 0, 1);
    // Finalizers run only when the player loop asks (RunPendingFinalizers), on its thread.
    GC_set_finalize_on_demand(1);
    // Finalizers are unordered, as the runtime's are; this keeps everything a finalizable object
    // references alive until its finalizer has run, so the finalizer can read its fields.
    GC_set_java_finalization(1);
}

BraskObject* Box(BraskClass* klass, const void* value)
{
    BraskObject* o = brask_object_new(klass);
    if (o && value)
        std::memcpy(reinterpret_cast<char*>(o) + kBraskObjectHeaderSize, value, (size_t)klass->valueSize);
    return o;
}

BraskObject* BoxBool(bool value)
{
    // Shared, never written: MoveNext and other bool results allocate nothing.
    static BraskObject* s_Boxes[2] = {nullptr, nullptr};
    static std::once_flag s_Once;
    std::call_once(s_Once, [] {
        BraskClass* k = ClassOf<bool>();
        for (int i = 0; i < 2; ++i)
        {
            void* memory = GC_MALLOC_UNCOLLECTABLE((size_t)k->instanceSize);
            ::new (memory) PlainObject;
            InitHeader(static_cast<Object*>(memory), k);
            *(reinterpret_cast<bool*>(memory) + kBraskObjectHeaderSize) = i != 0;
            s_Boxes[i] = static_cast<Object*>(memory);
        }
    });
    return s_Boxes[value ? 1 : 0];
}

void ConstructPlainObject(void* memory)
{
    ::new (memory) PlainObject;
}

uint32_t StrongHandlesInUse()
{
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    const HandleTable& strong = StrongHandles();
    return strong.used - (uint32_t)strong.freeSlots.size();
}

namespace
{
struct StaticReference
{
    void* reference;
    void (*release)(void*);
};
// Static references are made during static initialisation (in any order), so the list is made on
// first use and kept to the end of the process.
std::vector<StaticReference>& StaticReferences()
{
    static auto* references = new std::vector<StaticReference>();
    return *references;
}
std::mutex& StaticReferencesMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

void RegisterStaticReference(void* reference, void (*release)(void* reference))
{
    std::lock_guard<std::mutex> lock(StaticReferencesMutex());
    StaticReferences().push_back({reference, release});
}
} // namespace detail

int RunPendingFinalizers()
{
    return GC_invoke_finalizers();
}
} // namespace brask

using namespace brask;

BraskObject* brask_object_new(BraskClass* klass)
{
    if (!klass || klass->instanceSize <= 0 || (klass->flags & (BRASK_CLASS_INTERFACE | BRASK_CLASS_ABSTRACT)) ||
        klass->isArray || !klass->construct)
        return nullptr;
    const size_t size = (size_t)klass->instanceSize;
    void* memory = klass->pointerFree ? gc::AllocAtomic(size) : AllocObject(size);
    if (!memory)
        return nullptr;
    // Value types are boxed behind a plain header; classes get their own vtable.
    if (klass->valueType)
        detail::ConstructPlainObject(memory);
    else
        klass->construct(memory);
    Object* o = static_cast<Object*>(memory);
    InitHeader(o, klass);
    if (klass->finalizer)
        GC_REGISTER_FINALIZER_NO_ORDER(memory, &RunFinalizer, nullptr, nullptr, nullptr);
    return o;
}

BraskClass* brask_object_get_class(BraskObject* object)
{
    return object ? object->GetClass() : nullptr;
}
void* brask_object_unbox(BraskObject* object)
{
    return object ? reinterpret_cast<char*>(object) + kBraskObjectHeaderSize : nullptr;
}
BraskObject* brask_value_box(BraskClass* klass, const void* value)
{
    if (!klass)
        return nullptr;
    if (!klass->valueType)
        return value ? *static_cast<BraskObject* const*>(value) : nullptr;
    return detail::Box(klass, value);
}

// ---- GC handles -------------------------------------------------------------------------------
uint32_t brask_gchandle_new(BraskObject* object, bool)
{
    return NewHandle(StrongHandles(), object);
}
uint32_t brask_gchandle_new_weakref(BraskObject* object, bool)
{
    return NewHandle(WeakHandles(), object);
}

void brask_gchandle_free(uint32_t handle)
{
    std::lock_guard<std::mutex> lock(g_HandleMutex);
    uint32_t index;
    HandleTable* t = TableOf(handle, index);
    if (!t)
        return;
    void** slot = SlotOf(*t, index);
    if (t->weak)
        GC_unregister_disappearing_link(slot);
    *slot = nullptr;
    t->freeSlots.push_back(index);
}

BraskObject* brask_gchandle_get_target(uint32_t handle)
{
    uint32_t index;
    HandleTable* t;
    void** slot;
    {
        std::lock_guard<std::mutex> lock(g_HandleMutex);
        t = TableOf(handle, index);
        if (!t)
            return nullptr;
        slot = SlotOf(*t, index);
    }
    // A weak slot is read under the collector's lock so it cannot be cleared half-way.
    if (t->weak)
        return static_cast<BraskObject*>(GC_call_with_alloc_lock(&ReadWeakSlot, slot));
    return static_cast<BraskObject*>(*slot);
}

void brask_gc_collect(int)
{
    GC_gcollect();
}
int brask_gc_max_generation()
{
    return 0;
}
int brask_gc_invoke_finalizers()
{
    return GC_invoke_finalizers();
}
void brask_gc_hold_collections()
{
    detail::EnsureInitialized();
    GC_disable();
}

void brask_gc_release_collections()
{
    GC_enable();
}

int64_t brask_gc_get_heap_size()
{
    return (int64_t)GC_get_heap_size();
}

void brask_kesto_release_static_references()
{
    std::vector<detail::StaticReference> references;
    {
        std::lock_guard<std::mutex> lock(detail::StaticReferencesMutex());
        references = detail::StaticReferences();
    }
    for (const detail::StaticReference& entry : references)
        entry.release(entry.reference);
}

// The collector keeps each registered thread's own free lists of small objects and, at every
// collection, marks the objects on them so that they stay free for that thread. Walking a list
// leaves the address of the block it ends in behind in a register, which the collecting thread's
// scan of its own registers and stack then takes for a reference to that block's first object:
// that object, and everything it references, survives the collection. For the main thread, whose
// lists live as long as the process, this kept a dropped GUI layout tree from the quit's last
// collection, so its finalizers never ran and the native records its objects own were lost.
// Unregistering the thread hands its lists back to the collector's shared ones (walked by no such
// marking); registering it again gives it empty lists. Collections are held off between the two,
// while the collector does not scan this thread's stack.
void brask_kesto_release_thread_free_lists()
{
    if (!GC_thread_is_registered())
        return;
    GC_stack_base base;
    GC_get_my_stackbottom(&base);
    GC_disable();
    GC_unregister_my_thread();
    GC_register_my_thread(&base);
    GC_enable();
}

namespace
{
// How much of the stack below the quit's collections is cleared before each (see
// brask_kesto_collect_at_quit): far more than the collector's own frames take while it pushes the
// roots.
constexpr size_t kClearedStackBytes = size_t(64) << 10;
// The most collections the quit runs: each one after a pass whose finalizers ran.
constexpr int kMostQuitCollections = 8;

// Zeroes the calling thread's stack right below the caller's frame, which this function's own frame
// spans. Not instrumented: under the address sanitizer its area is then the thread's stack itself
// (not a stand-in frame the sanitizer keeps elsewhere) with no guard zones around it.
__attribute__((noinline, no_sanitize_address)) void ClearStackBelowCaller()
{
    char area[kClearedStackBytes];
    std::memset(area, 0, sizeof area);
    // The stores stay though nothing reads them back.
    __asm__ __volatile__("" : : "r"(area) : "memory");
}
} // namespace

// The collector scans the collecting thread's stack from the frame that pushes the roots up to the
// thread's base, and takes every word there that looks like the address of an object for a
// reference. Two kinds of stale word kept dropped objects (a layout tree, a destroyed skin's styles)
// from the quit's collection now and then, so that their finalizers never ran and the native records
// they own were lost:
// - Words the collection's own frames leave unwritten (alignment gaps, the part of the saved register
//   context the C library does not fill) still hold what earlier, deeper calls left there: the
//   collections during the run keep part of their mark stack on this stack, the engine's frames
//   their locals. The area below this frame is cleared before each collection.
// - The collector's own frames hold the addresses of objects it handled before it pushes the roots
//   (what it writes there depends on how the marker threads shared the last marking). Such a word
//   is gone by the next collection, so the quit collects again, over a cleared area, as long as the
//   last pass ran finalizers: what a finalizer lets go of (a handle's target) is finalized too.
int brask_kesto_collect_at_quit()
{
    int finalized = 0;
    for (int pass = 0; pass < kMostQuitCollections; ++pass)
    {
        ClearStackBelowCaller();
        brask_gc_collect(brask_gc_max_generation());
        const int ran = GC_invoke_finalizers();
        finalized += ran;
        if (ran == 0)
            break;
    }
    return finalized;
}

// ---- Threads ----------------------------------------------------------------------------------
namespace
{
thread_local BraskThread* t_Thread = nullptr;
}

BraskThread* brask_thread_attach(BraskDomain*)
{
    detail::EnsureInitialized();
    if (t_Thread)
        return t_Thread;
    BraskThread* thread = new BraskThread{false};
    if (!GC_thread_is_registered())
    {
        GC_stack_base base;
        if (GC_get_stack_base(&base) != GC_SUCCESS)
        {
            delete thread;
            return nullptr;
        }
        thread->registeredByAttach = GC_register_my_thread(&base) == GC_SUCCESS;
    }
    t_Thread = thread;
    return thread;
}

void brask_thread_detach(BraskThread* thread)
{
    if (!thread || thread != t_Thread)
        return; // only the calling thread detaches itself
    if (thread->registeredByAttach)
        GC_unregister_my_thread();
    t_Thread = nullptr;
    delete thread;
}

BraskThread* brask_thread_current()
{
    return t_Thread;
}

namespace
{
struct BlockingWait
{
    void (*wait)(void*);
    void* data;
};
void* GC_CALLBACK RunBlockingWait(void* blocking)
{
    const BlockingWait* w = static_cast<const BlockingWait*>(blocking);
    w->wait(w->data);
    return nullptr;
}
} // namespace

void brask_thread_blocking_wait(void (*wait)(void* data), void* data)
{
    if (!GC_is_init_called() || !GC_thread_is_registered())
    {
        wait(data);
        return;
    }
    BlockingWait blocking{wait, data};
    GC_do_blocking(&RunBlockingWait, &blocking);
}

// ---- Reachability walk ------------------------------------------------------------------------
// Conservative, like the collector: every pointer-sized word of a reached object that points at
// the start of a collected object is followed.
struct BraskLivenessState
{
    BraskClass* filter;
    int maxCount;
    BraskLivenessCallback callback;
    void* userData;
    std::unordered_set<void*> visited;
    std::vector<BraskObject*> batch;

    void Report(BraskObject* o)
    {
        batch.push_back(o);
        if ((int)batch.size() >= maxCount)
            Flush();
    }
    void Flush()
    {
        if (!batch.empty() && callback)
            callback(batch.data(), (int)batch.size(), userData);
        batch.clear();
    }
    void Walk(void* root)
    {
        std::vector<void*> pending{root};
        while (!pending.empty())
        {
            void* p = pending.back();
            pending.pop_back();
            void* base = p ? GC_base(p) : nullptr;
            if (!base || base != p || !visited.insert(base).second)
                continue;
            size_t size = GC_size(base);
            BraskObject* o = static_cast<BraskObject*>(base);
            BraskClass* k = size >= (size_t)kBraskObjectHeaderSize ? o->GetClass() : nullptr;
            if (k && IsKnownClass(k) && filter && k->IsSubclassOf(filter))
                Report(o);
            void** words = static_cast<void**>(base);
            for (size_t i = 0; i < size / sizeof(void*); ++i)
                if (words[i])
                    pending.push_back(words[i]);
        }
    }
    static bool IsKnownClass(BraskClass* k)
    {
        // Classes are only ever added to the registry, so the set is refreshed in place when the
        // registry has grown since it was last filled (a replaced set would be lost).
        static std::unordered_set<BraskClass*>* s_Known = new std::unordered_set<BraskClass*>();
        static size_t s_KnownCount = 0;
        auto& all = detail::GetRegistry().allClasses;
        if (s_KnownCount != all.size())
        {
            s_Known->clear();
            s_Known->insert(all.begin(), all.end());
            s_KnownCount = all.size();
        }
        return s_Known->count(k) != 0;
    }
};

BraskLivenessState* brask_kesto_liveness_calculation_begin(BraskClass* filter, int maxCount,
                                                           BraskLivenessCallback callback, void* userData)
{
    GC_disable(); // objects must not move to the free list while the walk holds raw pointers
    BraskLivenessState* state = new BraskLivenessState{filter, maxCount > 0 ? maxCount : 1, callback, userData, {}, {}};
    return state;
}

void brask_kesto_liveness_calculation_end(BraskLivenessState* state)
{
    if (!state)
        return;
    state->Flush();
    delete state;
    GC_enable();
}

void brask_kesto_liveness_calculation_from_root(BraskObject* root, BraskLivenessState* state)
{
    if (!state || !root)
        return;
    std::lock_guard<std::recursive_mutex> lock(detail::RegistryMutex());
    state->Walk(root);
    state->Flush();
}

void brask_kesto_liveness_calculation_from_statics(BraskLivenessState* state)
{
    if (!state)
        return;
    std::lock_guard<std::recursive_mutex> lock(detail::RegistryMutex());
    for (BraskClass* k : detail::GetRegistry().allClasses)
        for (BraskClassField* f : k->fields)
            if ((f->flags & BRASK_FIELD_STATIC) && f->staticAddress && f->type && f->type->klass &&
                !f->type->klass->valueType)
                state->Walk(*static_cast<void**>(f->staticAddress));
    state->Flush();
}
