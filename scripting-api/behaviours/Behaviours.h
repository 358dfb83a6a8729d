#pragma once
// KestoEngine.Behaviour and KestoEngine.ZedaDurerurod (the base of every game script), the yield
// instructions a coroutine yields to choose when it resumes, SetupCoroutine (the engine's calls of
// script methods by name) and TrackedReference. Coroutines and timed invocations run in the
// engine; these classes forward to it through internal calls.
#include "scripting-api/gameobjects/Component.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

class AsyncOperation;

namespace KestoEngine
{
class Coroutine;

// What StartCoroutine hands C++ script code for a coroutine method's enumerator: the started
// coroutine. Its script Coroutine object is made only when the caller takes one (as a Coroutine*,
// to keep, yield on or stop with); a call whose result is dropped makes none, and the engine frees
// its record as soon as the coroutine ends. Until it is taken or dropped, this holds the engine's
// record, so the object taken is that of a live record even when other coroutines ran meanwhile.
// Null (no object) when the coroutine did not start or ended in its first step, as for
// StartCoroutine_Auto.
class StartedCoroutine
{
public:
    explicit StartedCoroutine(void* record) : m_Record(record) {}
    StartedCoroutine(const StartedCoroutine&) = delete;
    StartedCoroutine& operator=(const StartedCoroutine&) = delete;
    ~StartedCoroutine();
    // The script object, made at the first take (the hold goes then: the object keeps the record).
    operator Coroutine*() const;
    // The same object for a script field (one conversion, as from a Coroutine*).
    operator brask::Ref<Coroutine>() const;

private:
    mutable void* m_Record;                // the engine's record while held
    mutable Coroutine* m_Object = nullptr; // once taken
};

class Behaviour : public Component
{
    BRASK_CLASS(Behaviour, Component)
public:
    bool get_enabled();
    void set_enabled(bool value);
    bool get_isActiveAndEnabled();
};

class ZedaDurerurod : public Behaviour
{
    BRASK_CLASS(ZedaDurerurod, Behaviour)
public:
    using IEnumerator = System::Collections::IEnumerator;

    void Invoke(brask::String* methodName, float time);
    void CancelInvoke();
    void CancelInvoke(brask::String* methodName);
    bool IsInvoking(brask::String* methodName);

    Coroutine* StartCoroutine(IEnumerator* routine) { return StartCoroutine_Auto(routine); }
    Coroutine* StartCoroutine_Auto(IEnumerator* routine);
    Coroutine* StartCoroutine(brask::String* methodName) { return StartCoroutine(methodName, nullptr); }
    Coroutine* StartCoroutine(brask::String* methodName, brask::Object* value);
    void StopCoroutine(brask::String* methodName);
    void StopCoroutine(IEnumerator* routine) { StopCoroutineViaEnumerator_Auto(routine); }
    void StopCoroutine(Coroutine* routine) { StopCoroutine_Auto(routine); }
    void StopCoroutineViaEnumerator_Auto(IEnumerator* routine);
    void StopCoroutine_Auto(Coroutine* routine);
    void StopAllCoroutines();
    static void print(brask::Object* message);
    // Keeps the memory of the script components a scene adds while it plays ready, once the
    // scene's objects are made (the engine's ZedaDurerurod::ReserveMemoryForPlay).
    static void ReserveMemoryForPlay();

    // C++ script code tells the engine that its Update has nothing to do until it says otherwise:
    // the update pass then skips it, keeping its place among the others. The engine clears it
    // when the behaviour is enabled again; nothing for a behaviour without its engine component.
    void SetUpdateIdle(bool idle);
    // The same for LateUpdate, which keeps its place in the late pass while it is skipped
    // (the engine's ZedaDurerurod::SetLateUpdateIdle); and, while it is idle, the objects whose
    // destruction, subtree change (a transform) or layer change (a game object) wake it. Nothing for
    // a behaviour without its engine component or for an object that is gone.
    void SetLateUpdateIdle(bool idle);
    void WakeLateUpdateOn(Object* object);
    // The same for a transform's world pose alone (the engine's WakeLateUpdateOnPose): a change
    // below it does not wake the behaviour.
    void WakeLateUpdateOnPose(Transform* transform);

