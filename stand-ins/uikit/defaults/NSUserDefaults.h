#pragma once
// The platform's user defaults: values under text keys in the app's domain, each kept in its own
// typed form (a number with its type code, a string, or an array of strings), backed by one JSON
// file that synchronize writes and OpenUserDefaults reads. Lookups fall back to the global domain,
// which the device supplies ("AppleLanguages", the preferred languages). Every call is guarded by
// one lock, so any thread may use it.
//
// File form: {"key": {"type": "i", "value": 5}, "name": {"type": "@", "value": "text"},
//             "list": {"type": "[@]", "value": ["a", "b"]}, "dict": {"type": "{}", "value": {...}}};
// number types are the platform's
// codes ("c", "C", "i", "I", "s", "S", "l", "L", "q", "Q" integers, "f", "d" reals, "B" booleans).
#include <optional>
#include <string>
#include <vector>

struct DefaultsValue
{
    enum Kind
    {
        kNumber,
        kString,
        kStringArray,
        kDictionary, // a property-list dictionary, held as its compact JSON text in `text`
    };
    Kind kind = kNumber;
    char objCType = 'i'; // numbers: the platform's type code
    long long integer = 0;
    double real = 0.0;
    std::string text;
    std::vector<std::string> strings;

    // The platform's numbers made from an int ("i", widened with its sign) and a float ("f").
    static DefaultsValue Int(int value);
    static DefaultsValue Float(float value);
    // The platform's numbers made from a bool ("B") and a long long ("q").
    static DefaultsValue Bool(bool value);
    static DefaultsValue LongLong(long long value);
    static DefaultsValue String(std::string value);
    static DefaultsValue StringArray(std::vector<std::string> values);
    // A dictionary from its JSON text; none when the text is not a JSON object.
    static std::optional<DefaultsValue> Dictionary(const std::string& jsonText);

    bool IsIntegerNumber() const; // a number of an integer code
    bool IsRealNumber() const;    // a number of code "f" or "d"
};

class NSUserDefaults
{
public:
    static NSUserDefaults& standardUserDefaults();

    // The app domain's value, else the global domain's, else none.
    std::optional<DefaultsValue> objectForKey(const std::string& key) const;
    // The string under key (looked up as objectForKey does) copied into `into`, whose storage is
    // reused, so that a kept buffer takes no new memory; false, `into` untouched, when the value
    // is missing or not a string.
    bool copyStringForKey(const std::string& key, std::string& into) const;
    // False (nothing changes) while the store refuses writes.
    bool setObject(const DefaultsValue& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    // The strings of an array value; empty for anything else.
    std::vector<std::string> stringArrayForKey(const std::string& key) const;
    // Writes the app domain to its file now (beside it, then renamed over it, so a failed write
    // never leaves half a file). False when it could not be written; true without a file.
    bool synchronize();
};

namespace uikit
{
// Reopens the app domain from `path` (empty: memory only): its values become the file's. A missing
// file gives an empty domain; a corrupt one too, answering false with the reason in `error` (the
// next synchronize writes a sound file).
bool OpenUserDefaults(const std::string& path, std::string* error = nullptr);
std::string UserDefaultsFile();
// Makes the store refuse (or accept again) every write, as a full disk would.
void SetUserDefaultsRefuseWrites(bool refuse);
// Empties the app domain (its file changes at the next synchronize).
void ClearUserDefaults();
// The global domain's value under key (none removes it).
void SetGlobalDefault(const std::string& key, const std::optional<DefaultsValue>& value);
// The device's preferred languages: the global "AppleLanguages".
void SetPreferredLanguages(const std::vector<std::string>& languages);
} // namespace uikit
