// The mail list reply applied to the mail store: SC_MailLoad with 1,000 records against the same
// reply with 100, in one run. Every record is read once and the list is sorted once, so the
// counter "mail_1000_vs_100" stays near 10 (goal: at most 15).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/TenfoldRatio.h"
#include "game/messages/CNetConverter.h"
#include "game/player/MailReplies.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/player/MailFrames.h"

using namespace game;

namespace
{
// Mails of spread dates (the order of arrival is not the order of the list).
std::vector<uint8_t> MailList(int records)
{
    std::vector<mail_frames::Mail> mails;
    mails.reserve(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
    {
        const int day = 1 + (i * 7919) % 28, hour = (i * 31) % 24, minute = i % 60;
        char date[20];
        std::snprintf(date, sizeof date, "2015-01-%02d %02d:%02d:00", day, hour, minute);
        mails.push_back({.handle = 1000 + i,
                         .subject = "Reward\nof the day",
                         .date = date,
                         .type = 1,
                         .seal = static_cast<uint8_t>(i % 3),
                         .remainSecond = 86400});
    }
    return mail_frames::MailLoad(mails);
}

size_t Apply(const std::vector<uint8_t>& frame)
{
    MailManager& mails = MailManager::Instance();
    ReplyOutcomes out;
    SC_MailLoad* msg = CNetConverter::ByteArrayToObject<SC_MailLoad>(frame.data(), frame.size(), 0);
    ApplyMailLoad(*msg, frame.data(), frame.size(), System::DateTime::get_Now(), mails, out);
    return mails.MailList.size();
}

void BM_MailLoadOf1000AgainstLoadOf100(benchmark::State& state)
{
    StartGameCoreScripting();
    const int large = IsBenchmarkSmokeRun() ? 20 : 1000;
    const int rounds = IsBenchmarkSmokeRun() ? 1 : 10;
    const std::vector<uint8_t> smallList = MailList(large / 10), largeList = MailList(large);
    const double ratio = TenfoldRatio(
        state, rounds, [&] { return Apply(smallList); }, [&] { return Apply(largeList); });
    ReportGoal(state, "mail_1000_vs_100", ratio, Goal::AtMost, 15);
    MailManager::Instance().ResetForTests();
}
BENCHMARK(BM_MailLoadOf1000AgainstLoadOf100)->Iterations(5);
} // namespace
