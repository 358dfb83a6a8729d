/*
 * Keeps one pass row per account and works out from the purchase time which of its days is
 * current. The other functions go through RunningPassOf, which treats a pass past its last day as
 * absent, so no cleanup job is needed. StartPass writes the row, ClaimPassDay pays and moves
 * claimed_day forward, and PassSlotOf only reports; each does its work inside Transact, so check
 * and change belong together.
 */
#include "tools/servers/ThirtyDaysPass.h"

#include <algorithm>
#include <optional>

#include "tools/servers/WorldAnswers.h" // world::Pay
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
constexpr const char* kPassTable = R"sql(
CREATE TABLE IF NOT EXISTS thirty_days_passes (
    account INTEGER PRIMARY KEY,
    bought_at INTEGER NOT NULL,
    claimed_day INTEGER NOT NULL DEFAULT 0
);
)sql";

// `day` is not stored but worked out at each read; a payment is due while claimedDay is below it.
struct RunningPass
{
    int64_t boughtAt = 0;
    int32_t claimedDay = 0;
    int32_t day = 0; // the day the account stands on, 1 to kPassDays
};

// The account's pass while it runs at `now`.
std::optional<RunningPass> RunningPassOf(WorldDatabase& db, int64_t account, int64_t now)
{
    db.EnsureTables(kPassTable);
    Statement row = db.Prepare("SELECT bought_at, claimed_day FROM thirty_days_passes WHERE account = ?1");
    row.BindAll(account);
    if (!row.Step())
        return std::nullopt;
    RunningPass pass{row.Int(0), static_cast<int32_t>(row.Int(1)), 0};
    // Counts whole 24-hour spans from the purchase, not calendar days: 36 hours after it, 1 + 1 =
    // day 2. A clock behind the purchase reads as day 1.
    pass.day = static_cast<int32_t>(std::max<int64_t>(now - pass.boughtAt, 0) / kPassDayMs + 1);
    if (pass.day > kPassDays || pass.claimedDay >= kPassDays)
        return std::nullopt;
    return pass;
}

// Seconds from `now` to the server-clock ms `at`, rounded down (a moment passed reads below 0).
int32_t SecondsUntil(int64_t at, int64_t now)
{
    const int64_t ms = at - now;
    // Plain division would round -1 ms up to 0; this gives -((1 + 999) / 1000) = -1, so a moment
    // just passed stays negative.
    const int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}
} // namespace

PassSlot PassSlotOf(WorldDatabase& db, int64_t account, int64_t now)
{
    return db.Transact([&] {
        const std::optional<RunningPass> pass = RunningPassOf(db, account, now);
        if (!pass)
            return PassSlot{};
        const int64_t dayStart = pass->boughtAt + (pass->day - 1) * kPassDayMs;
        // A payment due reads as past by a second at least, so the client never counts down to it.
        const int32_t remain = pass->claimedDay < pass->day ? std::min(SecondsUntil(dayStart, now), -1)
                                                            : SecondsUntil(dayStart + kPassDayMs, now);
        return PassSlot{remain, pass->day + 1};
    });
}

bool PassRuns(WorldDatabase& db, int64_t account, int64_t now)
{
    return db.Transact([&] { return RunningPassOf(db, account, now).has_value(); });
}

bool StartPass(WorldDatabase& db, int64_t account, int64_t now)
{
    return db.Transact([&] {
        if (RunningPassOf(db, account, now))
            return false;
        // The row of an expired pass may still be there, so it is overwritten and its claimed day
        // reset.
        db.Prepare("INSERT INTO thirty_days_passes (account, bought_at, claimed_day) VALUES (?1, ?2, 0) "
                   "ON CONFLICT (account) DO UPDATE SET bought_at = ?2, claimed_day = 0")
            .BindAll(account, now)
            .Run();
        return true;
    });
}

PassClaim ClaimPassDay(WorldDatabase& db, int64_t account, int64_t now, int64_t dailyCrystals)
{
    return db.Transact([&] {
        const std::optional<RunningPass> pass = RunningPassOf(db, account, now);
        if (!pass)
            return PassClaim{kPassNotRunning, 0, 0};
        if (pass->claimedDay >= pass->day)
            return PassClaim{kPassNothingDue, 0, 0};
        world::Pay(db, account, world::Money::Crystals, dailyCrystals);
        // Deleting the row on day 30 lets a new pass start at once.
        if (pass->day >= kPassDays)
        {
            db.Prepare("DELETE FROM thirty_days_passes WHERE account = ?1").BindAll(account).Run();
            return PassClaim{kPassRunOut, 0, 0};
        }
        db.Prepare("UPDATE thirty_days_passes SET claimed_day = ?2 WHERE account = ?1")
            .BindAll(account, pass->day)
            .Run();
        // Day k's successor starts k full days after the purchase, however late in the day the
        // payment was collected.
        return PassClaim{kPassPaid, SecondsUntil(pass->boughtAt + pass->day * kPassDayMs, now), pass->day + 1};
    });
}
} // namespace servers
