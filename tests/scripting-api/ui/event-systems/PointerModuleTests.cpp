// The pointer module's shared behaviour: move directions, hover enter and exit up to the common
// root, the drag threshold, the first mouse delta and pointers without a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/ui/event-systems/ExecuteEvents.h"
#include "scripting-api/ui/event-systems/PhysicsRaycaster.h"
#include "scripting-api/ui/event-systems/StandaloneInputModule.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "tests/scripting-api/ui/event-systems/UIEventProbes.h"
#include "tests/scripting-api/ui/event-systems/UIEventWorld.h"

namespace
{
namespace K = KestoEngine;
using namespace KestoEngine::EventSystems;
using uievents::Heard;
using Lines = std::vector<std::string>;

// The fixture puts a touch module on an event system, and the tests use it in two ways. Some call
// its methods directly with pointer data they fill in themselves; others set touches or the mouse
// and run frames. What the probes hear and what is left in the pointer data show the result.
// Several tests are sequences in which each step starts from the state the previous one left in
// the same data, so their steps cannot be reordered.
class PointerModuleTest : public uievents::UIEventWorld
{
protected:
    void SetUp() override
    {
        UIEventWorld::SetUp();
        m_System = NewEventSystem();
        m_Touch = m_System->get_gameObject()->AddComponent<TouchInputModule>();
    }
    // Every object made this way carries its own probe, so an enter or exit is heard separately at
    // each level of a tree.
    static K::GameObject* Hearing(const char* name, K::GameObject* parent = nullptr)
    {
        K::GameObject* go = NewObject(name, parent);
        go->AddComponent<uievents::AllEvents>();
        return go;
    }

    EventSystem* m_System = nullptr;
    TouchInputModule* m_Touch = nullptr;
};

TEST_F(PointerModuleTest, MoveDirectionsFollowTheLargerAxisOutsideTheDeadZone)
{
    struct Case
    {
        float x, y;
        MoveDirection expected;
    };
    // The test compares squared lengths, and the direction then follows the longer axis: (-0.8,
    // 0.1) gives 0.65, which is above 0.36, and x is the larger, hence Left.
    const Case cases[] = {
        {0.5f, 0.3f, MoveDirection::None},                                   // 0.25 + 0.09 < 0.36
        {0.7f, 0.0f, MoveDirection::Right}, {0.5f, 0.5f, MoveDirection::Up}, // ties go vertical
        {-0.7f, 0.7f, MoveDirection::Up},   {0.0f, -1.0f, MoveDirection::Down}, {-0.8f, 0.1f, MoveDirection::Left},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.expected, BaseInputModule::DetermineMoveDirection(c.x, c.y));
    }
    AxisEventData* axis = m_Touch->GetAxisEventData(0.7f, 0.0f, 0.6f);
    // The second call refills the object that `axis` already points to, which is why the direction
    // read below is None and no longer Right. A caller must read the result before asking for the
    // next one.
    EXPECT_EQ(axis, m_Touch->GetAxisEventData(0.0f, 0.0f, 0.6f)) << "one object, reset and refilled";
    EXPECT_EQ(MoveDirection::None, axis->get_moveDir());
}

TEST_F(PointerModuleTest, HoverMovesSendExitAndEnterBelowTheCommonRootOnly)
{
    K::GameObject* grand = Hearing("G");
    K::GameObject* parent = Hearing("P", grand);
    K::GameObject* a = Hearing("A", parent);
    K::GameObject* b = Hearing("B", parent);
    struct Step
    {
        const char* name;
        K::GameObject* to;
        Lines heard;
    };
    // The object entered in one step is the one left in the next. From A to B the common root is
    // P, so the exits stop below P and neither P nor G hears anything.
    const Step steps[] = {
        {"nothing to A enters every level", a, {"A:OnPointerEnter", "P:OnPointerEnter", "G:OnPointerEnter"}},
        {"A to its sibling B leaves the parent alone", b, {"A:OnPointerExit", "B:OnPointerEnter"}},
        {"B to nothing exits every ancestor", nullptr, {"B:OnPointerExit", "P:OnPointerExit", "G:OnPointerExit"}},
    };
    PointerEventData* data = PointerEventData::New(m_System);
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        Heard().clear();
        m_Touch->HandlePointerExitAndEnter(data, s.to);
        EXPECT_EQ(s.heard, Heard());
        // The data has to remember the new target, because the next call works out its exits from
        // it.
        EXPECT_EQ(s.to, data->pointerEnter.Get());
    }
    EXPECT_EQ(parent, BaseInputModule::FindCommonRoot(a, b));
    EXPECT_EQ(nullptr, BaseInputModule::FindCommonRoot(a, nullptr));
    // Objects in separate trees share no ancestor, which gives the same null as a missing object.
    EXPECT_EQ(nullptr, BaseInputModule::FindCommonRoot(a, NewObject("elsewhere")));
}

