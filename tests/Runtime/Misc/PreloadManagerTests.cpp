// The preload queue: order by priority, scene activation holding the queue, stopping, coroutine
// callbacks and reference counts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Threads/Mutex.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/Runtime/Misc/PreloadStepping.h"

namespace
{
std::mutex gLogMutex;
std::vector<std::string> gLog;

void Record(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLog.push_back(text);
}

std::vector<std::string> Log()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    return gLog;
}

// An operation that records what happens to it; Perform may wait for a gate.
class TestOperation : public PreloadManagerOperation
{
public:
    TestOperation(std::string name, int priority, bool integrate = false, std::atomic<bool>* gate = nullptr)
        : m_Name(std::move(name)), m_Integrate(integrate), m_Gate(gate)
    {
        SetPriority(priority);
    }
    ~TestOperation() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

    void Perform() override
    {
        started = true;
        while (m_Gate != nullptr && !m_Gate->load())
            std::this_thread::yield();
        Record("perform " + m_Name);
        SetProgress(0.9f);
        if (!m_Integrate)
        {
            SetProgress(1.0f);
            SetDone();
        }
        performed = true;
    }
    void IntegrateMainThread() override
    {
        Record("integrate " + m_Name);
        SetProgress(1.0f);
        SetDone();
    }
    bool HasIntegrateMainThread() override { return m_Integrate; }
    bool MustCompleteNextFrame() override { return mustComplete; }
    bool GetAllowSceneActivation() override { return allowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { allowActivation = allow; }

    std::atomic<bool> started{false};
    std::atomic<bool> performed{false};
    std::atomic<bool> allowActivation{true};
    bool mustComplete = false;
    bool* m_Deleted = nullptr;

private:
    std::string m_Name;
    bool m_Integrate;
    std::atomic<bool>* m_Gate;
};

template <class Condition> bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

struct CoroutineRecord
{
    int resumed = 0;
    int cleaned = 0;
    Object* resumedWith = nullptr;
};

void Resume(Object* object, void* userData)
{
    static_cast<CoroutineRecord*>(userData)->resumed++;
    static_cast<CoroutineRecord*>(userData)->resumedWith = object;
}

void Cleanup(void* userData)
{
    static_cast<CoroutineRecord*>(userData)->cleaned++;
}

void QuickLevelLoadingLoop()
{
    std::this_thread::yield();
}

class PreloadManagerTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        gLog.clear();
        SetPreloadShellServices({nullptr, &QuickLevelLoadingLoop, nullptr, nullptr});
    }
    void TearDown() override
    {
        m_Manager.reset();
        SetPreloadShellServices({nullptr, nullptr, nullptr, nullptr});
        PersistentManagerTest::TearDown();
    }
    std::unique_ptr<PreloadManager> m_Manager = std::make_unique<PreloadManager>();
};
} // namespace

TEST_F(PreloadManagerTest, HigherPriorityIsPerformedFirstAndEqualPrioritiesKeepQueueOrder)
{
    PreloadManager& manager = *m_Manager;
    std::atomic<bool> gate{false};
    TestOperation* blocker = new TestOperation("blocker", 0, false, &gate);
    manager.AddToQueue(blocker);
    manager.UpdatePreloadingSingleStep(false); // starts the thread
    ASSERT_TRUE(WaitUntil([&] { return blocker->started.load(); }));

    TestOperation* low = new TestOperation("low", 0);
    TestOperation* highFirst = new TestOperation("high first", 5);
    TestOperation* highSecond = new TestOperation("high second", 5);
    TestOperation* low2 = new TestOperation("low second", 0);
    for (TestOperation* op : {low, highFirst, highSecond, low2})
        manager.AddToQueue(op);
    gate = true;

    ASSERT_TRUE(StepUntil(manager, [&] { return low2->IsDone() && !manager.IsLoadingOrQueued(); }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"perform blocker", "perform high first", "perform high second",
                                               "perform low", "perform low second"}));
    for (TestOperation* op : {blocker, low, highFirst, highSecond, low2})
    {
        EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
        op->Release();
    }
}

TEST(PreloadManagerQueue, TopPriorityScanKeepsTheEarliestAmongEquals)
{
    struct Case
    {
        std::vector<int> priorities;
        size_t expected;
    };
    const Case cases[] = {{{0}, 0}, {{0, 5}, 1}, {{5, 5}, 0}, {{0, 5, 5, 3}, 1}, {{-1, -3, -1}, 0}, {{1, 2, 3, 3}, 2}};
    for (const Case& c : cases)
    {
        std::vector<PreloadManagerOperation*> queue;
        for (int p : c.priorities)
            queue.push_back(new TestOperation("x", p));
        EXPECT_EQ(PreloadManager::FindTopPriorityOperation(queue), c.expected);
        for (PreloadManagerOperation* op : queue)
            op->Release();
    }
}

