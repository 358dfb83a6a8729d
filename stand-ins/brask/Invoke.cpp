// Invocation through thunks, script exceptions and the shadow call stack.
#include "stand-ins/brask/BraskInternal.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace brask
{
namespace detail
{
namespace
{
// Only the storage of frames is capped, not the call depth: t_Depth goes on counting past this
// limit, so code that reads t_Frames must clamp its index first.
constexpr int kMaxFrames = 256;
thread_local const BraskMethod* t_Frames[kMaxFrames];
thread_local int t_Depth = 0;
int g_UnhandledReports = 0;
} // namespace

// Returns the depth before the push, which is the value PopFrame needs to undo it. At depth 3 the
// method goes in slot 3, t_Depth becomes 4 and 3 is returned. From depth 256 on, the call is
// counted but its method is not stored.
int PushFrame(const BraskMethod* method)
{
    const int depth = t_Depth;
    if (depth < kMaxFrames)
        t_Frames[depth] = method;
    t_Depth = depth + 1;
    return depth;
}

// Sets the depth outright instead of decrementing, so frames above the given depth go too. Slots
// are not cleared; entries at or beyond t_Depth are stale.
void PopFrame(int depth)
{
    t_Depth = depth;
}

int CallDepth()
{
    return t_Depth;
}

// Writes one line per frame, innermost first, in the form "Class:Method (A,B)". With 300 calls
// active, the walk starts at slot 255 and the 44 innermost are left out.
void AppendStackTraceText(std::string& text)
{
    for (int i = std::min(t_Depth, kMaxFrames) - 1; i >= 0; --i)
    {
        const BraskMethod* m = t_Frames[i];
        // A null method can be on the stack, since callers push the frame before InvokeNoFrame
        // rejects the null.
        if (!m)
            continue;
        AppendFullName(text, *m->klass);
        text += ':';
        text += m->name;
        text += " (";
        for (size_t p = 0; p < m->params.size(); ++p)
        {
            if (p)
                text += ',';
            AppendTypeName(text, m->params[p]);
        }
        text += ")\n";
    }
}

std::string StackTraceText()
{
    std::string text;
    AppendStackTraceText(text);
    return text;
}

// A null class, or one not derived from System::Exception, falls back to System::Exception itself,
// which keeps the static_cast below valid. The stack trace stays unset here; Raise or
// ExceptionFromCurrent fills it in.
System::Exception* NewException(BraskClass* klass, const char* message)
{
    if (!klass || !klass->IsSubclassOf(ClassOf<System::Exception>()))
        klass = ClassOf<System::Exception>();
    auto* e = static_cast<System::Exception*>(brask_object_new(klass));
    e->_message = String::New(message ? message : "");
    return e;
}

// Call this only inside a catch block: the bare throw rethrows the active exception to sort it by
// type, and with none active it would terminate the process. Script exceptions come back as the
// original object; native ones are wrapped with the trace of the current frames.
BraskObject* ExceptionFromCurrent()
{
    try
    {
        throw;
    }
    catch (const ScriptException& e)
    {
        return e.Exception();
    }
    catch (const std::exception& e)
    {
        System::Exception* ex = NewException(ClassOf<System::Exception>(), e.what());
        ex->_stackTrace = String::New(StackTraceText());
        return ex;
    }
    catch (...)
    {
        System::Exception* ex = NewException(ClassOf<System::Exception>(), "Unknown native exception");
        ex->_stackTrace = String::New(StackTraceText());
        return ex;
    }
}

[[noreturn]] static void RaiseNoImplementation()
{
    RaiseByName("System", "MissingMethodException", "Method has no implementation");
}

// The common case (an instance method with a body on a reference object) takes one test.
__attribute__((always_inline)) static inline Object* InvokeNoFrame(BraskMethod* method, Object* target, void** args)
{
    if (__builtin_expect(!method, 0))
        RaiseNoImplementation();
    // A method that has a body is called as it stands, with no virtual lookup; only a method
    // without one is resolved against the target's class further down.
    if (__builtin_expect(method->invoker && target && !(method->flags & BRASK_METHOD_STATIC) && !method->unboxSelf, 1))
        return method->invoker(method, target, args);
    void* self = nullptr;
    if (!(method->flags & BRASK_METHOD_STATIC))
    {
        if (!target)
            RaiseNullReference();
        if (!method->invoker)
            method = ResolveVirtual(target->GetClass(), method);
        if (!method || !method->invoker)
            RaiseNoImplementation();
        // Resolution may have replaced the method, so unboxSelf is read from the resolved body,
        // not from the one passed in.
        self = method->unboxSelf ? brask_object_unbox(target) : target;
    }
    else if (!method->invoker)
        RaiseNoImplementation();
    // For a static method self is still null here, whatever target was passed.
    return method->invoker(method, self, args);
}

Object* InvokeOrThrow(BraskMethod* method, Object* target, void** args)
{
    FrameGuard guard(method);
    return InvokeNoFrame(method, target, args);
}

// Finds a body that can be called directly, with no arguments and exactly this return type. A null
// result is not an error: it means the call has to go through the invoker. Null methods, null
// targets and missing bodies raise instead.
BraskMethod* DirectCallTarget(BraskMethod* method, Object* target, BraskType* returnType)
{
    if (!method)
        RaiseNoImplementation();
    if (method->flags & BRASK_METHOD_STATIC)
        return nullptr;
    if (!target)
        RaiseNullReference();
    BraskMethod* body = method->invoker ? method : ResolveVirtual(target->GetClass(), method);
    if (!body || !body->invoker)
        RaiseNoImplementation();
    // Every instance method with a body was registered from a member-function pointer.
    if (body->unboxSelf || !body->params.empty() || body->returnType != returnType)
        return nullptr;
    return body;
}

[[noreturn]] void RaiseInvalidCast()
{
    RaiseByName("System", "InvalidCastException", "Specified cast is not valid.");
}

BraskClass* ArrayClassOf(BraskClass* element)
{
    return brask_array_class_get(element, 1);
}
} // namespace detail

// ---- ScriptException --------------------------------------------------------------------------
ScriptException::ScriptException(Object* exception) : m_Handle(brask_gchandle_new(exception, false))
{
    // A null exception is accepted and described as "null exception". A null message leaves just
    // the class name and ": ".
    char* text = exception ? brask_string_to_utf8(brask_exception_get_message(exception)) : nullptr;
    m_What = exception ? exception->GetClass()->FullName() + ": " + (text ? text : "") : "null exception";
    brask_free(text);
}

// Each copy takes its own handle, because every destructor frees the one it holds; sharing a
// handle would free it twice.
ScriptException::ScriptException(const ScriptException& o)
    : std::exception(o), m_Handle(brask_gchandle_new(o.Exception(), false)), m_What(o.m_What)
{
}

ScriptException::~ScriptException()
{
    brask_gchandle_free(m_Handle);
}

void Raise(Object* exception)
{
    // Also covers RaiseByName when the class is not found: the lookup gives null, and a
    // NullReferenceException with an empty message is thrown instead.
    if (!exception)
        exception = detail::NewException(ClassOf<System::NullReferenceException>(), "");
    if (exception->GetClass()->IsSubclassOf(ClassOf<System::Exception>()))
    {
        auto* e = static_cast<System::Exception*>(exception);
        // An existing trace is kept, so raising the same object again still shows where it was
        // first raised.
        if (!e->_stackTrace.Get())
            e->_stackTrace = String::New(detail::StackTraceText());
    }
    throw ScriptException(exception);
}

void RaiseByName(const char* nameSpace, const char* name, const char* message)
{
    Raise(brask_exception_from_name_msg(brask_get_corlib(), nameSpace, name, message));
}

void RaiseNullReference(const char* message)
{
    Throw<System::NullReferenceException>(message);
}
void RaiseIndexOutOfRange()
{
    Throw<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
}
} // namespace brask

