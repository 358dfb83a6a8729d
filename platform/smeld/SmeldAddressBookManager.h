#pragma once
// The address-book reader for the web dialog's "getaddressbook" action: the phone numbers
// (normalized) or e-mail addresses of the device's contacts as a JavaScript array literal, and,
// per logged-in member and kind, a cache file of the entries already handed out, so that a page can
// ask for new entries only. Nothing here talks to a server.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum : int64_t
{
    kABBookTypePhoneNumber = 0,
    kABBookTypeEmail = 1,
};
inline constexpr const char* kABPhonenumberPrefix = "abfile_p";
inline constexpr const char* kABEmailaddressPrefix = "abfile_m";
inline constexpr const char* kABCacheFileExtensionType = "archive";

// The two text forms of an entry list (ABManagerSaveDataExpression): the cache form "a,b" and the
// answer form "['a','b']"; none for an empty list.
std::optional<std::string> savedataExpression(const std::vector<std::string>& entries);
std::optional<std::string> updatedataExpression(const std::vector<std::string>& entries);
// ABManagerValidation: the normalized phone number or none; whether a text is an e-mail address.
std::optional<std::string> validationPhonenumber(const std::string& text);
bool isValidEmailAddress(const std::string& text);

class SmeldAddressBookManager
{
public:
    using Callback = std::function<void(bool success, const std::string& text)>;

    // Calls the callback once, before it returns, always with success.
    static void getAddressBook(int64_t type, int64_t option, const Callback& completion);
    // The current entries, or none when access is refused (blocks until the user answered).
    static std::optional<std::vector<std::string>> _getAddressBookData(int64_t type);
    static std::optional<std::string> _getAddressBookCacheFilePath(int64_t type);
    static std::optional<std::vector<std::string>> _loadFile(int64_t type);
    static void _saveFile(const std::string& text, int64_t type);

    // The answer and the new cache text for entries E against the cache C (the work of
    // getAddressBook past reading the book and the file).
    struct Answer
    {
        std::string text;      // "" when nothing to answer
        std::string cacheText; // C's entries, then E's entries not in C, joined with ","
    };
    static Answer answerFor(const std::vector<std::string>& entries, const std::vector<std::string>& cache,
                            int64_t option);
};
