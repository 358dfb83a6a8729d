#include "Runtime/Mono/Coroutine.h"

#include <cstring>
#include <vector>

#include "Runtime/Allocator/RecordFreeList.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
int s_LiveCount = 0;

// Continuations that resume in the delayed-call run after Update, never in the frame that
// scheduled them.
const int kNextFrameAfterUpdate = DelayedCallMode::AfterUpdate | DelayedCallMode::WaitNextFrame;

bool IsA(ScriptingClass* klass, ScriptingClass* base)
{
    return base != nullptr && scripting_class_is_subclass_of(klass, base);
}

// The address of the first field a class declares (the yield instructions keep their one value
// there: seconds, or the native object's address). The offsets are looked up once per class.
void* FirstField(ScriptingObject* object, ScriptingClass* klass)
{
    struct Entry
    {
        ScriptingClass* klass;
        int offset;
    };
    static Entry s_Cache[16];
    static int s_Count = 0;
    int offset = -1;
    for (int i = 0; i < s_Count; i++)
        if (s_Cache[i].klass == klass)
            offset = s_Cache[i].offset;
    if (offset < 0)
    {
        std::vector<ScriptingField*> fields;
        scripting_class_get_fields(klass, fields);
        if (fields.empty())
            return nullptr;
        offset = scripting_field_get_offset(fields[0]);
        if (s_Count < 16)
            s_Cache[s_Count++] = {klass, offset};
    }
    return reinterpret_cast<char*>(object) + offset;
}

// The address of a class's field of this name, or null when it has none. Looked up once per class
// and name (the names are literals).
void* NamedField(ScriptingObject* object, ScriptingClass* klass, const char* name)
{
    struct Entry
    {
        ScriptingClass* klass;
        const char* name;
        int offset;
    };
    static Entry s_Cache[8];
    static int s_Count = 0;
    for (int i = 0; i < s_Count; i++)
        if (s_Cache[i].klass == klass && s_Cache[i].name == name)
            return s_Cache[i].offset < 0 ? nullptr : reinterpret_cast<char*>(object) + s_Cache[i].offset;
    ScriptingField* field = scripting_class_get_field_from_name(klass, name);
    const int offset = field != nullptr ? scripting_field_get_offset(field) : -1;
    if (s_Count < 8)
        s_Cache[s_Count++] = {klass, name, offset};
    return offset < 0 ? nullptr : reinterpret_cast<char*>(object) + offset;
}

template <class T> T ReadNamedField(ScriptingObject* object, ScriptingClass* klass, const char* name)
{
    T value{};
    if (void* field = NamedField(object, klass, name))
        std::memcpy(&value, field, sizeof(T));
    return value;
}

template <class T> T ReadFirstField(ScriptingObject* object, ScriptingClass* klass)
{
    T value{};
    if (void* field = FirstField(object, klass))
        std::memcpy(&value, field, sizeof(T));
    return value;
}

// A fixed-step wait that carries a rest test gives the delayed call its rest test: at a fixed
// step where it holds, the manager schedules the wait again itself (RestsAtFixedStep).
void ScheduleContinuation(Coroutine* coroutine, float time, int mode)
{
    coroutine->m_RefCount++;
    CallDelayed(&Coroutine::ContinueCoroutine, PPtr<Object>(coroutine->m_Behaviour), time, coroutine, 0.0F,
                &Coroutine::CleanupCoroutine, mode,
                coroutine->m_RestTest != nullptr ? &Coroutine::RestsAtFixedStep : nullptr);
}
} // namespace

void* Coroutine::operator new(size_t)
{
    return RecordFreeList<Coroutine>::Get().Allocate();
}

void Coroutine::operator delete(void* block)
{
    RecordFreeList<Coroutine>::Get().Deallocate(block);
}

int Coroutine::GetPooledRecordsInUse()
{
    return RecordFreeList<Coroutine>::Get().InUse();
}

Coroutine::Coroutine() : ListNode<Coroutine>(this)
{
    s_LiveCount++;
}

Coroutine::~Coroutine()
{
    s_LiveCount--;
}

void Coroutine::DetachAsyncOperation()
{
    AsyncOperation* operation = m_AsyncOperation;
    if (operation == nullptr)
        return;
    m_AsyncOperation = nullptr;
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->Release();
}

int Coroutine::GetLiveCount()
{
    return s_LiveCount;
}

bool Coroutine::InvokeMoveNext(ScriptingException** exception)
{
    ScriptingInvocationNoArgs invocation(m_MoveNext);
    invocation.object = m_CoroutineEnumerator;
    invocation.logContext = m_Behaviour != nullptr ? m_Behaviour->GetInstanceID() : 0;
    return invocation.Invoke<bool>(exception) && *exception == nullptr;
}

