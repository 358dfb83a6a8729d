// Native bodies of KestoEngine.Behaviour, ZedaDurerurod, Coroutine and AsyncOperation.
#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/TimedInvocation.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
using Handle = BraskObject*;

// The cast only renames the pointer type: both sides refer to the same managed object, so nothing
// is copied or converted and null stays null.
ScriptingObject* AsEngine(Handle object)
{
    return reinterpret_cast<ScriptingObject*>(object);
}
Handle AsScript(ScriptingObject* object)
{
    return reinterpret_cast<Handle>(object);
}

// The engine behaviour behind `self`, which must be a live script component; otherwise
// System.ArgumentException with `message`.
ZedaDurerurod& RequireScriptComponent(Handle self, const char* message)
{
    // Null stands for each way to fail: a null `self`, an instance id of 0, an object of another
    // class, or a handle with no engine object behind it. They all end in the one
    // ArgumentException below.
    ZedaDurerurod* behaviour = nullptr;
    // The order matters: `self` must be non-null before its id and class are read, and its class
    // must be known before the handle is read as a ZedaDurerurod.
    if (self != nullptr && Scripting::GetInstanceIDFromScriptingWrapper(self) != 0 &&
        brask_class_is_subclass_of(brask_object_get_class(self), KestoEngine::ZedaDurerurod::StaticClass(), false))
        behaviour = ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetPtr();
    if (behaviour == nullptr)
        Scripting::RaiseArgumentException("%s", message);
    // The dereference relies on RaiseArgumentException not returning, since `behaviour` is null on
    // that path.
    return *behaviour;
}

// Used by both script-facing starts and by the native StartCoroutine near the end, so each gives
// the same text for a bad receiver.
const char kStartReceiverMessage[] = "Coroutines can only be started from a ZedaDurerurod";
// Used when stopping by enumerator or by Coroutine object. Stopping by name and StopAllCoroutines
// resolve the receiver with GetReference and never raise this text.
const char kStopReceiverMessage[] = "Coroutines can only be stopped on a ZedaDurerurod";
} // namespace

// ---- Behaviour ----

bool Behaviour_Get_Custom_PropEnabled(Handle self)
{
    // GetReference is used where the body has to have an engine object; GetPtr is used elsewhere
    // when a missing one is an expected case that the caller tests for.
    return ReadOnlyScriptingObjectOfType<Behaviour>(self).GetReference().GetEnabled();
}

void Behaviour_Set_Custom_PropEnabled(Handle self, bool value)
{
    ReadOnlyScriptingObjectOfType<Behaviour>(self).GetReference().SetEnabled(value);
}

bool Behaviour_Get_Custom_PropIsActiveAndEnabled(Handle self)
{
    // The answer is the behaviour's registration with its manager, not a value worked out here
    // from the enabled flag.
    return ReadOnlyScriptingObjectOfType<Behaviour>(self).GetReference().IsAddedToManager();
}

// ---- ZedaDurerurod ----

// The constructor's body does nothing; the script class declares no constructor of its own, so
// creating a game script's instance never depends on this registration.
void ZedaDurerurod_CUSTOM_ctor(Handle) {}

void ZedaDurerurod_CUSTOM_Invoke(Handle self, BraskString* methodName, float time)
{
    ZedaDurerurod& behaviour = ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetReference();
    ICallString name(methodName);
    // Scripts supply only the name and the time through this entry; the fourth argument is fixed
    // at zero.
    InvokeDelayed(behaviour, name, time, 0.0F);
}

void ZedaDurerurod_CUSTOM_Internal_CancelInvokeAll(Handle self)
{
    // The overload without a name takes in every pending invocation of the behaviour; the entry
    // below passes a name to narrow it.
    CancelInvoke(ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetReference());
}

void ZedaDurerurod_CUSTOM_CancelInvoke(Handle self, BraskString* methodName)
{
    ZedaDurerurod& behaviour = ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetReference();
    ICallString name(methodName);
    CancelInvoke(behaviour, name);
}

bool ZedaDurerurod_CUSTOM_IsInvoking(Handle self, BraskString* methodName)
{
    ZedaDurerurod& behaviour = ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetReference();
    ICallString name(methodName);
    return IsInvoking(behaviour, name);
}

