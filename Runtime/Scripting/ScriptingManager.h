#pragma once
// The base of the script manager: connects engine classes with the script classes that stand for
// them, holds the common script classes and the runtime script set, and keeps the registry of
// per-class script caches. Loading the assemblies is the derived MonoManager's.
#include <map>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"

class MonoScriptCache;

class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // Rebuilds the class table and the reverse map from every registered engine class: each takes
    // the script class of its own name (engine namespace, then the audio namespace) when that
    // derives from the script Object, or else its nearest ancestor's.
    virtual void RebuildClassIDToScriptingClass();
    virtual bool IsTrustedToken(const std::string&) { return false; }

    // The table entry (null for ids outside the table).
    ScriptingClass* ClassIDToScriptingClass(int classID) const;
    // The engine class whose script class is exactly this one; -1 when there is none.
    int ClassIDForScriptingClass(ScriptingClass* klass) const;
    // A new script object of the class, no constructor run; null for a null class.
    ScriptingObject* CreateInstance(ScriptingClass* klass);

    // The script-cache registry. It holds the last reference of every registered cache.
    MonoScriptCache* GetMonoScriptCache(unsigned key);
    void RegisterScriptCache(MonoScriptCache* cache);
    void NotifyScriptCacheRelease(unsigned key);
    size_t GetScriptCacheCount() const { return m_ScriptCaches.size(); }

    CommonScriptingClasses& GetCommonClasses() { return m_CommonScriptingClasses; }
    MonoScriptManager& GetMonoScriptManager() { return m_MonoScriptManager; }

protected:
    MonoScriptManager m_MonoScriptManager;
    CommonScriptingClasses m_CommonScriptingClasses;
    std::vector<ScriptingClass*> m_ScriptingClassesForClassID;
    std::map<unsigned, MonoScriptCache*> m_ScriptCaches;
    std::vector<std::pair<ScriptingClass*, int>> m_ClassIDForScriptingClass; // sorted by class
};

// The manager of context slot 5, or null before the global managers are loaded.
ScriptingManager* GetScriptingManager();

namespace Scripting
{
// The engine class id of a script class, or -1: the nearest class in its base chain whose name
// is an engine class's and which agrees with that class on being a script component.
int GetClassIDFromScriptingClass(ScriptingClass* klass);
} // namespace Scripting
