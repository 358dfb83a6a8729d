#pragma once
// Helpers over the adapter: exception texts and stack traces, list classes, array elements.
#include <string>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"

struct StackTraceInfo
{
    std::string condition;          // the exception message
    std::string strippedStacktrace; // processed for display
    std::string stacktrace;         // as the runtime gave it
    int errorNum = 0;
    std::string file;
    int line = 0;
};

// Fills info from a script exception through StackTraceUtility; reports and leaves it empty when
// that fails.
void scripting_stack_trace_info_for(ScriptingException* exception, StackTraceInfo& info);

namespace Scripting
{
// Runs the object's default constructor; an exception it throws is logged.
void RuntimeObjectInitLogException(ScriptingObject* object);
std::string ErrorMessageForUnsupportedEnumField(ScriptingField* field);
// Whether the class is the core library's List`1.
bool IsSystemCollectionsGenericList(ScriptingClass* klass);
// The backing array field of a List`1 (its second field), null for any other class.
ScriptingField* BackingArrayFieldForListOfT(ScriptingClass* klass);

// Pointer-sized elements of script arrays.
void SetScriptingArrayObjectElementImpl(ScriptingArray* array, int index, ScriptingObject* value);
void SetScriptingArrayStringElementImpl(ScriptingArray* array, int index, ScriptingString* value);
ScriptingObject** GetScriptingArrayObjectElementImpl(ScriptingArray* array, int index);
ScriptingString** GetScriptingArrayStringElementImpl(ScriptingArray* array, int index);
ScriptingObject* GetScriptingArrayObjectElementNoRefImpl(ScriptingArray* array, int index);
ScriptingString* GetScriptingArrayStringElementNoRefImpl(ScriptingArray* array, int index);
} // namespace Scripting
