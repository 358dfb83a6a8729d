#include "Runtime/Misc/PreloadManager.h"

#include <errno.h>
#include <semaphore.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Misc/SubstanceSystemHooks.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

// A kernel counting semaphore that can be destroyed and created again. Every failing call is
// reported and the work goes on.
class PreloadSemaphore
{
public:
    PreloadSemaphore() { Create(); }
    ~PreloadSemaphore() { Destroy(); }

    void Create()
    {
        if (sem_init(&m_Semaphore, 0, 0) != 0)
            Report("open");
        else
            m_Valid = true;
    }
    void Destroy()
    {
        if (!m_Valid)
            return;
        if (sem_destroy(&m_Semaphore) != 0)
            Report("close");
        m_Valid = false;
    }
    // Drops surplus signals.
    void Reset()
    {
        Destroy();
        Create();
    }
    void WaitForSignal()
    {
        int result;
        do
            result = sem_wait(&m_Semaphore);
        while (result != 0 && errno == EINTR);
        if (result != 0)
            Report("wait on");
    }
    // Answers whether a signal came within the time; false on the timeout.
    bool WaitForSignal(double seconds)
    {
        timespec deadline;
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        const long long nanoseconds = deadline.tv_nsec + static_cast<long long>(seconds * 1e9);
        deadline.tv_sec += static_cast<time_t>(nanoseconds / 1000000000);
        deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
        int result;
        do
            result = sem_clockwait(&m_Semaphore, CLOCK_MONOTONIC, &deadline);
        while (result != 0 && errno == EINTR);
        if (result != 0 && errno != ETIMEDOUT)
            Report("wait on");
        return result == 0;
    }
    void Signal()
    {
        if (sem_post(&m_Semaphore) != 0)
            Report("post to");
    }

private:
    static void Report(const char* verb)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "Failed to %s a semaphore (errno:%d)\n", verb, errno);
        ErrorString(text);
    }

    sem_t m_Semaphore;
    bool m_Valid = false;
};

SubstanceSystemHooks gSubstanceSystemHooks;

namespace
{
PreloadManager* gPreloadManager = nullptr;

// Generations of the two slow devices that sleep 1 ms at the start of every step.
const int kSlowDeviceGenerations[] = {3, 8};
const unsigned kLoadingThreadStackSize = 512 * 1024;
const size_t kLoadingThreadTempAllocatorSize = 256 * 1024;
// The longest idle of the main thread between steps while it waits for all operations.
const double kLevelLoadingWaitSeconds = 0.02;
// The longest a step waits for an operation that performs on its own (work on memory: a stuck
// thread must not hold the frames for good).
const double kOwnPerformWaitSeconds = 10.0;
const double kOwnPerformPollSeconds = 0.005;
// The longest idle of a stop between its turns while the loading thread leaves its loop.
const double kStopWaitSeconds = 0.01;

bool FixesFramesOfWork();

// The loading thread's waits for the main thread: a collection the main thread makes meanwhile
// (the clean-up after a load) does not have to stop this thread, and so does not wait for it to be
// given a processor on a busy machine.
void WaitWithoutHoldingCollections(PreloadSemaphore& semaphore)
{
    scripting_thread_blocking_wait([](void* waited) { static_cast<PreloadSemaphore*>(waited)->WaitForSignal(); },
                                   &semaphore);
}

PreloadShellServices gShellServices = {nullptr, nullptr, nullptr, nullptr};
} // namespace

PreloadManager::PreloadManager()
    : m_IntegrationSemaphore(new PreloadSemaphore()), m_QueueSemaphore(new PreloadSemaphore()),
      m_ProgressSemaphore(new PreloadSemaphore()), m_LoadingLockDepth(0), m_CurrentOperation(nullptr),
      m_IntegrationOperation(nullptr), m_ScriptDomain(nullptr)
{
    m_Thread.SetName("KestoPreload");
}

