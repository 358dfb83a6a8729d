#pragma once
// The active-user module's process-wide object: starts the module when the game asks, obtains the
// device id through the download check on its serial work queue
// ("com.orvane.activeuser.downloadcheck"), hands the id to the other modules, forwards the outcome
// through the game's C callback and drives the session recorder from the application's life-cycle
// notifications and a 30-second timer on the shell's clock. Starting also runs the terms decision
// (ActiveUserUserAgree.cpp): the gateway's terms configuration, or the app's own terms list when
// the gateway does not answer, shows the agreement screen, a notice pop-up or nothing; its end
// reports 0 through the agreement callback, brings the stored terms version up to date and starts
// the download check.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace objc
{
class Object;
}
class NSOperationQueue;
class NSTimer;
class UIButton;
class UIImage;
class UILabel;
class UIView;
class UIViewController;
class ActiveUserSession;
class ActiveUserRootViewController;

class ActiveUser
{
public:
    using Callback = void (*)(int result);
    using DIDCompletion = std::function<void(const std::string& did, long long code, const std::string& text)>;

    static ActiveUser& sharedObject();
    static ActiveUser& shared() { return sharedObject(); }
    static void startSessionShared() { sharedObject().startSession(); }
    static void useTestServer();
    static void activeUserCB(Callback callback);
    static void setDeviceToken(const std::string& token);
    static void setParentView(UIView* view);
    // The view the module's screens are laid on: the host view the game handed over while it is
    // alive and shown in a window, else the top-most view controller's view. A presented controller
    // (the start-up movie's) takes the views laid on it along when it is dismissed, so a screen
    // shown there while it plays would vanish with it; the game's own view stays.
    static UIView* screenHostView();
    static std::string getDIDString();
    static std::string getVersion() { return "2.4.4"; }
    static void showMessageBox();

    // The terms decision's class-level operations.
    static void showAgreeUI();
    static void showAgreeTermsUI();
    static void showAgreeTermsUIWithURL(const std::optional<std::string>& url);
    static void showNoticeUI(const nlohmann::json& contents);
    // Forgets the agreement: the next start asks again and registers again.
    static void userAgreeReset();
    static bool checkAgreement();
    // A snapshot of the view at its bounds size, not opaque, scale 1.
    static std::shared_ptr<UIImage> captureWithView(UIView& view);
    // Sets the label's height to what the text needs at the label's width; answers it.
    static double setHeightOfString(const std::string& text, UILabel& label);
    // View tags of the notice pop-up.
    static constexpr long kNoticePanelTag = 1300001;
    static constexpr long kNoticeShieldTag = 1300002;
    // Registers the runtime class "ActiveUser" answering getVersion (the version collector looks
    // modules up by class name).
    static void registerRuntimeClass();
    // Tests: waits for the work queue and the global queue, then drops the shared object (its
    // observers and timer go with it); the next use creates a fresh one.
    static void resetForTesting();

    ActiveUser();
    ~ActiveUser();
    ActiveUser(const ActiveUser&) = delete;
    ActiveUser& operator=(const ActiveUser&) = delete;

    void startSession();
    // The completion runs once, on the work queue.
    void getDIDWithCompletionHandler(DIDCompletion completion);
    std::string getDID() const;
    void sendDataToServer();
    void setDeviceTokenString(const std::string& token);
    std::optional<std::string> deviceTokenString() const;
    void setServerid(const std::string& id);

    void registerTimer();
    void stopTimer();
    void refreshSessionData();
    void WillEnterForegroundNotification();
    void enterBackgrond();
    void willResignActive() {}
    void terminate();
    void postGetDIDSuccessNotification();
    void postGetDIDFailNotification();
    // The terms decision (observers of the screens' notifications included).
    void configDataCheck();
    void showAgreementUI(const nlohmann::json& config);
    void showActiveUserWebView(const std::string& kind, const std::optional<std::string>& localFileName);
    void showNoticeView(const nlohmann::json& contents);
    void updatePopupButtonAction(UIButton& button);
    void checkHaveOtherUrl();
    void Post_UserAgreeCB();
    void agreementVersionCheckforShow();
    void showTermsUIWithURL(const std::optional<std::string>& url);
    void showTermsUI();
    void showUserAgreement();
    ActiveUserRootViewController* activeUserRootViewController() const { return m_RootViewController.get(); }
    const nlohmann::json& configDictionary() const;
    bool isShowUI() const { return m_IsShowUI; }

    bool isUseTestServer() const { return m_IsUseTestServer; }
    bool isStartSession() const { return m_IsStartSession; }
    NSOperationQueue& workQueue() { return *m_WorkQueue; }
    const std::string& workQueueName() const { return m_WorkQueueName; }
    NSTimer* refreshTimer() const { return m_RefreshTimer.get(); }

private:
    ActiveUserSession& session();
    void copyOutcome(const class QelDownloadCheck& check);

    bool m_IsUseTestServer = false;
    bool m_IsShowUI = true;
    bool m_IsStartSession = false;
    mutable std::mutex m_Mutex; // guards the outcome, read from any thread
    std::string m_DidString;
    std::optional<long long> m_DownErrorCode;
    std::string m_DownErrorString;
    Callback m_Callback = nullptr;
    std::string m_Vid;
    std::string m_Serverid;
    std::weak_ptr<objc::Object> m_ParentView;
    std::shared_ptr<NSTimer> m_RefreshTimer;
    std::unique_ptr<ActiveUserSession> m_Session;
    std::string m_WorkQueueName = "com.orvane.activeuser.downloadcheck";
    std::unique_ptr<NSOperationQueue> m_WorkQueue;
    std::unique_ptr<nlohmann::json> m_ConfigDictionary;
    std::shared_ptr<ActiveUserRootViewController> m_RootViewController;
    std::string m_NoticeURLString;
    long long m_ForcedUpdateAction = 0;
};

// The end of the presented chain of the first window that has a root view controller; null when
// no window has one.
UIViewController* GetTopMostViewController();
