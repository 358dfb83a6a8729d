#pragma once
// Script classes and methods the engine calls by handle, looked up once when the script manager
// awakes. Entries that cannot be found stay null.
#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

struct CommonScriptingClasses
{
    ScriptingClass* monoObject = nullptr; // KestoEngine.Object
    ScriptingMethod extractStackTrace;
    ScriptingMethod extractStringFromExceptionInternal;
    ScriptingMethod postprocessStacktrace;
    ScriptingMethod setProjectFolder;
};

void FillCommonScriptingClasses(CommonScriptingClasses& common);
