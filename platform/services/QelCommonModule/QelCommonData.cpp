/*
 * Gathers the app, device, locale and carrier values into one JSON object that callers can merge
 * into their own. It also maps language tags to the platform's codes, loads images by device and
 * scale, and reads whole numbers from loosely typed JSON. The app id is shared state guarded by a
 * mutex: it is set explicitly or filled from the bundle identifier when the dictionary is first
 * built. Lookups that find nothing mostly give empty text, and an unknown language gives "en".
 */
#include "platform/services/QelCommonModule/QelCommonData.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
// Keys are matched exactly, so callers must build them in this form: lower-case language, "-"
// before a script, "_" before an upper-case region. "zh" alone maps to the marker that asks for
// script or region.
const char kLanguageTable[] =
    R"({"ko":"ko","en":"en","ja":"ja","zh-hans":"zh-hans","zh-hant":"zh-hant","ru":"ru","de":"de","fr":"fr",)"
    R"("es":"es","id":"id","th":"th","ms":"ms","vi":"vi","it":"it","zh":"needmoreinfo","pt":"pt",)"
    R"("zh_HK":"zh-hant","zh_TW":"zh-hant","zh_MO":"zh-hant","zh_CN":"zh-hans","zh_SG":"zh-hans","tr":"tr"})";
const char kDefaultLanguageTable[] = R"({"zh":"zh-hant"})";
const char kNeedMoreInfo[] = "needmoreinfo";

struct CommonState
{
    std::mutex mutex;
    std::string appID;
    nlohmann::json languageTable;
};
// Created on first use, which C++ makes thread-safe, so it does not depend on the initialization
// order of other globals.
CommonState& State()
{
    static CommonState state;
    return state;
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: passing a negative char to tolower is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string InfoText(const char* key)
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle(); // the value lives in it
    const std::any* value = bundle->objectForInfoDictionaryKey(key);
    return value != nullptr ? AnyStringValue(*value) : std::string();
}

// Asks for the size first, then for the text. strnlen cuts the terminating zero, which would
// otherwise become part of the string.
std::string HardwareModel()
{
    size_t size = 0;
    if (sysctlbyname("hw.machine", nullptr, &size, nullptr, 0) != 0 || size == 0)
        return {};
    std::vector<char> bytes(size);
    if (sysctlbyname("hw.machine", bytes.data(), &size, nullptr, 0) != 0)
        return {};
    return std::string(bytes.data(), strnlen(bytes.data(), size));
}

// A missing key and a value that is not a string both give no result.
std::optional<std::string> Lookup(const nlohmann::json& table, const std::string& key)
{
    auto it = table.find(key);
    if (it == table.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

std::string CarrierCode(const char* key)
{
    const auto& carrier = uikit::GetDeviceProfile().carrier;
    auto it = carrier.find(key);
    return it != carrier.end() ? it->second : std::string();
}
} // namespace

// Setting an empty id brings back the bundle identifier the next time the dictionary is built.
bool QelCommonData::setAppID(const std::string& appID)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().appID = appID;
    return true;
}

// Goes through the whole dictionary so that an unset id gets its fallback, at the cost of
// gathering the other fields too.
std::string QelCommonData::getAppID()
{
    return getQelCommonDictionary()["appid"].get<std::string>();
}

void QelCommonData::resetForTesting()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().appID.clear();
}

nlohmann::json QelCommonData::getQelCommonDictionary()
{
    // The id is copied out so the lock is not held during the device and network lookups below.
    std::string appID;
    {
        // No "AppInfo" class exists in this app, so the bundle identifier stands in for an unset id.
        std::lock_guard<std::mutex> lock(State().mutex);
        if (State().appID.empty())
            State().appID = InfoText("CFBundleIdentifier");
        appID = State().appID;
    }
    const uikit::DeviceProfile& device = uikit::GetDeviceProfile();
    nlohmann::json common = nlohmann::json::object();
    common["market"] = "apple";
    common["appid"] = appID;
    common["appversion"] = InfoText("CFBundleVersion");
    common["device"] = HardwareModel();
    common["osversion"] = device.systemVersion;
    // A locale without a country sends the empty text.
    common["country"] = device.country;
    common["language"] = getPlatformLanguageCode();
    common["mac"] = getMacAddress();
    common["mcc"] = getMobileCountryCode();
    common["mnc"] = getMobileNetworkCode();
    return common;
}

// Common fields win over the caller's: a "country" passed in is replaced, while unrelated keys
// stay. Input that is not an object counts as empty.
nlohmann::json QelCommonData::appendQelCommonDictionary(const nlohmann::json& dictionary)
{
    nlohmann::json merged = dictionary.is_object() ? dictionary : nlohmann::json::object();
    const nlohmann::json common = getQelCommonDictionary();
    for (auto it = common.begin(); it != common.end(); ++it)
        merged[it.key()] = it.value();
    return merged;
}

std::string QelCommonData::getCurrentLanguage()
{
    return getPlatformLanguageCode();
}

std::string QelCommonData::getPlatformLanguageCode()
{
    return getPlatformLanguageCode(std::nullopt);
}

const nlohmann::json& QelCommonData::getLanguageTable()
{
    // Never destroyed: the background queues of the active-user reports can still read it while
    // the process exits.
    static const nlohmann::json* const table = [] {
        // With exceptions off, a failed parse gives a discarded value, which is not an object; the
        // table is then empty.
        nlohmann::json parsed = nlohmann::json::parse(kLanguageTable, nullptr, false);
        return new nlohmann::json(parsed.is_object() ? std::move(parsed) : nlohmann::json::object());
    }();
    return *table;
}

