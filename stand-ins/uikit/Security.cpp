/*
 * Keeps the keychain items as one JSON array in a file and answers the SecItem calls from it. Each
 * call checks its query, takes the mutex and reads the whole array; add, update and delete change
 * that copy and write all of it back. No items are cached between calls, so the lock has to span
 * both the read and the write, or two threads would lose each other's changes.
 */
#include "stand-ins/uikit/Security.h"

#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/URLLoading.h" // errSecSuccess, errSecParam

const char* const kSecClass = "class";
const char* const kSecClassGenericPassword = "genp";
const char* const kSecAttrService = "svce";
const char* const kSecAttrAccount = "acct";
const char* const kSecAttrAccessible = "pdmn";
const char* const kSecAttrAccessibleAfterFirstUnlock = "ck";
const char* const kSecValueData = "v_Data";
const char* const kSecReturnData = "r_Data";
const char* const kSecMatchLimit = "m_Limit";
const char* const kSecMatchLimitOne = "m_LimitOne";

namespace
{
std::mutex gKeychainMutex; // the store may be used from any thread

std::string KeychainPath()
{
    return NSHomeDirectory() + "/Library/Keychains/items.json";
}

nlohmann::json Load()
{
    const std::optional<std::string> text = uikit::ReadWholeFile(KeychainPath());
    // Parsing is told not to throw: broken text gives a discarded value, which the array test
    // below turns into an empty store, the same answer as for no text at all.
    nlohmann::json items = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::array();
    return items.is_array() ? items : nlohmann::json::array();
}

bool Save(const nlohmann::json& items)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(KeychainPath()).parent_path(), ignored);
    return uikit::WriteFileAtomically(KeychainPath(), items.dump());
}

std::string Text(const NSDictionary& d, const char* key)
{
    auto found = d.find(key);
    return found != d.end() ? AnyStringValue(found->second) : std::string();
}

// Class and account must be equal, but the service counts only when the query names one: a query
// for account "bob" without a service finds bob's item under any service. SecItemAdd uses the same
// test to detect duplicates.
bool Matches(const nlohmann::json& item, const NSDictionary& query)
{
    if (item.value("class", "") != Text(query, kSecClass) || item.value("account", "") != Text(query, kSecAttrAccount))
        return false;
    return query.count(kSecAttrService) == 0 || item.value("service", "") == Text(query, kSecAttrService);
}

// The account key has to be present but may hold an empty text; an empty class is refused.
bool Valid(const NSDictionary& query)
{
    return !Text(query, kSecClass).empty() && query.count(kSecAttrAccount) != 0;
}

// The bytes as a JSON text can hold them: each byte as one code point below 256.
std::string Encode(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes)
    {
        if (c < 0x80)
            out += static_cast<char>(c);
        else
        {
            // Two bytes of UTF-8: 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Reverses Encode and understands nothing wider: only the low two bits of the lead byte are kept,
// so 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9 again.
std::string Decode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0 && i + 1 < text.size())
        {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            ++i;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}
} // namespace

OSStatus SecItemAdd(const NSDictionary& attributes, std::any* result)
{
    if (!Valid(attributes))
        return errSecParam;
    std::lock_guard<std::mutex> lock(gKeychainMutex);
    nlohmann::json items = Load();
    for (const nlohmann::json& item : items)
        if (Matches(item, attributes))
            return errSecDuplicateItem;
    items.push_back({{"class", Text(attributes, kSecClass)},
                     {"service", Text(attributes, kSecAttrService)},
                     {"account", Text(attributes, kSecAttrAccount)},
                     {"data", Encode(Text(attributes, kSecValueData))}});
    // An add hands out no value, so whatever the caller's result held before is cleared.
    if (result != nullptr)
        result->reset();
    return Save(items) ? OSStatus(errSecSuccess) : OSStatus(errSecNotAvailable);
}

OSStatus SecItemCopyMatching(const NSDictionary& query, std::any* result)
{
    if (!Valid(query))
        return errSecParam;
    std::lock_guard<std::mutex> lock(gKeychainMutex);
    for (const nlohmann::json& item : Load())
        if (Matches(item, query))
        {
            // A null result turns the call into a plain test for existence.
            if (result != nullptr)
                *result = Decode(item.value("data", ""));
            return errSecSuccess;
        }
    return errSecItemNotFound;
}

OSStatus SecItemUpdate(const NSDictionary& query, const NSDictionary& attributesToUpdate)
{
    if (!Valid(query))
        return errSecParam;
    std::lock_guard<std::mutex> lock(gKeychainMutex);
    nlohmann::json items = Load();
    bool found = false;
    // Goes on after the first match, because a query without a service may fit several items. Only
    // the data can change; an update without data still succeeds when an item matches.
    for (nlohmann::json& item : items)
        if (Matches(item, query))
        {
            found = true;
            if (attributesToUpdate.count(kSecValueData) != 0)
                item["data"] = Encode(Text(attributesToUpdate, kSecValueData));
        }
    if (!found)
        return errSecItemNotFound;
    return Save(items) ? OSStatus(errSecSuccess) : OSStatus(errSecNotAvailable);
}

OSStatus SecItemDelete(const NSDictionary& query)
{
    if (!Valid(query))
        return errSecParam;
    std::lock_guard<std::mutex> lock(gKeychainMutex);
    nlohmann::json items = Load();
    const size_t before = items.size();
    nlohmann::json kept = nlohmann::json::array();
    for (nlohmann::json& item : items)
        if (!Matches(item, query))
            kept.push_back(std::move(item));
    // The same size means nothing matched, so the file is left untouched.
    if (kept.size() == before)
        return errSecItemNotFound;
    return Save(kept) ? OSStatus(errSecSuccess) : OSStatus(errSecNotAvailable);
}

namespace uikit
{
void ResetKeychain()
{
    std::lock_guard<std::mutex> lock(gKeychainMutex);
    std::error_code ignored;
    std::filesystem::remove(KeychainPath(), ignored);
}
} // namespace uikit
