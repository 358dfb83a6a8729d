// Writes the scenes the UI controls acceptance loads into the running player:
//   make-ui-controls-fixtures <folder>
// (see UIControlsFixtures.h). The controls, images, raycaster, event system and the recording
// script are bound to their classes; their fields, the persistent listeners among them, are set on
// the instances and written through the engine's script-field transfer, as the player reads them.
#include <filesystem>
#include <string>

#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/events/Events.h"
#include "scripting-api/ui/controls/Button.h"
#include "scripting-api/ui/controls/CanvasScaler.h"
#include "scripting-api/ui/controls/ScrollRect.h"
#include "scripting-api/ui/controls/Slider.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "scripting-api/ui/graphics/GraphicRaycaster.h"
#include "tests/Acceptance/UIControlsFixtures.h"
#include "tests/Acceptance/UIControlsRecorder.h"
#include "tests/Acceptance/UISceneWriter.h"

namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;
namespace EV = KestoEngine::Events;
using accept::SceneWriter;

// Gives the script-side wrapper of the object's transform. The static_cast checks nothing, so pass
// only objects made with a RectTransform, such as those from w.Element.
K::RectTransform* RectOf(GameObject& go)
{
    return static_cast<K::RectTransform*>(Scripting::ScriptingWrapperFor(go.GetTransformPtr()));
}

// The canvas with its raycaster and the event system with the touch module; the white sprite.
K::Sprite* Stage(SceneWriter& w)
{
    // The canvas comes first because the raycaster on the next line is added to w.canvasObject.
    w.Canvas();
    w.Graphic<UI::GraphicRaycaster>(*w.canvasObject);
    GameObject* system = w.RectObject("EventSystem");
    w.Graphic<K::EventSystems::EventSystem>(*system);
    w.Graphic<K::EventSystems::TouchInputModule>(*system);
    // Every texel is white, so the colour an image shows is decided by its own tint.
    return w.Sprite("White", 8, 0.0f, [](int, int) { return accept::TintBytes{255, 255, 255}; });
}

// Adds an image tinted an opaque grey, with 1 for white. The result is null when the image cannot
// be bound, and callers must test it before they write the scene.
UI::Image* WhiteImage(SceneWriter& w, GameObject& go, K::Sprite* sprite, float grey = 1.0f)
{
    auto* image = w.Graphic<UI::Image>(go);
    if (image != nullptr)
        accept::PlainImage(*image, sprite, K::Color(grey, grey, grey, 1));
    return image;
}

// One persistent listener of `event`: the recorder's method, in the mode.
void Listen(EV::KestoEventBase& event, uicontrolsaccept::UIControlsRecorder* recorder, const char* method,
            EV::PersistentListenerMode mode)
{
    // The event must already hold its m_PersistentCalls and m_Calls, which are followed here
    // unchecked. The call is appended, so a second Listen on the same event adds a listener and
    // replaces none.
    EV::PersistentCall* call = EV::PersistentCall::New();
    call->m_Target = recorder;
    // The method is stored by name, so a misspelt name still compiles; it has to match the
    // recorder's method exactly.
    call->m_MethodName = brask::String::New(method);
    call->m_Mode = mode;
    call->m_CallState = EV::KestoEventCallState::RuntimeOnly;
    event.m_PersistentCalls->m_Calls->Add(call);
}

// Puts the recorder on an object of its own under the shared name. Each call makes another object,
// so call it once per scene; the result is null when the script cannot be bound.
uicontrolsaccept::UIControlsRecorder* Recorder(SceneWriter& w)
{
    return w.Graphic<uicontrolsaccept::UIControlsRecorder>(*w.RectObject(accept::kRecorderName));
}

// One button with its image on the same object, and a recorder listening to its click.
bool WriteButtonScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    K::Sprite* sprite = Stage(w);
    const float* r = accept::kButtonRect;
    GameObject* go = w.Element(accept::kButtonName, r[0], r[1], r[2], r[3]);
    UI::Image* image = WhiteImage(w, *go, sprite);
    auto* button = w.Graphic<UI::Button>(*go);
    auto* recorder = Recorder(w);
    // All pointers are tested together before any is used. Leaving here skips Write, so a scene
    // with an unbound script is reported as a failure and not written.
    if (image == nullptr || button == nullptr || recorder == nullptr)
        return false;
    button->m_TargetGraphic = image;
    // Void mode, because a click carries no value to hand to the listener.
    Listen(*button->m_OnClick, recorder, "Clicked", EV::PersistentListenerMode::Void);
    return w.scene.Write();
}

