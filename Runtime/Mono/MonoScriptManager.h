#pragma once
// The runtime script registry: the script assets that exist, by instance id. Lookups walk the set
// in ascending instance-id order, drop entries whose asset is gone, and return the first match.
#include <set>
#include <string>

struct ScriptingClass;
class MonoScript;

class MonoScriptManager
{
public:
    void RegisterRuntimeScript(MonoScript& script);
    // The first asset whose class name equals the name.
    MonoScript* FindRuntimeScript(const std::string& className);
    // The first asset whose class name, namespace and assembly name all equal the texts.
    MonoScript* FindRuntimeScript(const std::string& className, const std::string& nameSpace,
                                  const std::string& assemblyName);
    // The first asset whose class is this one; null for a null class.
    MonoScript* FindRuntimeScript(ScriptingClass* klass);

    // The registered instance ids; the script manager reads its stored set directly into them.
    std::set<int>& GetInstanceIDs() { return m_Scripts; }

private:
    template <class Filter> MonoScript* Find(Filter filter);
    std::set<int> m_Scripts;
};
