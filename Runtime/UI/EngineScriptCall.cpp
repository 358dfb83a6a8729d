#include "Runtime/UI/EngineScriptCall.h"

#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"

void EngineScriptCall::Invoke(void** arguments)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return;
    // The class is looked up once per script manager: the lookup builds its qualified name on the
    // heap, and the hooks that call this run every frame.
    if (manager != m_Manager || m_Class == nullptr)
    {
        ScriptingClass* klass = manager->GetScriptingClass("KestoEngine.dll", "KestoEngine", m_ClassName);
        if (klass == nullptr)
            return;
        m_Manager = manager;
        m_Class = klass;
        m_Method = scripting_class_get_method_from_name(klass, m_MethodName, m_ArgumentCount);
    }
    if (m_Method.IsNull())
        return;
    ScriptingException* exception = nullptr;
    scripting_method_invoke(m_Method, nullptr, arguments, &exception);
    if (exception != nullptr)
        Scripting::LogException(exception, 0);
}
