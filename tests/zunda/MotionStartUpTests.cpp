// The player's start of the script runtime gives the tweens, springs, animation player, value
// controls and scrolling lists what they call: the engine's internal calls they reach, and every
// message they answer resolves by name through their class metadata.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Support/ScriptMethodCases.h"
#include "zunda/ActiveAnimation.h"
#include "zunda/AnimatedAlpha.h"
#include "zunda/AnimatedColor.h"
#include "zunda/SpringPanel.h"
#include "zunda/SpringPosition.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenFOV.h"
#include "zunda/TweenOrthoSize.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenRotation.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/TweenVolume.h"
#include "zunda/UICenterOnChild.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIScrollBar.h"
#include "zunda/UISlider.h"

namespace
{
// The engine's internal calls are looked up by a string at run time, so the compiler cannot notice
// one that is unregistered or spelled differently. This test turns such a gap into a named
// failure, instead of one that appears when a tween or an animation first makes the call.
TEST(ZundaMotionStartUp, TheEngineCallsOfTheMovingPartsAreBound)
{
    // The calls have to be registered before anything is looked up. Both tests start the backend
    // themselves, so each one also works when it is run alone or in another order.
    InitializeScriptingBackend();
    // The string is the whole look-up key, and it comes in two forms: a bare name, or a name
    // followed by its parameter types. Animation::Play(string,KestoEngine.PlayMode) has the types
    // as part of its name, so an entry must be written here in the form in which the call is asked
    // for.
    const char* calls[] = {
        "KestoEngine.Quaternion::INTERNAL_CALL_Slerp",
        "KestoEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
        "KestoEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
        "KestoEngine.Camera::get_orthographicSize",
        "KestoEngine.Camera::set_orthographicSize",
        "KestoEngine.AudioSource::get_volume",
        "KestoEngine.AudioSource::set_volume",
        "KestoEngine.Renderer::get_material",
        "KestoEngine.Camera::get_fieldOfView",
        "KestoEngine.Camera::set_fieldOfView",
        "KestoEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
        "KestoEngine.Light::INTERNAL_get_color",
        "KestoEngine.Light::INTERNAL_set_color",
        "KestoEngine.Material::GetColor(int)",
        "KestoEngine.Animation::IsPlaying(string)",
        "KestoEngine.Animation::PlayDefaultAnimation(KestoEngine.PlayMode)",
        "KestoEngine.Animation::Play(string,KestoEngine.PlayMode)",
        "KestoEngine.Animation::INTERNAL_CALL_Sample(KestoEngine.Animation)",
        "KestoEngine.Animation::GetStateCount()",
        "KestoEngine.AnimationState::get_name()",
        "KestoEngine.AnimationState::set_time(single)",
        "KestoEngine.AnimationState::set_speed(single)",
        "KestoEngine.AnimationState::get_length()",
    };
    // The check does not stop at the first failure, so one run lists all the names that resolve to
    // null.
    for (const char* name : calls)
        EXPECT_NE(nullptr, InternalCalls::Resolve(name)) << name;
}

// Messages such as "OnPress" reach a component by name, through the metadata of its class and not
// through a C++ call. A method that exists in C++ but is absent from the metadata would still
// build, and its message would find nothing to run.
TEST(ZundaMotionStartUp, EveryMessageTheMovingPartsAnswerResolvesByName)
{
    // This comes first because the StaticClass calls in the list below are evaluated while the
    // argument is being built, before ExpectMethodsResolve itself runs.
    InitializeScriptingBackend();
    // A row holds the class, the message name and the number of parameters, and the number is part
    // of the match: UISlider answers "OnPress" with one parameter but "OnPressThumb" with two.
    // Start, Update and OnDisable of the tweens are listed once, on UITweener, while most of the
    // concrete tweens add a row for their own OnUpdate with two parameters. When a component gains
    // a message or a message changes its parameters, its row belongs here too.
    testsupport::ExpectMethodsResolve({
        {zunda::UITweener::StaticClass(), "Start", 0},
        {zunda::UITweener::StaticClass(), "Update", 0},
        {zunda::UITweener::StaticClass(), "OnDisable", 0},
        {zunda::IgnoreTimeScale::StaticClass(), "OnEnable", 0},
        {zunda::TweenAlpha::StaticClass(), "Awake", 0},
        {zunda::TweenColor::StaticClass(), "Awake", 0},
        {zunda::TweenColor::StaticClass(), "OnUpdate", 2},
        {zunda::TweenOrthoSize::StaticClass(), "OnUpdate", 2},
        {zunda::TweenPosition::StaticClass(), "OnUpdate", 2},
        {zunda::TweenRotation::StaticClass(), "OnUpdate", 2},
        {zunda::TweenScale::StaticClass(), "OnUpdate", 2},
        {zunda::TweenTransform::StaticClass(), "OnUpdate", 2},
        {zunda::TweenVolume::StaticClass(), "OnUpdate", 2},
        {zunda::TweenFOV::StaticClass(), "OnUpdate", 2},
        {zunda::SpringPosition::StaticClass(), "Start", 0},
        {zunda::SpringPosition::StaticClass(), "Update", 0},
        {zunda::ActiveAnimation::StaticClass(), "Update", 0},
        {zunda::AnimatedAlpha::StaticClass(), "Awake", 0},
        {zunda::AnimatedAlpha::StaticClass(), "Update", 0},
        {zunda::AnimatedColor::StaticClass(), "Awake", 0},
        {zunda::AnimatedColor::StaticClass(), "Update", 0},
        {zunda::UIScrollBar::StaticClass(), "Start", 0},
        {zunda::UIScrollBar::StaticClass(), "Update", 0},
        {zunda::UIDraggablePanel::StaticClass(), "Awake", 0},
        {zunda::UIDraggablePanel::StaticClass(), "Start", 0},
        {zunda::UIDraggablePanel::StaticClass(), "OnDestroy", 0},
        {zunda::UIDraggablePanel::StaticClass(), "LateUpdate", 0},
        {zunda::UIDraggablePanel::StaticClass(), "OnPanelChange", 0},
        {zunda::UIDraggablePanel::StaticClass(), "OnHorizontalBar", 1},
        {zunda::UIDraggablePanel::StaticClass(), "OnVerticalBar", 1},
        {zunda::SpringPanel::StaticClass(), "Start", 0},
        {zunda::SpringPanel::StaticClass(), "Update", 0},
        {zunda::UICenterOnChild::StaticClass(), "OnEnable", 0},
        {zunda::UICenterOnChild::StaticClass(), "OnDragFinished", 0},
        {zunda::UISlider::StaticClass(), "Awake", 0},
        {zunda::UISlider::StaticClass(), "Start", 0},
        {zunda::UISlider::StaticClass(), "OnKey", 1},
        {zunda::UISliderColors::StaticClass(), "Start", 0},
        {zunda::UISliderColors::StaticClass(), "Update", 0},
        {zunda::UIDraggablePanel::StaticClass(), "Press", 1},
        {zunda::UIDraggablePanel::StaticClass(), "Drag", 0},
        {zunda::UISlider::StaticClass(), "OnPress", 1},
        {zunda::UISlider::StaticClass(), "OnDrag", 1},
        {zunda::UISlider::StaticClass(), "OnPressThumb", 2},
        {zunda::UISlider::StaticClass(), "OnDragThumb", 2},
        {zunda::UIScrollBar::StaticClass(), "OnPressBackground", 2},
        {zunda::UIScrollBar::StaticClass(), "OnDragBackground", 2},
        {zunda::UIScrollBar::StaticClass(), "OnPressForeground", 2},
        {zunda::UIScrollBar::StaticClass(), "OnDragForeground", 2},
        {zunda::UIDragPanelContents::StaticClass(), "Awake", 0},
        {zunda::UIDragPanelContents::StaticClass(), "Start", 0},
        {zunda::UIDragPanelContents::StaticClass(), "OnPress", 1},
        {zunda::UIDragPanelContents::StaticClass(), "OnDrag", 1},
        {zunda::UIDragPanelContents::StaticClass(), "OnScroll", 1},
    });
}
} // namespace