    // C++ script code hands its coroutine methods' enumerators over directly.
    StartedCoroutine StartCoroutine(brask::Enumerator routine);
    void StopCoroutine(brask::Enumerator routine) { StopCoroutineViaEnumerator_Auto(AsIEnumerator(routine)); }
    static IEnumerator* AsIEnumerator(brask::Enumerator routine)
    {
        return reinterpret_cast<IEnumerator*>(static_cast<brask::Object*>(routine.Get()));
    }
};

class YieldInstruction : public brask::Object
{
    BRASK_CLASS(YieldInstruction, brask::Object)
};

class WaitForSeconds : public YieldInstruction
{
    BRASK_CLASS(WaitForSeconds, YieldInstruction)
public:
    float m_Seconds;
    void Ctor(float seconds) { m_Seconds = seconds; }
    static WaitForSeconds* New(float seconds);
};

class WaitForFixedUpdate : public YieldInstruction
{
    BRASK_CLASS(WaitForFixedUpdate, YieldInstruction)
public:
    // A rest test of C++ script code, true while the coroutine's next step would do nothing but
    // wait for the following fixed step again (a connection with nothing new to read). At a fixed
    // step where it holds, the engine schedules that wait itself, in the step's place among the
    // other waits, without resuming the coroutine; where it fails, the coroutine steps as before.
    // It is called on the main thread and must not run script code. Kept by the wait, so one wait
    // yielded again and again keeps it.
    using RestTest = bool (*)(void* data);
    void RestWhile(RestTest test, void* data)
    {
        m_RestTest = reinterpret_cast<intptr_t>(test);
        m_RestData = reinterpret_cast<intptr_t>(data);
    }
    intptr_t m_RestTest = 0;
    intptr_t m_RestData = 0;
    static WaitForFixedUpdate* New();
};

class WaitForEndOfFrame : public YieldInstruction
{
    BRASK_CLASS(WaitForEndOfFrame, YieldInstruction)
public:
    static WaitForEndOfFrame* New();
};

// The script face of one engine coroutine record (m_Ptr); the engine frees the record once both
// it and this object have let go of it.
class Coroutine : public YieldInstruction
{
    BRASK_CLASS(Coroutine, YieldInstruction)
public:
    intptr_t m_Ptr;
    void ReleaseCoroutine();
    void Finalize() { ReleaseCoroutine(); }
};

// The script face of an engine asynchronous operation (m_Ptr, one reference owned by this object).
class AsyncOperation : public YieldInstruction
{
    BRASK_CLASS(AsyncOperation, YieldInstruction)
public:
    intptr_t m_Ptr;
    bool get_isDone();
    float get_progress();
    void set_allowSceneActivation(bool value);
    void InternalDestroy();
    void Finalize() { InternalDestroy(); }
};

// The engine's calls of script methods by name, for values it cannot hand to a parameter itself.
class SetupCoroutine : public brask::Object
{
    BRASK_CLASS(SetupCoroutine, brask::Object)
public:
    static brask::Object* InvokeMember(brask::Object* behaviour, brask::String* name, brask::Object* variable);
    static brask::Object* InvokeStatic(System::Type* klass, brask::String* name, brask::Object* variable);
};

// A script object standing for a native object by address only; compared by that address.
class TrackedReference : public brask::Object
{
    BRASK_CLASS(TrackedReference, brask::Object)
public:
    intptr_t m_Ptr;
    static bool op_Equality(TrackedReference* x, TrackedReference* y);
    static bool op_Inequality(TrackedReference* x, TrackedReference* y) { return !op_Equality(x, y); }
    static bool op_Implicit(TrackedReference* exists) { return !op_Equality(exists, nullptr); }
    bool Equals(brask::Object* o) override;
    int32_t GetHashCode() override { return static_cast<int32_t>(m_Ptr); }
};

// A new script object of `scriptClass` (an AsyncOperation class; AsyncOperation itself when null)
// owning one reference of `operation` in its m_Ptr.
AsyncOperation* WrapAsyncOperation(::AsyncOperation* operation, BraskClass* scriptClass = nullptr);

inline StartedCoroutine::operator brask::Ref<Coroutine>() const
{
    return brask::Ref<Coroutine>(static_cast<Coroutine*>(*this));
}
} // namespace KestoEngine

// A started coroutine yielded by a coroutine is its script Coroutine object (the caller waits for
// it to end).
template <> struct brask::RefTraits<KestoEngine::StartedCoroutine>
{
    static constexpr bool isRef = true;
    using Target = KestoEngine::Coroutine;
};

namespace KestoEngine
{
// Registers the classes above (and their engine class ids) and the native bodies of their
// internal calls. Runs once before script code uses them.
void RegisterBehaviourScriptingClasses();
void RegisterBehaviourInternalCalls();
} // namespace KestoEngine
