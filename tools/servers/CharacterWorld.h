#pragma once
// The game world's answers on an account's characters, in the world's database (each answer one
// transaction):
//   - CS_CharacterChain: command 0 starts a character's chain mission at a position 1-4 not yet
//     completed (the running chain, progress 0; one runs at a time, a new start replaces it);
//     command 2 reports progress on the running chain: one more, and at the link's target (its
//     Cn_Mission_Target in the design data's chain rows, ChainTarget) the chain is completed
//     (command 3 back, the running chain cleared, the position kept as completed). Anything else
//     (a completed or bad position, progress on a chain not running, another command) gets
//     kChainRefused;
//   - CS_MiniCollection: which of a chain link's five partners (the design data's chain rows,
//     tools/content/CharacterChainRows.h, the chain of the character's chain id; partners listed
//     by chain id) the account holds a card of a character of that chain id; a character or
//     position without a link there kChainRefused;
//   - a love event: every kWinsPerLoveEvent-th won match of the account (LoveEventAfterWin, from the
//     match result's answer) asks the character of the main line-up's first card (the first held
//     card without a line-up) an affection question of event kLoveEventRow (SC_LoveEvent), unless an
//     event is still waiting for its answer;
//   - CS_LoveResult: the waiting event's answer (1, 2 or 4), once: the character's affection rises
//     by the answer's points (LovePoints), at most kMaxLove, and the event is over; an answer of no
//     waiting event (another character or event, one answered before), a bad answer kLoveRefused.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/messages/Records.gen.h"        // BasicCompletedCharChain
#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
class WorldDatabase;

constexpr uint8_t kChainStart = 0;
constexpr uint8_t kChainProgress = 2;
constexpr uint8_t kChainCompleted = 3;
// The target of a link the design data gives none (no Cn_Mission_Target, or no such link).
constexpr int32_t kChainGoal = 3;
constexpr uint8_t kChainRefused = 1;
constexpr uint8_t kLoveRefused = 1;
constexpr int32_t kMaxLove = 30;
constexpr int64_t kWinsPerLoveEvent = 5;
// The design data's affection question (its TaEvent row) the world's love events ask.
constexpr int32_t kLoveEventRow = 1;

// The chain the account runs (started, not yet completed), as the login tells it.
struct RunningChain
{
    int32_t character = 0;
    uint8_t position = 0;
    int32_t value = 0;
};
std::optional<RunningChain> RunningChainOf(WorldDatabase& db, int64_t account);
// The chains the account completed, one record a character with its completed positions as a bit
// set (the login's SC_CharacterChainList).
std::vector<game::BasicCompletedCharChain> CompletedChainsOf(WorldDatabase& db, int64_t account);
// The account's completed chain links (character, position 1-4) and its running chain set as given
// (an account a world's test starts part of the way along its chains).
void SetChainsOf(WorldDatabase& db, int64_t account, const std::vector<std::pair<int32_t, uint8_t>>& completed,
                 const std::optional<RunningChain>& running);
// A won match counted toward the account's next love event: its SC_LoveEvent when this win brings
// one, else nothing (inside the result's transaction).
std::vector<FrameBytes> LoveEventAfterWin(WorldDatabase& db, int64_t account);
// The account's won matches since its last love event set to `wins`, no event waiting (an account
// brought along the road by an earlier world, or a world's test that starts part of the way).
void SetWinsTowardLoveEvent(WorldDatabase& db, int64_t account, int64_t wins);

// The progress at which the link at `position` of `character`'s chain completes: the design data's
// target of that link (tools/content/CharacterChainRows.h), kChainGoal where it gives none.
int32_t ChainTarget(int32_t character, uint8_t position);

// The affection an answer earns (answer 1, 2 or 4; 0 for any other).
int32_t LovePoints(uint8_t answer);

void ServeTheCharacters(LoopbackGameServer& server);
} // namespace servers
