#pragma once
// The platform's cookies: the set that identifies the app, the device and the member to the
// platform's API and web hosts, installed in the shared cookie store for the platform's cookie
// origin, and the authentication cookie carried from one launch to the next.
//
// The authentication cookie's name is the setting "SmeldAuthCookieName" of the app's information
// dictionary. Its saved value is a credential: it lives in the keychain (generic password,
// account "__dovra2_auth__"), never in the user defaults; a value an earlier version left in the
// user defaults under that key is moved into the keychain on first read. Nothing here logs a
// cookie value.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "stand-ins/uikit/Foundation.h" // NSDictionary

class NSHTTPCookie;

inline constexpr const char* kCookieNativeVersion = "native_version";
inline constexpr const char* kCookieAppId = "appid";
inline constexpr const char* kCookieGameIndex = "gameindex";
inline constexpr const char* kCookieDevice = "device";
inline constexpr const char* kCookiePlatform = "platform";
inline constexpr const char* kCookieOSVersion = "osversion";
inline constexpr const char* kCookieMacAddress = "dovra_ck1";
inline constexpr const char* kCookieVendorId = "vendor_id";
inline constexpr const char* kCookieAdvertisingId = "advertising_id";
inline constexpr const char* kCookieDid = "did";
inline constexpr const char* kSmeldAuthCookieStroageName = "__dovra2_auth__";

class SmeldCookie
{
public:
    // The device-id query: answers (id, code, text) once, on any thread.
    using DeviceIdAnswer = std::function<void(const std::string& did, long long code, const std::string& text)>;
    using DeviceIdQuery = std::function<void(DeviceIdAnswer answer)>;

    // The authentication cookie's name ("" when the setting is absent: no such cookie is kept).
    static std::string authCookieName();

    // The cookie set, built anew; blocks until the active-user module answered the device id.
    static std::map<std::string, std::string> cookieData();
    static void setSmeldCookieWithURLString(const std::string& url);
    static void setSmeldCookie();
    static std::shared_ptr<NSHTTPCookie> createCookie(const std::string& url, const std::string& name,
                                                      const std::string& value);
    // Sets the cookie, or deletes it when the value is empty.
    static void updateCookie(const std::string& url, const std::string& name, const std::string& value);
    static void saveAuthCookieWithURL(const std::string& url);
    static std::shared_ptr<NSHTTPCookie> savedAuthCookieWithURL(const std::string& url);
    static void removeAuthCookie();
    // The saved authentication value {name: value}, when one is saved.
    static std::optional<NSDictionary> savedAuthValue();

    // Tests: another source of the device id (empty: the active-user module's).
    static void setDeviceIdQueryForTesting(DeviceIdQuery query);
};
