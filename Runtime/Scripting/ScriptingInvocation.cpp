#include "Runtime/Scripting/ScriptingInvocation.h"

#include <cstring>

#include "Runtime/Scripting/BraskUtility.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/EngineServices.h"
#include "stand-ins/brask/BraskApi.h"

namespace
{
// A script exception: reported as a scripting error of the exception kind.
constexpr int kScriptExceptionMode = kScriptingException | kScriptingError | kLog; // 131332
} // namespace

// ---- Argument block -----------------------------------------------------------------------------

ScriptingArguments::ScriptingArguments()
{
    std::memset(m_Values, 0, sizeof m_Values);
    std::memset(m_Arguments, 0, sizeof m_Arguments);
    std::memset(m_Kinds, 0, sizeof m_Kinds);
    m_Count = 0;
}

ScriptingArguments::ScriptingArguments(const ScriptingArguments& other)
{
    *this = other;
}

ScriptingArguments& ScriptingArguments::operator=(const ScriptingArguments& other)
{
    std::memcpy(m_Values, other.m_Values, sizeof m_Values);
    std::memcpy(m_Arguments, other.m_Arguments, sizeof m_Arguments);
    std::memcpy(m_Kinds, other.m_Kinds, sizeof m_Kinds);
    m_Count = other.m_Count;
    for (int i = 0; i < m_Count; ++i)
    {
        if (m_Kinds[i] <= ARGTYPE_FLOAT)
            m_Arguments[i] = &m_Values[i];
    }
    return *this;
}

