#pragma once
// The 30-day pass (package 13) an account bought, in the world's database (table
// `thirty_days_passes`): the server-clock ms it was bought and the last of its days whose payment was
// collected. The pass runs kPassDays days from its purchase; day k spans the k-th 24 hours, and its
// payment (the pass product's daily crystals, the price record's `bonus`) can be collected during that
// day only, once. A day left uncollected is lost; the pass ends with its last day or with the payment
// of day 30, and can then be bought again.
//
// In the package lists (SC_CashList, SC_DefaultPackage) the pass's slot carries the day the player
// stands on plus one as its purchases left (0: no pass running) and, as its remaining time, the
// seconds to that day's payment time: past (below 0) while the day's payment waits to be collected,
// the start of the next day once it was. CS_WallJungEk collects the day's payment.
#include <cstdint>

namespace servers
{
class WorldDatabase;

constexpr int32_t kPassDays = 30;
constexpr int64_t kPassDayMs = 24LL * 3600 * 1000;

// SC_WallJungEk's error codes: paid; no payment due (today's was collected); no pass running; paid,
// and the pass has run out with it (its last day).
constexpr uint8_t kPassPaid = 0;
constexpr uint8_t kPassNothingDue = 1;
constexpr uint8_t kPassNotRunning = 2;
constexpr uint8_t kPassRunOut = 4;

// The pass's slot values in a package list at `now` (server ms).
struct PassSlot
{
    int32_t remainSeconds = 0;
    int32_t count = 0;
};
PassSlot PassSlotOf(WorldDatabase& db, int64_t account, int64_t now);

// Whether the account's pass runs at `now`.
bool PassRuns(WorldDatabase& db, int64_t account, int64_t now);
// Starts the account's pass at `now` (its first day's payment due at once); false, nothing changed,
// while one runs. Inside the caller's transaction.
bool StartPass(WorldDatabase& db, int64_t account, int64_t now);

// Collects the payment of the day the account stands on: `dailyCrystals` paid when one is due.
struct PassClaim
{
    uint8_t error = kPassNotRunning;
    int32_t remainSeconds = 0; // to the next day's payment
    int32_t buyCount = 0;      // the day collected plus one
};
PassClaim ClaimPassDay(WorldDatabase& db, int64_t account, int64_t now, int64_t dailyCrystals);
} // namespace servers
