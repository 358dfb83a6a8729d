/*
 * Script debug calls end up in the engine log here: a message is turned into UTF-8 and logged with
 * a mode chosen from its level, while an exception goes on to Scripting::LogException. Both paths
 * reduce the context object to its instance id first. The bodies are found by name, so
 * RegisterDebugInternalCalls has to run before a script call resolves one of them.
 */
#include "scripting-api/bindings/DebugBindings.h"

#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"

int DebugLevelToMode(int level)
{
    if (level == 0)
        return kMayIgnoreLineNumber | kScriptingLog;
    if (level == 1)
        return kMayIgnoreLineNumber | kScriptingWarning;
    // Whatever is not 0 or 1 counts as an error, negative levels included: 2 and -1 give the same
    // mode.
    return kMayIgnoreLineNumber | kScriptingError;
}

void Debug_CUSTOM_Internal_Log(int level, BraskString* msg, BraskObject* obj)
{
    // Read on the stack: the computer player's and the commands' log lines come every turn.
    const StackUTF8 text{ICallString(msg)};
    DebugStringToFile(text.CStr(), 0, "KestoEngineDebug", 56, DebugLevelToMode(level),
                      Scripting::GetInstanceIDFromScriptingWrapper(obj), 0);
}

void Debug_CUSTOM_Internal_LogException(BraskObject* exception, BraskObject* obj)
{
    Scripting::LogException(exception, Scripting::GetInstanceIDFromScriptingWrapper(obj), std::string());
}

// Lines are drawn only in the editor; the player ignores them.
void Debug_CUSTOM_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*, const void*, float, bool) {}

void RegisterDebugInternalCalls()
{
    InternalCalls::Add("KestoEngine.Debug::Internal_Log", (const void*)&Debug_CUSTOM_Internal_Log);
    InternalCalls::Add("KestoEngine.Debug::Internal_LogException", (const void*)&Debug_CUSTOM_Internal_LogException);
    InternalCalls::Add("KestoEngine.Debug::INTERNAL_CALL_DrawLine", (const void*)&Debug_CUSTOM_INTERNAL_CALL_DrawLine);
}
