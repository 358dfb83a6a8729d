#pragma once
// KestoEngine.GameObject: the script handle of a scene object. Created by name (the constructors
// make the engine object and connect this handle to it), activated and deactivated, carries a
// layer, holds components that scripts look up by type or by name, adds components, receives
// messages by method name, and can be found by path.
#include "scripting-api/gameobjects/Component.h"

namespace KestoEngine
{
class GameObject : public Object
{
    BRASK_CLASS(GameObject, Object)
public:
    // Script constructors: `new GameObject(name)`, `new GameObject()` and
    // `new GameObject(name, params Type[] components)`.
    void Ctor(brask::String* name) { Internal_CreateGameObject(this, name); }
    void Ctor() { Internal_CreateGameObject(this, nullptr); }
    void Ctor(brask::String* name, brask::Array<brask::Ref<System::Type>>* components);
    static GameObject* New(brask::String* name = nullptr);

    static void Internal_CreateGameObject(GameObject* mono, brask::String* name);

    Component* AddComponent(System::Type* componentType) { return Internal_AddComponentWithType(componentType); }
    Component* AddComponent(brask::String* className);
    Component* Internal_AddComponentWithType(System::Type* componentType);
    Component* GetComponent(System::Type* type);
    Component* GetComponent(brask::String* type) { return GetComponentByName(type); }
    Component* GetComponentByName(brask::String* type);
    Component* GetComponentInChildren(System::Type* type);
    brask::ArrayBase* GetComponentsInternal(System::Type* type, bool isGenericTypeArray, bool recursive,
                                            bool includeInactive, bool reverse);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                      bool includeInactive, bool reverse, brask::Object* resultList);

    Transform* get_transform();
    Component* get_light();
    Component* get_renderer();
    Component* get_collider();
    Component* get_particleSystem();
    int32_t get_layer();
    void set_layer(int32_t value);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    void SetActive(bool value);
    void set_isStatic(bool value);
    GameObject* get_gameObject() { return this; }

    void SendMessage(brask::String* methodName, brask::Object* value, SendMessageOptions options);
    void SendMessage(brask::String* methodName, SendMessageOptions options)
    {
        SendMessage(methodName, nullptr, options);
    }
    static GameObject* Find(brask::String* name);
    // Changes whenever a component is added to or removed from any game object, or an engine
    // object goes away: while it reads the same, a component query on the same live game object
    // finds what it found before, so per-frame code may keep the answer.
    static uint64_t GetComponentListsStamp();

    // Generic members: one instance per type argument.
    template <class T> T* GetComponent() { return static_cast<T*>(GetComponent(TypeOf<T>())); }
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(TypeOf<T>())); }
    template <class T> T* GetComponentInChildren() { return static_cast<T*>(GetComponentInChildren(TypeOf<T>())); }
    template <class T> brask::Array<brask::Ref<T>>* GetComponents()
    {
        return reinterpret_cast<brask::Array<brask::Ref<T>>*>(
            GetComponentsInternal(TypeOf<T>(), true, false, true, false));
    }
    template <class T> brask::Array<brask::Ref<T>>* GetComponentsInChildren(bool includeInactive)
    {
        return reinterpret_cast<brask::Array<brask::Ref<T>>*>(
            GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, false));
    }
    template <class T>
    void GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<brask::Ref<T>>* results)
    {
        GetComponentsForListInternal(TypeOf<T>(), TypeOf<T>(), true, includeInactive, true, results);
    }
};

template <class T> brask::Array<brask::Ref<T>>* Component::GetComponentsInChildren(bool includeInactive)
{
    return brask::Ref<GameObject>(get_gameObject())->template GetComponentsInChildren<T>(includeInactive);
}
} // namespace KestoEngine
