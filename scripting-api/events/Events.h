#pragma once
// KestoEngine.Events: events holding persistent listeners (records read from scene and asset data,
// turned into calls through the runtime's reflection on the first invocation) and runtime listeners
// (delegates added by script code). Invoking calls the persistent ones in stored order, then the
// runtime ones in order of addition. Generic classes are C++ templates over their argument types.
#include <cstdint>
#include <type_traits>

#include "scripting-api/core/Object.h"
#include "scripting-api/events/SerializationCallbackReceiver.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine::Events
{
template <class T> using Ref = brask::Ref<T>;
template <class T> using List = System::Collections::Generic::List<T>;
using ObjectArray = brask::Array<Ref<brask::Object>>;

enum class PersistentListenerMode : int32_t
{
    EventDefined = 0,
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

enum class KestoEventCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};
} // namespace KestoEngine::Events
BRASK_ENUM(KestoEngine::Events::PersistentListenerMode)
BRASK_ENUM(KestoEngine::Events::KestoEventCallState)

namespace KestoEngine::Events
{
// The fixed argument of a persistent listener.
class ArgumentCache : public brask::Object
{
    BRASK_CLASS(ArgumentCache, brask::Object)
public:
    Ref<KestoEngine::Object> m_ObjectArgument;
    Ref<brask::String> m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument;
    float m_FloatArgument;
    Ref<brask::String> m_StringArgument;
    bool m_BoolArgument;

    static ArgumentCache* New() { return brask::NewObject<ArgumentCache>(); }
    KestoEngine::Object* get_kestoObjectArgument() { return m_ObjectArgument; }
    brask::String* get_kestoObjectArgumentAssemblyTypeName() { return m_ObjectArgumentAssemblyTypeName; }
    int32_t get_intArgument() const { return m_IntArgument; }
    float get_floatArgument() const { return m_FloatArgument; }
    brask::String* get_stringArgument() { return m_StringArgument; }
    bool get_boolArgument() const { return m_BoolArgument; }
};

// One callable listener.
class BaseInvokableCall : public brask::Object
{
    BRASK_CLASS(BaseInvokableCall, brask::Object)
public:
    virtual void Invoke(ObjectArray* args);
    virtual bool Find(brask::Object* targetObj, BraskMethod* method);

