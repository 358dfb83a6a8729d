// Script side of KestoEngine.Component and KestoEngine.GameObject: members with a body in script
// code, the internal-call slots of the others, and the two registration blocks.
#include "scripting-api/gameobjects/GameObject.h"

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/Transform.h"

BRASK_ENUM_REGISTER(KestoEngine::SendMessageOptions)
{
    c.Name("KestoEngine", "SendMessageOptions", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
System::Type* TypeOfClass(BraskClass* klass)
{
    return klass != nullptr
               ? static_cast<System::Type*>(brask_type_get_object(brask_domain_get(), brask_class_get_type(klass)))
               : nullptr;
}

namespace
{
using brask::String;
using System::Type;
using Handle = brask::Object*;

// ---- Component ----
ICallSlot<Handle (*)(Handle)> s_ComponentGetTransform{nullptr, "KestoEngine.Component::InternalGetTransform()"};
ICallSlot<Handle (*)(Handle)> s_ComponentGetGameObject{nullptr, "KestoEngine.Component::InternalGetGameObject()"};
ICallSlot<Handle (*)(Handle)> s_ComponentRigidbody{nullptr, "KestoEngine.Component::get_rigidbody()"};
ICallSlot<Handle (*)(Handle)> s_ComponentCamera{nullptr, "KestoEngine.Component::get_camera()"};
ICallSlot<Handle (*)(Handle)> s_ComponentLight{nullptr, "KestoEngine.Component::get_light()"};
ICallSlot<Handle (*)(Handle)> s_ComponentAnimation{nullptr, "KestoEngine.Component::get_animation()"};
ICallSlot<Handle (*)(Handle)> s_ComponentRenderer{nullptr, "KestoEngine.Component::get_renderer()"};
ICallSlot<Handle (*)(Handle)> s_ComponentAudio{nullptr, "KestoEngine.Component::get_audio()"};
ICallSlot<Handle (*)(Handle)> s_ComponentCollider{nullptr, "KestoEngine.Component::get_collider()"};
ICallSlot<Handle (*)(Handle, Handle)> s_ComponentGetComponent{nullptr,
                                                              "KestoEngine.Component::GetComponent(System.Type)"};
ICallSlot<BraskArray* (*)(Handle, Handle)> s_ComponentGetComponents{
    nullptr, "KestoEngine.Component::GetComponentsWithCorrectReturnType(System.Type)"};
ICallSlot<void (*)(Handle, Handle, Handle, bool, bool, Handle)> s_ComponentGetComponentsForList{
    nullptr, "KestoEngine.Component::GetComponentsForListInternal(System.Type,System.Type,bool,bool,object)"};
ICallSlot<void (*)(Handle, String*, Handle, int32_t)> s_ComponentSendMessage{
    nullptr, "KestoEngine.Component::SendMessage(string,object,KestoEngine.SendMessageOptions)"};
ICallSlot<void (*)(Handle, String*, Handle, int32_t)> s_ComponentBroadcastMessage{
    nullptr, "KestoEngine.Component::BroadcastMessage(string,object,KestoEngine.SendMessageOptions)"};

// ---- GameObject ----
ICallSlot<void (*)(Handle, String*)> s_CreateGameObject{
    nullptr, "KestoEngine.GameObject::Internal_CreateGameObject(KestoEngine.GameObject,string)"};
ICallSlot<Handle (*)(Handle, Handle)> s_GetComponent{nullptr, "KestoEngine.GameObject::GetComponent(System.Type)"};
ICallSlot<Handle (*)(Handle, String*)> s_GetComponentByName{nullptr,
                                                            "KestoEngine.GameObject::GetComponentByName(string)"};
ICallSlot<Handle (*)(Handle, String*)> s_AddComponent{nullptr, "KestoEngine.GameObject::AddComponent(string)"};
ICallSlot<Handle (*)(Handle, Handle)> s_AddComponentWithType{
    nullptr, "KestoEngine.GameObject::Internal_AddComponentWithType(System.Type)"};
ICallSlot<BraskArray* (*)(Handle, Handle, bool, bool, bool, bool)> s_GetComponentsInternal{
    nullptr, "KestoEngine.GameObject::GetComponentsInternal(System.Type,bool,bool,bool,bool)"};
ICallSlot<void (*)(Handle, Handle, Handle, bool, bool, bool, Handle)> s_GetComponentsForList{
    nullptr, "KestoEngine.GameObject::GetComponentsForListInternal(System.Type,System.Type,bool,bool,bool,object)"};
ICallSlot<Handle (*)(Handle)> s_GetTransform{nullptr, "KestoEngine.GameObject::get_transform()"};
ICallSlot<Handle (*)(Handle)> s_GetLight{nullptr, "KestoEngine.GameObject::get_light()"};
ICallSlot<Handle (*)(Handle)> s_GetRenderer{nullptr, "KestoEngine.GameObject::get_renderer()"};
ICallSlot<Handle (*)(Handle)> s_GetCollider{nullptr, "KestoEngine.GameObject::get_collider()"};
ICallSlot<Handle (*)(Handle)> s_GetParticleSystem{nullptr, "KestoEngine.GameObject::get_particleSystem()"};
ICallSlot<int32_t (*)(Handle)> s_GetLayer{nullptr, "KestoEngine.GameObject::get_layer()"};
ICallSlot<void (*)(Handle, int32_t)> s_SetLayer{nullptr, "KestoEngine.GameObject::set_layer(int)"};
ICallSlot<bool (*)(Handle)> s_GetActiveSelf{nullptr, "KestoEngine.GameObject::get_activeSelf()"};
ICallSlot<bool (*)(Handle)> s_GetActiveInHierarchy{nullptr, "KestoEngine.GameObject::get_activeInHierarchy()"};
ICallSlot<void (*)(Handle, bool)> s_SetActive{nullptr, "KestoEngine.GameObject::SetActive(bool)"};
ICallSlot<void (*)(Handle, bool)> s_SetIsStatic{nullptr, "KestoEngine.GameObject::set_isStatic(bool)"};
ICallSlot<void (*)(Handle, String*, Handle, int32_t)> s_SendMessage{
    nullptr, "KestoEngine.GameObject::SendMessage(string,object,KestoEngine.SendMessageOptions)"};
ICallSlot<Handle (*)(String*)> s_Find{nullptr, "KestoEngine.GameObject::Find(string)"};
ICallSlot<uint64_t (*)()> s_GetComponentListsStamp{nullptr, "KestoEngine.GameObject::GetComponentListsStamp()"};

template <class T> T* As(Handle h)
{
    return static_cast<T*>(h);
}
} // namespace

// ---- Component ----

Transform* Component::InternalGetTransform()
{
    return As<Transform>(s_ComponentGetTransform.Get()(this));
}
GameObject* Component::InternalGetGameObject()
{
    return As<GameObject>(s_ComponentGetGameObject.Get()(this));
}
Component* Component::get_rigidbody()
{
    return As<Component>(s_ComponentRigidbody.Get()(this));
}
Component* Component::get_camera()
{
    return As<Component>(s_ComponentCamera.Get()(this));
}
Component* Component::get_light()
{
    return As<Component>(s_ComponentLight.Get()(this));
}
Component* Component::get_animation()
{
    return As<Component>(s_ComponentAnimation.Get()(this));
}
Component* Component::get_renderer()
{
    return As<Component>(s_ComponentRenderer.Get()(this));
}
Component* Component::get_audio()
{
    return As<Component>(s_ComponentAudio.Get()(this));
}
Component* Component::get_collider()
{
    return As<Component>(s_ComponentCollider.Get()(this));
}
Component* Component::GetComponent(Type* type)
{
    return As<Component>(s_ComponentGetComponent.Get()(this, type));
}

Component* Component::GetComponentInChildren(Type* t)
{
    // An unattached component has no game object to search from.
    return brask::Ref<GameObject>(get_gameObject())->GetComponentInChildren(t);
}

void Component::GetComponents(Type* type, ComponentList* results)
{
    GetComponentsForListInternal(type, TypeOf<Component>(), false, true, results);
}

brask::Array<brask::Ref<Component>>* Component::GetComponentsWithCorrectReturnType(Type* type)
{
    return reinterpret_cast<brask::Array<brask::Ref<Component>>*>(s_ComponentGetComponents.Get()(this, type));
}

void Component::GetComponentsForListInternal(Type* searchType, Type* listElementType, bool recursive,
                                             bool includeInactive, brask::Object* resultList)
{
    s_ComponentGetComponentsForList.Get()(this, searchType, listElementType, recursive, includeInactive, resultList);
}

void Component::SendMessage(String* methodName, brask::Object* value, SendMessageOptions options)
{
    s_ComponentSendMessage.Get()(this, methodName, value, static_cast<int32_t>(options));
}

void Component::BroadcastMessage(String* methodName, brask::Object* parameter, SendMessageOptions options)
{
    s_ComponentBroadcastMessage.Get()(this, methodName, parameter, static_cast<int32_t>(options));
}

void Component::Register(brask::ClassBuilder<Component>& c)
{
    using Self = Component;
    c.Name("KestoEngine", "Component", brask::kEngineImage)
        .Method("get_transform", &Self::TransformAsComponent)
        .Method("InternalGetTransform", &Self::InternalTransformAsComponent)
        .Method("get_gameObject", &Self::GameObjectAsObject)
        .Method("InternalGetGameObject", &Self::InternalGameObjectAsObject)
        .Method("get_rigidbody", &Self::get_rigidbody)
        .Method("get_camera", &Self::get_camera)
        .Method("get_light", &Self::get_light)
        .Method("get_animation", &Self::get_animation)
        .Method("get_renderer", &Self::get_renderer)
        .Method("get_audio", &Self::get_audio)
        .Method("get_collider", &Self::get_collider)
        .Method("GetComponent", static_cast<Component* (Self::*)(Type*)>(&Self::GetComponent))
        .GenericDefinition("GetComponent", 0)
        .Method("GetComponentInChildren", static_cast<Component* (Self::*)(Type*)>(&Self::GetComponentInChildren))
        .GenericDefinition("GetComponentInChildren", 0)
        .GenericDefinition("GetComponentsInChildren", 0)
        .GenericDefinition("GetComponentsInChildren", 1)
        .Method("GetComponents", &Self::GetComponents)
        .Method("GetComponentsWithCorrectReturnType", &Self::GetComponentsWithCorrectReturnType)
        .Method("GetComponentsForListInternal", &Self::GetComponentsForListInternal)
        .Method("SendMessage", brask::Overload<void(String*, brask::Object*, SendMessageOptions)>(&Self::SendMessage))
        .Method("SendMessage", brask::Overload<void(String*)>(&Self::SendMessage))
        .Method("SendMessage", brask::Overload<void(String*, SendMessageOptions)>(&Self::SendMessage))
        .Method("BroadcastMessage",
                brask::Overload<void(String*, brask::Object*, SendMessageOptions)>(&Self::BroadcastMessage))
        .Method("BroadcastMessage", brask::Overload<void(String*, SendMessageOptions)>(&Self::BroadcastMessage));
}

// ---- GameObject ----

GameObject* GameObject::New(String* name)
{
    GameObject* go = brask::NewObject<GameObject>();
    go->Ctor(name);
    return go;
}

void GameObject::Ctor(String* name, brask::Array<brask::Ref<Type>>* components)
{
    Internal_CreateGameObject(this, name);
    // The game object exists from here on, also when the array is missing.
    if (components == nullptr)
        brask::RaiseNullReference();
    for (brask::Ref<Type>& type : *components)
        Internal_AddComponentWithType(type);
}

void GameObject::Internal_CreateGameObject(GameObject* mono, String* name)
{
    s_CreateGameObject.Get()(mono, name);
}

Component* GameObject::AddComponent(String* className)
{
    return As<Component>(s_AddComponent.Get()(this, className));
}
Component* GameObject::Internal_AddComponentWithType(Type* componentType)
{
    return As<Component>(s_AddComponentWithType.Get()(this, componentType));
}
Component* GameObject::GetComponent(Type* type)
{
    return As<Component>(s_GetComponent.Get()(this, type));
}
Component* GameObject::GetComponentByName(String* type)
{
    return As<Component>(s_GetComponentByName.Get()(this, type));
}

Component* GameObject::GetComponentInChildren(Type* type)
{
    // Depth first, the node before its children. An inactive game object contributes nothing of
    // its own; its children are inactive in the hierarchy too.
    if (get_activeInHierarchy())
    {
        Component* found = GetComponent(type);
        if (brask::IsAlive(found))
            return found;
    }
    Transform* transform = get_transform();
    if (!brask::IsAlive(transform))
        return nullptr;
    // By index, as the transform's enumerator walks them, without making one per search.
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        Component* found =
            brask::Ref<GameObject>(brask::Ref<Transform>(child)->get_gameObject())->GetComponentInChildren(type);
        if (brask::IsAlive(found))
            return found;
    }
    return nullptr;
}

brask::ArrayBase* GameObject::GetComponentsInternal(Type* type, bool isGenericTypeArray, bool recursive,
                                                    bool includeInactive, bool reverse)
{
    return s_GetComponentsInternal.Get()(this, type, isGenericTypeArray, recursive, includeInactive, reverse);
}

void GameObject::GetComponentsForListInternal(Type* searchType, Type* listElementType, bool recursive,
                                              bool includeInactive, bool reverse, brask::Object* resultList)
{
    s_GetComponentsForList.Get()(this, searchType, listElementType, recursive, includeInactive, reverse, resultList);
}

Transform* GameObject::get_transform()
{
    return As<Transform>(s_GetTransform.Get()(this));
}
Component* GameObject::get_light()
{
    return As<Component>(s_GetLight.Get()(this));
}
Component* GameObject::get_renderer()
{
    return As<Component>(s_GetRenderer.Get()(this));
}
Component* GameObject::get_collider()
{
    return As<Component>(s_GetCollider.Get()(this));
}
Component* GameObject::get_particleSystem()
{
    return As<Component>(s_GetParticleSystem.Get()(this));
}
int32_t GameObject::get_layer()
{
    return s_GetLayer.Get()(this);
}
void GameObject::set_layer(int32_t value)
{
    s_SetLayer.Get()(this, value);
}
bool GameObject::get_activeSelf()
{
    return s_GetActiveSelf.Get()(this);
}
bool GameObject::get_activeInHierarchy()
{
    return s_GetActiveInHierarchy.Get()(this);
}
void GameObject::SetActive(bool value)
{
    s_SetActive.Get()(this, value);
}
void GameObject::set_isStatic(bool value)
{
    s_SetIsStatic.Get()(this, value);
}

void GameObject::SendMessage(String* methodName, brask::Object* value, SendMessageOptions options)
{
    s_SendMessage.Get()(this, methodName, value, static_cast<int32_t>(options));
}

GameObject* GameObject::Find(String* name)
{
    return As<GameObject>(s_Find.Get()(name));
}

uint64_t GameObject::GetComponentListsStamp()
{
    return s_GetComponentListsStamp.Get()();
}

void GameObject::Register(brask::ClassBuilder<GameObject>& c)
{
    using Self = GameObject;
    c.Name("KestoEngine", "GameObject", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Constructor(brask::Overload<void(String*)>(&Self::Ctor))
        .Constructor(brask::Overload<void()>(&Self::Ctor))
        .Constructor(brask::Overload<void(String*, brask::Array<brask::Ref<Type>>*)>(&Self::Ctor))
        .Method("Internal_CreateGameObject", &Self::Internal_CreateGameObject)
        .Method("AddComponent", static_cast<Component* (Self::*)(Type*)>(&Self::AddComponent))
        .Method("AddComponent", static_cast<Component* (Self::*)(String*)>(&Self::AddComponent))
        .GenericDefinition("AddComponent", 0)
        .Method("Internal_AddComponentWithType", &Self::Internal_AddComponentWithType)
        .Method("GetComponent", static_cast<Component* (Self::*)(Type*)>(&Self::GetComponent))
        .Method("GetComponent", static_cast<Component* (Self::*)(String*)>(&Self::GetComponent))
        .GenericDefinition("GetComponent", 0)
        .Method("GetComponentByName", &Self::GetComponentByName)
        .Method("GetComponentInChildren", static_cast<Component* (Self::*)(Type*)>(&Self::GetComponentInChildren))
        .GenericDefinition("GetComponentInChildren", 0)
        .GenericDefinition("GetComponents", 0)
        .GenericDefinition("GetComponentsInChildren", 1)
        .GenericDefinition("GetComponentsInParent", 2)
        .Method("GetComponentsInternal", &Self::GetComponentsInternal)
        .Method("GetComponentsForListInternal", &Self::GetComponentsForListInternal)
        .Method("get_transform", &Self::get_transform)
        .Method("get_light", &Self::get_light)
        .Method("get_renderer", &Self::get_renderer)
        .Method("get_collider", &Self::get_collider)
        .Method("get_particleSystem", &Self::get_particleSystem)
        .Method("get_layer", &Self::get_layer)
        .Method("set_layer", &Self::set_layer)
        .Method("get_activeSelf", &Self::get_activeSelf)
        .Method("get_activeInHierarchy", &Self::get_activeInHierarchy)
        .Method("SetActive", &Self::SetActive)
        .Method("set_isStatic", &Self::set_isStatic)
        .Method("get_gameObject", &Self::get_gameObject)
        .Method("SendMessage", brask::Overload<void(String*, brask::Object*, SendMessageOptions)>(&Self::SendMessage))
        .Method("SendMessage", brask::Overload<void(String*, SendMessageOptions)>(&Self::SendMessage))
        .Method("Find", &Self::Find);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterGameObjectClasses()
{
    brask::ClassOf<Component>();
    brask::ClassOf<GameObject>();
}
} // namespace KestoEngine
