/*
 * Counts an account's login days in one database row and pays the reward of each new day.
 * DailyRewardsOf turns the design table into a list, AttendOnLogin reads and moves the row, pays
 * from that list and returns the result, and AttendanceFrame packs the result for the client. The
 * list's order matters more than its Index values, since a reward is picked by position.
 * AttendOnLogin opens no transaction of its own, so the row's change and the payment stand or fall
 * together only inside the caller's.
 */
#include "tools/servers/DailyAttendance.h"

#include <algorithm>

#include "game/messages/AccountMessages.gen.h"
#include "tools/servers/DesignElements.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
constexpr const char* kAttendanceTables = R"sql(
CREATE TABLE IF NOT EXISTS daily_attendance (
    account_id INTEGER PRIMARY KEY,
    first_day INTEGER NOT NULL,      -- server days (UTC) of the first login
    last_day INTEGER NOT NULL,       -- of the latest login
    day INTEGER NOT NULL             -- the attendance day reached, from 1
);
)sql";

// The attendance table the login names: A.
constexpr uint8_t kAttendanceTableA = 0;

// For -1 ms this gives -((1 + 86399999) / 86400000) = -1; plain division would give 0 and merge
// the days on both sides of zero.
int64_t DayOf(int64_t ms)
{
    // Floor division, so a clock before its zero still falls on whole days.
    return ms >= 0 ? ms / kAttendanceDayMs : -((-ms + kAttendanceDayMs - 1) / kAttendanceDayMs);
}

// The reward kinds of the calendar's Content column that the world pays.
RewardKind PaidKindOf(const std::string& content)
{
    static const struct
    {
        const char* name;
        RewardKind kind;
    } kKinds[] = {{"GOLD", RewardKind::Gold},
                  {"CRY", RewardKind::Crystals},
                  {"CARD", RewardKind::Card},
                  {"GP", RewardKind::Gp},
                  {"FP", RewardKind::FriendPoints}};
    for (const auto& known : kKinds)
        if (content == known.name)
            return known.kind;
    return RewardKind::None;
}
} // namespace

DailyRewards DailyRewardsOf(const std::string& tableXml, const std::string& row)
{
    DailyRewards rewards;
    for (const DesignElement& element : DesignElementsOf(tableXml, row))
    {
        const auto content = element.find("Content");
        // A row of an unpaid kind is still added: leaving it out would move every later row one
        // place forward, and AttendOnLogin would pay the wrong day.
        rewards.push_back({DesignNumber(element, "Index"),
                           content != element.end() ? PaidKindOf(content->second) : RewardKind::None,
                           DesignNumber(element, "Value")});
    }
    return rewards;
}

Attendance AttendOnLogin(WorldDatabase& db, int64_t account, int64_t now, const DailyRewards& rewards)
{
    db.EnsureTables(kAttendanceTables);
    const int64_t today = DayOf(now);
    Statement held = db.Prepare("SELECT first_day, last_day, day FROM daily_attendance WHERE account_id = ?1");
    held.BindAll(account);
    int64_t firstDay = today;
    int64_t day = 1;
    bool reached = true; // a day not reached before: its reward is due
    if (held.Step())
    {
        firstDay = held.Int(0);
        const int64_t lastDay = held.Int(1);
        // Strictly later only: with the clock set back, today lies before last_day, so the day
        // stays and nothing is paid.
        reached = today > lastDay;
        day = held.Int(2) + (reached ? 1 : 0);
        // max() keeps last_day from falling with the clock, otherwise days already counted would
        // count again once it is put right.
        db.Prepare("UPDATE daily_attendance SET last_day = max(last_day, ?2), day = ?3 WHERE account_id = ?1")
            .BindAll(account, today, day)
            .Run();
    }
    else
        db.Prepare("INSERT INTO daily_attendance (account_id, first_day, last_day, day) VALUES (?1, ?2, ?2, 1)")
            .BindAll(account, today)
            .Run();
    // The calendar's row of the day, as the popup takes it for today's: the row at the day's place.
    if (reached && day >= 1 && day <= static_cast<int64_t>(rewards.size()))
    {
        // Day 3 takes rewards[2]; the row's own day number is not consulted.
        const DailyReward& reward = rewards[static_cast<size_t>(day - 1)];
        EnsureAccountGoods(db);
        PayReward(db, account, reward.kind, reward.value, "attendance");
    }
    // The cycle is counted from the start of the first day, not from the login's hour: a first
    // login one hour into day 100 has 28 * 86400 - 3600 = 2415600 seconds left. first_day is never
    // renewed, so the time left stays 0 afterwards.
    const int64_t cycleEnds = (firstDay + kAttendanceCycleDays) * kAttendanceDayMs;
    Attendance attendance;
    attendance.day = static_cast<int32_t>(std::min<int64_t>(day, INT32_MAX));
    attendance.secondsLeft = static_cast<int32_t>(std::clamp<int64_t>((cycleEnds - now) / 1000, 0, INT32_MAX));
    return attendance;
}

FrameBytes AttendanceFrame(const Attendance& attendance)
{
    game::SC_PrepareDailyEvent* told = game::SC_PrepareDailyEvent::New();
    told->using_resource = kAttendanceTableA;
    told->turn = attendance.day;
    told->remain_this_event = attendance.secondsLeft;
    return LoopbackGameServer::Frame(told);
}
} // namespace servers
