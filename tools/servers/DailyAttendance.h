#pragma once
// The accounts' daily attendance in the loopback world's database (table `daily_attendance`): the
// day of the account's first login on the server's clock (UTC days) and the last day it logged in,
// with the attendance day it reached. Each login on a day the account had not logged in yet moves
// the attendance day on by one (the first login is day 1); later logins of the same day keep it.
// The login tells it (SC_PrepareDailyEvent, attendance table A): the day reached and the seconds left
// of the 28 days of the cycle that began with the first login, which the daily rewards' popup shows
// as "Day N".
#include <cstdint>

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

// The account logs in at `now` (server ms), inside the caller's transaction: its attendance day
// moved on when `now` falls on a day it had not logged in on.
Attendance AttendOnLogin(WorldDatabase& db, int64_t account, int64_t now);
// SC_PrepareDailyEvent telling the attendance.
FrameBytes AttendanceFrame(const Attendance& attendance);
} // namespace servers