TEST(PreloadManagerQueue, IntegrationBudgetFollowsTheThreadPriority)
{
    EXPECT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(kLowPriority), 2);
    EXPECT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(kBelowNormalPriority), 4);
    EXPECT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(kNormalPriority), 10);
    EXPECT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(kHighPriority), 50);
    EXPECT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(3), 4);
    EXPECT_EQ(PreloadManager::GetIntegrationBudgetMilliseconds(-1), 4);
}

TEST_F(PreloadManagerTest, HeldSceneActivationBlocksLaterOperationsUntilAllowed)
{
    PreloadManager& manager = *m_Manager;
    TestOperation* held = new TestOperation("held", 0, true);
    held->SetAllowSceneActivation(false);
    TestOperation* later = new TestOperation("later", 0);
    manager.AddToQueue(held);
    manager.AddToQueue(later);

    ASSERT_TRUE(StepUntil(manager, [&] { return held->performed.load(); }));
    for (int frame = 0; frame < 20; frame++)
    {
        manager.UpdatePreloadingSingleStep(false);
        std::this_thread::yield();
    }
    EXPECT_FALSE(held->IsDone());
    EXPECT_FLOAT_EQ(held->GetProgress(), 0.9f);
    EXPECT_FALSE(later->started.load());
    EXPECT_TRUE(manager.IsLoadingOrQueued());

    held->SetAllowSceneActivation(true);
    ASSERT_TRUE(StepUntil(manager, [&] { return held->IsDone(); }));
    ASSERT_TRUE(StepUntil(manager, [&] { return later->IsDone() && !manager.IsLoadingOrQueued(); }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"perform held", "integrate held", "perform later"}));
    held->Release();
    later->Release();
}

TEST_F(PreloadManagerTest, StopIntegratesAHeldOperationAndReleasesQueuedOnesWithoutResuming)
{
    PreloadManager& manager = *m_Manager;
    Object* owner = Object::Produce(ClassID_SerializeTestAsset);
    CoroutineRecord heldRecord, queuedRecord;

    TestOperation* held = new TestOperation("held", 0, true);
    held->SetAllowSceneActivation(false);
    held->SetCoroutineCallback(&Resume, owner, &heldRecord, &Cleanup);
    TestOperation* queued = new TestOperation("queued", 0);
    queued->SetCoroutineCallback(&Resume, owner, &queuedRecord, &Cleanup);
    manager.AddToQueue(held);
    manager.AddToQueue(queued);
    ASSERT_TRUE(StepUntil(manager, [&] { return held->performed.load(); }));
    EXPECT_EQ(queued->GetReferenceCount(), 2);

    manager.Stop();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(heldRecord.resumed, 1);
    EXPECT_EQ(heldRecord.resumedWith, owner);
    EXPECT_EQ(heldRecord.cleaned, 1);
    EXPECT_FALSE(queued->started.load());
    EXPECT_EQ(queuedRecord.resumed, 0);
    EXPECT_EQ(queuedRecord.cleaned, 1);
    // Only the creators' references are left.
    EXPECT_EQ(held->GetReferenceCount(), 1);
    EXPECT_EQ(queued->GetReferenceCount(), 1);
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    EXPECT_EQ(Log(), (std::vector<std::string>{"perform held", "integrate held"}));
    held->Release();
    queued->Release();
    DestroySingleObject(owner);
}

TEST_F(PreloadManagerTest, DestroyedCoroutineOwnerSkipsTheCallbackButCleansUp)
{
    PreloadManager& manager = *m_Manager;
    Object* owner = Object::Produce(ClassID_SerializeTestAsset);
    CoroutineRecord record;
    TestOperation* op = new TestOperation("op", 0);
    op->SetCoroutineCallback(&Resume, owner, &record, &Cleanup);
    DestroySingleObject(owner);
    manager.AddToQueue(op);
    ASSERT_TRUE(StepUntil(manager, [&] { return record.cleaned == 1; }));
    EXPECT_EQ(record.resumed, 0);
    EXPECT_FALSE(op->HasCoroutineCallback());
    op->Release();
}

