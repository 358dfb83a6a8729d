#pragma once
// The game world's answers on an account's characters, in the world's database (each answer one
// transaction):
//   - CS_CharacterChain: command 0 starts a character's chain mission at a position 1-4 not yet
//     completed (the running chain, progress 0; one runs at a time, a new start replaces it);
//     command 2 reports progress on the running chain: one more, and at kChainGoal the chain is
//     completed (command 3 back, the running chain cleared, the position kept as completed).
//     Anything else (a completed or bad position, progress on a chain not running, another
//     command) gets kChainRefused;
//   - CS_MiniCollection: which of a chain's five partners the account has collected. The world
//     keeps no partner rows of its own, so a character the account holds a card of counts as
//     having them all (the popup opens from such a card), any other none; a position outside 1-4
//     kChainRefused;
//   - CS_LoveResult: a love event's answer (1, 2 or 4) once per event: the character's affection
//     rises by the answer's points (LovePoints), at most kMaxLove; an event answered before, a bad
//     answer or character kLoveRefused.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

constexpr uint8_t kChainStart = 0;
constexpr uint8_t kChainProgress = 2;
constexpr uint8_t kChainCompleted = 3;
constexpr int32_t kChainGoal = 3;
constexpr uint8_t kChainRefused = 1;
constexpr uint8_t kLoveRefused = 1;
constexpr int32_t kMaxLove = 30;

// The affection an answer earns (answer 1, 2 or 4; 0 for any other).
int32_t LovePoints(uint8_t answer);

void ServeTheCharacters(LoopbackGameServer& server);
} // namespace servers
