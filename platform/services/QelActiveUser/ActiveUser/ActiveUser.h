#pragma once
// The active-user module's process-wide object: starts the module when the game asks, obtains the
// device id through the download check on its serial work queue
// ("com.orvane.activeuser.downloadcheck"), hands the id to the other modules, forwards the outcome
// through the game's C callback and drives the session recorder from the application's life-cycle
// notifications and a 30-second timer on the shell's clock.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class NSOperationQueue;
class NSTimer;
class UIViewController;
class ActiveUserSession;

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
    static void setParentView(void* view);
    static std::string getDIDString();
    static std::string getVersion() { return "2.4.4"; }
    static void showMessageBox();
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
    // Until the terms decision exists, agreeing is taken as given: result 0 and the download check.
    void checkHaveOtherUrl();

    bool isUseTestServer() const { return m_IsUseTestServer; }
    bool isStartSession() const { return m_IsStartSession; }
    NSOperationQueue& workQueue() { return *m_WorkQueue; }
    const std::string& workQueueName() const { return m_WorkQueueName; }
    NSTimer* refreshTimer() const { return m_RefreshTimer.get(); }

private:
    ActiveUserSession& session();
    void copyOutcome(const class QelDownloadCheck& check);

    bool m_IsUseTestServer = false;
    bool m_IsShowUI = false; // the terms decision is not part of the application yet
    bool m_IsStartSession = false;
    mutable std::mutex m_Mutex; // guards the outcome, read from any thread
    std::string m_DidString;
    std::optional<long long> m_DownErrorCode;
    std::string m_DownErrorString;
    Callback m_Callback = nullptr;
    std::string m_Vid;
    std::string m_Serverid;
    void* m_ParentView = nullptr;
    std::shared_ptr<NSTimer> m_RefreshTimer;
    std::unique_ptr<ActiveUserSession> m_Session;
    std::string m_WorkQueueName = "com.orvane.activeuser.downloadcheck";
    std::unique_ptr<NSOperationQueue> m_WorkQueue;
};

// The controller shown last on the first window that has a root view controller; null when none.
UIViewController* GetTopMostViewController();

// The game's start of the module: the class-level startSession.
extern "C" void Qel_ActiveUserStart();
