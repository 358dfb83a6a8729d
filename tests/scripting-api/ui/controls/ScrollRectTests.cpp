/*
 * Drives a scroll rect by hand and reads back where its content ends up. The tests place a content
 * in a 200-unit view, act on it through velocity, drags, the wheel, normalized positions, a
 * scrollbar or a new content size, and compare positions, speeds or recorded events. Motion over
 * time goes through Step, which runs a frame and then the late update; drags, wheel turns and
 * position setters show their effect without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/controls/ScrollRect.h"
#include "scripting-api/ui/controls/Scrollbar.h"
#include "tests/scripting-api/ui/controls/ControlsWorld.h"

namespace uicontrols
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
namespace ES = KestoEngine::EventSystems;
using Scroll = UI::ScrollRect;
using Heard = std::vector<std::string>;

// A 200 x 200 view centred on the origin (screen points are world points: the canvas has no
// camera) over a centred content of the given size.
class ScrollRectTest : public ControlsWorld
{
protected:
    // A call also points m_Content at the new content, so ContentY follows the latest scroll rect.
    // Checks on an earlier content have to come before the next call.
    Scroll* NewScroll(float contentWidth, float contentHeight)
    {
        K::RectTransform* view = NewElement("View", Canvas()->get_gameObject(), 200, 200);
        m_Content = NewElement("Content", view->get_gameObject(), contentWidth, contentHeight);
        Scroll* scroll = view->get_gameObject()->AddComponent<Scroll>();
        scroll->set_content(m_Content);
        return scroll;
    }
    ES::PointerEventData* At(float x, float y)
    {
        ES::PointerEventData* data = Pointer();
        data->position = K::Vector2(x, y);
        return data;
    }
    // A frame of `seconds` and the scroll rect's late update.
    static void Step(Scroll* scroll, double seconds = 0.02)
    {
        Frame(seconds);
        scroll->LateUpdate();
    }
    float ContentY() { return m_Content->get_anchoredPosition().y; }
    K::RectTransform* m_Content = nullptr;
};

TEST_F(ScrollRectTest, ReleasedContentCoastsAndSlowsDown)
{
    // The tall content can travel 400 either way from the centre and this coast covers about 50
    // units in all, so no edge disturbs the speeds.
    Scroll* scroll = NewScroll(200, 1000);
    scroll->set_velocity(K::Vector2(0, 100));
    for (int i = 0; i < 50; ++i)
        Step(scroll);
    EXPECT_NEAR(13.5f, scroll->get_velocity().y, 0.01f) << "0.135 of the speed is left after a second";
    float moved = ContentY();
    EXPECT_GT(moved, 30);
    // The speed falls from 100 to below 1 after about 2.3 seconds, or 115 frames. The limit ends
    // the loop even if the speed never reaches 0.
    for (int i = 0; i < 200 && scroll->get_velocity().y != 0; ++i)
        Step(scroll);
    EXPECT_EQ(0, scroll->get_velocity().y) << "the motion stops once below one unit per second";
    float stopped = ContentY();
    Step(scroll);
    EXPECT_EQ(stopped, ContentY());

    const struct
    {
        const char* name;
        float deceleration;
        bool inertia;
    } cases[] = {{"no deceleration rate stops at once", 0, true}, {"no inertia never coasts", 0.135f, false}};
    // The settings stay on the scroll rect between cases, so both are set again, as is the
    // velocity that one step must clear without moving the content.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        scroll->set_decelerationRate(c.deceleration);
        scroll->set_inertia(c.inertia);
        scroll->set_velocity(K::Vector2(0, 100));
        float before = ContentY();
        Step(scroll);
        EXPECT_EQ(0, scroll->get_velocity().y);
        EXPECT_EQ(before, ContentY());
    }
}

TEST_F(ScrollRectTest, AnOverPulledContentLagsAndSpringsBack)
{
    EXPECT_NEAR(43.137f, Scroll::RubberDelta(100, 200), 1e-3f);
    // Content and view have the same size, so there is no room to scroll and any offset is an
    // over-pull.
    Scroll* scroll = NewScroll(200, 200);
    scroll->OnBeginDrag(At(0, 0));
    scroll->OnDrag(At(0, -100));
    EXPECT_NEAR(-43.137f, ContentY(), 1e-3f) << "pulled 100 past the edge of a 200 view";
    scroll->OnEndDrag(At(0, -100));
    float last = ContentY();
    // Sixty frames give the spring 1.2 seconds. Comparing with the previous position shows that
    // the content never turns back on its way from -43.137 to 0.
    for (int i = 0; i < 60; ++i)
    {
        Step(scroll);
        EXPECT_LE(ContentY(), 0.0f) << "frame " << i << " never passes the edge";
        EXPECT_GE(ContentY(), last) << "frame " << i;
        last = ContentY();
    }
    EXPECT_NEAR(0, ContentY(), 0.5f);

    scroll->set_movementType(Scroll::MovementType::Clamped);
    scroll->OnBeginDrag(At(0, 0));
    scroll->OnDrag(At(0, -100));
    EXPECT_NEAR(0, ContentY(), 0.5f) << "a clamped content does not leave the edges";
}

TEST_F(ScrollRectTest, TheWheelMovesAVerticalOnlyContent)
{
    Scroll* scroll = NewScroll(200, 1000);
    scroll->set_horizontal(false);
    scroll->set_scrollSensitivity(5);
    ES::PointerEventData* wheel = Pointer();
    wheel->scrollDelta = K::Vector2(0, 1);
    scroll->OnScroll(wheel);
    // The delta is scaled by the sensitivity: 1 × 5 upwards takes the content down to -5. The
    // sideways 2 × 5 is then added on the vertical axis: -5 + 10 = 5.
    EXPECT_FLOAT_EQ(-5, ContentY());
    wheel->scrollDelta = K::Vector2(2, 0);
    scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(5, ContentY()) << "a sideways turn scrolls along the one axis";
    EXPECT_FLOAT_EQ(0, m_Content->get_anchoredPosition().x);
}

TEST_F(ScrollRectTest, NormalizedPositionsPlaceTheContent)
{
    Scroll* scroll = NewScroll(200, 1000);
    // Of the 1000 units 800 are hidden, 400 at each end, which reads as 0.5. At 1 the content's
    // top lies at -400 + 500 = 100, the top of the view.
    EXPECT_NEAR(0.5f, scroll->get_verticalNormalizedPosition(), 1e-5f);
    scroll->set_verticalNormalizedPosition(1);
    EXPECT_NEAR(-400, m_Content->get_localPosition().y, 1e-3f) << "the tops align";
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(400, m_Content->get_localPosition().y, 1e-3f) << "the bottoms align";

    Scroll* small = NewScroll(100, 100);
    EXPECT_FLOAT_EQ(0, small->get_horizontalNormalizedPosition()) << "a content smaller than the view";
}

TEST_F(ScrollRectTest, AScrollbarShowsAndSetsThePosition)
{
    Scroll* scroll = NewScroll(200, 1000);
    UI::Scrollbar* bar = NewControl<UI::Scrollbar>("Bar", 150, 0, 20, 200);
    bar->set_direction(UI::Scrollbar::Direction::BottomToTop);
    scroll->set_verticalScrollbar(bar);
    Step(scroll);
    EXPECT_NEAR(0.2f, bar->get_size(), 1e-5f) << "the view shows a fifth of the content";
    EXPECT_NEAR(0.5f, bar->get_value(), 1e-5f);
    bar->set_value(1);
    EXPECT_NEAR(-400, m_Content->get_localPosition().y, 1e-3f) << "the bar's value moves the content";
    scroll->set_verticalScrollbar(nullptr);
    // If the bar were still connected, this value would take the content to 400.
    bar->set_value(0);
    EXPECT_NEAR(-400, m_Content->get_localPosition().y, 1e-3f) << "a released bar no longer moves it";
}

TEST_F(ScrollRectTest, ABoundsChangeIsReportedInTheNextLateUpdate)
{
    Scroll* scroll = NewScroll(200, 1000);
    scroll->get_onValueChanged()->AddListener(PositionRecorder("scroll"));
    // Whatever this first step reports about the new layout is cleared, so the second one starts
    // from a settled state.
    Step(scroll);
    uievents::Heard().clear();
    Step(scroll);
    EXPECT_EQ(Heard{}, uievents::Heard()) << "nothing changed";
    // The shrunken content stays centred, so the position is 0.5 before and after; the event comes
    // from the changed bounds alone.
    m_Content->set_sizeDelta(K::Vector2(200, 600));
    EXPECT_EQ(Heard{}, uievents::Heard());
    Step(scroll);
    EXPECT_EQ(Heard{"scroll:0.000,0.500"}, uievents::Heard());
}
} // namespace
} // namespace uicontrols