TEST_F(PreloadManagerTest, QueueReferenceKeepsAnOperationAliveUntilItsCallbacksRan)
{
    PreloadManager& manager = *m_Manager;
    bool deleted = false;
    TestOperation* op = new TestOperation("op", 0, true);
    op->m_Deleted = &deleted;
    manager.AddToQueue(op);
    op->Release(); // the creator lets go at once
    EXPECT_FALSE(deleted);
    ASSERT_TRUE(StepUntil(manager, [&] { return deleted; }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"perform op", "integrate op"}));
}

TEST_F(PreloadManagerTest, LoadingLockHeldByTheMainThreadCountsAsLoading)
{
    PreloadManager& manager = *m_Manager;
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    manager.LockPreloading();
    EXPECT_TRUE(manager.IsLoadingOrQueued());

    // While the main thread holds the lock the loading thread performs nothing.
    TestOperation* op = new TestOperation("op", 0);
    manager.AddToQueue(op);
    manager.UpdatePreloadingSingleStep(false);
    for (int i = 0; i < 10; i++)
        manager.UpdatePreloadingSingleStep(false);
    EXPECT_FALSE(op->performed.load());
    manager.UnlockPreloading();
    ASSERT_TRUE(StepUntil(manager, [&] { return op->IsDone() && !manager.IsLoadingOrQueued(); }));
    op->Release();
}

TEST_F(PreloadManagerTest, MustCompleteNextFrameBlocksTheFrameUntilEverythingIsDone)
{
    // With the shell's own level-loading wait and with none (the manager then idles until the
    // loading thread hands something over): either way the frame ends with every operation done.
    for (void (*shellWait)() : {&QuickLevelLoadingLoop, static_cast<void (*)()>(nullptr)})
    {
        SCOPED_TRACE(shellWait != nullptr ? "shell wait" : "manager's own wait");
        SetPreloadShellServices({nullptr, shellWait, nullptr, nullptr});
        gLog.clear();
        PreloadManager& manager = *m_Manager;
        TestOperation* first = new TestOperation("first", 0, true);
        TestOperation* plain = new TestOperation("plain", 0);
        TestOperation* urgent = new TestOperation("urgent", 0, true);
        urgent->mustComplete = true;
        manager.AddToQueue(first);
        manager.AddToQueue(plain);
        manager.AddToQueue(urgent);
        manager.UpdatePreloading(); // one frame
        EXPECT_TRUE(first->IsDone());
        EXPECT_TRUE(plain->IsDone());
        EXPECT_TRUE(urgent->IsDone());
        EXPECT_FALSE(manager.IsLoadingOrQueued());
        EXPECT_EQ(Log(), (std::vector<std::string>{"perform first", "integrate first", "perform plain",
                                                   "perform urgent", "integrate urgent"}));
        first->Release();
        plain->Release();
        urgent->Release();
    }
}

// A level load that must complete next frame, asked for while an earlier load waits for its scene
// activation (a loading screen's load before the screen lets it in): the script that allows the
// activation runs only between frames, so the frame must not wait for it. The frames go on with the
// held load held and the later one not started; once the activation is allowed, the next frame
// integrates the held load and completes the later one, in the order they were queued.
TEST_F(PreloadManagerTest, AFrameThatMustCompleteALoadQueuedBehindAHeldOneEndsAndCompletesItOnceAllowed)
{
    PreloadManager& manager = *m_Manager;
    TestOperation* held = new TestOperation("held", 0, true);
    held->SetAllowSceneActivation(false);
    TestOperation* urgent = new TestOperation("urgent", 0, true);
    urgent->mustComplete = true;
    manager.AddToQueue(held);
    ASSERT_TRUE(StepUntil(manager, [&] { return held->performed.load(); }));
    manager.AddToQueue(urgent);

    // Each frame runs on a thread of its own here, so that a frame that never ends fails the test
    // instead of hanging it; the manager's main-thread side is whichever thread steps it.
    auto frameEnds = [&manager] {
        auto ended = std::make_shared<std::atomic<bool>>(false);
        std::thread frame([&manager, ended] {
            manager.UpdatePreloading();
            *ended = true;
        });
        const bool inTime = WaitUntil([&] { return ended->load(); });
        return std::make_pair(inTime, std::move(frame));
    };
    for (int i = 0; i < 3; i++)
    {
        auto [inTime, frame] = frameEnds();
        if (!inTime)
            held->SetAllowSceneActivation(true); // lets the stuck frame end before the test fails
        frame.join();
        ASSERT_TRUE(inTime) << "frame " << i << " waited for a load held back for its scene activation";
    }
    EXPECT_FALSE(held->IsDone());
    EXPECT_FLOAT_EQ(held->GetProgress(), 0.9f);
    EXPECT_FALSE(urgent->started.load());

    held->SetAllowSceneActivation(true);
    auto [inTime, frame] = frameEnds();
    frame.join();
    ASSERT_TRUE(inTime);
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    EXPECT_FALSE(manager.IsLoadingOrQueued());
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"perform held", "integrate held", "perform urgent", "integrate urgent"}));
    held->Release();
    urgent->Release();
}