void Coroutine::Run()
{
    // The step hold keeps the record while MoveNext runs, even if the script stops it.
    m_RefCount++;
    ScriptingException* exception = nullptr;
    const bool keepRunning = InvokeMoveNext(&exception);
    const int count = m_RefCount;
    CleanupCoroutine(this);
    // Nothing else held the record: it is gone. A raised exception ends the coroutine; the
    // remaining holds run out and finish it.
    if (count == 1 || exception != nullptr)
        return;

    if (!keepRunning)
    {
        if (Coroutine* waiter = m_ContinueWhenFinished)
        {
            // Unlink first, so that a stop during the waiter's step does not release its hold twice.
            m_ContinueWhenFinished = nullptr;
            waiter->m_WaitingFor = nullptr;
            if (waiter->m_Behaviour != nullptr)
                waiter->Run();
            CleanupCoroutine(waiter);
        }
        return;
    }

    // A stop during the step cleared the behaviour: Current is not read and nothing resumes it.
    if (m_Behaviour != nullptr)
        ProcessCoroutineCurrent();
}

void Coroutine::ProcessCoroutineCurrent()
{
    // Only the fixed-step wait that carries one sets a rest test again.
    m_RestTest = nullptr;
    m_RestData = nullptr;
    ScriptingInvocationNoArgs invocation(m_Current);
    invocation.object = m_CoroutineEnumerator;
    invocation.logContext = m_Behaviour->GetInstanceID();
    ScriptingException* exception = nullptr;
    ScriptingObject* current = invocation.Invoke(&exception);
    // Current is script code too: a stop (or the behaviour's destruction) inside it leaves
    // nothing to resume.
    if (exception != nullptr || m_Behaviour == nullptr)
        return;
    if (current != nullptr)
        HandleIEnumerableCurrentReturnValue(current);
    else
        ScheduleContinuation(this, 0.0F, kNextFrameAfterUpdate);
}

void Coroutine::HandleIEnumerableCurrentReturnValue(ScriptingObject* current)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ScriptingClass* klass = scripting_object_get_class(current);

    if (IsA(klass, common.waitForSeconds))
    {
        ScheduleContinuation(this, ReadFirstField<float>(current, common.waitForSeconds), kNextFrameAfterUpdate);
        return;
    }
    if (IsA(klass, common.waitForFixedUpdate))
    {
        m_RestTest = reinterpret_cast<RestTest*>(ReadNamedField<intptr_t>(current, klass, "m_RestTest"));
        m_RestData = reinterpret_cast<void*>(ReadNamedField<intptr_t>(current, klass, "m_RestData"));
        ScheduleContinuation(this, 0.0F, DelayedCallMode::FixedStep);
        return;
    }
    if (IsA(klass, common.waitForEndOfFrame))
    {
        ScheduleContinuation(this, -1.0F, DelayedCallMode::EndOfFrame);
        return;
    }
    if (IsA(klass, common.coroutine))
    {
        Coroutine* other = ReadFirstField<Coroutine*>(current, common.coroutine);
        if (other != nullptr)
        {
            if (other->m_DoneRunning)
            {
                // The other one has already finished: go on at once, inside this step.
                ContinueCoroutine(m_Behaviour, this);
            }
            else if (other->m_ContinueWhenFinished != nullptr)
            {
                DebugStringToFile("Another coroutine is already waiting for this coroutine!\nCurrently only one "
                                  "coroutine can wait for another coroutine!",
                                  0, "", __LINE__, kLog, m_Behaviour->GetInstanceID());
            }
            else
            {
                m_RefCount++;
                other->m_ContinueWhenFinished = this;
                m_WaitingFor = other;
            }
            return;
        }
        // A Coroutine object that stands for no record waits like any other value.
    }
    if (IsA(klass, common.www))
    {
        if (WWW* www = ReadFirstField<WWW*>(current, common.www))
        {
            m_RefCount++;
            www->CallWhenDone(&ContinueCoroutine, m_Behaviour, this, &CleanupCoroutine);
        }
        return;
    }
    if (IsA(klass, common.asyncOperation))
    {
        if (AsyncOperation* operation = ReadFirstField<AsyncOperation*>(current, common.asyncOperation))
        {
            if (operation->IsDone())
            {
                ScheduleContinuation(this, 0.0F, kNextFrameAfterUpdate);
            }
            else if (!operation->HasCoroutineCallback())
            {
                m_RefCount++;
                operation->SetCoroutineCallback(&ContinueCoroutine, m_Behaviour, this, &CleanupCoroutine);
                m_AsyncOperation = operation;
                operation->Retain();
            }
            else
            {
                DebugStringToFile("This asynchronous operation is already being yielded from another coroutine. An "
                                  "asynchronous operation can only be yielded once.",
                                  0, "", __LINE__, kError);
                ScheduleContinuation(this, 0.0F, kNextFrameAfterUpdate);
            }
            return;
        }
    }
    ScheduleContinuation(this, 0.0F, kNextFrameAfterUpdate);
}

