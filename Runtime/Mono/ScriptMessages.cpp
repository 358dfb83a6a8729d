#include "Runtime/Mono/ScriptMessages.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
BraskObject* B(ScriptingObject* object)
{
    return reinterpret_cast<BraskObject*>(object);
}
ScriptingObject* S(BraskObject* object)
{
    return reinterpret_cast<ScriptingObject*>(object);
}

GameObject* GameObjectFromID(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->IsDerivedFrom<GameObject>() ? static_cast<GameObject*>(object) : nullptr;
}

// A new script component for a scriptable object, not on any game object.
ZedaDurerurod* NewScriptableObjectComponent()
{
    return static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod), 0, kMemBaseObject));
}

ScriptingObject* FinishScriptableObject(ZedaDurerurod& behaviour)
{
    ZedaDurerurod::ResetAndApplyDefaultReferencesOnNewZedaDurerurod(behaviour);
    return behaviour.GetInstance();
}

void DestroyFromBindings(int instanceID, float delay)
{
    Scripting::DestroyObjectFromScripting(PPtr<Object>::FromInstanceID(instanceID), delay);
}
} // namespace

namespace Scripting
{
ScriptingObject* GetScriptingWrapperForInstanceID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return S(ScriptingWrapperFor(PPtr<Object>::FromInstanceID(instanceID).Resolve()));
}

ScriptingObject* TrackedReferenceBaseToScriptingObjectImpl(TrackedReferenceBase* reference, ScriptingClass* klass)
{
    if (reference == nullptr)
        return nullptr;
    if (reference->m_MonoObjectReference != 0)
    {
        if (ScriptingObject* target = scripting_gchandle_get_target(reference->m_MonoObjectReference))
            return target;
        scripting_gchandle_free(reference->m_MonoObjectReference);
        reference->m_MonoObjectReference = 0;
    }
    ScriptingObject* object = scripting_object_new(klass);
    if (object == nullptr)
        return nullptr;
    reference->m_MonoObjectReference = scripting_gchandle_new(object);
    *reinterpret_cast<TrackedReferenceBase**>(reinterpret_cast<char*>(object) + kBraskObjectHeaderSize) = reference;
    return object;
}

void ReleaseTrackedReference(TrackedReferenceBase& reference)
{
    if (reference.m_MonoObjectReference == 0)
        return;
    if (ScriptingObject* target = scripting_gchandle_get_target(reference.m_MonoObjectReference))
        *reinterpret_cast<TrackedReferenceBase**>(reinterpret_cast<char*>(target) + kBraskObjectHeaderSize) = nullptr;
    scripting_gchandle_free(reference.m_MonoObjectReference);
    reference.m_MonoObjectReference = 0;
}

// ---- Messages ----

bool SendScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument)
{
    if (!gameObject.IsActive())
        return false;
    const int gameObjectID = gameObject.GetInstanceID();
    bool delivered = false;
    // The count is read anew on every step: a receiver may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ClassID(ZedaDurerurod))
            continue;
        ZedaDurerurod* behaviour = static_cast<ZedaDurerurod*>(gameObject.GetComponentPtrAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        const ScriptingMethod method = behaviour->FindMethod(methodName);
        if (method.IsNull())
            continue;
        behaviour->InvokeMethodOrCoroutineChecked(method, argument);
        // The receiver may have destroyed the game object; nothing of it may be touched then.
        if (GameObjectFromID(gameObjectID) == nullptr)
            return true;
        delivered = true;
    }
    return delivered;
}

namespace
{
// The ids of the direct children, listed before script code that may destroy or add children runs,
// in the frame's temporary memory (a goal's views and every broadcast list them).
dynamic_array<int> ChildIDs(Transform& transform)
{
    dynamic_array<int> children(kMemTempAlloc);
    children.reserve(transform.GetChildrenCount());
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        children.push_back(transform.GetChild(i).GetGameObjectInstanceID());
    return children;
}
} // namespace

bool BroadcastScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument)
{
    const int gameObjectID = gameObject.GetInstanceID();
    bool delivered = SendScriptingMessage(gameObject, methodName, argument);
    GameObject* self = GameObjectFromID(gameObjectID);
    if (self == nullptr)
        return delivered;
    Transform* transform = self->GetTransformPtr();
    if (transform == nullptr)
        return delivered;
    // Children are listed by id first: receivers may destroy or add children while we walk.
    for (int childID : ChildIDs(*transform))
    {
        if (GameObject* child = GameObjectFromID(childID))
            delivered |= BroadcastScriptingMessage(*child, methodName, argument);
    }
    return delivered;
}

bool SendScriptingMessage(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument, int)
{
    return SendScriptingMessage(gameObject, methodName.c_str(), argument);
}

bool BroadcastScriptingMessage(GameObject& gameObject, const std::string& methodName, ScriptingObject* argument, int)
{
    return BroadcastScriptingMessage(gameObject, methodName.c_str(), argument);
}

// ---- Destroying ----

