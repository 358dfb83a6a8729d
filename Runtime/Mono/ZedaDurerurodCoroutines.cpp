// The coroutine operations of the script behaviour: starting from an enumerator or by method
// name, and stopping by name, enumerator, record or all at once. The records and their steps are
// in Coroutine.cpp.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <string>

namespace
{
std::string FormatText(const char* format, const char* a, const char* b = "")
{
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), format, a, b);
    return buffer;
}

// Cancels this behaviour's pending continuations that match; nothing is pending without the
// delayed-call manager.
void CancelContinuations(Object* behaviour, DelayedCallManager::ShouldCancelCall* match, void* value)
{
    if (DelayedCallManager* manager =
            static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager)))
        manager->CancelCallDelayed(PPtr<Object>(behaviour), &Coroutine::ContinueCoroutine, match, value);
}

// A hold taken around a stop, so that cancelling the record's pending continuation (which
// releases that hold) cannot free the record while it is still being detached.
struct CoroutineHold
{
    explicit CoroutineHold(Coroutine* c) : coroutine(c) { coroutine->m_RefCount++; }
    ~CoroutineHold() { Coroutine::CleanupCoroutine(coroutine); }
    Coroutine* coroutine;
};
} // namespace

Coroutine* ZedaDurerurod::CreateCoroutine(ScriptingObject* enumerator, ScriptingMethod method)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ScriptingMethod moveNext;
    ScriptingMethod current;
    if (enumerator != nullptr)
    {
        moveNext = scripting_object_get_virtual_method(enumerator, common.IEnumerator_MoveNext);
        current = scripting_object_get_virtual_method(enumerator, common.IEnumerator_Current);
    }
    if (moveNext.IsNull() || current.IsNull())
    {
        if (!method.IsNull())
            DebugStringToFile(FormatText("Coroutine '%s' couldn't be started!", scripting_method_get_name(method)), 0,
                              "", __LINE__, kLog, GetInstanceID());
        else
            DebugStringToFile("Coroutine couldn't be started!", 0, "", __LINE__, kLog, GetInstanceID());
        return nullptr;
    }

    Coroutine* coroutine = new Coroutine();
    coroutine->m_CoroutineEnumerator = enumerator;
    coroutine->m_CoroutineEnumeratorGCHandle = scripting_gchandle_new(enumerator);
    coroutine->m_CoroutineMethod = method;
    coroutine->SetMoveNextMethod(moveNext);
    coroutine->SetCurrentMethod(current);
    coroutine->m_Behaviour = this;
    coroutine->m_RefCount = 1; // the creation hold
    m_ActiveCoroutines.push_back(*coroutine);

    coroutine->Run();

    // Below 2, only the creation hold was left: the coroutine ended (or was stopped) in its first
    // step, nothing will resume it, and releasing the hold frees the record.
    const int count = coroutine->m_RefCount;
    Coroutine::CleanupCoroutine(coroutine);
    return count < 2 ? nullptr : coroutine;
}

