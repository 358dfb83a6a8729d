#pragma once
// The recall offer of the loopback world: for a limited time an account may hand in one card of a named character and
// have it turned into that character's recall reward card (table `recall_offers`, one row an account's offer). The
// login carries the offer (SC_RecallInfo, with the server's date and time), and
//   CS_RecallUpdate   turns the card named into the recall reward card of its grade and evolution step (the character
//                     rows' 11921, 21921, 31921 for five stars at steps 0, 1, 2; 11922, 21922, 31922 for six), keeping
//                     its handle, level, experience, limit breaks, clovers, plus counts and upgrades, and marks the
//                     offer taken: SC_Card with the card changed, then SC_RecallUpdate with its new values and
//                     error_code 0. Nothing changes and SC_RecallUpdate carries one of the codes below alone for an
//                     offer the account does not have, that has ended or was taken; a card it does not hold; a card of
//                     another character than the offer's; one in a line-up (or the PvP support); one wearing stones;
//                     one whose grade and step have no recall reward card.
#include <cstdint>
#include <optional>

#include "tools/servers/LoopbackGameServer.h"    // FrameBytes
#include "tools/servers/TutorialScreenReplies.h" // EnchantCharacters

namespace servers
{
class WorldDatabase;

constexpr uint8_t kRecallNoOffer = 1;
constexpr uint8_t kRecallNoCard = 2;
constexpr uint8_t kRecallOtherCharacter = 3;
constexpr uint8_t kRecallFielded = 4;
constexpr uint8_t kRecallWearsStones = 5;
constexpr uint8_t kRecallNoReward = 6;

// An account's offer: the character (its line's first form) whose cards it takes, from when to when (seconds of the
// world's clock), and whether it was taken.
struct RecallOffer
{
    int32_t character = 0;
    int64_t startsAt = 0;
    int64_t endsAt = 0;
    bool recalled = false;
};
void SetRecallOfferOf(WorldDatabase& db, int64_t account, const RecallOffer& offer);
std::optional<RecallOffer> RecallOfferOf(WorldDatabase& db, int64_t account);
// SC_RecallInfo at `now` (seconds of the world's clock) with the offer, or with none.
FrameBytes RecallInfoFrame(const std::optional<RecallOffer>& offer, int64_t now);
// The recall reward card of a character of the rows (its grade and evolution step), 0 when it has none.
int32_t RecallRewardOf(const EnchantCharacters& characters, int32_t id);

// `characters` are the design data's rows the recall reads.
void ServeTheRecall(LoopbackGameServer& server, EnchantCharacters characters);
} // namespace servers
