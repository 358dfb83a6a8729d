/*
 * Keeps one row per account and buff, holding the second at which the buff ends rather than a
 * countdown. GrantBuff and RunningBuffs both make the table and drop the account's ended rows
 * before they read, so a row found after that is a buff still running. Seconds left are worked out
 * from the caller's `now` when a frame or record is built.
 */
#include "tools/servers/BuffWorld.h"

#include <algorithm>

#include "game/messages/VipStoreMessages.gen.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
constexpr const char* kBuffTables = R"sql(
CREATE TABLE IF NOT EXISTS buffs (
    id INTEGER PRIMARY KEY,          -- the order the buffs were first granted in
    account_id INTEGER NOT NULL,
    buff_id INTEGER NOT NULL,
    level INTEGER NOT NULL,
    ends_at INTEGER NOT NULL,        -- server seconds
    UNIQUE (account_id, buff_id)
);
)sql";

// SC_Buff's kinds of change.
constexpr uint8_t kNewBuff = 0;
constexpr uint8_t kExtendedBuff = 1;
// The level a granted buff runs at.
constexpr uint8_t kBuffLevel = 1;
constexpr int64_t kHourSeconds = 3600;

// The seconds left of a buff ending at `endsAt`, as the wire's field holds them.
int32_t SecondsLeft(int64_t endsAt, int64_t now)
{
    // The clamp works on 64 bits before the cast: an end already past gives 0, and one too far off
    // gives INT32_MAX instead of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(endsAt - now, 0, INT32_MAX));
}
} // namespace

std::optional<int64_t> BuffHours(int32_t buffId)
{
    switch (buffId)
    {
        case 1: return 72;
        case 2: return 24;
        default: return std::nullopt;
    }
}

void EnsureBuffs(WorldDatabase& db)
{
    db.EnsureTables(kBuffTables);
}

std::optional<FrameBytes> GrantBuff(WorldDatabase& db, int64_t account, int32_t buffId, int64_t now)
{
    const std::optional<int64_t> hours = BuffHours(buffId);
    if (!hours)
        return std::nullopt;
    EnsureBuffs(db);
    // Called for its clean-up, not its list: an ended row left in place would be taken as running
    // below, and its hours counted from the old end.
    RunningBuffs(db, account, now);
    Statement held = db.Prepare("SELECT ends_at FROM buffs WHERE account_id = ?1 AND buff_id = ?2");
    held.BindAll(account, buffId);
    const bool running = held.Step();
    // Buff 2 granted at second 1000 ends at 1000 + 24 * 3600 = 87400; granted again before then,
    // it ends at 87400 + 86400 = 173800.
    const int64_t endsAt = (running ? held.Int(0) : now) + *hours * kHourSeconds;
    // The update keeps the row's id, and so the buff's place in RunningBuffs' order.
    if (running)
        db.Prepare("UPDATE buffs SET ends_at = ?3 WHERE account_id = ?1 AND buff_id = ?2")
            .BindAll(account, buffId, endsAt)
            .Run();
    else
        db.Prepare("INSERT INTO buffs (account_id, buff_id, level, ends_at) VALUES (?1, ?2, ?3, ?4)")
            .BindAll(account, buffId, kBuffLevel, endsAt)
            .Run();
    game::SC_Buff* told = game::SC_Buff::New();
    told->type = running ? kExtendedBuff : kNewBuff;
    told->buff.buff_id = buffId;
    told->buff.remain_time = SecondsLeft(endsAt, now);
    told->buff.level = kBuffLevel;
    return LoopbackGameServer::Frame(told);
}

std::vector<game::BasicBuff> RunningBuffs(WorldDatabase& db, int64_t account, int64_t now)
{
    EnsureBuffs(db);
    // A buff ending exactly at `now` has ended, so none is listed with 0 seconds left.
    db.Prepare("DELETE FROM buffs WHERE account_id = ?1 AND ends_at <= ?2").BindAll(account, now).Run();
    std::vector<game::BasicBuff> buffs;
    Statement rows = db.Prepare("SELECT buff_id, level, ends_at FROM buffs WHERE account_id = ?1 ORDER BY id");
    rows.BindAll(account);
    while (rows.Step())
        buffs.push_back(
            {static_cast<int32_t>(rows.Int(0)), SecondsLeft(rows.Int(2), now), static_cast<uint8_t>(rows.Int(1))});
    return buffs;
}

FrameBytes BuffListFrame(const std::vector<game::BasicBuff>& buffs)
{
    game::SC_BuffList* list = game::SC_BuffList::New();
    list->buff_count = static_cast<int32_t>(buffs.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(list), buffs);
}
} // namespace servers
