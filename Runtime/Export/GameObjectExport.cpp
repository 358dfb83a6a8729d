#include "Runtime/Export/GameObjectExport.h"

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/ScriptingObjects.h"

GameObject* MonoCreateGameObject(const char* name)
{
    return &CreateGameObject(name != nullptr ? name : "New Game Object", "Transform", nullptr);
}

BraskObject* MonoAddComponent(GameObject& go, const char* className)
{
    std::string error;
    Component* component = AddComponent(go, className, &error);
    if (component == nullptr)
    {
        DebugStringToFile(error, 0, "", __LINE__, kLog, go.GetInstanceID());
        return nullptr;
    }
    return Scripting::ScriptingWrapperFor(component);
}
