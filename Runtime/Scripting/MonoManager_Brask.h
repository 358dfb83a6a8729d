#pragma once
// The script manager: opens the script assemblies named in the settings, finds script classes by
// name and installs the log preprocessor that adds script stack traces.
#include <set>
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingManager.h"

class MonoScript;

class MonoManager : public ScriptingManager
{
    REGISTER_DERIVED_CLASS(MonoManager, GlobalGameManager)

public:
    MonoManager(MemLabelId label, ObjectCreationMode mode);
    ~MonoManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    DECLARE_OBJECT_SERIALIZE()

    void LoadAssemblies();
    // The core library first, then every opened assembly in order; the assembly name is not used.
    ScriptingClass* GetScriptingClass(const char* assembly, const char* nameSpace, const char* name);
    int GetAssemblyIndexFromImage(ScriptingImage* image) const;
    ScriptingImage* GetImageFromAssemblyIndex(int index) const;
    ScriptingClass* GetBuiltinMonoClass(const char* name, bool optional = false);
    ScriptingClass* GetBuiltinMonoClass(const char* nameSpace, const char* name, bool optional);

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    // The runtime script set's instance ids (the stored PPtr<MonoScript> set).
    std::set<int>& GetScriptInstanceIDs() { return m_MonoScriptManager.GetInstanceIDs(); }

private:
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImage*> m_ScriptImages;
};

// The manager of the script manager slot; while a script manager awakes (before it is put into
// the slot), that manager, so that its class tables are filled from its own assemblies.
MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();

// For programs that make script objects without a "mainData" to load one from (the play-data
// generator, tests): makes the script manager of "KestoEngine.dll" and "Assembly-CSharp.dll",
// installs it in the manager context and awakes it (it finds the engine's script classes by name
// then).
MonoManager* StartEngineScriptManager();

// The log preprocessor: fills the stack trace of a log message from the script stack.
void ExtractStacktrace(const std::string& message, std::string& processedStacktrace, std::string& stacktrace,
                       int errorNum, std::string& file, int* line, int mode, int objectInstanceID);
void PostprocessStacktrace(const char* stacktrace, std::string& processedStacktrace);

void RegisterClass_MonoManager();
