/*
 * Keeps one lazily created ActiveUser that ties application notifications, a repeating timer and
 * the device-id check to a session recorder. The constructor subscribes to the notifications and
 * starts the timer; the recorder itself is created by the first call of session(). Start and
 * foreground queue a resume step on the global queue and background queues a pause step, while the
 * timer runs both directly. Id requests run on the work queue and leave their outcome in three
 * fields guarded by m_Mutex, from which getDID and the completions read.
 */
#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelActiveUser/Session/ActiveUserSession.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserRootViewController.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
constexpr double kRefreshSeconds = 30.0;

// Guards the slot that holds the shared object, not the object's fields; those have m_Mutex.
std::mutex& SharedMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::unique_ptr<ActiveUser>& SharedSlot()
{
    // Never destroyed at exit: its destructor leaves the notification center, waits on the
    // dispatch queues and frees through the engine's allocator, any of which may already be gone
    // then. Only a test's reset destroys the shared object.
    static auto* shared = new std::unique_ptr<ActiveUser>();
    return *shared;
}

// Fits getVersion to the signature registerModuleClass takes; the class argument is not needed.
std::string VersionOf(Class*)
{
    return ActiveUser::getVersion();
}

} // namespace

// The module's runtime class, so that the version collector finds "qel_activeuser".
void ActiveUser::registerRuntimeClass()
{
    ActiveUserCollectVersion::registerModuleClass("ActiveUser", &VersionOf);
}

// The lock is held while the constructor runs and is not recursive, so nothing the constructor
// calls may ask for sharedObject() again.
ActiveUser& ActiveUser::sharedObject()
{
    std::lock_guard<std::mutex> lock(SharedMutex());
    if (!SharedSlot())
        SharedSlot() = std::make_unique<ActiveUser>();
    return *SharedSlot();
}

void ActiveUser::resetForTesting()
{
    // The object is moved out under the lock but destroyed at the end of the function, after the
    // lock is released. Queued work that calls sharedObject() while the waits run would otherwise
    // block for good.
    std::unique_ptr<ActiveUser> old;
    {
        std::lock_guard<std::mutex> lock(SharedMutex());
        old = std::move(SharedSlot());
    }
    if (old)
        old->m_WorkQueue->waitUntilAllOperationsAreFinished();
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
}

// The recorder takes the flag when session() creates it, so this has to come before the session
// starts. Each download check reads the flag anew.
void ActiveUser::useTestServer()
{
    sharedObject().m_IsUseTestServer = true;
}
// The id notifications call it with 0 for success and 1 for failure; null turns both calls off.
void ActiveUser::activeUserCB(Callback callback)
{
    sharedObject().m_Callback = callback;
}
void ActiveUser::setDeviceToken(const std::string& token)
{
    sharedObject().setDeviceTokenString(token);
}
void ActiveUser::setParentView(UIView* view)
{
    // Not owned: the host view is kept only as long as its owner keeps it.
    sharedObject().m_ParentView = view != nullptr ? view->weak_from_this() : std::weak_ptr<objc::Object>();
}

UIView* ActiveUser::screenHostView()
{
    // Locking the weak pointer keeps the host alive during the test. A host that is gone, is not a
    // UIView or is in no window falls through to the top-most controller.
    if (std::shared_ptr<objc::Object> held = sharedObject().m_ParentView.lock())
        if (auto* host = dynamic_cast<UIView*>(held.get()); host != nullptr && host->window() != nullptr)
            return host;
    UIViewController* top = GetTopMostViewController();
    return top != nullptr ? top->view() : nullptr;
}

// Answers "0" while no id is known. The "0" is not cached: m_DidString stays empty, so each later
// call looks at the stored id again until one is there.
std::string ActiveUser::getDIDString()
{
    ActiveUser& user = sharedObject();
    std::lock_guard<std::mutex> lock(user.m_Mutex);
    if (user.m_DidString.empty())
        user.m_DidString = QelDownloadCheck::didStringFromPlist().value_or("");
    return user.m_DidString.empty() ? "0" : user.m_DidString;
}

