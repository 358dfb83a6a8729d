// Native bodies of KestoEngine.GameObject and KestoEngine.Component: unwrap the handle, convert the
// strings, call the engine and wrap the engine objects that come back.
#include "scripting-api/gameobjects/GameObjectBindings.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IDMapRemovals.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformPath.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
ScriptingObject* AsScripting(BraskObject* o)
{
    return reinterpret_cast<ScriptingObject*>(o);
}
BraskObject* AsBrask(ScriptingObject* o)
{
    return reinterpret_cast<BraskObject*>(o);
}
BraskArray* AsBrask(ScriptingArray* a)
{
    return reinterpret_cast<BraskArray*>(a);
}

GameObject& GameObjectOf(BraskObject* self)
{
    return ReadOnlyScriptingObjectOfType<GameObject>(self).GetReference();
}

// The game object of a component handle; a component that is not attached raises.
GameObject& AttachedGameObjectOf(BraskObject* self)
{
    Component& component = ReadOnlyScriptingObjectOfType<Component>(self).GetReference();
    GameObject* go = component.GetGameObjectPtr();
    if (go == nullptr)
        Scripting::RaiseMonoException("The component is not attached to any game object!");
    return *go;
}

BraskObject* Wrap(Object* object)
{
    return Scripting::ScriptingWrapperFor(object);
}
BraskObject* FirstDerived(GameObject& go, int classID)
{
    return Wrap(go.QueryComponentImplementation(classID));
}
BraskObject* FirstExact(GameObject& go, int classID)
{
    return Wrap(go.QueryComponentExactTypeImplementation(classID));
}
} // namespace

// ---- GameObject ----

void GameObject_CUSTOM_Internal_CreateGameObject(BraskObject* mono, BraskString* name)
{
    if (mono == nullptr)
        Scripting::RaiseNullExceptionObject(mono);
    // A handle that already stands for an engine object keeps it: rebinding it would leave that
    // object pointing at a handle that names another one.
    if (Scripting::GetInstanceIDFromScriptingWrapper(mono) != 0)
        Scripting::RaiseMonoException("The GameObject is already connected to an engine object.");
    ICallString text(name);
    const std::string utf8 = text.AsUTF8();
    GameObject* go = MonoCreateGameObject(text.IsNull() ? nullptr : utf8.c_str());
    Scripting::ConnectScriptingWrapperToObject(mono, go);
}

BraskObject* GameObject_CUSTOM_GetComponent(BraskObject* self, BraskObject* type)
{
    return AsBrask(ScriptingGetComponentOfType(GameObjectOf(self), AsScripting(type), true));
}

// The component lists' change count beside the id map's removal count: either moves when a query
// could find another component.
uint64_t GameObject_CUSTOM_GetComponentListsStamp()
{
    return (static_cast<uint64_t>(GameObject::GetComponentListChangeCount()) << 32) | GetIDMapRemovalCount();
}

BraskObject* GameObject_CUSTOM_GetComponentByName(BraskObject* self, BraskString* type)
{
    GameObject& go = GameObjectOf(self);
    return AsBrask(GetScriptingWrapperOfComponentOfGameObject(go, ICallString(type).AsUTF8()));
}

BraskObject* GameObject_CUSTOM_AddComponent(BraskObject* self, BraskString* className)
{
    GameObject& go = GameObjectOf(self);
    const StackUTF8 name{ICallString(className)};
    return MonoAddComponent(go, name.CStr());
}

BraskObject* GameObject_CUSTOM_Internal_AddComponentWithType(BraskObject* self, BraskObject* componentType)
{
    return MonoAddComponentWithType(GameObjectOf(self), componentType);
}

BraskArray* GameObject_CUSTOM_GetComponentsInternal(BraskObject* self, BraskObject* type, bool isGenericTypeArray,
                                                    bool recursive, bool includeInactive, bool reverse)
{
    return AsBrask(ScriptingGetComponentsOfType(GameObjectOf(self), AsScripting(type), isGenericTypeArray, recursive,
                                                includeInactive, reverse));
}

void GameObject_CUSTOM_GetComponentsForListInternal(BraskObject* self, BraskObject* searchType,
                                                    BraskObject* listElementType, bool recursive, bool includeInactive,
                                                    bool reverse, BraskObject* resultList)
{
    ScriptingGetComponentsOfType(GameObjectOf(self), AsScripting(searchType), AsScripting(listElementType), recursive,
                                 includeInactive, reverse, AsScripting(resultList));
}

