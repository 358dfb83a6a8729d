// What the player's start of the script runtime gives the event camera, the listeners and the
// buttons: the internal calls they reach the engine through, and every method the engine, the
// event camera or a button calls on them by name.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/ScriptMethodCases.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIButtonScale.h"
#include "zunda/UIButtonTween.h"
#include "zunda/UICamera.h"
#include "zunda/UIEventListener.h"
#include "zunda/UISoundVolume.h"

namespace
{
// The names are plain strings, so the compiler can't tell whether a binding exists under exactly
// that spelling. This test looks each one up at run time instead. It checks that an entry is found
// and calls none of them, so a binding with the wrong behaviour would still pass here. A binding
// that is renamed has to be renamed in this list as well, and a new engine call made by the event
// camera belongs here too.
TEST(ZundaTouchStartUp, TheEventCamerasEngineCallsAreBound)
{
    // The lookup comes after the player's own start of the scripting backend, and the test
    // registers nothing itself. A name that resolves here was therefore bound by that start, not
    // by a fixture, which is why these are plain TEST cases with no world class behind them.
    InitializeScriptingBackend();
    // The part before the double colon is the class with its namespace and the part after it is
    // the bound function. Some functions carry the INTERNAL_CALL_ prefix and others do not, so the
    // prefix is part of the key: "KestoEngine.Camera::ScreenPointToRay" would be a different
    // string from the one listed. EXPECT_NE does not stop the loop, so one run reports each
    // unresolved name, and the streamed name tells which one it was.
    for (const char* name : {
             "KestoEngine.Physics::INTERNAL_CALL_Internal_Raycast",
             "KestoEngine.Physics::INTERNAL_CALL_RaycastAll",
             "KestoEngine.Camera::get_depth",
             "KestoEngine.Camera::get_cullingMask",
             "KestoEngine.Camera::get_nearClipPlane",
             "KestoEngine.Camera::get_farClipPlane",
             "KestoEngine.Camera::set_eventMask",
             "KestoEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",
             "KestoEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
             "KestoEngine.Collider::get_enabled",
             "KestoEngine.Collider::set_enabled",
             "KestoEngine.Input::get_touchCount",
             "KestoEngine.Input::GetTouch",
             "KestoEngine.Input::get_mousePosition",
             "KestoEngine.Input::GetMouseButton",
             "KestoEngine.Input::GetMouseButtonDown",
             "KestoEngine.Input::GetMouseButtonUp",
             "KestoEngine.Input::GetKeyDownInt",
             "KestoEngine.Input::GetKeyUpInt",
             "KestoEngine.Input::GetKeyInt",
             "KestoEngine.Input::GetAxis",
             "KestoEngine.Input::get_inputString",
             "KestoEngine.Application::get_platform",
             "KestoEngine.Application::get_isPlaying",
             "KestoEngine.Time::get_timeScale",
         })
        EXPECT_NE(nullptr, InternalCalls::Resolve(name)) << name;
}

// A call by name finds its target through the class's registration, as in a Register function that
// passes "OnUpdate" beside a member pointer. A method that is written in C++ but left out of its
// Register compiles and links, yet can't be found by name. The table below pins the pairs of class
// and name that callers depend on. Renaming a method, or changing its parameters, means changing
// its row here together with the code that calls it.
TEST(ZundaTouchStartUp, EveryMethodCalledByNameResolves)
{
    // This repeats the call of the test above because the two cases must not depend on each other:
    // a filter can run this one alone, and gtest can shuffle their order. It follows that the
    // start is called more than once in one process when both run.
    InitializeScriptingBackend();
    // Each row gives a class, a method name and the number of arguments the caller passes. OnClick
    // is told nothing, so it has 0, while OnHover and OnPress carry one value and have 1. For the
    // handler lists the count is that of Invoke: the BoolDelegate takes 2, the VoidDelegate takes
    // 1 in spite of its name, and OnCustomInput takes 0. A row with the right name and the wrong
    // count describes another method. Classes that handle the same notification have a row each,
    // so UIButtonColor and UIButton are both listed for OnHover and OnPress.
    testsupport::ExpectMethodsResolve({
        // The engine's callbacks.
        {zunda::UICamera::StaticClass(), "Awake", 0},
        {zunda::UICamera::StaticClass(), "Start", 0},
        {zunda::UICamera::StaticClass(), "OnDestroy", 0},
        {zunda::UICamera::StaticClass(), "OnApplicationQuit", 0},
        {zunda::UICamera::StaticClass(), "FixedUpdate", 0},
        {zunda::UICamera::StaticClass(), "Update", 0},
        {zunda::UIButtonColor::StaticClass(), "Start", 0},
        {zunda::UIButtonColor::StaticClass(), "OnEnable", 0},
        {zunda::UIButtonColor::StaticClass(), "OnDisable", 0},
        {zunda::UIButton::StaticClass(), "OnEnable", 0},
        {zunda::UIButtonScale::StaticClass(), "Start", 0},
        {zunda::UIButtonScale::StaticClass(), "OnEnable", 0},
        {zunda::UIButtonScale::StaticClass(), "OnDisable", 0},
        {zunda::UIButtonOffset::StaticClass(), "Start", 0},
        {zunda::UIButtonOffset::StaticClass(), "OnDisable", 0},
        {zunda::UIButtonRotation::StaticClass(), "Start", 0},
        {zunda::UIButtonRotation::StaticClass(), "OnDisable", 0},
        {zunda::UIButtonMessage::StaticClass(), "Start", 0},
        {zunda::UIButtonMessage::StaticClass(), "OnEnable", 0},
        {zunda::UIButtonSound::StaticClass(), "Awake", 0},
        {zunda::UIButtonKeyBinding::StaticClass(), "Update", 0},
        {zunda::UIButtonKeys::StaticClass(), "Start", 0},
        {zunda::UIImageButton::StaticClass(), "Awake", 0},
        {zunda::UIImageButton::StaticClass(), "OnEnable", 0},
        {zunda::UIButtonTween::StaticClass(), "Start", 0},
        {zunda::UIButtonTween::StaticClass(), "OnEnable", 0},
        {zunda::UIButtonTween::StaticClass(), "Update", 0},
        {zunda::UIButtonPlayAnimation::StaticClass(), "Start", 0},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnEnable", 0},
        {zunda::UISoundVolume::StaticClass(), "Awake", 0},
        // The event camera's notifications.
        {zunda::UIEventListener::StaticClass(), "OnSubmit", 0},
        {zunda::UIEventListener::StaticClass(), "OnClick", 0},
        {zunda::UIEventListener::StaticClass(), "OnDoubleClick", 0},
        {zunda::UIEventListener::StaticClass(), "OnHover", 1},
        {zunda::UIEventListener::StaticClass(), "OnPress", 1},
        {zunda::UIEventListener::StaticClass(), "OnSelect", 1},
        {zunda::UIEventListener::StaticClass(), "OnScroll", 1},
        {zunda::UIEventListener::StaticClass(), "OnDrag", 1},
        {zunda::UIEventListener::StaticClass(), "OnDrop", 1},
        {zunda::UIEventListener::StaticClass(), "OnInput", 1},
        {zunda::UIEventListener::StaticClass(), "OnKey", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnHover", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnPress", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnClick", 0},
        {zunda::UIForwardEvents::StaticClass(), "OnDoubleClick", 0},
        {zunda::UIForwardEvents::StaticClass(), "OnSelect", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnDrag", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnDrop", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnInput", 1},
        {zunda::UIForwardEvents::StaticClass(), "OnSubmit", 0},
        {zunda::UIForwardEvents::StaticClass(), "OnScroll", 1},
        {zunda::UIButtonColor::StaticClass(), "OnHover", 1},
        {zunda::UIButtonColor::StaticClass(), "OnPress", 1},
        {zunda::UIButton::StaticClass(), "OnHover", 1},
        {zunda::UIButton::StaticClass(), "OnPress", 1},
        {zunda::UIButtonScale::StaticClass(), "OnHover", 1},
        {zunda::UIButtonScale::StaticClass(), "OnPress", 1},
        {zunda::UIButtonOffset::StaticClass(), "OnHover", 1},
        {zunda::UIButtonOffset::StaticClass(), "OnPress", 1},
        {zunda::UIButtonRotation::StaticClass(), "OnHover", 1},
        {zunda::UIButtonRotation::StaticClass(), "OnPress", 1},
        {zunda::UIButtonActivate::StaticClass(), "OnClick", 0},
        {zunda::UIButtonKeys::StaticClass(), "OnKey", 1},
        {zunda::UIButtonKeys::StaticClass(), "OnClick", 0},
        {zunda::UIButtonMessage::StaticClass(), "OnHover", 1},
        {zunda::UIButtonMessage::StaticClass(), "OnPress", 1},
        {zunda::UIButtonMessage::StaticClass(), "OnClick", 0},
        {zunda::UIButtonMessage::StaticClass(), "OnDoubleClick", 0},
        {zunda::UIButtonSound::StaticClass(), "OnHover", 1},
        {zunda::UIButtonSound::StaticClass(), "OnPress", 1},
        {zunda::UIButtonSound::StaticClass(), "OnClick", 0},
        {zunda::UIImageButton::StaticClass(), "OnHover", 1},
        {zunda::UIImageButton::StaticClass(), "OnPress", 1},
        {zunda::UIButtonTween::StaticClass(), "OnHover", 1},
        {zunda::UIButtonTween::StaticClass(), "OnPress", 1},
        {zunda::UIButtonTween::StaticClass(), "OnClick", 0},
        {zunda::UIButtonTween::StaticClass(), "OnDoubleClick", 0},
        {zunda::UIButtonTween::StaticClass(), "OnSelect", 1},
        {zunda::UIButtonTween::StaticClass(), "OnActivate", 1},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnHover", 1},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnPress", 1},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnClick", 0},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnDoubleClick", 0},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnSelect", 1},
        {zunda::UIButtonPlayAnimation::StaticClass(), "OnActivate", 1},
        // The slider's report to its event receiver.
        {zunda::UISoundVolume::StaticClass(), "OnSliderChange", 1},
        // The handler lists' invocation.
        {zunda::UIEventListener::VoidDelegate::StaticClass(), "Invoke", 1},
        {zunda::UIEventListener::BoolDelegate::StaticClass(), "Invoke", 2},
        {zunda::UIEventListener::KeyCodeDelegate::StaticClass(), "Invoke", 2},
        {zunda::UICamera::OnCustomInput::StaticClass(), "Invoke", 0},
    });
}
} // namespace
