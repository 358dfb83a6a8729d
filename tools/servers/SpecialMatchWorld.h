#pragma once
// The special chapters the world runs, one match each (the design data's quest, boss and event
// chapters 9002, 9003 and 9004): each open always, in periods of its own one after the other on the
// server's clock from its zero, closing at a period's end and opening again at once.
// CS_RefreshSpecialMatch answers SC_AllSpecialMatch with them, open, with their minutes left and
// plays.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

struct SpecialSchedule
{
    int32_t match;
    int64_t periodSeconds;
};
inline constexpr SpecialSchedule kSpecialMatches[] = {{5201, 86400}, {5301, 2 * 86400}, {5401, 7 * 86400}};
// The plays a special match allows in a period (the world does not count them down).
constexpr uint8_t kSpecialPlays = 3;

// The whole minutes until the special match's period ends at `nowMs` of the server's clock.
uint32_t SpecialMinutesLeft(const SpecialSchedule& special, int64_t nowMs);

void ServeTheSpecialMatches(LoopbackGameServer& server);
} // namespace servers
