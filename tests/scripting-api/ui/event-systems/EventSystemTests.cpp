// The event system: which system is current, the selection and its re-entrancy guard, the order
// of raycast hits, and when a newly chosen input module starts processing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "tests/scripting-api/ui/event-systems/UIEventProbes.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace
{
namespace K = KestoEngine;
using namespace KestoEngine::EventSystems;
using uievents::Heard;
using Lines = std::vector<std::string>;

// Each test builds a small scene with the UIEventWorld helpers, sets touches, and then either runs
// whole frames or calls the system directly. Probe components on the scene objects write lines
// into the list behind Heard(), and the tests compare that list or the system's state with what
// they expect. Input has to be set before the Frame() that should see it. An input module spends
// the frame in which it is chosen without handling input, so tests that need a delivered press run
// two frames.
class EventSystemTest : public uievents::UIEventWorld
{
protected:
};

TEST_F(EventSystemTest, OnlyTheFirstEnabledSystemIsCurrentUntilItIsDisabled)
{
    // Creation order decides here: the first system takes the empty place, and the second is
    // enabled while that place is taken.
    EventSystem* first = NewEventSystem("first");
    EventSystem* second = NewEventSystem("second");
    EXPECT_EQ(first, EventSystem::get_current());
    first->set_enabled(false);
    EXPECT_EQ(nullptr, EventSystem::get_current()) << "the second does not take over by itself";
    // The second system was enabled all along, so only switching it off and on again makes it
    // claim the place, which is empty by now.
    second->set_enabled(false);
    second->set_enabled(true);
    EXPECT_EQ(second, EventSystem::get_current());
    // Enabling claims an empty place only; the returning first system does not push out the
    // second.
    first->set_enabled(true);
    EXPECT_EQ(second, EventSystem::get_current());
}

TEST_F(EventSystemTest, ABehaviourIsActiveOnlyEnabledOnAnActiveObjectAndDestroyedWhenGone)
{
    EventSystem* system = NewEventSystem();
    K::GameObject* go = system->get_gameObject();
    struct Case
    {
        const char* name;
        bool enabled, active, expected;
    };
    // Each case sets both switches, so no case depends on the one before. IsActive needs both to
    // be true: turning off either the component or its object is enough to make it false.
    const Case cases[] = {
        {"enabled on an active object", true, true, true},
        {"disabled", false, true, false},
        {"on an inactive object", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        system->set_enabled(c.enabled);
        go->SetActive(c.active);
        EXPECT_EQ(c.expected, system->IsActive());
    }
    // The last case left the object inactive, and that alone must not count as destroyed.
    EXPECT_FALSE(system->IsDestroyed());
    K::Object::DestroyImmediate(system);
    // The call goes through the pointer of a component that is already destroyed, so IsDestroyed
    // has to stay callable at that point.
    EXPECT_TRUE(system->IsDestroyed());
    EXPECT_EQ(nullptr, EventSystem::get_current()) << "its disable let go of the current system";
}

TEST_F(EventSystemTest, ASecondSystemsModulesProcessNothing)
{
    EventSystem* first = NewEventSystem("first");
    EventSystem* second = NewEventSystem("second");
    // Only the second system gets a module. The first stays current without one, so a press heard
    // by the box could come only from the second system.
    second->get_gameObject()->AddComponent<TouchInputModule>();
    // The camera, raycaster and box give the touch something to hit. Without them an empty Heard()
    // would prove nothing about the second system.
    NewCamera("camera", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    NewBox("box", 0, 0, 10)->AddComponent<uievents::PressProbe>();
    const K::Vector2 at = PixelOf(0, 0);
    Touch(0, kBegan, at);
    Frame();
    second->Update(); // not current: nothing happens
    // A second round is needed because one frame would stay silent even for a current system,
    // whose module would only be chosen in it.
    Touch(0, kStationary, at);
    Frame();
    second->Update();
    EXPECT_EQ(nullptr, second->get_currentInputModule());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(first, EventSystem::get_current());
}

TEST_F(EventSystemTest, ANestedSelectionIsRefusedWithTheGuardText)
{
    EventSystem* system = NewEventSystem();
    K::GameObject* a = NewObject("A");
    K::GameObject* b = NewObject("B");
    // The probe on A gets B as its target and tries to select it while A's own selection is still
    // running, which is the attempt the guard refuses.
    a->AddComponent<uievents::Reselector>()->m_Target = b;
    system->SetSelectedGameObject(a);
    EXPECT_EQ(a, system->get_currentSelectedGameObject());
    EXPECT_EQ((Lines{"A:OnSelect"}), Heard());
    // The object's text form and the word "while" run together in the message, and the searched
    // text has to match that exactly.
    EXPECT_EQ(1, log->Count("Attempting to select B (KestoEngine.GameObject)while already selecting an object."))
        << log->All();
    // The guard must be released when the outer call returns, or later selections would be refused
    // as well.
    EXPECT_FALSE(system->get_alreadySelecting());
}

TEST_F(EventSystemTest, SelectingMovesTheSelectionOnceAndTheSelectedAgainSendsNothing)
{
    EventSystem* system = NewEventSystem();
    K::GameObject* a = NewObject("A");
    a->AddComponent<uievents::AllEvents>();
    K::GameObject* b = NewObject("B");
    b->AddComponent<uievents::AllEvents>();
    system->SetSelectedGameObject(a);
    system->SetSelectedGameObject(a);
    system->SetSelectedGameObject(b);
    // Three calls give three lines: the repeated selection of A adds nothing, and moving to B
    // tells the old object before the new one.
    EXPECT_EQ((Lines{"A:OnSelect", "A:OnDeselect", "B:OnSelect"}), Heard());
    // This stays null although A was selected before B, so it cannot be used to find the previous
    // selection.
    EXPECT_EQ(nullptr, system->get_lastSelectedGameObject());
    // Through event data: the same selection.
    BaseEventData* data = BaseEventData::New(system);
    // The event data keeps no selection of its own: setting null here clears that of the system it
    // was made with, and B hears its deselect.
    data->set_selectedObject(nullptr);
    EXPECT_EQ(nullptr, data->get_selectedObject());
    EXPECT_EQ("B:OnDeselect", Heard().back());
}

TEST_F(EventSystemTest, HitsSortByCameraDepthThenPrioritiesLayersDepthDistanceAndIndex)
{
    NewEventSystem();
    PhysicsRaycaster* front = NewCamera("front", 1)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    PhysicsRaycaster* back = NewCamera("back", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    // Fields not passed in start at zero, so two hits differ only in the values that a case names.
    auto hit = [](PhysicsRaycaster* module, float distance, float index, int32_t layer = 0, int32_t order = 0,
                  int32_t depth = 0) {
        RaycastResult r{};
        r.module = module;
        r.distance = distance;
        r.index = index;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.depth = depth;
        return r;
    };
    struct Case
    {
        const char* name;
        RaycastResult first, second; // first must come first
    };
    // Where a lower criterion is set against a higher one, it favours the loser. In the sorting
    // layer case, layer 3 at distance 9 and index 1 must beat layer 2 at distance 1 and index 0.
    const Case cases[] = {
        {"camera depth 1 before 0 whatever the distance", hit(front, 50, 1), hit(back, 1, 0)},
        {"one raycaster: the nearer", hit(back, 2, 1), hit(back, 5, 0)},
        {"equal distance: the smaller index", hit(back, 2, 0), hit(back, 2, 1)},
        {"the greater sorting layer", hit(back, 9, 1, 3), hit(back, 1, 0, 2)},
        {"the greater sorting order", hit(back, 9, 1, 0, 7), hit(back, 1, 0, 0, 6)},
        {"the greater depth", hit(back, 9, 1, 0, 0, 4), hit(back, 1, 0, 0, 0, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A negative result puts the first argument ahead. Both orders are checked because a sort
        // needs the comparer to change sign when its arguments are swapped.
        EXPECT_LT(EventSystem::RaycastComparer(c.first, c.second), 0);
        EXPECT_GT(EventSystem::RaycastComparer(c.second, c.first), 0);
    }
    EXPECT_EQ(0, EventSystem::RaycastComparer(hit(back, 2, 1), hit(back, 2, 1)));
}

TEST_F(EventSystemTest, TheTextFormsNameTheSelectionTheModuleAndThePointers)
{
    EventSystem* system = NewEventSystem();
    // With nothing selected the name is simply left out, and the line about the module is still
    // written.
    EXPECT_EQ("<b>Selected:</b>\n\n\nNo module\n", system->ToString()->ToUTF8());
    TouchInputModule* module = system->get_gameObject()->AddComponent<TouchInputModule>();
    system->SetSelectedGameObject(NewObject("Chosen"));
    system->Update(); // the touch module becomes the current one
    ASSERT_EQ(module, system->get_currentInputModule());
    EXPECT_EQ("<b>Selected:</b>Chosen (KestoEngine.GameObject)\n\n\nInput: Touch\n\n", system->ToString()->ToUTF8());

    PointerEventData* data = PointerEventData::New(system);
    data->position = K::Vector2(1, 2);
    data->eligibleForClick = true;
    data->pointerEnter = NewObject("Over");
    // Empty references print nothing after the colon, and numbers keep one decimal. The drag
    // threshold reads True although the test never sets it, so that is its starting value.
    EXPECT_EQ("<b>Position</b>: (1.0, 2.0)\n"
              "<b>delta</b>: (0.0, 0.0)\n"
              "<b>eligibleForClick</b>: True\n"
              "<b>pointerEnter</b>: Over (KestoEngine.GameObject)\n"
              "<b>pointerPress</b>: \n"
              "<b>lastPointerPress</b>: \n"
              "<b>pointerDrag</b>: \n"
              "<b>Use Drag Threshold</b>: True\n",
              data->ToString()->ToUTF8());
}

TEST_F(EventSystemTest, AModuleChosenInAFrameProcessesFromTheNextFrame)
{
    EventSystem* system = NewEventSystem();
    TouchInputModule* module = system->get_gameObject()->AddComponent<TouchInputModule>();
    NewCamera("camera", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    NewBox("box", 0, 0, 10)->AddComponent<uievents::PressProbe>();
    // The query must answer false, not fail, while the system has no module to ask.
    EXPECT_FALSE(system->IsPointerOverGameObject()) << "no module yet";
    const K::Vector2 at = PixelOf(0, 0);
    Touch(0, kBegan, at);
    Frame();
    EXPECT_EQ(module, system->get_currentInputModule());
    EXPECT_TRUE(Heard().empty()) << "the frame of the change processes no input";
    Touch(0, kStationary, at);
    Frame();
    // The finger was set to stationary for this frame, yet the press still arrives: the frame
    // spent on choosing the module does not lose it.
    EXPECT_EQ((Lines{"box:OnPointerDown", "box:OnInitializePotentialDrag"}), Heard());
    EXPECT_TRUE(system->IsPointerOverGameObject(0));
    system->set_enabled(false);
    EXPECT_EQ(nullptr, system->get_currentInputModule()) << "disabling deactivates and forgets the module";
    // The same query for finger 0 was true before the disable; with no current module it falls
    // back to false.
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
}
} // namespace
