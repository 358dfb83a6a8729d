#pragma once
// KestoEngine.Component: the base of every script handle of a component. It reaches its owning
// game object and transform, looks up sibling components and sends messages through its game
// object. Members that need the game object raise KestoEngine.KestoException "The component is
// not attached to any game object!" on a component that has none.
#include "scripting-api/core/Object.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
class Component;

// How a message should treat a missing receiver. The value travels to the engine, which drops a
// message without receiver silently either way.
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

// The type object of a script class (typeof(T)); made once per class, so asking allocates nothing.
System::Type* TypeOfClass(BraskClass* klass);
template <class T> System::Type* TypeOf()
{
    return TypeOfClass(brask::ClassOf<T>());
}

using ComponentList = System::Collections::Generic::List<brask::Ref<Component>>;

class Component : public Object
{
    BRASK_CLASS(Component, Object)
public:
    Transform* get_transform() { return InternalGetTransform(); }
    GameObject* get_gameObject() { return InternalGetGameObject(); }
    Transform* InternalGetTransform();
    GameObject* InternalGetGameObject();
    // The registration's forms of the transform and game-object members. The runtime lays out a
    // class when it first names it, and Transform derives from Component: naming Transform (or
    // GameObject, which names Transform) while Component is being registered would lay Transform
    // out before its base is complete. So the runtime sees these members answer their bases.
    Component* TransformAsComponent() { return reinterpret_cast<Component*>(get_transform()); }
    Component* InternalTransformAsComponent() { return reinterpret_cast<Component*>(InternalGetTransform()); }
    Object* GameObjectAsObject() { return reinterpret_cast<Object*>(get_gameObject()); }
    Object* InternalGameObjectAsObject() { return reinterpret_cast<Object*>(InternalGetGameObject()); }

    Component* get_rigidbody();
    Component* get_camera();
    Component* get_light();
    Component* get_animation();
    Component* get_renderer();
    Component* get_audio();
    Component* get_collider();

    Component* GetComponent(System::Type* type);
    Component* GetComponentInChildren(System::Type* t);
    void GetComponents(System::Type* type, ComponentList* results);
    brask::Array<brask::Ref<Component>>* GetComponentsWithCorrectReturnType(System::Type* type);
    void GetComponentsForListInternal(System::Type* searchType, System::Type* listElementType, bool recursive,
                                      bool includeInactive, brask::Object* resultList);

    void SendMessage(brask::String* methodName, brask::Object* value, SendMessageOptions options);
    void SendMessage(brask::String* methodName)
    {
        SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver);
    }
    void SendMessage(brask::String* methodName, SendMessageOptions options)
    {
        SendMessage(methodName, nullptr, options);
    }
    void BroadcastMessage(brask::String* methodName, brask::Object* parameter, SendMessageOptions options);
    void BroadcastMessage(brask::String* methodName, SendMessageOptions options)
    {
        BroadcastMessage(methodName, nullptr, options);
    }

    // Generic members: one instance per type argument.
    template <class T> T* GetComponent() { return static_cast<T*>(GetComponent(TypeOf<T>())); }
    template <class T> T* GetComponentInChildren() { return static_cast<T*>(GetComponentInChildren(TypeOf<T>())); }
    template <class T> brask::Array<brask::Ref<T>>* GetComponentsInChildren()
    {
        return GetComponentsInChildren<T>(false);
    }
    template <class T> brask::Array<brask::Ref<T>>* GetComponentsInChildren(bool includeInactive);
};
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::SendMessageOptions)
