#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/events/Events.h"
#include "tests/scripting-api/ScriptTestSupport.h"

using namespace KestoEngine::Events;

namespace
{
std::vector<std::string> g_Calls;

brask::String* Str(const char* s)
{
    return brask_string_new_wrapper(s);
}
} // namespace

namespace EventsTest
{
// Listener targets: engine-object handles without an engine object (alive without the engine's
// equality hook), recording each call.
class ListenerBase : public KestoEngine::Object
{
    BRASK_CLASS(ListenerBase, KestoEngine::Object)
public:
    void SetValue(int32_t v) { g_Calls.push_back("base.SetValue " + std::to_string(v)); }
    void Take(brask::Object* o) { g_Calls.push_back(std::string("base.Take ") + (o ? "object" : "null")); }
};

class Listener : public ListenerBase
{
    BRASK_CLASS(Listener, ListenerBase)
public:
    int32_t m_Id;
    // Takes any object: an int argument binds to it, but primitive and non-primitive differ.
    void SetValue(brask::Object*) { g_Calls.push_back("derived.SetValue object"); }
    void Ping() { g_Calls.push_back("ping " + std::to_string(m_Id)); }
    void Off() { g_Calls.push_back("off " + std::to_string(m_Id)); }
    void OnFloat(float f) { g_Calls.push_back("float " + std::to_string(static_cast<int>(f * 10))); }
    void OnString(brask::String* s) { g_Calls.push_back("string " + Utf8(s)); }
    void OnCount(int32_t n) { g_Calls.push_back("count " + std::to_string(n)); }
    void TakeListener(Listener* l) { g_Calls.push_back(std::string("take ") + (l ? "listener" : "null")); }

    static Listener* New(int32_t id)
    {
        Listener* l = brask::NewObject<Listener>();
        l->m_Id = id;
        return l;
    }
};

class OtherTarget : public KestoEngine::Object
{
    BRASK_CLASS(OtherTarget, KestoEngine::Object)
};

void ListenerBase::Register(brask::ClassBuilder<ListenerBase>& c)
{
    c.Name("EventsTest", "ListenerBase")
        .Method("SetValue", &ListenerBase::SetValue, 0x0001)
        .Method("Take", &ListenerBase::Take, 0x0001);
}
void Listener::Register(brask::ClassBuilder<Listener>& c)
{
    c.Name("EventsTest", "Listener")
        .Field("m_Id", &Listener::m_Id)
        .Method("SetValue", &Listener::SetValue)
        .Method("Ping", &Listener::Ping)
        .Method("Off", &Listener::Off)
        .Method("OnFloat", &Listener::OnFloat)
        .Method("OnString", &Listener::OnString)
        .Method("OnCount", &Listener::OnCount)
        .Method("TakeListener", &Listener::TakeListener);
}
void OtherTarget::Register(brask::ClassBuilder<OtherTarget>& c)
{
    c.Name("EventsTest", "OtherTarget");
}
} // namespace EventsTest

using EventsTest::Listener;
using StringEvent = KestoEvent<Ref<brask::String>>;
using StringAction = KestoAction<Ref<brask::String>>;

namespace
{
BraskMethod* MethodOf(BraskClass* k, const char* name)
{
    return brask_class_get_method_from_name(k, name, -1);
}

PersistentCall* Record(KestoEngine::Object* target, const char* method, PersistentListenerMode mode,
                       KestoEventCallState state = KestoEventCallState::RuntimeOnly)
{
    PersistentCall* p = PersistentCall::New();
    p->m_Target = target;
    p->m_MethodName = Str(method);
    p->m_Mode = mode;
    p->m_CallState = state;
    return p;
}

StringAction* ActionOn(Listener* l, const char* method)
{
    return StringAction::Create(l, MethodOf(Listener::StaticClass(), method));
}

class EventsTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartScriptRuntimeOnce();
        g_Calls.clear();
    }
};

