// The club history reply turned into its lines as the members panel reads it (each record a
// ClubHistory with its message): SC_Club_History_List with 300 records against the same reply
// with 30, in one run. Every record is read once and makes one line (member lines and
// card and stone lines looked up in the design data), so the counter "history_300_vs_30" stays
// near 10 (goal: at most 12).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/ScriptWorld.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
#include "game/messages/CNetConverter.h"
#include "game/player/TailRecords.h"
#include "game/social/ClubHistory.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/social/SocialDesignRows.h"

namespace
{
// Member, card and stone entries in turn.
std::vector<uint8_t> HistoryPage(int records)
{
    FrameBuilder page(542);
    page.I32(records);
    for (int i = 0; i < records; ++i)
    {
        const int kind = i % 3;
        const uint16_t type = kind == 0 ? 11 : kind == 1 ? 112 : 1003;
        const int32_t param = kind == 1 ? social_rows::kCharacter : kind == 2 ? social_rows::kItem : 0;
        page.I64(1000 + i).Text("Kim", 40).U16(type).I32(param).Text("2026-12-30", 20);
    }
    return page.Finish();
}

size_t Apply(const std::vector<uint8_t>& frame)
{
    auto* msg = game::CNetConverter::ByteArrayToObject<game::SC_Club_History_List>(frame.data(), frame.size(), 0);
    size_t lines = 0;
    game::ForEachTailRecord<game::Club_History>(
        *msg, frame.data(), frame.size(), msg->count,
        [&](const game::Club_History& record) { lines += game::ClubHistory::New(record)->Message != nullptr; });
    return lines;
}

void BM_ClubHistoryOf300AgainstHistoryOf30(benchmark::State& state)
{
    StartScriptWorldOnce();
    social_rows::Load();
    const int large = IsBenchmarkSmokeRun() ? 30 : 300;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 10;
    const std::vector<uint8_t> smallPage = HistoryPage(large / 10), largePage = HistoryPage(large);
    const double ratio = TenfoldRatio(
        state, rounds, [&] { return Apply(smallPage); }, [&] { return Apply(largePage); });
    ReportGoal(state, "history_300_vs_30", ratio, Goal::AtMost, 12);
    game::DBManager::ResetForTests();
}
BENCHMARK(BM_ClubHistoryOf300AgainstHistoryOf30)->Iterations(5);
} // namespace
