/*
 * Turns exceptions thrown by scripts into text and log entries, recognises the class library's
 * list type, and reads and writes elements of script arrays. RuntimeObjectInitLogException runs a
 * constructor and hands what it throws to scripting_stack_trace_info_for, which asks a script
 * method for message and trace. The array setters and value getters go through the two functions
 * that return an element's address.
 */
#include "Runtime/Scripting/BraskUtility.h"

#include <cstring>
#include <vector>

#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "stand-ins/brask/BraskApi.h"

// Each early return leaves info as it came in, so a caller that passes a fresh record recognises a
// failure by its empty condition.
void scripting_stack_trace_info_for(ScriptingException* exception, StackTraceInfo& info)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr || exception == nullptr)
        return;
    ScriptingMethod extract = manager->GetCommonClasses().extractStringFromExceptionInternal;
    if (extract.IsNull())
        return;
    ScriptingString* message = nullptr;
    ScriptingString* stack = nullptr;
    // The script method gets the exception itself, then the addresses of two locals into which it
    // writes message and trace, so the order here must match its parameters.
    void* arguments[] = {exception, &message, &stack};
    ScriptingException* thrown = nullptr;
    scripting_method_invoke(extract, nullptr, arguments, &thrown);
    if (thrown != nullptr)
    {
        // Only the class name of this second exception is logged; extracting its text would call
        // the method that has just failed.
        ScriptingClass* thrownClass = scripting_object_get_class(reinterpret_cast<ScriptingObject*>(thrown));
        ErrorString(std::string("Couldn't extract exception string from exception (another exception of class '") +
                    scripting_class_get_name(thrownClass) + "' was thrown while processing the stack trace)");
        return;
    }
    info.condition = scripting_cpp_string_for(message);
    info.stacktrace = scripting_cpp_string_for(stack);
    PostprocessStacktrace(info.stacktrace.c_str(), info.strippedStacktrace);
    info.errorNum = 0;
    info.file = "currently not available on brask";
    info.line = -1;
}

namespace Scripting
{
void RuntimeObjectInitLogException(ScriptingObject* object)
{
    if (object == nullptr)
        return;
    ScriptingException* exception = nullptr;
    scripting_object_invoke_default_constructor(object, &exception);
    if (exception == nullptr)
        return;
    StackTraceInfo info;
    scripting_stack_trace_info_for(exception, info);
    // An empty condition means the extraction gave no message, so the runtime's own is used. If
    // the extraction failed outright, both traces and the file are empty too and the line is 0.
    if (info.condition.empty())
        info.condition = scripting_cpp_string_for(
            reinterpret_cast<ScriptingString*>(brask_exception_get_message(reinterpret_cast<BraskObject*>(exception))));
    DebugStringToFilePostprocessedStacktrace(info.condition.c_str(), info.strippedStacktrace.c_str(),
                                             info.stacktrace.c_str(), 0, info.file.c_str(), info.line,
                                             kError | kScriptingException, 0, 0);
}

std::string ErrorMessageForUnsupportedEnumField(ScriptingField* field)
{
    char* typeName = brask_type_get_name(reinterpret_cast<BraskType*>(scripting_field_get_type(field)));
    const std::string message =
        Format("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName != nullptr ? typeName : "",
               scripting_field_get_name(field), scripting_class_get_name(scripting_field_get_parent(field)));
    // The name is freed only now, after Format has put its text into message.
    brask_free(typeName);
    return message;
}

bool IsSystemCollectionsGenericList(ScriptingClass* klass)
{
    if (klass == nullptr)
        return false;
    // The name alone would also accept a List`1 from another assembly, so the image must match as
    // well.
    return std::strcmp(scripting_class_get_name(klass), "List`1") == 0 &&
           scripting_class_get_image(klass) == scripting_get_corlib();
}

ScriptingField* BackingArrayFieldForListOfT(ScriptingClass* klass)
{
    if (!IsSystemCollectionsGenericList(klass))
        return nullptr;
    std::vector<ScriptingField*> fields;
    scripting_class_get_fields(klass, fields);
    // Index 1 relies on the order in which the fields are listed; a class with fewer than two
    // gives null.
    return fields.size() >= 2 ? fields[1] : nullptr;
}

void SetScriptingArrayObjectElementImpl(ScriptingArray* array, int index, ScriptingObject* value)
{
    *GetScriptingArrayObjectElementImpl(array, index) = value;
}
void SetScriptingArrayStringElementImpl(ScriptingArray* array, int index, ScriptingString* value)
{
    *GetScriptingArrayStringElementImpl(array, index) = value;
}
ScriptingObject** GetScriptingArrayObjectElementImpl(ScriptingArray* array, int index)
{
    // The element size passed is that of a pointer, which suits arrays of references but not
    // arrays of values such as Int32.
    return static_cast<ScriptingObject**>(scripting_array_element_ptr(array, index, sizeof(void*)));
}
ScriptingString** GetScriptingArrayStringElementImpl(ScriptingArray* array, int index)
{
    return static_cast<ScriptingString**>(scripting_array_element_ptr(array, index, sizeof(void*)));
}
ScriptingObject* GetScriptingArrayObjectElementNoRefImpl(ScriptingArray* array, int index)
{
    return *GetScriptingArrayObjectElementImpl(array, index);
}
ScriptingString* GetScriptingArrayStringElementNoRefImpl(ScriptingArray* array, int index)
{
    return *GetScriptingArrayStringElementImpl(array, index);
}
} // namespace Scripting
