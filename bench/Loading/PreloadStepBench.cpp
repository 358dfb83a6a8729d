// One main-thread step of the preload manager while a loading thread waits for its objects to be
// integrated: at the loading thread's normal priority the step integrates for at most its 10 ms
// budget plus the one object it was awaking when the budget ran out. The loading thread reads a
// file of 60,000 small assets, far more than one step integrates.
// The figures to read: step_over_budget = the slowest step / (10 ms + the time to awake one object,
// measured in the same run), which should stay close to 1 (the step's own bookkeeping and a busy
// machine add a few percent; goal at most 1.2); objects_per_step says how much a step did.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "bench/Support/BenchFolder.h"
#include "bench/Support/EngineClasses.h"
#include "bench/Support/GoalCounter.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
using Clock = std::chrono::steady_clock;
const int kObjects = 60000;

std::string SetUpEngineAndFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    InitializeEngineClassesOnce(false);
    InitPathNamePersistentManager();
    path = benchfolder::Path("preload-step.assets");
    std::vector<std::pair<SInt32, Object*>> objects;
    for (int i = 0; i < kObjects; i++)
        objects.push_back({i + 1, Object::Produce(ClassID(TextAsset))});
    SerializedFileWriter::WriteObjectsToFile(path, objects);
    for (auto& entry : objects)
        DestroySingleObject(entry.second);
    return path;
}

// Seconds to awake one loaded asset, the "one object integrating" of the budget.
double OneAwakeSeconds()
{
    const int count = 2000;
    std::vector<Object*> objects;
    for (int i = 0; i < count; i++)
        objects.push_back(Object::Produce(ClassID(TextAsset)));
    const Clock::time_point start = Clock::now();
    for (Object* object : objects)
        object->AwakeFromLoad(static_cast<AwakeFromLoadMode>(kDidLoadFromDisk | kDidLoadThreaded));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / count;
    for (Object* object : objects)
        DestroySingleObject(object);
    return seconds;
}

// Objects made on the loading thread enter the registry when they are integrated.
int IntegratedCount(int baseCount)
{
    return Object::GetLoadedObjectCount() - baseCount;
}
} // namespace

static void PreloadSingleStepAtNormalPriority(benchmark::State& state)
{
    const std::string path = SetUpEngineAndFile();
    PreloadManager& preload = GetPreloadManager();
    preload.SetThreadPriority(kNormalPriority);
    const double budget = PreloadManager::GetIntegrationBudgetMilliseconds(kNormalPriority) / 1000.0;
    const double oneAwake = OneAwakeSeconds();
    double worstRatio = 0.0;
    int integratedInStep = 0;
    for (auto _ : state)
    {
        const int base = Object::GetLoadedObjectCount();
        std::thread loader([&path] {
            PersistentManager& pm = GetPersistentManager();
            pm.LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, false, nullptr);
            pm.AllowIntegrationWithTimeoutAndWait();
        });
        // Step until a step integrates something and leaves objects waiting: that step ran out
        // of budget.
        double stepSeconds = 0.0;
        while (true)
        {
            const int before = IntegratedCount(base);
            const Clock::time_point start = Clock::now();
            preload.UpdatePreloadingSingleStep(false);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const int after = IntegratedCount(base);
            if (after > before && after < kObjects)
            {
                stepSeconds = seconds;
                integratedInStep = after - before;
                break;
            }
            std::this_thread::yield();
        }
        state.SetIterationTime(stepSeconds);
        worstRatio = std::max(worstRatio, stepSeconds / (budget + oneAwake));
        // Let the rest integrate, then forget the file's objects for the next round.
        while (IntegratedCount(base) < kObjects)
            preload.UpdatePreloadingSingleStep(false);
        loader.join();
        DestroyAllAtPath(path);
    }
    ReportGoal(state, "step_over_budget", worstRatio, Goal::AtMost, 1.2);
    state.counters["objects_per_step"] = integratedInStep;
    state.counters["one_awake_us"] = oneAwake * 1e6;
}
BENCHMARK(PreloadSingleStepAtNormalPriority)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
