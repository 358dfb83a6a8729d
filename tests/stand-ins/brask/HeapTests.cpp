#include "stand-ins/brask/BraskInternal.h"
#include "stand-ins/brask/BraskQuit.h"
#include "tests/stand-ins/brask/TestClasses.h"

#include <gc.h>
#include <gc/gc_inline.h> // GC_I_PTRFREE
#include <gc/gc_mark.h>   // GC_get_kind_and_size
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace HeapTest
{
// Many value fields ahead of its one reference, which sits in the object's last word.
class Wide : public brask::Object
{
    BRASK_CLASS(Wide, brask::Object)
public:
    int64_t m_Values[24];
    brask::Ref<brask::String> m_Last;
};

void Wide::Register(brask::ClassBuilder<Wide>& c)
{
    c.Name("HeapTest", "Wide").Field("m_Last", &Wide::m_Last);
}

// A structure holding a reference, boxed: the box's value follows the object header.
struct Labelled
{
    BRASK_STRUCT(Labelled)
    int32_t id;
    brask::Ref<brask::String> label;
};

void Labelled::Register(brask::ClassBuilder<Labelled>& c)
{
    c.Name("HeapTest", "Labelled").Field("id", &Labelled::id).Field("label", &Labelled::label);
}

// Structures of values only, registered whole: their arrays and boxes are not scanned.
struct Sample
{
    BRASK_STRUCT(Sample)
    float weight;
    int8_t grade; // the padding after it is no word of its own
    double value;
};

void Sample::Register(brask::ClassBuilder<Sample>& c)
{
    c.Name("HeapTest", "Sample")
        .Field("weight", &Sample::weight)
        .Field("grade", &Sample::grade)
        .Field("value", &Sample::value);
}

struct Samples
{
    BRASK_STRUCT(Samples)
    Sample first;
    Sample second;
};

void Samples::Register(brask::ClassBuilder<Samples>& c)
{
    c.Name("HeapTest", "Samples").Field("first", &Samples::first).Field("second", &Samples::second);
}

// Structures that reference a string: through a registered structure member, and through a member
// the registration leaves out (a word no registered member covers).
struct LabelledPair
{
    BRASK_STRUCT(LabelledPair)
    Sample sample;
    Labelled labelled;
};

void LabelledPair::Register(brask::ClassBuilder<LabelledPair>& c)
{
    c.Name("HeapTest", "LabelledPair")
        .Field("sample", &LabelledPair::sample)
        .Field("labelled", &LabelledPair::labelled);
}

struct Unnamed
{
    BRASK_STRUCT(Unnamed)
    int32_t id;
    brask::Ref<brask::String> hidden; // not registered
};

void Unnamed::Register(brask::ClassBuilder<Unnamed>& c)
{
    c.Name("HeapTest", "Unnamed").Field("id", &Unnamed::id);
}

// Holds a strong handle, as a native record of a script object does, and lets it go when finalized.
class HandleHolder : public brask::Object
{
    BRASK_CLASS(HandleHolder, brask::Object)
public:
    uint32_t m_Handle;
    static int s_Finalized;
    void Finalize()
    {
        brask_gchandle_free(m_Handle);
        ++s_Finalized;
    }
};
int HandleHolder::s_Finalized = 0;

void HandleHolder::Register(brask::ClassBuilder<HandleHolder>& c)
{
    c.Name("HeapTest", "HandleHolder").Finalizer(&HandleHolder::Finalize);
}
} // namespace HeapTest

namespace
{
using namespace Game;

class BraskHeap : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brask_init("BRASK Root Domain"); }
};

// The collector scans stacks conservatively: objects made in a separate frame, with the frame's
// stack area overwritten afterwards, leave no stray reference behind.
__attribute__((noinline)) void ClobberStack()
{
    volatile char area[32 * 1024];
    std::memset(const_cast<char*>(area), 0, sizeof area);
}

__attribute__((noinline)) uint32_t NewTrackedInHandle(int32_t id, bool weak)
{
    Tracked* t = brask::NewObject<Tracked>();
    t->m_Id = id;
    t->m_Label = brask::String::New("label " + std::to_string(id));
    return weak ? brask_gchandle_new_weakref(t, false) : brask_gchandle_new(t, true);
}

void CollectThoroughly()
{
    ClobberStack();
    for (int i = 0; i < 3; ++i)
        GC_gcollect();
}

