// Per-object light choice of the forward loop: every object's light block from its light list.
// - select_4000_vs_1000_objects: the time of choosing the lights of 4,000 objects under 4 point
//   lights against 1,000 objects of the same spread (expected close to 4: the choice is linear
//   in the objects; goal at most 4.4).
// - allocations_outside_temp_per_object: allocation calls per object of allocators other than
//   the temporary one, after the first pass (expected 0: the sort array is temporary and the
//   block buffer is reserved once).
#include <benchmark/benchmark.h>

#include <chrono>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
void InitializeOnce()
{
    static const bool done = [] {
        MemoryManager::StaticInitialize();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
        return true;
    }();
    (void)done;
}

// Objects spread over the lights' reach, whatever the count.
std::vector<LitObject> MakeObjects(int count)
{
    uint32_t seed = 777u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    std::vector<LitObject> objects(count);
    for (LitObject& object : objects)
    {
        const Vector3f center(next() * 20.0F - 10.0F, next() * 20.0F - 10.0F, next() * 20.0F - 10.0F);
        object.worldAABB = AABB(center, Vector3f(0.5F, 0.5F, 0.5F));
        object.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5F, 0.5F, 0.5F));
    }
    return objects;
}

// Seconds per object over `passes` passes after one to warm up; allocation calls per object
// outside the temporary allocator.
double TimeSelection(const std::vector<LitObject>& objects, const ActiveLights& lights, int passes,
                     double& outsideTempPerObject)
{
    const unsigned indices[4] = {0, 1, 2, 3};
    ForwardLightsRequest request;
    request.lightIndices = indices;
    request.lightCount = 4;
    request.pixelLightCount = 2;
    request.ambient = ColorRGBAf(0.2F, 0.2F, 0.2F, 1.0F);
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    auto pass = [&] {
        buffer.clear();
        buffer.reserve(objects.size() * 160);
        for (const LitObject& object : objects)
            FindForwardLightsForObject(buffer, request, lights, object);
        benchmark::DoNotOptimize(buffer.data());
    };
    MemoryManager& memory = GetMemoryManager();
    pass();
    memory.FrameMaintenance(false);
    const uint64_t callsBefore = memory.GetAllocationCallCount();
    const uint64_t tempBefore = memory.GetTempAllocationCallCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i)
        pass();
    const auto end = std::chrono::steady_clock::now();
    const uint64_t outside =
        (memory.GetAllocationCallCount() - callsBefore) - (memory.GetTempAllocationCallCount() - tempBefore);
    outsideTempPerObject = double(outside) / double(passes) / double(objects.size());
    return std::chrono::duration<double>(end - start).count() / passes;
}

void BM_Select4000Versus1000(benchmark::State& state)
{
    InitializeOnce();
    const int passes = IsBenchmarkSmokeRun() ? 2 : 40;
    double ratio = 0.0, outside = 0.0;
    for (auto _ : state)
    {
        ActiveLights lights;
        lights.lights.set_memory_label(kMemTempAlloc);
        const Vector3f positions[4] = {Vector3f(-5, 0, 0), Vector3f(5, 0, 0), Vector3f(0, 5, 0), Vector3f(0, -5, 0)};
        for (const Vector3f& p : positions)
        {
            GameObject* go = NewGameObjectWithTransform(nullptr, false);
            go->GetTransformPtr()->SetPosition(p);
            Light* light = static_cast<Light*>(AddComponent(*go, ClassID(Light)));
            go->Activate();
            ActiveLight record;
            record.light = light;
            record.onScreen = true;
            record.cullingMask = light->GetCullingMask();
            record.lightType = kLightPoint;
            lights.lights.push_back(record);
        }
        lights.pointCount = 4;
        double outsideSmall = 0.0, outsideLarge = 0.0;
        const double small = TimeSelection(MakeObjects(1000), lights, passes * 4, outsideSmall);
        const double large = TimeSelection(MakeObjects(4000), lights, passes, outsideLarge);
        ratio = large / small;
        outside = std::max(outsideSmall, outsideLarge);
        DestroyAllGameObjectsAndComponents();
    }
    ReportGoal(state, "select_4000_vs_1000_objects", ratio, Goal::AtMost, 4.4);
    ReportGoal(state, "allocations_outside_temp_per_object", outside, Goal::AtMost, 0);
}
BENCHMARK(BM_Select4000Versus1000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
