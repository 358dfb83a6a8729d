#pragma once
// The common base of the social-network services: the vocabulary of social actions, the life of
// one social request (made and configured by the social manager, started with `request`,
// dispatched by `doAction` to the delegate's request operation of its action, answered once
// through the completion) and the reply head {"service", "type"}. On its own the base supports
// nothing: every request operation answers -101 "NotSupportedAction".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/smeld/SmeldDefines.h"

// Action types; the names are the ones callers pass and replies carry under "type".
enum : int64_t
{
    kSmeldSocialActionNone = 0,
    kSmeldSocialActionIsAuthorized = 1,
    kSmeldSocialActionRequestUserToken = 2,
    kSmeldSocialActionLogout = 3,
    kSmeldSocialActionRequestUserProfile = 4,
    kSmeldSocialActionRequestFriends = 5,
    kSmeldSocialActionInviteList = 6,
    kSmeldSocialActionAppActivity = 7,
    kSmeldSocialActionAppMessage = 8,
    kSmeldSocialActionAppInvite = 9,
    kSmeldSocialActionBusinessModel = 10,
    kSmeldSocialActionInviteDialog = 11,
    kSmeldSocialActionReceivedInvite = 12,
    kSmeldSocialActionUserProfileImage = 13,
    kSmeldSocialActionQuery = 14,
    kSmeldSocialActionSocialConnect = 15,
};
inline constexpr const char* kSmeldExternalSocialActionUnknown = "social/unknown";

// What `doAction` calls: one request operation per action, in the order of the action table.
class SmeldExternalSocialServiceDelegate
{
public:
    virtual ~SmeldExternalSocialServiceDelegate() = default;
    virtual void requestIsAuthorized() = 0;
    virtual void requestUserToken() = 0;
    virtual void requestLogout() = 0;
    virtual void requestUserMe() = 0;
    virtual void requestFriends() = 0;
    virtual void requestInviteList() = 0;
    virtual void requestShareAppActivity() = 0;
    virtual void requestAppMessage() = 0;
    virtual void requestSendInvite() = 0;
    virtual void requestInviteDialog() = 0;
    virtual void requestReceivedInvite() = 0;
    virtual void requestUserProfileImage() = 0;
    virtual void requestQuery() = 0;
    virtual void requestBusinessModel() = 0;
    virtual void requestSocialConnect() = 0;
    virtual void finishedAction() = 0;
};

// Builds the reply dictionaries from what the social network answered.
class SmeldExternalSocialServiceDataSource
{
public:
    virtual ~SmeldExternalSocialServiceDataSource() = default;
    virtual SmeldReply responseUserMe(const NSDictionary& result) = 0;
    virtual SmeldReply responseFriends(const NSDictionary& result) = 0;
    virtual SmeldReply responseAppActivity(bool success) = 0;
    virtual SmeldReply responseInviteList(const NSDictionary& result) = 0;
    virtual SmeldReply responseAppMessage(bool success) = 0;
    virtual SmeldReply responseSendInvite(const std::string& url) = 0;
    virtual SmeldReply responseInviteDialog(const std::string& url) = 0;
    virtual SmeldReply responseReceivedInvite(const NSDictionary& result) = 0;
    virtual SmeldReply responseUserProfileImage(const NSDictionary& result) = 0;
    virtual SmeldReply responseQuery(const NSDictionary& result) = 0;
};

