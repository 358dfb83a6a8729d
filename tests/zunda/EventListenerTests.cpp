// Event listeners and forwarding: handler lists called in attach order with the receiving object
// first, handlers of destroyed objects skipped, one listener per object, chosen messages passed
// on to a target with their arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "tests/zunda/EventRecorder.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIEventListener.h"

namespace zundatest
{
// Handlers that code attaches to listeners: each logs which handler ran and its arguments.
class ListenerProbe : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ListenerProbe, KestoEngine::ZedaDurerurod)
public:
    // One list for all probes, so the order of calls across several objects can be compared. It
    // outlives a test, and the fixture's SetUp empties it.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // Logs the object that received the message, not the one that carries the probe. A probe on
    // "screen" attached to a button's listener writes "first button".
    void First(KestoEngine::GameObject* go) { Calls().push_back("first " + go->get_name()->ToUTF8()); }
    void Second(KestoEngine::GameObject* go) { Calls().push_back("second " + go->get_name()->ToUTF8()); }
    void Pressed(KestoEngine::GameObject* go, bool state)
    {
        Calls().push_back("pressed " + go->get_name()->ToUTF8() + (state ? " true" : " false"));
    }
    void Dropped(KestoEngine::GameObject* go, KestoEngine::GameObject* dragged)
    {
        Calls().push_back("dropped " + go->get_name()->ToUTF8() + " " + dragged->get_name()->ToUTF8());
    }
    void Dragged(KestoEngine::GameObject* go, KestoEngine::Vector2 delta)
    {
        Calls().push_back("dragged " + go->get_name()->ToUTF8() + " " + delta.ToString());
    }
};

void ListenerProbe::Register(brask::ClassBuilder<ListenerProbe>& c)
{
    // The tests look handlers up by these names. The number passed with a name equals the method's
    // parameter count: 1 for First, 2 for Pressed.
    c.Name("", "ListenerProbe")
        .Method("First", &ListenerProbe::First)
        .Method("Second", &ListenerProbe::Second)
        .Method("Pressed", &ListenerProbe::Pressed)
        .Method("Dropped", &ListenerProbe::Dropped)
        .Method("Dragged", &ListenerProbe::Dragged);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::SendMessageOptions;
using zunda::UIEventListener;
using zunda::UIForwardEvents;

class ZundaListener : public ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        // gtest calls just the most derived static set-up, so the base one is called explicitly,
        // and before the test classes are used.
        ZundaWorld::SetUpTestSuite();
        ListenerProbe::StaticClass();
        EventRecorder::StaticClass();
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // Both logs are static and would carry lines over from the test before.
        ListenerProbe::Calls().clear();
        EventRecorder::Clear();
    }
    // The message as the event camera sends it: by name, no receiver required.
    static void Send(GameObject* go, const char* message, brask::Object* argument = nullptr)
    {
        // Without this option a message that no component handles would count as an error, and
        // several tests send such messages on purpose.
        go->SendMessage(Str(message), argument, SendMessageOptions::DontRequireReceiver);
    }
    // Wraps a value type as the object argument that SendMessage takes. The parameter is a local
    // copy, so its address is valid for the duration of the call. GameObjects are already objects
    // and are passed without it.
    template <class T> static brask::Object* Box(T value) { return brask_value_box(brask::ClassOf<T>(), &value); }
    static ListenerProbe* NewProbe(const char* name = "screen")
    {
        return NewObject(name)->AddComponent<ListenerProbe>();
    }
};

// Get creates the listener on the first call and finds it again on the second, so independent
// callers share one set of handler lists.
TEST_F(ZundaListener, GetAddsOneListenerAndHandlersRunInAttachOrder)
{
    GameObject* button = NewObject("button");
    UIEventListener* listener = UIEventListener::Get(button);
    ASSERT_NE(nullptr, listener);
    EXPECT_EQ(listener, UIEventListener::Get(button)) << "the existing listener is returned";
    EXPECT_EQ(1u, button->GetComponents<UIEventListener>()->Length());

    ListenerProbe* probe = NewProbe();
    // Second is attached before First, the reverse of their registration and of the alphabet, so
    // the expected order can come from nothing but the attach order.
    UIEventListener::Attach(listener->onClick,
                            UIEventListener::Handler<UIEventListener::VoidDelegate>(probe, "Second", 1));
    UIEventListener::Attach(listener->onClick,
                            UIEventListener::Handler<UIEventListener::VoidDelegate>(probe, "First", 1));
    Send(button, "OnClick");
    EXPECT_EQ(ListenerProbe::Calls(), (std::vector<std::string>{"second button", "first button"}));
}

