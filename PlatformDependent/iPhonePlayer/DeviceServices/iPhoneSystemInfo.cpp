/*
 * Answers questions about the device, asking the platform when an answer is first needed and
 * keeping many of the answers in one record, gCache. The systeminfo and iphone functions are
 * largely thin wrappers over the Kesto functions, which fill that record. Answers build on each
 * other: the model text gives the generation, and the generation gives the screen density. The
 * identity and the version flags therefore have to be set before the first question that depends
 * on them, because a kept answer changes only after ResetDeviceInfoCaches.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "Runtime/Utilities/Word.h" // BytesToHexString
#include "stand-ins/uikit/CommonCrypto.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

bool ios50orNewer = true;
bool ios60orNewer = false, ios70orNewer = false, ios80orNewer = false, ios81orNewer = false, ios82orNewer = false;

namespace
{
DeviceIdentity gIdentity;

// A Known flag marks texts that may validly be empty, while the numbers use a value outside their
// normal range for "not asked yet". A Present flag tells a missing identifier, returned as null,
// from an empty one.
struct Caches
{
    std::string model;
    bool modelKnown = false;
    int generation = 0; // 0: not known yet
    float dpi = -1.0f;  // below 0: not known yet
    std::string systemName, systemVersion;
    bool systemKnown = false;
    std::string vendor;
    bool vendorKnown = false;
    bool vendorPresent = false;
    std::string unique;
    bool uniqueKnown = false;
    bool uniquePresent = false;
    std::string advertising; // the last advertising identifier handed out
    bool advertisingPresent = false;
    bool trackingEnabled = false;
    int language = -1;
    int physicalMemoryMB = 0; // 0: not known yet
    int vibrations = 0;
} gCache;

bool BeginsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can only match at the start, so the rest of the text is
    // never scanned.
    return text.rfind(prefix, 0) == 0;
}
// The decimal number after the comma ("iPad4,7" -> 7), as atoi reads it.
int NumberAfterComma(const std::string& text)
{
    const size_t comma = text.find(',');
    // The callers below have already matched a prefix ending in a comma, so they get 0 only when
    // no number follows it or the number is 0.
    return comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1);
}

struct LanguageCode
{
    const char* code;
    int id;
};
// The device's two-letter codes in lookup order (44 entries; "hr" and "sr" share SerboCroatian).
const LanguageCode gLanguageMap[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
const int gLanguageMapCount = sizeof(gLanguageMap) / sizeof(gLanguageMap[0]);
static_assert(sizeof(gLanguageMap) / sizeof(gLanguageMap[0]) == 44, "the device's language table has 44 codes");
// One past the highest id in the table, so it cannot be taken for a listed language.
const int kLanguageUnknown = 40;

// The identifier systems before iOS 7 derive from the Wi-Fi hardware address: the MD5 of its
// "%02X:%02X:%02X:%02X:%02X:%02X" text (17 characters) as 32 lower-case hex digits; empty when
// the device has no "en0".
std::string HardwareAddressDigest()
{
    unsigned char address[6];
    if (!InterfaceLinkLayerAddress("en0", address))
        return std::string();
    char text[18];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1], address[2], address[3],
                  address[4], address[5]);
    unsigned char digest[CC_MD5_DIGEST_LENGTH];
    // Six pairs of digits and five colons make 17 characters. The terminating zero is left out of
    // the hash; including it would change every identifier made here.
    CC_MD5(text, sizeof(text) - 1, digest);
    return BytesToHexString(digest, sizeof(digest));
}

void EnsureSystemTexts()
{
    if (gCache.systemKnown)
        return;
    UIDevice* device = UIDevice::currentDevice();
    gCache.systemName = device->systemName();
    gCache.systemVersion = device->systemVersion();
    gCache.systemKnown = true;
}
} // namespace

void SetDeviceIdentity(const DeviceIdentity& identity)
{
    gIdentity = identity;
}
const DeviceIdentity& GetDeviceIdentity()
{
    return gIdentity;
}
void ResetDeviceInfoCaches()
{
    // Assigning a fresh record also drops the texts behind C strings handed out earlier, so those
    // pointers must not be used afterwards. The vibration count returns to 0, while gIdentity, the
    // platform override and the launch-screen name stay.
    gCache = Caches();
}

// Tests run from the particular to the general, with the bare family names last. A model that no
// earlier test knows, such as "iPhone8,1", still gets its family's number, 10001, and only a text
// outside the three families gives 0.
int DeviceGenerationFromModel(const std::string& m)
{
    if (m == "iPhone2,1")
        return 3;
    if (BeginsWith(m, "iPhone3,"))
        return 8;
    if (BeginsWith(m, "iPhone4,"))
        return 11;
    // "iPhone5,2" gives 13 and "iPhone5,3" gives 17.
    if (BeginsWith(m, "iPhone5,"))
        return NumberAfterComma(m) < 3 ? 13 : 17;
    if (BeginsWith(m, "iPhone6,"))
        return 18;
    if (BeginsWith(m, "iPhone7,2"))
        return 21;
    if (BeginsWith(m, "iPhone7,1"))
        return 22;
    if (m == "iPod1,1")
        return 4;
    if (m == "iPod2,1")
        return 5;
    if (m == "iPod3,1")
        return 6;
    if (m == "iPod4,1")
        return 9;
    if (BeginsWith(m, "iPod5,"))
        return 14;
    if (m == "iPad1,1")
        return 7;
    // The number separates models with different screens: "iPad2,4" gives 10 (132 dpi) and
    // "iPad2,5" gives 15 (163 dpi).
    if (BeginsWith(m, "iPad2,"))
        return NumberAfterComma(m) < 5 ? 10 : 15;
    if (BeginsWith(m, "iPad3,"))
        return NumberAfterComma(m) < 4 ? 12 : 16;
    if (BeginsWith(m, "iPad4,"))
    {
        // Numbers up to 3 give 19, 4 to 6 give 20, and 7 or more give 23. Compared as a number,
        // "iPad4,10" would land in the last group, not with "iPad4,1".
        const int n = NumberAfterComma(m);
        return n < 4 ? 19 : n <= 6 ? 20 : 23;
    }
    // Numbers below 3 fall through to the family test: "iPad5,1" gives 10002.
    if (BeginsWith(m, "iPad5,") && NumberAfterComma(m) >= 3)
        return 24;
    if (BeginsWith(m, "iPhone"))
        return 10001;
    if (BeginsWith(m, "iPad"))
        return 10002;
    if (BeginsWith(m, "iPod"))
        return 10003;
    return 0;
}

// The family numbers 10001 to 10003 have densities too, so a model known only by its family still
// gets a usable value. Generation 0 ends in the default.
float DeviceDPIForGeneration(int g)
{
    switch (g)
    {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 15: return 163.0f;
        case 7:
        case 10: return 132.0f;
        case 8:
        case 9:
        case 11:
        case 13:
        case 14:
        case 17:
        case 18:
        case 20:
        case 21:
        case 23:
        case 10001:
        case 10003: return 326.0f;
        case 12:
        case 16:
        case 19:
        case 24:
        case 10002: return 264.0f;
        case 22: return 401.0f;
        default: return -1.0f;
    }
}

int SystemLanguageFromCode(const std::string& language)
{
    if (language.size() < 2)
        return kLanguageUnknown;
    // Only the first two characters count, and case matters: "en" and "en-US" both give 10, while
    // "EN" matches nothing and gives 40.
    for (int i = 0; i < gLanguageMapCount; ++i)
        if (std::strncmp(language.c_str(), gLanguageMap[i].code, 2) == 0)
            return gLanguageMap[i].id;
    return kLanguageUnknown;
}

void QueryTargetResolution(int targetResolution, int generation, int mainWidth, int mainHeight, int* width, int* height)
{
    // 0.6 and 0.8 are single-precision values widened to double, as the device computes them.
    double scale = 1.0;
    switch (targetResolution)
    {
        // The fixed sizes return at once, so neither the display size nor the generation affects
        // them.
        case 5:
            *width = 320;
            *height = 480;
            return;
        case 6:
            *width = 640;
            *height = 960;
            return;
        case 7:
            *width = 768;
            *height = 1024;
            return;
        // As floats, 0.6 and 0.8 lie slightly above their decimal values, so truncation does not
        // take a pixel off a whole product: 640 x 960 on generation 8 gives 384 x 576 here and 512
        // x 768 in the next case.
        case 3: scale = generation == 8 ? (double)0.6f : generation == 7 ? 0.5 : 0.75; break;
        case 4: scale = generation == 8 ? (double)0.8f : generation == 7 ? 0.75 : 1.0; break;
        default: break;
    }
    *width = (int)(mainWidth * scale);
    *height = (int)(mainHeight * scale);
}

const char* KestoDeviceModel()
{
    if (!gCache.modelKnown)
    {
        // The first call only asks for the length, the second fills a buffer of that size.
        size_t size = 0;
        if (sysctlbyname("hw.machine", nullptr, &size, nullptr, 0) == 0 && size > 0)
        {
            // The reported length includes the terminating zero. Going through c_str() below cuts
            // the text there, so that the exact comparisons of the generation lookup can match.
            std::string text(size, '\0');
            if (sysctlbyname("hw.machine", text.data(), &size, nullptr, 0) == 0)
                gCache.model = std::string(text.c_str());
        }
        // Set even when the system gave no model: the empty text is then kept, and the generation
        // comes out as 0.
        gCache.modelKnown = true;
    }
    return gCache.model.c_str();
}

int KestoDeviceGeneration()
{
    // An unknown generation is not kept: it is looked up again on the next call.
    if (gCache.generation == 0)
        gCache.generation = DeviceGenerationFromModel(KestoDeviceModel());
    return gCache.generation;
}

float KestoDeviceDPI()
{
    // A density of -1 looks the same as "not asked yet", so it is worked out again on each call,
    // and a generation found later still counts.
    if (gCache.dpi < 0.0f)
        gCache.dpi = DeviceDPIForGeneration(KestoDeviceGeneration());
    return gCache.dpi;
}

const char* KestoSystemName()
{
    EnsureSystemTexts();
    return gCache.systemName.c_str();
}

const char* KestoSystemVersion()
{
    EnsureSystemTexts();
    return gCache.systemVersion.c_str();
}

const char* KestoVendorIdentifier()
{
    // The identifier is copied once, so a later SetDeviceIdentity shows only after the caches are
    // reset.
    if (!gCache.vendorKnown)
    {
        gCache.vendorPresent = gIdentity.vendorIdentifier.has_value();
        gCache.vendor = gIdentity.vendorIdentifier.value_or(std::string());
        gCache.vendorKnown = true;
    }
    return gCache.vendorPresent ? gCache.vendor.c_str() : nullptr;
}

const char* KestoDeviceUniqueIdentifier()
{
    if (!gCache.uniqueKnown)
    {
        // Leaving the text empty from iOS 7 on sends new systems down the same path as an old one
        // without a readable address: both fall back to the vendor identifier below.
        gCache.unique = ios70orNewer ? std::string() : HardwareAddressDigest();
        gCache.uniquePresent = !gCache.unique.empty();
        if (!gCache.uniquePresent)
        {
            // Asking through the function also fills the vendor cache, so the two identifiers
            // agree even if the identity is replaced later.
            const char* vendor = KestoVendorIdentifier();
            gCache.uniquePresent = vendor != nullptr;
            gCache.unique = vendor != nullptr ? vendor : "";
        }
        gCache.uniqueKnown = true;
    }
    return gCache.uniquePresent ? gCache.unique.c_str() : nullptr;
}

const char* KestoAdvertisingIdentifier()
{
    // Asked anew on every call; without the service the last known text stays.
    if (gIdentity.advertisingAvailable)
    {
        // Copied into the cache so that the text outlasts the service. Null is returned only while
        // the service has not yet answered since the last reset.
        gCache.advertising = gIdentity.advertisingIdentifier;
        gCache.advertisingPresent = true;
    }
    return gCache.advertisingPresent ? gCache.advertising.c_str() : nullptr;
}

bool KestoAdvertisingTrackingEnabled()
{
    if (gIdentity.advertisingAvailable)
        gCache.trackingEnabled = gIdentity.advertisingTrackingEnabled;
    return gCache.trackingEnabled;
}

bool IsIdleTimerEnabled()
{
    // The platform's flag says "disabled", hence the negation here and in the setter.
    return !UIApplication::sharedApplication()->isIdleTimerDisabled();
}
void SetIdleTimerEnabled(bool enabled)
{
    UIApplication::sharedApplication()->setIdleTimerDisabled(!enabled);
}

const char** KestoFontDirs()
{
    // Static, because the caller receives a pointer to the array itself.
    static const char* folders[] = {"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                    "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra", nullptr};
    return folders;
}

void OpenURL(const std::string& url)
{
    UIApplication::sharedApplication()->openURL(url);
}

void Vibrate()
{
    ++gCache.vibrations;
}
int GetVibrationCount()
{
    return gCache.vibrations;
}

namespace systeminfo
{
std::string GetDeviceUniqueIdentifier()
{
    // Building a std::string from a null pointer is undefined, so a missing identifier has to be
    // turned into an empty text.
    const char* identifier = KestoDeviceUniqueIdentifier();
    return identifier != nullptr ? identifier : "";
}
std::string GetDeviceModel()
{
    return KestoDeviceModel();
}
std::string GetDeviceSystemName()
{
    return KestoSystemName();
}
std::string GetDeviceSystemVersion()
{
    return KestoSystemVersion();
}
std::string GetOperatingSystem()
{
    return GetDeviceSystemName() + " " + GetDeviceSystemVersion();
}
int GetSystemLanguage()
{
    // Only the first preferred language is looked up: with a list of "xx", "en" the answer is 40,
    // not 10. That answer is kept too, so a changed preference shows only after a reset.
    if (gCache.language < 0)
    {
        const std::vector<std::string> languages =
            NSUserDefaults::standardUserDefaults().stringArrayForKey("AppleLanguages");
        gCache.language = languages.empty() ? kLanguageUnknown : SystemLanguageFromCode(languages.front());
    }
    return gCache.language;
}
std::string GetProcessorType()
{
    struct utsname name;
    return ::uname(&name) == 0 ? std::string(name.machine) : std::string("UNKNOWN");
}
int GetPhysicalMemoryMB()
{
    if (gCache.physicalMemoryMB == 0)
    {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        // sysconf returns -1 on failure; the answer then stays 0 and the next call asks again. The
        // product is formed as long long because a 32-bit long could overflow: 1048576 pages of
        // 4096 bytes are 4294967296 bytes, or 4096 MB.
        if (pages > 0 && pageSize > 0)
            gCache.physicalMemoryMB = static_cast<int>((static_cast<long long>(pages) * pageSize) / 1048576);
    }
    return gCache.physicalMemoryMB;
}
namespace
{
// Any value from 0 up replaces the answer. It lives outside gCache, so resetting the caches does
// not undo it.
int gRuntimePlatformOverride = -1;
}
int GetRuntimePlatform()
{
    return gRuntimePlatformOverride >= 0 ? gRuntimePlatformOverride : 8;
}
void SetRuntimePlatformOverride(int platform)
{
    gRuntimePlatformOverride = platform;
}
bool IsPlatformWebPlayer(int platform)
{
    return platform == 3 || platform == 4 || platform == 5;
}
} // namespace systeminfo

std::string GetApplicationPath()
{
    return NSBundle::mainBundle()->bundlePath();
}

namespace iphone
{
int GetDeviceGeneration()
{
    return KestoDeviceGeneration();
}
int GetSystemLanguage()
{
    return systeminfo::GetSystemLanguage();
}
int GetProcessorCount()
{
    return systeminfo::GetProcessorCount();
}
const char** GetFontDirs()
{
    return KestoFontDirs();
}
bool isIOSVersionOrNewerButBefore(const std::string& from, const std::string& before)
{
    // Numeric comparison puts "10.0" after "9.3", which plain text order would reverse. The lower
    // bound is included and the upper is not: with 8.0 and 8.2, version 8.0 passes and 8.2 does
    // not.
    const std::string version = KestoSystemVersion();
    return NSStringCompareNumeric(version, from) != NSOrderedAscending &&
           NSStringCompareNumeric(version, before) == NSOrderedAscending;
}
bool SetNoBackupFlag(const std::string& path)
{
    const unsigned char one = 1;
    // Flags of 0 let the call create the attribute or replace it, so marking a file twice
    // succeeds.
    return setxattr(path.c_str(), "user.com.apple.MobileBackup", &one, 1, 0) == 0;
}
void StopOrientationNotifications()
{
    UIDevice* device = UIDevice::currentDevice();
    if (device->isGeneratingDeviceOrientationNotifications())
        device->endGeneratingDeviceOrientationNotifications();
}
std::string GetSpecialDirectory(unsigned long kind)
{
    const std::vector<std::string> paths = NSSearchPathForDirectoriesInDomains(kind, NSUserDomainMask, true);
    return paths.empty() ? std::string() : paths.front();
}

std::string GetUserDirectory()
{
    return GetSpecialDirectory(NSDocumentDirectory);
}

std::string GetCacheDirectory()
{
    return GetSpecialDirectory(NSCachesDirectory);
}

std::string GetLaunchImageAssetCatalog()
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle->objectForInfoDictionaryKey("UILaunchImageFile");
    return value != nullptr ? AnyStringValue(*value) : std::string();
}

const char* GetLaunchScreenXib()
{
    // Kept for the process: callers hold the C string.
    static std::string name;
    // Kept apart from the text, so that an empty entry returns "" and a missing one returns null.
    static bool found = false;
    static std::once_flag once;
    // Threads that arrive during the first call wait until the name is complete. It is never
    // written again, so the returned pointer stays valid, even after the caches are reset.
    std::call_once(once, [] {
        const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
        const std::any* value = bundle->objectForInfoDictionaryKey("UILaunchStoryboardName");
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // entry that is not a text counts as missing.
        found = value != nullptr && std::any_cast<std::string>(value) != nullptr;
        if (found)
            name = *std::any_cast<std::string>(value);
    });
    return found ? name.c_str() : nullptr;
}
} // namespace iphone