    // Raises ArgumentNullException "target", then "function".
    static void CheckTargetAndFunction(brask::Object* target, BraskMethod* function);
    // True for a static method or a non-null target; a null delegate raises the null reference.
    // The usual listener (a delegate with its method and a live target) is answered inline.
    static bool AllowInvoke(System::Delegate* d)
    {
        if (d != nullptr && d->Method() != nullptr && d->m_target.Get() != nullptr)
            return true;
        return AllowInvokeSlow(d);
    }
    static bool AllowInvokeSlow(System::Delegate* d);
    // Returns when `arg` is null or an instance of `expected`, else raises ArgumentException.
    static void ThrowOnInvalidArg(brask::Object* arg, BraskClass* expected);
};

namespace detail
{
// What a listener parameter of C++ type T looks like to the runtime, and how an argument of the
// object array becomes T: a reference is cast (null stays null), a value type unboxed (null raises).
template <class T> struct ArgTraits
{
    static constexpr bool isRef = brask::RefTraits<T>::isRef;
    static BraskClass* Class() { return brask::ValueClassOf<T>(); }
    static T From(brask::Object* o)
    {
        if constexpr (isRef)
            return T(static_cast<typename brask::RefTraits<T>::Target*>(o));
        else
        {
            if (!o)
                brask::RaiseNullReference();
            return *static_cast<T*>(brask_object_unbox(o));
        }
    }
    static brask::Object* ToObject(const T& v)
    {
        if constexpr (isRef)
            return static_cast<brask::Object*>(static_cast<typename brask::RefTraits<T>::Target*>(v));
        else if constexpr (std::is_same_v<T, bool>)
            return brask::detail::BoxBool(v);
        else
            return brask::detail::Box(Class(), &v);
    }
};
bool IsInstance(brask::Object* o, BraskClass* klass);
[[noreturn]] void RaiseWrongArgumentCount(int expected);
// Name of the generic class `base`+"`"+n, e.g. "KestoAction`1".
const char* GenericName(const char* base, int n);
} // namespace detail

// Callback delegates without a result: KestoAction<> has no parameters.
template <class... T> class KestoAction : public System::MulticastDelegate
{
    BRASK_CLASS(KestoAction, System::MulticastDelegate)
public:
    void Invoke(T... args)
    {
        void* packed[sizeof...(T) + 1] = {brask::detail::PackArg(args)...};
        DynamicInvoke(packed);
    }
    // A delegate calling `method` on `target`.
    static KestoAction* Create(brask::Object* target, BraskMethod* method)
    {
        return static_cast<KestoAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
    }
};
using KestoActionVoid = KestoAction<>;

// A listener calling a delegate with the invocation's arguments.
template <class... T> class InvokableCall : public BaseInvokableCall
{
    BRASK_CLASS(InvokableCall, BaseInvokableCall)
public:
    Ref<KestoAction<T...>> Delegate;

    static InvokableCall* New(brask::Object* target, BraskMethod* theFunction)
    {
        InvokableCall* c = brask::NewObject<InvokableCall>();
        c->CtorMethod(target, theFunction);
        return c;
    }
    static InvokableCall* New(KestoAction<T...>* action)
    {
        InvokableCall* c = brask::NewObject<InvokableCall>();
        c->Delegate = static_cast<KestoAction<T...>*>(System::MulticastDelegate::Combine(c->Delegate, action));
        return c;
    }
    void CtorMethod(brask::Object* target, BraskMethod* theFunction)
    {
        CheckTargetAndFunction(target, theFunction);
        Delegate = static_cast<KestoAction<T...>*>(
            System::MulticastDelegate::Combine(Delegate, KestoAction<T...>::Create(target, theFunction)));
    }
    void Invoke(ObjectArray* args) override
    {
        if constexpr (sizeof...(T) == 0)
        {
            if (AllowInvoke(Delegate))
                Delegate->Invoke();
        }
        else
        {
            constexpr int n = sizeof...(T);
            if (!args || static_cast<int>(args->Length()) != n)
                detail::RaiseWrongArgumentCount(n);
            int i = 0;
            // An argument of exactly the listener's class (the usual case) needs no further check.
            auto check = [](brask::Object* arg, BraskClass* expected) {
                if (arg != nullptr && arg->GetClass() != expected)
                    ThrowOnInvalidArg(arg, expected);
            };
            (check((*args)[i++], detail::ArgTraits<T>::Class()), ...);
            if (!AllowInvoke(Delegate))
                return;
            CallWith(args, std::index_sequence_for<T...>{});
        }
    }
    bool Find(brask::Object* targetObj, BraskMethod* method) override
    {
        return Delegate && Delegate->m_target.Get() == targetObj && Delegate->Method() == method;
    }

private:
    template <size_t... I> void CallWith(ObjectArray* args, std::index_sequence<I...>)
    {
        KestoAction<T...>* d = Delegate;
        // A delegate of one target (the usual listener) calls its method here; a combined one
        // walks its invocation list.
        if (d->delegates.Get() == nullptr)
        {
            auto call = [d](T... values) {
                void* packed[sizeof...(T) + 1] = {brask::detail::PackArg(values)...};
                brask::detail::InvokeOrThrow(d->Method(), d->m_target.Get(), packed);
            };
            call(detail::ArgTraits<T>::From((*args)[I])...);
        }
        else
            d->Invoke(detail::ArgTraits<T>::From((*args)[I])...);
    }
};

// A one-parameter listener called with a fixed argument whatever the event passes.
template <class T> class CachedInvokableCall : public InvokableCall<T>
{
    BRASK_CLASS(CachedInvokableCall, InvokableCall<T>)
public:
    Ref<ObjectArray> m_Arg1;

    static CachedInvokableCall* New(KestoEngine::Object* target, BraskMethod* theFunction, T argument)
    {
        CachedInvokableCall* c = brask::NewObject<CachedInvokableCall>();
        c->m_Arg1 = ObjectArray::New(1);
        c->CtorMethod(target, theFunction);
        (*c->m_Arg1)[0] = detail::ArgTraits<T>::ToObject(argument);
        return c;
    }
    void Invoke(ObjectArray*) override { InvokableCall<T>::Invoke(m_Arg1); }
};

class KestoEventBase;

// The calls of one event: persistent, runtime, and one reused snapshot per nesting depth of
// invocation, so that a listener invoking its own event, or a listener that throws, never makes
// another invocation run a stale snapshot.
class InvokableCallList : public brask::Object
{
    BRASK_CLASS(InvokableCallList, brask::Object)
public:
    Ref<List<Ref<BaseInvokableCall>>> m_PersistentCalls;
    Ref<List<Ref<BaseInvokableCall>>> m_RuntimeCalls;
    Ref<List<Ref<List<Ref<BaseInvokableCall>>>>> m_ExecutingCalls;
    int32_t m_Depth;

