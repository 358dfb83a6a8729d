#pragma once
// The maker's notice module: on the game's request it asks the notice server which pages to show
// (notices, events, full-screen banners, promotions), drops those the player chose not to see
// again today, and shows the rest one after another through its web view controller. Every
// outcome reaches the game as an integer code through the result callback.
//
// Result codes: -6/-8/-10/-12 views opened (action "init" or an Ex "button", "button", "notice",
// "custom"); -7/-9/-11/-13 the flow ended for those actions; -19 the request was not sent or
// failed. Show types: -11 event, -12 notice (and the notice Ex button), -13 event Ex, -14/-15
// forced notice/event, -16/-17 notice only and forced notice only, any other code a custom page.
//
// Dates are kept in the user defaults as Unix seconds on the shell's clock; two dates are the same
// day when their local calendar dates (year, month and day) are equal.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class PellowNetwork;
class PellowWebViewController;
class ReviewPopupController;

using PellowResultCallback = void (*)(int code);
using PellowCustomCallback = void (*)(int code, const char* json);

class Pellow
{
public:
    static constexpr const char* kVersion = "2.8.2";
    static constexpr const char* kShowDateKey = "Pellow_Show_Date";
    static constexpr const char* kCpiOffAutoDateKey = "Pellow_CPI_OffAuto_Date";
    static constexpr const char* kMainOffAutoDateKey = "Pellow_Main_OffAuto_Date";
    static constexpr const char* kPidListKey = "Pellow_PID_LIST";
    static constexpr const char* kNoVisitorId = "-703";
    static constexpr size_t kMaxReplyBytes = 8u << 20;
    // The settings holding the notice server's base URLs ("https://host[:port]"), production and
    // staging.
    static constexpr const char* kServerSetting = "QelPellowServer";
    static constexpr const char* kStagingServerSetting = "QelPellowStagingServer";

    static Pellow& getInstance();
    // The shared object if it was made (the exports that must not create it).
    static Pellow* existingInstance();
    static std::string getVersion() { return kVersion; }
    // The runtime class "Pellow" answering getVersion, for the active-user module's collector.
    static void registerRuntimeClass();

    // The process-wide callback slots.
    static void setResultCallback(PellowResultCallback callback);
    static PellowResultCallback resultCallback();
    static void setCustomCallback(PellowCustomCallback callback);
    static PellowCustomCallback customCallback();
    // Delivers the code to the result callback when one is registered.
    static void deliver(int code);

    // Tests: drops the shared object (its views and request with it) and the callback slots.
    static void resetForTesting();

    Pellow();
    ~Pellow();
    Pellow(const Pellow&) = delete;
    Pellow& operator=(const Pellow&) = delete;

    // The show requests (user id, additional-info text; a null info keeps the one before).
    void requestShowForEventWith(const std::string& uid, const std::optional<std::string>& info);
    void requestShowForNoticeWith(const std::string& uid, const std::optional<std::string>& info);
    void requestShowForNoticeExWith(const std::string& uid, const std::optional<std::string>& info);
    void requestShowForEventExWith(const std::string& uid, const std::optional<std::string>& info);
    void requestForcedShowForNoticeWith(const std::string& uid, const std::optional<std::string>& info);
    void requestForcedShowForEventWith(const std::string& uid, const std::optional<std::string>& info);
    void requestShowForNoticeOnlyWith(const std::string& uid, const std::optional<std::string>& info);
    void requestForcedShowForNoticeOnlyWith(const std::string& uid, const std::optional<std::string>& info);
    void requestShowforCustom(const std::string& uid, int showType, const std::optional<std::string>& info);
    // The request of a show type code, as the game's export passes it.
    void requestShow(const std::string& uid, int showType, const std::optional<std::string>& info);

    void setIsUsingStagingURL(bool staging) { m_IsUsingStagingURL = staging; }
    bool isUsingStagingURL() const { return m_IsUsingStagingURL; }
    // Stores the user id without checking it.
    void setUserid(const std::string& uid) { m_Userid = uid; }
    bool setCustomAppID(const std::string&) { return false; }

    // From the network: a parsed reply, or a request that was not sent, failed or answered no
    // JSON object.
    void pellowNetworkConnectionDidFinishLoading(const nlohmann::json& reply);
    void pellowNetworkDidFail();
    // The review prompt: asks the server (0 when the request went out, -1 when not); a usable reply
    // shows the prompt, which reports -14 when it opens and -15 when it closes.
    int requestShowAppReviewPopup(const std::string& uid, const std::string& vid, const std::string& did);
    void reviewPopupDidOpen() { deliver(-14); }
    void reviewPopupDidCloseWithTitle(const std::string& word);
    ReviewPopupController* reviewPopup() const { return m_ReviewPopup.get(); }

