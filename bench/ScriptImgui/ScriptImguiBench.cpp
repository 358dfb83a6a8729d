// Whole frames of a script OnGUI with automatic layout: N controls (buttons and labels, half each,
// a button first) in rows of ten, each row a horizontal group inside one vertical group, no options, through the
// script GUI (KestoEngine.GUILayout) on the OpenGL ES 3.0 device over the no-op GL table, with the
// built-in GUI shaders and a dynamic font (DejaVu Sans bytes). A frame is what the GUI manager runs
// for one behaviour: a layout pass before each of a MouseDown, a MouseUp and the Repaint, the mouse
// on the last button (a press used earlier would make later groups record again, in the Used event).
// - frame_1000_vs_100: a frame's processor time with N = 1,000 against N = 100 (goal at most 12).
//   The median of 5 rounds of each.
// - heap_calls_per_frame: the process's malloc/calloc/realloc calls per frame after warm-up, for
//   N = 1,000 (goal 0); heap_calls_per_frame_100 the same for N = 100, to tell calls that grow with
//   the recorded trees from a frame's fixed ones.
// - collected_bytes_outside_layout: the collected heap's bytes handed out per frame in the passes
//   other than Layout (goal 0: replaying a tree makes no script objects).
// - layout_bytes_1000_vs_100: the collected bytes of a layout pass with N = 1,000 against N = 100
//   (about 10: the recorded tree grows with the controls).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/CompilingNoOpGL.h"
#include "bench/Support/DejaVuFont.h"
#include "bench/Support/EndOfRun.h"
#include "bench/Support/GUIBenchDevice.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/imgui/Event.h"
#include "scripting-api/imgui/GUI.h"
#include "scripting-api/imgui/GUILayout.h"
#include "scripting-api/imgui/GUILayoutGroup.h"
#include "scripting-api/imgui/GUISkin.h"
#include "scripting-api/imgui/GUIStyle.h"
#include "scripting-api/imgui/RegisterImgui.h"
#include "scripting-api/rendering/Texture.h"
#include "stand-ins/brask/BraskApi.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{
namespace K = KestoEngine;
constexpr int kRowLength = 10;
constexpr int kWarmUpFrames = 20;

int gFrame = 1;

K::Texture2D* FlatTexture()
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
    texture->Apply(false, false);
    return reinterpret_cast<K::Texture2D*>(Scripting::ScriptingWrapperFor(texture));
}

class ScriptGUIFrame
{
public:
    explicit ScriptGUIFrame(int controls)
    {
        m_Texts = brask::Array<brask::Ref<brask::String>>::New(static_cast<uintptr_t>(controls));
        for (int i = 0; i < controls; ++i)
            m_Texts->Data()[i] = brask::String::New((i % 2 == 0 ? "Button " : "Label ") + std::to_string(i));
        m_Controls = controls;
    }
    // The OnGUI: rows of labels and buttons.
    void OnGUI()
    {
        K::GUILayout::BeginVertical(nullptr);
        for (int row = 0; row < m_Controls; row += kRowLength)
        {
            K::GUILayout::BeginHorizontal(nullptr);
            for (int i = row; i < row + kRowLength && i < m_Controls; ++i)
            {
                if (i % 2 != 0)
                    K::GUILayout::Label(m_Texts->Data()[i], nullptr);
                else if (K::GUILayout::Button(m_Texts->Data()[i], nullptr))
                    ++m_Clicks;
            }
            K::GUILayout::EndHorizontal();
        }
        K::GUILayout::EndVertical();
    }
    // One GUI pass as the engine runs a component's OnGUI.
    void Pass(GUIState& state, int type)
    {
        K::Event::Internal_MakeMasterEventCurrent();
        InputEvent& event = state.GetCurrentEvent();
        event.Init();
        event.type = type;
        event.mousePosition[0] = m_Mouse.x;
        event.mousePosition[1] = m_Mouse.y;
        state.m_GUIClipState.BeginOnGUI(event);
        state.BeginOnGUI(m_ObjectState);
        K::GUIUtility::BeginGUI(0, kInstanceID, 1);
        OnGUI();
        K::GUIUtility::EndGUI(1);
        state.EndOnGUI();
        state.m_GUIClipState.EndOnGUI(state.GetCurrentEvent());
    }
    // A frame; the collected bytes of its layout passes and of its other passes are added up.
    void Frame(GfxDeviceGLES30& device, GUIState& state, long& layoutBytes, long& otherBytes)
    {
        device.BeginFrame();
        for (int type : {InputEvent::kMouseDown, InputEvent::kMouseUp, InputEvent::kRepaint})
        {
            long before = CollectedHeapBytes();
            Pass(state, InputEvent::kLayout);
            const long afterLayout = CollectedHeapBytes();
            layoutBytes += afterLayout - before;
            Pass(state, type);
            otherBytes += CollectedHeapBytes() - afterLayout;
        }
        device.EndFrame();
        ++gFrame;
        TextMeshGenerator2::GarbageCollect();
        // The player loop's memory upkeep: the temporary allocators, and the finalizers of the
        // trees the collector found unreachable (each group's own margin record goes with them).
        GetMemoryManager().FrameMaintenance(false);
        brask_gc_invoke_finalizers();
    }
    int Clicks() const { return m_Clicks; }
    // Puts the mouse on the last button, as the last layout pass placed it: the controls before it
    // see the press and the release unused.
    void AimAtTheLastButton()
    {
        K::GUILayoutGroup* root = K::GUILayoutUtility::SelectIDList(kInstanceID, false)->topLevel;
        auto* rows = static_cast<K::GUILayoutGroup*>(root->entries->get_Item(0).Get());
        auto* last = static_cast<K::GUILayoutGroup*>(rows->entries->get_Item(rows->entries->get_Count() - 1).Get());
        const int lastButton = (m_Controls - 1) % kRowLength / 2 * 2;
        const K::Rect r = last->entries->get_Item(lastButton)->rect;
        m_Mouse = K::Vector2(r.x() + r.width() / 2, r.y() + r.height() / 2);
    }

private:
    static constexpr int kInstanceID = 1;
    K::Vector2 m_Mouse{0, 0};
    brask::Ref<brask::Array<brask::Ref<brask::String>>> m_Texts;
    ObjectGUIState m_ObjectState;
    int m_Controls = 0;
    int m_Clicks = 0;
};