TEST_F(PreloadManagerTest, ThreadRunsAgainAfterStop)
{
    PreloadManager& manager = *m_Manager;
    manager.UpdatePreloadingSingleStep(false);
    EXPECT_EQ(manager.GetThreadPriority(), kNormalPriority);
    TestOperation* op = new TestOperation("op", 0);
    manager.AddToQueue(op);
    ASSERT_TRUE(StepUntil(manager, [&] { return op->IsDone(); }));
    op->Release();
    // A second manager's queue works after the first stopped.
    manager.Stop();
    TestOperation* again = new TestOperation("again", 0);
    manager.AddToQueue(again);
    ASSERT_TRUE(StepUntil(manager, [&] { return again->IsDone(); }));
    again->Release();
}

namespace
{
// An asset whose threaded awake (on the loading thread) waits for a gate.
std::atomic<bool> gAwakeGate{false};
std::atomic<bool> gInThreadedAwake{false};

class GatedAsset : public SerializeTestAsset
{
public:
    GatedAsset(MemLabelId label, ObjectCreationMode mode) : SerializeTestAsset(label, mode) {}
    void AwakeFromLoadThreaded() override
    {
        gInThreadedAwake = true;
        while (!gAwakeGate.load())
            std::this_thread::yield();
        SerializeTestAsset::AwakeFromLoadThreaded();
    }
    static Object* Produce(MemLabelId label, ObjectCreationMode mode)
    {
        return KESTO_NEW_ALIGNED(GatedAsset, label, 16)(label, mode);
    }
};
} // namespace

TEST_F(PreloadManagerTest, IntegrationStallsWhileTheFirstQueuedObjectIsStillBeingRead)
{
    const std::string path = m_Folder.File("gated.assets");
    {
        Object* asset = Object::Produce(ClassID_SerializeTestAsset);
        ASSERT_TRUE(SerializedFileWriter::WriteObjectsToFile(path, {{1, asset}}));
        DestroySingleObject(asset);
    }
    FreshManager();
    PersistentManager& pm = GetPersistentManager();
    SInt32 id = pm.GetInstanceIDFromPathAndFileID(path, 1);

    // Assets of the test class read from now on are gated ones.
    Object::RTTI* rtti = Object::ClassIDToRTTI(ClassID_SerializeTestAsset);
    Object::FactoryFunction* factory = rtti->factory;
    rtti->factory = &GatedAsset::Produce;
    gAwakeGate = false;
    gInThreadedAwake = false;

    std::thread loading([&] { pm.LoadObjectsThreaded(&id, 1, nullptr); });
    EXPECT_TRUE(WaitUntil([] { return gInThreadedAwake.load(); }));
    // Another loader lets the main thread integrate while the object is still being read.
    std::thread waiting([&] { pm.AllowIntegrationWithTimeoutAndWait(); });

    LogCapture log;
    const char* const stall = "Stalling Integration because ThreadAwake for object is not completed";
    const bool stalled = StepUntil(*m_Manager, [&] { return log.Count(stall) > 0; });
    EXPECT_TRUE(stalled);
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "not integrated while its threaded awake runs";

    gAwakeGate = true;
    EXPECT_TRUE(StepUntil(*m_Manager, [&] { return Object::IDToPointer(id) != nullptr; }));
    loading.join();
    waiting.join();
    rtti->factory = factory;
    ASSERT_NE(Object::IDToPointer(id), nullptr);
    EXPECT_NE(dynamic_cast<GatedAsset*>(Object::IDToPointer(id)), nullptr);
}

namespace
{
// An operation whose Perform works on its own for a while of wall time, then hands itself over.
class OwnWorkOperation : public TestOperation
{
public:
    OwnWorkOperation(std::string name, int milliseconds) : TestOperation(std::move(name), 0, true), m_Ms(milliseconds)
    {
    }
    void Perform() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_Ms));
        TestOperation::Perform();
    }
    bool PerformsOnItsOwn() override { return true; }

private:
    int m_Ms;
};

bool FixedFrames()
{
    return true;
}

