#include "stand-ins/uikit/defaults/NSUserDefaults.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace
{
// The type of an array of strings in the file.
const char* const kStringArrayType = "[@]";
const char* const kDictionaryType = "{}";

struct Store
{
    // The device's languages until the device profile says otherwise.
    Store() { global["AppleLanguages"] = DefaultsValue::StringArray({"en"}); }

    std::mutex mutex;
    std::map<std::string, DefaultsValue> app;
    std::map<std::string, DefaultsValue> global;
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
bool IsRealCode(char code)
{
    return code == 'f' || code == 'd';
}

nlohmann::json ToJSON(const std::map<std::string, DefaultsValue>& values)
{
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, v] : values)
    {
        switch (v.kind)
        {
            case DefaultsValue::kString: root[key] = {{"type", "@"}, {"value", v.text}}; break;
            case DefaultsValue::kStringArray: root[key] = {{"type", kStringArrayType}, {"value", v.strings}}; break;
            case DefaultsValue::kDictionary:
                root[key] = {{"type", kDictionaryType}, {"value", nlohmann::json::parse(v.text, nullptr, false)}};
                break;
            case DefaultsValue::kNumber:
                if (IsRealCode(v.objCType))
                    root[key] = {{"type", std::string(1, v.objCType)}, {"value", v.real}};
                else
                    root[key] = {{"type", std::string(1, v.objCType)}, {"value", v.integer}};
                break;
        }
    }
    return root;
}

// One entry of a file; false for a shape the store never writes.
bool EntryFromJSON(const nlohmann::json& entry, DefaultsValue& v)
{
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string())
        return false;
    const std::string type = entry["type"].get<std::string>();
    const nlohmann::json& value = entry["value"];
    if (type == "@" && value.is_string())
    {
        v = DefaultsValue::String(value.get<std::string>());
        return true;
    }
    if (type == kStringArrayType && value.is_array())
    {
        std::vector<std::string> strings;
        for (const nlohmann::json& item : value)
        {
            if (!item.is_string())
                return false;
            strings.push_back(item.get<std::string>());
        }
        v = DefaultsValue::StringArray(std::move(strings));
        return true;
    }
    if (type == kDictionaryType && value.is_object())
    {
        v = *DefaultsValue::Dictionary(value.dump());
        return true;
    }
    if (type.size() != 1 || !value.is_number())
        return false;
    v.kind = DefaultsValue::kNumber;
    v.objCType = type[0];
    if (IsRealCode(type[0]))
        v.real = value.get<double>();
    else if (value.is_number_integer())
        v.integer = value.get<long long>();
    else
        return false;
    return true;
}

// The entries of a file; false (out untouched) for a file that is not a sound store: one entry
// of an unknown shape makes the whole file count as corrupt.
bool FromJSON(const std::string& content, std::map<std::string, DefaultsValue>& out)
{
    nlohmann::json root = nlohmann::json::parse(content, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return false;
    std::map<std::string, DefaultsValue> values;
    for (auto it = root.begin(); it != root.end(); ++it)
    {
        DefaultsValue v;
        if (!EntryFromJSON(it.value(), v))
            return false;
        values[it.key()] = std::move(v);
    }
    out.swap(values);
    return true;
}
} // namespace

DefaultsValue DefaultsValue::Int(int value)
{
    DefaultsValue v;
    v.objCType = 'i';
    v.integer = value;
    return v;
}

DefaultsValue DefaultsValue::Bool(bool value)
{
    DefaultsValue v;
    v.objCType = 'B';
    v.integer = value ? 1 : 0;
    return v;
}

DefaultsValue DefaultsValue::LongLong(long long value)
{
    DefaultsValue v;
    v.objCType = 'q';
    v.integer = value;
    return v;
}

DefaultsValue DefaultsValue::Float(float value)
{
    DefaultsValue v;
    v.objCType = 'f';
    v.real = value;
    return v;
}

DefaultsValue DefaultsValue::String(std::string value)
{
    DefaultsValue v;
    v.kind = kString;
    v.objCType = 0;
    v.text = std::move(value);
    return v;
}

DefaultsValue DefaultsValue::StringArray(std::vector<std::string> values)
{
    DefaultsValue v;
    v.kind = kStringArray;
    v.objCType = 0;
    v.strings = std::move(values);
    return v;
}

std::optional<DefaultsValue> DefaultsValue::Dictionary(const std::string& jsonText)
{
    const nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    DefaultsValue v;
    v.kind = kDictionary;
    v.objCType = 0;
    v.text = parsed.dump();
    return v;
}

bool DefaultsValue::IsIntegerNumber() const
{
    return kind == kNumber && IsIntegerCode(objCType);
}

bool DefaultsValue::IsRealNumber() const
{
    return kind == kNumber && IsRealCode(objCType);
}

NSUserDefaults& NSUserDefaults::standardUserDefaults()
{
    static NSUserDefaults defaults;
    return defaults;
}

std::optional<DefaultsValue> NSUserDefaults::objectForKey(const std::string& key) const
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.app.find(key); it != s.app.end())
        return it->second;
    if (auto it = s.global.find(key); it != s.global.end())
        return it->second;
    return std::nullopt;
}

bool NSUserDefaults::copyStringForKey(const std::string& key, std::string& into) const
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const DefaultsValue* value = nullptr;
    if (auto it = s.app.find(key); it != s.app.end())
        value = &it->second;
    else if (auto global = s.global.find(key); global != s.global.end())
        value = &global->second;
    if (value == nullptr || value->kind != DefaultsValue::kString)
        return false;
    into = value->text;
    return true;
}

bool NSUserDefaults::setObject(const DefaultsValue& value, const std::string& key)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.refuseWrites)
        return false;
    s.app[key] = value;
    return true;
}

void NSUserDefaults::removeObjectForKey(const std::string& key)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.app.erase(key);
}

std::vector<std::string> NSUserDefaults::stringArrayForKey(const std::string& key) const
{
    const std::optional<DefaultsValue> value = objectForKey(key);
    if (!value || value->kind != DefaultsValue::kStringArray)
        return {};
    return value->strings;
}

bool NSUserDefaults::synchronize()
{
    Store& s = GetStore();
    std::string file, content;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.file.empty())
            return true;
        file = s.file;
        // Keys and strings are kept as the caller gave them; bytes that are not UTF-8 are written
        // as U+FFFD instead of failing the whole write (JSON text must be UTF-8).
        content = ToJSON(s.app).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out)
        {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

namespace uikit
{
bool OpenUserDefaults(const std::string& path, std::string* error)
{
    std::map<std::string, DefaultsValue> values;
    bool sound = true;
    if (!path.empty())
    {
        std::ifstream in(path, std::ios::binary);
        if (in)
        {
            std::stringstream content;
            content << in.rdbuf();
            sound = FromJSON(content.str(), values);
            if (!sound && error != nullptr)
                *error = "the user defaults in " + path + " are corrupt";
        }
    }
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = path;
    s.app.swap(values);
    return sound;
}

std::string UserDefaultsFile()
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.file;
}

void SetUserDefaultsRefuseWrites(bool refuse)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseWrites = refuse;
}

void ClearUserDefaults()
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.app.clear();
}

void SetGlobalDefault(const std::string& key, const std::optional<DefaultsValue>& value)
{
    Store& s = GetStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (value)
        s.global[key] = *value;
    else
        s.global.erase(key);
}

void SetPreferredLanguages(const std::vector<std::string>& languages)
{
    SetGlobalDefault("AppleLanguages", DefaultsValue::StringArray(languages));
}
} // namespace uikit