TEST_F(BraskHeap, StrongHandleKeepsObjectAndFinalizerRunsOnceOnDemand)
{
    // Objects other tests left unreachable are collected and finalized first, so the counts below
    // are this test's own whatever ran before it.
    CollectThoroughly();
    brask::RunPendingFinalizers();
    Tracked::s_Finalized = 0;
    const uint32_t handle = NewTrackedInHandle(41, false);
    CollectThoroughly();
    BraskObject* target = brask_gchandle_get_target(handle);
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(41, static_cast<Tracked*>(target)->m_Id);
    EXPECT_EQ(0, brask::RunPendingFinalizers());
    target = nullptr;

    brask_gchandle_free(handle);
    EXPECT_EQ(nullptr, brask_gchandle_get_target(handle));
    CollectThoroughly();
    // Collections only queue the finalizer; it runs at the next explicit call, once.
    EXPECT_EQ(0, Tracked::s_Finalized);
    // Garbage in between would reuse the label's memory had the collector freed it early.
    for (int i = 0; i < 2000; ++i)
        brask::String::New("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    brask::RunPendingFinalizers();
    EXPECT_EQ(1, Tracked::s_Finalized);
    EXPECT_EQ(41, Tracked::s_LastFinalizedId);
    EXPECT_EQ("label 41", Tracked::s_LastLabel);
    CollectThoroughly();
    brask::RunPendingFinalizers();
    EXPECT_EQ(1, Tracked::s_Finalized);
}

// A singleton's instance kept in a native static: a root through every collection, until the
// quit clean-up empties it; then a collection finalizes what it held.
brask::StaticRef<Tracked> s_KeptForTheRun;

__attribute__((noinline)) void KeepTrackedInStatic(int32_t id)
{
    Tracked* t = brask::NewObject<Tracked>();
    t->m_Id = id;
    s_KeptForTheRun = t;
}

// Read in a frame of its own, so the test's frame holds no copy of the reference.
__attribute__((noinline)) int32_t KeptID()
{
    return s_KeptForTheRun.Get() != nullptr ? s_KeptForTheRun->m_Id : -1;
}

TEST_F(BraskHeap, StaticReferencesKeepTheirObjectsUntilTheQuitReleasesThem)
{
    CollectThoroughly();
    brask::RunPendingFinalizers();
    Tracked::s_Finalized = 0;
    KeepTrackedInStatic(52);
    CollectThoroughly();
    EXPECT_EQ(0, brask::RunPendingFinalizers());
    EXPECT_EQ(52, KeptID());

    brask_kesto_release_static_references();
    EXPECT_EQ(-1, KeptID());
    CollectThoroughly();
    brask::RunPendingFinalizers();
    EXPECT_EQ(1, Tracked::s_Finalized);
    EXPECT_EQ(52, Tracked::s_LastFinalizedId);
}

// Blocks of the collected heap whose first objects hold script objects and whose other objects are
// dropped: a collection frees those into the main thread's own free list of their size, which then
// ends in one of these blocks while its first object stays allocated, reachable only from the test's
// holders. Made in a frame of their own.
constexpr size_t kBlockBytes = 4096;
constexpr size_t kLargestSmallBytes = 370; // the largest size the main thread's own free lists serve
constexpr int kHeldBlocks = 16;
void* volatile s_BlockStarts[kHeldBlocks] = {};

__attribute__((noinline)) int HoldTrackedInFirstObjectsOfBlocks(int32_t firstId)
{
    // A fresh block hands its objects out last first, so its first object comes last: the loop
    // stops on one, with no block half handed out.
    int held = 0;
    for (int i = 0; i < 64 * kHeldBlocks && held < kHeldBlocks; ++i)
    {
        void* p = brask::gc::Alloc(kLargestSmallBytes);
        if (reinterpret_cast<uintptr_t>(p) % kBlockBytes != 0)
            continue;
        Tracked* t = brask::NewObject<Tracked>();
        t->m_Id = firstId + held;
        *static_cast<Tracked**>(p) = t;
        s_BlockStarts[held++] = p;
    }
    return held;
}

// One allocation of that size: the main thread's free list of it is made of a block's freed objects.
__attribute__((noinline)) void AllocateFromTheFreedObjects()
{
    brask::gc::Alloc(kLargestSmallBytes);
}

// The quit clean-up, as the player's quit runs it: statics emptied, the main thread's own free lists
// handed back, the last collections with their finalizers.
void QuitCleanUp()
{
    brask_kesto_release_static_references();
    brask_kesto_release_thread_free_lists();
    brask_kesto_collect_at_quit();
}

TEST_F(BraskHeap, TheQuitsCollectionFinalizesWhatTheFirstObjectsOfFreeListBlocksHeld)
{
    CollectThoroughly();
    brask::RunPendingFinalizers();
    Tracked::s_Finalized = 0;
    ASSERT_EQ(kHeldBlocks, HoldTrackedInFirstObjectsOfBlocks(100));
    CollectThoroughly();
    AllocateFromTheFreedObjects();
    EXPECT_EQ(0, brask::RunPendingFinalizers());

    // Garbage now. Marking the main thread's free list leaves the address of the block it ends in
    // with the collector, which must not keep that block's first object.
    for (int i = 0; i < kHeldBlocks; ++i)
        s_BlockStarts[i] = nullptr;
    QuitCleanUp();
    EXPECT_EQ(kHeldBlocks, Tracked::s_Finalized);

    // The main thread goes on allocating and collecting as before.
    const uint32_t handle = NewTrackedInHandle(64, false);
    CollectThoroughly();
    ASSERT_NE(nullptr, brask_gchandle_get_target(handle));
    EXPECT_EQ(64, static_cast<Tracked*>(brask_gchandle_get_target(handle))->m_Id);
    brask_gchandle_free(handle);
}

// Fills 32 KB of the stack below the caller's frame with one address.
__attribute__((noinline)) void FillStackBelowWith(void* address)
{
    volatile uintptr_t area[4096];
    for (volatile uintptr_t& word : area)
        word = reinterpret_cast<uintptr_t>(address);
}

// A Tracked held by a weak handle only, its address left all over the dead stack two frames below the
// caller's, where the quit's collection will run: the words its frames leave unwritten name it. The
// frame in between is cleared, so the caller's next call has a clean frame.
__attribute__((noinline)) uint32_t DropTrackedWithItsAddressBelow(int32_t id)
{
    volatile char frame[2048];
    std::memset(const_cast<char*>(frame), 0, sizeof frame);
    const uint32_t weak = NewTrackedInHandle(id, true);
    FillStackBelowWith(brask_gchandle_get_target(weak));
    return weak;
}

// A HandleHolder, dropped, that holds the only (strong) handle on a Tracked.
__attribute__((noinline)) void DropHolderOfTracked(int32_t id)
{
    auto* holder = brask::NewObject<HeapTest::HandleHolder>();
    holder->m_Handle = NewTrackedInHandle(id, false);
}

// What the quit's collections find unreachable is finalized, whatever stale word the dead stack below
// holds, and what a finalizer lets go of too.
TEST_F(BraskHeap, TheQuitsCollectionsFinalizeWhatAStaleStackWordAndAFinalizersHandleHeld)
{
    CollectThoroughly();
    brask::RunPendingFinalizers();
    Tracked::s_Finalized = 0;
    HeapTest::HandleHolder::s_Finalized = 0;

    const uint32_t weak = DropTrackedWithItsAddressBelow(71);
    DropHolderOfTracked(72);
    EXPECT_GT(brask_kesto_collect_at_quit(), 0);
    EXPECT_EQ(nullptr, brask_gchandle_get_target(weak));
    EXPECT_EQ(1, HeapTest::HandleHolder::s_Finalized);
    EXPECT_EQ(2, Tracked::s_Finalized) << "the dropped Tracked and the one the holder's handle kept";
    brask_gchandle_free(weak);
}

__attribute__((noinline)) uint32_t WeakToShared(const std::string& text)
{
    return brask_gchandle_new_weakref(brask::String::NewShared(text), false);
}

// NewShared gives the string it made last for a text, kept through collections, for texts up to
// 1 KB and a few at a time; a longer text, or one pushed out by eight others, gets a new string.
TEST_F(BraskHeap, SharedStringsGiveTheStringMadeLastForTheirText)
{
    const std::string trace = "Game.Tracked:Update ()\nGame.Tracked:Step (int)\n";
    const uint32_t weak = WeakToShared(trace);
    CollectThoroughly();
    brask::String* kept = static_cast<brask::String*>(brask_gchandle_get_target(weak));
    ASSERT_NE(kept, nullptr) << "the table keeps the string through collections";
    EXPECT_EQ(brask::String::NewShared(trace), kept);
    EXPECT_EQ(kept->ToUTF8(), trace);

    brask::String* other = brask::String::NewShared("Game.Tracked:Other ()\n");
    EXPECT_NE(other, kept);
    EXPECT_EQ(other->ToUTF8(), "Game.Tracked:Other ()\n");
    EXPECT_EQ(brask::String::NewShared(""), brask::String::NewShared(""));

    const std::string longText(1025, 'x');
    brask::String* a = brask::String::NewShared(longText);
    brask::String* b = brask::String::NewShared(longText);
    EXPECT_NE(a, b);
    EXPECT_TRUE(brask::String::Equal(a, b));

    for (int i = 0; i < 8; ++i)
        brask::String::NewShared("line " + std::to_string(i));
    brask::String* again = brask::String::NewShared(trace);
    EXPECT_NE(again, kept) << "pushed out by eight other texts";
    EXPECT_EQ(again->ToUTF8(), trace);
    brask_gchandle_free(weak);
}

TEST_F(BraskHeap, WeakHandleClearsWhenTheObjectIsCollected)
{
    const uint32_t weak = NewTrackedInHandle(7, true);
    const uint32_t keep = brask_gchandle_new(brask::NewObject<Tracked>(), false);
    const uint32_t alsoWeak = brask_gchandle_new_weakref(brask_gchandle_get_target(keep), false);
    CollectThoroughly();
    EXPECT_EQ(nullptr, brask_gchandle_get_target(weak));
    EXPECT_NE(nullptr, brask_gchandle_get_target(alsoWeak));
    EXPECT_EQ(brask_gchandle_get_target(keep), brask_gchandle_get_target(alsoWeak));
    brask_gchandle_free(weak);
    brask_gchandle_free(alsoWeak);
    brask_gchandle_free(keep);
    brask::RunPendingFinalizers();
    // Freed handles and invalid numbers give null, never a crash.
    EXPECT_EQ(nullptr, brask_gchandle_get_target(0));
    EXPECT_EQ(nullptr, brask_gchandle_get_target(0xFFFFFFF0u));
    brask_gchandle_free(0);
}

// Whether a weak handle's object is still there (asked in a frame of its own, which the next
// ClobberStack overwrites: the test's own frame keeps no copy of the pointer).
__attribute__((noinline)) bool HasTarget(uint32_t weak)
{
    return brask_gchandle_get_target(weak) != nullptr;
}

// Held collections free nothing until every hold is released; the last release may come from
// another thread (the player's driver set-up gives it from its own).
TEST_F(BraskHeap, HeldCollectionsFreeNothingUntilEveryHoldIsReleased)
{
    const uint32_t weak = NewTrackedInHandle(11, true);
    brask_gc_hold_collections();
    brask_gc_hold_collections();
    ClobberStack();
    brask_gc_collect(brask_gc_max_generation());
    EXPECT_TRUE(HasTarget(weak)) << "two holds";
    brask_gc_release_collections();
    brask_gc_collect(brask_gc_max_generation());
    EXPECT_TRUE(HasTarget(weak)) << "one hold left";
    std::thread([] { brask_gc_release_collections(); }).join();
    CollectThoroughly();
    EXPECT_FALSE(HasTarget(weak)) << "released";
    brask_gchandle_free(weak);
    brask::RunPendingFinalizers();
}

TEST_F(BraskHeap, CoroutineStepsThroughInvokeAndKeepsLocalsAcrossCollections)
{
    Circle* circle = brask::NewObject<Circle>();
    brask::GCHandle keep(circle);
    int32_t n = 10;
    void* args[] = {&n};
    BraskMethod* walk = brask_class_get_method_from_name(Circle::StaticClass(), "Walk", 1);
    BraskClass* enumeratorClass = brask::ClassOf<System::Collections::IEnumerator>();
    EXPECT_EQ(enumeratorClass, brask_class_from_type(brask_method_get_return_type(walk)));

    BraskObject* exception = nullptr;
    BraskObject* enumerator = brask_runtime_invoke(walk, circle, args, &exception);
    ASSERT_EQ(nullptr, exception);
    ASSERT_NE(nullptr, enumerator);
    EXPECT_TRUE(brask_class_is_subclass_of(brask_object_get_class(enumerator), enumeratorClass, true));
    brask::GCHandle enumeratorHandle(enumerator);
    BraskMethod* moveNext =
        brask_object_get_virtual_method(enumerator, brask_class_get_method_from_name(enumeratorClass, "MoveNext", 0));
    BraskMethod* current = brask_object_get_virtual_method(
        enumerator, brask_class_get_method_from_name(enumeratorClass, "get_Current", 0));
    ASSERT_NE(nullptr, moveNext);
    ASSERT_NE(nullptr, current);

    auto step = [&](BraskObject*& value) {
        BraskObject* more = brask_runtime_invoke(moveNext, enumerator, nullptr, &exception);
        EXPECT_EQ(nullptr, exception);
        value = brask_runtime_invoke(current, enumerator, nullptr, &exception);
        return *static_cast<bool*>(brask_object_unbox(more));
    };
    BraskObject* value = nullptr;
    ASSERT_TRUE(step(value));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(KestoEngine::WaitForSeconds::StaticClass(), brask_object_get_class(value));
    EXPECT_EQ(2.0f, static_cast<KestoEngine::WaitForSeconds*>(value)->m_Seconds);
    value = nullptr;
    CollectThoroughly();
    // Allocate garbage that would reuse any wrongly freed frame or local.
    for (int i = 0; i < 2000; ++i)
        brask::String::New("filler filler filler");
    ASSERT_TRUE(step(value));
    EXPECT_EQ(nullptr, value);
    CollectThoroughly();
    EXPECT_FALSE(step(value));
    // Locals seen after the collections: 10 + 11 + length of "step".
    EXPECT_EQ(25, circle->m_Sides);
    EXPECT_FALSE(step(value));
}

TEST_F(BraskHeap, CoroutineExceptionLandsInTheSlotAndEndsIt)
{
    Circle* circle = brask::NewObject<Circle>();
    auto* e = static_cast<brask::CoroutineEnumerator*>(circle->Walk(-1).Get());
    BraskMethod* moveNext = brask_class_get_method_from_name(brask_object_get_class(e), "MoveNext", 0);
    BraskObject* exception = nullptr;
    brask_runtime_invoke(moveNext, e, nullptr, &exception);
    EXPECT_EQ(nullptr, exception);
    brask_runtime_invoke(moveNext, e, nullptr, &exception);
    ASSERT_NE(nullptr, exception);
    EXPECT_EQ(brask::ClassOf<System::InvalidOperationException>(), brask_object_get_class(exception));
    EXPECT_FALSE(e->MoveNext());
}

TEST_F(BraskHeap, RegisteredWorkerAllocatesWhileMainCollects)
{
    std::atomic<bool> started{false}, done{false};
    std::atomic<int> failures{0};
    std::thread worker([&] {
        BraskThread* thread = brask_thread_attach(brask_domain_get());
        ASSERT_NE(nullptr, thread);
        EXPECT_EQ(thread, brask_thread_current());
        for (int round = 0; round < 100; ++round)
        {
            started = true;
            auto* list = List<brask::Ref<brask::String>>::New();
            for (int i = 0; i < 50; ++i)
                list->Add(brask::String::New(std::to_string(round * 100 + i)));
            for (int i = 0; i < 50; ++i)
                if (list->get_Item(i)->ToUTF8() != std::to_string(round * 100 + i))
                    ++failures;
        }
        brask_thread_detach(thread);
        EXPECT_EQ(nullptr, brask_thread_current());
        done = true;
    });
    while (!started)
        std::this_thread::yield();
    do
    {
        GC_gcollect();
        std::this_thread::yield(); // let the worker run between stop-the-world pauses
    } while (!done);
    worker.join();
    EXPECT_EQ(0, failures.load());
    // The main thread was attached by start-up; attaching it again changes nothing.
    BraskThread* main = brask_thread_current();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(main, brask_thread_attach(brask_domain_get()));
}

// A registered thread in a blocking wait with the signal that stops threads for a collection held
// off, as a thread that is given no processor leaves it unanswered: the collections meanwhile do
// not wait for it, and what its stack holds stays alive. A collection that did stop it would hang
// until the watchdog lets the thread go.
TEST_F(BraskHeap, CollectionsGoOnBesideAThreadInABlockingWaitAndKeepWhatItsStackHolds)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false, collected = false, released = false;
    uint32_t weak = 0;
    struct Wait
    {
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& waiting;
        bool& released;
    } wait{mutex, changed, waiting, released};
    std::thread worker([&] {
        BraskThread* thread = brask_thread_attach(brask_domain_get());
        Tracked* held = brask::NewObject<Tracked>();
        held->m_Id = 42;
        {
            std::lock_guard<std::mutex> lock(mutex);
            weak = brask_gchandle_new_weakref(held, false);
        }
        brask_thread_blocking_wait(
            [](void* data) {
                Wait& w = *static_cast<Wait*>(data);
                sigset_t stop, before;
                sigemptyset(&stop);
                sigaddset(&stop, GC_get_suspend_signal());
                // Not pthread_sigmask, which the collector's header turns into its own (that one
                // never holds off the collector's signals); on Linux this masks the calling thread.
                sigprocmask(SIG_BLOCK, &stop, &before);
                std::unique_lock<std::mutex> lock(w.mutex);
                w.waiting = true;
                w.changed.notify_all();
                w.changed.wait(lock, [&w] { return w.released; });
                lock.unlock();
                sigprocmask(SIG_SETMASK, &before, nullptr);
            },
            &wait);
        EXPECT_EQ(42, held->m_Id);
        brask_thread_detach(thread);
    });
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return collected; });
        released = true;
        changed.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return waiting; });
    }
    CollectThoroughly();
    bool inTime = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        inTime = !released;
        collected = true;
    }
    changed.notify_all();
    EXPECT_TRUE(inTime) << "the collections waited for the blocked thread";
    EXPECT_TRUE(HasTarget(weak)) << "the blocked thread's object was collected";
    watchdog.join();
    worker.join();
    brask_gchandle_free(weak);
}

