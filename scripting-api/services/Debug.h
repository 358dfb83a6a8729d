#pragma once
// KestoEngine.Debug, LogType, KestoException, KestoString, StackTraceUtility and the log-callback
// entry of KestoEngine.Application.
#include <string>
#include <string_view>
#include <vector>

#include "scripting-api/core/Object.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};
// Registers the scripting interface's classes with the runtime (so the engine finds them by
// name: StackTraceUtility, Application, Debug, KestoException, ...) and connects KestoEngine.Object
// with the engine's objects. The engine calls it once when it starts the script runtime.
void RegisterScriptingInterfaceClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::LogType)

namespace KestoEngine
{
class KestoException : public System::Exception
{
    BRASK_CLASS(KestoException, System::Exception)
public:
    static constexpr int32_t Result = -2147467261; // 0x80004003
    int32_t HResult;

    void Ctor();
    void CtorMessage(brask::String* message);
    void CtorMessageInner(brask::String* message, System::Exception* innerException);
    static KestoException* New();
    static KestoException* New(brask::String* message, System::Exception* innerException = nullptr);
};

class Debug : public brask::Object
{
    BRASK_CLASS(Debug, brask::Object)
public:
    static void Log(brask::Object* message);
    static void Log(brask::Object* message, Object* context);
    static void LogWarning(brask::Object* message);
    static void LogWarning(brask::Object* message, Object* context);
    static void LogError(brask::Object* message);
    static void LogError(brask::Object* message, Object* context);
    static void LogException(System::Exception* exception);
    static void LogException(System::Exception* exception, Object* context);
    static void DrawLine(Vector3 start, Vector3 end, Color color);

    static void Internal_Log(int32_t level, brask::String* msg, Object* obj);
    static void Internal_LogException(System::Exception* exception, Object* obj);
};

class KestoString : public brask::Object
{
    BRASK_CLASS(KestoString, brask::Object)
public:
    // The runtime's composite formatting of `fmt` with `args`.
    static brask::String* Format(brask::String* fmt, brask::Array<brask::Ref<brask::Object>>* args);
};

// The callback delegate (condition, stackTrace, type) -> nothing.
class LogCallback : public System::MulticastDelegate
{
    BRASK_CLASS(LogCallback, System::MulticastDelegate)
public:
    void Invoke(brask::String* condition, brask::String* stackTrace, LogType type);
};
} // namespace KestoEngine

// KestoEngine.Application, with its log-callback entry.
#include "scripting-api/services/Application.h"

namespace KestoEngine
{

// One frame of a runtime stack trace, as ExtractFormattedStackTrace reads it.
struct StackFrameInfo
{
    bool hasMethod = true;
    bool hasType = true;
    std::string nameSpace;
    std::string typeName;
    std::string methodName;
    std::vector<std::string> parameterTypes;
    std::string fileName; // empty: no file
    int line = 0;
};

// A string out-argument as the runtime passes it to a method it invokes: the address of the
// caller's string slot.
struct StringOutArgument
{
    BRASK_STRUCT(StringOutArgument)
    brask::String* value;
};

class StackTraceUtility : public brask::Object
{
    BRASK_CLASS(StackTraceUtility, brask::Object)
public:
    static void SetProjectFolder(brask::String* folder);
    static brask::String* ExtractStackTrace();
    static bool IsSystemStacktraceType(brask::Object* name);
    static brask::String* ExtractStringFromException(brask::Object* exception);
    static void ExtractStringFromExceptionInternal(brask::Object* exceptiono, brask::String*& message,
                                                   brask::String*& stackTrace);
    static brask::String* PostprocessStacktrace(brask::String* oldString, bool stripEngineInternalInformation);
    // The form the engine invokes by name: (exception, out message, out stackTrace).
    static void ExtractStringFromExceptionInternalOut(brask::Object* exceptiono, const StringOutArgument& message,
                                                      const StringOutArgument& stackTrace);

    // The texts on the native side.
    static std::string ProjectFolder();
    static std::string ExtractFormattedStackTrace(const std::vector<StackFrameInfo>& frames);
    static bool IsSystemStacktraceLine(std::string_view line);
    static std::string Postprocess(const std::string& oldString, bool stripEngineInternalInformation);
    // The same, added to the end of `result`.
    static void PostprocessInto(std::string_view oldString, bool stripEngineInternalInformation, std::string& result);
};
// Registers the scripting interface's classes with the runtime (so the engine finds them by
// name: StackTraceUtility, Application, Debug, KestoException, ...) and connects KestoEngine.Object
// with the engine's objects. The engine calls it once when it starts the script runtime.
void RegisterScriptingInterfaceClasses();
} // namespace KestoEngine
