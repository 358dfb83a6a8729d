#pragma once
// The active-user module's exchange with its gateway: one blocking POST whose body is the JSON
// text AES-128 encrypted under a key derived from the request's own timestamp (Base64, no line
// breaks), with "REQ-TIMESTAMP" and "REQ-AUTHKEY" (MD5 hex of the plain text). Replies come back
// in the same form and are checked before their JSON is handed on. The timestamp-derived key
// gives no secrecy (anyone can derive it); the TLS of the gateway's https URL protects the data.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/QelCommonModule/QelCrypto.h"

class NSHeaderFields;

namespace qel
{
// The device's time in whole seconds since 1970 UTC, read from the shell's injectable clock: the
// moment the player set from its device clock (SetDeviceUnixTimeNow), or else the wall time when
// first asked, plus the clock's time since. The services' own rules (a notice once a day, session
// lengths, the agreement's local time) go by it.
long long UnixTime();
// The player: the device's Unix time at the clock's current instant (later readings advance with
// the clock); the gateway's timestamps stay on the system's wall clock.
void SetDeviceUnixTimeNow(long long seconds);
// Tests: both the device's and the gateway's Unix time at the clock's current instant (later
// readings of both advance with the clock).
void SetUnixTimeNow(long long seconds);
// The timestamp a gateway request is sealed under: whole seconds since 1970 UTC on the system's
// wall clock, whatever the device's clock says (a gateway may hold it against its own clock), unless
// a test fixed it with SetUnixTimeNow.
long long GatewayUnixTime();
// Tests: both clocks back to their defaults (the device's from the wall time at the next reading,
// the gateway's on the system's wall clock).
void ResetUnixTimeForTesting();

// The active-user module's settings from the app's information dictionary (Info.json):
// "QelActiveUserKey" (the device id's key, 32 printable ASCII characters), "QelActiveUserGateway"
// and "QelActiveUserTestGateway" (URLs ending in "/gateway.php"). A missing or malformed setting
// is logged once; without it the module acts as without a gateway.
struct ActiveUserSettings
{
    std::string moduleKey;
    std::string liveGateway;
    std::string testGateway;
    static ActiveUserSettings FromSettings();
    // The gateway for the test flag; empty when not set.
    std::string gateway(bool useTestServer) const { return useTestServer ? testGateway : liveGateway; }
};
// Whether the module key setting is still `key` (a key FromSettings gave), compared where it
// stands in the information dictionary: nothing is copied or checked again.
bool ModuleKeySettingIs(const std::string& key);
// Forgets which missing settings were logged (tests).
void ResetSettingsLog();
} // namespace qel

class ActiveUserEncryptNetwork
{
public:
    // Replies larger than this are refused.
    static constexpr size_t kMaxReplyBytes = 8u << 20;

    const std::string& serverURL() const { return m_ServerURL; }
    void setServerURL(const std::string& url) { m_ServerURL = url; }

    // The exchange: the reply's JSON (a dictionary, or whatever its top level is), or nothing
    // (no reply, a reply failing the check, a text that is not JSON). HTTP 404 gives
    // {"errno": -104, "error": "Module server URL is incorrect"}.
    std::optional<nlohmann::json> getDataFromServerWithNSData(const QelBytes& data) const;
    std::optional<nlohmann::json> getDataFromServerWithNSData(const QelBytes& data, double timeoutSeconds) const;

    struct Sealed
    {
        std::string intervalString; // T
        std::string encryptedBase64String;
    };
    // Sealed at the current time.
    Sealed encrypt(const QelBytes& data) const;
    // The reply check: the decryptor's dictionary ("deccryptedData", "decryptedString"), or nothing
    // when a header is missing, the body does not decrypt or its MD5 differs from the authkey.
    std::optional<NSDictionary> decrypt(const QelBytes& body, const NSHeaderFields& headers) const;
    static std::string md5(std::string_view text) { return qel::md5Text(text); }
    std::string getUnixTimeStamp() const;
    // Compact JSON text, or nothing when it cannot be written (text that is not UTF-8).
    static std::optional<std::string> convertDictionaryToJsonString(const nlohmann::json& dictionary);

private:
    std::string m_ServerURL;
};
