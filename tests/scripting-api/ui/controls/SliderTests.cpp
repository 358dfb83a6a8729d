/*
 * Checks how a slider stores, shows and reports its value. Pointer and axis events or setters go
 * in, and the tests read back the value, the anchors of the fill and handle rectangles, and the
 * recorded change events. Setup can raise events too, so the tests that compare events clear the
 * list just before the step they check. Pointer numbers rest on a track from -200 to 200, where x
 * stands for (x + 200) / 400.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/controls/Button.h"
#include "scripting-api/ui/controls/Slider.h"
#include "scripting-api/ui/graphics/Image.h"
#include "tests/scripting-api/ui/controls/ControlsWorld.h"

namespace uicontrols
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
namespace ES = KestoEngine::EventSystems;
using Heard = std::vector<std::string>;

// A 400 x 20 slider centred on the origin (the canvas has no camera, so screen points are world
// points), with a fill area and a handle area stretched over it, each holding its rectangle.
class SliderTest : public ControlsWorld
{
protected:
    // The listener is added last, so giving the slider its rectangles is not recorded. A call also
    // points m_Fill and m_Handle at the new slider's parts.
    UI::Slider* NewSlider(float width = 400)
    {
        UI::Slider* slider = NewControl<UI::Slider>("Slider", 0, 0, width, 20);
        K::GameObject* go = slider->get_gameObject();
        m_Fill = NewElement("Fill", Stretched("Fill Area", go)->get_gameObject(), 0, 0);
        m_Handle = NewElement("Handle", Stretched("Handle Area", go)->get_gameObject(), 20, 20);
        slider->set_fillRect(m_Fill);
        slider->set_handleRect(m_Handle);
        slider->get_onValueChanged()->AddListener(ValueRecorder("slider"));
        return slider;
    }
    K::RectTransform* Stretched(const char* name, K::GameObject* parent)
    {
        K::RectTransform* rect = NewElement(name, parent, 0, 0);
        // Anchors on the parent's corners and a size of 0 make the area exactly as large as the
        // slider, so anchors inside it are fractions of the whole track.
        rect->set_anchorMin(K::Vector2(0, 0));
        rect->set_anchorMax(K::Vector2(1, 1));
        return rect;
    }
    ES::PointerEventData* PressAt(float x, float y = 0)
    {
        ES::PointerEventData* data = Pointer();
        data->position = K::Vector2(x, y);
        return data;
    }
    ES::AxisEventData* Move(ES::MoveDirection dir)
    {
        ES::AxisEventData* data = ES::AxisEventData::New(m_EventSystem);
        data->set_moveDir(dir);
        return data;
    }
    K::RectTransform* m_Fill = nullptr;
    K::RectTransform* m_Handle = nullptr;
};

// Both corners are compared on both axes, so a fill or handle that is right along the track but
// wrong across it fails too.
void ExpectAnchors(K::RectTransform* rect, K::Vector2 min, K::Vector2 max)
{
    EXPECT_FLOAT_EQ(min.x, rect->get_anchorMin().x);
    EXPECT_FLOAT_EQ(min.y, rect->get_anchorMin().y);
    EXPECT_FLOAT_EQ(max.x, rect->get_anchorMax().x);
    EXPECT_FLOAT_EQ(max.y, rect->get_anchorMax().y);
}

TEST_F(SliderTest, WholeNumbersClampAndRound)
{
    struct Case
    {
        float input;
        float stored;
        Heard heard;
    };
    // A new slider stands at 1, which the last two rows rely on: -1 is clamped to 0 and reported
    // as a change, while 1 changes nothing and is silent. The 2.5 rounds up to 3.
    const Case cases[] = {
        {2.5f, 3, {"slider:3.000"}}, {12, 10, {"slider:10.000"}}, {-1, 0, {"slider:0.000"}}, {1, 1, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        UI::Slider* slider = NewSlider();
        slider->set_maxValue(10);
        slider->set_wholeNumbers(true);
        uievents::Heard().clear();
        slider->set_value(c.input);
        EXPECT_FLOAT_EQ(c.stored, slider->get_value());
        EXPECT_EQ(c.heard, uievents::Heard());
    }
}

TEST_F(SliderTest, TheAnchorsShowTheValue)
{
    UI::Slider* slider = NewSlider();
    slider->set_value(0.25f);
    ExpectAnchors(m_Fill, {0, 0}, {0.25f, 1});
    ExpectAnchors(m_Handle, {0.25f, 0}, {0.25f, 1});
    slider->set_direction(UI::Slider::Direction::RightToLeft);
    // Reversed, the value is measured from the right: 1 - 0.25 = 0.75, so the fill covers 0.75 to
    // 1 and the handle sits at 0.75.
    ExpectAnchors(m_Fill, {0.75f, 0}, {1, 1});
    ExpectAnchors(m_Handle, {0.75f, 0}, {0.75f, 1});
    slider->set_direction(UI::Slider::Direction::BottomToTop);
    ExpectAnchors(m_Handle, {0, 0.25f}, {1, 0.25f});

    UI::Image* fill = m_Fill->get_gameObject()->AddComponent<UI::Image>();
    fill->set_type(UI::Image::Type::Filled);
    // The image came after the fill rectangle was set, so the rectangle is taken away and given
    // again for the slider to find it. A filled image shows the value by its fill amount, and its
    // anchors cover the whole area.
    slider->set_fillRect(nullptr);
    slider->set_fillRect(m_Fill);
    slider->set_value(0.6f);
    EXPECT_FLOAT_EQ(0.6f, fill->get_fillAmount());
    ExpectAnchors(m_Fill, {0, 0}, {1, 1});

    // With both ends at 3 the range is 0 and there is nothing to divide by; the value reads 0 and
    // the handle goes to the start of the vertical track.
    slider->set_minValue(3);
    slider->set_maxValue(3);
    EXPECT_FLOAT_EQ(0, slider->get_normalizedValue()) << "an empty range reads 0";
    ExpectAnchors(m_Handle, {0, 0}, {1, 0});
}

TEST_F(SliderTest, APressOnTheTrackJumpsAndOnTheHandleKeepsTheValue)
{
    UI::Slider* slider = NewSlider();
    slider->set_value(0.5f);
    uievents::Heard().clear();
    // At 0.5 the 20 wide handle spans -10 to 10, so 5 is on it. The drag takes off that offset:
    // (105 - 5 + 200) / 400 = 0.75.
    slider->OnPointerDown(PressAt(5));
    EXPECT_FLOAT_EQ(0.5f, slider->get_value()) << "the handle is grabbed where it was pressed";
    ES::PointerEventData* drag = PressAt(105);
    slider->OnDrag(drag);
    EXPECT_FLOAT_EQ(0.75f, slider->get_value()) << "the grab offset stays under the pointer";

    // The handle is now centred on 100, so -100 hits the bare track and the value jumps to (-100 +
    // 200) / 400 = 0.25.
    slider->OnPointerDown(PressAt(-100));
    EXPECT_FLOAT_EQ(0.25f, slider->get_value());
    slider->OnPointerDown(PressAt(100));
    EXPECT_FLOAT_EQ(0.75f, slider->get_value());
    ExpectAnchors(m_Handle, {0.75f, 0}, {0.75f, 1});
    EXPECT_EQ((Heard{"slider:0.750", "slider:0.250", "slider:0.750"}), uievents::Heard());

    uievents::Heard().clear();
    slider->OnPointerDown(Pointer(ES::InputButton::Right));
    slider->set_interactable(false);
    // On an interactable slider this press would give (-150 + 200) / 400 = 0.125 and be heard.
    slider->OnPointerDown(PressAt(-150));
    slider->OnDrag(PressAt(-150));
    EXPECT_EQ(Heard{}, uievents::Heard()) << "right button and non-interactable presses do nothing";
}

TEST_F(SliderTest, AZeroWidthTrackIgnoresThePointer)
{
    // A track without width has no length to divide by, so a press beside the handle and a drag
    // must both leave the value as it is.
    UI::Slider* slider = NewSlider(0);
    slider->set_value(0.5f);
    slider->OnPointerDown(PressAt(50));
    slider->OnDrag(PressAt(80));
    EXPECT_FLOAT_EQ(0.5f, slider->get_value());
}

TEST_F(SliderTest, MovesAlongTheAxisStepAndAcrossItNavigate)
{
    UI::Slider* slider = NewSlider();
    UI::Button* left = NewControl<UI::Button>("Left", -400, 0);
    UI::Button* above = NewControl<UI::Button>("Above", 0, 100);
    slider->set_value(0.5f);
    // Along the axis a move is used up as a step of 0.1, 0.5 to 0.4, and the event gets no
    // selected object, so the button on the left is not chosen.
    ES::AxisEventData* move = Move(ES::MoveDirection::Left);
    slider->OnMove(move);
    EXPECT_FLOAT_EQ(0.4f, slider->get_value()) << "one step down even with a control to the left";
    EXPECT_EQ(nullptr, move->get_selectedObject());
    (void)left;

    // A horizontal slider has no use for a move up, so the move selects the control above and
    // leaves the value alone.
    move = Move(ES::MoveDirection::Up);
    slider->OnMove(move);
    EXPECT_FLOAT_EQ(0.4f, slider->get_value());
    EXPECT_EQ(above->get_gameObject(), m_EventSystem->get_currentSelectedGameObject());

    slider->set_direction(UI::Slider::Direction::RightToLeft);
    slider->OnMove(Move(ES::MoveDirection::Right));
    EXPECT_NEAR(0.3f, slider->get_value(), 1e-6f) << "a reversed slider steps the other way";
}

TEST_F(SliderTest, LoweringTheMaximumClampsTheValueAndTellsTheListeners)
{
    UI::Slider* slider = NewSlider();
    slider->set_maxValue(10);
    slider->set_value(8);
    uievents::Heard().clear();
    // The stored 8 no longer fits, so the setter itself clamps it to 5 and reports the change,
    // with no call to set_value.
    slider->set_maxValue(5);
    EXPECT_FLOAT_EQ(5, slider->get_value());
    EXPECT_EQ(Heard{"slider:5.000"}, uievents::Heard());

    slider->set_onValueChanged(nullptr);
    slider->set_value(2);
    EXPECT_FLOAT_EQ(2, slider->get_value()) << "a slider without an event still stores";
}
} // namespace
} // namespace uicontrols
