/*
 * Keeps the process-wide table of engine operations that the bindings call through, and builds the
 * text of an object and the report of an exception on top of it. Both look at their table entry on
 * each call, so replacing the table takes effect from the next call, and both do the work
 * themselves when the entry is null.
 */
#include "scripting-api/bindings/EngineServices.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/brask/Brask.h"

namespace
{
ScriptingEngineServices gServices = {};
}

void SetScriptingEngineServices(const ScriptingEngineServices* services)
{
    // The table is replaced whole, not merged: an entry left null in the new one drops the
    // function installed before.
    gServices = services ? *services : ScriptingEngineServices{};
}

const ScriptingEngineServices& GetScriptingEngineServices()
{
    return gServices;
}

std::string KestoObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    if (gServices.objectToString)
        return gServices.objectToString(*object);
    const char* name = object->GetName();
    // A script component is named by its script class; any other object by its engine class.
    if (object->GetClassID() == ClassID(ZedaDurerurod) && object->GetCachedScriptingObject() != nullptr)
    {
        // A script component without a script object never gets here and is named by its engine
        // class below.
        BraskClass* klass = brask_object_get_class(reinterpret_cast<BraskObject*>(object->GetCachedScriptingObject()));
        return std::string(name ? name : "") + " (" + klass->FullName() + ")";
    }
    return std::string(name ? name : "") + " (KestoEngine." + object->GetClassName() + ")";
}

namespace Scripting
{
void LogException(BraskObject* exception, int instanceID, const std::string& prefix)
{
    if (gServices.logException)
    {
        gServices.logException(exception, instanceID, prefix);
        return;
    }
    if (exception == nullptr)
        return;
    char* message = brask_string_to_utf8(brask_exception_get_message(exception));
    char* trace = brask_string_to_utf8(brask_exception_get_stack_trace(exception));
    // Prefix "P: ", class E, message "m" and trace "t" give "P: E: m", then "t" on a new line; an
    // empty message or trace drops its separator as well.
    std::string text = prefix + brask_class_get_name(brask_object_get_class(exception));
    if (message != nullptr && message[0] != 0)
        text += std::string(": ") + message;
    if (trace != nullptr && trace[0] != 0)
        text += std::string("\n") + trace;
    brask_free(message);
    brask_free(trace);
    DebugStringToFile(text.c_str(), 0, "", 0, kScriptingException | kScriptingError | kLog, instanceID);
}
} // namespace Scripting
