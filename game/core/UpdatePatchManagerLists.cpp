// The app-info file and the patch list: addresses, XML reading, the entry choice and the merge.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Runtime/Utilities/LogAssert.h"
#include "game/core/UpdatePatchManager.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatSingle

namespace game
{
namespace
{
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

std::string Base()
{
    return Text(UpdatePatchManager::get_UpdateURL());
}
} // namespace

bool UpdatePatchManager::TryPatchVersion(brask::String* text, float& value)
{
    const std::string s = Text(text);
    if (s.empty())
        return false;
    char* end = nullptr;
    value = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

std::string UpdatePatchManager::UpdateInfoURL(bool forcedServer)
{
    return Base() + (forcedServer ? c_ReviewUpdateInfoPath : c_UpdateInfoPath);
}

std::string UpdatePatchManager::OBBFileURL()
{
    return Base() + "/iOS/Live/main.{0}.{1}.obb";
}

std::string UpdatePatchManager::ZipFileURL(int32_t n)
{
    return Base() + "/iOS/ZipFiles/NewZipFiles_" + std::to_string(n) + ".zip";
}

std::string UpdatePatchManager::ChangedBundleURL(float version, const std::string& path, const std::string& fileName)
{
    return Base() + "/iOS/Live/ver" + FormatSingle(version) + "/" + path + "/" + fileName + ".scab";
}

std::string UpdatePatchManager::NoCacheURL(const std::string& address, System::DateTime now)
{
    return address + "?nocache=" + std::to_string(now.get_Ticks() / System::DateTime::kTicksPerSecond);
}

RowList* UpdatePatchManager::ParseRecords(const RowClass& rowClass, const std::string& xml,
                                          const std::function<void()>& onFail)
{
    try
    {
        return ReadXmlRows(rowClass, xml);
    }
    catch (const brask::ScriptException& e)
    {
        auto* ex = static_cast<System::Exception*>(e.Exception());
        const std::string reason = ex != nullptr ? Text(ex->get_Message()) : std::string(e.what());
        ErrorString(("The " + std::string(rowClass.name) + " list could not be read: " + reason).c_str());
    }
    if (onFail)
        onFail();
    return nullptr;
}

bool UpdatePatchManager::TryVersionNumber(brask::String* appVersion, int64_t& number)
{
    std::string digits;
    for (char c : Text(appVersion))
        if (c != '.')
            digits += c;
    // A whole decimal number of at most 18 digits (so it cannot overflow), sign allowed.
    size_t i = (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    if (i == digits.size() || digits.size() - i > 18)
        return false;
    for (size_t k = i; k < digits.size(); ++k)
        if (digits[k] < '0' || digits[k] > '9')
            return false;
    number = std::strtoll(digits.c_str(), nullptr, 10);
    return true;
}

AppInfoFile* UpdatePatchManager::ChooseAppInfo(AppInfoList* list, int64_t installedNumber)
{
    AppInfoFile* held = nullptr;
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
    {
        AppInfoFile* entry = list->get_Item(i).Get();
        int64_t number = 0;
        if (TryVersionNumber(entry->get_AppVersion(), number) && number == installedNumber)
            return entry;
        if (held == nullptr || OrdersBefore(held->get_AppVersion(), entry->get_AppVersion()))
            held = entry;
    }
    return held;
}

int32_t UpdatePatchManager::ForcedServer(AppInfoFile* entry)
{
    return entry->get_SpecServerOnly() == 1 ? entry->get_SpecServer() : -1;
}

float UpdatePatchManager::EffectiveZipFileVersion(AppInfoFile* entry)
{
    return entry->get_ZipFileVersion() > c_MinZipFileVersion ? entry->get_ZipFileVersion() : c_MinZipFileVersion;
}

int32_t UpdatePatchManager::EffectiveZipFileCount(AppInfoFile* entry)
{
    return entry->get_ZipFileCount() > c_MinZipFileCount ? entry->get_ZipFileCount() : c_MinZipFileCount;
}

System::DateTime UpdatePatchManager::ParseMaintenanceEndTime(brask::String* text)
{
    const System::DateTime none = System::DateTime::FromTicks(0);
    const std::string s = Text(text);
    // Exactly "yyyy-MM-dd HH:mm:ss +hh:mm": 26 characters, every field in its place.
    static constexpr const char* kShape = "dddd-dd-dd dd:dd:dd sdd:dd";
    if (s.size() != std::char_traits<char>::length(kShape))
        return none;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char want = kShape[i];
        const char c = s[i];
        const bool ok = want == 'd' ? (c >= '0' && c <= '9') : want == 's' ? (c == '+' || c == '-') : c == want;
        if (!ok)
            return none;
    }
    const auto field = [&](size_t at, size_t n) { return std::atoi(s.substr(at, n).c_str()); };
    const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    const int offHours = field(21, 2), offMinutes = field(24, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        offHours > 14 || offMinutes > 59)
        return none;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    const std::tm given = utc;
    // timegm normalises days past the month's end; such a date does not parse.
    const time_t asUtc = timegm(&utc);
    if (utc.tm_mday != given.tm_mday || utc.tm_mon != given.tm_mon)
        return none;
    const long offset = (s[20] == '-' ? -1 : 1) * (offHours * 3600L + offMinutes * 60L);
    const time_t instant = asUtc - offset;
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr)
        return none;
    const time_t localAsUtc = timegm(&local);
    return System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks +
                                       static_cast<int64_t>(localAsUtc) * System::DateTime::kTicksPerSecond);
}

