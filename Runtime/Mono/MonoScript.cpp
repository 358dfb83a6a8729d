/*
 * Ties a script's stored assembly, namespace and class names to a reference-counted cache for the
 * class they name. Init stores the names; awakening looks the class up from them and has Rebuild
 * replace the held cache. A script holds at most one cache reference, which ReleaseCache gives
 * back on rebuild or destruction.
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(MonoScript)
IMPLEMENT_OBJECT_SERIALIZE(MonoScript)

MonoScript::MonoScript(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

MonoScript::~MonoScript()
{
    ReleaseCache();
}

void MonoScript::ReleaseCache()
{
    if (m_ScriptCache == nullptr)
        return;
    // The member is cleared before the release, so it never points at a cache this script has
    // given up.
    MonoScriptCache* cache = m_ScriptCache;
    m_ScriptCache = nullptr;
    cache->Release();
}

void MonoScript::Init(const std::string& text, const std::string& className, const std::string& nameSpace,
                      const std::string& assemblyName, bool isEditorScript)
{
    SetScript(text);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    if (ScriptingManager* manager = GetScriptingManager())
        manager->GetMonoScriptManager().RegisterRuntimeScript(*this);
}

void MonoScript::Init(ScriptingClass* klass)
{
    Init(std::string(), scripting_class_get_name(klass), scripting_class_get_namespace(klass),
         AppendPathNameExtension(scripting_class_get_assemblyname(klass), "dll"), false);
}

void MonoScript::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A threaded load rebuilds in AwakeFromLoadThreaded instead, so the class lookup is not
    // repeated here.
    if ((mode & kDidLoadThreaded) == 0)
        RebuildFromAwake();
}

void MonoScript::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    RebuildFromAwake();
}

void MonoScript::Rebuild(ScriptingClass* klass)
{
    // Finding and retaining under the registry's lock: no other thread can drop the cache between.
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    ReleaseCache();
    MonoScriptCache* cache = FindOrCreateMonoScriptCache(klass, kInitScriptingCacheDefault, this);
    cache->Retain();
    m_ScriptCache = cache;
}

void MonoScript::RebuildFromAwake()
{
    Rebuild(scripting_class_from_fullname(m_AssemblyName.c_str(), m_Namespace.c_str(), GetScriptClassName().c_str()));
}

std::string MonoScript::GetScriptFullClassName() const
{
    // Namespace "Game" and class "Player" give "Game.Player"; an empty namespace gives "Player"
    // with no leading dot.
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

MonoScript* CreateMonoScriptFromScriptingType(ScriptingClass* klass)
{
    MonoScript* script = static_cast<MonoScript*>(Object::Produce(ClassID(MonoScript), 0, kMemBaseObject));
    script->Reset();
    // The names must be stored before the awake call below, which finds the class through them.
    script->Init(klass);
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}
