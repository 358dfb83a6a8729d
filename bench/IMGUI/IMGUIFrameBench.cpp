// Whole GUI frames of N native buttons and N labels (each label its own text) on the OpenGL ES 3.0
// device over the no-op GL table, with the built-in GUI shaders and a dynamic font (DejaVu Sans
// bytes). A frame is what the GUI manager runs for one behaviour: a layout pass before each of a
// MouseDown and a MouseUp on the first button and the Repaint, then the frame's maintenance.
// - frame_1000_vs_100: a frame's processor time with N = 1,000 against N = 100 (goal at most 12:
//   a frame is linear in its controls). The median of 5 rounds of each.
// - heap_calls_per_frame: the process's malloc/calloc/realloc calls per frame after warm-up, for
//   N = 1,000 (goal 0).
// - outside_temp_allocations_per_frame: engine allocation calls outside the temporary allocator
//   per frame after warm-up (goal 0).
// - draw_calls_per_frame_1000: the device's draw calls in a frame of N = 1,000 (3,000: each
//   button's background and text, each label's text), which shows the repaint really draws.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/CompilingNoOpGL.h"
#include "bench/Support/DejaVuFont.h"
#include "bench/Support/GUIBenchDevice.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ThreadTime.h"
#include "tools/builders/BuiltinShaders.h"

namespace
{

int gFrame = 1;

Texture2D* FlatTexture()
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
    texture->Apply(false, false);
    return texture;
}

class GUIFrame
{
public:
    GUIFrame(int controls, const GUIStyle& button, const GUIStyle& label) : m_Button(button), m_Label(label)
    {
        for (int i = 0; i < controls; ++i)
        {
            GUIContent text;
            const std::string name = "Label " + std::to_string(i);
            text.m_Text.assign(name.begin(), name.end());
            m_Labels.push_back(text);
            m_ButtonRects.push_back(Rectf(float(i % 10) * 100.0F, float(i / 10) * 8.0F, 90.0F, 20.0F));
            m_LabelRects.push_back(Rectf(float(i % 10) * 100.0F + 10.0F, float(i / 10) * 8.0F, 90.0F, 20.0F));
        }
        m_ButtonText.m_Text = u"Button";
    }
    // One pass of every control for an event of `type`.
    void Pass(GUIState& state, int type)
    {
        InputEvent& event = state.GetCurrentEvent();
        event.Init();
        event.type = type;
        event.mousePosition[0] = 10.0F;
        event.mousePosition[1] = 10.0F;
        state.m_GUIClipState.BeginOnGUI(event);
        state.BeginOnGUI(m_ObjectState);
        for (size_t i = 0; i < m_Labels.size(); ++i)
        {
            if (IMGUI::GUIButton(state, m_ButtonRects[i], m_ButtonText, m_Button))
                ++m_Clicks;
            IMGUI::GUILabel(state, m_LabelRects[i], m_Labels[i], m_Label);
        }
        state.EndOnGUI();
        state.m_GUIClipState.EndOnGUI(state.GetCurrentEvent());
    }
    void Frame(GfxDeviceGLES30& device, GUIState& state)
    {
        device.BeginFrame();
        for (int type : {InputEvent::kMouseDown, InputEvent::kMouseUp, InputEvent::kRepaint})
        {
            Pass(state, InputEvent::kLayout);
            Pass(state, type);
        }
        device.EndFrame();
        ++gFrame;
        TextMeshGenerator2::GarbageCollect();
        GetMemoryManager().FrameMaintenance(false);
    }
    int Clicks() const { return m_Clicks; }

private:
    const GUIStyle& m_Button;
    const GUIStyle& m_Label;
    ObjectGUIState m_ObjectState;
    GUIContent m_ButtonText;
    std::vector<GUIContent> m_Labels;
    std::vector<Rectf> m_ButtonRects, m_LabelRects;
    int m_Clicks = 0;
};

struct FrameCounters
{
    int drawCalls = 0; // of the last frame
    double seconds = 0.0;
    long heapCalls = 0;
    uint64_t outsideTemp = 0;
};