Coroutine* ZedaDurerurod::StartCoroutine(const char* methodName, ScriptingObject* argument)
{
    if (methodName == nullptr)
        methodName = "";
    if (!IsActive())
    {
        DebugStringToFile(FormatText("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                                     methodName, GetName()),
                          0, "", __LINE__, kError, GetInstanceID());
        return nullptr;
    }
    ScriptingMethod method;
    if (GetInstance() != nullptr)
        method = Scripting::GetMethodWithSearchOptions(GetClass(), methodName,
                                                       ScriptingMethodFiltering::kInstanceMethodsOnly);
    if (method.IsNull())
    {
        DebugStringToFile(FormatText("Coroutine '%s' couldn't be started!", methodName), 0, "", __LINE__, kError,
                          GetInstanceID());
        return nullptr;
    }
    return InvokeMethodOrCoroutineChecked(method, argument);
}

ScriptingObject* ZedaDurerurod::StartCoroutineManaged(const char* methodName, ScriptingObject* argument)
{
    return CreateManagedWrapperForCoroutine(StartCoroutine(methodName, argument));
}

ScriptingObject* ZedaDurerurod::StartCoroutineManaged2(ScriptingObject* enumerator)
{
    Coroutine* coroutine = StartCoroutineHeld(enumerator);
    if (coroutine == nullptr)
        return nullptr;
    ScriptingObject* wrapper = CreateManagedWrapperForCoroutine(coroutine);
    Coroutine::CleanupCoroutine(coroutine);
    return wrapper;
}

Coroutine* ZedaDurerurod::StartCoroutineHeld(ScriptingObject* enumerator)
{
    if (!IsActive())
    {
        DebugStringToFile(
            FormatText("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()), 0, "",
            __LINE__, kError, GetInstanceID());
        return nullptr;
    }
    Coroutine* coroutine = CreateCoroutine(enumerator, ScriptingMethod::Null);
    if (coroutine != nullptr)
        coroutine->m_RefCount++;
    return coroutine;
}

void ZedaDurerurod::StopCoroutine(const char* methodName)
{
    // Only the earliest-started coroutine of that name stops; later ones of the same name keep
    // their pending continuations and go on running.
    for (CoroutineList::Node* node = m_ActiveCoroutines.begin(); node != m_ActiveCoroutines.end();
         node = node->GetNext())
    {
        Coroutine* coroutine = node->GetData();
        if (!Coroutine::CompareCoroutineMethodName(coroutine, const_cast<char*>(methodName)))
            continue;
        CoroutineHold hold(coroutine);
        CancelContinuations(this, &Coroutine::CompareCoroutineDirect, coroutine);
        DoStopCoroutine(coroutine);
        return;
    }
}

void ZedaDurerurod::StopCoroutineFromEnumeratorManaged(ScriptingObject* enumerator)
{
    if (enumerator == nullptr)
        return;
    CancelContinuations(this, &Coroutine::CompareCoroutineEnumerator, enumerator);
    for (CoroutineList::Node* node = m_ActiveCoroutines.begin(); node != m_ActiveCoroutines.end();
         node = node->GetNext())
    {
        Coroutine* coroutine = node->GetData();
        if (Coroutine::CompareCoroutineEnumerator(coroutine, enumerator))
        {
            DoStopCoroutine(coroutine);
            return;
        }
    }
}

void ZedaDurerurod::StopCoroutineManaged(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    CoroutineHold hold(coroutine);
    CancelContinuations(this, &Coroutine::CompareCoroutineDirect, coroutine);
    DoStopCoroutine(coroutine);
}

void ZedaDurerurod::StopAllCoroutines()
{
    if (m_ActiveCoroutines.empty())
        return;
    if (DelayedCallManager* manager =
            static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager)))
        manager->CancelCallDelayed2(PPtr<Object>(this), &Coroutine::ContinueCoroutine, WWW::GetCallWhenDoneFunction());
    while (CoroutineList::Node* node = m_ActiveCoroutines.first())
        DoStopCoroutine(node->GetData());
}

void ZedaDurerurod::DoStopCoroutine(Coroutine* coroutine)
{
    coroutine->RemoveFromList();
    coroutine->m_Behaviour = nullptr;
    if (Coroutine* other = coroutine->m_WaitingFor)
    {
        other->m_ContinueWhenFinished = nullptr;
        coroutine->m_WaitingFor = nullptr;
        Coroutine::CleanupCoroutine(coroutine);
    }
    else if (coroutine->m_AsyncOperation != nullptr)
    {
        // Detach the operation first: a release that does not finish the record must still keep
        // the operation from resuming (and releasing) it later.
        coroutine->DetachAsyncOperation();
        Coroutine::CleanupCoroutine(coroutine);
    }
    // Otherwise a cancelled delayed call has already released its hold.
}
