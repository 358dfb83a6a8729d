#pragma once
// The player preferences: integers, floats and strings under text keys, a thin layer over the
// platform's user defaults (stand-ins/uikit/defaults), which keep every value in its typed form and
// are the only state. A read answers the stored value only when it has the read's type (an integer
// read of a string answers the caller's default, never a conversion).
//
// Keys are UTF-8; every "@" is stored as "_", so the two spellings name one entry.
//
// The user defaults are written to their file by Sync, which the player calls when it pauses and at
// clean-up; SetPreferencesFile reopens them from a file. The store can also refuse writes (a full
// disk, a read-only container): the Set operations then answer false.
#include <string>

class PlayerPrefs
{
public:
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    // The stored string into `value`; false (value untouched) when the key holds no string.
    static bool TryGetString(const std::string& key, std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the user defaults to their file now. False (after an error line) when the file can't be written;
    // true when it was written or the store has no file.
    static bool Sync();

    // "@" replaced by "_" throughout.
    static std::string GetPreferencesKey(const std::string& key);

    // The file that backs the user defaults (empty: memory only). Setting it replaces their content
    // with the file's; a missing file gives an empty store, a corrupt one is reported and
    // ignored (the store starts empty and the next Sync writes a sound file).
    static void SetPreferencesFile(const std::string& path);
    static std::string GetPreferencesFile();

    // Makes the store refuse (or accept again) every write.
    static void SetRefuseWrites(bool refuse);
};
