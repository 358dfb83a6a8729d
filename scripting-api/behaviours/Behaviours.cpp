/*
 * Implements the script-side classes for behaviours, coroutines, yield instructions and async
 * operations, and describes them to the runtime. Most methods are thin: they fetch a function from
 * a shared slot and pass `this` and their arguments to the native body registered under the same
 * name. The exceptions are SetupCoroutine, which finds and runs a script method by name through
 * reflection, and TrackedReference, which compares stored pointers. Every class has a Register
 * function that gives its runtime name and members, and RegisterBehavioursClasses at the end goes
 * through all of them.
 */
#include "scripting-api/behaviours/Behaviours.h"

#include <cstring>
#include <string>

#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/services/Debug.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using String = brask::String;

// One slot per internal call, shared by every method that calls it.
ICallSlot<bool (*)(Handle)> s_GetEnabled{nullptr, "KestoEngine.Behaviour::get_enabled()"};
// The function type must agree with the native body by hand, since the slot finds it by text
// alone.
ICallSlot<void (*)(Handle, bool)> s_SetEnabled{nullptr, "KestoEngine.Behaviour::set_enabled(bool)"};
ICallSlot<bool (*)(Handle)> s_GetIsActiveAndEnabled{nullptr, "KestoEngine.Behaviour::get_isActiveAndEnabled()"};

// The signature uses the class library's type names, so a C++ float is written "single" here.
ICallSlot<void (*)(Handle, String*, float)> s_Invoke{nullptr, "KestoEngine.ZedaDurerurod::Invoke(string,single)"};
ICallSlot<void (*)(Handle)> s_CancelInvokeAll{nullptr, "KestoEngine.ZedaDurerurod::Internal_CancelInvokeAll()"};
ICallSlot<void (*)(Handle, String*)> s_CancelInvoke{nullptr, "KestoEngine.ZedaDurerurod::CancelInvoke(string)"};
ICallSlot<bool (*)(Handle, String*)> s_IsInvoking{nullptr, "KestoEngine.ZedaDurerurod::IsInvoking(string)"};
// Both coroutine starts return a plain Handle; the methods below cast it to Coroutine.
ICallSlot<Handle (*)(Handle, Handle)> s_StartCoroutineAuto{
    nullptr, "KestoEngine.ZedaDurerurod::StartCoroutine_Auto(System.Collections.IEnumerator)"};
ICallSlot<Handle (*)(Handle, String*, Handle)> s_StartCoroutine{
    nullptr, "KestoEngine.ZedaDurerurod::StartCoroutine(string,object)"};
ICallSlot<void (*)(Handle, String*)> s_StopCoroutine{nullptr, "KestoEngine.ZedaDurerurod::StopCoroutine(string)"};
ICallSlot<void (*)(Handle, Handle)> s_StopCoroutineViaEnumerator{
    nullptr, "KestoEngine.ZedaDurerurod::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)"};
ICallSlot<void (*)(Handle, Handle)> s_StopCoroutineAuto{
    nullptr, "KestoEngine.ZedaDurerurod::StopCoroutine_Auto(KestoEngine.Coroutine)"};
ICallSlot<void (*)(Handle)> s_StopAllCoroutines{nullptr, "KestoEngine.ZedaDurerurod::StopAllCoroutines()"};

ICallSlot<void (*)(Handle)> s_ReleaseCoroutine{nullptr, "KestoEngine.Coroutine::ReleaseCoroutine()"};
ICallSlot<bool (*)(Handle)> s_AsyncIsDone{nullptr, "KestoEngine.AsyncOperation::get_isDone()"};
ICallSlot<float (*)(Handle)> s_AsyncProgress{nullptr, "KestoEngine.AsyncOperation::get_progress()"};
ICallSlot<void (*)(Handle, bool)> s_AsyncSetAllowSceneActivation{
    nullptr, "KestoEngine.AsyncOperation::set_allowSceneActivation(bool)"};
ICallSlot<void (*)(Handle)> s_AsyncInternalDestroy{nullptr, "KestoEngine.AsyncOperation::InternalDestroy()"};

// Binding flags of the class library: invoke-method (256), public (16), non-public (32), and
// instance (4) or static (8).
constexpr int kInvokeMemberInstanceFlags = 308;
// The sums are 256 + 16 + 32 + 4 = 308 and 256 + 16 + 32 + 8 = 312. InvokeMemberByName tests only
// the bit worth 8, which is clear in 308 and set in 312.
constexpr int kInvokeMemberStaticFlags = 312;