BraskObject* GameObject_Get_Custom_PropTransform(BraskObject* self)
{
    return Wrap(GameObjectOf(self).QueryComponentTransform());
}
BraskObject* GameObject_Get_Custom_PropLight(BraskObject* self)
{
    return FirstExact(GameObjectOf(self), ClassID(Light));
}
BraskObject* GameObject_Get_Custom_PropRenderer(BraskObject* self)
{
    return FirstDerived(GameObjectOf(self), ClassID(Renderer));
}
BraskObject* GameObject_Get_Custom_PropCollider(BraskObject* self)
{
    return FirstDerived(GameObjectOf(self), ClassID(Collider));
}
BraskObject* GameObject_Get_Custom_PropParticleSystem(BraskObject* self)
{
    return FirstDerived(GameObjectOf(self), ClassID(ParticleSystem));
}
int32_t GameObject_Get_Custom_PropLayer(BraskObject* self)
{
    return static_cast<int32_t>(GameObjectOf(self).GetLayer());
}
void GameObject_Set_Custom_PropLayer(BraskObject* self, int32_t value)
{
    GameObjectOf(self).SetLayer(value);
}
void GameObject_CUSTOM_SetActive(BraskObject* self, bool value)
{
    GameObjectOf(self).SetSelfActive(value);
}
bool GameObject_Get_Custom_PropActiveSelf(BraskObject* self)
{
    return GameObjectOf(self).IsSelfActive();
}
bool GameObject_Get_Custom_PropActiveInHierarchy(BraskObject* self)
{
    return GameObjectOf(self).IsActive();
}
void GameObject_Set_Custom_PropIsStatic(BraskObject* self, bool value)
{
    GameObjectOf(self).SetIsStaticDeprecated(value);
}

void GameObject_CUSTOM_SendMessage(BraskObject* self, BraskString* methodName, BraskObject* value, int32_t options)
{
    GameObject& go = GameObjectOf(self);
    Scripting::SendScriptingMessage(go, StackUTF8(methodName).CStr(), AsScripting(value));
}

BraskObject* GameObject_CUSTOM_Find(BraskString* name)
{
    Transform* found = FindActiveTransformWithPath(ICallString(name).AsUTF8().c_str());
    return found != nullptr ? Wrap(found->GetGameObjectPtr()) : nullptr;
}

// ---- Component ----

BraskObject* Component_CUSTOM_InternalGetTransform(BraskObject* self)
{
    return Wrap(AttachedGameObjectOf(self).QueryComponentTransform());
}

BraskObject* Component_CUSTOM_InternalGetGameObject(BraskObject* self)
{
    return Wrap(ReadOnlyScriptingObjectOfType<Component>(self).GetReference().GetGameObjectPtr());
}

BraskObject* Component_Get_Custom_PropRigidbody(BraskObject* self)
{
    return FirstDerived(AttachedGameObjectOf(self), ClassID(Rigidbody));
}
BraskObject* Component_Get_Custom_PropCamera(BraskObject* self)
{
    return FirstExact(AttachedGameObjectOf(self), ClassID(Camera));
}
BraskObject* Component_Get_Custom_PropLight(BraskObject* self)
{
    return FirstExact(AttachedGameObjectOf(self), ClassID(Light));
}
BraskObject* Component_Get_Custom_PropAnimation(BraskObject* self)
{
    return FirstExact(AttachedGameObjectOf(self), ClassID(Animation));
}
BraskObject* Component_Get_Custom_PropRenderer(BraskObject* self)
{
    return FirstDerived(AttachedGameObjectOf(self), ClassID(Renderer));
}
BraskObject* Component_Get_Custom_PropAudio(BraskObject* self)
{
    return FirstDerived(AttachedGameObjectOf(self), ClassID(AudioSource));
}
BraskObject* Component_Get_Custom_PropCollider(BraskObject* self)
{
    return FirstDerived(AttachedGameObjectOf(self), ClassID(Collider));
}

BraskObject* Component_CUSTOM_GetComponent(BraskObject* self, BraskObject* type)
{
    return AsBrask(ScriptingGetComponentOfType(AttachedGameObjectOf(self), AsScripting(type), true));
}

BraskArray* Component_CUSTOM_GetComponentsWithCorrectReturnType(BraskObject* self, BraskObject* type)
{
    return AsBrask(
        ScriptingGetComponentsOfType(AttachedGameObjectOf(self), AsScripting(type), true, false, true, false));
}

void Component_CUSTOM_GetComponentsForListInternal(BraskObject* self, BraskObject* searchType,
                                                   BraskObject* listElementType, bool recursive, bool includeInactive,
                                                   BraskObject* resultList)
{
    ScriptingGetComponentsOfType(AttachedGameObjectOf(self), AsScripting(searchType), AsScripting(listElementType),
                                 recursive, includeInactive, false, AsScripting(resultList));
}

void Component_CUSTOM_SendMessage(BraskObject* self, BraskString* methodName, BraskObject* value, int32_t options)
{
    GameObject& go = AttachedGameObjectOf(self);
    Scripting::SendScriptingMessage(go, StackUTF8(methodName).CStr(), AsScripting(value));
}

