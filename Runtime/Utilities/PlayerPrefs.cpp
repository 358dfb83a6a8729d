/*
 * Maps typed preference calls onto the shared standard user defaults. Lookup and Store carry the
 * typed reads and writes and convert the key on the way, so a value stored under either spelling
 * is found under both; DeleteKey has to convert the key itself. No value is cached here, so each
 * read asks the store again.
 */
#include "Runtime/Utilities/PlayerPrefs.h"

#include <optional>

#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
std::optional<DefaultsValue> Lookup(const std::string& key)
{
    return NSUserDefaults::standardUserDefaults().objectForKey(PlayerPrefs::GetPreferencesKey(key));
}

bool Store(const std::string& key, const DefaultsValue& value)
{
    return NSUserDefaults::standardUserDefaults().setObject(value, PlayerPrefs::GetPreferencesKey(key));
}
} // namespace

std::string PlayerPrefs::GetPreferencesKey(const std::string& key)
{
    // Replacing single bytes can't damage other UTF-8 characters, because the bytes of a
    // multi-byte character are all 0x80 or above and "@" is 0x40. For example "a@b" becomes "a_b".
    std::string converted = key;
    for (char& c : converted)
        if (c == '@')
            c = '_';
    return converted;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    return Store(key, DefaultsValue::Int(value));
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    return Store(key, DefaultsValue::Float(value));
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    return Store(key, DefaultsValue::String(value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    const std::optional<DefaultsValue> v = Lookup(key);
    // A missing key and a value of another type both give the default; HasKey tells the two apart,
    // since it ignores the type.
    return v && v->IsIntegerNumber() ? static_cast<int>(v->integer) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    const std::optional<DefaultsValue> v = Lookup(key);
    return v && v->IsRealNumber() ? static_cast<float>(v->real) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    // Starting from the default lets the result of TryGetString be ignored: it leaves the string
    // alone when it fails.
    std::string value = defaultValue;
    TryGetString(key, value);
    return value;
}

bool PlayerPrefs::TryGetString(const std::string& key, std::string& value)
{
    const std::optional<DefaultsValue> v = Lookup(key);
    if (!v || v->kind != DefaultsValue::kString)
        return false;
    // A stored empty string counts as found, so it replaces what the caller passed in.
    value = v->text;
    return true;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return Lookup(key).has_value();
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    NSUserDefaults::standardUserDefaults().removeObjectForKey(GetPreferencesKey(key));
}

void PlayerPrefs::DeleteAll()
{
    uikit::ClearUserDefaults();
}

bool PlayerPrefs::Sync()
{
    if (NSUserDefaults::standardUserDefaults().synchronize())
        return true;
    ErrorString("Could not write the player preferences to " + uikit::UserDefaultsFile());
    return false;
}

void PlayerPrefs::SetPreferencesFile(const std::string& path)
{
    if (!uikit::OpenUserDefaults(path))
        ErrorString("The player preferences in " + path + " are corrupt; starting with empty preferences");
}

std::string PlayerPrefs::GetPreferencesFile()
{
    return uikit::UserDefaultsFile();
}

void PlayerPrefs::SetRefuseWrites(bool refuse)
{
    uikit::SetUserDefaultsRefuseWrites(refuse);
}