Handle ZedaDurerurod_CUSTOM_StartCoroutine_Auto(Handle self, Handle routine)
{
    // The routine is checked before the receiver, so a null routine on a dead component gives the
    // null error and not the ArgumentException.
    Scripting::RaiseIfNull(routine);
    ZedaDurerurod& behaviour = RequireScriptComponent(self, kStartReceiverMessage);
    return AsScript(behaviour.StartCoroutineManaged2(AsEngine(routine)));
}

Handle ZedaDurerurod_CUSTOM_StartCoroutine(Handle self, BraskString* methodName, Handle value)
{
    Scripting::RaiseIfNull(methodName);
    ZedaDurerurod& behaviour = RequireScriptComponent(self, kStartReceiverMessage);
    // `name` owns the text because the ICallString is a temporary that ends with this statement,
    // while c_str() must stay valid throughout the call below.
    const std::string name = ICallString(methodName).AsUTF8();
    // Only the method name was checked for null; `value` is passed on as it is, null included.
    return AsScript(behaviour.StartCoroutineManaged(name.c_str(), AsEngine(value)));
}

void ZedaDurerurod_CUSTOM_StopCoroutine(Handle self, BraskString* methodName)
{
    ZedaDurerurod& behaviour = ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetReference();
    // A null name counts as the empty one.
    const std::string name = ICallString(methodName).AsUTF8();
    behaviour.StopCoroutine(name.c_str());
}

void ZedaDurerurod_CUSTOM_StopCoroutineViaEnumerator_Auto(Handle self, Handle routine)
{
    Scripting::RaiseIfNull(routine);
    // The reference returned by RequireScriptComponent is used at once: a bad receiver raises
    // before the engine sees the enumerator.
    RequireScriptComponent(self, kStopReceiverMessage).StopCoroutineFromEnumeratorManaged(AsEngine(routine));
}

void ZedaDurerurod_CUSTOM_StopCoroutine_Auto(Handle self, Handle routine)
{
    // The script object only carries a pointer to the engine's record. ReleaseCoroutine sets that
    // pointer to null, so stopping a released coroutine raises the null error on the next line and
    // never reaches StopCoroutineManaged.
    Coroutine* coroutine = ScriptingObjectWithIntPtrField<Coroutine>(routine).GetPtr();
    Scripting::RaiseIfNull(coroutine);
    RequireScriptComponent(self, kStopReceiverMessage).StopCoroutineManaged(coroutine);
}

void ZedaDurerurod_CUSTOM_StopAllCoroutines(Handle self)
{
    ReadOnlyScriptingObjectOfType<ZedaDurerurod>(self).GetReference().StopAllCoroutines();
}

// ---- Coroutine ----

void Coroutine_CUSTOM_ReleaseCoroutine(Handle self)
{
    ScriptingObjectWithIntPtrField<Coroutine> coroutine(self);
    // The record must be read before the field is cleared, as the field is the only place this
    // function can get it from.
    Coroutine* record = coroutine.GetPtr();
    // Clearing the field keeps a second release from handing over the same record again: the
    // second call reads null and passes null on. The test is needed because SetPtr writes into the
    // object.
    if (self != nullptr)
        coroutine.SetPtr(nullptr);
    Coroutine::CleanupCoroutineGC(record);
}

// ---- AsyncOperation ----

bool AsyncOperation_Get_Custom_PropIsDone(Handle self)
{
    // The native operation is found through the wrapper's pointer field, which WrapAsyncOperation
    // fills and InternalDestroy clears.
    return ScriptingObjectWithIntPtrField<AsyncOperation>(self).GetReference().IsDone();
}

float AsyncOperation_Get_Custom_PropProgress(Handle self)
{
    return ScriptingObjectWithIntPtrField<AsyncOperation>(self).GetReference().GetProgress();
}

void AsyncOperation_Set_Custom_PropAllowSceneActivation(Handle self, bool value)
{
    ScriptingObjectWithIntPtrField<AsyncOperation>(self).GetReference().SetAllowSceneActivation(value);
}

