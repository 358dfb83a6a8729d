// Delivery of UI events by handler interface: the handlers of one object in component order,
// bubbling to the nearest ancestor that has one, the handler searches, a throwing handler, the
// event trigger's entries, hierarchy dispatches started inside a handler, and the list pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/ui/event-systems/EventTrigger.h"
#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/layout/CanvasListPool.h"
#include "scripting-api/ui/layout/ComponentListPool.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "tests/scripting-api/ui/event-systems/UIEventProbes.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace
{
namespace K = KestoEngine;
using namespace KestoEngine::EventSystems;
using uievents::Heard;
using Lines = std::vector<std::string>;

// The fixture sends click events to small object trees, either to one object through Click or up
// the parents through ClickHierarchy. Both pass the same pointer data, made once per test from the
// fixture's event system. Probes on the objects add a line to Heard() when they are called, so a
// test can check who was called and in which order, next to the value the dispatch returned. Other
// tests call the handler searches, the data check and the list pools directly.
class ExecuteEventsTest : public uievents::UIEventWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next lines already build in its world, and the
        // pointer data in turn needs the system.
        UIEventWorld::SetUp();
        m_System = NewEventSystem();
        m_Data = PointerEventData::New(m_System);
    }
    // The tag ends up at the end of the heard line, as in "A:OnPointerClick:first", which tells
    // several probes on one object apart.
    static uievents::ClickProbe* AddClick(K::GameObject* go, const char* tag, bool throws = false)
    {
        auto* probe = go->AddComponent<uievents::ClickProbe>();
        probe->m_Tag = brask::String::New(tag);
        probe->m_Throws = throws;
        return probe;
    }
    // Gives true when at least one handler was called, even if that handler threw.
    bool Click(K::GameObject* go)
    {
        return ExecuteEvents::Execute(go, m_Data, ExecuteEvents::get_pointerClickHandler());
    }
    // Gives the object whose handlers took the event, which may be an ancestor of the one passed
    // in, or null if there is none.
    K::GameObject* ClickHierarchy(K::GameObject* go)
    {
        return ExecuteEvents::ExecuteHierarchy(go, m_Data, ExecuteEvents::get_pointerClickHandler());
    }

    EventSystem* m_System = nullptr;
    brask::Ref<PointerEventData> m_Data;
};

TEST_F(ExecuteEventsTest, HandlersOfOneObjectRunInComponentOrderAndDisabledOnesAreSkipped)
{
    K::GameObject* go = NewObject("A");
    AddClick(go, "first");
    AddClick(go, "second");
    // Disabled after it was added, this probe is still on the object, but the dispatch must pass
    // over it.
    AddClick(go, "disabled")->set_enabled(false);
    EXPECT_TRUE(Click(go));
    EXPECT_EQ((Lines{"A:OnPointerClick:first", "A:OnPointerClick:second"}), Heard());
}

TEST_F(ExecuteEventsTest, OnlyADisabledHandlerCountsAsNoneAndTheHierarchyMovesOn)
{
    K::GameObject* parent = NewObject("P");
    AddClick(parent, "parent");
    K::GameObject* child = NewObject("C", parent);
    AddClick(child, "child")->set_enabled(false);
    // With its only handler disabled, the child reports the event as not handled. That false
    // result is also what lets the hierarchy call below go on to the parent.
    EXPECT_FALSE(Click(child));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(parent, ClickHierarchy(child));
    EXPECT_EQ((Lines{"P:OnPointerClick:parent"}), Heard()) << "the parent is called once";
}

