#include "platform/smeld/SmeldAddressBookManager.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
// GCC 12 warns, with sanitizers and optimisation, that the regex compiler's own state copies may
// be used uninitialized (a false report inside the library); the warning is silenced for the
// library's code only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string_view>
#include <unordered_set>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "stand-ins/uikit/AddressBook.h"

std::optional<std::string> savedataExpression(const std::vector<std::string>& entries)
{
    if (entries.empty())
        return std::nullopt;
    std::string out;
    for (const std::string& e : entries)
    {
        if (!out.empty())
            out += ',';
        out += e;
    }
    return out;
}

namespace
{
// The answer form "['a','b']" of the texts `text` gives for [begin, end).
template <typename Iterator, typename Text> std::string ArrayLiteral(Iterator begin, Iterator end, Text text)
{
    std::string out = "[";
    for (Iterator it = begin; it != end; ++it)
    {
        if (it != begin)
            out += ',';
        out += '\'';
        // The normalization and the e-mail test admit no quote; a backslash or quote that got in
        // anyway could not end the literal.
        for (char c : text(*it))
        {
            if (c == '\'' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '\'';
    }
    return out + "]";
}
} // namespace

std::optional<std::string> updatedataExpression(const std::vector<std::string>& entries)
{
    if (entries.empty())
        return std::nullopt;
    return ArrayLiteral(entries.begin(), entries.end(), [](const std::string& e) -> const std::string& { return e; });
}

std::optional<std::string> validationPhonenumber(const std::string& text)
{
    std::string rest;
    for (char c : text)
        if (c != '(' && c != ')' && c != '-' && c != ' ')
            rest += c;
    if (rest.find_first_not_of("+0123456789") != std::string::npos)
        return std::nullopt;
    const size_t plus = rest.find('+');
    if (plus != std::string::npos && plus != 0)
        return std::nullopt;
    return rest;
}

bool isValidEmailAddress(const std::string& text)
{
    static const std::regex kEmail("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    return std::regex_match(text, kEmail);
}

std::optional<std::vector<std::string>> SmeldAddressBookManager::_getAddressBookData(int64_t type)
{
    ABAddressBookRef book = ABAddressBookCreateWithOptions(nullptr, nullptr);
    std::mutex mutex;
    std::condition_variable signal;
    bool answered = false, granted = false;
    ABAddressBookRequestAccessWithCompletion(book, [&](bool ok, const NSError*) {
        std::lock_guard<std::mutex> lock(mutex);
        granted = ok;
        answered = true;
        signal.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        signal.wait(lock, [&] { return answered; });
    }
    if (!granted)
        return std::nullopt;
    std::vector<ABRecord> people = ABAddressBookCopyArrayOfAllPeople(book);
    const unsigned long ordering = ABPersonGetSortOrdering();
    std::stable_sort(people.begin(), people.end(), [&](const ABRecord& a, const ABRecord& b) {
        return ABPersonComparePeopleByName(a, b, ordering) == NSOrderedAscending;
    });
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    for (const ABRecord& person : people)
    {
        if (type == kABBookTypePhoneNumber)
        {
            for (const auto& [label, value] : person.phones)
            {
                const bool wanted = label == kABPersonPhoneMobileLabel || label == kABPersonPhoneIPhoneLabel ||
                                    label == kABHomeLabel || label == kABWorkLabel || label == kABPersonPhoneMainLabel;
                if (!wanted)
                    continue;
                std::optional<std::string> number = validationPhonenumber(value);
                if (number && seen.insert(*number).second)
                    result.push_back(*number);
            }
        }
        else if (type == kABBookTypeEmail)
        {
            for (const auto& entry : person.emails)
                if (isValidEmailAddress(entry.second))
                    result.push_back(entry.second);
        }
    }
    return result;
}

std::optional<std::string> SmeldAddressBookManager::_getAddressBookCacheFilePath(int64_t type)
{
    if (type != kABBookTypePhoneNumber && type != kABBookTypeEmail)
        return std::nullopt;
    std::shared_ptr<Smeld> smeld = Smeld::sharedInstance();
    if (smeld == nullptr || smeld->localUser() == nullptr)
        return std::nullopt;
    const std::string& uid = smeld->localUser()->uid();
    // The uid comes from a page: one that could name another folder gets no cache file.
    if (uid.empty() || uid.find_first_of("/\\") != std::string::npos || uid.find("..") != std::string::npos ||
        uid.find('\0') != std::string::npos)
        return std::nullopt;
    const std::vector<std::string> caches =
        NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, true);
    if (caches.empty())
        return std::nullopt;
    const char* prefix = type == kABBookTypePhoneNumber ? kABPhonenumberPrefix : kABEmailaddressPrefix;
    return caches.front() + "/" + prefix + uid + "." + kABCacheFileExtensionType;
}

std::optional<std::vector<std::string>> SmeldAddressBookManager::_loadFile(int64_t type)
{
    const std::optional<std::string> path = _getAddressBookCacheFilePath(type);
    if (!path)
        return std::nullopt;
    const std::optional<std::string> text = uikit::ReadWholeFile(*path);
    if (!text)
        return std::nullopt;
    std::vector<std::string> entries;
    size_t start = 0;
    while (true)
    {
        const size_t comma = text->find(',', start);
        entries.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return entries;
}

void SmeldAddressBookManager::_saveFile(const std::string& text, int64_t type)
{
    const std::optional<std::string> path = _getAddressBookCacheFilePath(type);
    if (!path)
        return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ignored);
    uikit::WriteFileAtomically(*path, text);
}

SmeldAddressBookManager::Answer SmeldAddressBookManager::answerFor(const std::vector<std::string>& entries,
                                                                   const std::vector<std::string>& cache,
                                                                   int64_t option)
{
    // One pass over each list, the cache looked up through views of its own texts, so a large
    // book against a large cache costs per entry what a small one does.
    std::unordered_set<std::string_view> cached;
    cached.reserve(cache.size() * 2);
    for (const std::string& c : cache)
        cached.insert(c);
    std::vector<const std::string*> fresh;
    fresh.reserve(entries.size());
    for (const std::string& e : entries)
        if (cached.count(e) == 0)
            fresh.push_back(&e);
    Answer answer;
    if (option != 0)
        answer.text = updatedataExpression(entries).value_or(std::string());
    else if (!fresh.empty())
        answer.text =
            ArrayLiteral(fresh.begin(), fresh.end(), [](const std::string* e) -> const std::string& { return *e; });
    // The cache grows by the new entries only.
    size_t size = 0;
    for (const std::string& c : cache)
        size += c.size() + 1;
    for (const std::string* e : fresh)
        size += e->size() + 1;
    answer.cacheText.reserve(size);
    for (const std::string& c : cache)
    {
        if (!answer.cacheText.empty())
            answer.cacheText += ',';
        answer.cacheText += c;
    }
    for (const std::string* e : fresh)
    {
        if (!answer.cacheText.empty())
            answer.cacheText += ',';
        answer.cacheText += *e;
    }
    return answer;
}

void SmeldAddressBookManager::getAddressBook(int64_t type, int64_t option, const Callback& completion)
{
    const std::optional<std::vector<std::string>> entries = _getAddressBookData(type);
    if (!entries || entries->empty())
    {
        if (completion)
            completion(true, "");
        return;
    }
    const std::vector<std::string> cache = _loadFile(type).value_or(std::vector<std::string>());
    const Answer answer = answerFor(*entries, cache, option);
    if (completion)
        completion(true, answer.text);
    _saveFile(answer.cacheText, type);
}
