// One frame of touch input (five fingers moving: one touch event, the per-frame step with its
// snapshot and the mouse simulation) as a ratio against copying the 128-slot touch table with
// memcpy, measured in the same run; and the heap bytes in use after 1,000 frames against those
// after warm-up (the touch table allocates nothing per event or frame). The same frame entered
// through the player's touch entry point with the platform's touch objects of a scripted event
// counts every heap call of the process on that path: none per frame. So does the controller poll
// with a gamepad connected: none per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "bench/DeviceServices/TouchCapture.h"
#include "bench/Support/BaselineRatio.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"

namespace
{
int gFingers[5];
PlatformTouch gTouches[5];
const void* gAll[5];
unsigned char gTableCopy[2][128 * 64];

void SetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllClasses();
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    SetManagerPtrInContext(ManagerContext::kInputManager, Object::Produce(ClassID(InputManager)));
    iphone::SetTouchScreenSize(750, 1334);
    iphone::InputInit();
    for (int i = 0; i < 5; ++i)
    {
        gTouches[i] =
            PlatformTouch{&gFingers[i], kTouchBegan, 0.0, 1, 10.0f * i, 20.0f, 10.0f * i, 20.0f, 375.0f, 667.0f};
        gAll[i] = &gFingers[i];
    }
    iphone::OnProcessTouchEvents(gTouches, 5, gAll, 5);
    InputProcess();
    for (PlatformTouch& t : gTouches)
        t.phase = kTouchMoved;
}

void Frame(int n)
{
    for (PlatformTouch& t : gTouches)
    {
        t.previousY = t.y;
        t.y = 20.0f + static_cast<float>(n % 100);
        t.timestamp += 1.0 / 60.0;
    }
    iphone::OnProcessTouchEvents(gTouches, 5, gAll, 5);
    InputProcess();
    GetInputManager().InputEndFrame();
    GetGUIEventManager().ClearEvents();
}

void BM_TouchFrame(benchmark::State& state)
{
    SetUp();
    int n = 0;
    for (auto _ : state)
        Frame(++n);
}
BENCHMARK(BM_TouchFrame);

void BM_TouchFrameVersusTableCopy(benchmark::State& state)
{
    SetUp();
    BaselineRatio measured;
    int n = 0;
    for (auto _ : state)
    {
        measured = MeasureAgainstBaseline([&n] { Frame(++n); },
                                          [] {
                                              for (int i = 0; i < 1000; ++i)
                                              {
                                                  std::memcpy(gTableCopy[i & 1], gTableCopy[(i + 1) & 1],
                                                              sizeof gTableCopy[0]);
                                                  benchmark::ClobberMemory();
                                              }
                                          });
    }
    state.counters["frame_vs_table_memcpy"] = measured.ratio;
    ReportGoal(state, "heap_bytes_growth_1000_frames", measured.heapGrowth, Goal::AtMost, 0);
}
BENCHMARK(BM_TouchFrameVersusTableCopy)->Iterations(5);

// The player's path from the platform's touch callback: KestoSendTouchesMoved with the event's
// touch objects, the per-frame step, the end of the input frame. The scripted move that makes the
// touch objects (the platform's side) is not counted.
void BM_TouchFrameThroughTheEntryPoint(benchmark::State& state)
{
    SetUp();
    static bool launched = false;
    if (!launched)
    {
        launched = true;
        iphone::InputInit(); // the other benchmarks' fingers leave the table
        touchbench::LaunchWithFingers(5);
        InputProcess();
    }
    long heapCalls = 0;
    long frames = 0;
    int step = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        touchbench::MoveFingers(++step);
        state.ResumeTiming();
        const long before = gProcessHeapCalls.load();
        touchbench::SendKeptMovesToThePlayer();
        InputProcess();
        GetInputManager().InputEndFrame();
        GetGUIEventManager().ClearEvents();
        heapCalls += gProcessHeapCalls.load() - before;
        ++frames;
    }
    ReportGoal(state, "heap_calls_per_frame", frames > 0 ? static_cast<double>(heapCalls) / frames : 0.0, Goal::AtMost,
               0);
}
BENCHMARK(BM_TouchFrameThroughTheEntryPoint);

// The controller poll of each frame's input step with one extended gamepad connected (A held, the
// left stick up): sticks and sixteen buttons, each button under its two key names, into the input
// manager. Every heap call of the process and every call to the engine's allocators (operator new
// goes to their pools) counts.
void BM_ControllerPoll(benchmark::State& state)
{
    SetUp();
    static bool connected = false;
    if (!connected)
    {
        connected = true;
        touchbench::ConnectGamepad();
        KestoUpdateJoystickData();
    }
    if (!GetInputManager().GetKey(364))
    {
        state.SkipWithError("the poll did not reach the input manager (key 364, controller 1 button 14)");
        return;
    }
    long heapCalls = 0;
    uint64_t allocatorCalls = 0;
    long frames = 0;
    for (auto _ : state)
    {
        const long before = gProcessHeapCalls.load();
        const uint64_t allocatorBefore = GetMemoryManager().GetAllocationCallCount();
        KestoUpdateJoystickData();
        GetInputManager().InputEndFrame();
        heapCalls += gProcessHeapCalls.load() - before;
        allocatorCalls += GetMemoryManager().GetAllocationCallCount() - allocatorBefore;
        ++frames;
    }
    ReportGoal(state, "heap_calls_per_frame", frames > 0 ? static_cast<double>(heapCalls) / frames : 0.0, Goal::AtMost,
               0);
    ReportGoal(state, "allocator_calls_per_frame", frames > 0 ? static_cast<double>(allocatorCalls) / frames : 0.0,
               Goal::AtMost, 0);
}
BENCHMARK(BM_ControllerPoll);
} // namespace