// A null string and a failed conversion both give an empty result, so callers need no null test.
std::string Utf8(String* s)
{
    if (s == nullptr)
        return std::string();
    char* text = brask_string_to_utf8(s);
    // Copied into the std::string before the runtime's buffer is freed on the next line.
    std::string result = text != nullptr ? text : "";
    brask_free(text);
    return result;
}

// Whether `argument` can be handed to a parameter of `type` without conversion: null to a
// reference type, a boxed value to its own value type, an object to its class or a base of it.
bool ArgumentFits(BraskType* type, brask::Object* argument)
{
    // Null when the type has no class; a non-null argument then never fits.
    BraskClass* parameterClass = brask_type_get_class_or_element_class(type);
    if (argument == nullptr)
        return parameterClass == nullptr || !brask_class_is_valuetype(parameterClass);
    // No numeric conversion is tried. A boxed int fits an int parameter or an object parameter,
    // but not a float one, so a method taking a float is not found when the script passes 1
    // instead of 1.0f.
    return parameterClass != nullptr && brask_class_is_subclass_of(argument->GetClass(), parameterClass, true);
}

// The reflection call Type.InvokeMember(name, flags, no binder, target, arguments): the first
// method of that name (this class, then its bases) with the flags' kind (instance or static) whose
// parameters take the arguments. Missing: System.MissingMethodException. An exception inside the
// method reaches the caller.
brask::Object* InvokeMemberByName(BraskClass* klass, String* name, int flags, brask::Object* target,
                                  brask::Object* variable)
{
    const std::string methodName = Utf8(name);
    // The other flags are not consulted: methods are matched whatever their visibility, including
    // private ones of base classes.
    const bool wantStatic = (flags & 8) != 0;
    // A null `variable` means no argument, not a null argument. Starting "Fade" with null
    // therefore looks for Fade() and passes over Fade(object).
    const int argumentCount = variable != nullptr ? 1 : 0;
    // Starting from the most derived class lets a method there win over one of the same name and
    // shape in a base.
    for (BraskClass* c = klass; c != nullptr; c = brask_class_get_parent(c))
    {
        // The iterator belongs to one class's method list and must start from null again for each
        // base.
        void* iter = nullptr;
        while (BraskMethod* method = brask_class_get_methods(c, &iter))
        {
            // A generic definition has no type arguments yet and cannot be invoked, so it is
            // skipped even when its name matches.
            if (brask_method_is_generic_definition(method) || methodName != brask_method_get_name(method))
                continue;
            // The equality is a mismatch test: with `wantStatic` true, an instance method gives
            // true == true and is skipped; with it false, a static method gives false == false and
            // is skipped.
            if (brask_method_is_instance(method) == wantStatic || brask_method_get_param_count(method) != argumentCount)
                continue;
            // With one argument, the first method that accepts it is taken. No better match is
            // looked for, so between Fade(object) and Fade(int) the order in the method list
            // decides for a boxed int.
            if (argumentCount == 1 && !ArgumentFits(brask_method_get_param(method, 0), variable))
                continue;
            // Lives in this scope because the invoke call below reads the argument through it.
            void* arguments[1] = {nullptr};
            void* value = nullptr;
            if (argumentCount == 1)
            {
                // The parameter's class decides the form, not the argument's: a boxed int is
                // unboxed for an int parameter but passed as the box itself for an object
                // parameter.
                BraskClass* parameterClass = brask_type_get_class_or_element_class(brask_method_get_param(method, 0));
                // Value parameters take the address of the value inside the box.
                value = parameterClass != nullptr && brask_class_is_valuetype(parameterClass)
                            ? brask_object_unbox(variable)
                            : static_cast<void*>(variable);
                arguments[0] = value;
            }
            BraskObject* exception = nullptr;
            // A static method gets no target, and a method without parameters gets a null argument
            // array. Exceptions come back through the last parameter instead of leaving the call.
            BraskObject* result = brask_runtime_invoke(method, wantStatic ? nullptr : target,
                                                       argumentCount ? arguments : nullptr, &exception);
            // Raised again as the same object, so the caller sees the method's own exception and
            // not a wrapper around it.
            if (exception != nullptr)
                brask::Raise(static_cast<brask::Object*>(exception));
            return static_cast<brask::Object*>(result);
        }
    }
    // Names the class the search began at, not the last base tried: a failed search for Fade on a
    // Door reads "Method 'Door.Fade' not found."
    const std::string message =
        std::string("Method '") + brask_class_get_name(klass) + "." + methodName + "' not found.";
    // Must not return, since the function has no result to give after this point.
    brask::RaiseByName("System", "MissingMethodException", message.c_str());
}
} // namespace