void ScriptingArguments::AddPrimitive(int32_t bits, Kind kind)
{
    m_Values[m_Count] = bits;
    m_Arguments[m_Count] = &m_Values[m_Count];
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

void ScriptingArguments::AddPointer(void* pointer, Kind kind)
{
    m_Arguments[m_Count] = pointer;
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

void ScriptingArguments::AddBoolean(bool value)
{
    AddPrimitive(value ? 1 : 0, ARGTYPE_BOOLEAN);
}
void ScriptingArguments::AddInt(int value)
{
    AddPrimitive(value, ARGTYPE_INT);
}
void ScriptingArguments::AddFloat(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AddPrimitive(bits, ARGTYPE_FLOAT);
}
void ScriptingArguments::AddString(const char* utf8)
{
    AddPointer(brask_string_new_wrapper(utf8 != nullptr ? utf8 : ""), ARGTYPE_STRING);
}
void ScriptingArguments::AddObject(ScriptingObject* object)
{
    AddPointer(object, ARGTYPE_OBJECT);
}
void ScriptingArguments::AddStruct(void* data)
{
    AddPointer(data, ARGTYPE_STRUCT);
}
void ScriptingArguments::AddArray(ScriptingArray* array)
{
    AddPointer(array, ARGTYPE_ARRAY);
}

void ScriptingArguments::AdjustArgumentsToMatchMethod(ScriptingMethod method)
{
    const int parameters = scripting_method_get_argument_count(method);
    if (parameters < m_Count)
        m_Count = parameters;
}

bool ScriptingArguments::CheckArgumentsAgainstMethod(ScriptingMethod method) const
{
    return !method.IsNull() && scripting_method_get_argument_count(method) == m_Count;
}

// ---- Prepared calls -----------------------------------------------------------------------------

ScriptingObject* ScriptingInvocationNoArgs::InvokeWithArguments(void** arguments, ScriptingException** out)
{
    *out = nullptr;
    ScriptingObject* result = scripting_method_invoke(method, object, arguments, out);
    if (*out == nullptr)
        return result;
    exception = *out;
    if (logException)
        Scripting::LogException(*out, logContext);
    return nullptr;
}

void ScriptingPreparedCall::Invoke(ScriptingObject* object, int logContext) const
{
    ScriptingException* raised = nullptr;
    if (invoker != nullptr)
        brask_runtime_invoke_instance(invoker, method.method, reinterpret_cast<BraskObject*>(object), nullptr,
                                      reinterpret_cast<BraskObject**>(&raised));
    else
        scripting_method_invoke(method, object, nullptr, &raised);
    if (raised != nullptr)
        Scripting::LogException(raised, logContext);
}

ScriptingObject* ScriptingInvocationNoArgs::Invoke(ScriptingException** out)
{
    return InvokeWithArguments(nullptr, out);
}

ScriptingObject* ScriptingInvocationNoArgs::Invoke()
{
    ScriptingException* local = nullptr;
    return Invoke(&local);
}

template <> bool ScriptingInvocationNoArgs::Invoke<bool>(ScriptingException** out)
{
    ScriptingObject* result = Invoke(out);
    if (*out != nullptr || result == nullptr)
        return false;
    return *static_cast<bool*>(brask_object_unbox(reinterpret_cast<BraskObject*>(result)));
}

template <> bool ScriptingInvocationNoArgs::Invoke<bool>()
{
    ScriptingException* local = nullptr;
    return Invoke<bool>(&local);
}

ScriptingObject* ScriptingInvocationNoArgs::InvokeChecked()
{
    if (!Check())
        return nullptr;
    return Invoke();
}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className,
                                         const char* methodName)
    : ScriptingInvocationNoArgs(Scripting::GetMethod(assemblyName, nameSpace, className, methodName))
{
}

ScriptingInvocation::ScriptingInvocation(ScriptingClass* klass, const char* methodName)
    : ScriptingInvocationNoArgs(Scripting::GetMethodWithSearchOptions(klass, methodName, 0))
{
}

ScriptingObject* ScriptingInvocation::Invoke(ScriptingException** out)
{
    return InvokeWithArguments(arguments.InPlaceArgs(), out);
}

// ---- Lookup ---------------------------------------------------------------------------------------

ScriptingMethod ScriptingMethodRegistry::GetMethod(const char* assemblyName, const char* nameSpace,
                                                   const char* className, const char* methodName, int searchFilter)
{
    return Scripting::GetMethodWithSearchOptions(assemblyName, nameSpace, className, methodName, searchFilter);
}

void ScriptingMethodRegistry::AllMethodsIn(ScriptingClass* klass, std::vector<ScriptingMethod>& result,
                                           int searchFilter)
{
    for (ScriptingClass* current = klass; current != nullptr; current = scripting_class_get_parent(current))
    {
        std::vector<ScriptingMethod> declared;
        scripting_class_get_methods(current, declared);
        for (ScriptingMethod method : declared)
        {
            if (ScriptingMethodFiltering::FilterOnSignature(searchFilter) &&
                !ScriptingMethodFiltering::MethodDescriptionMatchesSearchFilter(
                    searchFilter, scripting_method_is_instance(method), scripting_method_get_argument_count(method)))
                continue;
            result.push_back(method);
        }
        if (searchFilter & ScriptingMethodFiltering::kSearchOnlyThisClass)
            break;
    }
}

ScriptingMethodRegistry& GetScriptingMethodRegistry()
{
    static ScriptingMethodRegistry registry;
    return registry;
}

ScriptingTypeRegistry& GetScriptingTypeRegistry()
{
    static ScriptingTypeRegistry registry;
    return registry;
}

int scripting_method_get_argument_count(ScriptingMethod method, ScriptingTypeRegistry&)
{
    return scripting_method_get_argument_count(method);
}
ScriptingClass* scripting_object_get_class(ScriptingObject* object, ScriptingTypeRegistry&)
{
    return scripting_object_get_class(object);
}
ScriptingType* scripting_method_get_nth_argumenttype(ScriptingMethod method, int index, ScriptingTypeRegistry&)
{
    return scripting_method_get_nth_argumenttype(method, index);
}
ScriptingClass* scripting_class_from_systemtypeinstance(ScriptingObject* typeObject, ScriptingTypeRegistry&)
{
    return scripting_class_from_systemtypeinstance(typeObject);
}

namespace Scripting
{
ScriptingMethod GetMethod(const char* assemblyName, const char* nameSpace, const char* className,
                          const char* methodName)
{
    return GetMethodWithSearchOptions(assemblyName, nameSpace, className, methodName, 0);
}

ScriptingMethod GetMethodWithSearchOptions(const char* assemblyName, const char* nameSpace, const char* className,
                                           const char* methodName, int searchFilter)
{
    ScriptingClass* klass = scripting_class_from_fullname(assemblyName, nameSpace, className);
    if (klass == nullptr)
        return ScriptingMethodBrask::Null;
    return GetMethodWithSearchOptions(klass, methodName, searchFilter);
}

ScriptingMethod GetMethodWithSearchOptions(ScriptingClass* klass, const char* methodName, int searchFilter)
{
    if (klass == nullptr || methodName == nullptr)
        return ScriptingMethodBrask::Null;
    return scripting_class_get_method_from_name_filter(klass, methodName, -1, searchFilter);
}

void LogException(ScriptingException* exception, int instanceID, const std::string& prefix)
{
    if (exception == nullptr)
        return;
    StackTraceInfo info;
    scripting_stack_trace_info_for(exception, info);
    if (info.condition.empty())
    {
        // Without the library's stack-trace helper the report still names the exception.
        BraskObject* e = reinterpret_cast<BraskObject*>(exception);
        info.condition = brask_class_get_name(brask_object_get_class(e));
        const std::string message =
            scripting_cpp_string_for(reinterpret_cast<ScriptingString*>(brask_exception_get_message(e)));
        if (!message.empty())
            info.condition += ": " + message;
        if (info.stacktrace.empty())
            info.stacktrace =
                scripting_cpp_string_for(reinterpret_cast<ScriptingString*>(brask_exception_get_stack_trace(e)));
        if (info.strippedStacktrace.empty())
            info.strippedStacktrace = info.stacktrace;
    }
    if (!prefix.empty())
        info.condition = prefix + info.condition;
    DebugStringToFilePostprocessedStacktrace(info.condition.c_str(), info.strippedStacktrace.c_str(),
                                             info.stacktrace.c_str(), info.errorNum, info.file.c_str(), info.line,
                                             kScriptExceptionMode, instanceID, 0);
}

namespace
{
void LogExceptionFromBindings(BraskObject* exception, int instanceID, const std::string& prefix)
{
    LogException(reinterpret_cast<ScriptingException*>(exception), instanceID, prefix);
}
} // namespace

void InstallLogExceptionIntoBindings()
{
    ScriptingEngineServices services = GetScriptingEngineServices();
    services.logException = &LogExceptionFromBindings;
    SetScriptingEngineServices(&services);
}
} // namespace Scripting