using namespace brask;
using namespace brask::detail;

namespace
{
// Hands the exception to the caller's slot, or logs it as an error when there is no slot.
void Deliver(BraskObject* exception, BraskObject** slot)
{
    if (slot)
    {
        *slot = exception;
        return;
    }
    // Nobody asked for the exception: report it rather than let it unwind into the caller.
    char* text = brask_string_to_utf8(brask_exception_get_message(exception));
    std::string message =
        std::string("Unhandled script exception ") + exception->GetClass()->FullName() + ": " + (text ? text : "");
    brask_free(text);
    ++g_UnhandledReports;
    DebugStringToFile(message.c_str(), 0, "", 0, kError);
}

// Makes `call` inside `method`'s frame; an exception it raises is delivered to `exception`.
template <class Call> BraskObject* CallInFrame(BraskMethod* method, BraskObject** exception, const Call& call)
{
    // Cleared before the call so that a caller can tell success from failure by the slot; the
    // return value can't do that, as null is also returned after an exception.
    if (exception)
        *exception = nullptr;
    FrameGuard guard(method); // still pushed in the handler, so a converted exception names it
    try
    {
        return call();
    }
    catch (...)
    {
        Deliver(ExceptionFromCurrent(), exception);
    }
    return nullptr;
}
} // namespace