PreloadManager::~PreloadManager()
{
    Stop();
    delete m_ProgressSemaphore;
    delete m_QueueSemaphore;
    delete m_IntegrationSemaphore;
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    m_QueueSemaphore->Signal();
}

void PreloadManager::UpdatePreloading()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete |= operation->MustCompleteNextFrame();
        if (m_CurrentOperation != nullptr)
            mustComplete |= m_CurrentOperation->MustCompleteNextFrame();
    }
    if (mustComplete)
        WaitForAllAsyncOperationsToComplete();
    else
        UpdatePreloadingSingleStep(false);
}

int PreloadManager::GetIntegrationBudgetMilliseconds(int priority)
{
    switch (priority)
    {
        case kLowPriority: return 2;
        case kBelowNormalPriority: return 4;
        case kNormalPriority: return 10;
        case kHighPriority: return 50;
        default: return 4;
    }
}

void PreloadManager::UpdatePreloadingSingleStep(bool stopping)
{
    const int generation = PreloadShellGetDeviceGeneration();
    if (std::find(std::begin(kSlowDeviceGenerations), std::end(kSlowDeviceGenerations), generation) !=
        std::end(kSlowDeviceGenerations))
        Thread::Sleep(0.001);

    if (!m_Thread.IsRunning())
    {
        bool hasWork;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            hasWork = !m_Queue.empty();
        }
        if (hasWork && !stopping)
        {
            m_ScriptDomain = scripting_domain_get();
            // A finished thread object must be joined before it runs again.
            m_Thread.WaitForExit(false);
            m_RunEnded.store(false, std::memory_order_seq_cst);
            m_Thread.Run(&PreloadManager::RunThread, this, kLoadingThreadStackSize);
        }
    }

    Texture2D::IntegrateLoadedImmediately();

    if (gSubstanceSystemHooks.areIntegratingQueuesEmpty != nullptr &&
        !gSubstanceSystemHooks.areIntegratingQueuesEmpty())
        gSubstanceSystemHooks.update(stopping);

    // The integration's budget is wall time; where the shell fixes frames, a step integrates all
    // that is ready instead, so that how many steps a load takes does not hang on the machine.
    const int budget = GetIntegrationBudgetMilliseconds(m_Thread.GetPriority());
    if (PersistentManager* pm = GetPersistentManagerPtr())
        pm->IntegrateThreadedObjects(FixesFramesOfWork() ? std::numeric_limits<float>::infinity() : budget / 1000.0f);

    const bool fixed = !stopping && FixesFramesOfWork() && m_Thread.IsRunning();
    if (fixed)
        AwaitOperationPerformingOnItsOwn();
    PreloadManagerOperation* pending = m_IntegrationOperation.load(std::memory_order_seq_cst);
    if (pending != nullptr && (pending->GetAllowSceneActivation() || stopping))
    {
        m_IntegrationOperation.store(nullptr, std::memory_order_seq_cst);
        pending->IntegrateMainThread();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_IntegrationSemaphore->Signal();
        // Once integrated, the thread only files it among the finished ones: its callbacks then
        // come on this step, whatever the thread's speed.
        if (fixed)
            AwaitFinished(pending);
    }

    InvokeCoroutineCallbacks();
}

void PreloadManager::AwaitOperationPerformingOnItsOwn()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kOwnPerformWaitSeconds);
    while (m_IntegrationOperation.load(std::memory_order_seq_cst) == nullptr)
    {
        PreloadManagerOperation* next = nullptr;
        bool own = false;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            next = m_CurrentOperation;
            if (next == nullptr)
            {
                if (m_Queue.empty())
                    return;
                next = m_Queue[FindTopPriorityOperation(m_Queue)];
            }
            // A level load needs the main thread's steps from time to time: it is waited for only
            // while it works on its own (reading), never past a wait of its own for the steps.
            own = next->PerformsOnItsOwn();
            if (!own && (next == m_WaitGivenUp || next->AwaitsMainThreadSteps()))
                return;
        }
        if (std::chrono::steady_clock::now() > giveUp)
        {
            if (!own)
                m_WaitGivenUp = next;
            return;
        }
        m_ProgressSemaphore->WaitForSignal(kOwnPerformPollSeconds);
    }
}