// The runtime's full collection marks a small heap on the collecting thread and a large one with
// the marker threads: either way what is reachable stays whole, what is not is collected, and a
// registered worker allocating meanwhile keeps its objects.
TEST_F(BraskHeap, FullCollectionsOfSmallAndLargeHeapsKeepTheReachableAndFreeTheRest)
{
    struct Case
    {
        const char* name;
        size_t ballastBytes; // live small arrays held besides the test's objects
    };
    const Case cases[] = {{"small heap", 0}, {"large heap", size_t(24) << 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        constexpr int kInts = 64;
        const size_t arrays = c.ballastBytes / (kInts * sizeof(int32_t) + 32);
        auto* ballast = brask::Array<brask::Ref<brask::Array<int32_t>>>::New(arrays);
        brask::GCHandle keepBallast(ballast);
        for (size_t i = 0; i < arrays; ++i)
            ballast->Data()[i] = brask::Array<int32_t>::New(kInts);
        ballast = nullptr;

        auto* strings = List<brask::Ref<brask::String>>::New();
        brask::GCHandle keepStrings(strings);
        for (int i = 0; i < 2000; ++i)
            strings->Add(brask::String::New(std::to_string(i)));
        strings = nullptr;
        const uint32_t lost = NewTrackedInHandle(9, true);

        std::atomic<bool> done{false};
        std::atomic<int> failures{0};
        std::thread worker([&] {
            BraskThread* thread = brask_thread_attach(brask_domain_get());
            for (int round = 0; round < 20; ++round)
            {
                auto* list = List<brask::Ref<brask::String>>::New();
                for (int i = 0; i < 50; ++i)
                    list->Add(brask::String::New(std::to_string(round * 100 + i)));
                for (int i = 0; i < 50; ++i)
                    failures += list->get_Item(i)->ToUTF8() != std::to_string(round * 100 + i) ? 1 : 0;
            }
            brask_thread_detach(thread);
            done = true;
        });
        ClobberStack();
        do
            brask_gc_collect(brask_gc_max_generation());
        while (!done);
        worker.join();
        ClobberStack();
        brask_gc_collect(brask_gc_max_generation());

        EXPECT_EQ(0, failures.load());
        EXPECT_EQ(nullptr, brask_gchandle_get_target(lost));
        brask_gchandle_free(lost);
        auto* kept = static_cast<List<brask::Ref<brask::String>>*>(keepStrings.Target());
        ASSERT_EQ(2000, kept->get_Count());
        for (int i = 0; i < 2000; i += 199)
            EXPECT_EQ(std::to_string(i), kept->get_Item(i)->ToUTF8());
        auto* keptBallast = static_cast<brask::Array<brask::Ref<brask::Array<int32_t>>>*>(keepBallast.Target());
        for (size_t i = 0; i < arrays; i += 997)
            ASSERT_EQ(kInts, static_cast<int>(keptBallast->Data()[i]->Length()));
    }
}

// What script objects reference through their fields stays alive through collections (the
// collecting thread alone and the marker threads) and through allocations that would reuse freed
// memory, wherever the reference lies in the object; once the root goes, all of it is collected.
// Weak handles on the referenced strings tell which survived.
__attribute__((noinline)) BraskObject* MakeChain(int links, std::vector<uint32_t>& weak)
{
    Probe* head = nullptr;
    for (int i = 0; i < links; ++i)
    {
        Probe* p = brask::NewObject<Probe>();
        p->m_Count = i;
        p->m_Name = brask::String::New(std::to_string(i));
        p->m_Next = head;
        head = p;
        if (i % 9973 == 0)
            weak.push_back(brask_gchandle_new_weakref(p->m_Name.Get(), false));
    }
    return head;
}

__attribute__((noinline)) BraskObject* MakeWide(int, std::vector<uint32_t>& weak)
{
    auto* w = brask::NewObject<HeapTest::Wide>();
    for (int64_t i = 0; i < 24; ++i)
        w->m_Values[i] = i;
    w->m_Last = brask::String::New("last");
    weak.push_back(brask_gchandle_new_weakref(w->m_Last.Get(), false));
    return w;
}

__attribute__((noinline)) BraskObject* MakeBox(int, std::vector<uint32_t>& weak)
{
    HeapTest::Labelled value{7, brask::String::New("boxed")};
    weak.push_back(brask_gchandle_new_weakref(value.label.Get(), false));
    return brask_value_box(brask::ClassOf<HeapTest::Labelled>(), &value);
}

__attribute__((noinline)) BraskObject* MakePairs(int count, std::vector<uint32_t>& weak)
{
    auto* pairs = brask::Array<HeapTest::LabelledPair>::New(count);
    for (int i = 0; i < count; ++i)
    {
        pairs->Data()[i].sample.grade = static_cast<int8_t>(i % 100);
        pairs->Data()[i].labelled = {i, brask::String::New("pair " + std::to_string(i))};
        weak.push_back(brask_gchandle_new_weakref(pairs->Data()[i].labelled.label.Get(), false));
    }
    return pairs;
}

__attribute__((noinline)) BraskObject* MakeUnnamed(int count, std::vector<uint32_t>& weak)
{
    auto* values = brask::Array<HeapTest::Unnamed>::New(count);
    for (int i = 0; i < count; ++i)
    {
        values->Data()[i] = {i, brask::String::New("unnamed " + std::to_string(i))};
        weak.push_back(brask_gchandle_new_weakref(values->Data()[i].hidden.Get(), false));
    }
    return values;
}

bool ChainIsWhole(BraskObject* root, int links)
{
    int expected = links - 1;
    for (Probe* p = static_cast<Probe*>(root); p != nullptr; p = p->m_Next.Get(), --expected)
        if (p->m_Count != expected || p->m_Name.Get() == nullptr || p->m_Name->ToUTF8() != std::to_string(expected))
            return false;
    return expected == -1;
}

struct FieldCase
{
    const char* name;
    BraskObject* (*make)(int, std::vector<uint32_t>&);
    int links;
    bool (*whole)(BraskObject*, int);
};

// In frames of their own, so that the test's frame holds no copy of the root.
__attribute__((noinline)) uint32_t MakeRooted(const FieldCase& c, std::vector<uint32_t>& weak)
{
    return brask_gchandle_new(c.make(c.links, weak), false);
}

__attribute__((noinline)) bool RootIsWhole(const FieldCase& c, uint32_t root)
{
    return c.whole(brask_gchandle_get_target(root), c.links);
}

__attribute__((noinline)) size_t LiveTargets(const std::vector<uint32_t>& handles)
{
    size_t live = 0;
    for (uint32_t handle : handles)
        live += brask_gchandle_get_target(handle) != nullptr ? 1 : 0;
    return live;
}

TEST_F(BraskHeap, FieldsOfScriptObjectsKeepWhatTheyReferenceWhereverItLies)
{
    const FieldCase cases[] = {
        {"a chain of 150,000 objects", &MakeChain, 150000, &ChainIsWhole},
        {"a reference in the last word of a large object", &MakeWide, 0,
         [](BraskObject* o, int) {
             auto* w = static_cast<HeapTest::Wide*>(o);
             return w->m_Values[23] == 23 && w->m_Last.Get() != nullptr && w->m_Last->ToUTF8() == "last";
         }},
        {"a reference inside a boxed structure", &MakeBox, 0,
         [](BraskObject* o, int) {
             auto* v = static_cast<HeapTest::Labelled*>(brask_object_unbox(o));
             return v->id == 7 && v->label.Get() != nullptr && v->label->ToUTF8() == "boxed";
         }},
        {"references in the elements of an array of structures inside structures", &MakePairs, 64,
         [](BraskObject* o, int count) {
             auto* pairs = static_cast<brask::Array<HeapTest::LabelledPair>*>(o);
             for (int i = 0; i < count; ++i)
             {
                 const HeapTest::Labelled& l = pairs->Data()[i].labelled;
                 if (l.id != i || l.label.Get() == nullptr || l.label->ToUTF8() != "pair " + std::to_string(i))
                     return false;
             }
             return true;
         }},
        {"references in members of array elements the registration leaves out", &MakeUnnamed, 64,
         [](BraskObject* o, int count) {
             auto* values = static_cast<brask::Array<HeapTest::Unnamed>*>(o);
             for (int i = 0; i < count; ++i)
             {
                 const HeapTest::Unnamed& v = values->Data()[i];
                 if (v.id != i || v.hidden.Get() == nullptr || v.hidden->ToUTF8() != "unnamed " + std::to_string(i))
                     return false;
             }
             return true;
         }},
    };
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> weak;
        const uint32_t root = MakeRooted(c, weak);
        ASSERT_FALSE(weak.empty());
        for (int round = 0; round < 3; ++round)
        {
            ClobberStack();
            brask_gc_collect(brask_gc_max_generation());
            GC_gcollect();
            // Freed blocks are handed out again here: a string collected too early is overwritten.
            for (int i = 0; i < 20000; ++i)
                brask::String::New("churn " + std::to_string(i));
        }
        EXPECT_EQ(weak.size(), LiveTargets(weak));
        EXPECT_TRUE(RootIsWhole(c, root));

        brask_gchandle_free(root);
        CollectThoroughly();
        EXPECT_EQ(0u, LiveTargets(weak));
        for (uint32_t handle : weak)
            brask_gchandle_free(handle);
    }
}