bool UpdatePatchManager::OrdersBefore(brask::String* a, brask::String* b)
{
    if (a == nullptr)
        return b != nullptr;
    if (b == nullptr)
        return false;
    // UTF-8 bytes order as the code points do; version texts are digits and points.
    return a->ToUTF8() < b->ToUTF8();
}

UpdatePatchManager::PatchList* UpdatePatchManager::MergePatchFiles(PatchList* list, brask::String* appVersion)
{
    PatchList* merged = PatchList::New();
    std::vector<std::string> keys;
    const auto isEmpty = [](brask::String* s) { return s == nullptr || s->Length() == 0; };
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
    {
        PatchFile* entry = list->get_Item(i).Get();
        const std::string key = Text(entry->get_Path()) + "/" + Text(entry->get_FileName());
        brask::String* bundle = entry->get_BundleVersion();
        const bool applies = isEmpty(bundle) || !OrdersBefore(appVersion, bundle);
        size_t held = 0;
        while (held < keys.size() && keys[held] != key)
            ++held;
        if (held == keys.size())
        {
            if (applies)
            {
                keys.push_back(key);
                merged->Add(entry);
            }
            continue;
        }
        PatchFile* current = merged->get_Item(static_cast<int32_t>(held)).Get();
        brask::String* currentBundle = current->get_BundleVersion();
        if (!isEmpty(bundle) && applies && (isEmpty(currentBundle) || !OrdersBefore(bundle, currentBundle)))
            merged->set_Item(static_cast<int32_t>(held), entry);
    }
    return merged;
}

UpdatePatchManager::PatchList* UpdatePatchManager::SelectNewUpdates(PatchList* merged, float localVersion)
{
    PatchList* changed = PatchList::New();
    std::vector<std::pair<std::string, float>> names;
    for (int32_t i = 0; merged != nullptr && i < merged->get_Count(); ++i)
    {
        PatchFile* entry = merged->get_Item(i).Get();
        float version = 0.0f;
        if (!TryPatchVersion(entry->get_Version(), version))
        {
            ErrorString(("The patch entry " + Text(entry->get_Path()) + "/" + Text(entry->get_FileName()) +
                         " has the version '" + Text(entry->get_Version()) + "', which is no number; it is skipped")
                            .c_str());
            continue;
        }
        if (!(version > localVersion))
            continue;
        const std::string name = Text(entry->get_FileName());
        size_t at = 0;
        while (at < names.size() && names[at].first != name)
            ++at;
        if (at == names.size())
        {
            names.emplace_back(name, version);
            changed->Add(entry);
            continue;
        }
        // One local file per name: the higher version is the one to fetch.
        PatchFile* other = changed->get_Item(static_cast<int32_t>(at)).Get();
        PatchFile* kept = version > names[at].second ? entry : other;
        PatchFile* dropped = kept == entry ? other : entry;
        WarningString(("Two changed patch entries store the file " + name + "; " + Text(kept->get_Path()) +
                       " version " + Text(kept->get_Version()) + " is kept, " + Text(dropped->get_Path()) +
                       " version " + Text(dropped->get_Version()) + " is left out")
                          .c_str());
        if (kept == entry)
        {
            names[at].second = version;
            changed->set_Item(static_cast<int32_t>(at), entry);
        }
    }
    return changed;
}
std::string UpdatePatchManager::CleanZipEntryName(const std::string& entryName)
{
    std::string name = entryName;
    for (size_t at; (at = name.find(".scab")) != std::string::npos;)
        name.erase(at, 5);
    name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
    return name;
}

} // namespace game
