// Idle frames of one input field in keyboard mode (the phone platform): the field unfocused, then
// the same field focused with the on-screen keyboard open (the platform's input box hidden, blink
// rate 1.7, the keyboard's text unchanged). A frame is what the player runs for the scene on a
// virtual clock of 60 frames a second: the time manager, every Update (the event system's among
// them), the coroutines, every LateUpdate, the canvas rebuild and the overlay canvas drawn by the
// OpenGL ES 3.0 device over the no-op GL table ("draw_calls" of the last focused frame).
// - "ns_unfocused" and "ns_focused": a frame's time, the least of five runs (each on a scene of its
//   own); "ratio" focused over unfocused (goal: at most 2).
// - "label_layouts": text generator Populate calls over the counted focused frames (goal: 0: the label is
//   not laid out again while nothing is typed).
// - "caret_rebuilds" and "blink_toggles": frames in which the field handed the caret's renderer
//   geometry, and frames whose caret visibility flipped (goal: "extra_rebuilds", their
//   difference, 0).
// - "canvas_rebuilds": whole rebuilds of the canvas's batches over the timed focused frames (a blink
//   toggle refills the caret's slot alone, so 0).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Batching.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/UIVertex.h"
#include "bench/Support/DejaVuFont.h"
#include "bench/Support/EndOfRun.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/NoOpDeviceGLES30.h"
#include "bench/Support/ScriptWorld.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/text/TextGenerator.h"
#include "scripting-api/ui/controls/InputField.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/TouchInputModule.h"
#include "scripting-api/ui/graphics/GraphicRaycaster.h"
#include "scripting-api/ui/graphics/Text.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

GraphicsCaps gCaps;
std::unique_ptr<GfxDeviceGLES30> gDevice;
double gClock = 10.0;
int gFrameCount = 0;
double Clock()
{
    return gClock;
}
double GameTime(void*)
{
    return gClock;
}
int FrameCount(void*)
{
    return gFrameCount;
}
const DelayedCallTimeSource kGameClock = {&GameTime, &FrameCount, nullptr};

void StartWorld()
{
    static const bool started = [] {
        StartScriptWorldOnce();
        // The input manager the field reads the composition string and touch support from.
        auto* input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        input->Reset();
        SetManagerPtrInContext(ManagerContext::kInputManager, input);
        SetTimeSinceStartupSource(&Clock);
        SetDelayedCallTimeSource(&kGameClock);
        GetTimeManager().ResetTime();
        GetTimeManager().Update();
        GetTimeManager().Update();
        gCaps.maxTextureSize = 4096;
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gCaps); });
        gDevice = StartNoOpDeviceGLES30();
        RenderManager::SetWindowRect({0.0F, 0.0F, 1136.0F, 640.0F});
        // The UI shaders the default materials of images and texts are made from, as the
        // player's built-in resources hold them.
        ScriptMapper* shaders = static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, shaders);
        for (const bool font : {false, true})
        {
            auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
            shader->Reset();
            shader->SetScript(builders::BuildUIShaderText(font));
            shaders->AddShader(shader, font ? "UI/Default Font" : "UI/Default");
        }
        return true;
    }();
    (void)started;
}

struct Scene
{
    ::Canvas* canvas = nullptr;
    UI::InputField* field = nullptr;
};

// The scene of a field: an overlay canvas with a graphic raycaster holding a 300 x 40 field with a
// label on DejaVu Sans 16 and the text "hello", and an event system with a touch input module.
Scene Build()
{
    Scene s;
    K::GameObject* root = NewUIElement("Canvas", nullptr)->get_gameObject();
    s.canvas = static_cast<::Canvas*>(Scripting::GetCachedPtrFromScriptingWrapper(root->AddComponent<K::Canvas>()));
    s.canvas->SetRenderMode(::Canvas::kScreenSpaceOverlay);
    root->AddComponent<UI::GraphicRaycaster>();
    K::GameObject* events = K::GameObject::New(brask::String::New("EventSystem"));
    events->AddComponent<K::EventSystems::EventSystem>();
    events->AddComponent<K::EventSystems::TouchInputModule>();
    K::RectTransform* fieldRect = NewUIElement("Field", root);
    fieldRect->set_sizeDelta(K::Vector2(300, 40));
    K::GameObject* fieldObject = fieldRect->get_gameObject();
    fieldObject->SetActive(false);
    K::RectTransform* labelRect = NewUIElement("Label", fieldObject);
    labelRect->set_sizeDelta(K::Vector2(300, 40));
    auto* label = labelRect->get_gameObject()->AddComponent<UI::Text>();
    static ::Font* font = MakeDejaVuFont(16, 19.0F, 15.0F);
    label->set_font(static_cast<K::Font*>(Scripting::ScriptingWrapperFor(font)));
    label->set_fontSize(16);
    s.field = fieldObject->AddComponent<UI::InputField>();
    s.field->set_textComponent(label);
    s.field->m_Text = brask::String::New("hello");
    s.field->set_shouldHideMobileInput(true);
    s.field->set_caretBlinkRate(1.7f);
    fieldObject->SetActive(true);
    return s;
}