    static InvokableCallList* New();
    void AddPersistentInvokableCall(BaseInvokableCall* call) { m_PersistentCalls->Add(call); }
    void AddListener(BaseInvokableCall* call) { m_RuntimeCalls->Add(call); }
    void RemoveListener(brask::Object* targetObj, BraskMethod* method);
    void ClearPersistent() { m_PersistentCalls->Clear(); }
    void Invoke(ObjectArray* parameters);
    // Calls in the snapshot of the innermost running invocation (0 between invocations).
    int32_t ExecutingCount();
};

// One persistent listener record.
class PersistentCall : public brask::Object
{
    BRASK_CLASS(PersistentCall, brask::Object)
public:
    Ref<KestoEngine::Object> m_Target;
    Ref<brask::String> m_MethodName;
    PersistentListenerMode m_Mode;
    Ref<ArgumentCache> m_Arguments;
    KestoEventCallState m_CallState;

    static PersistentCall* New();
    void Ctor();
    KestoEngine::Object* get_target() { return m_Target; }
    brask::String* get_methodName() { return m_MethodName; }
    PersistentListenerMode get_mode() const { return m_Mode; }
    ArgumentCache* get_arguments() { return m_Arguments; }
    bool IsValid();
    BaseInvokableCall* GetRuntimeCall(KestoEventBase* theEvent);
    static BaseInvokableCall* GetObjectCall(KestoEngine::Object* target, BraskMethod* method, ArgumentCache* arguments);
};

class PersistentCallGroup : public brask::Object
{
    BRASK_CLASS(PersistentCallGroup, brask::Object)
public:
    Ref<List<Ref<PersistentCall>>> m_Calls;

    static PersistentCallGroup* New();
    void Ctor();
    void Initialize(InvokableCallList* invokableList, KestoEventBase* kestoEventBase);
};

// Registers the event classes and their instances with the runtime (the script start-up).
void RegisterEventScriptingClasses();

// Counts method lookups made while persistent calls are rebuilt (tests and benchmarks read it to
// see that invocations reuse the built calls).
int64_t PersistentMethodLookups();

class KestoEventBase : public brask::Object
{
    BRASK_CLASS(KestoEventBase, brask::Object)
public:
    Ref<InvokableCallList> m_Calls;
    Ref<PersistentCallGroup> m_PersistentCalls;
    Ref<brask::String> m_TypeName;
    bool m_CallsDirty;

    brask::String* ToString() override;
    virtual void OnBeforeSerialize();
    virtual void OnAfterDeserialize();
    virtual BraskMethod* FindMethod_Impl(brask::String* name, brask::Object* targetObj);
    virtual BaseInvokableCall* GetDelegate(brask::Object* target, BraskMethod* theFunction);

