/*
 * Stores preferences as text through PlayerPrefs, with the boolean functions layered on the text
 * ones.
 */
#include "Runtime/Utilities/GlobalPreferences.h"

#include "Runtime/Utilities/PlayerPrefs.h"

std::string GetGlobalPreference(const char* key)
{
    return PlayerPrefs::GetString(key, std::string());
}

void SetGlobalPreference(const char* key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
}

bool GetGlobalBoolPreference(const char* key, bool defaultValue)
{
    // A missing key reads as empty text, which matches neither word and so yields the default.
    const std::string value = GetGlobalPreference(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetGlobalBoolPreference(const char* key, bool value)
{
    SetGlobalPreference(key, value ? "yes" : "no");
}
