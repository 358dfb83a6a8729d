/*
 * Takes the UI messages that arrive on a component and passes them on in one of two ways. A
 * listener callback looks at the handler list kept for its message and, if there is one, calls
 * Invoke with the component's own object as first argument; Invoke packs the arguments and
 * InvokeHandlers calls the entries in turn. The forwarding component keeps one switch per message
 * and a target object, and sends the message there under the same name through Forward. The
 * Register functions publish fields and methods by name for lookup at run time.
 */
#include "zunda/UIEventListener.h"

#include "zunda/ZundaStrings.h"

namespace zunda
{
namespace
{
using GameObject = KestoEngine::GameObject;
using Vector2 = KestoEngine::Vector2;
using KeyCode = KestoEngine::KeyCode;

// A handler with a null target is still called, with null passed as its object; only a target that
// is there but no longer alive is skipped. An exception that leaves this call also leaves the loop
// in InvokeHandlers, so the handlers after it are not reached.
void CallLive(System::Delegate* entry, void** args)
{
    brask::Object* target = entry->m_target.Get();
    if (target != nullptr && !brask::IsAlive(target))
        return; // its object was destroyed
    brask::detail::InvokeOrThrow(entry->Method(), target, args);
}
} // namespace

void InvokeHandlers(System::MulticastDelegate* handlers, void** args)
{
    if (handlers == nullptr)
        return;
    brask::Array<brask::Ref<System::Delegate>>* list = handlers->delegates.Get();
    // A delegate without a list is itself the single handler. With a list only the entries are
    // called, so the combined delegate's own method and target play no part.
    if (list == nullptr)
    {
        CallLive(handlers, args);
        return;
    }
    // The list is immutable once combined: attaching during a call makes a new one.
    for (uintptr_t i = 0; i < list->Length(); ++i)
        CallLive(list->Data()[i].Get(), args);
}

void UIEventListener::VoidDelegate::Invoke(GameObject* go)
{
    void* args[] = {go};
    InvokeHandlers(this, args);
}
void UIEventListener::BoolDelegate::Invoke(GameObject* go, bool state)
{
    // An object goes in as its pointer, a value type as the address of the value: hence go but
    // &state. The address is that of this call's parameter, which lasts until InvokeHandlers
    // returns, and all handlers of the list get the same array.
    void* args[] = {go, &state};
    InvokeHandlers(this, args);
}
void UIEventListener::FloatDelegate::Invoke(GameObject* go, float delta)
{
    void* args[] = {go, &delta};
    InvokeHandlers(this, args);
}
void UIEventListener::VectorDelegate::Invoke(GameObject* go, Vector2 delta)
{
    void* args[] = {go, &delta};
    InvokeHandlers(this, args);
}
void UIEventListener::StringDelegate::Invoke(GameObject* go, brask::String* text)
{
    void* args[] = {go, text};
    InvokeHandlers(this, args);
}
void UIEventListener::ObjectDelegate::Invoke(GameObject* go, GameObject* draggedObject)
{
    void* args[] = {go, draggedObject};
    InvokeHandlers(this, args);
}
void UIEventListener::KeyCodeDelegate::Invoke(GameObject* go, KeyCode key)
{
    void* args[] = {go, &key};
    InvokeHandlers(this, args);
}

UIEventListener* UIEventListener::Get(GameObject* go)
{
    // Looking before adding gives repeated calls the same listener, so handlers attached earlier
    // stay in use. go is dereferenced at once and must not be null.
    UIEventListener* listener = go->GetComponent<UIEventListener>();
    if (listener == nullptr)
        listener = go->AddComponent<UIEventListener>();
    return listener;
}

void UIEventListener::OnSubmit()
{
    // A list to which nothing was attached is null, and Invoke is a member call, so the test has
    // to come first, here and in the callbacks below.
    if (onSubmit != nullptr)
        onSubmit->Invoke(get_gameObject());
}
void UIEventListener::OnClick()
{
    if (onClick != nullptr)
        onClick->Invoke(get_gameObject());
}
void UIEventListener::OnDoubleClick()
{
    if (onDoubleClick != nullptr)
        onDoubleClick->Invoke(get_gameObject());
}
void UIEventListener::OnHover(bool isOver)
{
    if (onHover != nullptr)
        onHover->Invoke(get_gameObject(), isOver);
}
void UIEventListener::OnPress(bool isPressed)
{
    if (onPress != nullptr)
        onPress->Invoke(get_gameObject(), isPressed);
}
void UIEventListener::OnSelect(bool selected)
{
    if (onSelect != nullptr)
        onSelect->Invoke(get_gameObject(), selected);
}
void UIEventListener::OnScroll(float delta)
{
    if (onScroll != nullptr)
        onScroll->Invoke(get_gameObject(), delta);
}
void UIEventListener::OnDrag(Vector2 delta)
{
    if (onDrag != nullptr)
        onDrag->Invoke(get_gameObject(), delta);
}
void UIEventListener::OnDrop(GameObject* go)
{
    // Two objects are involved: get_gameObject() is the one dropped on and comes first, go is the
    // one that was dragged.
    if (onDrop != nullptr)
        onDrop->Invoke(get_gameObject(), go);
}
void UIEventListener::OnInput(brask::String* text)
{
    if (onInput != nullptr)
        onInput->Invoke(get_gameObject(), text);
}
void UIEventListener::OnKey(KeyCode key)
{
    if (onKey != nullptr)
        onKey->Invoke(get_gameObject(), key);
}

// Sends only if the switch is on and the target is alive. The callers build argument before the
// call, so a value is boxed even when the switch is off. DontRequireReceiver lets a target without
// a method of that name go unreported.
void UIForwardEvents::Forward(bool flag, const char* message, brask::Object* argument)
{
    if (flag && brask::IsAlive(target.Get()))
        target->SendMessage(brask::String::New(message), argument,
                            KestoEngine::SendMessageOptions::DontRequireReceiver);
}

void UIForwardEvents::OnHover(bool isOver)
{
    // SendMessage takes an object, so bool, float and vector values are boxed; go and text are
    // objects already, and messages without a value pass null.
    Forward(onHover, "OnHover", Boxed(isOver));
}
void UIForwardEvents::OnPress(bool pressed)
{
    Forward(onPress, "OnPress", Boxed(pressed));
}
void UIForwardEvents::OnClick()
{
    Forward(onClick, "OnClick", nullptr);
}
void UIForwardEvents::OnDoubleClick()
{
    Forward(onDoubleClick, "OnDoubleClick", nullptr);
}
void UIForwardEvents::OnSelect(bool selected)
{
    Forward(onSelect, "OnSelect", Boxed(selected));
}
void UIForwardEvents::OnDrag(Vector2 delta)
{
    Forward(onDrag, "OnDrag", Boxed(delta));
}
void UIForwardEvents::OnDrop(GameObject* go)
{
    Forward(onDrop, "OnDrop", go);
}
void UIForwardEvents::OnInput(brask::String* text)
{
    Forward(onInput, "OnInput", text);
}
void UIForwardEvents::OnSubmit()
{
    Forward(onSubmit, "OnSubmit", nullptr);
}
void UIForwardEvents::OnScroll(float delta)
{
    Forward(onScroll, "OnScroll", Boxed(delta));
}

// ---- Registration -------------------------------------------------------------------------------

#define ZUNDA_LISTENER_DELEGATE(Type) \
    void UIEventListener::Type::Register(brask::ClassBuilder<Type>& c) \
    { \
        c.Name("", "UIEventListener+" #Type).Flags(BRASK_CLASS_SEALED).Method("Invoke", &Type::Invoke); \
    }
// #Type turns the argument into text, so VoidDelegate is registered as
// UIEventListener+VoidDelegate, with the plus sign that marks a nested class.
ZUNDA_LISTENER_DELEGATE(VoidDelegate)
ZUNDA_LISTENER_DELEGATE(BoolDelegate)
ZUNDA_LISTENER_DELEGATE(FloatDelegate)
ZUNDA_LISTENER_DELEGATE(VectorDelegate)
ZUNDA_LISTENER_DELEGATE(StringDelegate)
ZUNDA_LISTENER_DELEGATE(ObjectDelegate)
ZUNDA_LISTENER_DELEGATE(KeyCodeDelegate)
#undef ZUNDA_LISTENER_DELEGATE

void UIEventListener::Register(brask::ClassBuilder<UIEventListener>& c)
{
    using Self = UIEventListener;
    // The names of a message differ only in the case of the first letter: onClick is the handler
    // list, OnClick the callback that runs it.
    c.Name("", "UIEventListener")
        .Field("parameter", &Self::parameter)
        .Field("onSubmit", &Self::onSubmit)
        .Field("onClick", &Self::onClick)
        .Field("onDoubleClick", &Self::onDoubleClick)
        .Field("onHover", &Self::onHover)
        .Field("onPress", &Self::onPress)
        .Field("onSelect", &Self::onSelect)
        .Field("onScroll", &Self::onScroll)
        .Field("onDrag", &Self::onDrag)
        .Field("onDrop", &Self::onDrop)
        .Field("onInput", &Self::onInput)
        .Field("onKey", &Self::onKey)
        .Method("Get", &Self::Get)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("OnClick", &Self::OnClick)
        .Method("OnDoubleClick", &Self::OnDoubleClick)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnScroll", &Self::OnScroll)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnDrop", &Self::OnDrop)
        .Method("OnInput", &Self::OnInput)
        .Method("OnKey", &Self::OnKey);
}

void UIForwardEvents::Register(brask::ClassBuilder<UIForwardEvents>& c)
{
    using Self = UIForwardEvents;
    c.Name("", "UIForwardEvents")
        .Field("target", &Self::target)
        .Field("onHover", &Self::onHover)
        .Field("onPress", &Self::onPress)
        .Field("onClick", &Self::onClick)
        .Field("onDoubleClick", &Self::onDoubleClick)
        .Field("onSelect", &Self::onSelect)
        .Field("onDrag", &Self::onDrag)
        .Field("onDrop", &Self::onDrop)
        .Field("onInput", &Self::onInput)
        .Field("onSubmit", &Self::onSubmit)
        .Field("onScroll", &Self::onScroll)
        .Method("OnHover", &Self::OnHover)
        .Method("OnPress", &Self::OnPress)
        .Method("OnClick", &Self::OnClick)
        .Method("OnDoubleClick", &Self::OnDoubleClick)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnDrop", &Self::OnDrop)
        .Method("OnInput", &Self::OnInput)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("OnScroll", &Self::OnScroll);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIEventListenerClasses()
{
    brask::ClassOf<UIEventListener::VoidDelegate>();
    brask::ClassOf<UIEventListener::BoolDelegate>();
    brask::ClassOf<UIEventListener::FloatDelegate>();
    brask::ClassOf<UIEventListener::VectorDelegate>();
    brask::ClassOf<UIEventListener::StringDelegate>();
    brask::ClassOf<UIEventListener::ObjectDelegate>();
    brask::ClassOf<UIEventListener::KeyCodeDelegate>();
    brask::ClassOf<UIEventListener>();
    brask::ClassOf<UIForwardEvents>();
}
} // namespace zunda