    BraskMethod* FindMethod(PersistentCall* call);
    BraskMethod* FindMethod(brask::String* name, brask::Object* listener, PersistentListenerMode mode,
                            BraskClass* argumentType);
    // The instance method of obj's class or a base class (the root object type excluded) named
    // functionName with exactly these parameter classes, public or not.
    static BraskMethod* GetValidMethodInfo(brask::Object* obj, brask::String* functionName,
                                           BraskClass* const* argumentTypes, int count);
    void AddCall(BaseInvokableCall* call) { m_Calls->AddListener(call); }
    void RemoveListener(brask::Object* targetObj, BraskMethod* method) { m_Calls->RemoveListener(targetObj, method); }
    void Invoke(ObjectArray* parameters);
    void RebuildPersistentCallsIfNeeded();

protected:
    void CtorBase();
};

template <class... T> class KestoEvent : public KestoEventBase
{
    BRASK_CLASS(KestoEvent, KestoEventBase)
public:
    Ref<ObjectArray> m_InvokeArray;

    static KestoEvent* New()
    {
        KestoEvent* e = brask::NewObject<KestoEvent>();
        e->Ctor();
        return e;
    }
    void Ctor()
    {
        CtorBase();
        m_InvokeArray = ObjectArray::New(sizeof...(T));
    }
    void AddListener(KestoAction<T...>* call) { AddCall(GetDelegate(call)); }
    void RemoveListener(KestoAction<T...>* call)
    {
        if (!call)
            brask::RaiseNullReference();
        KestoEventBase::RemoveListener(call->m_target, call->Method());
    }
    void Invoke(T... args)
    {
        int i = 0;
        (((*m_InvokeArray)[i++] = detail::ArgTraits<T>::ToObject(args)), ...);
        (void)i;
        KestoEventBase::Invoke(m_InvokeArray);
    }
    BraskMethod* FindMethod_Impl(brask::String* name, brask::Object* targetObj) override
    {
        BraskClass* types[sizeof...(T) + 1] = {detail::ArgTraits<T>::Class()...};
        return GetValidMethodInfo(targetObj, name, types, sizeof...(T));
    }
    BaseInvokableCall* GetDelegate(brask::Object* target, BraskMethod* theFunction) override
    {
        return InvokableCall<T...>::New(target, theFunction);
    }
    static BaseInvokableCall* GetDelegate(KestoAction<T...>* action) { return InvokableCall<T...>::New(action); }
};
using KestoEventVoid = KestoEvent<>;

// ---- Registration of the generic instances -------------------------------------------------
namespace detail
{
template <class... T> void AddGenericArguments(auto& c)
{
    (c.GenericArgument(ArgTraits<T>::Class()), ...);
}
} // namespace detail

template <class... T> void KestoAction<T...>::Register(brask::ClassBuilder<KestoAction>& c)
{
    c.Name("KestoEngine.Events", detail::GenericName("KestoAction", sizeof...(T)), brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED);
    detail::AddGenericArguments<T...>(c);
    c.Method("Invoke", &KestoAction::Invoke);
}
template <class... T> void InvokableCall<T...>::Register(brask::ClassBuilder<InvokableCall>& c)
{
    c.Name("KestoEngine.Events", detail::GenericName("InvokableCall", sizeof...(T)), brask::kEngineImage);
    detail::AddGenericArguments<T...>(c);
    c.Field("Delegate", &InvokableCall::Delegate, BRASK_FIELD_PRIVATE).Method("Invoke", &InvokableCall::Invoke);
}
template <class T> void CachedInvokableCall<T>::Register(brask::ClassBuilder<CachedInvokableCall>& c)
{
    c.Name("KestoEngine.Events", "CachedInvokableCall`1", brask::kEngineImage);
    detail::AddGenericArguments<T>(c);
    c.Field("m_Arg1", &CachedInvokableCall::m_Arg1, BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY)
        .Method("Invoke", &CachedInvokableCall::Invoke);
}
template <class... T> void KestoEvent<T...>::Register(brask::ClassBuilder<KestoEvent>& c)
{
    c.Name("KestoEngine.Events", detail::GenericName("KestoEvent", sizeof...(T)), brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE);
    detail::AddGenericArguments<T...>(c);
    c.Field("m_InvokeArray", &KestoEvent::m_InvokeArray,
            BRASK_FIELD_PRIVATE | BRASK_FIELD_INIT_ONLY | BRASK_FIELD_NOT_SERIALIZED)
        .Constructor(&KestoEvent::Ctor)
        .Method("AddListener", &KestoEvent::AddListener)
        .Method("RemoveListener", brask::Overload<void(KestoAction<T...>*)>(&KestoEvent::RemoveListener))
        .Method("Invoke", brask::Overload<void(T...)>(&KestoEvent::Invoke));
}
} // namespace KestoEngine::Events
