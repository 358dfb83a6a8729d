#pragma once
// The asset that names one script class (class name, namespace, assembly) and the execution order
// of its behaviours. At run time it keeps the shared cache of its class.
#include <string>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/TextAsset.h"

class MonoScript : public TextAsset
{
    REGISTER_DERIVED_CLASS(MonoScript, TextAsset)

public:
    MonoScript(MemLabelId label, ObjectCreationMode mode);
    ~MonoScript() override;

    void Init(const std::string& text, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    void Init(ScriptingClass* klass);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }
    const std::string& GetScriptClassName() const override { return m_ClassName; }

    // Releases the current cache and takes the shared one of the class (type -7 for null).
    void Rebuild(ScriptingClass* klass);
    // Rebuild with the class the runtime finds by this asset's names (null when missing).
    void RebuildFromAwake();

    ScriptingClass* GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }
    MonoScriptType GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    unsigned GetPropertiesHash() const { return m_PropertiesHash; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    std::string GetScriptFullClassName() const;
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }

    DECLARE_OBJECT_SERIALIZE()

private:
    void ReleaseCache();

    int m_ExecutionOrder = 0;
    unsigned m_PropertiesHash = 0;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// Skips the text asset's own fields: a script asset stores its names after the name.
template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 16);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", 16);
    transfer.Transfer(m_ClassName, "m_ClassName", 16);
    transfer.Align();
    transfer.Transfer(m_Namespace, "m_Namespace", 16);
    transfer.Align();
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 16);
    transfer.Align();
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 1);
}

// A script asset made at run time for a class that has none; its cache is built at once.
MonoScript* CreateMonoScriptFromScriptingType(ScriptingClass* klass);

void RegisterClass_MonoScript();
