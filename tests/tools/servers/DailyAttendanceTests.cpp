// The accounts' daily attendance in the loopback world's database: the first login is day 1, a
// login on a later day moves the day on by one however many days passed, a second login of the
// same day keeps it; each day reached is paid its reward of the calendar once; the login tells the
// day reached (SC_PrepareDailyEvent) behind its other replies, its account holding the day's reward.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/messages/AccountMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tests/tools/servers/SocialWorldClient.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/DailyAttendance.h"
#include "tools/servers/WorldAnswers.h"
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

// A calendar of four days as the design data writes it, with a box the world pays nothing of.
const char* const kCalendarXml = R"(<DailyeventAs>
  <DailyeventA Index="1" Content="GOLD" Value="100"/>
  <DailyeventA Index="2" Content="CRY" Value="20"/>
  <DailyeventA Index="3" Content="CARD" Value="10101"/>
  <DailyeventA Index="4" Content="ITEMBOX" Value="7"/>
  <DailyeventA Index="5" Content="GP" Value="50"/>
  <DailyeventA Index="6" Content="FP" Value="30"/>
</DailyeventAs>)";

// What the account holds of each reward kind.
struct Holdings
{
    int64_t gold = 0;
    int64_t crystals = 0;
    int64_t gp = 0;
    int64_t friendPoints = 0;
    size_t cards = 0;
    bool operator==(const Holdings&) const = default;
};

Holdings HoldingsOf(servers::WorldDatabase& db, int64_t account)
{
    using servers::world::Money;
    servers::EnsureAccountGoods(db);
    return {servers::world::Held(db, account, Money::Gold), servers::world::Held(db, account, Money::Crystals),
            servers::ReadGoods(db, account).gp, servers::world::Held(db, account, Money::FriendPoints),
            servers::HeldCardsOf(db, account).size()};
}

std::ostream& operator<<(std::ostream& out, const Holdings& h)
{
    return out << "gold " << h.gold << ", crystals " << h.crystals << ", GP " << h.gp << ", FP " << h.friendPoints
               << ", " << h.cards << " cards";
}

TEST(DailyAttendance, EachDayReachedIsPaidItsRewardOnceInTheLoginsTransaction)
{
    const servers::DailyRewards calendar = servers::DailyRewardsOf(kCalendarXml, "DailyeventA");
    ASSERT_EQ(6u, calendar.size());
    EXPECT_EQ(servers::RewardKind::Card, calendar[2].kind);
    EXPECT_EQ(10101, calendar[2].value);
    EXPECT_EQ(servers::RewardKind::None, calendar[3].kind) << "a box: nothing the world pays";

    std::string note;
    std::unique_ptr<servers::WorldDatabase> db = servers::WorldDatabase::Open(servers::WorldDatabase::kInMemory, note);
    ASSERT_NE(nullptr, db);
    const int64_t account = servers::MakeAccount(*db, servers::AccountBasics{});
    const Holdings start = db->Transact([&] { return HoldingsOf(*db, account); });
    struct Login
    {
        const char* what;
        int64_t at;
        int32_t day;
        Holdings paid; // above the start
    };
    const Login logins[] = {
        {"the first day: its gold", kNoon, 1, {100, 0, 0, 0, 0}},
        {"the same day again: nothing more", kNoon + 11 * kHourMs, 1, {100, 0, 0, 0, 0}},
        {"the next day: its crystals", kNoon + 13 * kHourMs, 2, {100, 20, 0, 0, 0}},
        {"days skipped: the third day's card, held", kNoon + 4 * kAttendanceDayMs, 3, {100, 20, 0, 0, 1}},
        {"a box: nothing", kNoon + 5 * kAttendanceDayMs, 4, {100, 20, 0, 0, 1}},
        {"GP", kNoon + 6 * kAttendanceDayMs, 5, {100, 20, 50, 0, 1}},
        {"a clock set back: nothing", kNoon + 5 * kAttendanceDayMs, 5, {100, 20, 50, 0, 1}},
        {"friend points", kNoon + 7 * kAttendanceDayMs, 6, {100, 20, 50, 30, 1}},
        {"past the calendar's last day: nothing", kNoon + 8 * kAttendanceDayMs, 7, {100, 20, 50, 30, 1}},
        {"the cycle's days over: nothing", kNoon + 40 * kAttendanceDayMs, 8, {100, 20, 50, 30, 1}},
    };
    for (const Login& login : logins)
    {
        SCOPED_TRACE(login.what);
        const servers::Attendance got =
            db->Transact([&] { return servers::AttendOnLogin(*db, account, login.at, calendar); });
        EXPECT_EQ(login.day, got.day);
        const Holdings expected{start.gold + login.paid.gold, start.crystals + login.paid.crystals,
                                start.gp + login.paid.gp, start.friendPoints + login.paid.friendPoints,
                                start.cards + login.paid.cards};
        EXPECT_EQ(expected, db->Transact([&] { return HoldingsOf(*db, account); }));
    }

    // A login whose transaction fails after the day's count keeps neither the day nor its reward.
    const Holdings before = db->Transact([&] { return HoldingsOf(*db, account); });
    EXPECT_ANY_THROW(db->Transact([&] {
        servers::AttendOnLogin(*db, account, kNoon + 41 * kAttendanceDayMs, calendar);
        throw std::runtime_error("the login's answer failed");
    }));
    EXPECT_EQ(before, db->Transact([&] { return HoldingsOf(*db, account); }));
    EXPECT_EQ(9, db->Transact([&] {
        return servers::AttendOnLogin(*db, account, kNoon + 41 * kAttendanceDayMs, calendar).day;
    })) << "the failed login's day is counted on the next";
}

// The gold the login's account frame gives (-1 without one).
int64_t LoginGold(const std::vector<FrameBytes>& replies)
{
    for (const FrameBytes& frame : replies)
        if ((frame[0] | frame[1] << 8) == static_cast<uint16_t>(game::MSG_COMMAND::SC_ALL_BASIC_DATA))
            return socialworld::Read<game::SC_AllBasicData>(frame)->accountInfo.iGold;
    return -1;
}

TEST(DailyAttendance, TheLoginTellsTheDayReachedLastAndItsAccountHoldsTheDaysReward)
{
    socialworld::World world;
    world.Server().SetDailyRewards(servers::DailyRewardsOf(kCalendarXml, "DailyeventA"));
    auto client = world.Connect();
    world.Run("INSERT OR IGNORE INTO accounts (id, platform_user) VALUES (1, 'user-1')");
    world.Run("UPDATE accounts SET platform_user = 'user-1', gold = 40 WHERE id = 1");
    const auto signIn = [&] {
        game::CS_Login* login = game::CS_Login::New();
        login->szID.SetBytes("user-1");
        return client->Ask(servers::LoopbackGameServer::Frame(login), socialworld::World::kLoginReplies);
    };
    const std::vector<FrameBytes> replies = signIn();
    ASSERT_EQ(socialworld::World::kLoginReplies, replies.size());
    const FrameBytes& last = replies.back();
    ASSERT_EQ(static_cast<uint16_t>(game::MSG_COMMAND::SC_PREPARE_DAILY_EVENT), last[0] | last[1] << 8);
    const auto* told = socialworld::Read<game::SC_PrepareDailyEvent>(last);
    EXPECT_EQ(0, told->using_resource);
    EXPECT_EQ(1, told->turn);
    EXPECT_EQ(140, LoginGold(replies)) << "the first day's 100 gold in the account the login gives";
    EXPECT_EQ(140, LoginGold(signIn())) << "a second login of the day is paid nothing";
}
} // namespace dailyattendance
