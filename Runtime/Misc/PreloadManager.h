#pragma once
// One queue of background loads served by one loading thread ("KestoPreload"): scene loads,
// bundle creation from memory and unloading of unused assets. An operation is performed on the
// loading thread and, where it needs to, integrated on the main thread within a per-frame budget
// chosen by the loading thread's priority.
#include <atomic>
#include <string>
#include <vector>

#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

class AwakeFromLoadQueue;
struct ScriptingDomain;
class PreloadSemaphore;

// An operation that runs in the preload queue.
class PreloadManagerOperation : public AsyncOperation
{
public:
    PreloadManagerOperation() : m_Priority(0), m_Done(false), m_Progress(0.0f) {}

    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return m_Progress.load(std::memory_order_acquire); }
    int GetPriority() override { return m_Priority; }
    void SetPriority(int priority) override { m_Priority = priority; }

    // Runs on the loading thread.
    virtual void Perform() = 0;
    // Runs on the main thread after Perform when HasIntegrateMainThread says so.
    virtual void IntegrateMainThread() {}
    virtual bool HasIntegrateMainThread() { return false; }
    // True makes the next frame block until everything queued has completed.
    virtual bool MustCompleteNextFrame() { return false; }
    // Whether Perform ends by itself, needing nothing of the main thread (work on data it holds),
    // so that a step may wait for it (see PreloadShellServices::fixesFramesOfWork).
    virtual bool PerformsOnItsOwn() { return false; }
    // Of one that does not: whether, performing on the loading thread, it now waits for the main
    // thread's steps. One that can tell (a level load, waiting for the objects it read to be
    // integrated) is waited for between those points where the shell fixes frames; by default an
    // operation may need the main thread at any time, and is not waited for.
    virtual bool AwaitsMainThreadSteps() { return true; }

protected:
    // Progress first, then a full barrier, then done: a reader who sees done sees the results.
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_seq_cst); }
    void SetDone()
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Done.store(true, std::memory_order_seq_cst);
    }
    float* GetProgressPtr() { return reinterpret_cast<float*>(&m_Progress); }

private:
    int m_Priority;
    std::atomic<bool> m_Done;
    std::atomic<float> m_Progress;
    static_assert(sizeof(std::atomic<float>) == sizeof(float), "progress is written through a float pointer");
};

// The queued request to unload unused assets: runs the collection on the main thread.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // Queues the request; the caller owns the returned reference.
    static UnloadUnusedAssetsOperation* UnloadUnusedAssets();

    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }
    bool PerformsOnItsOwn() override { return true; }
};

class PreloadManager
{
public:
    PreloadManager();
    // Stops the thread first.
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference for the queue and wakes the loading thread.
    void AddToQueue(PreloadManagerOperation* operation);
    // Once per frame from the player loop.
    void UpdatePreloading();
    void UpdatePreloadingSingleStep(bool stopping);
    // Steps until nothing is loading or queued, or until what is left waits behind an operation
    // held back for its scene activation (which only a script between frames can allow).
    void WaitForAllAsyncOperationsToComplete();
    bool IsLoadingOrQueued();
    // Keeps the loading thread from touching files; steps the main-thread side while waiting.
    void LockPreloading();
    void UnlockPreloading();
    void SetThreadPriority(ThreadPriority priority);
    ThreadPriority GetThreadPriority() const { return m_Thread.GetPriority(); }
    void Stop();
    void InvokeCoroutineCallbacks();

    // The integration budget of one step, in milliseconds, for a loading-thread priority.
    static int GetIntegrationBudgetMilliseconds(int priority);
    static size_t FindTopPriorityOperation(std::vector<PreloadManagerOperation*>& queue);

private:
    static void* RunThread(void* self);
    void Run();
    // Waits until the loading thread hands over an operation to integrate, while what it performs
    // (or takes up next) performs on its own, or works on its own until it awaits the main
    // thread's steps.
    void AwaitOperationPerformingOnItsOwn();
    // Waits until the loading thread has moved an integrated operation to the finished ones.
    void AwaitFinished(PreloadManagerOperation* operation);
    void LockLoading();
    void UnlockLoading();
    // Whether the operation handed over for integration waits for its scene activation.
    bool IsHeldForSceneActivation();

    Thread m_Thread;
    PreloadSemaphore* m_IntegrationSemaphore;
    PreloadSemaphore* m_QueueSemaphore;
    // Signalled by the loading thread when it hands an operation over for integration, when it
    // finishes one and when it leaves its loop: what ends the main thread's idle between the
    // steps of a wait or of a stop.
    PreloadSemaphore* m_ProgressSemaphore;
    // Set by the loading thread as it leaves its loop (cleared as it is started): a stop then
    // joins it without waiting out another idle.
    std::atomic<bool> m_RunEnded{false};
    Mutex m_QueueMutex;
    Mutex m_LoadingMutex;
    // How deep the loading lock is held (by any thread); Mutex::IsLocked cannot see its own owner.
    std::atomic<int> m_LoadingLockDepth;
    std::vector<PreloadManagerOperation*> m_Queue;
    PreloadManagerOperation* m_CurrentOperation;
    std::atomic<PreloadManagerOperation*> m_IntegrationOperation;
    std::vector<PreloadManagerOperation*> m_FinishedOperations;
    // An operation whose wait ran out of time once: not waited for again.
    PreloadManagerOperation* m_WaitGivenUp = nullptr;
    ScriptingDomain* m_ScriptDomain;
};

PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
void ReleasePreloadManager();
void StopPreloadManager();

// What the loading code needs of the player shell. The player installs its own functions at
// start-up; without them the device generation is 0, the level-loading wait idles up to 20 ms (less
// when the loading thread has something ready, see WaitForAllAsyncOperationsToComplete) and a
// replacing level load unloads the current scene and completes the new one.
// fixesFramesOfWork answers true where the shell's frames must not depend on the speed of the
// threads (the player on its virtual clock): each step then waits for the operation the loading
// thread performs on its own (a bundle made from memory, an unload) to be handed over, and for any
// operation's end after its integration, so that it is integrated and finished on a step fixed by
// the steps alone; a step integrates every object read that is ready, not what a wall-time budget
// allows. A level load, which needs the main thread's steps, is waited for while it reads on its
// own, up to where it waits for the steps (see AwaitsMainThreadSteps): its reading takes the same
// steps however long the thread took. An operation that says nothing of it is not waited for.
struct PreloadShellServices
{
    int (*getDeviceGeneration)();
    void (*levelLoadingLoop)();
    void (*loadLevelFromThread)(int levelIndex, const std::string& path, AwakeFromLoadQueue& queue);
    bool (*fixesFramesOfWork)();
};
void SetPreloadShellServices(const PreloadShellServices& services);
PreloadShellServices GetPreloadShellServices();
int PreloadShellGetDeviceGeneration();
void PreloadShellLoadLevelFromThread(int levelIndex, const std::string& path, AwakeFromLoadQueue& queue);