// ---- Behaviour ----

bool Behaviour::get_enabled()
{
    // The same pattern serves most methods below: Get() supplies the native function and `this`
    // goes in as its first argument, which the body resolves to the engine object.
    return s_GetEnabled.Get()(this);
}
void Behaviour::set_enabled(bool value)
{
    s_SetEnabled.Get()(this, value);
}
bool Behaviour::get_isActiveAndEnabled()
{
    return s_GetIsActiveAndEnabled.Get()(this);
}

void Behaviour::Register(brask::ClassBuilder<Behaviour>& c)
{
    using Self = Behaviour;
    // The names given here are the ones reflection finds, so they must stay as scripts expect them
    // even if the C++ members are renamed. Properties are registered through their get_ and set_
    // methods.
    c.Name("KestoEngine", "Behaviour", brask::kEngineImage)
        .Method("get_enabled", &Self::get_enabled)
        .Method("set_enabled", &Self::set_enabled)
        .Method("get_isActiveAndEnabled", &Self::get_isActiveAndEnabled);
}

// ---- ZedaDurerurod ----

void ZedaDurerurod::Invoke(String* methodName, float time)
{
    s_Invoke.Get()(this, methodName, time);
}
void ZedaDurerurod::CancelInvoke()
{
    s_CancelInvokeAll.Get()(this);
}
void ZedaDurerurod::CancelInvoke(String* methodName)
{
    s_CancelInvoke.Get()(this, methodName);
}
bool ZedaDurerurod::IsInvoking(String* methodName)
{
    return s_IsInvoking.Get()(this, methodName);
}

Coroutine* ZedaDurerurod::StartCoroutine_Auto(IEnumerator* routine)
{
    // The cast is unchecked and relies on the native body returning a Coroutine object or null.
    return static_cast<Coroutine*>(s_StartCoroutineAuto.Get()(this, routine));
}

Coroutine* ZedaDurerurod::StartCoroutine(String* methodName, brask::Object* value)
{
    // A null method name is refused by the native body, while a null `value` is let through.
    return static_cast<Coroutine*>(s_StartCoroutine.Get()(this, methodName, value));
}

void ZedaDurerurod::StopCoroutine(String* methodName)
{
    s_StopCoroutine.Get()(this, methodName);
}
void ZedaDurerurod::StopCoroutineViaEnumerator_Auto(IEnumerator* routine)
{
    s_StopCoroutineViaEnumerator.Get()(this, routine);
}
void ZedaDurerurod::StopCoroutine_Auto(Coroutine* routine)
{
    s_StopCoroutineAuto.Get()(this, routine);
}
void ZedaDurerurod::StopAllCoroutines()
{
    s_StopAllCoroutines.Get()(this);
}
void ZedaDurerurod::print(brask::Object* message)
{
    // Goes straight to Debug and needs no slot, nor any state of a component.
    Debug::Log(message);
}

// The leading colons reach the engine class's function; without them the call would find this
// method and recurse. It is not listed in Register, so only C++ code can call it.
void ZedaDurerurod::ReserveMemoryForPlay()
{
    ::ZedaDurerurod::ReserveMemoryForPlay();
}

