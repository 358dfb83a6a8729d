#pragma once
// The active-user module's registration with its gateway: "download" once per application
// version, "get_did" for the server-issued device id, "update_did" when the device's identifiers
// change. The device id is kept AES-256 encrypted under the module key in the user defaults
// ("did_value"), beside the session limits the server hands out. One object runs one check, on
// the active-user object's serial work queue; the outcome is posted as "getDIDSuccessNotification"
// or "getDIDFailNotification" on the calling thread.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Class;

class QelDownloadCheck
{
public:
    QelDownloadCheck(std::optional<std::string> tokenString, bool useTestServer);

    void processDownloadCheck();
    void sendDownloadCheckLog();
    void getDidStringFromServer();
    void updateDeviceInformationToServer();
    void sendDataToServer(const nlohmann::json& dictionary);

    bool isDeviceInformationChanged() const;
    bool isVersionUpdated() const;
    // The stored device id: decrypted, all decimal digits and not empty; otherwise none.
    static std::optional<std::string> didStringFromPlist();
    // The same into `into` (its storage reused; emptied when there is none); false when there is
    // none. The answer is kept while the stored text and the module key stay as they were, so
    // asking again costs neither the settings' checks nor a decryption.
    static bool storedDid(std::string& into);
    static bool isDownloadChecked();
    void saveDownloadChecked();
    void saveDeviceInformationToPlist();
    // Stores the limits clamped: a count outside 0-20 becomes 1, a time outside 0-86400 becomes 0.
    static void saveSessionConfigMaxCount(long long count, long long time);

    const nlohmann::json& compareDictionary() const { return m_CompareDictionary; }
    // The outcome: the device id, the error code (none until a reply set one) and its text.
    const std::string& didString() const { return m_DidString; }
    const std::optional<long long>& errorCode() const { return m_ErrorCode; }
    const std::string& errorString() const { return m_ErrorString; }

private:
    void fail(long long code, std::string text);

    std::optional<std::string> m_TokenString;
    bool m_UseTestServer;
    bool m_IsSendDownloadCheckProtocol = false;
    bool m_IsGetDIDProtocol = false;
    bool m_IsUpdateDeviceInfoProtocol = false;
    nlohmann::json m_CompareDictionary;
    std::string m_DidString;
    std::optional<long long> m_ErrorCode;
    std::string m_ErrorString;
};

// The versions of the maker's modules present in the application, for the "download" request.
class ActiveUserCollectVersion
{
public:
    // Registers the runtime class of a module under its name, answering "getVersion" (once; the
    // collector looks the modules up by class name).
    static void registerModuleClass(const char* className, std::string (*version)(Class*));

    void startCollector();
    void startCollectorExt();
    const nlohmann::json& versionsDic() const { return m_Versions; }

private:
    nlohmann::json m_Versions = nlohmann::json::object();
};
