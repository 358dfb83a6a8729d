// The slider engine (drags, trough paging with its repeat timing) and scroll views (the ids they
// take, the scroll wheel).
#include <gtest/gtest.h>

#include "tests/scripting-api/imgui/ImguiTestWorld.h"

namespace
{
using namespace imguitest;
using KE::EventType;
using KE::GUI;
using KE::GUIUtility;

// Feeds single events to the slider and the scroll view and checks the returned values, the hot
// control and the control ids. The caller owns the value: a test passes the old one in, gets the
// new one back and hands it to the next event. Drag, paging and wheel state live behind the
// control between events, and the repeats follow the test clock, so the order of calls matters.
class ImguiSliders : public ImguiTest
{
protected:
    void SetUp() override
    {
        ImguiTest::SetUp();
        trough = KE::GUIStyle::New();
        thumb = KE::GUIStyle::New();
        // With the 110 wide slider this leaves 100 pixels of travel for 0..100, so one pixel is
        // one unit.
        NativeStyle(thumb).m_FixedWidth = 10;
    }
    // One event through a horizontal slider at (0, 0, 110, 20) over 0..100 with a thumb of `size`.
    float Slide(EventType type, float mouseX, float value, float size)
    {
        float result = value;
        Pass(type, {mouseX, 10}, [&] {
            // The same hint in every pass gives press, drag and release the same id, which is how
            // the slider recognises its own drag.
            const int id = GUIUtility::GetControlID(GUI::sliderHash, KE::FocusType::Native);
            result = GUI::Slider(KE::Rect(0, 0, 110, 20), value, size, 0, 100, trough, thumb, true, id);
        });
        return result;
    }
    KE::GUIStyle* trough = nullptr;
    KE::GUIStyle* thumb = nullptr;
};

TEST_F(ImguiSliders, APressInTheTroughOfAPlainSliderJumpsAndDrags)
{
    // Half of the 10 wide thumb is 5, so a press at 60 puts its left edge at 55. The drag to 70
    // then adds 10.
    const float pressed = Slide(EventType::MouseDown, 60, 0, 0);
    EXPECT_EQ(55, pressed) << "the thumb's centre under the mouse";
    EXPECT_EQ(65, Slide(EventType::MouseDrag, 70, pressed, 0));
    EXPECT_NE(0, GUIUtility::get_hotControl());
    Slide(EventType::MouseUp, 70, 65, 0);
    EXPECT_EQ(0, GUIUtility::get_hotControl());
    // A thin thumb still catches presses within 12 pixels around its centre; outside, nothing.
    EXPECT_EQ(30, Slide(EventType::MouseDown, 40, 30, 0)) << "thumb 30..40, centre 35";
    // The drag counts from the press point: 75 - 40 = 35, added to the 30 the thumb stood at.
    EXPECT_EQ(65, Slide(EventType::MouseDrag, 75, 30, 0));
    Slide(EventType::MouseUp, 75, 65, 0);
    // An x of 200 lies outside the 110 wide slider, so the value stays and no control becomes hot.
    EXPECT_EQ(30, Slide(EventType::MouseDown, 200, 30, 0));
    EXPECT_EQ(0, GUIUtility::get_hotControl());
}

TEST_F(ImguiSliders, ATroughPressOfAScrollbarPagesWithRepeat)
{
    // The mouse near the trough's right end: the thumb (30 wide) reaches it only at the last value.
    constexpr float kMouse = 109;
    // One page is 18, nine tenths of the size 20. The 30 wide thumb then covers 18..48, still
    // short of the mouse at 109.
    float value = Slide(EventType::MouseDown, kMouse, 0, 20);
    EXPECT_EQ(18, value);
    struct Step
    {
        int64_t advanceMs;
        float value;
    };
    // The first repeat after 250 ms, then every 30 ms, never past 100 - 20.
    const Step steps[] = {{0, 18}, {249, 18}, {1, 36}, {29, 36}, {1, 54}, {30, 72}, {30, 80}, {30, 80}, {300, 80}};
    int i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(i++);
        // The clock moves before the repaint that checks for a due repeat: after 249 ms the value
        // is still 18, and one more millisecond makes it 36. The step from 72 would give 90 but
        // stops at 80, where the thumb covers 80..110 and so the mouse.
        AdvanceMilliseconds(s.advanceMs);
        value = Slide(EventType::Repaint, kMouse, value, 20);
        EXPECT_EQ(s.value, value);
    }
    EXPECT_EQ(0, GUIUtility::get_hotControl()) << "paging stops once the thumb reaches the mouse";
}

