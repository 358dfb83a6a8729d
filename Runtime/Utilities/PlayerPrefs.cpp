#include "Runtime/Utilities/PlayerPrefs.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
// One stored value in the user-defaults form: a number with its type code (the platform's
// "i", "q", "f", "d", "c", ... codes) or a string.
struct StoredValue
{
    bool isString = false;
    char typeCode = 0;
    long long integer = 0;
    double real = 0.0;
    std::string text;
};

struct Store
{
    std::mutex mutex;
    std::map<std::string, StoredValue> values;
    std::string file;
    bool refuseWrites = false;
};

Store& GetStore()
{
    static Store store;
    return store;
}

bool IsIntegerCode(char code)
{
    return code != 0 && std::strchr("cCiIsSlLqQ", code) != nullptr;
}
bool IsFloatCode(char code)
{
    return code == 'f' || code == 'd';
}

bool Put(const std::string& key, const StoredValue& value)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.refuseWrites)
        return false;
    s.values[PlayerPrefs::GetPreferencesKey(key)] = value;
    return true;
}

// The stored value under the key, copied out (false when none).
bool Get(const std::string& key, StoredValue& out)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(PlayerPrefs::GetPreferencesKey(key));
    if (it == s.values.end())
        return false;
    out = it->second;
    return true;
}

// File form: {"key": {"type": "i", "value": 5}, "name": {"type": "@", "value": "text"}}.
nlohmann::json ToJSON(const std::map<std::string, StoredValue>& values)
{
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, v] : values)
    {
        if (v.isString)
            root[key] = {{"type", "@"}, {"value", v.text}};
        else if (IsFloatCode(v.typeCode))
            root[key] = {{"type", std::string(1, v.typeCode)}, {"value", v.real}};
        else
            root[key] = {{"type", std::string(1, v.typeCode)}, {"value", v.integer}};
    }
    return root;
}

// Reads the entries of a file; answers false (and leaves `out` empty) for a file that is not a
// sound store. Entries of an unknown shape make the whole file count as corrupt.
bool FromJSON(const std::string& content, std::map<std::string, StoredValue>& out)
{
    nlohmann::json root = nlohmann::json::parse(content, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return false;
    std::map<std::string, StoredValue> values;
    for (auto it = root.begin(); it != root.end(); ++it)
    {
        const nlohmann::json& entry = it.value();
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string())
            return false;
        const std::string type = entry["type"].get<std::string>();
        const nlohmann::json& value = entry["value"];
        StoredValue v;
        if (type == "@" && value.is_string())
        {
            v.isString = true;
            v.text = value.get<std::string>();
        }
        else if (type.size() == 1 && IsFloatCode(type[0]) && value.is_number())
        {
            v.typeCode = type[0];
            v.real = value.get<double>();
        }
        else if (type.size() == 1 && value.is_number_integer())
        {
            v.typeCode = type[0];
            v.integer = value.get<long long>();
        }
        else
            return false;
        values[it.key()] = v;
    }
    out.swap(values);
    return true;
}
} // namespace

std::string PlayerPrefs::GetPreferencesKey(const std::string& key)
{
    std::string converted = key;
    for (char& c : converted)
        if (c == '@')
            c = '_';
    return converted;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    StoredValue v;
    v.typeCode = 'i';
    v.integer = value;
    return Put(key, v);
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    StoredValue v;
    v.typeCode = 'f';
    v.real = value;
    return Put(key, v);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    StoredValue v;
    v.isString = true;
    v.text = value;
    return Put(key, v);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    StoredValue v;
    if (!Get(key, v) || v.isString || !IsIntegerCode(v.typeCode))
        return defaultValue;
    return static_cast<int>(v.integer);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    StoredValue v;
    if (!Get(key, v) || v.isString || !IsFloatCode(v.typeCode))
        return defaultValue;
    return static_cast<float>(v.real);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    StoredValue v;
    if (!Get(key, v) || !v.isString)
        return defaultValue;
    return v.text;
}

bool PlayerPrefs::TryGetString(const std::string& key, std::string& value)
{
    StoredValue v;
    if (!Get(key, v) || !v.isString)
        return false;
    value = v.text;
    return true;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    StoredValue v;
    return Get(key, v);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.erase(GetPreferencesKey(key));
}

void PlayerPrefs::DeleteAll()
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values.clear();
}

bool PlayerPrefs::Sync()
{
    Store& s = GetStore();
    std::string file, content;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.file.empty())
            return true;
        file = s.file;
        // Keys and strings are stored as the caller gave them; bytes that are not UTF-8 are written
        // as U+FFFD instead of failing the whole write (JSON text must be UTF-8).
        content = ToJSON(s.values).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Written beside the file and renamed over it, so a failed write never leaves half a store.
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out)
        {
            std::remove(temporary.c_str());
            ErrorString("Could not write the player preferences to " + file);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        ErrorString("Could not write the player preferences to " + file);
        return false;
    }
    return true;
}

void PlayerPrefs::SetPreferencesFile(const std::string& path)
{
    std::map<std::string, StoredValue> values;
    if (!path.empty())
    {
        std::ifstream in(path, std::ios::binary);
        if (in)
        {
            std::stringstream content;
            content << in.rdbuf();
            if (!FromJSON(content.str(), values))
                ErrorString("The player preferences in " + path + " are corrupt; starting with empty preferences");
        }
    }
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = path;
    s.values.swap(values);
}

const std::string& PlayerPrefs::GetPreferencesFile()
{
    return GetStore().file;
}

void PlayerPrefs::SetRefuseWrites(bool refuse)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseWrites = refuse;
}
