#pragma once
// The world of the control tests: the layout world with a recording listener class listed before
// the script manager starts, the selectables' list emptied around every test, and helpers for a
// control on an image under a canvas, left-button pointer data and the tint its renderer shows.
#include <string>

#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

namespace uicontrols
{
// Records "<text>:click", "<text>:<true|false>" or "<text>:<value>" into the heard list when called.
class ControlListener : public brask::Object
{
    BRASK_CLASS(ControlListener, brask::Object)
public:
    brask::Ref<brask::String> m_Text;
    void Clicked();
    void Changed(bool value);
    void Moved(float value);
    void Scrolled(KestoEngine::Vector2 position);
};
KestoEngine::Events::KestoAction<>* ClickRecorder(const char* text);
KestoEngine::Events::KestoAction<bool>* ChangeRecorder(const char* text);
// Records "<text>:<value>" with the value to three decimals.
KestoEngine::Events::KestoAction<float>* ValueRecorder(const char* text);
// Records "<text>:<x>,<y>" with three decimals.
KestoEngine::Events::KestoAction<KestoEngine::Vector2>* PositionRecorder(const char* text);

class ControlsWorld : public uilayout::UILayoutWorld
{
public:
    // Left-button pointer data of the current event system.
    KestoEngine::EventSystems::PointerEventData*
    Pointer(KestoEngine::EventSystems::InputButton button = KestoEngine::EventSystems::InputButton::Left);
    // Plain event data of the current event system, as a submit carries.
    KestoEngine::EventSystems::BaseEventData* Plain();

    KestoEngine::EventSystems::EventSystem* m_EventSystem = nullptr;

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A control of type T on an image of the size at (x, y) under the canvas.
    template <class T> T* NewControl(const char* name, float x = 0, float y = 0, float width = 100, float height = 40)
    {
        KestoEngine::RectTransform* rect = NewElement(name, Canvas()->get_gameObject(), width, height);
        rect->set_anchoredPosition(KestoEngine::Vector2(x, y));
        AddImage(rect);
        return rect->get_gameObject()->AddComponent<T>();
    }
    KestoEngine::Canvas* Canvas();
    static void AddImage(KestoEngine::RectTransform* rect);
    // The colour the control's target graphic's renderer shows.
    static KestoEngine::Color Tint(KestoEngine::UI::Selectable* control);
    // Frames of `seconds` each until `total` seconds have passed.
    static void Frames(double total, double seconds = 0.02);
    // The end of the frame: coroutines waiting for it run.
    static void EndOfFrame();

private:
    KestoEngine::Canvas* m_Canvas = nullptr;
};
} // namespace uicontrols
