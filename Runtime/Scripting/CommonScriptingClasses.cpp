/*
 * Fills the record of script classes and methods by expanding the header's lists, with one macro
 * per kind of row that turns the row into an assignment. The Require helpers call the Optional
 * ones and add an error to the log when nothing is found. Readers elsewhere get the manager's
 * record through GetCommonScriptingClasses.
 */
#include "Runtime/Scripting/CommonScriptingClasses.h"

#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

const char* kCorLibAssemblyName = "mscorlib.dll";
const char* kEngineAssemblyName = "KestoEngine.dll";
const char* kEngineNameSpace = "KestoEngine";
const char* kEngineAudioNameSpace = "KestoEngine.Audio";

namespace
{
ScriptingClass* OptionalType(const char* assembly, const char* nameSpace, const char* name)
{
    return scripting_class_from_fullname(assembly, nameSpace, name);
}

// A missing type is logged but still returned as null, so filling goes on with the next entry.
ScriptingClass* RequireType(const char* assembly, const char* nameSpace, const char* name)
{
    ScriptingClass* klass = OptionalType(assembly, nameSpace, name);
    if (klass == nullptr)
        DebugStringToFile(Format("Unable to find type [%s]%s.%s", assembly, nameSpace, name), 0, __FILE__, __LINE__,
                          kError);
    return klass;
}

ScriptingMethod OptionalMethod(const char* assembly, const char* nameSpace, const char* className, const char* name)
{
    return GetScriptingMethodRegistry().GetMethod(assembly, nameSpace, className, name, 0);
}

ScriptingMethod RequireMethod(const char* assembly, const char* nameSpace, const char* className, const char* name)
{
    ScriptingMethod method = OptionalMethod(assembly, nameSpace, className, name);
    if (method.IsNull())
        DebugStringToFile(Format("Unable to find method %s in [%s]%s.%s", name, assembly, nameSpace, className), 0,
                          __FILE__, __LINE__, kError);
    return method;
}
} // namespace

void FillCommonScriptingClasses(CommonScriptingClasses& common)
{
    // Clearing first drops handles from an earlier fill. It matters for floatSingleArray, which is
    // assigned only when floatSingle was found and would otherwise keep its old value.
    common = CommonScriptingClasses();
// Each macro body ends in its own semicolon because the lists place rows side by side with no
// separator. X(camera, "Camera") becomes common.camera = RequireType(kEngineAssemblyName,
// kEngineNameSpace, "Camera");
#define KESTO_FILL_REQUIRED(field, name) common.field = RequireType(kEngineAssemblyName, kEngineNameSpace, name);
#define KESTO_FILL_OPTIONAL(field, name) common.field = OptionalType(kEngineAssemblyName, kEngineNameSpace, name);
#define KESTO_FILL_CORLIB(field, ns, name) common.field = RequireType(kCorLibAssemblyName, ns, name);
#define KESTO_FILL_GAMECENTER(field, name) \
    common.field = RequireType(kEngineAssemblyName, "KestoEngine.SocialPlatforms.GameCenter", name);
// These rows bring their own assembly and namespace, since some of the methods, such as
// IEnumerator.MoveNext, belong to the class library.
#define KESTO_FILL_METHOD(field, assembly, ns, klass, name) common.field = RequireMethod(assembly, ns, klass, name);
#define KESTO_FILL_OPTIONAL_METHOD(field, klass, name) \
    common.field = OptionalMethod(kEngineAssemblyName, kEngineNameSpace, klass, name);

    KESTO_REQUIRED_ENGINE_CLASSES(KESTO_FILL_REQUIRED)
    KESTO_OPTIONAL_ENGINE_CLASSES(KESTO_FILL_OPTIONAL)
    common.serializePrivateVariables = GetBuiltinScriptingClass("KestoEngine", "SerializePrivateVariables", false);
    common.hideInInspector = GetBuiltinScriptingClass("KestoEngine", "HideInInspector", false);
    common.formerlySerializedAsAttribute =
        GetBuiltinScriptingClass("KestoEngine.Serialization", "FormerlySerializedAsAttribute", true);
    // Must be expanded before the array class below, which is made from floatSingle with rank 1.
    KESTO_CORLIB_CLASSES(KESTO_FILL_CORLIB)
    if (common.floatSingle != nullptr)
        common.floatSingleArray = scripting_array_class_get(common.floatSingle, 1);
    KESTO_GAMECENTER_CLASSES(KESTO_FILL_GAMECENTER)
    KESTO_REQUIRED_METHODS(KESTO_FILL_METHOD)
    KESTO_OPTIONAL_METHODS(KESTO_FILL_OPTIONAL_METHOD)

#undef KESTO_FILL_REQUIRED
#undef KESTO_FILL_OPTIONAL
#undef KESTO_FILL_CORLIB
#undef KESTO_FILL_GAMECENTER
#undef KESTO_FILL_METHOD
#undef KESTO_FILL_OPTIONAL_METHOD
}

const CommonScriptingClasses& GetCommonScriptingClasses()
{
    // Static, so the reference returned stays valid; without a manager, callers read null entries
    // instead of having to test for the manager.
    static const CommonScriptingClasses empty;
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetCommonClasses() : empty;
}