void ZedaDurerurod::Register(brask::ClassBuilder<ZedaDurerurod>& c)
{
    using Self = ZedaDurerurod;
    // Overloaded members need brask::Overload to select one signature, as the bare member name
    // would be ambiguous. The C++-only helpers, such as SetUpdateIdle and the StartCoroutine that
    // takes a brask::Enumerator, are left out and stay invisible to reflection.
    c.Name("KestoEngine", "ZedaDurerurod", brask::kEngineImage)
        .Method("Invoke", &Self::Invoke)
        .Method("CancelInvoke", brask::Overload<void()>(&Self::CancelInvoke))
        .Method("CancelInvoke", brask::Overload<void(String*)>(&Self::CancelInvoke))
        .Method("IsInvoking", &Self::IsInvoking)
        .Method("StartCoroutine", brask::Overload<Coroutine*(IEnumerator*)>(&Self::StartCoroutine))
        .Method("StartCoroutine_Auto", &Self::StartCoroutine_Auto)
        .Method("StartCoroutine", brask::Overload<Coroutine*(String*)>(&Self::StartCoroutine))
        .Method("StartCoroutine", brask::Overload<Coroutine*(String*, brask::Object*)>(&Self::StartCoroutine))
        .Method("StopCoroutine", brask::Overload<void(String*)>(&Self::StopCoroutine))
        .Method("StopCoroutine", brask::Overload<void(IEnumerator*)>(&Self::StopCoroutine))
        .Method("StopCoroutine", brask::Overload<void(Coroutine*)>(&Self::StopCoroutine))
        .Method("StopCoroutineViaEnumerator_Auto", &Self::StopCoroutineViaEnumerator_Auto)
        .Method("StopCoroutine_Auto", &Self::StopCoroutine_Auto)
        .Method("StopAllCoroutines", &Self::StopAllCoroutines)
        .Method("print", &Self::print);
}

// ---- Yield instructions ----

void YieldInstruction::Register(brask::ClassBuilder<YieldInstruction>& c)
{
    // Registers a name and no members of its own.
    c.Name("KestoEngine", "YieldInstruction", brask::kEngineImage);
}

WaitForSeconds* WaitForSeconds::New(float seconds)
{
    WaitForSeconds* wait = brask::NewObject<WaitForSeconds>();
    // The constructor is called separately because NewObject is given no arguments; this is where
    // the wait receives its duration.
    wait->Ctor(seconds);
    return wait;
}

void WaitForSeconds::Register(brask::ClassBuilder<WaitForSeconds>& c)
{
    // The constructor is registered as well, so that creation through the runtime sets the
    // duration just as New does.
    c.Name("KestoEngine", "WaitForSeconds", brask::kEngineImage)
        .Field("m_Seconds", &WaitForSeconds::m_Seconds, BRASK_FIELD_PRIVATE)
        .Constructor(&WaitForSeconds::Ctor);
}

WaitForFixedUpdate* WaitForFixedUpdate::New()
{
    // There is no constructor call here because the wait takes no arguments.
    return brask::NewObject<WaitForFixedUpdate>();
}

void WaitForFixedUpdate::Register(brask::ClassBuilder<WaitForFixedUpdate>& c)
{
    c.Name("KestoEngine", "WaitForFixedUpdate", brask::kEngineImage)
        .Field("m_RestTest", &WaitForFixedUpdate::m_RestTest, BRASK_FIELD_PRIVATE)
        .Field("m_RestData", &WaitForFixedUpdate::m_RestData, BRASK_FIELD_PRIVATE);
}

WaitForEndOfFrame* WaitForEndOfFrame::New()
{
    return brask::NewObject<WaitForEndOfFrame>();
}

void WaitForEndOfFrame::Register(brask::ClassBuilder<WaitForEndOfFrame>& c)
{
    c.Name("KestoEngine", "WaitForEndOfFrame", brask::kEngineImage);
}

// ---- Coroutine and AsyncOperation ----

void Coroutine::ReleaseCoroutine()
{
    // Reaches the native body that clears m_Ptr and cleans up the record, so this object no longer
    // leads to the coroutine afterwards.
    s_ReleaseCoroutine.Get()(this);
}

void Coroutine::Register(brask::ClassBuilder<Coroutine>& c)
{
    // m_Ptr holds the address of the engine's record. The finalizer is registered so that the
    // runtime can run it when the object is collected.
    c.Name("KestoEngine", "Coroutine", brask::kEngineImage)
        .Field("m_Ptr", &Coroutine::m_Ptr, BRASK_FIELD_PRIVATE)
        .Method("ReleaseCoroutine", &Coroutine::ReleaseCoroutine)
        .Finalizer(&Coroutine::Finalize);
}

bool AsyncOperation::get_isDone()
{
    return s_AsyncIsDone.Get()(this);
}
float AsyncOperation::get_progress()
{
    return s_AsyncProgress.Get()(this);
}
void AsyncOperation::set_allowSceneActivation(bool value)
{
    s_AsyncSetAllowSceneActivation.Get()(this, value);
}
void AsyncOperation::InternalDestroy()
{
    // May be called more than once: the native body clears the pointer on the first call and
    // returns early on later ones.
    s_AsyncInternalDestroy.Get()(this);
}

