/*
 * Keeps an atomic reference count and one waiting coroutine, which InvokeCoroutine or
 * CleanupCoroutine ends; both empty the slot, so a repeated call does nothing.
 */
#include "Runtime/GameCode/AsyncOperation.h"

#include "Runtime/BaseClasses/BaseObject.h"

AsyncOperation::AsyncOperation()
    : m_RefCount(1), m_CoroutineCallback(nullptr), m_CoroutineCleanup(nullptr), m_CoroutineUserData(nullptr),
      m_CoroutineCallbackInstanceID(0)
{
}

AsyncOperation::~AsyncOperation() {}

void AsyncOperation::Retain()
{
    m_RefCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    // fetch_sub returns the old count, so 1 means the last reference went.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

// Overwrites a stored coroutine without running its clean-up.
void AsyncOperation::SetCoroutineCallback(DelayedCall* callback, Object* object, void* userData,
                                          CleanupUserData* cleanup)
{
    m_CoroutineCallback = callback;
    // An ID can still be looked up after the object is destroyed; a pointer cannot. 0 stands for
    // no owner.
    m_CoroutineCallbackInstanceID = object != nullptr ? object->GetInstanceID() : 0;
    m_CoroutineUserData = userData;
    m_CoroutineCleanup = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    // The owner of the coroutine may have been destroyed while the operation ran: then the
    // coroutine is not resumed, but its data is still released.
    Object* owner = PPtr<Object>::FromInstanceID(m_CoroutineCallbackInstanceID).Resolve();
    // Copied first, so the clean-up gets this coroutine's data even if the callback changes the
    // fields.
    DelayedCall* callback = m_CoroutineCallback;
    CleanupUserData* cleanup = m_CoroutineCleanup;
    void* userData = m_CoroutineUserData;
    if (owner != nullptr)
        callback(owner, userData);
    if (cleanup != nullptr)
        cleanup(userData);
    SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
}

void AsyncOperation::CleanupCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    // The owner is not looked up here: the clean-up takes only the data.
    if (m_CoroutineCleanup != nullptr)
        m_CoroutineCleanup(m_CoroutineUserData);
    SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
}
