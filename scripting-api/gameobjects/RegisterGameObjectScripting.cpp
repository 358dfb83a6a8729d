#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/ScriptableObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace
{
// Object.ToString: "<name> (<type>)", where a script component is typed by its script's full
// class name and every other object by its engine class.
std::string ObjectToString(Object& object)
{
    const char* name = object.GetName();
    std::string type;
    if (object.GetClassID() == ClassID(ZedaDurerurod))
        type = static_cast<ZedaDurerurod&>(object).GetScriptFullClassName();
    else
        type = std::string("KestoEngine.") + object.GetClassName();
    return std::string(name != nullptr ? name : "") + " (" + type + ")";
}
} // namespace

namespace KestoEngine
{
void RegisterGameObjectScriptingClasses()
{
    ScriptingEngineServices services = GetScriptingEngineServices();
    services.objectToString = &ObjectToString;
    SetScriptingEngineServices(&services);

    Scripting::RegisterScriptClassForClassID(ClassID(GameObject), GameObject::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Component), Component::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Transform), Transform::StaticClass());
    Transform::Enumerator::StaticClass();
    ScriptableObject::StaticClass();
    AttributeHelperEngine::StaticClass();
    RequireComponent::StaticClass();
    DisallowMultipleComponent::StaticClass();
    ExecuteInEditMode::StaticClass();
    SerializeField::StaticClass();
    SerializePrivateVariables::StaticClass();
    HideInInspector::StaticClass();
    ImageEffectOpaque::StaticClass();
    ImageEffectTransformsToLDR::StaticClass();
    Serialization::FormerlySerializedAsAttribute::StaticClass();
}
} // namespace KestoEngine
