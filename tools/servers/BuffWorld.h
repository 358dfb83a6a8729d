#pragma once
// The accounts' running buffs in the loopback world's database (table `buffs`): a buff runs for its
// buff item's hours (the design data's BuffItems: the experience buff 1 for 72 hours, the gold buff 2
// for 24) from the moment it is granted, on the server's clock in seconds. Granted while it still
// runs, the buff is extended: its hours are added to the time it has left. The login lists the buffs
// still running with the seconds each has left (SC_BuffList); a grant is told at once (SC_Buff, type 0
// a new buff, 1 an extended one). A buff is granted when a mail holding it is taken (MailWorld.h):
// the VIP store's buff item is delivered so.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Records.gen.h"
#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
class WorldDatabase;

// The hours a buff item runs; none for an id the design data has no buff of.
std::optional<int64_t> BuffHours(int32_t buffId);

// Makes the buffs' table (inside the caller's transaction).
void EnsureBuffs(WorldDatabase& db);
// Grants the buff `buffId` to the account at `now` (server seconds), inside the caller's transaction:
// the SC_Buff frame that tells the client, or none for an unknown buff (nothing changed).
std::optional<FrameBytes> GrantBuff(WorldDatabase& db, int64_t account, int32_t buffId, int64_t now);
// The account's buffs still running at `now`, in the order they were first granted, each with the
// seconds it has left; the ended ones are removed.
std::vector<game::BasicBuff> RunningBuffs(WorldDatabase& db, int64_t account, int64_t now);
// SC_BuffList with the records behind it.
FrameBytes BuffListFrame(const std::vector<game::BasicBuff>& buffs);
} // namespace servers