std::optional<std::string> QelCommonData::getDefaultLanguageCode(const std::string& language)
{
    const nlohmann::json table = nlohmann::json::parse(kDefaultLanguageTable, nullptr, false);
    return table.is_object() ? Lookup(table, language) : std::nullopt;
}

// Resolves a tag, or the first preferred language when none is given. "ko-KR" gives "ko" from the
// base alone. "zh-Hans-CN" needs more: script "hans" forms "zh-hans", which is found. "zh-TW" has
// no script, so "zh_TW" gives "zh-hant". Plain "zh" reaches the default table, also "zh-hant". A
// base missing from the table gives "en".
std::string QelCommonData::getPlatformLanguageCode(const std::optional<std::string>& language)
{
    std::string text;
    if (language)
        text = *language;
    else
    {
        const std::vector<std::string> preferred =
            NSUserDefaults::standardUserDefaults().stringArrayForKey("AppleLanguages");
        if (!preferred.empty())
            text = preferred.front();
    }
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text)
    {
        if (c == '-' || c == '_')
        {
            parts.push_back(part);
            part.clear();
        }
        else
            part += c;
    }
    // The last piece is always added, so parts[0] exists even for empty text, which then ends as
    // "en".
    parts.push_back(part);

    std::string base = Lower(parts[0]), region, script;
    if (parts.size() >= 2)
    {
        const auto& countries = NSLocaleISOCountryCodes();
        // The second part may be a region or a script: only a known country code counts as a
        // region, and anything else is taken as a script with the region, if any, last.
        if (std::find(countries.begin(), countries.end(), parts[1]) != countries.end())
            region = Upper(parts[1]);
        else
        {
            script = Lower(parts[1]);
            if (parts.size() >= 3)
                region = Upper(parts.back());
        }
    }

    const nlohmann::json& table = getLanguageTable();
    const std::optional<std::string> entry = Lookup(table, base);
    if (!entry)
        return "en";
    // Most languages end here; script and region matter only for entries holding the marker.
    if (*entry != kNeedMoreInfo)
        return *entry;
    if (!script.empty())
    {
        base = Lower(base + "-" + script);
        if (auto combined = Lookup(table, base))
            return *combined;
    }
    if (!region.empty())
    {
        if (auto regional = Lookup(table, base + "_" + region))
            return *regional;
    }
    return getDefaultLanguageCode(base).value_or("en");
}

// Each byte is two upper-case digits, so 0, 10, 255 start "00:0A:FF". Without an address for en0
// the result is empty.
std::string QelCommonData::getMacAddress()
{
    unsigned char address[6];
    if (!InterfaceLinkLayerAddress("en0", address))
        return "";
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1], address[2],
                  address[3], address[4], address[5]);
    return buffer;
}

std::string QelCommonData::getMobileCountryCode()
{
    return CarrierCode("mcc");
}

std::string QelCommonData::getMobileNetworkCode()
{
    return CarrierCode("mnc");
}

namespace
{
// Splits at the first dot: "a.b.png" gives "a" and "b.png". A name without a dot is taken as a
// png.
void SplitImageName(const std::string& file, std::string& name, std::string& extension)
{
    const size_t dot = file.find('.');
    name = dot == std::string::npos ? file : file.substr(0, dot);
    extension = dot == std::string::npos ? "png" : file.substr(dot + 1);
}
std::shared_ptr<UIImage> ImageAt(const std::string& path)
{
    return path.empty() ? nullptr : UIImage::imageWithContentsOfFile(path);
}
} // namespace

std::shared_ptr<UIImage> QelCommonData::imageFromDiskNamed(const std::string& file)
{
    std::string name, extension;
    SplitImageName(file, name, extension);
    if (UIScreen::mainScreen()->scale() == 2.0)
        name += "@2x";
    return ImageAt(NSBundle::mainBundle()->pathForResource(name, extension));
}

// For "icon" a phone at scale 2 asks for "icon@2x~iphone" and at other scales for "icon"; other
// devices ask for "icon@2x_ipad" or "icon_ipad". A bundle that cannot be opened gives null.
std::shared_ptr<UIImage> QelCommonData::imageFromDiskNamed(const std::string& file, const std::string& bundlePath)
{
    std::string name, extension;
    SplitImageName(file, name, extension);
    const bool retina = UIScreen::mainScreen()->scale() == 2.0;
    if (UIDevice::currentDevice()->userInterfaceIdiom() != UIUserInterfaceIdiomPhone)
        name += retina ? "@2x_ipad" : "_ipad";
    else if (retina)
        name += "@2x~iphone";
    auto bundle = NSBundle::bundleWithPath(bundlePath);
    return bundle ? ImageAt(bundle->pathForResource(name, extension)) : nullptr;
}

long long qel::WholeNumber(const nlohmann::json& value, long long fallback)
{
    if (value.is_number_integer())
    {
        // is_number_integer also holds for unsigned values, and one above LLONG_MAX would turn
        // negative when read as signed.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return fallback;
        return value.get<long long>();
    }
    if (value.is_number_float())
    {
        const double number = value.get<double>();
        // 2^63 exactly, as a double: the first value past the range.
        constexpr double kLimit = 9223372036854775808.0;
        // The range is checked before the cast because converting a double that does not fit is
        // undefined. Fractions are cut toward zero: -2.7 gives -2.
        return std::isfinite(number) && number > -kLimit && number < kLimit ? static_cast<long long>(number) : fallback;
    }
    // strtoll reads leading digits and ignores the rest: "42abc" gives 42, text without digits
    // gives 0 rather than the fallback, and values out of range stop at the limits.
    if (value.is_string())
        return std::strtoll(value.get<std::string>().c_str(), nullptr, 10);
    return fallback;
}
