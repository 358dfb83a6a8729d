#pragma once
// The engine's record of one running coroutine: a script enumerator stepped by MoveNext, whose
// Current value decides when the next step runs. The record belongs to the behaviour that started
// it (a node of its coroutine list, in start order) and is kept alive by holds: the creation hold,
// the step hold while a step runs, and one continuation hold for each pending way of resuming it
// (a delayed call, a download wait, an asynchronous-operation wait, a wait for another coroutine).
// When the last hold goes the record finishes; it is deleted then, or, when a script Coroutine
// object still points at it, when that object is finalized.
// Records are made and deleted on the main thread, in blocks of the engine's record free list:
// scripts start coroutines all through a match (every tween wait, every delayed effect), and a
// deleted record's block serves the next one instead of a heap call per start.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

class AsyncOperation;
class Object;
class ZedaDurerurod;

class Coroutine : public ListNode<Coroutine>
{
public:
    Coroutine();
    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // From the records' free list (RecordFreeList); delete gives the block back to it.
    static void* operator new(size_t size);
    static void operator delete(void* block);
    // Blocks of the free list handed out and not given back (tests check the list's reuse).
    static int GetPooledRecordsInUse();

    // One step: MoveNext, then (when the coroutine goes on) Current decides the resumption.
    void Run();
    // True only when MoveNext returned true and raised nothing; a raised exception is reported
    // with the behaviour's instance id and stored in `exception`.
    bool InvokeMoveNext(ScriptingException** exception);
    void ProcessCoroutineCurrent();
    void HandleIEnumerableCurrentReturnValue(ScriptingObject* current);

    void SetMoveNextMethod(ScriptingMethod method) { m_MoveNext = method; }
    void SetCurrentMethod(ScriptingMethod method) { m_Current = method; }
    // Forgets the asynchronous operation waited for: its callback no longer names this record and
    // the record's reference on it is dropped. The continuation hold is not touched.
    void DetachAsyncOperation();

    // Delayed-call and wait callbacks; the user data is the record.
    static void ContinueCoroutine(Object* behaviour, void* coroutine);
    // The delayed call's rest test of a fixed-step wait that carries one (see m_RestTest).
    static bool RestsAtFixedStep(Object* behaviour, void* coroutine);
    // Releases one hold; the record finishes when none is left.
    static void CleanupCoroutine(void* coroutine);
    // The script Coroutine object pointing at the record was finalized.
    static void CleanupCoroutineGC(void* coroutine);

    // Matchers for cancelling pending continuations (delayed call's user data, caller's value).
    static bool CompareCoroutineMethodName(void* callbackUserData, void* methodName);
    static bool CompareCoroutineEnumerator(void* callbackUserData, void* enumerator);
    static bool CompareCoroutineDirect(void* callbackUserData, void* coroutine);

    // The number of records alive (tests check that finished records are freed).
    static int GetLiveCount();

    ScriptingObject* m_CoroutineEnumerator = nullptr;
    uint32_t m_CoroutineEnumeratorGCHandle = 0; // strong: keeps the enumerator while the record lives
    ScriptingMethod m_CoroutineMethod;          // null for a coroutine started from an enumerator
    ScriptingMethod m_MoveNext;
    ScriptingMethod m_Current;
    ZedaDurerurod* m_Behaviour = nullptr; // null once stopped
    int32_t m_RefCount = 0;
    int32_t m_IsReferencedByMono = 0;
    bool m_DoneRunning = false;
    Coroutine* m_ContinueWhenFinished = nullptr; // the one coroutine waiting for this one
    Coroutine* m_WaitingFor = nullptr;           // the coroutine this one waits for
    AsyncOperation* m_AsyncOperation = nullptr;  // retained while set
    // The rest test of the fixed-step wait it yielded last (its "m_RestTest" and "m_RestData"
    // fields), null for any other wait: while it holds at a fixed step, the delayed-call manager
    // schedules the next fixed-step wait without stepping the coroutine (RestsAtFixedStep).
    using RestTest = bool(void* data);
    RestTest* m_RestTest = nullptr;
    void* m_RestData = nullptr;
};

// The script Coroutine object for a record (null for null): it is marked as referenced by script
// and the object's first field holds the record's address. No constructor runs.
ScriptingObject* CreateManagedWrapperForCoroutine(Coroutine* coroutine);
