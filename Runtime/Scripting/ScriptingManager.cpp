#include "Runtime/Scripting/ScriptingManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Scripting/Scripting_Brask.h"

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    const int count = Object::GetMaxClassID();
    m_ScriptingClassesForClassID.assign(count > 0 ? count : 0, nullptr);
    for (int classID = 0; classID < count; ++classID)
    {
        if (Object::ClassIDToRTTI(classID) == nullptr)
            continue;
        m_ScriptingClassesForClassID[classID] = FindEngineScriptClass(Object::ClassIDToString(classID).c_str());
    }
    // A class without a script class of its own takes its nearest ancestor's.
    for (int classID = 0; classID < count; ++classID)
    {
        if (m_ScriptingClassesForClassID[classID] != nullptr || Object::ClassIDToRTTI(classID) == nullptr)
            continue;
        for (int ancestor = Object::GetSuperClassID(classID); ; ancestor = Object::GetSuperClassID(ancestor))
        {
            if (ancestor >= 0 && ancestor < count && m_ScriptingClassesForClassID[ancestor] != nullptr)
            {
                m_ScriptingClassesForClassID[classID] = m_ScriptingClassesForClassID[ancestor];
                break;
            }
            if (ancestor == 0)
                break;
        }
    }
}

ScriptingClass* ScriptingManager::ClassIDToScriptingClass(int classID) const
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_ScriptingClassesForClassID.size())
        return nullptr;
    return m_ScriptingClassesForClassID[classID];
}

ScriptingManager* GetScriptingManager()
{
    return static_cast<ScriptingManager*>(GetManagerPtrFromContext(ManagerContext::kMonoManager));
}

void FillCommonScriptingClasses(CommonScriptingClasses& common)
{
    common = CommonScriptingClasses();
    common.monoObject = GetBuiltinScriptingClass("Object", true);
    ScriptingClass* stackTrace = GetBuiltinScriptingClass("StackTraceUtility", true);
    if (stackTrace == nullptr)
        return;
    common.extractStackTrace = scripting_class_get_method_from_name(stackTrace, "ExtractStackTrace", 0);
    common.extractStringFromExceptionInternal =
        scripting_class_get_method_from_name(stackTrace, "ExtractStringFromExceptionInternal", -1);
    common.postprocessStacktrace = scripting_class_get_method_from_name(stackTrace, "PostprocessStacktrace", -1);
    common.setProjectFolder = scripting_class_get_method_from_name(stackTrace, "SetProjectFolder", -1);
}
