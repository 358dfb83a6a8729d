#pragma once
// The reference-counted handle of an asynchronous load. Script code holds one to read the done
// flag and progress and to wait for it in a coroutine; the preload manager resumes that coroutine
// once the operation has finished.
#include <atomic>

class Object;

class AsyncOperation
{
public:
    typedef void DelayedCall(Object* object, void* userData);
    typedef void CleanupUserData(void* userData);

    AsyncOperation();

    virtual ~AsyncOperation();
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    void Retain();
    // Deletes the operation when the last reference goes.
    void Release();
    int GetReferenceCount() const { return m_RefCount.load(std::memory_order_seq_cst); }

    // Stores the coroutine that waits for this operation; all nulls detach it.
    void SetCoroutineCallback(DelayedCall* callback, Object* object, void* userData, CleanupUserData* cleanup);
    // Resumes the waiting coroutine (skipped when its owner is gone), then cleans up its data.
    void InvokeCoroutine();
    // Cleans up the waiting coroutine's data without resuming it.
    void CleanupCoroutine();
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }

protected:
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

private:
    std::atomic<int> m_RefCount;
    DelayedCall* m_CoroutineCallback;
    CleanupUserData* m_CoroutineCleanup;
    void* m_CoroutineUserData;
    int m_CoroutineCallbackInstanceID;
};
