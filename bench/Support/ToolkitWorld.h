#pragma once
// The world the toolkit's benchmarks run in, started once per process: the engine's classes with
// the script runtime, the internal calls and script classes of objects, game objects, behaviours,
// maths, application, input and graphics, the engine script manager, a 1024 x 768 screen and the
// frame managers. `registerClasses` registers the benchmark's own script classes (and any further
// internal calls) before the script manager starts. StartToolkitWorldOnRealTime also puts the
// toolkit's real time on `toolkit_bench::g_RealTime`, which the benchmark moves on by hand.
#include <chrono>
#include <ctime>

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "bench/Support/EngineClasses.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Graphics.h"
#include "scripting-api/services/Debug.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "bench/Support/ThreadTime.h"

inline void StartToolkitWorldOnce(void (*registerClasses)())
{
    static bool done = [registerClasses] {
        InitializeEngineClassesWithScriptRuntime();
        RegisterObjectInternalCalls();
        RegisterGameObjectFamilyInternalCalls();
        RegisterDebugInternalCalls();
        RegisterMathInternalCalls();
        KestoEngine::RegisterBehaviourInternalCalls();
        KestoEngine::RegisterApplicationScripting();
        KestoEngine::RegisterInputScripting();
        KestoEngine::RegisterGraphicsInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::RegisterGameObjectScriptingClasses();
        KestoEngine::RegisterBehaviourScriptingClasses();
        KestoEngine::RegisterGraphicsScriptingClasses();
        KestoEngine::KestoException::StaticClass();
        registerClasses();
        StartEngineScriptManager();
        InitScreenManager();
        ViewInfo_OnViewResized(1024, 768, 1);
        InstallFrameManagers();
        return true;
    }();
    (void)done;
}

namespace toolkit_bench
{
using Clock = std::chrono::steady_clock;

// The real time the toolkit reads (tweens, fades), moved on by the benchmark.
inline double g_RealTime = 100.0;
inline double RealTime()
{
    return g_RealTime;
}

inline double Nanoseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::nano>(to - from).count();
}

// The calling thread's CPU time in nanoseconds: two sets measured in alternating batches on it
// are not charged for what other programs do meanwhile.
inline double ThreadNanoseconds()
{
    return ThreadSeconds() * 1e9;
}
} // namespace toolkit_bench

inline void StartToolkitWorldOnRealTime(void (*registerClasses)())
{
    StartToolkitWorldOnce(registerClasses);
    SetTimeSinceStartupSource(&toolkit_bench::RealTime);
}
