#pragma once
// The log type a report of the given mode bits has for log handlers and the script log callback:
// exceptions, then errors, assertions and warnings; everything else is a plain log line.
#include "Runtime/Utilities/LogAssert.h"

inline LogType LogModeToLogType(int mode)
{
    if (mode & kScriptingException)
        return LogType_Exception;
    if (mode & (kError | kFatal | kAssetImportError | kScriptingError | kScriptCompileError | kStickyError |
                kGraphCompileError))
        return LogType_Error;
    if (mode & kAssert)
        return LogType_Assert;
    if (mode & (kAssetImportWarning | kScriptingWarning | kScriptCompileWarning))
        return LogType_Warning;
    return LogType_Log;
}