// A structure that holds no reference has its arrays and boxes allocated unscanned; one that holds a
// reference, or may through a member its registration leaves out, is scanned, and so is every
// structure or array that holds it.
TEST_F(BraskHeap, ArraysAndBoxesOfStructuresWithoutReferencesAreUnscanned)
{
    struct Case
    {
        const char* name;
        BraskClass* element;
        bool unscanned;
    };
    const Case cases[] = {
        {"values with padding", brask::ClassOf<HeapTest::Sample>(), true},
        {"structures of values", brask::ClassOf<HeapTest::Samples>(), true},
        {"a test structure of floats", brask::ClassOf<Vec3>(), true},
        {"a reference", brask::ClassOf<HeapTest::Labelled>(), false},
        {"a structure holding a reference", brask::ClassOf<HeapTest::LabelledPair>(), false},
        {"a member left out of the registration", brask::ClassOf<HeapTest::Unnamed>(), false},
        {"ints", brask::ClassOf<int32_t>(), true},
        {"strings", brask::ClassOf<brask::String>(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.element);
        BraskArray* array = brask_array_new(c.element, 8);
        ASSERT_NE(nullptr, array);
        size_t bytes = 0;
        EXPECT_EQ(c.unscanned, GC_get_kind_and_size(array, &bytes) == GC_I_PTRFREE);
        if (c.element->valueType)
        {
            BraskObject* box = brask_object_new(c.element);
            ASSERT_NE(nullptr, box);
            EXPECT_EQ(c.unscanned, GC_get_kind_and_size(box, &bytes) == GC_I_PTRFREE);
        }
    }
}

TEST_F(BraskHeap, LivenessWalkReportsReachableObjectsOfTheFilterClass)
{
    auto* root = List<brask::Ref<brask::Object>>::New();
    Circle* a = brask::NewObject<Circle>();
    Shape* b = brask::NewObject<Shape>();
    root->Add(a);
    root->Add(brask::String::New("not a shape"));
    auto* nested = List<brask::Ref<Shape>>::New();
    nested->Add(b);
    nested->Add(a); // reached twice, reported once
    root->Add(nested);
    static std::vector<BraskObject*> s_Found;
    s_Found.clear();
    BraskLivenessState* state = brask_kesto_liveness_calculation_begin(
        Shape::StaticClass(), 1,
        [](BraskObject** objects, int count, void*) { s_Found.insert(s_Found.end(), objects, objects + count); },
        nullptr);
    brask_kesto_liveness_calculation_from_root(root, state);
    brask_kesto_liveness_calculation_end(state);
    ASSERT_EQ(2u, s_Found.size());
    EXPECT_TRUE((s_Found[0] == a && s_Found[1] == b) || (s_Found[0] == b && s_Found[1] == a));
}
#if defined(__SANITIZE_ADDRESS__)
// Rooted storage is where the game keeps its process-long native objects; what they own comes
// from malloc. The leak checker scans rooted blocks, so what a live block holds counts as reached.
TEST_F(BraskHeap, TheLeakCheckerSeesWhatRootedStorageHolds)
{
    struct Holder
    {
        std::string* owned;
    };
    auto* holder = static_cast<Holder*>(brask::gc::AllocUncollectable(sizeof(Holder)));
    holder->owned = new std::string(64, 'x'); // past the short-string buffer: a heap block
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check());

    // Freed and allocated again: each block is registered once, or the checker stops the program.
    std::string* owned = holder->owned;
    brask::gc::FreeUncollectable(holder);
    for (int i = 0; i < 3; ++i)
        brask::gc::FreeUncollectable(brask::gc::AllocUncollectable(sizeof(Holder)));
    delete owned;
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check());
}
#endif
} // namespace
