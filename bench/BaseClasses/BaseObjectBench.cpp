// Class tests and id-map look-ups of the object registry.
//
// BM_ClassTest: the derived-from test (one bit look-up) against walking the base pointers of the
// class records four levels up, measured in the same run. Counter "walk_over_bit" gives the walk
// the class record in hand; "lookup_walk_over_bit" starts it, like the bit test, from the class
// id (record found through the class map). The bit look-up is expected to be at least 5x faster.
// BM_IDMapLookup: look-ups of live ids with 1,000 and with 60,000 registered objects; counter
// "large_over_small" is the ratio (expected within 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "bench/Support/GoalCounter.h"

namespace
{
void SetUpRegistry()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BaseObjectManager::StaticInitialize();
    RegisterAllClasses();
    Object::InitializeAllClasses();
}

// "Is it a Component?" asked of classes whose records sit four base steps below Component
// (the 2D joints) or that are no components at all (textures and materials, whose walk runs to
// the root), in random order.
const int kBaseID = ClassID(Component);
const int kDerivedIDs[] = {231, 232, 233, 234, 235, 185, 89, 186, 117};

struct Queries
{
    std::vector<int> ids;
    std::vector<const Object::RTTI*> records;
};

Queries MakeQueries()
{
    Queries q;
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i)
    {
        const int id = kDerivedIDs[rng() % std::size(kDerivedIDs)];
        q.ids.push_back(id);
        q.records.push_back(Object::ClassIDToRTTI(id));
    }
    return q;
}

inline bool WalkBases(const Object::RTTI* r, int baseID)
{
    for (; r != nullptr; r = r->base)
        if (r->classID == baseID)
            return true;
    return false;
}

// Independent queries, as in a loop over many objects: the figure is the throughput of one test.
template <class F> double NanosPerQuery(size_t count, F&& query, int rounds)
{
    int hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t i = 0; i < count; ++i)
            hits += query(i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(hits);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / (double(rounds) * count);
}

void BM_ClassTest(benchmark::State& state)
{
    SetUpRegistry();
    const Queries q = MakeQueries();
    double bitNs = 0, walkNs = 0, lookupWalkNs = 0;
    for (auto _ : state)
    {
        bitNs += NanosPerQuery(
            q.ids.size(), [&](size_t i) { return Object::IsDerivedFromClassID(q.ids[i], kBaseID); }, 50);
        walkNs += NanosPerQuery(
            q.records.size(), [&](size_t i) { return WalkBases(q.records[i], kBaseID); }, 50);
        lookupWalkNs += NanosPerQuery(
            q.ids.size(), [&](size_t i) { return WalkBases(Object::ClassIDToRTTI(q.ids[i]), kBaseID); }, 50);
    }
    state.counters["bit_ns"] = bitNs / state.iterations();
    state.counters["walk_ns"] = walkNs / state.iterations();
    ReportGoal(state, "walk_over_bit", walkNs / bitNs, Goal::AtLeast, 5);
    ReportGoal(state, "lookup_walk_over_bit", lookupWalkNs / bitNs, Goal::AtLeast, 5);
}
BENCHMARK(BM_ClassTest)->Unit(benchmark::kMillisecond);

double LookupNanos(int objectCount)
{
    std::vector<Object*> objects;
    std::vector<int> ids;
    for (int i = 0; i < objectCount; ++i)
    {
        objects.push_back(Object::Produce(ClassID(GameObject)));
        ids.push_back(objects.back()->GetInstanceID());
    }
    // The same number of random look-ups of live ids at both sizes.
    std::mt19937 rng(11);
    std::vector<int> probes(1 << 16);
    for (int& p : probes)
        p = ids[rng() % ids.size()];
    Object* sink = nullptr;
    for (int id : probes) // warm-up: both sizes are measured with the table in cache as far as it fits
        benchmark::DoNotOptimize(sink = Object::IDToPointerNoThreadCheck(id));
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 20; ++round)
        for (int id : probes)
        {
            sink = Object::IDToPointerNoThreadCheck(id);
            benchmark::DoNotOptimize(sink);
        }
    const auto end = std::chrono::steady_clock::now();
    for (Object* o : objects)
        delete_object_internal(o);
    return std::chrono::duration<double, std::nano>(end - start).count() / (20.0 * probes.size());
}

void BM_IDMapLookup(benchmark::State& state)
{
    SetUpRegistry();
    double small = 0, large = 0;
    for (auto _ : state)
    {
        small += LookupNanos(1000);
        large += LookupNanos(60000);
    }
    state.counters["ns_1k"] = small / state.iterations();
    state.counters["ns_60k"] = large / state.iterations();
    ReportGoal(state, "large_over_small", large / small, Goal::AtMost, 1.5);
}
BENCHMARK(BM_IDMapLookup)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