// A view with one taller-or-wider piece of content inside it, placed by the shared constants, that
// scrolls on the vertical axis alone.
bool WriteScrollScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    K::Sprite* sprite = Stage(w);
    const float* r = accept::kScrollViewRect;
    GameObject* view = w.Element(accept::kScrollViewName, r[0], r[1], r[2], r[3]);
    GameObject* content = w.Element(accept::kScrollContentName, 0, accept::kScrollContentY,
                                    accept::kScrollContentSize[0], accept::kScrollContentSize[1], view);
    // The image goes on the content; the view gets no graphic of its own.
    UI::Image* image = WhiteImage(w, *content, sprite);
    auto* scroll = w.Graphic<UI::ScrollRect>(*view);
    if (image == nullptr || scroll == nullptr)
        return false;
    scroll->m_Content = RectOf(*content);
    scroll->m_Horizontal = false;
    scroll->m_Vertical = true;
    // Without inertia the content does not coast on after a drag ends, so its final place depends
    // on the drag alone.
    scroll->m_Inertia = false;
    return w.scene.Write();
}

// Builds the track, a slide area of the track's full size inside it, and the handle inside that
// area. The slider sits on the track and moves the handle through m_HandleRect.
bool WriteSliderScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    K::Sprite* sprite = Stage(w);
    const float* r = accept::kSliderRect;
    GameObject* go = w.Element(accept::kSliderName, r[0], r[1], r[2], r[3]);
    GameObject* area = w.Element("Handle Slide Area", 0, 0, r[2], r[3], go);
    GameObject* handle = w.Element(accept::kSliderHandleName, 0, 0, accept::kSliderHandleWidth, 0, area);
    // The grey constant is on a 0 to 255 scale while colours run from 0 to 1: a grey of 51 would
    // become 0.2. Dividing by 255.0f also avoids an integer division.
    UI::Image* background = WhiteImage(w, *go, sprite, accept::kSliderTrackGrey / 255.0f);
    UI::Image* knob = WhiteImage(w, *handle, sprite);
    auto* slider = w.Graphic<UI::Slider>(*go);
    auto* recorder = Recorder(w);
    if (background == nullptr || knob == nullptr || slider == nullptr || recorder == nullptr)
        return false;
    // The knob is the target graphic, not the track, so the track keeps its grey.
    slider->m_TargetGraphic = knob;
    slider->m_HandleRect = RectOf(*handle);
    slider->m_Direction = UI::Slider::Direction::LeftToRight;
    slider->m_MinValue = 0;
    slider->m_MaxValue = 1;
    // With a range of 0 to 1, whole numbers would leave only the two ends; this setting allows the
    // values between them.
    slider->m_WholeNumbers = false;
    slider->m_Value = 0;
    // EventDefined passes the slider's new value on to the recorder, unlike the Void mode of the
    // button's click.
    Listen(*slider->m_OnValueChanged, recorder, "ValueChanged", EV::PersistentListenerMode::EventDefined);
    return w.scene.Write();
}

// Combines a scaled canvas with a scroll view whose content starts out of place.
bool WriteFramesScene(const std::string& path)
{
    SceneWriter w{accept::FixtureScene(path)};
    K::Sprite* sprite = Stage(w);
    auto* scaler = w.Graphic<UI::CanvasScaler>(*w.canvasObject);
    const float* r = accept::kSpringViewRect;
    GameObject* view = w.Element(accept::kSpringViewName, r[0], r[1], r[2], r[3]);
    // The content has the view's own size but starts kSpringPull lower, so a pull of 40 would put
    // it at y -40. Its offset is therefore exactly the distance the elastic movement has to take
    // back.
    GameObject* content = w.Element(accept::kSpringContentName, 0, -accept::kSpringPull, r[2], r[3], view);
    UI::Image* image = WhiteImage(w, *content, sprite);
    auto* scroll = w.Graphic<UI::ScrollRect>(*view);
    if (scaler == nullptr || image == nullptr || scroll == nullptr)
        return false;
    scaler->m_UiScaleMode = UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->m_ReferenceResolution = K::Vector2(accept::kScalerReference[0], accept::kScalerReference[1]);
    scaler->m_ScreenMatchMode = UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // A match of 0 scales by width alone: with a reference width of 400, a screen 800 wide gives a
    // factor of 2 whatever its height.
    scaler->m_MatchWidthOrHeight = 0;
    scroll->m_Content = RectOf(*content);
    scroll->m_Horizontal = false;
    scroll->m_Vertical = true;
    scroll->m_MovementType = UI::ScrollRect::MovementType::Elastic;
    return w.scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-ui-controls-fixtures", [](const std::filesystem::path& folder) {
        // The script runtime as the player starts it, with the script-field transfer it installs.
        InitializeScriptingBackend();
        // The runtime must be up before the first scene, since the writers create instances of
        // script classes.
        StartEngineScriptManager();
        InstallZedaDurerurodTransfer();
        // The && chain writes the scenes in this order and stops at the first failure, leaving the
        // later ones unwritten.
        return WriteButtonScene((folder / accept::kButtonScene).string()) &&
               WriteScrollScene((folder / accept::kScrollScene).string()) &&
               WriteSliderScene((folder / accept::kSliderScene).string()) &&
               WriteFramesScene((folder / accept::kFramesScene).string());
    });
}
