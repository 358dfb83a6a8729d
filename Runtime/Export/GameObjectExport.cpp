#include "Runtime/Export/GameObjectExport.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "scripting-api/bindings/ScriptingObjects.h"

GameObject* MonoCreateGameObject(const char* name)
{
    return &CreateGameObject(name != nullptr ? name : "New Game Object", "Transform", nullptr);
}

namespace
{
// A refused add is a plain log line with the game object as context (0 once it is gone: a script
// started by the add may have destroyed it).
BraskObject* ReportAddResult(Component* component, const std::string& error, int gameObjectID)
{
    if (component == nullptr)
    {
        DebugStringToFile(error, 0, "", __LINE__, kLog,
                          Object::IDToPointer(gameObjectID) != nullptr ? gameObjectID : 0);
        return nullptr;
    }
    return Scripting::ScriptingWrapperFor(component);
}
} // namespace

BraskObject* MonoAddComponent(GameObject& go, const char* className)
{
    std::string error;
    const int id = go.GetInstanceID();
    Component* component = AddComponent(go, className, &error);
    return ReportAddResult(component, error, id);
}

BraskObject* MonoAddComponentWithType(GameObject& go, BraskObject* systemType)
{
    ScriptingClass* klass =
        systemType != nullptr ? scripting_class_from_systemtypeinstance(reinterpret_cast<ScriptingObject*>(systemType))
                              : nullptr;
    if (klass == nullptr)
        return nullptr;
    const int id = go.GetInstanceID();
    std::string error;
    Component* component = nullptr;
    ScriptingClass* behaviourBase = GetCommonScriptingClasses().monoBehaviour;
    if (behaviourBase != nullptr && scripting_class_is_subclass_of(klass, behaviourBase))
    {
        // The script component binds the class through its script asset; a class that has none
        // gets one, registered so that the next add finds it.
        ScriptingManager* manager = GetScriptingManager();
        if (manager != nullptr && manager->GetMonoScriptManager().FindRuntimeScript(klass) == nullptr)
            CreateMonoScriptFromScriptingType(klass);
        component = AddComponent(go, ClassID(ZedaDurerurod), klass, &error);
    }
    else
    {
        const char* name = scripting_class_get_name(klass);
        const int classID = Object::StringToClassID(name);
        if (classID == -1)
            error = Format("Can't add component because class '%s' doesn't exist!", name);
        else
            component = AddComponent(go, classID, nullptr, &error);
    }
    return ReportAddResult(component, error, id);
}
