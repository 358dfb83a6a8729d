#pragma once
// The player preferences store: text values under text keys. This store keeps them in memory for
// the life of the process; the application shell persists them through its user defaults.
#include <string>

class PlayerPrefs
{
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};
