#pragma once
// The maker's common request fields: every maker module stamps its server requests with the same
// device, application and locale values, and maps the device's language to a platform language
// code. Class-level operations only; they run on any thread (the stored application id and the
// language table are guarded).
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class QelCommonData
{
public:
    static bool setAppID(const std::string& appID);
    static std::string getAppID();
    // A new object of ten text values: "market", "appid", "appversion", "device", "osversion",
    // "country", "language", "mac", "mcc", "mnc".
    static nlohmann::json getQelCommonDictionary();
    // The caller's entries, then every common entry (a common value replaces the caller's).
    static nlohmann::json appendQelCommonDictionary(const nlohmann::json& dictionary);

    static std::string getCurrentLanguage();
    static std::string getPlatformLanguageCode();
    // Nothing: the first preferred language.
    static std::string getPlatformLanguageCode(const std::optional<std::string>& language);
    static const nlohmann::json& getLanguageTable();
    static std::optional<std::string> getDefaultLanguageCode(const std::string& language);

    // "XX:XX:XX:XX:XX:XX" of "en0", or "".
    static std::string getMacAddress();
    static std::string getMobileCountryCode();
    static std::string getMobileNetworkCode();
    static std::string getCommonModuleVersion() { return "1.2.6"; }

    // An image of the main bundle read uncached ("name.ext", no extension: png), "@2x" on a
    // scale-2 screen; null when the file is missing.
    static std::shared_ptr<class UIImage> imageFromDiskNamed(const std::string& name);
    // The same from a bundle folder, with "@2x_ipad" / "_ipad" on a pad and "@2x~iphone" on a
    // scale-2 phone.
    static std::shared_ptr<class UIImage> imageFromDiskNamed(const std::string& name, const std::string& bundlePath);

    // Forgets the stored application id (tests).
    static void resetForTesting();
};

namespace qel
{
// A whole number of a server's or a stored document's JSON: an integer as it stands, a fraction
// cut toward zero, a text by its leading digits; `fallback` for anything else, and for a number
// that no long long holds (past its range, not finite), which a plain conversion would leave
// undefined.
long long WholeNumber(const nlohmann::json& value, long long fallback = 0);
} // namespace qel