TEST_F(ImguiSliders, AReversedSliderPagesTheOtherWay)
{
    float value = 0;
    Pass(EventType::MouseDown, {100, 10}, [&] {
        const int id = GUIUtility::GetControlID(GUI::sliderHash, KE::FocusType::Native);
        // The range runs from 100 down to 0, so a press on the far side of the thumb moves towards
        // the end by lowering the value.
        value = GUI::Slider(KE::Rect(0, 0, 110, 20), 80, 20, 100, 0, trough, thumb, true, id);
    });
    EXPECT_EQ(62, value) << "80 - 18, kept within 0..80";
}

TEST_F(ImguiSliders, AScrollViewTakesTheSameIdsWhicheverBarsShow)
{
    struct Case
    {
        const char* name;
        KE::Rect content;
    };
    for (const Case& c : {Case{"content fits", {0, 0, 50, 50}}, Case{"content larger", {0, 0, 400, 400}}})
    {
        SCOPED_TRACE(c.name);
        int before = 0, after = 0;
        const auto body = [&] {
            // The ids taken before and after bracket the view. Seven ids in between plus the
            // closing one itself make the difference 8.
            before = GUIUtility::GetControlID(11, KE::FocusType::Passive);
            GUI::BeginScrollView(KE::Rect(0, 0, 100, 100), KE::Vector2(0, 0), c.content);
            GUI::EndScrollView();
            after = GUIUtility::GetControlID(12, KE::FocusType::Passive);
        };
        // Fresh id state for each case, so ids remembered from the first content size can't hide a
        // difference in the second.
        m_Ids = ObjectGUIState();
        Pass(EventType::Layout, {500, 500}, body);
        const int layoutAfter = after;
        EXPECT_EQ(before + 8, after) << "the view's own id and six for two scrollbars";
        Pass(EventType::Repaint, {500, 500}, body);
        EXPECT_EQ(layoutAfter, after);
    }
}

TEST_F(ImguiSliders, TheScrollWheelMovesTheContentAtTheNextBegin)
{
    KE::Vector2 scroll(0, 0);
    // Bars without a style take no room, so the view stays 100 high and the furthest position is
    // 300 - 100 = 200.
    KE::GUIStyle* none = KE::GUIStyle::get_none();
    const auto body = [&] {
        scroll = GUI::BeginScrollView(KE::Rect(0, 0, 100, 100), scroll, KE::Rect(0, 0, 100, 300), false, false, none,
                                      none, none);
        GUI::EndScrollView();
    };
    InputEvent wheel;
    wheel.type = InputEvent::kScrollWheel;
    wheel.mousePosition[0] = wheel.mousePosition[1] = 50;
    // A delta of 3 moves 60 pixels, 20 per step. From 190 that would be 250, which is cut to 200.
    wheel.delta[1] = 3;
    struct Step
    {
        const char* name;
        float start, expected;
    };
    for (const Step& s : {Step{"60 pixels per 3 steps", 0, 60}, Step{"at most to the end", 190, 200}})
    {
        SCOPED_TRACE(s.name);
        scroll = KE::Vector2(0, s.start);
        // This pass only uses up the event. The moved position comes back from BeginScrollView in
        // the repaint below, so the check has to wait for it.
        PassEvent(wheel, body);
        EXPECT_EQ(EventType::Used, LastType());
        Pass(EventType::Repaint, {50, 50}, body);
        EXPECT_EQ(s.expected, scroll.y);
    }
    // Away from the view the wheel is not taken.
    wheel.mousePosition[0] = 300;
    PassEvent(wheel, body);
    EXPECT_EQ(EventType::ScrollWheel, LastType());
}

TEST_F(ImguiSliders, BarsWithoutStylesClampThePositionAndFittingContentScrollsNowhere)
{
    KE::GUIStyle* none = KE::GUIStyle::get_none();
    KE::Vector2 result(0, 0);
    Pass(EventType::Repaint, {500, 500}, [&] {
        // Both axes are clamped: -5 rises to 0, and 500 falls to the 300 high content minus the
        // 100 high view.
        result = GUI::BeginScrollView(KE::Rect(0, 0, 100, 100), KE::Vector2(-5, 500), KE::Rect(0, 0, 150, 300), false,
                                      false, none, none, none);
        GUI::EndScrollView();
    });
    EXPECT_EQ(0, result.x);
    EXPECT_EQ(200, result.y);
    Pass(EventType::Repaint, {500, 500}, [&] {
        // Content of 50 by 50 is smaller than the view on both axes, so any position passed in
        // goes to 0.
        result = GUI::BeginScrollView(KE::Rect(0, 0, 100, 100), KE::Vector2(30, 40), KE::Rect(0, 0, 50, 50));
        GUI::EndScrollView();
    });
    EXPECT_EQ(0, result.x);
    EXPECT_EQ(0, result.y);
}
} // namespace