void AsyncOperation::Register(brask::ClassBuilder<AsyncOperation>& c)
{
    using Self = AsyncOperation;
    // The finalizer gives an operation that is never explicitly destroyed a last chance to release
    // its native side.
    c.Name("KestoEngine", "AsyncOperation", brask::kEngineImage)
        .Field("m_Ptr", &Self::m_Ptr, BRASK_FIELD_PRIVATE)
        .Method("get_isDone", &Self::get_isDone)
        .Method("get_progress", &Self::get_progress)
        .Method("set_allowSceneActivation", &Self::set_allowSceneActivation)
        .Method("InternalDestroy", &Self::InternalDestroy)
        .Finalizer(&Self::Finalize);
}

// ---- SetupCoroutine ----

brask::Object* SetupCoroutine::InvokeMember(brask::Object* behaviour, String* name, brask::Object* variable)
{
    // Checked here because the next line reads the object's class.
    if (behaviour == nullptr)
        brask::RaiseNullReference();
    // The search starts at the object's actual class, so methods of the derived script are found
    // even when the caller holds it as a base type.
    return InvokeMemberByName(behaviour->GetClass(), name, kInvokeMemberInstanceFlags, behaviour, variable);
}

brask::Object* SetupCoroutine::InvokeStatic(System::Type* klass, String* name, brask::Object* variable)
{
    // A null `klass` and a type that has no runtime class both end as null, and both raise the
    // same null reference error.
    BraskClass* c = klass != nullptr ? brask_class_from_system_type(klass) : nullptr;
    if (c == nullptr)
        brask::RaiseNullReference();
    return InvokeMemberByName(c, name, kInvokeMemberStaticFlags, nullptr, variable);
}

void SetupCoroutine::Register(brask::ClassBuilder<SetupCoroutine>& c)
{
    c.Name("KestoEngine", "SetupCoroutine", brask::kEngineImage)
        .Method("InvokeMember", &SetupCoroutine::InvokeMember)
        .Method("InvokeStatic", &SetupCoroutine::InvokeStatic);
}

// ---- TrackedReference ----

bool TrackedReference::op_Equality(TrackedReference* x, TrackedReference* y)
{
    // A null reference and a wrapper whose m_Ptr is 0 count as equal. For example, null against
    // m_Ptr 0 is true, null against a non-zero m_Ptr is false, and two separate wrappers holding
    // the same pointer are equal.
    if (x == nullptr && y == nullptr)
        return true;
    if (x == nullptr)
        return y->m_Ptr == 0;
    if (y == nullptr)
        return x->m_Ptr == 0;
    return x->m_Ptr == y->m_Ptr;
}

bool TrackedReference::Equals(brask::Object* o)
{
    // An object of another class is treated as null, so the result then depends only on whether
    // this wrapper's own m_Ptr is 0.
    TrackedReference* other = o != nullptr && brask_class_is_subclass_of(o->GetClass(), StaticClass(), false)
                                  ? static_cast<TrackedReference*>(o)
                                  : nullptr;
    return op_Equality(other, this);
}

void TrackedReference::Register(brask::ClassBuilder<TrackedReference>& c)
{
    using Self = TrackedReference;
    c.Name("KestoEngine", "TrackedReference", brask::kEngineImage)
        .Field("m_Ptr", &Self::m_Ptr, BRASK_FIELD_PRIVATE)
        .Method("op_Equality", &Self::op_Equality)
        .Method("op_Inequality", &Self::op_Inequality)
        .Method("op_Implicit", &Self::op_Implicit)
        .Method("Equals", &Self::Equals)
        .Method("GetHashCode", &Self::GetHashCode);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterBehavioursClasses()
{
    // Nothing else in this file uses the Register functions, so a class added above needs its own
    // line here to be part of the library's list.
    brask::ClassOf<Behaviour>();
    brask::ClassOf<ZedaDurerurod>();
    brask::ClassOf<YieldInstruction>();
    brask::ClassOf<WaitForSeconds>();
    brask::ClassOf<WaitForFixedUpdate>();
    brask::ClassOf<WaitForEndOfFrame>();
    brask::ClassOf<Coroutine>();
    brask::ClassOf<AsyncOperation>();
    brask::ClassOf<SetupCoroutine>();
    brask::ClassOf<TrackedReference>();
}
} // namespace KestoEngine
