#pragma once
// UIEventListener turns the event camera's notifications on its object into calls of handler
// lists that code attaches at run time; UIForwardEvents passes chosen notifications on to another
// object.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
// Calls every handler of `handlers` in the order attached, with the packed arguments; a handler
// whose target object was destroyed is skipped. Nothing for an empty list.
void InvokeHandlers(System::MulticastDelegate* handlers, void** args);

class UIEventListener : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIEventListener, KestoEngine::ZedaDurerurod)
public:
    using GameObject = KestoEngine::GameObject;
    using Vector2 = KestoEngine::Vector2;
    using KeyCode = KestoEngine::KeyCode;

    // The handler lists; the first argument is always the object that received the message.
    class VoidDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(VoidDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go);
    };
    class BoolDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(BoolDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go, bool state);
    };
    class FloatDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(FloatDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go, float delta);
    };
    class VectorDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(VectorDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go, Vector2 delta);
    };
    class StringDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(StringDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go, brask::String* text);
    };
    class ObjectDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(ObjectDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go, GameObject* draggedObject);
    };
    class KeyCodeDelegate : public System::MulticastDelegate
    {
        BRASK_CLASS(KeyCodeDelegate, System::MulticastDelegate)
    public:
        void Invoke(GameObject* go, KeyCode key);
    };

    // A handler list of class D calling the named method of `target` (argCount arguments).
    template <class D> static D* Handler(brask::Object* target, const char* methodName, int argCount)
    {
        BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, argCount);
        return static_cast<D*>(System::MulticastDelegate::Create(D::StaticClass(), target, m));
    }
    // Appends a handler to a list field: field = field + handler.
    template <class D> static void Attach(brask::Ref<D>& field, D* handler)
    {
        field = static_cast<D*>(System::MulticastDelegate::Combine(field.Get(), handler));
    }

    brask::Ref<brask::Object> parameter;
    brask::Ref<VoidDelegate> onSubmit;
    brask::Ref<VoidDelegate> onClick;
    brask::Ref<VoidDelegate> onDoubleClick;
    brask::Ref<BoolDelegate> onHover;
    brask::Ref<BoolDelegate> onPress;
    brask::Ref<BoolDelegate> onSelect;
    brask::Ref<FloatDelegate> onScroll;
    brask::Ref<VectorDelegate> onDrag;
    brask::Ref<ObjectDelegate> onDrop;
    brask::Ref<StringDelegate> onInput;
    brask::Ref<KeyCodeDelegate> onKey;

    // The listener on go, added when it has none.
    static UIEventListener* Get(GameObject* go);

    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDrag(Vector2 delta);
    void OnDrop(GameObject* go);
    void OnInput(brask::String* text);
    void OnKey(KeyCode key);
};

class UIForwardEvents : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIForwardEvents, KestoEngine::ZedaDurerurod)
public:
    using GameObject = KestoEngine::GameObject;
    using Vector2 = KestoEngine::Vector2;

    brask::Ref<GameObject> target;
    bool onHover;
    bool onPress;
    bool onClick;
    bool onDoubleClick;
    bool onSelect;
    bool onDrag;
    bool onDrop;
    bool onInput;
    bool onSubmit;
    bool onScroll;

    void OnHover(bool isOver);
    void OnPress(bool pressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool selected);
    void OnDrag(Vector2 delta);
    void OnDrop(GameObject* go);
    void OnInput(brask::String* text);
    void OnSubmit();
    void OnScroll(float delta);

private:
    void Forward(bool flag, const char* message, brask::Object* argument);
};
} // namespace zunda