// Starts the loading thread, which the fixed frames' waits need, with an operation of no work.
bool StartTheThread(PreloadManager& manager)
{
    OwnWorkOperation* starter = new OwnWorkOperation("starter", 0);
    manager.AddToQueue(starter);
    manager.UpdatePreloadingSingleStep(false);
    const bool done = StepUntil(manager, [&] { return !manager.IsLoadingOrQueued(); });
    starter->Release();
    return done;
}

// A level load as the loading thread performs it: it reads on its own for a while of wall time,
// then waits for the main thread's steps (the objects it read to be integrated: here the test's
// release after a step that saw it waiting), reads again and hands itself over.
class ReadingOperation : public TestOperation
{
public:
    ReadingOperation(int before, int after) : TestOperation("reading", 0, true), m_Before(before), m_After(after) {}
    void Perform() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_Before));
        awaiting = true;
        while (awaiting)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(m_After));
        TestOperation::Perform();
    }
    bool AwaitsMainThreadSteps() override { return awaiting; }
    std::atomic<bool> awaiting{false};

private:
    int m_Before, m_After;
};
} // namespace

// A level load is waited for while it reads on its own, up to where it waits for the main
// thread's steps: however long its reading took on the wall, it reaches each point, and its end,
// on the same steps.
TEST_F(PreloadManagerTest, WhereTheShellFixesFramesALevelLoadsReadingTakesTheSameSteps)
{
    SetPreloadShellServices({nullptr, &QuickLevelLoadingLoop, nullptr, &FixedFrames});
    PreloadManager& manager = *m_Manager;
    ASSERT_TRUE(StartTheThread(manager));

    for (const std::pair<int, int>& milliseconds : {std::pair{0, 0}, std::pair{60, 5}, std::pair{5, 90}})
    {
        SCOPED_TRACE(::testing::PrintToString(milliseconds));
        ReadingOperation* level = new ReadingOperation(milliseconds.first, milliseconds.second);
        manager.AddToQueue(level);
        int awaitedOnStep = 0, doneOnStep = 0;
        for (int step = 1; step <= 4; ++step)
        {
            manager.UpdatePreloadingSingleStep(false);
            if (doneOnStep == 0 && level->IsDone())
                doneOnStep = step;
            // The step's integration: what the load waited for is done.
            if (awaitedOnStep == 0 && level->awaiting)
            {
                awaitedOnStep = step;
                level->awaiting = false;
            }
        }
        EXPECT_EQ(awaitedOnStep, 1);
        EXPECT_EQ(doneOnStep, 2);
        level->Release();
    }
}

// Where the shell's frames must not hang on the threads' speed, each step waits for the operation
// that performs on its own: however long each took on the wall, the operations are done on the
// steps one after another. One that needs the main thread (a level load) is not waited for.
TEST_F(PreloadManagerTest, WhereTheShellFixesFramesOwnWorkIsDoneOnTheSameStepsHoweverLongItTakes)
{
    SetPreloadShellServices({nullptr, &QuickLevelLoadingLoop, nullptr, &FixedFrames});
    PreloadManager& manager = *m_Manager;
    ASSERT_TRUE(StartTheThread(manager));

    const std::vector<std::vector<int>> runs = {{0, 0, 0}, {80, 5, 120}, {30, 90, 0}};
    for (const std::vector<int>& milliseconds : runs)
    {
        SCOPED_TRACE(::testing::PrintToString(milliseconds));
        std::vector<OwnWorkOperation*> operations;
        for (size_t i = 0; i < milliseconds.size(); ++i)
        {
            operations.push_back(new OwnWorkOperation("own " + std::to_string(i), milliseconds[i]));
            manager.AddToQueue(operations.back());
        }
        std::vector<int> doneOnStep(operations.size(), 0);
        for (int step = 1; step <= 5; ++step)
        {
            manager.UpdatePreloadingSingleStep(false);
            for (size_t i = 0; i < operations.size(); ++i)
                if (doneOnStep[i] == 0 && operations[i]->IsDone())
                    doneOnStep[i] = step;
        }
        EXPECT_EQ(doneOnStep, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(manager.IsLoadingOrQueued()) << "the last one was left on the thread";
        for (OwnWorkOperation* operation : operations)
            operation->Release();
    }

    std::atomic<bool> gate{false};
    TestOperation* level = new TestOperation("level", 0, true, &gate);
    manager.AddToQueue(level);
    const auto before = std::chrono::steady_clock::now();
    manager.UpdatePreloadingSingleStep(false);
    manager.UpdatePreloadingSingleStep(false);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "the step waited for it";
    EXPECT_FALSE(level->IsDone());
    gate = true;
    ASSERT_TRUE(StepUntil(manager, [&] { return level->IsDone(); }));
    level->Release();
}
