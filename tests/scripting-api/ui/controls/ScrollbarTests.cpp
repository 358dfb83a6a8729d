/*
 * Checks how a scrollbar turns its value into handle anchors, and how drags, held presses and axis
 * moves turn back into a value. The tests share one layout: a bar from -100 to 100 in y, whose
 * handle takes 0.2 of the track, or 40 units, unless a test changes the size. That leaves the
 * handle 160 units of travel, on which the pointer tests' numbers rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/controls/Scrollbar.h"
#include "tests/scripting-api/ui/controls/ControlsWorld.h"

namespace uicontrols
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
namespace ES = KestoEngine::EventSystems;
using Bar = UI::Scrollbar;

// A 20 x 200 scrollbar centred on the origin (screen points are world points: the canvas has no
// camera), with a sliding area stretched over it holding the handle.
class ScrollbarTest : public ControlsWorld
{
protected:
    Bar* NewBar(Bar::Direction direction)
    {
        Bar* bar = NewControl<Bar>("Scrollbar", 0, 0, 20, 200);
        K::RectTransform* area = NewElement("Sliding Area", bar->get_gameObject(), 0, 0);
        area->set_anchorMin(K::Vector2(0, 0));
        area->set_anchorMax(K::Vector2(1, 1));
        // A size of 0 leaves the handle's rectangle wholly to its anchors, so checking the anchors
        // checks its place and height.
        m_Handle = NewElement("Handle", area->get_gameObject(), 0, 0);
        bar->set_handleRect(m_Handle);
        bar->set_direction(direction);
        return bar;
    }
    ES::PointerEventData* At(float y)
    {
        ES::PointerEventData* data = Pointer();
        data->position = K::Vector2(0, y);
        return data;
    }
    K::RectTransform* m_Handle = nullptr;
};

TEST_F(ScrollbarTest, StepsSnapTheValueHalvesAwayFromZero)
{
    Bar* bar = NewBar(Bar::Direction::BottomToTop);
    bar->set_numberOfSteps(5);
    // Five steps leave the stops 0, 0.25, 0.5, 0.75 and 1. For 0.3, 0.3 × 4 = 1.2 goes to 1, which
    // is 0.25; for 0.375, 1.5 goes to 2, which is 0.5. The -2 is clamped to 0.
    const float cases[][2] = {{0.3f, 0.25f}, {0.375f, 0.5f}, {0.9f, 1}, {-2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        bar->set_value(c[0]);
        EXPECT_FLOAT_EQ(c[1], bar->get_value());
    }
}

TEST_F(ScrollbarTest, TheHandleSitsAlongTheDirection)
{
    Bar* bar = NewBar(Bar::Direction::TopToBottom);
    bar->set_value(0);
    EXPECT_FLOAT_EQ(0.8f, m_Handle->get_anchorMin().y) << "at 0 the handle is at the top";
    EXPECT_FLOAT_EQ(1, m_Handle->get_anchorMax().y);
    bar->set_direction(Bar::Direction::BottomToTop);
    EXPECT_FLOAT_EQ(0, m_Handle->get_anchorMin().y);
    EXPECT_FLOAT_EQ(0.2f, m_Handle->get_anchorMax().y);
    EXPECT_FLOAT_EQ(0, m_Handle->get_anchorMin().x);
    EXPECT_FLOAT_EQ(1, m_Handle->get_anchorMax().x);

    // The size is clamped to 1, which leaves (1 - 1) × 200 = 0 units of travel, so no pointer
    // position can stand for a value.
    bar->set_size(1.5f);
    EXPECT_FLOAT_EQ(1, bar->get_size());
    ES::PointerEventData* drag = At(50);
    bar->OnBeginDrag(drag);
    bar->OnDrag(drag);
    EXPECT_FLOAT_EQ(0, bar->get_value()) << "a full handle has no room to move";
}

TEST_F(ScrollbarTest, DraggingTheHandleKeepsTheGrab)
{
    Bar* bar = NewBar(Bar::Direction::BottomToTop);
    bar->set_value(0);
    // At value 0 the handle spans -100 to -60, so this grabs it 10 below its centre. At the end
    // the centre is at 0 and the pointer still 10 below it.
    ES::PointerEventData* drag = At(-90);
    bar->OnBeginDrag(drag);
    drag->position = K::Vector2(0, -10);
    bar->OnDrag(drag);
    EXPECT_NEAR(0.5f, bar->get_value(), 1e-5f) << "80 of the 160 the handle can travel";
}

TEST_F(ScrollbarTest, HoldingBesideTheHandlePagesEachFrameUntilItArrives)
{
    Bar* bar = NewBar(Bar::Direction::BottomToTop);
    std::vector<float> values;
    bar->set_value(1);
    ES::PointerEventData* press = At(-90);
    // The press itself pages once, and the ends of the following frames page on by the handle's
    // size of 0.2. At value 0 the handle covers the pointer at -90, so the last entries repeat 0.
    bar->OnPointerDown(press);
    values.push_back(bar->get_value());
    for (int i = 0; i < 6; ++i)
    {
        EndOfFrame();
        values.push_back(bar->get_value());
    }
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f, 0, 0, 0};
    ASSERT_EQ(7u, values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(expected[i], values[i], 1e-5f) << "frame " << i;

    bar->set_value(1);
    bar->OnPointerDown(press);
    EXPECT_NEAR(0.8f, bar->get_value(), 1e-5f);
    bar->OnBeginDrag(press);
    EndOfFrame();
    EndOfFrame();
    EXPECT_NEAR(0.8f, bar->get_value(), 1e-5f) << "a drag stops the paging";
}

TEST_F(ScrollbarTest, MovesAlongTheAxisStep)
{
    Bar* bar = NewBar(Bar::Direction::BottomToTop);
    bar->set_value(0.5f);
    ES::AxisEventData* move = ES::AxisEventData::New(m_EventSystem);
    move->set_moveDir(ES::MoveDirection::Up);
    // With no number of steps set, a move changes the value by 0.1: up from 0.5 to 0.6, then twice
    // down to 0.4.
    bar->OnMove(move);
    EXPECT_NEAR(0.6f, bar->get_value(), 1e-6f);
    move->set_moveDir(ES::MoveDirection::Down);
    bar->OnMove(move);
    bar->OnMove(move);
    EXPECT_NEAR(0.4f, bar->get_value(), 1e-6f);
}
} // namespace
} // namespace uicontrols
