#pragma once
// Calls from the engine into script code: a method found by name under a search filter, a
// prepared call with its target and up to ten arguments, and the report of a script exception.
// A script exception never leaves these calls: it is kept in the call and, unless the caller
// asks otherwise, reported once with the instance id of the engine object concerned.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"
#include "stand-ins/brask/BraskApi.h"

// The argument block of one call. Booleans, integers and floats live in the block's own value
// slots and are passed by the slot's address; strings, objects, structures and arrays are passed
// as the pointer itself. The add operations do not check the count: a caller adds at most ten.
class ScriptingArguments
{
public:
    enum
    {
        kMaxArgs = 10
    };
    enum Kind
    {
        ARGTYPE_BOOLEAN = 0,
        ARGTYPE_INT = 1,
        ARGTYPE_FLOAT = 2,
        ARGTYPE_STRING = 3,
        ARGTYPE_OBJECT = 4,
        ARGTYPE_STRUCT = 5,
        ARGTYPE_ARRAY = 6,
    };

    ScriptingArguments();
    // Copies point their primitive arguments at their own slots.
    ScriptingArguments(const ScriptingArguments& other);
    ScriptingArguments& operator=(const ScriptingArguments& other);

    void AddBoolean(bool value);
    void AddInt(int value);
    void AddFloat(float value);
    void AddString(const char* utf8);
    void AddString(const std::string& utf8) { AddString(utf8.c_str()); }
    void AddObject(ScriptingObject* object);
    void AddStruct(void* data);
    void AddArray(ScriptingArray* array);

    int GetCount() const { return m_Count; }
    int GetKind(int index) const { return m_Kinds[index]; }
    void** InPlaceArgs() { return m_Arguments; }
    // Drops surplus arguments from the end when the method takes fewer; never adds any.
    void AdjustArgumentsToMatchMethod(ScriptingMethod method);
    bool CheckArgumentsAgainstMethod(ScriptingMethod method) const;

private:
    void AddPrimitive(int32_t bits, Kind kind);
    void AddPointer(void* pointer, Kind kind);

    int32_t m_Values[kMaxArgs];
    void* m_Arguments[kMaxArgs];
    int32_t m_Kinds[kMaxArgs];
    int32_t m_Count;
};

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod m) : method(m) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // Calls the method; the result is null for a void method or when the call raised.
    virtual ScriptingObject* Invoke(ScriptingException** exception);
    virtual bool Check() { return true; }

    ScriptingObject* Invoke();
    // True only when nothing was raised and the method returned a boxed true.
    template <class T> T Invoke(ScriptingException** exception);
    template <class T> T Invoke();
    // Calls only when Check() passes; else the result is null and nothing runs.
    ScriptingObject* InvokeChecked();
    // Calls with the caller's argument block (read only, at least as long as the method's parameters).
    ScriptingObject* InvokeWith(void** arguments, ScriptingException** exception)
    {
        return InvokeWithArguments(arguments, exception);
    }

    ScriptingMethod method;
    ScriptingObject* object = nullptr;
    int logContext = 0;       // instance id named by an exception report
    bool logException = true; // false: the exception is kept, not reported
    ScriptingException* exception = nullptr;

protected:
    ScriptingObject* InvokeWithArguments(void** arguments, ScriptingException** exception);
};

template <> bool ScriptingInvocationNoArgs::Invoke<bool>(ScriptingException** exception);
template <> bool ScriptingInvocationNoArgs::Invoke<bool>();

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethod m) : ScriptingInvocationNoArgs(m) {}
    // The class by full name, then its first method of that name (any parameter count).
    ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className, const char* methodName);
    // The first method of that name in the class or its base classes.
    ScriptingInvocation(ScriptingClass* klass, const char* methodName);

    using ScriptingInvocationNoArgs::Invoke;
    ScriptingObject* Invoke(ScriptingException** exception) override;
    bool Check() override { return arguments.CheckArgumentsAgainstMethod(method); }
    void AdjustArgumentsToMatchMethod() { arguments.AdjustArgumentsToMatchMethod(method); }

    void AddBoolean(bool value) { arguments.AddBoolean(value); }
    void AddInt(int value) { arguments.AddInt(value); }
    void AddFloat(float value) { arguments.AddFloat(value); }
    void AddString(const char* utf8) { arguments.AddString(utf8); }
    void AddString(const std::string& utf8) { arguments.AddString(utf8); }
    void AddObject(ScriptingObject* o) { arguments.AddObject(o); }
    void AddStruct(void* data) { arguments.AddStruct(data); }
    void AddArray(ScriptingArray* array) { arguments.AddArray(array); }

    ScriptingArguments arguments;
};

// A method without arguments called on many frames (a behaviour's update methods): what the call
// needs from the method is found once, so a call reads this and the method's function alone.
// A script exception is reported as ScriptingInvocationNoArgs reports it.
class ScriptingPreparedCall
{
public:
    void Prepare(ScriptingMethod m)
    {
        method = m;
        invoker = brask_method_get_instance_invoker(m.method);
    }
    void Clear() { *this = ScriptingPreparedCall(); }
    bool IsNull() const { return method.IsNull(); }
    // Calls on a non-null object; a raised exception is reported naming the instance id.
    void Invoke(ScriptingObject* object, int logContext) const;

private:
    ScriptingMethod method;
    BraskInvoker invoker = nullptr;
};

class ScriptingMethodRegistry
{
public:
    ScriptingMethod GetMethod(const char* assemblyName, const char* nameSpace, const char* className,
                              const char* methodName, int searchFilter = 0);
    // Appends the methods the class declares that pass the filter, in declaration order, then
    // (unless bit 8) those of its base classes. Names are not compared.
    void AllMethodsIn(ScriptingClass* klass, std::vector<ScriptingMethod>& result, int searchFilter = 0);
};

class ScriptingTypeRegistry
{
};

ScriptingMethodRegistry& GetScriptingMethodRegistry();
ScriptingTypeRegistry& GetScriptingTypeRegistry();

// The registry-routed forms: the registry is not consulted, every lookup asks the runtime anew.
int scripting_method_get_argument_count(ScriptingMethod method, ScriptingTypeRegistry& registry);
ScriptingClass* scripting_object_get_class(ScriptingObject* object, ScriptingTypeRegistry& registry);
ScriptingType* scripting_method_get_nth_argumenttype(ScriptingMethod method, int index,
                                                     ScriptingTypeRegistry& registry);
ScriptingClass* scripting_class_from_systemtypeinstance(ScriptingObject* typeObject, ScriptingTypeRegistry& registry);

namespace Scripting
{
ScriptingMethod GetMethod(const char* assemblyName, const char* nameSpace, const char* className,
                          const char* methodName);
ScriptingMethod GetMethodWithSearchOptions(const char* assemblyName, const char* nameSpace, const char* className,
                                           const char* methodName, int searchFilter);
// Null for a null class; else the class and (unless bit 8) its base classes, nearest first.
ScriptingMethod GetMethodWithSearchOptions(ScriptingClass* klass, const char* methodName, int searchFilter);

// Reports a script exception with its stack trace as a script exception (mode 131332), naming the
// engine object of the given instance id; a non-empty prefix goes in front of the condition.
void LogException(ScriptingException* exception, int instanceID, const std::string& prefix = std::string());
// Makes the script bindings' exception reports go through LogException.
void InstallLogExceptionIntoBindings();
} // namespace Scripting