FrameCounters Measure(GfxDeviceGLES30& device, GUIState& state, int controls, int frames, const GUIStyle& button,
                      const GUIStyle& label, bool& clicked)
{
    GUIFrame frame(controls, button, label);
    frame.Frame(device, state);
    frame.Frame(device, state);
    FrameCounters counters;
    MemoryManager& memory = GetMemoryManager();
    for (int f = 0; f < frames; ++f)
    {
        const uint64_t calls = memory.GetAllocationCallCount();
        const uint64_t tempCalls = memory.GetTempAllocationCallCount();
        const long heap = gProcessHeapCalls.load();
        const double start = ThreadSeconds();
        device.GetFrameStats().ResetFrame();
        frame.Frame(device, state);
        counters.seconds += ThreadSeconds() - start;
        counters.drawCalls = device.GetFrameStats().GetDrawStats().calls;
        counters.heapCalls += gProcessHeapCalls.load() - heap;
        counters.outsideTemp +=
            (memory.GetAllocationCallCount() - calls) - (memory.GetTempAllocationCallCount() - tempCalls);
    }
    clicked = frame.Clicks() == frames + 2;
    TextMeshGenerator2::Flush();
    return counters;
}

void BM_IMGUIFrame1000Versus100(benchmark::State& state)
{
    MemoryManager::StaticInitialize();
    InitializeEngineClassesOnce();
    auto device = StartGUIBenchDevice();

    TextMeshGenerator2::SetFrameCountFunctionForTests([] { return gFrame; });
    Font* font = MakeDejaVuFont(16, 19.0F, 15.0F);
    GUIStyle::SetDefaultFont(font);
    GUIStyle button;
    button.m_States[kGUIStyleNormal].background = FlatTexture();
    button.m_States[kGUIStyleHover].background = FlatTexture();
    button.m_States[kGUIStyleActive].background = FlatTexture();
    button.m_Alignment = 4;
    GUIStyle label;
    label.m_States[kGUIStyleNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    auto guiState = std::make_unique<GUIState>();

    const int frames = IsBenchmarkSmokeRun() ? 2 : 10;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 5;
    double ratio = 0.0, heapCalls = 0.0, outsideTemp = 0.0, drawCalls = 0.0;
    for (auto _ : state)
    {
        std::vector<double> small, large;
        long heap = 0;
        uint64_t outside = 0;
        bool clicked = true;
        for (int r = 0; r < rounds; ++r)
        {
            bool smallClicked = false, largeClicked = false;
            const FrameCounters s = Measure(*device, *guiState, 100, frames * 5, button, label, smallClicked);
            const FrameCounters l = Measure(*device, *guiState, 1000, frames, button, label, largeClicked);
            small.push_back(s.seconds / (frames * 5));
            large.push_back(l.seconds / frames);
            heap += l.heapCalls;
            drawCalls = l.drawCalls;
            outside += s.outsideTemp + l.outsideTemp;
            clicked = clicked && smallClicked && largeClicked;
        }
        if (!clicked)
            state.SkipWithError("the first button was not clicked once per frame");
        ratio = Median(large) / Median(small);
        heapCalls = double(heap) / (rounds * frames);
        outsideTemp = double(outside) / (rounds * frames * 6);
    }
    ReportGoal(state, "frame_1000_vs_100", ratio, Goal::AtMost, 12);
    state.counters["draw_calls_per_frame_1000"] = drawCalls; // 3 per button and label
    ReportGoal(state, "heap_calls_per_frame", heapCalls, Goal::AtMost, 0);
    ReportGoal(state, "outside_temp_allocations_per_frame", outsideTemp, Goal::AtMost, 0);

    guiState.reset();
    GUIStyle::SetDefaultFont(nullptr);
    TextMeshGenerator2::Flush();
    TextMeshGenerator2::SetFrameCountFunctionForTests(nullptr);
    StopGUIBenchDevice(device);
}
BENCHMARK(BM_IMGUIFrame1000Versus100)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
