/*
 * Exchanges sealed JSON with the gateway and supplies the clocks and settings this needs. A
 * request is encrypted under a key made from its timestamp, which travels along as a header, and
 * is posted synchronously. The reply is opened the same way from its own headers and is parsed
 * only if the digest of its text matches. Failures along the way come back as an empty optional,
 * except a 404, which becomes a JSON error object.
 */
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"

#include <cmath>
#include <ctime>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/URLLoading.h"

namespace qel
{
namespace
{
struct TimeBase
{
    std::mutex mutex;
    bool set = false;
    double base = 0; // the device's Unix time at the clock's 0
    // A test's fixed gateway time (SetUnixTimeNow): the gateway's Unix time at the clock's 0.
    bool gatewayFixed = false;
    double gatewayBase = 0;
};
// Both records outlive static destruction: the global dispatch queue drains its last operations
// while the process exits, and those may still read the clock or a setting.
TimeBase& Base()
{
    static TimeBase* base = new TimeBase;
    return *base;
}

struct SettingsLog
{
    std::mutex mutex;
    std::set<std::string> logged;
};
SettingsLog& Logged()
{
    static SettingsLog* log = new SettingsLog;
    return *log;
}

const char kModuleKeySetting[] = "QelActiveUserKey";

// Answers the setting's text, or an empty string when it is missing or fails the given test. The
// set insertion succeeds only once per key, so repeated reads log a bad setting a single time
// until ResetSettingsLog.
std::string Setting(const char* key, bool (*valid)(const std::string&))
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle->objectForInfoDictionaryKey(key);
    std::string text = value != nullptr ? AnyStringValue(*value) : std::string();
    if (!text.empty() && valid(text))
        return text;
    std::lock_guard<std::mutex> lock(Logged().mutex);
    if (Logged().logged.insert(key).second)
        NSLog("active user: the setting %s is missing or malformed; the module works without its gateway", key);
    return {};
}

// Exactly 32 characters from '!' to '~': a space, a control character or a byte above 0x7e makes
// the key malformed.
bool ValidKey(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (unsigned char c : text)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}
bool ValidUrl(const std::string& text)
{
    auto url = NSURL::URLWithString(text);
    return url && (url->scheme() == "https" || url->scheme() == "http");
}
} // namespace

// The first call ties the system time to the shell's clock, and from then on only that clock moves
// the result. With Unix time 1000 at clock 40 the base is 960, so clock 55 gives 1015, even if the
// system time was changed in between.
long long UnixTime()
{
    const double now = uikit::GetClock().now();
    std::lock_guard<std::mutex> lock(Base().mutex);
    if (!Base().set)
    {
        Base().base = static_cast<double>(std::time(nullptr)) - now;
        Base().set = true;
    }
    return static_cast<long long>(std::floor(Base().base + now));
}

void SetDeviceUnixTimeNow(long long seconds)
{
    const double now = uikit::GetClock().now();
    std::lock_guard<std::mutex> lock(Base().mutex);
    Base().base = static_cast<double>(seconds) - now;
    Base().set = true;
}

void SetUnixTimeNow(long long seconds)
{
    // Has to run before the lock below is taken: it locks the same non-recursive mutex.
    SetDeviceUnixTimeNow(seconds);
    const double now = uikit::GetClock().now();
    std::lock_guard<std::mutex> lock(Base().mutex);
    Base().gatewayBase = static_cast<double>(seconds) - now;
    Base().gatewayFixed = true;
}

void ResetUnixTimeForTesting()
{
    std::lock_guard<std::mutex> lock(Base().mutex);
    Base().set = false;
    Base().gatewayFixed = false;
}

// Unless a test has fixed it, this reads the system time on every call and so follows changes to
// it, unlike UnixTime.
long long GatewayUnixTime()
{
    const double now = uikit::GetClock().now();
    {
        std::lock_guard<std::mutex> lock(Base().mutex);
        if (Base().gatewayFixed)
            return static_cast<long long>(std::floor(Base().gatewayBase + now));
    }
    return static_cast<long long>(std::time(nullptr));
}

ActiveUserSettings ActiveUserSettings::FromSettings()
{
    ActiveUserSettings settings;
    settings.moduleKey = Setting(kModuleKeySetting, &ValidKey);
    settings.liveGateway = Setting("QelActiveUserGateway", &ValidUrl);
    settings.testGateway = Setting("QelActiveUserTestGateway", &ValidUrl);
    return settings;
}

// Compares the setting in place, without copying, validating or logging it. The entry may hold a
// std::string or a C string; a missing entry, a null pointer or another type does not match.
bool ModuleKeySettingIs(const std::string& key)
{
    // The setting's name made once: it is longer than a string holds without the heap.
    static const std::string* const name = new std::string(kModuleKeySetting);
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle->objectForInfoDictionaryKey(*name);
    if (value == nullptr)
        return false;
    if (const auto* text = std::any_cast<std::string>(value))
        return *text == key;
    if (const auto* text = std::any_cast<const char*>(value))
        return *text != nullptr && key == *text;
    return false;
}

void ResetSettingsLog()
{
    std::lock_guard<std::mutex> lock(Logged().mutex);
    Logged().logged.clear();
}
} // namespace qel

