#include "Runtime/Scripting/MonoManager_Brask.h"

#include <cstdio>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Mono/PlaceholderClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "stand-ins/brask/BraskApi.h"

IMPLEMENT_CLASS(MonoManager)
IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

namespace
{
// The manager whose AwakeFromLoad is running. The loading code puts a manager into its slot only
// after it has been loaded and awoken, yet the awakening fills the class tables by looking classes
// up by name through GetMonoManagerPtr(): those lookups must reach this manager's assemblies.
MonoManager* s_AwakeningManager = nullptr;
} // namespace

MonoManager::MonoManager(MemLabelId label, ObjectCreationMode mode) : ScriptingManager(label, mode) {}

MonoManager::~MonoManager()
{
    if (s_AwakeningManager == this)
        s_AwakeningManager = nullptr;
    if (GetLogPreprocessor() == &ExtractStacktrace)
        RegisterLogPreprocessor(nullptr);
}

template <class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    std::set<PPtr<MonoScript>> scripts;
    for (int id : GetScriptInstanceIDs())
        scripts.insert(PPtr<MonoScript>::FromInstanceID(id));
    transfer.Transfer(scripts, "m_Scripts");
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        GetScriptInstanceIDs().clear();
        for (const PPtr<MonoScript>& script : scripts)
            GetScriptInstanceIDs().insert(script.GetInstanceID());
    }
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

void MonoManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    MonoManager* const previous = s_AwakeningManager;
    s_AwakeningManager = this;
    LoadAssemblies();
    FillCommonScriptingClasses(m_CommonScriptingClasses);
    RebuildClassIDToScriptingClass();
    s_AwakeningManager = previous;
    RegisterLogPreprocessor(&ExtractStacktrace);
    Scripting::InstallLogExceptionIntoBindings();
}

void MonoManager::LoadAssemblies()
{
    m_ScriptImages.resize(m_AssemblyNames.size(), nullptr);
    ScriptingDomain* domain = scripting_domain_get();
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i].empty())
            continue;
        m_ScriptImages[i] = scripting_assembly_open_image(domain, m_AssemblyNames[i].c_str());
    }
}

ScriptingClass* MonoManager::GetScriptingClass(const char*, const char* nameSpace, const char* name)
{
    if (ScriptingClass* klass = scripting_class_from_name(scripting_get_corlib(), nameSpace, name))
        return klass;
    for (ScriptingImage* image : m_ScriptImages)
    {
        if (image == nullptr)
            continue;
        if (ScriptingClass* klass = scripting_class_from_name(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

int MonoManager::GetAssemblyIndexFromImage(ScriptingImage* image) const
{
    for (size_t i = 0; i < m_ScriptImages.size(); ++i)
    {
        if (m_ScriptImages[i] == image)
            return static_cast<int>(i);
    }
    return -1;
}

ScriptingImage* MonoManager::GetImageFromAssemblyIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ScriptImages.size())
        return nullptr;
    return m_ScriptImages[index];
}

ScriptingClass* MonoManager::GetBuiltinMonoClass(const char* name, bool optional)
{
    return GetBuiltinMonoClass("KestoEngine", name, optional);
}

ScriptingClass* MonoManager::GetBuiltinMonoClass(const char* nameSpace, const char* name, bool optional)
{
    ScriptingImage* image = GetImageFromAssemblyIndex(0);
    ScriptingClass* klass = image != nullptr ? scripting_class_from_name(image, nameSpace, name) : nullptr;
    if (klass == nullptr && !optional)
        ErrorString(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name));
    return klass;
}

MonoManager* GetMonoManagerPtr()
{
    if (s_AwakeningManager != nullptr)
        return s_AwakeningManager;
    Object* manager = GetManagerPtrFromContext(ManagerContext::kMonoManager);
    return manager != nullptr && manager->IsDerivedFrom<MonoManager>() ? static_cast<MonoManager*>(manager) : nullptr;
}

MonoManager& GetMonoManager()
{
    return *GetMonoManagerPtr();
}

void PostprocessStacktrace(const char* stacktrace, std::string& processedStacktrace)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return;
    CommonScriptingClasses& common = manager->GetCommonClasses();
    static bool projectFolderSet = false;
    if (!projectFolderSet)
    {
        projectFolderSet = true;
        if (!common.setProjectFolder.IsNull())
        {
            void* arguments[] = {reinterpret_cast<void*>(brask_string_new_wrapper("BRASKTOBEIMPLEMENTED"))};
            ScriptingException* exception = nullptr;
            scripting_method_invoke(common.setProjectFolder, nullptr, arguments, &exception);
            if (exception != nullptr)
                ErrorString("Exception while setting the project folder of stack traces");
        }
    }
    if (common.postprocessStacktrace.IsNull())
        return;
    int flag = 1;
    // A log line's trace is mostly one of the few made before: its script text is shared.
    void* arguments[] = {reinterpret_cast<void*>(brask_string_new_shared(stacktrace)), &flag};
    ScriptingException* exception = nullptr;
    ScriptingObject* result = scripting_method_invoke(common.postprocessStacktrace, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        printf_console("Failed to postprocess stacktrace\n");
        return;
    }
    scripting_cpp_string_for(reinterpret_cast<ScriptingString*>(result), processedStacktrace);
}

void ExtractStacktrace(const std::string&, std::string& processedStacktrace, std::string& stacktrace, int,
                       std::string& file, int* line, int mode, int)
{
    if (!Thread::CurrentThreadIsMainThread() || brask_thread_current() == nullptr || (mode & kDontExtractStacktrace))
        return;
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return;
    // The method found when the manager filled its common classes; looked up by name only when
    // that found none (a lookup by name makes its key texts on the heap, at every log line).
    ScriptingMethod method = manager->GetCommonClasses().extractStackTrace;
    if (method.IsNull())
    {
        ScriptingClass* klass = manager->GetScriptingClass("KestoEngine.dll", "KestoEngine", "StackTraceUtility");
        if (klass == nullptr)
            return;
        method = scripting_class_get_method_from_name(klass, "ExtractStackTrace", 0);
    }
    if (method.IsNull())
        return;
    ScriptingException* exception = nullptr;
    ScriptingObject* result = scripting_method_invoke(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        printf_console("Failed to extract brask stacktrace from Log message\n");
        return;
    }
    // Made in the caller's texts, which keep their room from one log line to the next.
    scripting_cpp_string_for(reinterpret_cast<ScriptingString*>(result), stacktrace);
    if (stacktrace.empty())
        return;
    if (!(mode & kMayIgnoreLineNumber))
    {
        char number[16];
        std::snprintf(number, sizeof number, "%d", line != nullptr ? *line : 0);
        stacktrace += "\n[";
        stacktrace += file;
        stacktrace += " line ";
        stacktrace += number;
        stacktrace += ']';
    }
    PostprocessStacktrace(stacktrace.c_str(), processedStacktrace);
}

MonoManager* StartEngineScriptManager()
{
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->GetAssemblyNames() = {"KestoEngine.dll", "KestoEngine.UI.dll", "Assembly-CSharp.dll"};
    SetManagerPtrInContext(ManagerContext::kMonoManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}