TEST_F(ExecuteEventsTest, HandlerSearchesWalkUpAndSkipInactiveObjects)
{
    K::GameObject* grandparent = NewObject("G");
    AddClick(grandparent, "g");
    K::GameObject* parent = NewObject("P", grandparent);
    K::GameObject* child = NewObject("C", parent);
    // The search starts at the child itself and passes P, which has no handler, before it reaches
    // G two levels up.
    EXPECT_EQ(grandparent, ExecuteEvents::GetEventHandler<IPointerClickHandler>(child));
    EXPECT_EQ(nullptr, ExecuteEvents::GetEventHandler<IPointerClickHandler>(nullptr));
    // No object in this chain has a drop handler, so the walk runs past the root and ends with
    // null.
    EXPECT_EQ(nullptr, ExecuteEvents::GetEventHandler<IDropHandler>(child));

    // A deactivated root with a handler: its active parent with one is found instead.
    K::GameObject* root = NewObject("R");
    AddClick(root, "r");
    K::GameObject* off = NewObject("Off", root);
    AddClick(off, "off");
    off->SetActive(false);
    // The search begins at an inactive object whose own probe is enabled. It has to skip that
    // probe and carry on to the parent instead of giving up.
    EXPECT_EQ(root, ExecuteEvents::GetEventHandler<IPointerClickHandler>(off));
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(off)) << "inactive, though its handler is enabled";
    EXPECT_TRUE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(root));
    EXPECT_FALSE(Click(nullptr));
    EXPECT_EQ(nullptr, ClickHierarchy(nullptr));
}

TEST_F(ExecuteEventsTest, AThrowingHandlerIsLoggedOnceAndTheNextStillRuns)
{
    K::GameObject* go = NewObject("A");
    AddClick(go, "throws", true);
    AddClick(go, "next");
    // Earlier log lines are dropped so that the count below covers this click alone.
    log->Lines().clear();
    EXPECT_TRUE(Click(go)) << "a handler that failed still counts";
    // The throwing probe records its line before it throws, so both lines appear. The exception
    // stops neither the second handler nor the caller.
    EXPECT_EQ((Lines{"A:OnPointerClick:throws", "A:OnPointerClick:next"}), Heard());
    EXPECT_EQ(1, log->Count("the probe throws"));
}

TEST_F(ExecuteEventsTest, WrongEventDataIsRefusedInsideTheCallAndLogged)
{
    K::GameObject* go = NewObject("A");
    AddClick(go, "probe");
    BaseEventData* plain = BaseEventData::New(m_System);
    // The data type is checked inside the call to each handler, so a mismatch is treated like a
    // handler that throws: it is logged, the probe hears nothing, and the result is still true.
    EXPECT_TRUE(ExecuteEvents::Execute(go, plain, ExecuteEvents::get_pointerClickHandler()));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(1, log->Count("Invalid type: KestoEngine.EventSystems.BaseEventData passed to event expecting "
                            "KestoEngine.EventSystems.PointerEventData"));
    // Called directly, the same check has nothing around it to catch the exception, so it reaches
    // the caller with the text that was logged above.
    EXPECT_EQ((Raised{"System.ArgumentException", "Invalid type: KestoEngine.EventSystems.BaseEventData passed to "
                                                  "event expecting KestoEngine.EventSystems.PointerEventData"}),
              CatchScriptException([&] { ExecuteEvents::ValidateEventData<PointerEventData>(plain); }));
}

TEST_F(ExecuteEventsTest, ANullResultListIsRefused)
{
    const Raised raised = CatchScriptException(
        [&] { ExecuteEvents::GetEventList(NewObject("A"), nullptr, brask::ClassOf<IPointerClickHandler>()); });
    EXPECT_EQ("System.ArgumentException", raised.type);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins. The lower-case "results" in the next check must come from a later part,
    // since the opening has a capital R.
    EXPECT_EQ(0u, raised.message.rfind("Results array is null", 0)) << raised.message;
    EXPECT_NE(std::string::npos, raised.message.find("results"));
}