// Each message must land in its own field: the handlers write different words, so a mix-up of
// fields would change the log. Every line names the target first, even though the probe sits on
// another object.
TEST_F(ZundaListener, MessagesReachTheirFieldWithTheReceiverFirst)
{
    GameObject* target = NewObject("target");
    GameObject* dragged = NewObject("dragged");
    UIEventListener* listener = UIEventListener::Get(target);
    ListenerProbe* probe = NewProbe();
    UIEventListener::Attach(listener->onPress,
                            UIEventListener::Handler<UIEventListener::BoolDelegate>(probe, "Pressed", 2));
    UIEventListener::Attach(listener->onDrop,
                            UIEventListener::Handler<UIEventListener::ObjectDelegate>(probe, "Dropped", 2));
    UIEventListener::Attach(listener->onDrag,
                            UIEventListener::Handler<UIEventListener::VectorDelegate>(probe, "Dragged", 2));
    Send(target, "OnPress", Box(true));
    Send(target, "OnPress", Box(false));
    Send(target, "OnDrop", dragged);
    // The vector passes through boxing and the listener and is printed with one decimal, so (41,
    // -2) becomes "(41.0, -2.0)".
    Send(target, "OnDrag", Box(KestoEngine::Vector2(41, -2)));
    // Fields without handlers do nothing.
    Send(target, "OnClick");
    Send(target, "OnKey", Box(KestoEngine::KeyCode::Tab));
    EXPECT_EQ(ListenerProbe::Calls(),
              (std::vector<std::string>{"pressed target true", "pressed target false", "dropped target dragged",
                                        "dragged target (41.0, -2.0)"}));
}

TEST_F(ZundaListener, HandlersOfDestroyedObjectsAreSkipped)
{
    GameObject* button = NewObject("button");
    UIEventListener* listener = UIEventListener::Get(button);
    // The probes sit on two objects, so that one can be destroyed while the other goes on
    // listening.
    ListenerProbe* gone = NewProbe("gone");
    ListenerProbe* kept = NewProbe("kept");
    UIEventListener::Attach(listener->onClick,
                            UIEventListener::Handler<UIEventListener::VoidDelegate>(gone, "First", 1));
    UIEventListener::Attach(listener->onClick,
                            UIEventListener::Handler<UIEventListener::VoidDelegate>(kept, "Second", 1));
    // Destroyed after it was attached, so its handler is still in the list when the message
    // arrives.
    KestoEngine::Object::DestroyImmediate(gone->get_gameObject());
    Send(button, "OnClick");
    // The dead handler comes first in the list, so this also shows that skipping it does not end
    // the walk.
    EXPECT_EQ(ListenerProbe::Calls(), (std::vector<std::string>{"second button"}));
    EXPECT_TRUE(log->Lines().empty()) << "no exception reported";
}

TEST_F(ZundaListener, ForwardingPassesChosenMessagesToTheTarget)
{
    GameObject* source = NewObject("source");
    GameObject* target = NewObject("target");
    // The recorder is on the target alone, so a logged line can have got there just by being
    // forwarded.
    target->AddComponent<EventRecorder>();
    UIForwardEvents* forward = source->AddComponent<UIForwardEvents>();
    // The flags are set before there is a target. The first OnClick is thus held back by the
    // missing target and not by its flag.
    forward->onPress = true;
    forward->onDrop = true;
    forward->onClick = true;
    // No target yet: nothing happens.
    Send(source, "OnClick");
    EXPECT_TRUE(EventRecorder::Lines().empty());

    forward->target = target;
    Send(source, "OnPress", Box(true));
    Send(source, "OnPress", Box(false));
    Send(source, "OnClick");
    // Forwarding changes the receiver but keeps the argument, hence "target OnDrop source".
    Send(source, "OnDrop", source);
    // Flags left off and messages that are never forwarded.
    Send(source, "OnHover", Box(true));
    Send(source, "OnKey", Box(KestoEngine::KeyCode::Tab));
    Send(source, "OnTooltip", Box(true));
    // OnClick appears once: the one sent before the target was set is dropped, not stored and
    // delivered later.
    EXPECT_EQ(EventRecorder::Lines(), (std::vector<std::string>{"target OnPress true", "target OnPress false",
                                                                "target OnClick", "target OnDrop source"}));
}
} // namespace
} // namespace zundatest
