#pragma once
// A static script method of the engine's script assembly ("KestoEngine.dll", namespace
// "KestoEngine") that the UI module calls by name: found on the first call (and again under a new
// script manager), then called with the given arguments.
#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

class MonoManager;

class EngineScriptCall
{
public:
    EngineScriptCall(const char* className, const char* methodName, int argumentCount)
        : m_ClassName(className), m_MethodName(methodName), m_ArgumentCount(argumentCount)
    {
    }
    // Does nothing without the script manager or the method; a raised exception is reported.
    void Invoke(void** arguments);

private:
    const char* m_ClassName;
    const char* m_MethodName;
    int m_ArgumentCount;
    MonoManager* m_Manager = nullptr;
    ScriptingClass* m_Class = nullptr;
    ScriptingMethod m_Method;
};
