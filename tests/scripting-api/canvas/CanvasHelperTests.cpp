/*
 * Checks three helpers used by the canvas scripts: an indexed set, an object pool and a generic
 * event delegate. The set keeps a list and a dictionary from element to list index, and the tests
 * compare the two after changes that move elements. The pool tests follow its counters and the
 * identity of the elements it hands out. The delegate test combines two handler methods and
 * inspects what each call received through global logs, which it must clear first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scripting-api/canvas/EventFunction.h"
#include "scripting-api/canvas/IndexedSet.h"
#include "scripting-api/canvas/ObjectPool.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/ScriptTestSupport.h"

void RegisterAllStrippedInternalCalls();

namespace CanvasHelpersTest
{
// A named element.
class Item : public brask::Object
{
    BRASK_CLASS(Item, brask::Object)
public:
    // A number from 0 up, which Names shows as a letter: 0 is A, 3 is D.
    int32_t m_Name;
    static Item* New() { return brask::NewObject<Item>(); }
    static Item* Named(int32_t name)
    {
        Item* i = New();
        i->m_Name = name;
        return i;
    }
};
void Item::Register(brask::ClassBuilder<Item>& c)
{
    c.Name("CanvasHelpersTest", "Item").Field("m_Name", &Item::m_Name).Method("New", &Item::New);
}

// An event handler, and what its calls saw.
class Handler : public brask::Object
{
    BRASK_CLASS(Handler, brask::Object)
public:
    static Handler* New() { return brask::NewObject<Handler>(); }
};
// Handler and event data of each call, in order. First and Second both write here and to g_Order,
// and nothing but the event function test clears the two.
std::vector<std::pair<Handler*, KestoEngine::EventSystems::BaseEventData*>> g_Calls;
std::vector<std::string> g_Order;
// Two event functions over Handler: each records its call; the first also uses the event.
void First(Handler* handler, KestoEngine::EventSystems::BaseEventData* eventData)
{
    g_Calls.emplace_back(handler, eventData);
    g_Order.push_back("first");
    eventData->Use();
}
// Does not touch the event, so a used event after both calls was marked by First.
void Second(Handler* handler, KestoEngine::EventSystems::BaseEventData* eventData)
{
    g_Calls.emplace_back(handler, eventData);
    g_Order.push_back("second");
}
// Free functions are registered as methods: their first parameter takes the place of the instance
// the method is called on.
void Handler::Register(brask::ClassBuilder<Handler>& c)
{
    c.Name("CanvasHelpersTest", "Handler").Method("First", &First).Method("Second", &Second);
}
} // namespace CanvasHelpersTest

namespace
{
using CanvasHelpersTest::Item;
using Set = KestoEngine::UI::Collections::IndexedSet<Item>;
using Pool = KestoEngine::UI::ObjectPool<Item>;

class CanvasHelpers : public ::testing::Test
{
protected:
    // The runtime is started before the internal calls are registered, and both happen before the
    // first test of the suite.
    static void SetUpTestSuite()
    {
        StartScriptRuntimeOnce();
        RegisterAllStrippedInternalCalls();
    }
};

// The content in list order as letters, so that a change of order is easy to read: names 0, 3, 2
// give ADC. An empty set gives an empty string.
std::string Names(Set* s)
{
    std::string r;
    for (int32_t i = 0; i < s->get_Count(); ++i)
        r += static_cast<char>('A' + s->get_Item(i)->m_Name);
    return r;
}

// Every element is mapped to its list index.
void ExpectIndexed(Set* s)
{
    for (int32_t i = 0; i < s->get_Count(); ++i)
        EXPECT_EQ(i, s->IndexOf(s->get_Item(i)));
    // The loop sees only elements still in the list. Comparing the counts also catches a
    // dictionary entry left behind by a removed element.
    EXPECT_EQ(s->get_Count(), s->m_Dictionary->get_Count());
}

TEST_F(CanvasHelpers, IndexedSetRemovesBySwappingWithTheLast)
{
    Set* s = Set::New();
    Item* items[4] = {Item::Named(0), Item::Named(1), Item::Named(2), Item::Named(3)};
    for (Item* i : items)
        s->Add(i);
    // Adding an element that is already present changes nothing: it neither appears twice nor
    // moves.
    s->Add(items[0]);
    EXPECT_EQ("ABCD", Names(s));
    // B leaves index 1, the last element D takes its place and the list shrinks by one: ABCD
    // becomes ADC. This avoids shifting the rest but gives up the order.
    EXPECT_TRUE(s->Remove(items[1]));
    EXPECT_EQ("ADC", Names(s));
    // The moved element's dictionary entry must follow it, here from 3 to 1.
    EXPECT_EQ(1, s->IndexOf(items[3]));
    EXPECT_EQ(-1, s->IndexOf(items[1]));
    EXPECT_FALSE(s->Contains(items[1]));
    EXPECT_FALSE(s->Remove(items[1]));
    ExpectIndexed(s);
    // Replacing an element has to drop A from the dictionary as well as map B to index 0.
    s->set_Item(0, items[1]);
    EXPECT_EQ("BDC", Names(s));
    EXPECT_FALSE(s->Contains(items[0]));
    ExpectIndexed(s);
    s->RemoveAt(2); // the last: nothing moves
    EXPECT_EQ("BD", Names(s));
    ExpectIndexed(s);
    s->Clear();
    EXPECT_EQ(0, s->get_Count());
    // Asks for an element that was in the set until Clear, so a dictionary that was not emptied
    // would be noticed.
    EXPECT_FALSE(s->Contains(items[1]));
}

TEST_F(CanvasHelpers, IndexedSetRemoveAllAndSort)
{
    struct Case
    {
        const char* name;
        // A plain function pointer; the lambdas below convert to it because they capture nothing.
        bool (*match)(Item*);
        const char* left;
    };
    // After a removal the same index must be tested again, since the last element has moved there.
    // In the third case A goes and D moves in, giving DBC; D matches too and C moves in, giving
    // CB. Stepping on at once would leave D behind.
    const Case cases[] = {
        {"every element", [](Item*) { return true; }, ""},
        {"the last only", [](Item* i) { return i->m_Name == 3; }, "ABC"},
        {"the first: the last moves in and is tested too", [](Item* i) { return i->m_Name == 0 || i->m_Name == 3; },
         "CB"},
        {"odd ones", [](Item* i) { return i->m_Name % 2 == 1; }, "AC"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Set* s = Set::New();
        for (int n = 0; n < 4; ++n)
            s->Add(Item::Named(n));
        s->RemoveAll(c.match);
        EXPECT_EQ(c.left, Names(s));
        ExpectIndexed(s);
    }
    Set* s = Set::New();
    for (int n : {2, 0, 3, 1})
        s->Add(Item::Named(n));
    // Sorting moves elements within the list, so the indices in the dictionary have to be rebuilt
    // afterwards; ExpectIndexed checks that.
    s->Sort([](Item* a, Item* b) { return a->m_Name - b->m_Name; });
    EXPECT_EQ("ABCD", Names(s));
    ExpectIndexed(s);
}

TEST_F(CanvasHelpers, IndexedSetRefusals)
{
    Set* s = Set::New();
    s->Add(Item::Named(0));
    // The calls are only stored here and run in the loop below. An empty expected message means
    // that just the exception type is compared. Index 1 is the first one past the end of a set
    // with one element.
    const std::vector<std::pair<std::function<void()>, Raised>> cases = {
        {[&] { s->Insert(0, Item::Named(1)); },
         {"System.NotSupportedException",
          "Random Insertion is semantically invalid, since this structure does not guarantee ordering."}},
        {[&] { s->GetEnumerator(); }, {"System.NotImplementedException", ""}},
        {[&] { s->Add(nullptr); }, {"System.ArgumentNullException", "key"}},
        {[&] { s->get_Item(1); }, {"System.ArgumentOutOfRangeException", ""}},
    };
    for (const auto& [call, raised] : cases)
    {
        Raised r = CatchScriptException(call);
        EXPECT_EQ(raised.type, r.type);
        if (!raised.message.empty())
        {
            EXPECT_EQ(raised.message, r.message);
        }
    }
    // None of the refused calls may leave a trace, such as a null element or a half-done
    // insertion.
    EXPECT_EQ("A", Names(s));
}

TEST_F(CanvasHelpers, PoolCreatesOnDemandAndReusesLastInFirstOut)
{
    Pool* p = Pool::New(nullptr, nullptr);
    Item* a = p->Get();
    ASSERT_NE(nullptr, a);
    // The order is all, active, inactive. The first is the sum of the other two, and it grows only
    // when the pool has to create an element.
    EXPECT_EQ((std::vector<int>{1, 1, 0}),
              (std::vector<int>{p->get_countAll(), p->get_countActive(), p->get_countInactive()}));
    p->Release(a);
    EXPECT_EQ((std::vector<int>{1, 0, 1}),
              (std::vector<int>{p->get_countAll(), p->get_countActive(), p->get_countInactive()}));
    EXPECT_EQ(a, p->Get());
    EXPECT_EQ(1, p->get_countAll());
    // The pool is empty again at this point, so a second element has to be created.
    Item* b = p->Get();
    EXPECT_NE(a, b);
    // Released as a, then b, so b lies on top and is handed out first.
    p->Release(a);
    p->Release(b);
    EXPECT_EQ(b, p->Get());
    EXPECT_EQ(a, p->Get());
}

TEST_F(CanvasHelpers, PoolLogsAReleaseOfTheTopElementAndKeepsOneCopy)
{
    LogCapture log;
    Pool* p = Pool::New(nullptr, nullptr);
    Item* a = p->Get();
    p->Release(a);
    // The element is already on top of the pool. The second release is logged and ignored, so the
    // inactive count stays at 1.
    p->Release(a);
    EXPECT_EQ(1, LogCapture::Count("Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(1, p->get_countInactive());
    EXPECT_EQ(a, p->Get());
    EXPECT_NE(a, p->Get()) << "one element is never handed out twice";
}
} // namespace

namespace
{
using CanvasHelpersTest::Handler;
using KestoEngine::EventSystems::BaseEventData;
using HandlerFunction = KestoEngine::EventSystems::EventFunction<Handler>;

// Makes a delegate without a target. The handler is supplied with each Invoke instead, as its
// first argument, so one delegate can serve many handlers.
HandlerFunction* FunctionOf(const char* name)
{
    return HandlerFunction::Create(nullptr, brask_class_get_method_from_name(Handler::StaticClass(), name, -1));
}

TEST_F(CanvasHelpers, AnEventFunctionCallsItsHandlerMethodsInOrderWithTheEventData)
{
    CanvasHelpersTest::g_Calls.clear();
    CanvasHelpersTest::g_Order.clear();
    Handler* handler = Handler::New();
    BaseEventData* data = BaseEventData::New();
    EXPECT_FALSE(data->get_used());
    auto* both =
        static_cast<HandlerFunction*>(System::MulticastDelegate::Combine(FunctionOf("First"), FunctionOf("Second")));
    // Both methods run although the first marks the event as used: the flag does not stop the
    // remaining calls.
    both->Invoke(handler, data);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), CanvasHelpersTest::g_Order);
    ASSERT_EQ(2u, CanvasHelpersTest::g_Calls.size());
    for (const auto& [seenHandler, seenData] : CanvasHelpersTest::g_Calls)
    {
        EXPECT_EQ(handler, seenHandler);
        EXPECT_EQ(data, seenData);
    }
    EXPECT_TRUE(data->get_used()) << "a handler marks the event used through its data";
    data->Reset();
    EXPECT_FALSE(data->get_used());

    BraskClass* k = HandlerFunction::StaticClass();
    // The slash marks a type nested in ExecuteEvents and the suffix states one generic parameter,
    // whose argument is checked below.
    EXPECT_EQ("KestoEngine.EventSystems.ExecuteEvents/EventFunction`1", k->FullName());
    ASSERT_EQ(1u, k->genericArguments.size());
    EXPECT_EQ(Handler::StaticClass(), k->genericArguments[0]);
    EXPECT_TRUE(k->IsSubclassOf(System::MulticastDelegate::StaticClass()));
}
} // namespace
