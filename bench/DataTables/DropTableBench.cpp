// Reading drop tables from their binary rows against the row count.
//  - DropRowsLinear: the rows of N generated drop tables and of 10N (N = 1,000) read with the row
//    class's Read, row after row until the data ends, as the table loaders do; both timed in the
//    same iteration. "ratio10x" is the second time over the first (goal: at most 12, the read is
//    linear). The collected heap starts at its working size, as in the player.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/DataTables/TableBenchSupport.h"
#include "bench/Support/GoalCounter.h"
#include "game/data/RowLoader.h"
#include "game/tables/BoxesRows.gen.h"

namespace
{
using Clock = std::chrono::steady_clock;

// The binary rows of `rows` drop tables; table i holds 1 + i % 39 card ids.
std::vector<uint8_t> DropRows(int32_t rows)
{
    game::GrowingByteWriter w;
    for (int32_t i = 0; i < rows; ++i)
    {
        game::Drop* row = game::Drop::New();
        row->set_Drop_id(i + 1);
        for (int32_t card = 0; card <= i % 39; ++card)
            row->set_Drop_Card001(10101 + (i * 7 + card * 13) % 5000);
        row->Write(w);
    }
    return w.Bytes();
}

// Reads every row; the seconds it took. Both sizes start from a collected heap, so a collection
// left due by the other size's garbage does not land in this read; collections the read's own
// rows make are timed.
double Read(const std::vector<uint8_t>& bytes, int32_t rows)
{
    brask_gc_collect(0);
    const auto start = Clock::now();
    game::RowList* read = game::ReadBinaryRows(game::Drop::kRowClass, bytes.data(), bytes.size());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (read->get_Count() != rows)
        std::abort();
    return seconds;
}

void DropRowsLinear(benchmark::State& state)
{
    tablebench::SetUpOnce();
    const int32_t rows = 1000;
    const std::vector<uint8_t> small = DropRows(rows);
    const std::vector<uint8_t> large = DropRows(10 * rows);
    // Once untimed: the collected heap grows to its working size on the first reads.
    Read(small, rows);
    Read(large, 10 * rows);
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state)
    {
        smallSeconds += Read(small, rows);
        largeSeconds += Read(large, 10 * rows);
    }
    ReportGoal(state, "ratio10x", smallSeconds > 0.0 ? largeSeconds / smallSeconds : 0.0, Goal::AtMost, 12);
}
BENCHMARK(DropRowsLinear)->Unit(benchmark::kMillisecond);
} // namespace