TEST_F(EventsTests, NewRecordAndEventStartInTheirDocumentedState)
{
    PersistentCall* p = PersistentCall::New();
    EXPECT_EQ(KestoEventCallState::RuntimeOnly, p->m_CallState);
    EXPECT_EQ(PersistentListenerMode::EventDefined, p->m_Mode);
    ASSERT_NE(nullptr, p->m_Arguments.Get());
    EXPECT_EQ(0, p->m_Arguments->m_IntArgument);
    StringEvent* e = StringEvent::New();
    EXPECT_TRUE(e->m_CallsDirty);
    EXPECT_EQ(1u, e->m_InvokeArray->Length());
    EXPECT_EQ(0u, KestoEvent<>::New()->m_InvokeArray->Length());
    std::string full = StringEvent::StaticClass()->FullName();
    EXPECT_EQ(full + " " + full, Utf8(e->ToString()));
}

TEST_F(EventsTests, PersistentCallsRunBeforeRuntimeCallsEachInOrderAndOffNever)
{
    Listener* a = Listener::New(1);
    Listener* b = Listener::New(2);
    StringEvent* e = StringEvent::New();
    e->AddListener(ActionOn(b, "OnString"));
    e->AddListener(ActionOn(a, "OnString"));
    auto& calls = *e->m_PersistentCalls->m_Calls;
    calls.Add(Record(b, "Ping", PersistentListenerMode::Void, KestoEventCallState::EditorAndRuntime));
    calls.Add(Record(a, "Off", PersistentListenerMode::Void, KestoEventCallState::Off));
    calls.Add(Record(a, "Ping", PersistentListenerMode::Void));
    calls.Add(Record(a, "NoSuchMethod", PersistentListenerMode::Void));
    calls.Add(Record(nullptr, "Ping", PersistentListenerMode::Void));
    calls.Add(Record(a, "", PersistentListenerMode::Void));
    e->Invoke(Str("x"));
    EXPECT_EQ((std::vector<std::string>{"ping 2", "ping 1", "string x", "string x"}), g_Calls);
}