void ActiveUser::showMessageBox()
{
    // Creates the object if need be, so that its constructor has run before the notification goes
    // out.
    sharedObject();
    NSNotificationCenter::defaultCenter().postNotificationName("showMessageBox", nullptr);
}

ActiveUser::ActiveUser() : m_WorkQueue(std::make_unique<NSOperationQueue>())
{
    registerRuntimeClass();
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // Every observer is registered under this, so the single removeObserver(this) in the
    // destructor drops them all. The blocks hold a bare pointer and must not outlive the object.
    const auto observe = [&](const char* name, void (ActiveUser::*handler)()) {
        center.addObserver(this, name, nullptr, [this, handler](const NSNotification&) { (this->*handler)(); });
    };
    observe("UIApplicationWillEnterForegroundNotification", &ActiveUser::WillEnterForegroundNotification);
    observe("UIApplicationDidEnterBackgroundNotification", &ActiveUser::enterBackgrond);
    observe("UIApplicationWillResignActiveNotification", &ActiveUser::willResignActive);
    observe("UIApplicationWillTerminateNotification", &ActiveUser::terminate);
    observe("postUserAgreeNotification", &ActiveUser::checkHaveOtherUrl);
    observe("postSmsAgreeNotification", &ActiveUser::Post_UserAgreeCB);
    observe("getDIDSuccessNotification", &ActiveUser::postGetDIDSuccessNotification);
    observe("getDIDFailNotification", &ActiveUser::postGetDIDFailNotification);
    registerTimer();
}

ActiveUser::~ActiveUser()
{
    // Observers go before the waits, so that no notification can queue new work behind them. The
    // waits come before the members are destroyed, because queued blocks use this and the recorder
    // by reference.
    m_RootViewController.reset();
    NSNotificationCenter::defaultCenter().removeObserver(this);
    m_WorkQueue->waitUntilAllOperationsAreFinished();
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    stopTimer();
}

// Creates the recorder on first use with the server choice and m_Vid of that moment; later changes
// to either do not reach it. Callers must not hold m_Mutex, which is not recursive.
ActiveUserSession& ActiveUser::session()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Session)
        m_Session = std::make_unique<ActiveUserSession>(m_IsUseTestServer, m_Vid);
    return *m_Session;
}

// The terms step runs on every call, but the recorder is started only by the first one, which sets
// m_IsStartSession.
void ActiveUser::startSession()
{
    if (m_IsShowUI)
        configDataCheck();
    else
        checkHaveOtherUrl();
    if (m_IsStartSession)
        return;
    m_IsStartSession = true;
    ActiveUserSession& recorder = session();
    DispatchAsyncGlobal([&recorder] { recorder.sessionStartResumeProcess(); });
}

// Id, code and text change under one lock, so a reader never pairs a new id with an older error
// code.
void ActiveUser::copyOutcome(const QelDownloadCheck& check)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DidString = check.didString();
    m_DownErrorCode = check.errorCode();
    m_DownErrorString = check.errorString();
}

// Runs the whole check on the calling thread. The lock is taken only afterwards, in copyOutcome,
// so readers are not held up meanwhile.
void ActiveUser::sendDataToServer()
{
    QelDownloadCheck check(deviceTokenString(), m_IsUseTestServer);
    check.processDownloadCheck();
    copyOutcome(check);
}

void ActiveUser::getDIDWithCompletionHandler(DIDCompletion completion)
{
    m_WorkQueue->addOperation([this, completion = std::move(completion)] {
        // A stored id answers at once with code 0; the server is asked only when there is none.
        if (const std::optional<std::string> stored = QelDownloadCheck::didStringFromPlist())
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_DidString = *stored;
            m_DownErrorCode = 0;
        }
        else
        {
            QelDownloadCheck check(deviceTokenString(), m_IsUseTestServer);
            check.getDidStringFromServer();
            copyOutcome(check);
        }
        if (!completion)
            return;
        // The outcome is copied out so that the completion runs without the lock and may itself
        // call getDID().
        std::string did, text;
        std::optional<long long> code;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            did = m_DidString;
            code = m_DownErrorCode;
            text = m_DownErrorString;
        }
        // An empty code means the query ended without an outcome. If startSession was never
        // called, the completion then gets "0", -105 and "Need StartSession"; after a start it
        // gets -1.
        if (code)
            completion(did, *code, text);
        else if (m_IsStartSession)
            completion("0", -1, "Get DID Error");
        else
            completion("0", -105, "Need StartSession");
    });
}

