// A benchmark that ends with SkipWithError, as a benchmark whose check failed does: its smoke run
// must fail (CTest marks this one WILL_FAIL, so the test passes only when the smoke run fails).
#include <benchmark/benchmark.h>

namespace
{
void BM_EndsWithAnError(benchmark::State& state)
{
    for (auto _ : state)
    {
    }
    state.SkipWithError("the check of this benchmark failed");
}
BENCHMARK(BM_EndsWithAnError)->Iterations(1);
} // namespace
