#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/ScriptableObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace KestoEngine
{
void RegisterGameObjectScriptingClasses()
{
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
    Serialization::FormerlySerializedAsAttribute::StaticClass();
}
} // namespace KestoEngine