void Component_CUSTOM_BroadcastMessage(BraskObject* self, BraskString* methodName, BraskObject* parameter,
                                       int32_t options)
{
    GameObject& go = AttachedGameObjectOf(self);
    Scripting::BroadcastScriptingMessage(go, StackUTF8(methodName).CStr(), AsScripting(parameter));
}

void RegisterGameObjectInternalCalls()
{
    const struct
    {
        const char* name;
        const void* body;
    } calls[] = {
        {"KestoEngine.GameObject::Internal_CreateGameObject",
         (const void*)&GameObject_CUSTOM_Internal_CreateGameObject},
        {"KestoEngine.GameObject::GetComponent", (const void*)&GameObject_CUSTOM_GetComponent},
        {"KestoEngine.GameObject::GetComponentListsStamp", (const void*)&GameObject_CUSTOM_GetComponentListsStamp},
        {"KestoEngine.GameObject::GetComponentByName", (const void*)&GameObject_CUSTOM_GetComponentByName},
        {"KestoEngine.GameObject::AddComponent", (const void*)&GameObject_CUSTOM_AddComponent},
        {"KestoEngine.GameObject::Internal_AddComponentWithType",
         (const void*)&GameObject_CUSTOM_Internal_AddComponentWithType},
        {"KestoEngine.GameObject::GetComponentsInternal", (const void*)&GameObject_CUSTOM_GetComponentsInternal},
        {"KestoEngine.GameObject::GetComponentsForListInternal",
         (const void*)&GameObject_CUSTOM_GetComponentsForListInternal},
        {"KestoEngine.GameObject::get_transform", (const void*)&GameObject_Get_Custom_PropTransform},
        {"KestoEngine.GameObject::get_light", (const void*)&GameObject_Get_Custom_PropLight},
        {"KestoEngine.GameObject::get_renderer", (const void*)&GameObject_Get_Custom_PropRenderer},
        {"KestoEngine.GameObject::get_collider", (const void*)&GameObject_Get_Custom_PropCollider},
        {"KestoEngine.GameObject::get_particleSystem", (const void*)&GameObject_Get_Custom_PropParticleSystem},
        {"KestoEngine.GameObject::get_layer", (const void*)&GameObject_Get_Custom_PropLayer},
        {"KestoEngine.GameObject::set_layer", (const void*)&GameObject_Set_Custom_PropLayer},
        {"KestoEngine.GameObject::SetActive", (const void*)&GameObject_CUSTOM_SetActive},
        {"KestoEngine.GameObject::get_activeSelf", (const void*)&GameObject_Get_Custom_PropActiveSelf},
        {"KestoEngine.GameObject::get_activeInHierarchy", (const void*)&GameObject_Get_Custom_PropActiveInHierarchy},
        {"KestoEngine.GameObject::set_isStatic", (const void*)&GameObject_Set_Custom_PropIsStatic},
        {"KestoEngine.GameObject::SendMessage", (const void*)&GameObject_CUSTOM_SendMessage},
        {"KestoEngine.GameObject::Find", (const void*)&GameObject_CUSTOM_Find},
        {"KestoEngine.Component::InternalGetTransform", (const void*)&Component_CUSTOM_InternalGetTransform},
        {"KestoEngine.Component::InternalGetGameObject", (const void*)&Component_CUSTOM_InternalGetGameObject},
        {"KestoEngine.Component::get_rigidbody", (const void*)&Component_Get_Custom_PropRigidbody},
        {"KestoEngine.Component::get_camera", (const void*)&Component_Get_Custom_PropCamera},
        {"KestoEngine.Component::get_light", (const void*)&Component_Get_Custom_PropLight},
        {"KestoEngine.Component::get_animation", (const void*)&Component_Get_Custom_PropAnimation},
        {"KestoEngine.Component::get_renderer", (const void*)&Component_Get_Custom_PropRenderer},
        {"KestoEngine.Component::get_audio", (const void*)&Component_Get_Custom_PropAudio},
        {"KestoEngine.Component::get_collider", (const void*)&Component_Get_Custom_PropCollider},
        {"KestoEngine.Component::GetComponent", (const void*)&Component_CUSTOM_GetComponent},
        {"KestoEngine.Component::GetComponentsWithCorrectReturnType",
         (const void*)&Component_CUSTOM_GetComponentsWithCorrectReturnType},
        {"KestoEngine.Component::GetComponentsForListInternal",
         (const void*)&Component_CUSTOM_GetComponentsForListInternal},
        {"KestoEngine.Component::SendMessage", (const void*)&Component_CUSTOM_SendMessage},
        {"KestoEngine.Component::BroadcastMessage", (const void*)&Component_CUSTOM_BroadcastMessage},
    };
    for (const auto& call : calls)
        mono_add_internal_call(call.name, call.body);
}

void RegisterGameObjectFamilyInternalCalls()
{
    RegisterGameObjectInternalCalls();
    RegisterTransformInternalCalls();
    RegisterScriptableObjectInternalCalls();
}
