#pragma once
// The base of the script manager: the class-id -> script class table and the common script
// classes. Its loading of assemblies is the derived MonoManager's.
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"

class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // Rebuilds the table from every registered engine class: each takes the script class of its
    // own name in the engine's script namespace, or else its nearest ancestor's.
    virtual void RebuildClassIDToScriptingClass();
    virtual bool IsTrustedToken(const std::string&) { return false; }

    // The script class of exactly that engine class id (null when it has none).
    ScriptingClass* ClassIDToScriptingClass(int classID) const;
    CommonScriptingClasses& GetCommonClasses() { return m_CommonScriptingClasses; }

protected:
    // Finds the engine namespace's class of a name (the derived manager knows the assemblies).
    virtual ScriptingClass* FindEngineScriptClass(const char* name) = 0;

    CommonScriptingClasses m_CommonScriptingClasses;
    std::vector<ScriptingClass*> m_ScriptingClassesForClassID;
};

// The manager of context slot 5, or null before the global managers are loaded.
ScriptingManager* GetScriptingManager();
