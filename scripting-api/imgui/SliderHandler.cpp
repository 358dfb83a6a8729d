// The slider engine and the GUI's slider, scrollbars (a slider between two repeating arrow
// buttons) and scroll views (a clipped, scrolled region with scrollbars shown as needed).
#include "scripting-api/imgui/SliderHandler.h"

#include "scripting-api/application/SystemClock.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUIContent.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"

namespace KestoEngine
{
namespace
{
// The first auto-repeat step waits this long after a press; later steps come this often.
constexpr int64_t kFirstRepeatMilliseconds = 250;
constexpr int64_t kRepeatMilliseconds = 30;
// Presses within this many pixels around a thin thumb's centre still catch it.
constexpr float kMinimumThumbSelection = 12.0F;
// Pixels the content moves per scroll-wheel step.
constexpr float kScrollWheelPixels = 20.0F;

System::DateTime Later(int64_t milliseconds)
{
    const System::DateTime now = SystemClock::get_now();
    return System::DateTime::FromTicks(now.get_Ticks() + milliseconds * System::DateTime::kTicksPerMillisecond);
}
bool NowBefore(const System::DateTime& time)
{
    return SystemClock::get_now().get_Ticks() < time.get_Ticks();
}
Event* Current()
{
    Event* e = Event::get_current();
    if (e == nullptr)
        brask::RaiseNullReference();
    return e;
}
GUIStyle* Required(GUIStyle* style)
{
    if (style == nullptr)
        brask::RaiseNullReference();
    return style;
}
} // namespace

SliderHandler::SliderHandler(Rect position_, float currentValue_, float size_, float start_, float end_,
                             GUIStyle* slider_, GUIStyle* thumb_, bool horiz_, int32_t id_)
    : position(position_), currentValue(currentValue_), size(size_), start(start_), end(end_), slider(slider_),
      thumb(thumb_), horiz(horiz_), id(id_)
{
}

float SliderHandler::Handle()
{
    if (slider.Get() == nullptr || thumb.Get() == nullptr)
        return currentValue;
    switch (CurrentEvent()->GetTypeForControl(id))
    {
        case EventType::MouseDown: return OnMouseDown();
        case EventType::MouseDrag: return OnMouseDrag();
        case EventType::MouseUp: return OnMouseUp();
        case EventType::Repaint: return OnRepaint();
        default: return currentValue;
    }
}

float SliderHandler::OnMouseDown()
{
    Event* e = CurrentEvent();
    if (!position.Contains(e->get_mousePosition()) || IsEmptySlider())
        return currentValue;
    GUI::scrollTroughSide = 0;
    GUIUtility::set_hotControl(id);
    e->Use();
    if (ThumbSelectionRect().Contains(e->get_mousePosition()))
    {
        StartDraggingWithValue(ClampedCurrentValue());
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        State()->isDragging = false;
        GUI::nextScrollStepTime = Later(kFirstRepeatMilliseconds);
        GUI::scrollTroughSide = CurrentScrollTroughSide();
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag()
{
    if (GUIUtility::get_hotControl() != id)
        return currentValue;
    SliderState* state = State();
    if (!state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    CurrentEvent()->Use();
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / ValuesPerPixel());
}

float SliderHandler::OnMouseUp()
{
    if (GUIUtility::get_hotControl() == id)
    {
        CurrentEvent()->Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float SliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::get_none(), id);
    thumb->Draw(ThumbRect(), GUIContent::get_none(), id);
    Event* e = CurrentEvent();
    if (GUIUtility::get_hotControl() != id || !position.Contains(e->get_mousePosition()) || IsEmptySlider())
        return currentValue;
    if (ThumbRect().Contains(e->get_mousePosition()))
    {
        // Paging stops once the thumb has reached the mouse.
        if (GUI::scrollTroughSide != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    GUI::InternalRepaintEditorWindow();
    if (NowBefore(GUI::nextScrollStepTime))
        return currentValue;
    if (CurrentScrollTroughSide() != GUI::scrollTroughSide)
        return currentValue;
    GUI::nextScrollStepTime = Later(kRepeatMilliseconds);
    if (SupportsPageMovements())
    {
        State()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampedCurrentValue();
}

Event* SliderHandler::CurrentEvent()
{
    return Current();
}

Rect SliderHandler::ThumbSelectionRect()
{
    Rect r = ThumbRect();
    if (r.width() < kMinimumThumbSelection)
    {
        r.set_x(r.x() - (kMinimumThumbSelection - r.width()) / 2.0F);
        r.set_width(kMinimumThumbSelection);
    }
    if (r.height() < kMinimumThumbSelection)
    {
        r.set_y(r.y() - (kMinimumThumbSelection - r.height()) / 2.0F);
        r.set_height(kMinimumThumbSelection);
    }
    return r;
}

void SliderHandler::StartDraggingWithValue(float value)
{
    SliderState* state = State();
    state->dragStartPos = MousePosition();
    state->dragStartValue = value;
    state->isDragging = true;
}

bool SliderHandler::SupportsPageMovements()
{
    return size != 0.0F && GUI::get_usePageScrollbars();
}

SliderState* SliderHandler::State()
{
    return GUIStateObjects::Get<SliderState>(id);
}

int32_t SliderHandler::CurrentScrollTroughSide()
{
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    const Rect t = ThumbRect();
    return (horiz ? mouse.x > t.x() : mouse.y > t.y()) ? 1 : -1;
}

float SliderHandler::PageMovementValue()
{
    float step = size * 0.9F;
    if (start > end)
        step = -step;
    const float value = MousePosition() > PageUpMovementBound() ? currentValue + step : currentValue - step;
    return Clamp(value);
}

float SliderHandler::ValueForCurrentMousePosition()
{
    const Rect t = ThumbRect();
    const float extent = horiz ? t.width() : t.height();
    return (MousePosition() - extent / 2.0F) / ValuesPerPixel() + start - size / 2.0F;
}

float SliderHandler::Clamp(float value)
{
    return Mathf::Clamp(value, MinValue(), MaxValue());
}

float SliderHandler::MousePosition()
{
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    return horiz ? mouse.x - position.x() : mouse.y - position.y();
}

float SliderHandler::ValuesPerPixel()
{
    RectOffset* p = slider->get_padding();
    if (horiz)
        return (position.width() - static_cast<float>(p->get_horizontal()) - ThumbSize()) / (end - start);
    return (position.height() - static_cast<float>(p->get_vertical()) - ThumbSize()) / (end - start);
}

Rect SliderHandler::ThumbRect()
{
    return horiz ? HorizontalThumbRect() : VerticalThumbRect();
}

Rect SliderHandler::HorizontalThumbRect()
{
    const float k = ValuesPerPixel(), v = ClampedCurrentValue();
    RectOffset* p = slider->get_padding();
    if (start < end)
        return Rect((v - start) * k + position.x() + static_cast<float>(p->get_left()),
                    position.y() + static_cast<float>(p->get_top()), size * k + ThumbSize(),
                    position.height() - static_cast<float>(p->get_vertical()));
    return Rect((v + size - start) * k + position.x() + static_cast<float>(p->get_left()), position.y(),
                ThumbSize() - size * k, position.height());
}

Rect SliderHandler::VerticalThumbRect()
{
    const float k = ValuesPerPixel(), v = ClampedCurrentValue();
    RectOffset* p = slider->get_padding();
    if (start < end)
        return Rect(position.x() + static_cast<float>(p->get_left()),
                    (v - start) * k + position.y() + static_cast<float>(p->get_top()),
                    position.width() - static_cast<float>(p->get_horizontal()), size * k + ThumbSize());
    return Rect(position.x() + static_cast<float>(p->get_left()),
                (v + size - start) * k + position.y() + static_cast<float>(p->get_top()),
                position.width() - static_cast<float>(p->get_horizontal()), ThumbSize() - size * k);
}

float SliderHandler::PageUpMovementBound()
{
    const Rect t = ThumbRect();
    return horiz ? t.xMax() - position.x() : t.yMax() - position.y();
}

float SliderHandler::MinValue() const
{
    return Mathf::Min(start, end);
}
float SliderHandler::MaxValue() const
{
    return Mathf::Max(start, end) - size;
}

float SliderHandler::ThumbSize()
{
    if (horiz)
        return thumb->get_fixedWidth() != 0.0F ? thumb->get_fixedWidth()
                                               : static_cast<float>(thumb->get_padding()->get_horizontal());
    return thumb->get_fixedHeight() != 0.0F ? thumb->get_fixedHeight()
                                            : static_cast<float>(thumb->get_padding()->get_vertical());
}

void SliderHandler::Register(brask::ClassBuilder<SliderHandler>& c)
{
    c.Name("KestoEngine", "SliderHandler", brask::kEngineImage)
        .Field("position", &SliderHandler::position, BRASK_FIELD_PRIVATE)
        .Field("currentValue", &SliderHandler::currentValue, BRASK_FIELD_PRIVATE)
        .Field("size", &SliderHandler::size, BRASK_FIELD_PRIVATE)
        .Field("start", &SliderHandler::start, BRASK_FIELD_PRIVATE)
        .Field("end", &SliderHandler::end, BRASK_FIELD_PRIVATE)
        .Field("slider", &SliderHandler::slider, BRASK_FIELD_PRIVATE)
        .Field("thumb", &SliderHandler::thumb, BRASK_FIELD_PRIVATE)
        .Field("horiz", &SliderHandler::horiz, BRASK_FIELD_PRIVATE)
        .Field("id", &SliderHandler::id, BRASK_FIELD_PRIVATE);
}

// -- GUI: slider, scrollbars and scroll views -------------------------------------------------------------
float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                  bool horiz, int32_t id)
{
    GUIUtility::CheckOnGUI();
    SliderHandler handler(position, value, size, start, end, slider, thumb, horiz, id);
    return handler.Handle();
}

namespace
{
GUIStyle* SkinStyle(GUIStyle* style, const char* suffix)
{
    GUISkin* skin = GUI::get_skin();
    if (skin == nullptr)
        brask::RaiseNullReference();
    return skin->GetStyle(brask::String::Concat(Required(style)->get_name(), brask::String::New(suffix)));
}
} // namespace

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* style)
{
    return Scroller(position, value, size, leftValue, rightValue, style, SkinStyle(style, "thumb"),
                    SkinStyle(style, "leftbutton"), SkinStyle(style, "rightbutton"), true);
}

float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style)
{
    return Scroller(position, value, size, topValue, bottomValue, style, SkinStyle(style, "thumb"),
                    SkinStyle(style, "upbutton"), SkinStyle(style, "downbutton"), false);
}

float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                    GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz)
{
    GUIUtility::CheckOnGUI();
    EnsureStatics();
    const int32_t id = GUIUtility::GetControlID(sliderHash, FocusType::Passive, position);
    Required(leftButton);
    Required(rightButton);
    Rect sliderRect, minButton, maxButton;
    if (horiz)
    {
        const float lw = leftButton->get_fixedWidth(), rw = rightButton->get_fixedWidth();
        sliderRect = Rect(position.x() + lw, position.y(), position.width() - lw - rw, position.height());
        minButton = Rect(position.x(), position.y(), lw, position.height());
        maxButton = Rect(position.xMax() - rw, position.y(), rw, position.height());
    }
    else
    {
        const float th = leftButton->get_fixedHeight(), bh = rightButton->get_fixedHeight();
        sliderRect = Rect(position.x(), position.y() + th, position.width(), position.height() - th - bh);
        minButton = Rect(position.x(), position.y(), position.width(), th);
        maxButton = Rect(position.x(), position.yMax() - bh, position.width(), bh);
    }
    value = Slider(sliderRect, value, size, leftValue, rightValue, slider, thumb, horiz, id);
    const bool wasMouseUp = Current()->get_type() == EventType::MouseUp;
    const float step = leftValue < rightValue ? scrollStepSize : -scrollStepSize;
    if (ScrollerRepeatButton(id, minButton, leftButton))
        value -= step;
    if (ScrollerRepeatButton(id, maxButton, rightButton))
        value += step;
    if (wasMouseUp && Current()->get_type() == EventType::Used)
        scrollControlID = 0;
    if (leftValue < rightValue)
        return Mathf::Clamp(value, leftValue, rightValue - size);
    return Mathf::Clamp(value, rightValue, leftValue - size);
}

bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style)
{
    const bool pressed = DoRepeatButton(rect, GUIContent::get_none(), style, FocusType::Passive);
    if (!pressed)
        return false;
    const bool firstPress = scrollControlID != scrollerID;
    scrollControlID = scrollerID;
    bool result = false;
    if (firstPress)
    {
        result = true;
        nextScrollStepTime = Later(kFirstRepeatMilliseconds);
    }
    else if (!NowBefore(nextScrollStepTime))
    {
        result = true;
        nextScrollStepTime = Later(kRepeatMilliseconds);
    }
    if (Current()->get_type() == EventType::Repaint)
        InternalRepaintEditorWindow();
    return result;
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
{
    GUISkin* skin = get_skin();
    if (skin == nullptr)
        brask::RaiseNullReference();
    return BeginScrollView(position, scrollPosition, viewRect, false, false, skin->get_horizontalScrollbar(),
                           skin->get_verticalScrollbar(), skin->get_scrollView());
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                             GUIStyle* background)
{
    GUIUtility::CheckOnGUI();
    EnsureStatics();
    const int32_t id = GUIUtility::GetControlID(scrollviewHash, FocusType::Passive);
    ScrollViewState* state = GUIStateObjects::Get<ScrollViewState>(id);
    if (state->apply)
    {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    state->visibleRect = Rect(viewRect.x(), viewRect.y(), position.width(), position.height());
    s_ScrollViewStates->Add(state);
    Rect clipRect = position;
    // Three ids per scrollbar, taken whether or not it shows, so later controls keep theirs.
    const auto takeScrollbarIDs = [] {
        GUIUtility::GetControlID(sliderHash, FocusType::Passive);
        GUIUtility::GetControlID(repeatButtonHash, FocusType::Passive);
        GUIUtility::GetControlID(repeatButtonHash, FocusType::Passive);
    };
    const EventType type = Current()->get_type();
    if (type == EventType::Layout)
    {
        takeScrollbarIDs();
        takeScrollbarIDs();
    }
    else if (type != EventType::Used)
    {
        Required(horizontalScrollbar);
        Required(verticalScrollbar);
        const auto reduceForHorizontal = [&] {
            const float bar = horizontalScrollbar->get_fixedHeight() +
                              static_cast<float>(horizontalScrollbar->get_margin()->get_top());
            state->visibleRect.set_height(position.height() - horizontalScrollbar->get_fixedHeight() +
                                          static_cast<float>(horizontalScrollbar->get_margin()->get_top()));
            clipRect.set_height(clipRect.height() - bar);
        };
        bool needH = alwaysShowHorizontal || viewRect.width() > clipRect.width();
        if (needH)
            reduceForHorizontal();
        const bool needV = alwaysShowVertical || viewRect.height() > clipRect.height();
        if (needV)
        {
            state->visibleRect.set_width(position.width() - verticalScrollbar->get_fixedWidth() +
                                         static_cast<float>(verticalScrollbar->get_margin()->get_left()));
            clipRect.set_width(clipRect.width() - verticalScrollbar->get_fixedWidth() -
                               static_cast<float>(verticalScrollbar->get_margin()->get_left()));
            if (!needH && viewRect.width() > clipRect.width())
            {
                reduceForHorizontal();
                needH = true;
            }
        }
        if (type == EventType::Repaint && background != GUIStyle::get_none())
            Required(background)
                ->Draw(position, position.Contains(Current()->get_mousePosition()), false, needH && needV, false);
        GUIStyle* none = GUIStyle::get_none();
        if (needH && horizontalScrollbar != none)
            scrollPosition.x =
                HorizontalScrollbar(Rect(position.x(), position.yMax() - horizontalScrollbar->get_fixedHeight(),
                                         clipRect.width(), horizontalScrollbar->get_fixedHeight()),
                                    scrollPosition.x, clipRect.width(), 0, viewRect.width(), horizontalScrollbar);
        else
        {
            takeScrollbarIDs();
            scrollPosition.x =
                horizontalScrollbar == none
                    ? Mathf::Clamp(scrollPosition.x, 0.0F, Mathf::Max(viewRect.width() - position.width(), 0.0F))
                    : 0.0F;
        }
        if (needV && verticalScrollbar != none)
            scrollPosition.y = VerticalScrollbar(
                Rect(clipRect.xMax() + static_cast<float>(verticalScrollbar->get_margin()->get_left()), clipRect.y(),
                     verticalScrollbar->get_fixedWidth(), clipRect.height()),
                scrollPosition.y, clipRect.height(), 0, viewRect.height(), verticalScrollbar);
        else
        {
            takeScrollbarIDs();
            scrollPosition.y =
                verticalScrollbar == none
                    ? Mathf::Clamp(scrollPosition.y, 0.0F, Mathf::Max(viewRect.height() - position.height(), 0.0F))
                    : 0.0F;
        }
    }
    GUIClip::Push(
        clipRect,
        Vector2(Mathf::Round(-scrollPosition.x - viewRect.x()), Mathf::Round(-scrollPosition.y - viewRect.y())),
        Vector2(0, 0), false);
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel)
{
    EnsureStatics();
    const int32_t count = s_ScrollViewStates->get_Count();
    if (count == 0)
        brask::Throw<System::InvalidOperationException>("Stack empty.");
    auto* state = static_cast<ScrollViewState*>(s_ScrollViewStates->get_Item(count - 1).Get());
    GUIUtility::CheckOnGUI();
    GUIClip::Pop();
    s_ScrollViewStates->RemoveAt(count - 1);
    Event* e = Current();
    if (handleScrollWheel && e->get_type() == EventType::ScrollWheel &&
        state->position.Contains(e->get_mousePosition()))
    {
        const Vector2 delta = e->get_delta();
        state->scrollPosition.x = Mathf::Clamp(state->scrollPosition.x + delta.x * kScrollWheelPixels, 0.0F,
                                               state->viewRect.width() - state->visibleRect.width());
        state->scrollPosition.y = Mathf::Clamp(state->scrollPosition.y + delta.y * kScrollWheelPixels, 0.0F,
                                               state->viewRect.height() - state->visibleRect.height());
        state->apply = true;
        e->Use();
    }
}
} // namespace KestoEngine