BraskObject* brask_runtime_invoke(BraskMethod* method, void* object, void** params, BraskObject** exception)
{
    return CallInFrame(method, exception, [&] { return InvokeNoFrame(method, static_cast<Object*>(object), params); });
}

// Null means the method can't take the short path (static, needing an unboxed self, or without a
// body) and has to go through brask_runtime_invoke.
BraskInvoker brask_method_get_instance_invoker(BraskMethod* method)
{
    if (method == nullptr || (method->flags & BRASK_METHOD_STATIC) || method->unboxSelf)
        return nullptr;
    return method->invoker;
}

// Skips the checks of InvokeNoFrame, so the invoker must be a non-null result of
// brask_method_get_instance_invoker for this method, and object must not be null.
BraskObject* brask_runtime_invoke_instance(BraskInvoker invoker, BraskMethod* method, void* object, void** params,
                                           BraskObject** exception)
{
    return CallInFrame(method, exception, [&] { return invoker(method, object, params); });
}

BraskObject* brask_runtime_invoke_convert_args(BraskMethod* method, void* object, void** params, int count,
                                               BraskObject** exception)
{
    if (exception)
        *exception = nullptr;
    // A null method returns quietly here, whereas brask_runtime_invoke delivers a
    // MissingMethodException for it.
    if (!method)
        return nullptr;
    if (count != (int)method->params.size())
    {
        Deliver(NewException(ClassOf<System::ArgumentException>(), "Parameter count mismatch."), exception);
        return nullptr;
    }
    // The extra slot keeps the array non-empty when count is 0 and leaves a null after the last
    // argument.
    std::vector<void*> args((size_t)count + 1, nullptr);
    for (int i = 0; i < count; ++i)
    {
        BraskType* t = method->params[i];
        Object* boxed = static_cast<Object*>(params[i]);
        if (t && t->klass && t->klass->valueType)
        {
            if (!boxed)
            {
                Deliver(NewException(ClassOf<System::ArgumentNullException>(), "A value-type argument is null."),
                        exception);
                return nullptr;
            }
            // Value types are passed as a pointer to the data inside the box, reference types as
            // the object itself.
            args[i] = brask_object_unbox(boxed);
        }
        else
            args[i] = boxed;
    }
    return brask_runtime_invoke(method, object, args.data(), exception);
}

// Runs the first parameterless instance constructor in the class's method list. If there is none,
// the object is left as it is and no exception is reported.
void brask_runtime_object_init_exception(BraskObject* object, BraskObject** exception)
{
    if (exception)
        *exception = nullptr;
    if (!object)
        return;
    for (BraskMethod* m : object->GetClass()->methods)
        if (m->name == ".ctor" && m->params.empty() && !(m->flags & BRASK_METHOD_STATIC))
        {
            brask_runtime_invoke(m, object, nullptr, exception);
            return;
        }
}

BraskObject* brask_exception_from_name_msg(BraskImage* image, const char* nameSpace, const char* name,
                                           const char* message)
{
    BraskClass* k = brask_class_from_name(image, nameSpace, name);
    if (!k)
        return nullptr;
    return NewException(k, message);
}

void brask_raise_exception(BraskObject* exception)
{
    Raise(exception);
}

// Lets the getters below accept null or an object of another class, and answer null for it.
static System::Exception* AsException(BraskObject* o)
{
    return o && o->GetClass()->IsSubclassOf(ClassOf<System::Exception>()) ? static_cast<System::Exception*>(o)
                                                                          : nullptr;
}

BraskString* brask_exception_get_message(BraskObject* exception)
{
    System::Exception* e = AsException(exception);
    return e ? e->_message.Get() : nullptr;
}

BraskString* brask_exception_get_stack_trace(BraskObject* exception)
{
    System::Exception* e = AsException(exception);
    return e ? e->_stackTrace.Get() : nullptr;
}

// Returns a copy that the caller owns. It also overwrites the text last returned by
// brask_stack_trace_current_kept on this thread.
char* brask_stack_trace_current()
{
    return strdup(brask_stack_trace_current_kept());
}

// The pointer stays valid only until the next call on the same thread; copy the text to keep it
// longer.
const char* brask_stack_trace_current_kept()
{
    // Built in a buffer the thread keeps, so that a log line's trace makes no text on the heap.
    thread_local std::string text;
    text.clear();
    AppendStackTraceText(text);
    return text.c_str();
}