TEST_F(EventsTests, ModesChooseTheMethodAndTheArgument)
{
    Listener* a = Listener::New(1);
    EventsTest::OtherTarget* other = brask::NewObject<EventsTest::OtherTarget>();
    const std::string listenerType = "EventsTest.Listener, Assembly-CSharp";
    struct Case
    {
        const char* name;
        PersistentCall* record;
        std::vector<std::string> expected;
    };
    auto withArgs = [](PersistentCall* p, auto fill) {
        fill(p->m_Arguments.Get());
        return p;
    };
    std::vector<Case> cases = {
        // The derived SetValue(object) binds an int but is not primitive: the base's private
        // SetValue(int) is found through the base-type walk.
        {"int",
         withArgs(Record(a, "SetValue", PersistentListenerMode::Int), [](ArgumentCache* c) { c->m_IntArgument = 7; }),
         {"base.SetValue 7"}},
        {"float ignores the event's argument",
         withArgs(Record(a, "OnFloat", PersistentListenerMode::Float),
                  [](ArgumentCache* c) { c->m_FloatArgument = 2.5f; }),
         {"float 25"}},
        {"void on a one-argument event", Record(a, "Ping", PersistentListenerMode::Void), {"ping 1"}},
        {"string",
         withArgs(Record(a, "OnString", PersistentListenerMode::String),
                  [](ArgumentCache* c) { c->m_StringArgument = Str("fixed"); }),
         {"string fixed"}},
        {"event defined", Record(a, "OnString", PersistentListenerMode::EventDefined), {"string event"}},
        {"object of another kind becomes null",
         withArgs(Record(a, "TakeListener", PersistentListenerMode::Object),
                  [&](ArgumentCache* c) {
                      c->m_ObjectArgument = other;
                      c->m_ObjectArgumentAssemblyTypeName = Str(listenerType.c_str());
                  }),
         {"take null"}},
        {"object of the named kind",
         withArgs(Record(a, "TakeListener", PersistentListenerMode::Object),
                  [&](ArgumentCache* c) {
                      c->m_ObjectArgument = a;
                      c->m_ObjectArgumentAssemblyTypeName = Str(listenerType.c_str());
                  }),
         {"take listener"}},
        {"unknown type name falls back to Object",
         withArgs(Record(a, "Take", PersistentListenerMode::Object),
                  [&](ArgumentCache* c) {
                      c->m_ObjectArgument = other;
                      c->m_ObjectArgumentAssemblyTypeName = Str("No.Such, Nowhere");
                  }),
         {"base.Take object"}},
        {"int into a float method is not found", Record(a, "OnFloat", PersistentListenerMode::Int), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Calls.clear();
        StringEvent* e = StringEvent::New();
        e->m_PersistentCalls->m_Calls->Add(c.record);
        e->Invoke(Str("event"));
        EXPECT_EQ(c.expected, g_Calls);
    }
}

TEST_F(EventsTests, MethodsAreLookedUpAtTheFirstInvocationAndAfterDeserializationOnly)
{
    Listener* a = Listener::New(1);
    StringEvent* e = StringEvent::New();
    e->m_PersistentCalls->m_Calls->Add(Record(a, "Ping", PersistentListenerMode::Void));
    int64_t before = PersistentMethodLookups();
    for (int i = 0; i < 3; ++i)
        e->Invoke(nullptr);
    EXPECT_EQ(1, PersistentMethodLookups() - before);
    e->OnAfterDeserialize();
    e->Invoke(nullptr);
    EXPECT_EQ(2, PersistentMethodLookups() - before);
    EXPECT_EQ(4u, g_Calls.size()) << "the rebuild replaces the built calls, it does not add to them";
}

// A listener that changes the event while it runs.
class Mutator : public KestoEngine::Object
{
    BRASK_CLASS(Mutator, KestoEngine::Object)
public:
    Ref<StringEvent> m_Event;
    Ref<StringAction> m_Other;
    int32_t m_What; // 0 add, 1 remove, 2 re-invoke once, 3 throw once
    int32_t m_Done;
    void Run(brask::String*)
    {
        g_Calls.push_back("mutator");
        if (m_Done++ > 0)
            return;
        if (m_What == 0)
            m_Event->AddListener(m_Other);
        else if (m_What == 1)
            m_Event->RemoveListener(m_Other);
        else if (m_What == 2)
            m_Event->Invoke(Str("inner"));
        else
            brask::Throw<System::InvalidOperationException>("boom");
    }
};
void Mutator::Register(brask::ClassBuilder<Mutator>& c)
{
    c.Name("EventsTest", "Mutator")
        .Field("m_Event", &Mutator::m_Event)
        .Field("m_Other", &Mutator::m_Other)
        .Field("m_What", &Mutator::m_What)
        .Field("m_Done", &Mutator::m_Done)
        .Method("Run", &Mutator::Run);
}

TEST_F(EventsTests, ChangesDuringAnInvocationTakeEffectNextTime)
{
    struct Case
    {
        const char* name;
        int32_t what;
        bool otherAddedFirst;
        std::vector<std::string> first, second;
    };
    const std::vector<Case> cases = {
        {"added during: next time", 0, false, {"mutator"}, {"mutator", "string b"}},
        {"removed during: still now", 1, true, {"mutator", "string a"}, {"mutator"}},
        // Each invocation runs its own snapshot once: the inner one calls the mutator and the
        // other listener, then the outer one goes on with the other listener, which sees the
        // event's one argument buffer as the inner invocation left it.
        {"re-entrant", 2, true, {"mutator", "mutator", "string inner", "string inner"}, {"mutator", "string b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Calls.clear();
        Listener* l = Listener::New(1);
        StringEvent* e = StringEvent::New();
        Mutator* m = brask::NewObject<Mutator>();
        m->m_Event = e;
        m->m_Other = ActionOn(l, "OnString");
        m->m_What = c.what;
        e->AddListener(StringAction::Create(m, MethodOf(Mutator::StaticClass(), "Run")));
        if (c.otherAddedFirst)
            e->AddListener(m->m_Other);
        e->Invoke(Str("a"));
        EXPECT_EQ(c.first, g_Calls);
        EXPECT_EQ(0, e->m_Calls->ExecutingCount());
        g_Calls.clear();
        e->Invoke(Str("b"));
        EXPECT_EQ(c.second, g_Calls);
    }
}

TEST_F(EventsTests, AThrowEndsItsInvocationAndLeavesNoSnapshotBehind)
{
    Listener* l = Listener::New(1);
    StringEvent* e = StringEvent::New();
    Mutator* m = brask::NewObject<Mutator>();
    m->m_What = 3;
    e->AddListener(StringAction::Create(m, MethodOf(Mutator::StaticClass(), "Run")));
    e->AddListener(ActionOn(l, "OnString"));
    Raised r = CatchScriptException([&] { e->Invoke(Str("a")); });
    EXPECT_EQ((Raised{"System.InvalidOperationException", "boom"}), r);
    EXPECT_EQ((std::vector<std::string>{"mutator"}), g_Calls);
    g_Calls.clear();
    e->Invoke(Str("b"));
    EXPECT_EQ((std::vector<std::string>{"mutator", "string b"}), g_Calls);
}

TEST_F(EventsTests, ADelegateAddedTwiceRunsTwiceAndIsRemovedBothTimes)
{
    Listener* l = Listener::New(1);
    StringEvent* e = StringEvent::New();
    StringAction* act = ActionOn(l, "OnString");
    e->AddListener(act);
    e->AddListener(act);
    e->Invoke(Str("x"));
    EXPECT_EQ(2u, g_Calls.size());
    e->RemoveListener(ActionOn(Listener::New(2), "OnString")); // never added: nothing changes
    g_Calls.clear();
    e->Invoke(Str("x"));
    EXPECT_EQ(2u, g_Calls.size());
    e->RemoveListener(ActionOn(l, "OnString"));
    g_Calls.clear();
    e->Invoke(Str("x"));
    EXPECT_TRUE(g_Calls.empty());
}

// A listener whose delegate combines two targets calls both with the argument, in their order,
// where a delegate of one target is called directly.
TEST_F(EventsTests, ACombinedDelegateListenerCallsEachOfItsTargetsInOrder)
{
    Listener* l = Listener::New(1);
    Mutator* m = brask::NewObject<Mutator>();
    m->m_Done = 1; // only records its calls
    StringEvent* e = StringEvent::New();
    auto* both = static_cast<StringAction*>(System::MulticastDelegate::Combine(
        ActionOn(l, "OnString"), StringAction::Create(m, MethodOf(Mutator::StaticClass(), "Run"))));
    e->AddListener(both);
    e->AddListener(ActionOn(l, "OnString"));
    e->Invoke(Str("x"));
    EXPECT_EQ((std::vector<std::string>{"string x", "mutator", "string x"}), g_Calls);
}

TEST_F(EventsTests, ArgumentChecksAndTheirTexts)
{
    Listener* l = Listener::New(1);
    BraskMethod* onCount = MethodOf(Listener::StaticClass(), "OnCount");
    BraskMethod* onString = MethodOf(Listener::StaticClass(), "OnString");
    auto* intCall = InvokableCall<int32_t>::New(l, onCount);
    auto* stringCall = InvokableCall<Ref<brask::String>>::New(l, onString);
    auto args = [](std::vector<brask::Object*> items) {
        ObjectArray* a = ObjectArray::New(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            (*a)[i] = items[i];
        return a;
    };
    const std::string size = "Passed argument 'args' is invalid size. Expected size is 1";
    struct Case
    {
        const char* name;
        BaseInvokableCall* call;
        ObjectArray* args;
        Raised raised;
    };
    const std::vector<Case> cases = {
        {"empty", intCall, args({}), {"System.ArgumentException", size}},
        {"two", intCall, args({nullptr, nullptr}), {"System.ArgumentException", size}},
        {"wrong type",
         intCall,
         args({Str("s")}),
         {"System.ArgumentException",
          "Passed argument 'args[0]' is of the wrong type. Type:System.String Expected:System.Int32"}},
        {"null into a value type",
         intCall,
         args({nullptr}),
         {"System.NullReferenceException", "Object reference not set to an instance of an object."}},
        {"null into a reference type", stringCall, args({nullptr}), {"(none)", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.raised, CatchScriptException([&] { c.call->Invoke(c.args); }));
    }
    EXPECT_EQ((std::vector<std::string>{"string (null)"}), g_Calls);
    EXPECT_EQ((Raised{"System.ArgumentNullException", "target"}),
              CatchScriptException([&] { InvokableCall<>::New(nullptr, nullptr); }));
    EXPECT_EQ((Raised{"System.ArgumentNullException", "function"}),
              CatchScriptException([&] { InvokableCall<>::New(l, nullptr); }));
}

TEST_F(EventsTests, ANullRuntimeListenerRaisesWhenReached)
{
    StringEvent* e = StringEvent::New();
    e->AddListener(nullptr);
    EXPECT_EQ("System.NullReferenceException", CatchScriptException([&] { e->Invoke(nullptr); }).type);
}
} // namespace
