#pragma once
// The account replies applied to the player's values: SC_AllBasicData (the whole account and its
// cards after login), SC_Flag, SC_Display's two texts for the notice bubble, SC_SetNickName,
// SC_Tutorial and SC_WallJungEk; and the requests built from the player's input: CS_SetNickName,
// CS_Tutorial and CS_UseSkill with its checks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/player/ClubManager.h"
#include "game/player/FlagManager.h"
#include "game/player/Inventory.h"
#include "game/player/ManagementManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// SC_AllBasicData: the account replaces the client's copy, the inventory is emptied and receives
// the tail's cards; etc byte 0 equal to 0 offers the beginner pack.
void ApplyAllBasicData(const SC_AllBasicData& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets,
                       Inventory& inventory, ReplyOutcomes& out);
// The rest of SC_AllBasicData: the twelve league results by story mode, the story mode shown from
// the one played last, and the club: not known until asked for again, at once when the account
// names a club id other than 0.
void ApplyAccountModesAndClub(const SC_AllBasicData& msg, MatchManager& matches, ClubManager& clubs,
                              ReplyOutcomes& out);

// SC_MemoUpdate: result 0 with the lobby's profile popup open tells the popup its memo was saved.
void ApplyMemoUpdate(const SC_MemoUpdate& msg);

// SC_Flag: removes the flag, or stores the tail's ValueSize bytes (up to the first zero) as its
// value. A value running past the frame leaves the flag as it was; returns false then.
bool ApplyFlag(const SC_Flag& msg, const uint8_t* frame, size_t frameLength, FlagManager& flags);

// SC_Display's notice (the tail's first size_notice bytes) and news (the next size_news bytes),
// each up to its first zero. False, with both empty, when the sizes run past the frame.
struct DisplayTexts
{
    std::string notice;
    std::string news;
};
bool DecodeDisplay(const SC_Display& msg, const uint8_t* frame, size_t frameLength, DisplayTexts& texts);
// SC_Display: with the main menu open its notice bubble takes the two texts. False when the sizes
// run past the frame; the bubble then keeps the texts it had.
bool ApplyDisplay(const SC_Display& msg, const uint8_t* frame, size_t frameLength);

// The longest nickname, in UTF-8 bytes.
constexpr size_t kNickNameBytes = 40;
// CS_SetNickName; null (nothing to send) when either text is longer than its field.
CS_SetNickName* BuildSetNickName(std::string_view nicknameUtf8, std::string_view recommendUtf8);
// SC_SetNickName: result 0 stores the nickname (true); any other result changes nothing (false),
// and the login screen shows its verdict.
bool ApplySetNickName(const SC_SetNickName& msg, PlayerAssetManager& assets);

CS_Tutorial* BuildTutorial(int32_t value, int32_t trigger);
// SC_Tutorial: step and trigger flags; a reward box (kind type - 1) when both reward fields are
// not 0 and the main menu is open.
void ApplyTutorial(const SC_Tutorial& msg, PlayerAssetManager& assets, ReplyOutcomes& out);

// SC_WallJungEk: 0 runs the thirty-day package of CashPriceManager (end = now + remain_time,
// day = buy_cnt - 1), 4 means none (day -1); both then show the package's reward box and refresh its notice while the
// main menu is open. Other codes show the package error box while the main menu is open and change nothing.
void ApplyWallJungEk(const SC_WallJungEk& msg, PlayerAssetManager& assets, double now, ReplyOutcomes& out);

// ---- Small updates of the account values, pushed by the server or answering a request.
// SC_UpdateUserExp: experience, needed experience and level replace the player's; the gain is kept.
// With the main menu open the top bar's count-ups stop first. The reply's handler reports a
// changed level to the achievement services and the ad tracker.
void ApplyUpdateUserExp(const SC_UpdateUserExp& msg, PlayerAssetManager& assets, ReplyOutcomes& out);
void ApplyUserLevelUp(const SC_UserLevelUp& msg, PlayerAssetManager& assets);
void ApplyUpdateMoney(const SC_UpdateMoney& msg, PlayerAssetManager& assets);
// SC_UpdateSTSP (pushed) and SC_RequestSTSP (answer) carry the same six values in two orders.
void ApplyUpdateSTSP(const SC_UpdateSTSP& msg, PlayerAssetManager& assets, ReplyOutcomes& out);
void ApplyRequestSTSP(const SC_RequestSTSP& msg, PlayerAssetManager& assets, ReplyOutcomes& out);
void ApplyUpdateGP(const SC_UpdateGP& msg, PlayerAssetManager& assets);
// The card inventory capacity, kept to its 16 bits as the account record holds it.
void ApplyUpdateInvenCount(const SC_UpdateInvenCount& msg, PlayerAssetManager& assets);
void ApplyUpdateCost(const SC_UpdateCost& msg, PlayerAssetManager& assets);
// The daily-login table, its 1-based day and the event's end (now + the remaining seconds).
void ApplyPrepareDailyEvent(const SC_PrepareDailyEvent& msg, PlayerAssetManager& assets, System::DateTime now);
// The number of cards held, used until the full list is loaded.
void ApplyCardCount(const SC_Card_Count& msg, Inventory& inventory);
// SC_DefaultCard: the default card; while the normal tutorial runs it takes the choice too and
// result 1 clears its normal part; the main menu then redraws its heroine.
void ApplyDefaultCard(const SC_DefaultCard& msg, PlayerAssetManager& assets, ReplyOutcomes& out);

// The main-skill effect that fills BP, refused while BP is at its maximum.
constexpr int32_t kSkillEffectFillBP = 1102;
// CS_UseSkill for the card in a manager slot: null for an empty slot, and null with the "BP is
// full" box for a card whose main skill fills BP while BP is already at MaxVorn.
CS_UseSkill* BuildUseSkill(int64_t slotHandle, int32_t mainSkillEffect, const PlayerAssetManager& assets,
                           ReplyOutcomes& out);
} // namespace game