    // From the web view controller: the flow is over (also the core's own end).
    void pellowWebViewDidDisappear();
    // The player chose not to see a page again ("cpi", "fullbanner", "main" or "popupblock").
    void saveOffAutoType(const std::string& kind, const std::string& pid);

    PellowWebViewController& webViewController();
    PellowNetwork& network();

    // The state the requests and the controller read.
    const std::string& userid() const { return m_Userid; }
    const std::string& didString() const { return m_DidString; }
    const std::string& uidCheckMsg() const { return m_UidCheckMsg; }
    const std::string& additionalInfo() const { return m_AdditionalInfo; }
    const std::string& type() const { return m_Type; }
    const std::string& action() const { return m_Action; }
    bool isRequestNetwork() const { return m_IsRequestNetwork; }
    bool isCustomInfoRequest() const { return m_IsCustomInfoRequest; }
    bool doIcheckPopupBlocker() const { return m_DoIcheckPopupBlocker; }
    bool isForcedNoticeOnly() const { return m_IsForcedNoticeOnly; }
    int webViewShow() const { return m_WebViewShow; }
    int webViewShowType() const { return m_WebViewShowType; }
    int webViewCount() const { return m_WebViewCount; }

    // The user id check: stores the id as the rules say and answers the outcome ("success", "uid
    // is null" or "uid is undefined size string"); a given info replaces the stored one.
    std::string checkUid(const std::optional<std::string>& uid, const std::optional<std::string>& info);
    std::string getServerURL() const;
    // The base URL of the production or staging notice server (the settings), or empty.
    static std::string serverBase(bool staging);
    std::string getBadgeServerURL() const;

    // Unix seconds of the shell's clock, and the same-day test of two such times (local calendar).
    static long long now();
    static bool isSameDay(long long a, long long b);
    // The promotion ids chosen not to be shown, with their dates.
    static std::optional<long long> getSavedDate(const std::string& pid);
    static void addPID(const std::string& pid, long long when);
    // Forgets every id not chosen today (run when the object is made).
    static void deleteExpiredPID();
    // Badges: is there something new for a kind of view? Codes: -20 events, -21 notices, -22
    // notice-only pages, a custom show type (100000 to 299999) itself; -23 nothing new.
    static constexpr const char* kBadgeListKey = "BadgeInfoArray";
    static constexpr const char* kBadgeTimeKey = "BadgeInfoArraryRequestTime";
    static int showTypeToBadge(int showType);
    static int actToBadge(const std::string& act, int showType);
    // With a registered result callback: the question answered through it; else nothing.
    void getBadge(int code);
    // From the stored list while it is good for the code's entry ("term" minutes), else from the
    // server's badge request.
    void getBadgeWithCallback(int code, PellowResultCallback callback);
    void handleBadgeInfo(const nlohmann::json& entries, PellowResultCallback callback);
    // -25 when the stored list's first entry of the code is marked "new", else -23.
    static int getBadgeType(int code);
    int currentBadgeType() const { return m_CurrentBadgeType; }

    // The page address and badge entry of a show type for the game to show itself: 0 when the
    // request went out, -1 when refused (an unusable user id, or a request in flight). The answer
    // goes to the callback: the code and the JSON text {"customviewinfo": ...}.
    int requestCustomViewInfo(const std::string& uid, int viewID, PellowCustomCallback callback);
    void handleCustomViewInfo(const nlohmann::json& reply);

private:
    void requestNetworkwithType(const std::string& type, int showType);
    void setDIDWithHandler(std::function<void(bool ok, const std::string& did)> completion);
    void checkForInitWithJSONData(const nlohmann::json& reply);
    void requestClosePellow();
    bool mainNoticeHiddenToday() const;
    bool isNewBadgeEntry(const nlohmann::json& entry, int code);
    static std::optional<long long> savedDate(const char* key);
    static void saveDate(const char* key, long long when, bool synchronize = true);

    std::unique_ptr<PellowWebViewController> m_WebViewController;
    std::unique_ptr<PellowNetwork> m_Network;
    std::shared_ptr<ReviewPopupController> m_ReviewPopup;
    int m_WebViewShow = 0;
    int m_WebViewShowType = 0;
    int m_WebViewCount = 0;
    int m_ShowType = 0;
    bool m_IsUsingStagingURL = false;
    bool m_IsRequestNetwork = false;
    bool m_IsCustomInfoRequest = false;
    std::string m_Userid;
    std::string m_DidString;
    std::optional<std::string> m_Vid;
    std::string m_AdditionalInfo;
    std::string m_Type;
    std::string m_Action;
    bool m_IsForcedNoticeOnly = false;
    std::string m_UidCheckMsg;
    bool m_DoIcheckPopupBlocker = false;
    int m_CurrentBadgeType = 0;
    PellowResultCallback m_BadgeCB = nullptr;
    // Bumped by every request: a device id answer for an older one is dropped.
    unsigned m_Generation = 0;
    std::shared_ptr<bool> m_Alive;
};
