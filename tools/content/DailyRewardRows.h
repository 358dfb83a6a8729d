#pragma once
// The daily attendance calendar of the content's design data (its "DailyeventAs" table): each day's
// reward, cycling through gold, crystals, GP, friend points and the character 10101. The content
// writes the table from these rows and the loopback game server pays a login's new day by that
// table, so a test knows what an account's logins brought.
#include <cstdint>
#include <string_view>

namespace content::dailyrewards
{
struct DailyRewardRow
{
    std::string_view kind; // the Content column's name
    int32_t value;         // the amount, or the card's character
};

constexpr int32_t kCalendarDays = 28;

// Day `day`'s row, from 1.
constexpr DailyRewardRow RewardOf(int32_t day)
{
    constexpr std::string_view kKinds[] = {"GOLD", "CRY", "GP", "FP", "CARD"};
    const std::string_view kind = kKinds[(day - 1) % 5];
    return {kind, kind == "CARD" ? 10101 : day * 100};
}

// The gold the first login of a new account is paid: its first day's reward.
constexpr int64_t kFirstLoginGold = RewardOf(1).value;
static_assert(RewardOf(1).kind == "GOLD");
} // namespace content::dailyrewards