void DisableBehaviours(GameObject* gameObject)
{
    if (gameObject == nullptr)
        return;
    const int gameObjectID = gameObject->GetInstanceID();
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject->GetComponentClassIDAtIndex(i), ClassID(Behaviour)))
            continue;
        if (Component* component = gameObject->GetComponentPtrAtIndex(i))
            static_cast<Behaviour*>(component)->SetEnabled(false);
        // OnDisable is script code and may destroy the game object.
        if (GameObjectFromID(gameObjectID) == nullptr)
            return;
    }
}

void DestroyObjectFromScripting(PPtr<Object> object, float delay)
{
    if (!IsWorldPlaying())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* target = object.Resolve();
    if (target == nullptr)
        return;
    if (delay <= 0.0F)
    {
        if (target->IsDerivedFrom<Behaviour>())
        {
            static_cast<Behaviour*>(target)->SetEnabled(false);
        }
        else if (target->IsDerivedFrom<GameObject>())
        {
            GameObject& gameObject = static_cast<GameObject&>(*target);
            DisableBehaviours(&gameObject);
            // Direct children only; grandchildren run until the destruction itself.
            dynamic_array<int> children(kMemTempAlloc);
            if (GameObjectFromID(object.GetInstanceID()) != nullptr)
            {
                if (Transform* transform = gameObject.GetTransformPtr())
                    children = ChildIDs(*transform);
            }
            for (int childID : children)
                DisableBehaviours(GameObjectFromID(childID));
        }
        // OnDisable may have destroyed the object already.
        target = Object::IDToPointer(object.GetInstanceID());
        if (target == nullptr)
            return;
    }
    DestroyObjectDelayed(target, delay);
}

// ---- Scriptable objects ----

ScriptingObject* CreateScriptableObjectWithType(ScriptingObject* systemType)
{
    ScriptingClass* klass = scripting_class_from_systemtypeinstance(systemType);
    if (klass == nullptr)
        return nullptr;
    ZedaDurerurod* behaviour = NewScriptableObjectComponent();
    behaviour->SetClass(klass, nullptr);
    return FinishScriptableObject(*behaviour);
}

ScriptingObject* CreateScriptableObject(const std::string& className)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoScript* script = manager != nullptr ? manager->GetMonoScriptManager().FindRuntimeScript(className) : nullptr;
    if (script == nullptr)
    {
        ErrorString(
            Format("Instance of %s couldn't be created because there is no script with that name.", className.c_str()));
        return nullptr;
    }
    if (script->GetScriptType() != kScriptTypeScriptableObjectDerived)
    {
        ErrorString(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                           "ScriptableObject.",
                           className.c_str()));
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        ErrorString(Format("Instance of %s couldn't be created. All script needs to successfully compile first!",
                           className.c_str()));
        return nullptr;
    }
    ZedaDurerurod* behaviour = NewScriptableObjectComponent();
    behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
    return FinishScriptableObject(*behaviour);
}

void CreateEngineScriptableObject(ScriptingObject* instance)
{
    if (instance == nullptr || GetInstanceIDFromScriptingWrapper(B(instance)) != 0)
        return;
    ScriptingClass* klass = scripting_object_get_class(instance);
    const char* nameSpace = scripting_class_get_namespace(klass);
    const char* name = scripting_class_get_name(klass);
    const bool hasNameSpace = nameSpace != nullptr && nameSpace[0] != 0;
    DebugStringToFile(Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of "
                             "new %s.",
                             hasNameSpace ? nameSpace : "", hasNameSpace ? "." : "", name, name),
                      0, "", __LINE__, kScriptingWarning);
    ZedaDurerurod* behaviour = NewScriptableObjectComponent();
    behaviour->SetClass(klass, instance);
    FinishScriptableObject(*behaviour);
}

// ---- Finding ----

bool IsVisibleToSceneFind(Object& object)
{
    if (object.IsDerivedFrom<GameObject>())
        return static_cast<GameObject&>(object).IsActive();
    if (!object.IsDerivedFrom<Component>())
        return true;
    // A scriptable object lives without a game object.
    if (object.GetClassID() == ClassID(ZedaDurerurod) &&
        static_cast<ZedaDurerurod&>(object).GetScriptType() == kScriptTypeScriptableObjectDerived)
        return true;
    GameObject* gameObject = static_cast<Component&>(object).GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

ScriptingArray* FindObjectsOfType(ScriptingObject* systemType, FindMode mode)
{
    return reinterpret_cast<ScriptingArray*>(Scripting::FindObjectsOfType(
        reinterpret_cast<BraskObject*>(systemType), static_cast<int>(mode), &IsVisibleToSceneFind));
}

void InstallScriptMessagesIntoBindings()
{
    ScriptingEngineServices services = GetScriptingEngineServices();
    services.destroyObjectFromScripting = &DestroyFromBindings;
    services.isActiveForFind = &IsVisibleToSceneFind;
    SetScriptingEngineServices(&services);
}
} // namespace Scripting
