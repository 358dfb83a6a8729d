#pragma once
// The account platform's entry class: member login and logout through hidden web pages, the
// guest's candidate uid and binding, the platform's web pages, API requests and social requests.
// Every operation is class-level, answers a status code at once (SmeldStatus) and, when accepted,
// calls its completion once on the main thread. One shared instance per process exists between
// a successful initialization and uninitialize. Everything runs on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/smeld/SmeldDefines.h"
#include "platform/smeld/SmeldDialog.h"
#include "platform/smeld/SmeldRequest.h"

class SmeldLocalUser;

inline constexpr const char* _SmeldSDKVersion = "2.3.6";

class Smeld : public SmeldDialogDelegate, public SmeldRequestDelegate, public std::enable_shared_from_this<Smeld>
{
public:
    static std::shared_ptr<Smeld> sharedInstance();
    static std::string getSDKVersion() { return _SmeldSDKVersion; }

    static int32_t initializeAppId(const std::optional<std::string>& appId, const std::optional<std::string>& gameIndex,
                                   bool isTestServer);
    static int32_t unInitialize();
    static int32_t auth(SmeldCompletion completion);
    static int32_t logout(SmeldCompletion completion);
    static int32_t showDialog(const std::optional<std::string>& path, SmeldCompletion completion);
    static int32_t showDialog(const std::optional<std::string>& path, bool isViewVisibleMode,
                              SmeldCompletion completion);
    static int32_t asyncRequest(const std::optional<std::string>& path, const std::optional<std::string>& params,
                                SmeldCompletion completion);
    // The parameters are a dictionary or an array, or absent.
    static int32_t asyncRequestParamDictionary(const std::optional<std::string>& path,
                                               const std::optional<std::any>& params, SmeldCompletion completion);
    static int32_t socialRequest(const std::optional<std::string>& service, const std::optional<std::string>& action,
                                 const std::optional<std::string>& params, SmeldCompletion completion);
    static int32_t setOption(const std::optional<std::string>& key, const std::optional<std::string>& value);
    static void applicationDidBecomeActive();
    static bool applicationHandleOpenURL(const std::optional<std::string>& url,
                                         const std::optional<std::string>& sourceApplication,
                                         const std::any& annotation);
    // The compact JSON text the game receives for a completion's pair.
    static std::string parseResponse(const SmeldReply& reply, const SmeldError& error);
    // The URL option flags for a system version and the test flag.
    static int64_t urlOptionFor(const std::string& systemVersion, bool isTestServer);

    Smeld(std::string appId, std::string gameIndex, bool isTestServer);

    const std::string& apiBaseURL() const { return m_ApiBaseURL; }
    const std::string& webBaseURL() const { return m_WebBaseURL; }
    bool isTestServer() const { return m_IsTestServer; }
    const std::string& appId() const { return m_AppId; }
    const std::string& gameIndex() const { return m_GameIndex; }
    int64_t urlOption() const { return m_UrlOption; }
    const std::string& cookieURL() const { return m_CookieURL; }
    const std::shared_ptr<SmeldDialog>& smeldDialog() const { return m_SmeldDialog; }
    void setSmeldDialog(std::shared_ptr<SmeldDialog> dialog) { m_SmeldDialog = std::move(dialog); }
    const std::shared_ptr<SmeldLocalUser>& localUser() const { return m_LocalUser; }

    bool showDialogPath(const std::string& path, bool isViewVisibleMode, SmeldCompletion completion);
    bool sendRequestPath(const std::string& path, const std::optional<std::any>& params, SmeldCompletion completion);
    bool sendSocialRequest(int64_t service, int64_t action, std::optional<NSDictionary> parameters,
                           SmeldCompletion completion);

    void dialogDidDismiss(SmeldDialog& dialog, const NSDictionary& result, const SmeldError& error) override;
    void dialogDidLoginSuccess(SmeldDialog& dialog, const std::shared_ptr<SmeldLocalUser>& user) override;
    void didLogoutDialog(SmeldDialog& dialog) override;
    void requestDidFail(SmeldRequest& request, const NSDictionary& dictionary, const NSError& error) override;
    void requestDidReceive(SmeldRequest& request, const NSDictionary& dictionary,
                           const std::vector<uint8_t>& data) override;

    // Tests: forgets the shared instance (and its open dialog) as a new process would start.
    static void resetForTesting();

private:
    std::string m_ApiBaseURL;
    std::string m_WebBaseURL;
    bool m_IsTestServer = false;
    std::string m_AppId;
    std::string m_GameIndex;
    int64_t m_UrlOption = 0;
    std::string m_CookieURL;
    std::shared_ptr<SmeldDialog> m_SmeldDialog;
    std::shared_ptr<SmeldLocalUser> m_LocalUser;
};