struct FrameCounters
{
    double seconds = 0.0;
    long heapCalls = 0;
    long layoutBytes = 0;
    long otherBytes = 0;
};

FrameCounters Measure(GfxDeviceGLES30& device, GUIState& state, int controls, int frames, bool& clicked)
{
    ScriptGUIFrame frame(controls);
    long ignored = 0;
    frame.Frame(device, state, ignored, ignored);
    frame.AimAtTheLastButton();
    // Warm-up: the collector's heap and the records its finalizers hand back settle in some frames.
    for (int f = 0; f < kWarmUpFrames; ++f)
        frame.Frame(device, state, ignored, ignored);
    FrameCounters counters;
    for (int f = 0; f < frames; ++f)
    {
        const long heap = gProcessHeapCalls.load();
        const double start = ThreadSeconds();
        frame.Frame(device, state, counters.layoutBytes, counters.otherBytes);
        counters.seconds += ThreadSeconds() - start;
        counters.heapCalls += gProcessHeapCalls.load() - heap;
    }
    // A button lies under the mouse in every frame (the first one before the aim): one click each.
    clicked = frame.Clicks() == frames + kWarmUpFrames + 1;
    TextMeshGenerator2::Flush();
    return counters;
}

void BM_ScriptIMGUIFrame1000Versus100(benchmark::State& state)
{
    MemoryManager::StaticInitialize();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Object::CallInitializeClass();
    InitializeScriptingBackend();
    StartEngineScriptManager();
    auto device = StartGUIBenchDevice();
    TextMeshGenerator2::SetFrameCountFunctionForTests([] { return gFrame; });
    InitGUIState();

    // The skin the passes install: a font, buttons with flat backgrounds, white label text.
    ::Font* font = MakeDejaVuFont(16, 19.0F, 15.0F);
    K::GUISkin* skin = K::ScriptableObject::CreateInstance<K::GUISkin>();
    if (skin == nullptr)
    {
        state.SkipWithError("the skin could not be made");
        return;
    }
    skin->m_Font = reinterpret_cast<K::Font*>(Scripting::ScriptingWrapperFor(font));
    skin->Apply();
    K::GUIStyle* button = skin->get_button();
    button->get_normal()->set_background(FlatTexture());
    button->get_hover()->set_background(FlatTexture());
    button->get_active()->set_background(FlatTexture());
    button->set_alignment(K::TextAnchor::MiddleCenter);
    skin->get_label()->get_normal()->set_textColor(K::Color(1, 1, 1, 1));
    K::SetDefaultSkinForTests(skin);

    const int frames = IsBenchmarkSmokeRun() ? 2 : 10;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double ratio = 0.0, heapCalls = 0.0, smallHeapCalls = 0.0, otherBytes = 0.0, layoutRatio = 0.0;
    for (auto _ : state)
    {
        std::vector<double> small, large;
        long heap = 0, smallHeap = 0, other = 0, smallLayout = 0, largeLayout = 0;
        bool clicked = true;
        for (int r = 0; r < rounds; ++r)
        {
            bool smallClicked = false, largeClicked = false;
            const FrameCounters s = Measure(*device, GetGUIState(), 100, frames * 5, smallClicked);
            const FrameCounters l = Measure(*device, GetGUIState(), 1000, frames, largeClicked);
            small.push_back(s.seconds / (frames * 5));
            large.push_back(l.seconds / frames);
            heap += l.heapCalls;
            smallHeap += s.heapCalls;
            other += s.otherBytes + l.otherBytes;
            smallLayout += s.layoutBytes / (frames * 5);
            largeLayout += l.layoutBytes / frames;
            clicked = clicked && smallClicked && largeClicked;
        }
        if (!clicked)
            state.SkipWithError("the aimed button was not clicked once per frame");
        ratio = Median(large) / Median(small);
        heapCalls = double(heap) / (rounds * frames);
        smallHeapCalls = double(smallHeap) / (rounds * frames * 5);
        otherBytes = double(other) / (rounds * frames * 6);
        layoutRatio = smallLayout > 0 ? double(largeLayout) / double(smallLayout) : 0.0;
    }
    ReportGoal(state, "frame_1000_vs_100", ratio, Goal::AtMost, 12);
    ReportGoal(state, "heap_calls_per_frame", heapCalls, Goal::AtMost, 0);
    state.counters["heap_calls_per_frame_100"] = smallHeapCalls;
    ReportGoal(state, "collected_bytes_outside_layout", otherBytes, Goal::AtMost, 0);
    state.counters["layout_bytes_1000_vs_100"] = layoutRatio; // about 10

    K::ResetImguiStaticsForTests();
    // The skin is an engine object of the benchmark's own: its styles' native records go with it.
    K::Object::DestroyImmediate(skin);
    CleanupGUIState();
    TextMeshGenerator2::Flush();
    TextMeshGenerator2::SetFrameCountFunctionForTests(nullptr);
    StopGUIBenchDevice(device);
}
BENCHMARK(BM_ScriptIMGUIFrame1000Versus100)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThen(argc, argv, &EndScriptWorld);
}
