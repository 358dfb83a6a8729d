#pragma once
// The account replies applied to the player's values: SC_AllBasicData (the whole account and its
// cards after login), SC_Flag, SC_Display's two texts, SC_SetNickName, SC_Tutorial and
// SC_WallJungEk; and the requests built from the player's input: CS_SetNickName, CS_Tutorial and
// CS_UseSkill with its checks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/player/Inventory.h"
#include "game/player/ManagementManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// SC_AllBasicData: the account replaces the client's copy, the inventory is emptied and receives
// the tail's cards; etc byte 0 equal to 0 offers the beginner pack; a club id other than 0 asks
// for the club at once.
void ApplyAllBasicData(const SC_AllBasicData& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets,
                       Inventory& inventory, ReplyOutcomes& out);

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

// The longest nickname, in UTF-8 bytes.
constexpr size_t kNickNameBytes = 40;
// CS_SetNickName; null (nothing to send) when either text is longer than its field.
CS_SetNickName* BuildSetNickName(std::string_view nicknameUtf8, std::string_view recommendUtf8);
// SC_SetNickName: 0 stores the nickname and lets the login screen go on; 1-6 show their error
// box; any other code shows nothing.
void ApplySetNickName(const SC_SetNickName& msg, PlayerAssetManager& assets, ReplyOutcomes& out);

CS_Tutorial* BuildTutorial(int32_t value, int32_t trigger);
// SC_Tutorial: step and trigger flags; a reward box (kind type - 1) when both reward fields are
// not 0 and the main menu is open.
void ApplyTutorial(const SC_Tutorial& msg, PlayerAssetManager& assets, bool mainMenuOpen, ReplyOutcomes& out);

// SC_WallJungEk: 0 runs the package (end = now + remain_time, day = buy_cnt - 1), 4 means none
// (day -1); both then show the package's reward box and refresh its notice while the main menu is
// open. Other codes show the package error box while the main menu is open and change nothing.
void ApplyWallJungEk(const SC_WallJungEk& msg, PlayerAssetManager& assets, double now, bool mainMenuOpen,
                     ReplyOutcomes& out);

// The main-skill effect that fills BP, refused while BP is at its maximum.
constexpr int32_t kSkillEffectFillBP = 1102;
// CS_UseSkill for the card in a manager slot: null for an empty slot, and null with the "BP is
// full" box for a card whose main skill fills BP while BP is already at MaxVorn.
CS_UseSkill* BuildUseSkill(int64_t slotHandle, int32_t mainSkillEffect, const PlayerAssetManager& assets,
                           ReplyOutcomes& out);
} // namespace game