TEST_F(ExecuteEventsTest, AnEventTriggerFiresTheEntriesOfTheEventInListOrder)
{
    struct Case
    {
        const char* name;
        bool withList;
        Lines heard;
    };
    // The second case leaves the trigger without a list. The click must then fire nothing, yet
    // still count as handled, because the trigger itself is the handler.
    const Case cases[] = {
        {"two click entries and one down entry", true, {"click 1", "click 2"}},
        {"no list", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list of heard lines is shared by the cases, so what the first case fired must not
        // carry over into the second.
        Heard().clear();
        K::GameObject* go = NewObject("T");
        auto* trigger = go->AddComponent<EventTrigger>();
        if (c.withList)
        {
            trigger->delegates = EventTrigger::EntryList::New();
            // The down entry sits between the two click entries, which shows that a mismatch is
            // skipped and does not end the walk.
            const std::pair<EventTriggerType, const char*> entries[] = {
                {EventTriggerType::PointerClick, "click 1"},
                {EventTriggerType::PointerDown, "down"},
                {EventTriggerType::PointerClick, "click 2"},
            };
            for (const auto& [type, text] : entries)
            {
                EventTrigger::Entry* entry = EventTrigger::Entry::New();
                entry->eventID = type;
                // The callback is used without being assigned, so a new entry has to bring its
                // own.
                entry->callback->AddListener(uievents::RecordingListener(text));
                trigger->delegates->Add(entry);
            }
        }
        EXPECT_TRUE(Click(go)) << "the trigger handles every event";
        EXPECT_EQ(c.heard, Heard());
    }
}

TEST_F(ExecuteEventsTest, AHierarchyDispatchInsideAHandlerLeavesTheOuterChainIntact)
{
    // The outer dispatch starts at a child without click handler; its parent's handler runs a
    // hierarchy drop from another object; the outer chain still ends at that parent.
    K::GameObject* dropRoot = NewObject("DropRoot");
    dropRoot->AddComponent<uievents::DropProbe>();
    // The objects in the middle have no handler, so both walks climb three levels: C, M, P outside
    // and DropLeaf, DropMiddle, DropRoot inside.
    K::GameObject* dropLeaf = NewObject("DropLeaf", NewObject("DropMiddle", dropRoot));
    K::GameObject* parent = NewObject("P");
    parent->AddComponent<uievents::NestedClick>()->m_Target = dropLeaf;
    K::GameObject* child = NewObject("C", NewObject("M", parent));
    // The result must be P. If the inner walk overwrote the outer chain, the outer dispatch could
    // continue on, or return, an object from the drop tree.
    EXPECT_EQ(parent, ClickHierarchy(child));
    EXPECT_EQ((Lines{"P:OnPointerClick", "DropRoot:OnDrop"}), Heard());
}

TEST_F(ExecuteEventsTest, ListPoolsHandOutEmptyListsAndTakeThemBackCleared)
{
    K::UI::ComponentListPool::List* components = K::UI::ComponentListPool::Get();
    // The list goes back with an item still in it, so the count of 0 further down shows that the
    // pool does the clearing.
    components->Add(NewObject("A")->get_transform());
    K::UI::ComponentListPool::Release(components);
    K::UI::ComponentListPool::List* again = K::UI::ComponentListPool::Get();
    EXPECT_EQ(components, again) << "the same list back";
    EXPECT_EQ(0, again->get_Count());
    K::UI::ComponentListPool::Release(again);
    // Two calls to Get made only one list, because the second call reused the released one. The
    // total counts lists ever created, not lists in use.
    EXPECT_EQ(1, K::UI::ComponentListPool::GetPool()->get_countAll());

    K::UI::CanvasListPool::List* canvases = K::UI::CanvasListPool::Get();
    K::UI::CanvasListPool::List* second = K::UI::CanvasListPool::Get();
    // While the first list is still out, the pool must create another; sharing one would mix the
    // contents of two users.
    EXPECT_NE(canvases, second);
    K::UI::CanvasListPool::Release(canvases);
    K::UI::CanvasListPool::Release(second);
    EXPECT_EQ(2, K::UI::CanvasListPool::GetPool()->get_countAll());
    EXPECT_EQ(0, K::UI::CanvasListPool::GetPool()->get_countActive());

    // A dispatch returns what it borrowed.
    K::GameObject* go = NewObject("B");
    AddClick(go, "b");
    Click(go);
    ClickHierarchy(go);
    // Both kinds of dispatch have run by now, so a list that either failed to return would leave
    // an active count above zero.
    EXPECT_EQ(0, ExecuteEvents::GetHandlerListPool()->get_countActive());
    EXPECT_EQ(0, K::UI::ComponentListPool::GetPool()->get_countActive());
}
} // namespace