class SmeldExternalSocialService : public SmeldExternalSocialServiceDelegate,
                                   public SmeldExternalSocialServiceDataSource,
                                   public std::enable_shared_from_this<SmeldExternalSocialService>
{
public:
    // The action name of a type ("social/unknown" outside 1 to 15), and the type of a name (0
    // when unknown; exact text equality).
    static std::string actionName(int64_t type);
    static int64_t actionType(const std::string& name);

    // Class-level operations; a service class hides these with its own. The base's: nothing is
    // available, nothing consumed.
    static bool isSupportService() { return false; }
    static bool isSupportAction(int64_t) { return false; }
    static void closeSession() {}
    static void applicationDidBecomeActive() {}
    static bool applicationHandleOpenURL(const std::optional<std::string>&, const std::optional<std::string>&)
    {
        return false;
    }

    // `init`: the delegate and data source are the service itself; no parameters.
    SmeldExternalSocialService();
    ~SmeldExternalSocialService() override = default;

    virtual std::string serviceName() const { return "Unknown"; }
    virtual void openSession(std::function<void(bool success, const SmeldError& error)> callback) {}
    virtual bool isOpenSession() const { return false; }
    // Starts the configured request (the base does nothing).
    virtual void request() {}
    // Calls the delegate's operation for `actionType`; nothing outside 1 to 15.
    void doAction();
    // {"service": serviceName, "type": the action's name}, then finishedAction.
    NSDictionary responseParseResult();

    void requestIsAuthorized() override { notSupported(); }
    void requestUserToken() override { notSupported(); }
    void requestLogout() override { notSupported(); }
    void requestUserMe() override { notSupported(); }
    void requestFriends() override { notSupported(); }
    void requestInviteList() override { notSupported(); }
    void requestShareAppActivity() override { notSupported(); }
    void requestAppMessage() override { notSupported(); }
    void requestSendInvite() override { notSupported(); }
    void requestInviteDialog() override { notSupported(); }
    void requestReceivedInvite() override { notSupported(); }
    void requestUserProfileImage() override { notSupported(); }
    void requestQuery() override { notSupported(); }
    void requestBusinessModel() override { notSupported(); }
    void requestSocialConnect() override { notSupported(); }
    void finishedAction() override { m_ActionType = kSmeldSocialActionNone; }

    SmeldReply responseUserMe(const NSDictionary&) override { return std::nullopt; }
    SmeldReply responseFriends(const NSDictionary&) override { return std::nullopt; }
    SmeldReply responseAppActivity(bool) override { return std::nullopt; }
    SmeldReply responseInviteList(const NSDictionary&) override { return std::nullopt; }
    SmeldReply responseAppMessage(bool) override { return std::nullopt; }
    SmeldReply responseSendInvite(const std::string&) override { return std::nullopt; }
    SmeldReply responseInviteDialog(const std::string&) override { return std::nullopt; }
    SmeldReply responseReceivedInvite(const NSDictionary&) override { return std::nullopt; }
    SmeldReply responseUserProfileImage(const NSDictionary&) override { return std::nullopt; }
    SmeldReply responseQuery(const NSDictionary&) override { return std::nullopt; }

    SmeldExternalSocialServiceDelegate* delegate() const { return m_Delegate; }
    void setDelegate(SmeldExternalSocialServiceDelegate* delegate) { m_Delegate = delegate; }
    SmeldExternalSocialServiceDataSource* dataSource() const { return m_DataSource; }
    void setDataSource(SmeldExternalSocialServiceDataSource* source) { m_DataSource = source; }
    const SmeldCompletion& completion() const { return m_Completion; }
    void setCompletion(SmeldCompletion completion) { m_Completion = std::move(completion); }
    // The completion, let go (a service that answers once takes it to answer).
    SmeldCompletion takeCompletion()
    {
        SmeldCompletion completion = std::move(m_Completion);
        m_Completion = nullptr;
        return completion;
    }
    int64_t actionType() const { return m_ActionType; }
    void setActionType(int64_t type) { m_ActionType = type; }
    const std::optional<NSDictionary>& parameters() const { return m_Parameters; }
    void setParameters(std::optional<NSDictionary> parameters) { m_Parameters = std::move(parameters); }

protected:
    // The not-supported reply: the head and -101 "NotSupportedAction" (actionType stays).
    void notSupported();
    // The head {"service", "type"} read directly (actionType stays).
    NSDictionary head() const;
    // Calls the completion once and lets it go: a request answers once.
    void answer(const SmeldReply& reply, const SmeldError& error);
    // "social/connect": the parameters go to the platform; its reply's entries follow the head and
    // the answer goes through the main queue with the platform's error. A request that cannot
    // start answers at once with its status as the code.
    void connectToPlatform(NSDictionary parameters);

private:
    SmeldExternalSocialServiceDelegate* m_Delegate = nullptr;
    SmeldExternalSocialServiceDataSource* m_DataSource = nullptr;
    SmeldCompletion m_Completion;
    int64_t m_ActionType = kSmeldSocialActionNone;
    std::optional<NSDictionary> m_Parameters;
};