void PreloadManager::AwaitFinished(PreloadManagerOperation* operation)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kOwnPerformWaitSeconds);
    for (;;)
    {
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (m_CurrentOperation != operation)
                return;
        }
        if (std::chrono::steady_clock::now() > giveUp)
            return;
        m_ProgressSemaphore->WaitForSignal(kOwnPerformPollSeconds);
    }
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    while (IsLoadingOrQueued())
    {
        UpdatePreloadingSingleStep(false);
        // The step may have integrated and finished the last operation: nothing is left to wait
        // for, and no signal would end the idle below early.
        if (!IsLoadingOrQueued())
            return;
        // An operation held back for its scene activation is let in only by a script, and no
        // script runs while this frame waits: waiting on would never end (a level loaded at once
        // while a loading screen's load waits to be let in). Nothing queued behind it can be
        // performed meanwhile, so the frame ends here; the held operation and those behind it
        // complete, in their order, on the first frame after its activation is allowed.
        if (IsHeldForSceneActivation())
            return;
        PersistentManager* pm = GetPersistentManagerPtr();
        if (pm != nullptr && pm->HasThreadedObjectsToIntegrate())
            continue;
        // The shell's own wait when it has one; otherwise the 20 ms idle ends early when the
        // loading thread hands over an operation to integrate or finishes one, so the main thread
        // does not sleep past work that is ready (a signal given during the step above is kept).
        if (gShellServices.levelLoadingLoop != nullptr)
            gShellServices.levelLoadingLoop();
        else
            m_ProgressSemaphore->WaitForSignal(kLevelLoadingWaitSeconds);
    }
}

bool PreloadManager::IsHeldForSceneActivation()
{
    PreloadManagerOperation* pending = m_IntegrationOperation.load(std::memory_order_seq_cst);
    return pending != nullptr && !pending->GetAllowSceneActivation();
}

bool PreloadManager::IsLoadingOrQueued()
{
    if (m_LoadingLockDepth.load(std::memory_order_seq_cst) > 0)
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_CurrentOperation != nullptr || !m_Queue.empty();
}

void PreloadManager::LockLoading()
{
    m_LoadingMutex.Lock();
    m_LoadingLockDepth.fetch_add(1, std::memory_order_seq_cst);
}

void PreloadManager::UnlockLoading()
{
    m_LoadingLockDepth.fetch_sub(1, std::memory_order_seq_cst);
    m_LoadingMutex.Unlock();
}

void PreloadManager::LockPreloading()
{
    while (!m_LoadingMutex.TryLock())
    {
        UpdatePreloadingSingleStep(false);
        Thread::Sleep(0.004);
    }
    m_LoadingLockDepth.fetch_add(1, std::memory_order_seq_cst);
}

void PreloadManager::UnlockPreloading()
{
    UnlockLoading();
}

void PreloadManager::SetThreadPriority(ThreadPriority priority)
{
    m_Thread.SetPriority(priority);
}

void PreloadManager::Stop()
{
    m_Thread.SignalQuit();
    // Until the loading thread has left its loop, each turn integrates what it hands over and
    // wakes it; the idle between turns ends early when it finishes an operation or its loop.
    while (m_Thread.IsRunning() && !m_RunEnded.load(std::memory_order_seq_cst))
    {
        UpdatePreloadingSingleStep(true);
        {
            // The loading thread re-creates the semaphore under the queue lock when its queue runs
            // empty; a post outside that lock could hit it half made.
            Mutex::AutoLock lock(m_QueueMutex);
            m_QueueSemaphore->Signal();
        }
        m_ProgressSemaphore->WaitForSignal(kStopWaitSeconds);
    }
    m_Thread.WaitForExit(true);
    InvokeCoroutineCallbacks();

    std::vector<PreloadManagerOperation*> queued;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        queued.swap(m_Queue);
        // Callbacks of the finished list ran above; nothing can have been added since the thread ended.
        m_FinishedOperations.clear();
    }
    for (PreloadManagerOperation* operation : queued)
    {
        operation->CleanupCoroutine();
        operation->Release();
    }
    m_ScriptDomain = nullptr;
}