void Frame()
{
    gClock += 1.0 / 60.0;
    ++gFrameCount;
    GetTimeManager().Update();
    GetBehaviourManager().Update();
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    GetLateBehaviourManager().Update();
    K::Canvas::ForceUpdateCanvases();
    gDevice->BeginFrame();
    ::UI::GetCanvasManager().RenderOverlays();
    gDevice->EndFrame();
}

// Whether the field gave the caret's renderer vertices since the last call: each call leaves a
// marked quad behind, which any geometry the field hands over replaces.
bool CaretVerticesSet(const Scene& s)
{
    if (s.field->m_CachedInputRenderer == nullptr)
        return false;
    auto* renderer = static_cast<::CanvasRenderer*>(
        Scripting::GetCachedPtrFromScriptingWrapper(s.field->m_CachedInputRenderer.Get()));
    constexpr float kMark = -12345.0f;
    auto marked = [&] {
        return renderer->GetVertexCount() == 4 &&
               reinterpret_cast<const ::UI::UIVertex*>(renderer->GetVertexData())->position.x == kMark;
    };
    const bool set = !marked();
    ::UI::UIVertex mark[4] = {};
    mark[0].position.x = kMark;
    renderer->SetVertices(mark, 4);
    return set;
}

struct Costs
{
    double seconds = 0, layouts = 0, caretRebuilds = 0, toggles = 0, canvasRebuilds = 0;
};

// The frames timed as one block, then as many again counted one by one.
Costs IdleFrames(const Scene& s, int frames)
{
    for (int f = 0; f < 8; ++f)
        Frame();
    Costs c;
    const long long builds = ::UI::BatchOutputBuilds();
    const double t0 = ThreadSeconds();
    for (int f = 0; f < frames; ++f)
        Frame();
    c.seconds = (ThreadSeconds() - t0) / frames;
    c.canvasRebuilds = static_cast<double>(::UI::BatchOutputBuilds() - builds);
    CaretVerticesSet(s);
    bool visible = s.field->m_CaretVisible;
    const int populate0 = K::TextGeneratorPopulateCount();
    for (int f = 0; f < frames; ++f)
    {
        Frame();
        if (CaretVerticesSet(s))
            c.caretRebuilds += 1;
        if (s.field->m_CaretVisible != visible)
        {
            visible = s.field->m_CaretVisible;
            c.toggles += 1;
        }
    }
    c.layouts = K::TextGeneratorPopulateCount() - populate0;
    return c;
}

void BM_InputFieldIdleFrames(benchmark::State& state)
{
    StartWorld();
    const int frames = IsBenchmarkSmokeRun() ? 30 : 600;
    Costs unfocused, focused;
    // The least frame time of each kind over the runs: on a shared machine one block of frames is
    // at times slowed by other work, which a single pair of blocks reads into the ratio.
    double leastUnfocused = 1e30, leastFocused = 1e30;
    int drawCalls = 0;
    for (auto _ : state)
    {
        Scene s = Build();
        unfocused = IdleFrames(s, frames);
        leastUnfocused = std::min(leastUnfocused, unfocused.seconds);
        s.field->ActivateInputField();
        Frame();
        if (!s.field->get_isFocused() || UI::InputField::m_Keyboard == nullptr ||
            !UI::InputField::m_Keyboard->get_active())
        {
            state.SkipWithError("the field did not take focus with the on-screen keyboard open");
            return;
        }
        focused = IdleFrames(s, frames);
        leastFocused = std::min(leastFocused, focused.seconds);
        gDevice->GetFrameStats().ResetFrame();
        Frame();
        drawCalls = gDevice->GetFrameStats().GetDrawStats().calls;
        if (!s.field->get_isFocused())
        {
            state.SkipWithError("the field lost focus while idle");
            return;
        }
        s.field->DeactivateInputField();
        s.field->get_transform()->get_parent()->get_gameObject()->SetActive(false);
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["ns_unfocused"] = leastUnfocused * 1e9;
    state.counters["ns_focused"] = leastFocused * 1e9;
    ReportGoal(state, "ratio", leastFocused / leastUnfocused, Goal::AtMost, 2);
    ReportGoal(state, "label_layouts", focused.layouts, Goal::AtMost, 0);
    state.counters["caret_rebuilds"] = focused.caretRebuilds;
    state.counters["blink_toggles"] = focused.toggles;
    ReportGoal(state, "extra_rebuilds", focused.caretRebuilds - focused.toggles, Goal::AtMost, 0);
    ReportGoal(state, "canvas_rebuilds", focused.canvasRebuilds, Goal::AtMost, 0);
}
BENCHMARK(BM_InputFieldIdleFrames)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThen(argc, argv, &EndScriptWorld);
}
