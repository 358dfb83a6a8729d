#pragma once
// The push module's device-token registration: the register, unregister and confirm requests to
// the push service (a compact JSON text POSTed with its SHA-1 as 40 lower-case hex digits in
// "QEL_DATA_VERIFY"; accepted when the reply's first "|" field is "0"), the device id added just
// before sending, and the last accepted registration kept in "QelPush.dat" in the Documents folder
// (the JSON text, mode 0600). The push service's base URL is the setting "QelPushServer".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class NSURLConnection;

class TokenSenderDelegate
{
public:
    static constexpr const char* kVersion = "2.4.4";
    static constexpr const char* kServerSetting = "QelPushServer";
    static constexpr const char* kDataFile = "QelPush.dat";

    static TokenSenderDelegate& sharedInstance();
    static std::string getVersion() { return kVersion; }
    // The runtime class "TokenSenderDelegate" answering getVersion, for the version collector.
    static void registerRuntimeClass();
    // Tests: drops the shared instance and its requests.
    static void resetForTesting();

    TokenSenderDelegate();
    ~TokenSenderDelegate();

    // 64 lower-case hex digits for a 32-byte token (two per byte, whatever the length).
    static std::string tokenText(const std::vector<unsigned char>& token);
    static std::string digest(const std::string& body);
    // False without a token; else a register request when alerts are allowed, else unregister.
    bool updatePushInfoInServer(const std::string& token);
    void sendRegister(const std::string& token);
    void sendUnregister(const std::string& token);
    void sendConfirm(long long id, long long type);
    // The remote notification's "qel" dictionary ("id", "t" as text or number) confirmed.
    void sendPromoCode(const nlohmann::json& userInfo);
    // At launch: re-registers the saved token, then confirms a launching remote notification.
    void defaultActionOnLaunch(const std::optional<nlohmann::json>& remoteNotification);
    // setVID:VIDStatus: re-registers the saved token with the vid (none or empty: JSON null) and
    // the status (0 register, 1 unregister, 2 login, 3 logout). False, sending nothing, for another
    // status, without a saved token, or when the saved vid and status are already these.
    bool setVID(const std::optional<std::string>& vid, int vidStatus);
    // setVID: on the shared instance, status 2 (login) for a vid and 3 (logout) for none; false
    // when there is no shared instance.
    static bool setVID(const std::optional<std::string>& vid);

    // The register-style request (vid: none leaves it out, JSON null sends null).
    static nlohmann::json registerDictionary(const std::string& token, const std::optional<nlohmann::json>& vid,
                                             int vidStatus);
    static std::optional<std::string> loadPushData();
    static bool savePushData(const std::string& text);
    static std::string pathForDataFile();
    // The saved "vid": null without a readable state, none when the state has no "vid".
    static std::optional<nlohmann::json> getVIDFromFile();
    static bool isEqualData(const std::string& text);

private:
    struct Request;
    void send(const std::string& path, const nlohmann::json& dictionary, bool keepState);
    void finished(Request* request, const std::string& reply);

    std::vector<std::shared_ptr<Request>> m_Requests;
    std::shared_ptr<bool> m_Alive;
};
