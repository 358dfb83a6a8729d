#pragma once
// The player's per-user preferences: every key passes through OptionManager.GetPlayerPrefsKey
// ("G_{handle}_{key}" or "K_{handle}_{key}"), and the values live in the engine's player
// preferences.
#include <cstdint>
#include <string>
#include <string_view>

namespace game::UserPrefs
{
std::string Key(std::string_view key);
// A missing key reads as `defaultValue` (or the empty text).
int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
std::string GetString(std::string_view key);
void SetInt(std::string_view key, int32_t value);
void SetString(std::string_view key, std::string_view value);
// Writes the preferences to their file now; false (with a log line) when that failed.
bool Sync();
} // namespace game::UserPrefs
