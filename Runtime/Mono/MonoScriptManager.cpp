#include "Runtime/Mono/MonoScriptManager.h"

#include "Runtime/Mono/MonoScript.h"

void MonoScriptManager::RegisterRuntimeScript(MonoScript& script)
{
    m_Scripts.insert(script.GetInstanceID());
}

template <class Filter> MonoScript* MonoScriptManager::Find(Filter filter)
{
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        // Resolved as a reference: a build script not read yet is read now, not taken for gone.
        MonoScript* script = dynamic_pptr_cast<MonoScript*>(InstanceIDToObjectThreadSafe(*it));
        if (script == nullptr)
        {
            it = m_Scripts.erase(it);
            continue;
        }
        if (filter(*script))
            return script;
        ++it;
    }
    return nullptr;
}

MonoScript* MonoScriptManager::FindRuntimeScript(const std::string& className)
{
    return Find([&](MonoScript& script) { return script.GetScriptClassName() == className; });
}

MonoScript* MonoScriptManager::FindRuntimeScript(const std::string& className, const std::string& nameSpace,
                                                 const std::string& assemblyName)
{
    return Find([&](MonoScript& script) {
        return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace &&
               script.GetAssemblyName() == assemblyName;
    });
}

MonoScript* MonoScriptManager::FindRuntimeScript(ScriptingClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    return Find([&](MonoScript& script) { return script.GetClass() == klass; });
}
