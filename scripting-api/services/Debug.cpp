/*
 * Provides the script-side logging calls, the runtime's own exception type, composite string
 * formatting and the log delegate. The Debug methods turn a message object into text, add a
 * numeric level and an optional context object, and meet in Internal_Log; exceptions go whole
 * through Internal_LogException. Line drawing has an internal call of its own. LogCallback carries
 * a finished log line back to script code, called from Application::CallLogCallback.
 */
#include "scripting-api/services/Debug.h"

#include <atomic>

#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingFormat.h"

// These numbers are what a log handler receives; they differ from the levels passed to
// Internal_Log.
BRASK_ENUM_REGISTER(KestoEngine::LogType)
{
    c.Name("KestoEngine", "LogType", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// ---- KestoException ---------------------------------------------------------------------------
void KestoException::Ctor()
{
    _message = brask::String::New("A Kesto Runtime error occurred!");
    // Each of the three constructors sets HResult itself, to 0x80004003, which is -2147467261 as a
    // signed 32-bit value.
    HResult = Result;
}
// The message is stored as given; the default text belongs to the parameterless constructor, so a
// null message stays null.
void KestoException::CtorMessage(brask::String* message)
{
    _message = message;
    HResult = Result;
}
// The inner exception links the chain that StackTraceUtility::ExtractStringFromExceptionInternal
// walks, and a null one ends it.
void KestoException::CtorMessageInner(brask::String* message, System::Exception* innerException)
{
    _message = message;
    _innerException = innerException;
    HResult = Result;
}
// NewObject is followed by an explicit constructor call, which fills in the message and HResult.
KestoException* KestoException::New()
{
    KestoException* e = brask::NewObject<KestoException>();
    e->Ctor();
    return e;
}
// Uses the two-argument constructor even when no inner exception is given; the default null then
// goes into _innerException.
KestoException* KestoException::New(brask::String* message, System::Exception* innerException)
{
    KestoException* e = brask::NewObject<KestoException>();
    e->CtorMessageInner(message, innerException);
    return e;
}
// All constructors share the name .ctor and are told apart by their parameters. The C++ functions
// have different names, so no Overload is needed here.
void KestoException::Register(brask::ClassBuilder<KestoException>& c)
{
    c.Name("KestoEngine", "KestoException", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("HResult", &KestoException::HResult)
        .Constructor(&KestoException::Ctor)
        .Method(".ctor", &KestoException::CtorMessage, BRASK_METHOD_PUBLIC | BRASK_METHOD_SPECIAL_NAME)
        .Method(".ctor", &KestoException::CtorMessageInner, BRASK_METHOD_PUBLIC | BRASK_METHOD_SPECIAL_NAME);
}

// ---- Debug ------------------------------------------------------------------------------------
namespace
{
ICallSlot<void (*)(int32_t, BraskString*, brask::Object*)> s_InternalLog{
    nullptr, "KestoEngine.Debug::Internal_Log(int,string,KestoEngine.Object)"};
ICallSlot<void (*)(brask::Object*, brask::Object*)> s_InternalLogException{
    nullptr, "KestoEngine.Debug::Internal_LogException(System.Exception,KestoEngine.Object)"};
// The & parameters in the text correspond to pointers in the function type. The two literals join
// without a space, giving "KestoEngine.Color&,single,bool)".
ICallSlot<void (*)(const Vector3f*, const Vector3f*, const void*, float, bool)> s_DrawLine{
    nullptr, "KestoEngine.Debug::INTERNAL_CALL_DrawLine(KestoEngine.Vector3&,KestoEngine.Vector3&,KestoEngine.Color&,"
             "single,bool)"};

// message.ToString(); a null message is "Null".
brask::String* TextOrNull(brask::Object* message)
{
    return message ? message->ToString() : brask::String::New("Null");
}
// message.ToString() of a message that must not be null.
brask::String* TextOf(brask::Object* message)
{
    // The raise must not return, since the next statement uses the pointer.
    if (message == nullptr)
        brask::RaiseNullReference();
    return message->ToString();
}
} // namespace

// Level is 0 for Log, 1 for LogWarning and 2 for LogError. These are not LogType values, where 0
// is Error and 3 is Log, so do not pass a LogType here.
void Debug::Internal_Log(int32_t level, brask::String* msg, Object* obj)
{
    s_InternalLog.Get()(level, msg, obj);
}
void Debug::Internal_LogException(System::Exception* exception, Object* obj)
{
    s_InternalLogException.Get()(exception, obj);
}
// A null message is logged as "Null" instead of raising.
void Debug::Log(brask::Object* message)
{
    Internal_Log(0, TextOrNull(message), nullptr);
}
void Debug::Log(brask::Object* message, Object* context)
{
    Internal_Log(0, TextOrNull(message), context);
}
// Both warning forms raise a null reference for a null message, and nothing is logged then.
void Debug::LogWarning(brask::Object* message)
{
    Internal_Log(1, TextOf(message), nullptr);
}
void Debug::LogWarning(brask::Object* message, Object* context)
{
    Internal_Log(1, TextOf(message), context);
}
// Accepts a null message and logs "Null", in contrast to the form with a context object.
void Debug::LogError(brask::Object* message)
{
    Internal_Log(2, TextOrNull(message), nullptr);
}
// A null message raises here; the context may be null, as the shorter forms pass null themselves.
void Debug::LogError(brask::Object* message, Object* context)
{
    Internal_Log(2, TextOf(message), context);
}
// The exception object itself is passed on; no text is taken from it at this point.
void Debug::LogException(System::Exception* exception)
{
    Internal_LogException(exception, nullptr);
}
void Debug::LogException(System::Exception* exception, Object* context)
{
    Internal_LogException(exception, context);
}
// Passes the addresses of its by-value parameters, which are valid until this function returns.
// The casts need Vector3 and Vector3f to have the same layout. The float and the bool are fixed at
// 0 and true, since this signature offers no way to choose them.
void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    s_DrawLine.Get()(reinterpret_cast<const Vector3f*>(&start), reinterpret_cast<const Vector3f*>(&end), &color, 0.0f,
                     true);
}

// Internal_Log and Internal_LogException stay unpublished; the overloads are selected by their
// full parameter types.
void Debug::Register(brask::ClassBuilder<Debug>& c)
{
    c.Name("KestoEngine", "Debug", brask::kEngineImage)
        .Method("Log", brask::Overload<void(brask::Object*)>(&Debug::Log))
        .Method("Log", brask::Overload<void(brask::Object*, Object*)>(&Debug::Log))
        .Method("LogWarning", brask::Overload<void(brask::Object*)>(&Debug::LogWarning))
        .Method("LogWarning", brask::Overload<void(brask::Object*, Object*)>(&Debug::LogWarning))
        .Method("LogError", brask::Overload<void(brask::Object*)>(&Debug::LogError))
        .Method("LogError", brask::Overload<void(brask::Object*, Object*)>(&Debug::LogError))
        .Method("LogException", brask::Overload<void(System::Exception*)>(&Debug::LogException))
        .Method("LogException", brask::Overload<void(System::Exception*, Object*)>(&Debug::LogException))
        .Method("DrawLine", &Debug::DrawLine);
}

// ---- KestoString ------------------------------------------------------------------------------
brask::String* KestoString::Format(brask::String* fmt, brask::Array<brask::Ref<brask::Object>>* args)
{
    if (fmt == nullptr)
        brask::RaiseByName("System", "ArgumentNullException", "Value cannot be null.");
    // A null argument array counts as empty, so the format text is still processed, with zero
    // arguments.
    const int count = args ? static_cast<int>(args->Length()) : 0;
    // One string per argument gives FormatArgFromObject room for text. The vector gets its full
    // size at once and never grows, so its elements stay in place while the list is filled, and it
    // outlives the FormatComposite call below.
    std::vector<std::string> storage(static_cast<size_t>(count));
    std::vector<FormatArg> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        list[static_cast<size_t>(i)] =
            FormatArgFromObject((*args)[static_cast<uintptr_t>(i)].Get(), storage[static_cast<size_t>(i)]);
    return brask::String::New(FormatComposite(fmt->ToUTF8(), list.data(), count));
}

void KestoString::Register(brask::ClassBuilder<KestoString>& c)
{
    c.Name("KestoEngine", "KestoString", brask::kEngineImage).Method("Format", &KestoString::Format);
}

// ---- Log callback -----------------------------------------------------------------------------
void LogCallback::Invoke(brask::String* condition, brask::String* stackTrace, LogType type)
{
    // Reference arguments go in as the pointers themselves, a value argument as its address. The
    // address of the local parameter type holds for the duration of the call.
    void* args[] = {condition, stackTrace, &type};
    DynamicInvoke(args);
}
void LogCallback::Register(brask::ClassBuilder<LogCallback>& c)
{
    c.Name("KestoEngine", "LogCallback", brask::kEngineImage).Method("Invoke", &LogCallback::Invoke);
}

} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterDebugClasses()
{
    // LogCallback is not requested here; RegisterScriptingInterfaceClasses does that.
    brask::ClassOf<KestoException>();
    brask::ClassOf<Debug>();
    brask::ClassOf<KestoString>();
}
} // namespace KestoEngine