std::string ActiveUser::getDID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DidString;
}

void ActiveUser::setDeviceTokenString(const std::string& token)
{
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String(token), "deviceToken");
    NSUserDefaults::standardUserDefaults().synchronize();
}

std::optional<std::string> ActiveUser::deviceTokenString() const
{
    // A value of another kind under the same key counts as no token.
    const std::optional<DefaultsValue> v = NSUserDefaults::standardUserDefaults().objectForKey("deviceToken");
    if (!v || v->kind != DefaultsValue::kString)
        return std::nullopt;
    return v->text;
}

void ActiveUser::setServerid(const std::string& id)
{
    m_Serverid = id;
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String(id), "server_id");
    NSUserDefaults::standardUserDefaults().synchronize();
}

void ActiveUser::registerTimer()
{
    // Stopping the old timer first keeps at most one running, even when a foreground notification
    // arrives while the constructor's timer is still active.
    stopTimer();
    m_RefreshTimer = NSTimer::scheduledTimer(kRefreshSeconds, true, [this](NSTimer&) { refreshSessionData(); });
}

void ActiveUser::stopTimer()
{
    if (m_RefreshTimer)
        m_RefreshTimer->invalidate();
    m_RefreshTimer.reset();
}

void ActiveUser::refreshSessionData()
{
    // The timer runs from construction on. Without this test a tick before the start would create
    // the recorder early and fix its server choice.
    if (!m_IsStartSession)
        return;
    ActiveUserSession& recorder = session();
    recorder.sessionPauseProcess();
    recorder.sessionStartResumeProcess();
}

void ActiveUser::WillEnterForegroundNotification()
{
    registerTimer();
    if (m_IsStartSession)
    {
        ActiveUserSession& recorder = session();
        DispatchAsyncGlobal([&recorder] { recorder.sessionStartResumeProcess(); });
    }
}

void ActiveUser::enterBackgrond()
{
    stopTimer();
    // The shell grants no background time to ask for: the pause step is queued and the app goes on.
    if (m_IsStartSession)
    {
        ActiveUserSession& recorder = session();
        DispatchAsyncGlobal([&recorder] { recorder.sessionPauseProcess(); });
    }
}

// Calls the pause step directly instead of queuing it, since the process may end before a queued
// block gets its turn.
void ActiveUser::terminate()
{
    session().sessionPauseProcess();
}

void ActiveUser::postGetDIDSuccessNotification()
{
    // A new id was stored: it is decrypted and taken into the running session here, on the check's
    // queue, so the session's first refresh on the main thread finds it already read.
    ActiveUserSession* recorder = nullptr;
    {
        // Reads m_Session instead of calling session(), so the arrival of an id alone does not
        // create a recorder.
        std::lock_guard<std::mutex> lock(m_Mutex);
        recorder = m_Session.get();
    }
    if (recorder != nullptr)
        recorder->readStoredDid();
    // The pointer is copied into the block, so the call does not depend on this object when the
    // main queue gets to it.
    if (m_Callback != nullptr)
        DispatchAsyncMain([callback = m_Callback] { callback(0); });
}

// Calls back on the thread that posted the notification, unlike the success case, which goes
// through the main queue.
void ActiveUser::postGetDIDFailNotification()
{
    if (m_Callback != nullptr)
        m_Callback(1);
}

UIViewController* GetTopMostViewController()
{
    UIApplication* application = UIApplication::sharedApplication();
    if (application == nullptr)
        return nullptr;
    // Windows without a root controller are skipped. If the first root found presents B and B
    // presents C, the answer is C.
    for (UIWindow* window : application->windows())
        if (window != nullptr && window->rootViewController() != nullptr)
        {
            UIViewController* top = window->rootViewController();
            while (top->presentedViewController() != nullptr)
                top = top->presentedViewController();
            return top;
        }
    return nullptr;
}
