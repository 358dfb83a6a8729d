/*
 * Answers the exported calls about network, language, bundle and purchases, and passes local
 * pushes, log lines and the game view on to platform services. Results cross the C boundary as
 * plain integers, booleans or heap strings, with null text arguments replaced by empty ones. The
 * language call takes the first entry of the user's language list and lets the tag parser turn it
 * into an index from 0 to 6. The one state kept between calls is the reachability object.
 */
#include "Classes/KestoExports.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Classes/KestoAppController.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelPush.h"
#include "stand-ins/uikit/StoreKit.h"
#include "stand-ins/uikit/SystemConfiguration.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
// The scheme the companion app registers.
const char* const kCompanionAppURL = "VelmoraSub://";

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Split at every '-' and '_', keeping empty parts (as the platform's component split does).
std::vector<std::string> SplitLanguage(const std::string& text)
{
    // Starting with one empty part means parts[0] exists even for empty text; "zh-Hans-CN" gives
    // "zh", "Hans" and "CN".
    std::vector<std::string> parts(1);
    for (char c : text)
    {
        if (c == '-' || c == '_')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool IsCountryCode(const std::string& text)
{
    const std::vector<std::string>& codes = NSLocaleISOCountryCodes();
    return std::find(codes.begin(), codes.end(), text) != codes.end();
}
} // namespace

int PreferredLocalizeIndex(const std::string& text)
{
    const std::vector<std::string> parts = SplitLanguage(text);
    const std::string language = Lower(parts[0]);
    std::string script, region;
    if (parts.size() >= 2)
    {
        // The second part may be a region or a script: "zh-TW" sets only the region, while
        // "zh-Hans-CN" sets the script to "hans" and takes the region from the last part.
        if (IsCountryCode(parts[1]))
            region = Upper(parts[1]);
        else
        {
            script = Lower(parts[1]);
            if (parts.size() >= 3)
                region = Upper(parts.back());
        }
    }
    if (language == "ko")
        return 0;
    if (language == "en")
        return 1;
    if (language == "fr")
        return 2;
    if (language == "de")
        return 3;
    if (language == "ja")
        return 4;
    // Either sign is enough for 5, so "zh-Hans-HK" and "zh-CN" both give it; "zh-TW" and a bare
    // "zh" give 6.
    if (language == "zh")
        return script == "hans" || region == "CN" || region == "SG" ? 5 : 6;
    // Other languages, and empty text, share the index of "en".
    return 1;
}

extern "C"
{
    int Call_IsWifiConnect()
    {
        // The patch screen asks every second: one reachability object serves every question (its
        // status is read afresh each time), rather than a new object per question.
        static const std::shared_ptr<Reachability> reachability = [] {
            std::shared_ptr<Reachability> made = Reachability::reachabilityForInternetConnection();
            made->startNotifier();
            return made;
        }();
        switch (reachability->currentReachabilityStatus())
        {
            case ReachableViaWiFi: return 2;
            case ReachableViaWWAN: return 1;
            default: return 0;
        }
    }

    int Call_PreferredLocalize()
    {
        const std::vector<std::string> languages =
            NSUserDefaults::standardUserDefaults().stringArrayForKey("AppleLanguages");
        // An empty list becomes an empty tag, which ends at index 1.
        return PreferredLocalizeIndex(languages.empty() ? std::string() : languages.front());
    }

    void Call_RegistLocalPush(int id, const char*, const char* message, int delaySeconds)
    {
        Qel_pushRegisterLocalpush(id, "", message != nullptr ? message : "", "", "", "", "", "", delaySeconds);
    }

    void Call_UnRegistLocalPush(int id)
    {
        Qel_pushUnRegisterLocalpush(id);
    }

    char* Call_GetBundleVersion()
    {
        const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
        const std::any* version = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
        if (version == nullptr || !version->has_value())
            return nullptr;
        // The string is a temporary that dies with this statement, so the caller receives a heap
        // copy and must free it.
        return cStringCopy(AnyStringValue(*version).c_str());
    }

    bool Call_IsAppInstalled()
    {
        return UIApplication::sharedApplication()->canOpenURL(kCompanionAppURL);
    }

    int Call_IsInAppRestricted()
    {
        return SKPaymentQueue::canMakePayments() ? 0 : 1;
    }

    void Call_Log(const char* text)
    {
        // The text goes in as an argument, so percent signs in it are printed literally.
        NSLog("Call_Log: %s\n", text != nullptr ? text : "");
    }

    void Qel_SetModuleView()
    {
        Qel_UserAgreeSetView(KestoGetGLView());
    }

    char* cStringCopy(const char* text)
    {
        if (text == nullptr)
            return nullptr;
        // The extra byte holds the terminator: "1.2" needs 4 bytes. The copy comes from malloc, so
        // it must be released with free, not delete.
        const size_t size = std::strlen(text) + 1;
        char* copy = static_cast<char*>(std::malloc(size));
        if (copy != nullptr)
            std::memcpy(copy, text, size);
        return copy;
    }
}
