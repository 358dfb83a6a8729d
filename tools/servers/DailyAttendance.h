#pragma once
// The accounts' daily attendance in the loopback world's database (table `daily_attendance`): the
// day of the account's first login on the server's clock (UTC days) and the last day it logged in,
// with the attendance day it reached. Each login on a day the account had not logged in yet moves
// the attendance day on by one (the first login is day 1); later logins of the same day keep it.
// The login tells it (SC_PrepareDailyEvent, attendance table A): the day reached and the seconds left
// of the 28 days of the cycle that began with the first login, which the daily rewards' popup shows
// as "Day N". The day reached is paid its reward of the calendar (the design data's attendance table
// A) in the same transaction, once: the login's account then holds it (its gold, crystals, GP and
// friend points, or the card), and a day past the calendar's last row pays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/servers/AccountGoods.h"       // RewardKind
#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
class WorldDatabase;

constexpr int32_t kAttendanceCycleDays = 28;
constexpr int64_t kAttendanceDayMs = 24LL * 3600 * 1000;

struct Attendance
{
    int32_t day = 0;         // the attendance day reached, from 1
    int32_t secondsLeft = 0; // of the cycle's 28 days; 0 once they have passed
};

// One day of the attendance calendar: its number (from 1) and its reward.
struct DailyReward
{
    int32_t day = 0;
    RewardKind kind = RewardKind::None;
    int64_t value = 0; // the amount, or the card's character
};
using DailyRewards = std::vector<DailyReward>;

// The calendar of a design table's XML (rows `row`, "DailyeventA" for table A): each row's Index,
// Content and Value. A kind the world pays nothing of (a box) is kept as no reward.
DailyRewards DailyRewardsOf(const std::string& tableXml, const std::string& row);

// The account logs in at `now` (server ms), inside the caller's transaction: its attendance day
// moved on when `now` falls on a day it had not logged in on, and that day's reward (the row of
// `rewards` at the day's place, as the popup shows it for today) paid into the account.
Attendance AttendOnLogin(WorldDatabase& db, int64_t account, int64_t now, const DailyRewards& rewards = {});
// SC_PrepareDailyEvent telling the attendance.
FrameBytes AttendanceFrame(const Attendance& attendance);
} // namespace servers