void Coroutine::ContinueCoroutine(Object* behaviour, void* data)
{
    Coroutine* coroutine = static_cast<Coroutine*>(data);
    if (behaviour == nullptr || static_cast<Object*>(coroutine->m_Behaviour) != behaviour)
    {
        DebugStringToFile("Coroutine continue failure", 0, "", __LINE__, kError);
        return;
    }
    // Resumed by the operation it waited for: that wait is over (the operation releases the
    // continuation hold after this call), so a stop during the step must not release it again.
    coroutine->DetachAsyncOperation();
    coroutine->Run();
}

bool Coroutine::RestsAtFixedStep(Object* behaviour, void* data)
{
    // A step that would only wait for the next fixed step again is not run: the manager schedules
    // the wait as the step would, in the same entry, so the coroutine keeps its place among the
    // step's waits. A call for another behaviour runs, to report its failure.
    const Coroutine* coroutine = static_cast<const Coroutine*>(data);
    return static_cast<Object*>(coroutine->m_Behaviour) == behaviour && coroutine->m_RestTest != nullptr &&
           coroutine->m_RestTest(coroutine->m_RestData);
}

void Coroutine::CleanupCoroutine(void* data)
{
    Coroutine* coroutine = static_cast<Coroutine*>(data);
    if (--coroutine->m_RefCount > 0)
        return;

    coroutine->m_DoneRunning = true;
    if (Coroutine* waiter = coroutine->m_ContinueWhenFinished)
    {
        // The waiter is released, not resumed.
        coroutine->m_ContinueWhenFinished = nullptr;
        waiter->m_WaitingFor = nullptr;
        CleanupCoroutine(waiter);
    }
    if (Coroutine* other = coroutine->m_WaitingFor)
    {
        other->m_ContinueWhenFinished = nullptr;
        coroutine->m_WaitingFor = nullptr;
    }
    coroutine->RemoveFromList();
    coroutine->DetachAsyncOperation();
    if (coroutine->m_CoroutineEnumeratorGCHandle != 0)
    {
        scripting_gchandle_free(coroutine->m_CoroutineEnumeratorGCHandle);
        coroutine->m_CoroutineEnumeratorGCHandle = 0;
    }
    coroutine->m_CoroutineEnumerator = nullptr;
    if (!coroutine->m_IsReferencedByMono)
        delete coroutine;
}

void Coroutine::CleanupCoroutineGC(void* data)
{
    Coroutine* coroutine = static_cast<Coroutine*>(data);
    if (coroutine == nullptr || !coroutine->m_IsReferencedByMono)
        return;
    if (coroutine->m_RefCount != 0)
    {
        // The engine still holds it and deletes it when the last hold goes.
        coroutine->m_IsReferencedByMono = 0;
        return;
    }
    if (coroutine->IsInList())
    {
        DebugStringToFile("coroutine->IsInList()", 0, "", __LINE__, kError);
        coroutine->RemoveFromList();
    }
    delete coroutine;
}

bool Coroutine::CompareCoroutineMethodName(void* callbackUserData, void* methodName)
{
    Coroutine* coroutine = static_cast<Coroutine*>(callbackUserData);
    if (coroutine->m_CoroutineMethod.IsNull())
        return false;
    const char* name = methodName != nullptr ? static_cast<const char*>(methodName) : "";
    const char* own = scripting_method_get_name(coroutine->m_CoroutineMethod);
    return own != nullptr && std::strcmp(own, name) == 0;
}

bool Coroutine::CompareCoroutineEnumerator(void* callbackUserData, void* enumerator)
{
    Coroutine* coroutine = static_cast<Coroutine*>(callbackUserData);
    return enumerator != nullptr && coroutine->m_CoroutineEnumerator != nullptr &&
           coroutine->m_CoroutineEnumerator == static_cast<ScriptingObject*>(enumerator);
}

bool Coroutine::CompareCoroutineDirect(void* callbackUserData, void* coroutine)
{
    return callbackUserData == coroutine;
}

ScriptingObject* CreateManagedWrapperForCoroutine(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    ScriptingClass* klass = GetCommonScriptingClasses().coroutine;
    ScriptingObject* wrapper = klass != nullptr ? scripting_object_new(klass) : nullptr;
    void* field = wrapper != nullptr ? FirstField(wrapper, klass) : nullptr;
    // Without the script class there is nothing to mark: the record stays the engine's alone.
    if (field == nullptr)
        return nullptr;
    coroutine->m_IsReferencedByMono = 1;
    std::memcpy(field, &coroutine, sizeof(coroutine));
    return wrapper;
}