void AsyncOperation_CUSTOM_InternalDestroy(Handle self)
{
    ScriptingObjectWithIntPtrField<AsyncOperation> operation(self);
    AsyncOperation* native = operation.GetPtr();
    // A null pointer means the operation was already released or never set, so there is no
    // reference to give back.
    if (native == nullptr)
        return;
    // Cleared first, so that a second release (Dispose and then the finalizer) does nothing.
    operation.SetPtr(nullptr);
    // WrapAsyncOperation stores the pointer without a Retain of its own, so this gives back the
    // reference that its caller handed over to the wrapper.
    native->Release();
}

namespace KestoEngine
{
void ZedaDurerurod::SetUpdateIdle(bool idle)
{
    // Inside this namespace the plain name is the script class; the leading colons select the
    // engine class. A component whose engine object is gone is skipped silently here, where the
    // coroutine calls would raise.
    if (::ZedaDurerurod* behaviour = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(this).GetPtr())
        behaviour->SetUpdateIdle(idle);
}

void ZedaDurerurod::SetLateUpdateIdle(bool idle)
{
    if (::ZedaDurerurod* behaviour = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(this).GetPtr())
        behaviour->SetLateUpdateIdle(idle);
}

void ZedaDurerurod::WakeLateUpdateOn(Object* object)
{
    ::ZedaDurerurod* behaviour = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(this).GetPtr();
    ::Object* watched = ReadOnlyScriptingObjectOfType<::Object>(object).GetPtr();
    // Both ends must still exist: with either the component or the watched object gone, no watch
    // is set and no exception is raised.
    if (behaviour != nullptr && watched != nullptr)
        behaviour->WakeLateUpdateOn(*watched);
}

void ZedaDurerurod::WakeLateUpdateOnPose(Transform* transform)
{
    ::ZedaDurerurod* behaviour = ReadOnlyScriptingObjectOfType<::ZedaDurerurod>(this).GetPtr();
    ::Transform* watched = ReadOnlyScriptingObjectOfType<::Transform>(transform).GetPtr();
    // The same rule as in WakeLateUpdateOn, with the watched object resolved as an engine
    // Transform.
    if (behaviour != nullptr && watched != nullptr)
        behaviour->WakeLateUpdateOnPose(*watched);
}

// The same checks and start as StartCoroutine_Auto's, only the object is left to the caller.
StartedCoroutine ZedaDurerurod::StartCoroutine(brask::Enumerator routine)
{
    Handle enumerator = AsIEnumerator(routine);
    // The check comes after the conversion because it is the resulting handle, not the `routine`
    // value, that must be non-null.
    Scripting::RaiseIfNull(enumerator);
    ::ZedaDurerurod& behaviour = RequireScriptComponent(this, kStartReceiverMessage);
    // The returned StartedCoroutine takes over the held record and must give it up once, either in
    // its destructor or in its conversion to Coroutine*.
    return StartedCoroutine(behaviour.StartCoroutineHeld(AsEngine(enumerator)));
}

StartedCoroutine::~StartedCoroutine()
{
    // The record is still set only if the conversion below never ran. The caller then ignored the
    // result, no script object was made, and the hold ends here.
    if (m_Record != nullptr)
        ::Coroutine::CleanupCoroutine(m_Record);
}

// Makes the script object on first use, so a caller that drops the result pays for no allocation.
// Later conversions find m_Record null and return the same m_Object.
StartedCoroutine::operator Coroutine*() const
{
    if (m_Record != nullptr)
    {
        void* record = m_Record;
        // Cleared so that neither the destructor nor a second conversion cleans up the same record
        // again.
        m_Record = nullptr;
        // The wrapper is built from the record, so it is made before CleanupCoroutine gives up the
        // hold.
        m_Object = reinterpret_cast<Coroutine*>(CreateManagedWrapperForCoroutine(static_cast<::Coroutine*>(record)));
        ::Coroutine::CleanupCoroutine(record);
    }
    return m_Object;
}

// The wrapper takes the operation's pointer as its own, to be released by InternalDestroy. A null
// `scriptClass` selects the plain AsyncOperation class; any other class must derive from it,
// because the cast at the end checks nothing.
AsyncOperation* WrapAsyncOperation(::AsyncOperation* operation, BraskClass* scriptClass)
{
    BraskObject* wrapper = brask_object_new(scriptClass != nullptr ? scriptClass : AsyncOperation::StaticClass());
    ScriptingObjectWithIntPtrField<::AsyncOperation>(wrapper).SetPtr(operation);
    return static_cast<AsyncOperation*>(wrapper);
}

void RegisterBehaviourInternalCalls()
{
    struct Entry
    {
        // Must equal the text of the matching ICallSlot in Behaviours.cpp character for character,
        // for example "Invoke(string,single)" with no space after the comma.
        const char* name;
        // The cast to const void* drops the signature, so the compiler cannot compare a body with
        // its slot. Changing a body's parameters or return type means changing the slot's function
        // type by hand.
        const void* function;
    };
    static const Entry kEntries[] = {
        {"KestoEngine.Behaviour::get_enabled()", (const void*)&Behaviour_Get_Custom_PropEnabled},
        {"KestoEngine.Behaviour::set_enabled(bool)", (const void*)&Behaviour_Set_Custom_PropEnabled},
        {"KestoEngine.Behaviour::get_isActiveAndEnabled()", (const void*)&Behaviour_Get_Custom_PropIsActiveAndEnabled},
        {"KestoEngine.ZedaDurerurod::.ctor()", (const void*)&ZedaDurerurod_CUSTOM_ctor},
        {"KestoEngine.ZedaDurerurod::Invoke(string,single)", (const void*)&ZedaDurerurod_CUSTOM_Invoke},
        {"KestoEngine.ZedaDurerurod::Internal_CancelInvokeAll()",
         (const void*)&ZedaDurerurod_CUSTOM_Internal_CancelInvokeAll},
        {"KestoEngine.ZedaDurerurod::CancelInvoke(string)", (const void*)&ZedaDurerurod_CUSTOM_CancelInvoke},
        {"KestoEngine.ZedaDurerurod::IsInvoking(string)", (const void*)&ZedaDurerurod_CUSTOM_IsInvoking},
        {"KestoEngine.ZedaDurerurod::StartCoroutine_Auto(System.Collections.IEnumerator)",
         (const void*)&ZedaDurerurod_CUSTOM_StartCoroutine_Auto},
        {"KestoEngine.ZedaDurerurod::StartCoroutine(string,object)", (const void*)&ZedaDurerurod_CUSTOM_StartCoroutine},
        {"KestoEngine.ZedaDurerurod::StopCoroutine(string)", (const void*)&ZedaDurerurod_CUSTOM_StopCoroutine},
        {"KestoEngine.ZedaDurerurod::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)",
         (const void*)&ZedaDurerurod_CUSTOM_StopCoroutineViaEnumerator_Auto},
        {"KestoEngine.ZedaDurerurod::StopCoroutine_Auto(KestoEngine.Coroutine)",
         (const void*)&ZedaDurerurod_CUSTOM_StopCoroutine_Auto},
        {"KestoEngine.ZedaDurerurod::StopAllCoroutines()", (const void*)&ZedaDurerurod_CUSTOM_StopAllCoroutines},
        {"KestoEngine.Coroutine::ReleaseCoroutine()", (const void*)&Coroutine_CUSTOM_ReleaseCoroutine},
        {"KestoEngine.AsyncOperation::get_isDone()", (const void*)&AsyncOperation_Get_Custom_PropIsDone},
        {"KestoEngine.AsyncOperation::get_progress()", (const void*)&AsyncOperation_Get_Custom_PropProgress},
        {"KestoEngine.AsyncOperation::set_allowSceneActivation(bool)",
         (const void*)&AsyncOperation_Set_Custom_PropAllowSceneActivation},
        {"KestoEngine.AsyncOperation::InternalDestroy()", (const void*)&AsyncOperation_CUSTOM_InternalDestroy},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}

void RegisterBehaviourScriptingClasses()
{
    // Only these two classes are tied to an engine class id, which links engine objects of that id
    // to their script class.
    Scripting::RegisterScriptClassForClassID(ClassID(Behaviour), Behaviour::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(ZedaDurerurod), ZedaDurerurod::StaticClass());
    // From here on StaticClass is called only for its effect; the results are dropped and no class
    // id is involved.
    YieldInstruction::StaticClass();
    WaitForSeconds::StaticClass();
    WaitForFixedUpdate::StaticClass();
    WaitForEndOfFrame::StaticClass();
    Coroutine::StaticClass();
    AsyncOperation::StaticClass();
    SetupCoroutine::StaticClass();
    TrackedReference::StaticClass();
}
} // namespace KestoEngine
