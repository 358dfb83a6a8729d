#pragma once
// Engine-wide preferences, kept as text values in the player preferences store.
#include <string>

// The stored text, or an empty text when none is stored.
std::string GetGlobalPreference(const char* key);
void SetGlobalPreference(const char* key, const std::string& value);
// True for exactly "yes", false for exactly "no", otherwise the default.
bool GetGlobalBoolPreference(const char* key, bool defaultValue);
// Stores "yes" or "no".
void SetGlobalBoolPreference(const char* key, bool value);