void PreloadManager::InvokeCoroutineCallbacks()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        finished.swap(m_FinishedOperations);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCoroutine();
        operation->Release();
    }
}

size_t PreloadManager::FindTopPriorityOperation(std::vector<PreloadManagerOperation*>& queue)
{
    size_t best = 0;
    int bestPriority = queue[0]->GetPriority();
    for (size_t i = 1; i < queue.size(); i++)
    {
        const int priority = queue[i]->GetPriority();
        if (priority > bestPriority)
        {
            best = i;
            bestPriority = priority;
        }
    }
    return best;
}

void* PreloadManager::RunThread(void* self)
{
    static_cast<PreloadManager*>(self)->Run();
    return nullptr;
}

void PreloadManager::Run()
{
    GetMemoryManager().SetTempAllocatorSize(kLoadingThreadTempAllocatorSize);

    ScriptingThread* scriptThread = nullptr;
    if (m_ScriptDomain != nullptr)
        scriptThread = scripting_thread_attach(m_ScriptDomain);
    m_ScriptDomain = nullptr;

    while (!m_Thread.IsQuitSignaled())
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            m_QueueSemaphore->Reset();
            m_QueueMutex.Unlock();
            WaitWithoutHoldingCollections(*m_QueueSemaphore);
            continue;
        }
        const size_t index = FindTopPriorityOperation(m_Queue);
        PreloadManagerOperation* operation = m_Queue[index];
        m_Queue.erase(m_Queue.begin() + index);
        m_CurrentOperation = operation;
        m_QueueMutex.Unlock();

        LockLoading();
        operation->Perform();
        if (operation->HasIntegrateMainThread())
        {
            m_IntegrationOperation.store(operation, std::memory_order_seq_cst);
            std::atomic_thread_fence(std::memory_order_seq_cst);
            UnlockLoading();
            m_ProgressSemaphore->Signal();
            WaitWithoutHoldingCollections(*m_IntegrationSemaphore);
            LockLoading();
        }
        {
            Mutex::AutoLock lock(m_QueueMutex);
            m_FinishedOperations.push_back(operation);
            m_CurrentOperation = nullptr;
        }
        UnlockLoading();
        m_ProgressSemaphore->Signal();
    }

    if (scriptThread != nullptr)
        scripting_thread_detach(scriptThread);
    // The loop is left: a stop waiting for this thread joins it now.
    m_RunEnded.store(true, std::memory_order_seq_cst);
    m_ProgressSemaphore->Signal();
}

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::UnloadUnusedAssets()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    GarbageCollectSharedAssets(true);
    SetProgress(1.0f);
    SetDone();
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = new PreloadManager();
    return *gPreloadManager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return gPreloadManager;
}

void ReleasePreloadManager()
{
    delete gPreloadManager;
    gPreloadManager = nullptr;
}

void StopPreloadManager()
{
    if (gPreloadManager != nullptr)
        gPreloadManager->Stop();
}

void SetPreloadShellServices(const PreloadShellServices& services)
{
    gShellServices = services;
}

PreloadShellServices GetPreloadShellServices()
{
    return gShellServices;
}

namespace
{
bool FixesFramesOfWork()
{
    return gShellServices.fixesFramesOfWork != nullptr && gShellServices.fixesFramesOfWork();
}
} // namespace

int PreloadShellGetDeviceGeneration()
{
    return gShellServices.getDeviceGeneration != nullptr ? gShellServices.getDeviceGeneration() : 0;
}