TEST_F(PointerModuleTest, ADragBeginsOnceThePointerPassesTheThreshold)
{
    NewCamera("camera", 0)->get_gameObject()->AddComponent<PhysicsRaycaster>();
    NewBox("box", 0, 0, 10)->AddComponent<uievents::PressProbe>();
    ASSERT_EQ(5, m_System->get_pixelDragThreshold());
    const K::Vector2 press = PixelOf(0, 0);
    // Another finger, well away from the box, is used up on the activation frame, so finger 0
    // starts the steps below without a record.
    Touch(1, kBegan, PixelOf(300, 300)); // activates the module on nothing
    Frame();
    Touch(1, kEnded, PixelOf(300, 300));
    Frame();
    ASSERT_EQ(m_Touch, m_System->get_currentInputModule());
    struct Step
    {
        const char* name;
        int phase;
        float dx;
        Lines heard;
    };
    // Each offset is measured from the press point, not from the step before. 3 pixels stay under
    // the threshold of 5, and exactly 5 is enough to begin. The release still clicks after the
    // drag because the pressed and the dragged object are the same.
    const Step steps[] = {
        {"press", kBegan, 0, {"box:OnPointerDown", "box:OnInitializePotentialDrag"}},
        {"3 pixels", kMoved, 3, {}},
        {"5 pixels", kMoved, 5, {"box:OnBeginDrag", "box:OnDrag"}},
        {"release", kEnded, 5, {"box:OnPointerUp", "box:OnPointerClick", "box:OnEndDrag"}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        Heard().clear();
        Touch(0, s.phase, press + K::Vector2(s.dx, 0));
        Frame();
        EXPECT_EQ(s.heard, Heard());
    }
}

TEST_F(PointerModuleTest, WithoutTheThresholdTheFirstMoveDrags)
{
    K::GameObject* box = NewObject("box");
    box->AddComponent<uievents::PressProbe>();
    PointerEventData* data = PointerEventData::New(m_System);
    data->pointerDrag = box;
    data->set_pointerPress(box);
    data->pressPosition = K::Vector2(100, 100);
    data->position = K::Vector2(101, 100);
    // The pointer counts as moving because its delta is not zero. One pixel would fall short of
    // the threshold of 5, so this drag begins only because the threshold is switched off below.
    data->delta = K::Vector2(1, 0);
    data->useDragThreshold = false;
    m_Touch->ProcessDrag(data);
    EXPECT_EQ((Lines{"box:OnBeginDrag", "box:OnDrag"}), Heard());
    EXPECT_TRUE(data->dragging);
    // From (0, 0) to (3, 4) is a distance of 5: a threshold of 5.01 holds the drag back, and one
    // of exactly 5 lets it start.
    EXPECT_FALSE(PointerInputModule::ShouldStartDrag(K::Vector2(0, 0), K::Vector2(3, 4), 5.01f, true));
    EXPECT_TRUE(PointerInputModule::ShouldStartDrag(K::Vector2(0, 0), K::Vector2(3, 4), 5.0f, true));

    // A drag that moved off the pressed object ends the press without a click.
    K::GameObject* pressed = NewObject("pressed");
    pressed->AddComponent<uievents::PressProbe>();
    // The pressed object now differs from the dragged one while the drag from above is still
    // running, so no second begin is sent.
    data->set_pointerPress(pressed);
    data->eligibleForClick = true;
    Heard().clear();
    m_Touch->ProcessDrag(data);
    EXPECT_EQ((Lines{"pressed:OnPointerUp", "box:OnDrag"}), Heard());
    EXPECT_FALSE(data->eligibleForClick);
    EXPECT_EQ(nullptr, data->get_pointerPress());
    // The press is cleared, but the object it was on is kept as the last press.
    EXPECT_EQ(pressed, data->lastPress.Get());
}

TEST_F(PointerModuleTest, TheFirstMouseDeltaIsZeroAndUnknownPointersAreOverNothing)
{
    auto* standalone = m_System->get_gameObject()->AddComponent<StandaloneInputModule>();
    EXPECT_FALSE(standalone->IsPointerOverGameObject(-1)) << "before the record exists";
    MouseAt(K::Vector2(100, 100));
    Frame();
    // Asking for the mouse data creates the record. With no earlier position to compare with, the
    // delta is zero rather than the whole distance to (100, 100).
    PointerEventData* left =
        standalone->GetMousePointerEventData()->GetButtonState(InputButton::Left)->get_eventData()->buttonData;
    EXPECT_TRUE(left->delta == K::Vector2(0, 0));
    EXPECT_TRUE(left->position == K::Vector2(100, 100));
    MouseAt(K::Vector2(110, 96));
    Frame();
    // The result is not needed: the call updates the same record that `left` points to, and the
    // delta becomes 110 - 100 = 10 and 96 - 100 = -4.
    standalone->GetMousePointerEventData();
    EXPECT_TRUE(left->delta == K::Vector2(10, -4));
    PointerEventData* right = standalone->GetLastPointerEventData(PointerInputModule::kMouseRightId);
    // The lines below read through this pointer, so the test stops here if the right button has no
    // record.
    ASSERT_NE(nullptr, right);
    EXPECT_TRUE(right->position == K::Vector2(110, 96)) << "the right record shares the left one's position";
    EXPECT_EQ(InputButton::Right, right->button);
    EXPECT_FALSE(standalone->IsPointerOverGameObject(-1)) << "over nothing";
    // No touch with id 7 ever existed, and a missing record has to read as being over nothing.
    EXPECT_FALSE(m_Touch->IsPointerOverGameObject(7));
}
} // namespace
