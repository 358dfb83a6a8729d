#include "platform/smeld/SmeldCookie.h"

#include <condition_variable>
#include <mutex>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldURL.h"
#include "platform/smeld/SmeldUtility.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/Security.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
SmeldCookie::DeviceIdQuery& TestQuery()
{
    static SmeldCookie::DeviceIdQuery query;
    return query;
}

NSDictionary KeychainQuery()
{
    return {{kSecClass, std::string(kSecClassGenericPassword)},
            {kSecAttrAccount, std::string(kSmeldAuthCookieStroageName)}};
}

// Writes the saved value into the keychain (adding or replacing the item).
void StoreInKeychain(const NSDictionary& value)
{
    const std::optional<std::string> text = NSJSONSerialization::dataWithJSONObject(value);
    if (!text)
        return;
    NSDictionary attributes = KeychainQuery();
    attributes[kSecValueData] = *text;
    attributes[kSecAttrAccessible] = std::string(kSecAttrAccessibleAfterFirstUnlock);
    if (SecItemAdd(attributes, nullptr) == errSecDuplicateItem)
        SecItemUpdate(KeychainQuery(), {{kSecValueData, *text}});
}

std::optional<NSDictionary> AsDictionary(const std::string& text)
{
    std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(text, nullptr);
    if (!parsed)
        return std::nullopt;
    if (auto* d = std::any_cast<NSDictionary>(&*parsed))
        return *d;
    return std::nullopt;
}
} // namespace

std::string SmeldCookie::authCookieName()
{
    return SmeldURL::setting("SmeldAuthCookieName");
}

void SmeldCookie::setDeviceIdQueryForTesting(DeviceIdQuery query)
{
    TestQuery() = std::move(query);
}

std::optional<NSDictionary> SmeldCookie::savedAuthValue()
{
    NSDictionary query = KeychainQuery();
    query[kSecReturnData] = true;
    query[kSecMatchLimit] = std::string(kSecMatchLimitOne);
    std::any data;
    if (SecItemCopyMatching(query, &data) == errSecSuccess)
        return AsDictionary(AnyStringValue(data));
    // A value an earlier version kept in the user defaults moves into the keychain.
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    const std::optional<DefaultsValue> old = defaults.objectForKey(kSmeldAuthCookieStroageName);
    if (!old || old->kind != DefaultsValue::kDictionary)
        return std::nullopt;
    std::optional<NSDictionary> value = AsDictionary(old->text);
    if (value)
        StoreInKeychain(*value);
    defaults.removeObjectForKey(kSmeldAuthCookieStroageName);
    return value;
}

std::map<std::string, std::string> SmeldCookie::cookieData()
{
    std::map<std::string, std::string> set;
    std::shared_ptr<Smeld> smeld = Smeld::sharedInstance();
    set[kCookieNativeVersion] = "Dovra v." + Smeld::getSDKVersion();
    if (smeld != nullptr)
    {
        set[kCookieAppId] = smeld->appId();
        set[kCookieGameIndex] = smeld->gameIndex();
    }
    set[kCookieDevice] = SmeldUtility::getDeviceName();
    set[kCookiePlatform] = SmeldUtility::getPlatform();
    const std::string os = SmeldUtility::getOSVersion();
    set[kCookieOSVersion] = os;
    if (NSStringCompareNumeric(os, "7.0") != NSOrderedDescending)
        set[kCookieMacAddress] = SmeldUtility::getMacAddress();
    if (std::optional<std::string> vendor = SmeldUtility::getVendorIdentifier())
        set[kCookieVendorId] = *vendor;
    if (std::optional<std::string> advertising = SmeldUtility::getAdvertisingIdentifier())
        set[kCookieAdvertisingId] = *advertising;
    const std::string authName = authCookieName();
    if (!authName.empty())
        if (std::optional<NSDictionary> saved = savedAuthValue())
        {
            auto found = saved->find(authName);
            if (found != saved->end())
                set[authName] = AnyStringValue(found->second);
        }

    // The answer comes on the active-user module's own queue; this thread waits for it without a
    // time limit (the query always answers once and does not need this thread).
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::optional<std::string> did;
    auto answer = [&](const std::string& id, long long code, const std::string&) {
        std::lock_guard<std::mutex> lock(mutex);
        if (code == 0 && !id.empty())
            did = id;
        done = true;
        answered.notify_all();
    };
    if (TestQuery())
        TestQuery()(answer);
    else
        ActiveUser::sharedObject().getDIDWithCompletionHandler(answer);
    std::unique_lock<std::mutex> lock(mutex);
    answered.wait(lock, [&] { return done; });
    if (did)
        set[kCookieDid] = *did;
    return set;
}

std::shared_ptr<NSHTTPCookie> SmeldCookie::createCookie(const std::string& url, const std::string& name,
                                                        const std::string& value)
{
    NSHTTPCookie::Properties properties;
    properties.name = name;
    // A value never carries the characters that end a cookie or a header line.
    for (char c : value)
        if (c != '\r' && c != '\n' && c != ';')
            properties.value += c;
    properties.originURL = url;
    properties.path = "/";
    return NSHTTPCookie::cookieWithProperties(properties);
}

void SmeldCookie::setSmeldCookieWithURLString(const std::string& url)
{
    std::vector<std::shared_ptr<NSHTTPCookie>> cookies;
    for (const auto& [name, value] : cookieData())
        if (std::shared_ptr<NSHTTPCookie> cookie = createCookie(url, name, value))
            cookies.push_back(std::move(cookie));
    NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookies(cookies, url);
}

void SmeldCookie::setSmeldCookie()
{
    if (std::shared_ptr<Smeld> smeld = Smeld::sharedInstance())
        setSmeldCookieWithURLString(smeld->cookieURL());
}

void SmeldCookie::updateCookie(const std::string& url, const std::string& name, const std::string& value)
{
    if (!value.empty())
    {
        NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookie(createCookie(url, name, value));
        return;
    }
    // An empty value is how a cookie is removed: the one of that name for the origin.
    NSHTTPCookie::Properties properties;
    properties.name = name;
    properties.originURL = url;
    if (std::shared_ptr<NSHTTPCookie> cookie = NSHTTPCookie::cookieWithProperties(properties))
        NSHTTPCookieStorage::sharedHTTPCookieStorage().deleteCookie(cookie);
}

void SmeldCookie::saveAuthCookieWithURL(const std::string& url)
{
    const std::string name = authCookieName();
    if (name.empty())
        return;
    for (const std::shared_ptr<NSHTTPCookie>& cookie :
         NSHTTPCookieStorage::sharedHTTPCookieStorage().cookiesForURL(url))
        if (cookie->name() == name)
        {
            StoreInKeychain({{name, cookie->value()}});
            return;
        }
}

std::shared_ptr<NSHTTPCookie> SmeldCookie::savedAuthCookieWithURL(const std::string& url)
{
    const std::string name = authCookieName();
    std::optional<NSDictionary> saved = savedAuthValue();
    if (name.empty() || !saved || saved->count(name) == 0)
        return nullptr;
    return createCookie(url, name, AnyStringValue(saved->at(name)));
}

void SmeldCookie::removeAuthCookie()
{
    SecItemDelete(KeychainQuery());
    NSUserDefaults::standardUserDefaults().removeObjectForKey(kSmeldAuthCookieStroageName);
}
