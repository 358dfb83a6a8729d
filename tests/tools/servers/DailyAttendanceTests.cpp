// The accounts' daily attendance in the loopback world's database: the first login is day 1, a
// login on a later day moves the day on by one however many days passed, a second login of the
// same day keeps it; the login tells the day reached (SC_PrepareDailyEvent) behind its other
// replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/DailyAttendance.h"
#include "tools/servers/WorldDatabase.h"

namespace dailyattendance
{
using namespace socialworld;
using servers::kAttendanceDayMs;

// Day 20,000 of the server's clock at noon, and an hour.
constexpr int64_t kNoon = 20000 * kAttendanceDayMs + kAttendanceDayMs / 2;
constexpr int64_t kHourMs = 3600 * 1000;

TEST(DailyAttendance, EachLoginOnANewDayMovesTheAttendanceDayOnByOne)
{
    std::string note;
    std::unique_ptr<servers::WorldDatabase> db = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    ASSERT_NE(nullptr, db);
    struct Login
    {
        int64_t account;
        int64_t at;
        int32_t day;
        int32_t secondsLeft;
    };
    constexpr int32_t kCycleSeconds = 28 * 24 * 3600;
    const Login logins[] = {
        {1, kNoon, 1, kCycleSeconds - 12 * 3600},                                   // the first login
        {1, kNoon + 11 * kHourMs, 1, kCycleSeconds - 23 * 3600},                    // later the same day
        {1, kNoon + 13 * kHourMs, 2, kCycleSeconds - 25 * 3600},                    // past midnight
        {2, kNoon + 13 * kHourMs, 1, kCycleSeconds - 1 * 3600},                     // another account's own count
        {1, kNoon + 5 * kAttendanceDayMs, 3, kCycleSeconds - (5 * 24 + 12) * 3600}, // days skipped
        {1, kNoon + 40 * kAttendanceDayMs, 4, 0},                                   // the cycle's days are over
        {1, kNoon + 39 * kAttendanceDayMs, 4, 0},                                   // a clock set back keeps it
    };
    for (const Login& login : logins)
    {
        const servers::Attendance got =
            db->Transact([&] { return servers::AttendOnLogin(*db, login.account, login.at); });
        EXPECT_EQ(login.day, got.day) << "account " << login.account << " at " << login.at;
        EXPECT_EQ(login.secondsLeft, got.secondsLeft) << "account " << login.account << " at " << login.at;
    }
}

TEST(DailyAttendance, TheLoginTellsTheDayReachedLast)
{
    socialworld::World world;
    auto client = world.Connect();
    world.Run("INSERT OR IGNORE INTO accounts (id, platform_user) VALUES (1, 'user-1')");
    world.Run("UPDATE accounts SET platform_user = 'user-1' WHERE id = 1");
    game::CS_Login* login = game::CS_Login::New();
    login->szID.SetBytes("user-1");
    const std::vector<FrameBytes> replies =
        client->Ask(servers::LoopbackGameServer::Frame(login), socialworld::World::kLoginReplies);
    ASSERT_EQ(socialworld::World::kLoginReplies, replies.size());
    const FrameBytes& last = replies.back();
    ASSERT_EQ(static_cast<uint16_t>(game::MSG_COMMAND::SC_PREPARE_DAILY_EVENT), last[0] | last[1] << 8);
    const auto* told = socialworld::Read<game::SC_PrepareDailyEvent>(last);
    EXPECT_EQ(0, told->using_resource);
    EXPECT_EQ(1, told->turn);
}
} // namespace dailyattendance
