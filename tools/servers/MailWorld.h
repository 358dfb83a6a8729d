#pragma once
// The mailbox of the loopback world: each account's mails in the world's database (table `mails`),
// sent by the world's other players or by a player to another. The requests of the mail screen:
//   CS_MailLoad             the account's mails that are neither deleted nor expired, newest first;
//   CS_MailOpen             the mail's text; a new mail becomes read (read and taken when it holds no
//                           reward); a mail that is not the account's: an answer of handle 0;
//   CS_MailItemReceive      the reward goes to the account (gold, crystals, friend points, stamina,
//                           dimension stones, a buff, an item box opened into its stone, ItemBoxes.h,
//                           a card, SC_Card ahead of the answer; a card the inventory has no room for
//                           is refused as a stone that does not fit)
//                           and the mail is taken, the account's money (MoneyLeft), the buff's start
//                           (SC_Buff) and the box's stone (SC_Item_Add, SC_Item_Count) ahead of the
//                           answer, which names the stone's item for an item box; result 1 for an
//                           expired mail, 2 for a mail that does not exist or holds nothing to take,
//                           and for an item box whose stone does not fit the account's storage (the
//                           client checks that before it asks; its answer names no code for it);
//   CS_MailItemReceiveAll   every reward that can be taken (the money ahead when any), result 1 when
//                           some could not (an item box whose stone does not fit among them);
//   CS_MailDelete           result 0 (the mail is gone), 3 for a paid reward not yet taken, 2 for a
//                           mail that does not exist; CS_MailDeleteAll every mail that may go;
//   CS_MailWrite            a mail to another account: result 1 for no such account or an empty or
//                           broken text, 3 when the other's mailbox is full.
// An account's first load finds the mails of the world's players waiting (once in the world's life).
#include <cstdint>

#include "game/tables/MissionsRows.gen.h" // eMissionRewardType
#include "tools/servers/SocialAnswers.h"  // WorldClock

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;

// The mails a mailbox holds at most; a mail written to a full one is refused.
constexpr int kMailboxLimit = 100;
// What a new account's first mails hold: gold from Rival, crystals from Keeper (for a week),
// friend points from Captain (for three days), dimension stones from Rival, a greeting from
// Winger and, the oldest, a stone box from Keeper (kWelcomeItemBox). The dimension stones are what the shop's special
// skin asks besides its crystals (SkinWorld.h's kSpecialSkinDimensionStones), which a new account has none of
// otherwise.
constexpr int32_t kWelcomeGold = 5000;
constexpr int32_t kWelcomeDimensionStones = 30;
constexpr int32_t kWelcomeCrystals = 10;
constexpr int32_t kWelcomeFriendPoints = 200;
constexpr int32_t kWelcomeItemBox = 901;
constexpr int64_t kWelcomeCrystalsSeconds = 7 * kDaySeconds;
constexpr int64_t kWelcomePointsSeconds = 3 * kDaySeconds;

// The reward kinds a mail can hand to an account (eRewardType).
constexpr uint8_t kRewardGold = 1;
constexpr uint8_t kRewardCrystals = 2;
constexpr uint8_t kRewardFriendPoints = 4;
constexpr uint8_t kRewardStamina = 5;
constexpr uint8_t kRewardDimensionStones = 21;
// A buff (tools/servers/BuffWorld.h): the mail's amount is the buff's id.
constexpr uint8_t kRewardBuff = 13;
// An item box (tools/servers/ItemBoxes.h): the mail's amount is the box's id; the mail holds one.
constexpr uint8_t kRewardItemBox = 12;
// A card: the mail's amount is its character; the card comes at level 1 when the inventory has room.
constexpr uint8_t kRewardCard = 3;

void ServeMail(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock = SystemClock());
// A mail from the VIP store holding the buff `buffId`, in the account's mailbox from `now` (server
// seconds) on, inside the caller's transaction: a bought buff item comes so, a paid mail (its
// deletion refused until the buff is taken).
void MailBoughtBuff(WorldDatabase& db, int64_t account, int32_t buffId, int64_t now);
// A mail from the world holding an invitation reward (a design row's Content and Value) in the
// account's mailbox from `now` (server seconds) on, inside the caller's transaction; `count` is the
// players brought in that earned it (0: a reward for each one). False, and no mail, for a kind of
// reward no mail holds.
bool MailInvitationReward(WorldDatabase& db, int64_t account, game::eMissionRewardType reward, int32_t value,
                          int32_t count, int64_t now);
} // namespace servers
