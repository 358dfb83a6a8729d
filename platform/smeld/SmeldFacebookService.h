#pragma once
// The Facebook service (service type 1, "facebook"): its own delegate and data source, supporting
// all fifteen social actions over the Facebook client library (stand-ins/social-kit). Every
// action but "social/is_authorized" and "social/logout" runs after a login: from the token cache
// when there is one, else through the library's login page. SmeldFacebookService.cpp holds the
// login, session and profile actions; SmeldFacebookGraph.cpp the Graph requests and dialogs.
//
// Each request answers once: its completion is let go when it has been called, so a later
// session report of the library (a login page closed after the answer, a session closing) reaches
// nobody.
#include <optional>
#include <string>

#include "platform/smeld/SmeldExternalSocialService.h"

inline constexpr const char* kSmeldFacebookAppId = "FacebookAppID";

class SmeldFacebookService : public SmeldExternalSocialService
{
public:
    static bool isSupportService();
    static bool isSupportAction(int64_t type) { return type >= 1 && type <= 15; }
    static void request(int64_t type, std::optional<NSDictionary> parameters, SmeldCompletion completion);
    static void closeSession();
    static void applicationDidBecomeActive();
    static bool applicationHandleOpenURL(const std::optional<std::string>& url,
                                         const std::optional<std::string>& sourceApplication);
    // Deletes every cookie of the shared store whose domain contains the Facebook web domain.
    static void _deleteFacebookCookie();

    std::string serviceName() const override { return "facebook"; }
    bool isOpenSession() const override;
    void openSession(std::function<void(bool success, const SmeldError& error)> callback) override;
    void request() override;

    void requestIsAuthorized() override;
    void requestUserToken() override;
    void requestLogout() override;
    void requestUserMe() override;
    void requestSocialConnect() override;
    SmeldReply responseUserMe(const NSDictionary& result) override;

    // Graph requests and dialogs.
    void requestFriends() override;
    void requestInviteList() override;
    void requestShareAppActivity() override;
    void requestAppMessage() override;
    void requestSendInvite() override;
    void requestInviteDialog() override;
    void requestReceivedInvite() override;
    void requestUserProfileImage() override;
    void requestQuery() override;
    void requestBusinessModel() override;
    SmeldReply responseFriends(const NSDictionary& result) override;
    SmeldReply responseInviteList(const NSDictionary& result) override;
    SmeldReply responseAppActivity(bool success) override;
    SmeldReply responseAppMessage(bool success) override;
    // The invitation's receivers: the values of the result address's query keys beginning "to".
    SmeldReply responseSendInvite(const std::string& url) override;
    SmeldReply responseInviteDialog(const std::string& url) override;
    SmeldReply responseReceivedInvite(const NSDictionary& result) override;
    SmeldReply responseUserProfileImage(const NSDictionary& result) override;
    SmeldReply responseQuery(const NSDictionary& result) override;

private:
    bool _isPublishQuery() const;
    bool _canPublish() const;
    void _requestPublishActionPermission();
    // A Graph GET on the active session whose answer the builder turns into the reply; a failure
    // gives code 2003 with the library's information, or (`passError`) the library's error itself.
    void graphRequest(const std::string& path, SmeldReply (SmeldFacebookService::*builder)(const NSDictionary&),
                      bool passError);
    // The feed post's or app message's ending: success needs the result key `key`.
    void dialogEnding(bool feed, const char* key);
};