namespace
{
// The first 16 characters of the timestamp's MD5 text. Both encrypt and decrypt derive their key
// here, so a change affects requests and replies alike.
std::string KeyText(const std::string& timestamp)
{
    return qel::md5Text(timestamp).substr(0, 16);
}
} // namespace

ActiveUserEncryptNetwork::Sealed ActiveUserEncryptNetwork::encrypt(const QelBytes& data) const
{
    Sealed sealed;
    // Read once and kept: the key is made from this very text, and the request must carry the same
    // text. A second reading could fall in the next second and give another key.
    sealed.intervalString = std::to_string(qel::GatewayUnixTime());
    // The data's bytes are its UTF-8 text: the encryptor reads them where they are.
    NSDictionary result = QelEncryptor::encryptor().encryptionBytes(data, 1, KeyText(sealed.intervalString));
    auto it = result.find("encryptedBase64String");
    if (it != result.end())
        sealed.encryptedBase64String = std::move(*std::any_cast<std::string>(&it->second));
    return sealed;
}

std::string ActiveUserEncryptNetwork::getUnixTimeStamp() const
{
    return qel::md5Text(std::to_string(qel::GatewayUnixTime()));
}

std::optional<NSDictionary> ActiveUserEncryptNetwork::decrypt(const QelBytes& body, const NSHeaderFields& headers) const
{
    // The timestamp header yields the key and the authkey header the expected digest, so a reply
    // lacking either cannot be opened.
    bool hasTimestamp = false, hasAuthkey = false;
    const std::string timestamp = headers.get("req-timestamp", &hasTimestamp);
    const std::string authkey = headers.get("req-authkey", &hasAuthkey);
    if (!hasTimestamp || !hasAuthkey)
        return std::nullopt;
    NSDictionary opened = QelDecryptor::decryptor().decryptionBase64(qel::TextView(body), 1, KeyText(timestamp));
    auto text = opened.find("decryptedString");
    // The digest is taken over the decrypted text, so a wrong key or an altered body shows up here
    // as a mismatch.
    if (text == opened.end() || qel::md5Text(*std::any_cast<std::string>(&text->second)) != authkey)
        return std::nullopt;
    return opened;
}

std::optional<std::string> ActiveUserEncryptNetwork::convertDictionaryToJsonString(const nlohmann::json& dictionary)
{
    try
    {
        // dump() throws when a string in the value is not valid UTF-8; the caller then gets an
        // empty optional.
        return dictionary.dump();
    }
    catch (const nlohmann::json::exception&)
    {
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ActiveUserEncryptNetwork::getDataFromServerWithNSData(const QelBytes& data) const
{
    return getDataFromServerWithNSData(data, 10.0);
}

// Blocks the calling thread until the reply arrives or the timeout passes.
std::optional<nlohmann::json> ActiveUserEncryptNetwork::getDataFromServerWithNSData(const QelBytes& data,
                                                                                    double timeoutSeconds) const
{
    auto url = NSURL::URLWithString(m_ServerURL);
    if (!url)
        return std::nullopt;
    const Sealed sealed = encrypt(data);
    NSMutableURLRequest request(url);
    request.setHTTPMethod("POST");
    request.setTimeoutInterval(timeoutSeconds);
    request.setHTTPBody(qel::BytesOf(sealed.encryptedBase64String));
    request.setValueForHTTPHeaderField("text/html", "Content-Type");
    // The length is that of the base64 text actually sent, not of the plain data.
    request.setValueForHTTPHeaderField(std::to_string(sealed.encryptedBase64String.size()), "Content-Length");
    request.setValueForHTTPHeaderField(sealed.intervalString, "REQ-TIMESTAMP");
    // The digest covers the plain data, not the sealed body, mirroring what decrypt checks on a
    // reply.
    request.setValueForHTTPHeaderField(qel::md5Text(qel::TextView(data)), "REQ-AUTHKEY");

    std::shared_ptr<NSURLResponse> response;
    NSError error;
    const std::shared_ptr<std::vector<uint8_t>> body =
        NSURLConnection::sendSynchronousRequest(request, &response, &error);
    // The isHTTP test must come before the static_cast below, which does not check the type
    // itself.
    if (!body || !response || !response->isHTTP())
        return std::nullopt;
    const auto& http = static_cast<const NSHTTPURLResponse&>(*response);
    // Handled before decryption, so it needs no sealed body. Other status codes go on and stand or
    // fall by the reply's headers and digest.
    if (http.statusCode() == 404)
        return nlohmann::json{{"errno", -104}, {"error", "Module server URL is incorrect"}};
    // Oversized replies are dropped before any decryption work; one of exactly kMaxReplyBytes
    // still passes.
    if (body->size() > kMaxReplyBytes)
        return std::nullopt;
    const std::optional<NSDictionary> opened = decrypt(*body, http.allHeaderFields());
    if (!opened)
        return std::nullopt;
    auto plain = opened->find("deccryptedData");
    if (plain == opened->end())
        return std::nullopt;
    const QelBytes& bytes = std::any_cast<const QelBytes&>(plain->second);
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing,
    // hence the test that follows.
    nlohmann::json parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}
