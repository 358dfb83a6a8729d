#include "platform/services/QelPellow/Pellow.h"

#include <climits>
#include <ctime>
#include <mutex>

#include "platform/services/QelActiveUser/ActiveUser/QelDeviceId.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelPellow/PellowNetwork.h"
#include "platform/services/QelPellow/PellowWebViewController.h"
#include "platform/services/QelPellow/ReviewPopupController.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
struct Shared
{
    std::mutex mutex;
    std::unique_ptr<Pellow> instance;
    PellowResultCallback result = nullptr;
    PellowCustomCallback custom = nullptr;
};

// Not destroyed at exit: the module's views and connection must not outlive the shell's objects
// they refer to in the order statics go.
Shared& State()
{
    static Shared* shared = new Shared;
    return *shared;
}

int IntMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return 0;
    if (found->is_boolean())
        return found->get<bool>() ? 1 : 0;
    // A number no int holds counts as none.
    const long long number = qel::WholeNumber(*found);
    return number < INT_MIN || number > INT_MAX ? 0 : static_cast<int>(number);
}

std::string TextMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

nlohmann::json PidList()
{
    const std::optional<DefaultsValue> stored =
        NSUserDefaults::standardUserDefaults().objectForKey(Pellow::kPidListKey);
    if (!stored || stored->kind != DefaultsValue::kDictionary)
        return nlohmann::json::object();
    nlohmann::json list = nlohmann::json::parse(stored->text, nullptr, false);
    return list.is_object() ? list : nlohmann::json::object();
}

void StorePidList(const nlohmann::json& list)
{
    if (auto value = DefaultsValue::Dictionary(list.dump()))
        NSUserDefaults::standardUserDefaults().setObject(*value, Pellow::kPidListKey);
    NSUserDefaults::standardUserDefaults().synchronize();
}

std::string ServerSetting(const char* key)
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle->objectForInfoDictionaryKey(key);
    std::string text = value != nullptr ? AnyStringValue(*value) : std::string();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}
} // namespace

void Pellow::registerRuntimeClass()
{
    ActiveUserCollectVersion::registerModuleClass("Pellow", [](Class*) { return getVersion(); });
}

Pellow& Pellow::getInstance()
{
    std::unique_lock<std::mutex> lock(State().mutex);
    if (!State().instance)
    {
        lock.unlock();
        auto made = std::make_unique<Pellow>();
        lock.lock();
        if (!State().instance)
            State().instance = std::move(made);
    }
    return *State().instance;
}

Pellow* Pellow::existingInstance()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().instance.get();
}

void Pellow::setResultCallback(PellowResultCallback callback)
{
    State().result = callback;
}

PellowResultCallback Pellow::resultCallback()
{
    return State().result;
}

void Pellow::setCustomCallback(PellowCustomCallback callback)
{
    State().custom = callback;
}

PellowCustomCallback Pellow::customCallback()
{
    return State().custom;
}

void Pellow::deliver(int code)
{
    if (PellowResultCallback callback = State().result)
        callback(code);
}

void Pellow::resetForTesting()
{
    std::unique_ptr<Pellow> gone;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        gone = std::move(State().instance);
        State().result = nullptr;
        State().custom = nullptr;
    }
}

Pellow::Pellow() : m_Alive(std::make_shared<bool>(true))
{
    deleteExpiredPID();
}

Pellow::~Pellow()
{
    *m_Alive = false;
    if (m_Network)
        m_Network->setDelegate(nullptr);
}

PellowWebViewController& Pellow::webViewController()
{
    if (!m_WebViewController)
    {
        m_WebViewController = std::make_unique<PellowWebViewController>();
        m_WebViewController->setDelegate(this);
    }
    return *m_WebViewController;
}

PellowNetwork& Pellow::network()
{
    if (!m_Network)
        m_Network = std::make_unique<PellowNetwork>();
    return *m_Network;
}

long long Pellow::now()
{
    return qel::UnixTime();
}

bool Pellow::isSameDay(long long a, long long b)
{
    const std::time_t ta = static_cast<std::time_t>(a), tb = static_cast<std::time_t>(b);
    std::tm da{}, db{};
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    return da.tm_year == db.tm_year && da.tm_mon == db.tm_mon && da.tm_mday == db.tm_mday;
}

std::optional<long long> Pellow::savedDate(const char* key)
{
    const std::optional<DefaultsValue> stored = NSUserDefaults::standardUserDefaults().objectForKey(key);
    if (!stored || !stored->IsIntegerNumber())
        return std::nullopt;
    return stored->integer;
}

void Pellow::saveDate(const char* key, long long when, bool synchronize)
{
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::LongLong(when), key);
    if (synchronize)
        NSUserDefaults::standardUserDefaults().synchronize();
}

std::optional<long long> Pellow::getSavedDate(const std::string& pid)
{
    const nlohmann::json list = PidList();
    const auto found = list.find(pid);
    if (found == list.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<long long>();
}

void Pellow::addPID(const std::string& pid, long long when)
{
    nlohmann::json list = PidList();
    list[pid] = when;
    StorePidList(list);
}

void Pellow::deleteExpiredPID()
{
    if (!NSUserDefaults::standardUserDefaults().objectForKey(kPidListKey))
        return;
    const long long today = now();
    nlohmann::json kept = nlohmann::json::object();
    const nlohmann::json list = PidList();
    for (const auto& [pid, when] : list.items())
        if (when.is_number_integer() && isSameDay(when.get<long long>(), today))
            kept[pid] = when;
    StorePidList(kept);
}

std::string Pellow::serverBase(bool staging)
{
    return ServerSetting(staging ? kStagingServerSetting : kServerSetting);
}

std::string Pellow::getServerURL() const
{
    const std::string base = serverBase(m_IsUsingStagingURL);
    return base.empty() ? std::string() : base + "/init";
}

std::string Pellow::getBadgeServerURL() const
{
    const std::string base = serverBase(m_IsUsingStagingURL);
    return base.empty() ? std::string() : base + "/init/badge";
}

std::string Pellow::checkUid(const std::optional<std::string>& uid, const std::optional<std::string>& info)
{
    constexpr size_t kTooLong = 18;
    std::string outcome;
    if (!uid || uid->empty())
    {
        if (m_Userid.empty())
        {
            m_Userid.clear();
            outcome = "uid is null";
        }
        else
            outcome = m_Userid.size() >= kTooLong ? "uid is undefined size string" : "success";
    }
    else
    {
        m_Userid = *uid;
        outcome = uid->size() >= kTooLong ? "uid is undefined size string" : "success";
    }
    m_UidCheckMsg = outcome;
    if (info)
        m_AdditionalInfo = *info;
    return outcome;
}

void Pellow::requestShowForEventWith(const std::string& uid, const std::optional<std::string>& info)
{
    checkUid(uid, info);
    m_Action = "init";
    requestNetworkwithType("event", -11);
}

void Pellow::requestShowForNoticeWith(const std::string& uid, const std::optional<std::string>& info)
{
    checkUid(uid, info);
    m_Action = "init";
    requestNetworkwithType("notice", -12);
}

void Pellow::requestShowForNoticeExWith(const std::string& uid, const std::optional<std::string>& info)
{
    if (m_IsRequestNetwork)
        return;
    checkUid(uid, info);
    m_Action = "button";
    m_DoIcheckPopupBlocker = true;
    requestNetworkwithType("notice", -12);
}

void Pellow::requestShowForEventExWith(const std::string& uid, const std::optional<std::string>& info)
{
    if (m_IsRequestNetwork)
        return;
    checkUid(uid, info);
    m_Action = "button";
    m_DoIcheckPopupBlocker = true;
    requestNetworkwithType("event", -13);
}

void Pellow::requestForcedShowForNoticeWith(const std::string& uid, const std::optional<std::string>& info)
{
    checkUid(uid, info);
    m_Action = "button";
    requestNetworkwithType("notice", -14);
}

void Pellow::requestForcedShowForEventWith(const std::string& uid, const std::optional<std::string>& info)
{
    checkUid(uid, info);
    m_Action = "button";
    requestNetworkwithType("event", -15);
}

void Pellow::requestShowForNoticeOnlyWith(const std::string& uid, const std::optional<std::string>& info)
{
    if (m_IsRequestNetwork)
        return;
    checkUid(uid, info);
    m_Action = "notice";
    requestNetworkwithType("notice", -16);
}

void Pellow::requestForcedShowForNoticeOnlyWith(const std::string& uid, const std::optional<std::string>& info)
{
    if (m_IsRequestNetwork)
        return;
    m_IsForcedNoticeOnly = true;
    checkUid(uid, info);
    m_Action = "notice";
    requestNetworkwithType("notice", -17);
}

void Pellow::requestShowforCustom(const std::string& uid, int showType, const std::optional<std::string>& info)
{
    checkUid(uid, info);
    m_Action = "custom";
    requestNetworkwithType("notice", showType);
}

void Pellow::requestShow(const std::string& uid, int showType, const std::optional<std::string>& info)
{
    switch (showType)
    {
        case -17: requestForcedShowForNoticeOnlyWith(uid, info); break;
        case -16: requestShowForNoticeOnlyWith(uid, info); break;
        case -15: requestForcedShowForEventWith(uid, info); break;
        case -14: requestForcedShowForNoticeWith(uid, info); break;
        case -13: requestShowForEventExWith(uid, info); break;
        case -12: requestShowForNoticeExWith(uid, info); break;
        case -11: requestShowForEventWith(uid, info); break;
        default: requestShowforCustom(uid, showType, info); break;
    }
}

void Pellow::setDIDWithHandler(std::function<void(bool ok, const std::string& did)> completion)
{
    const std::weak_ptr<bool> alive = m_Alive;
    auto answer = [this, alive, completion](const std::string& did, long long code, const std::string&) {
        DispatchAsyncMain([this, alive, completion, did, code] {
            const std::shared_ptr<bool> live = alive.lock();
            if (!live || !*live)
                return;
            if (code != 0)
            {
                completion(false, std::string());
                return;
            }
            m_DidString = did;
            completion(!did.empty(), did);
        });
    };
    qel::AskDeviceId(answer);
}

void Pellow::requestNetworkwithType(const std::string& type, int showType)
{
    PellowWebViewController& controller = webViewController();
    if (controller.isShowing())
    {
        m_IsCustomInfoRequest = false;
        return;
    }
    m_Type = type;
    if (m_IsRequestNetwork)
    {
        network().cancel();
        m_IsRequestNetwork = false;
        // The flow of the request under way ends before this one starts; the action of the new
        // request is already set, so the ended code is that of the action in force.
        pellowWebViewDidDisappear();
    }
    m_ShowType = showType;
    controller.prepare(m_IsUsingStagingURL, m_Userid, m_Type, m_Action, showType);
    const unsigned generation = ++m_Generation;
    m_IsRequestNetwork = true;
    setDIDWithHandler([this, generation, showType](bool ok, const std::string& did) {
        if (generation != m_Generation)
            return;
        if (!ok)
        {
            m_IsRequestNetwork = false;
            m_IsCustomInfoRequest = false;
            return;
        }
        network().setDelegate(this);
        network().requestNetwork(m_Action, did, m_UidCheckMsg, m_Vid, m_AdditionalInfo, showType, getServerURL());
    });
}

void Pellow::pellowNetworkDidFail()
{
    m_IsRequestNetwork = false;
    deliver(-19);
    if (m_IsCustomInfoRequest)
    {
        m_IsCustomInfoRequest = false;
        if (PellowCustomCallback custom = customCallback())
            custom(-1, R"({"customviewinfo":{"error":-19,"errormsg":"Network disconnected."}})");
    }
}

void Pellow::pellowNetworkConnectionDidFinishLoading(const nlohmann::json& reply)
{
    if (const auto badge = reply.find("badge"); badge != reply.end())
    {
        saveDate(kBadgeTimeKey, now(), false);
        if (auto list = DefaultsValue::Dictionary(nlohmann::json{{"list", *badge}}.dump()))
            NSUserDefaults::standardUserDefaults().setObject(*list, kBadgeListKey);
        NSUserDefaults::standardUserDefaults().synchronize();
        handleBadgeInfo(*badge, m_BadgeCB != nullptr ? m_BadgeCB : resultCallback());
    }
    if (m_IsCustomInfoRequest)
    {
        handleCustomViewInfo(reply);
        return;
    }
    if (!reply.contains("webview"))
    {
        m_IsRequestNetwork = false;
        return;
    }
    m_WebViewShow = IntMember(reply, "show");
    m_WebViewShowType = IntMember(reply, "type");
    m_WebViewCount = IntMember(reply, "count");
    saveDate(std::to_string(showTypeToBadge(webViewController().showType())).c_str(), now());
    if (IntMember(reply, "error") != 0)
        requestClosePellow();
    else
        checkForInitWithJSONData(reply);
}

bool Pellow::mainNoticeHiddenToday() const
{
    const std::optional<long long> date = savedDate(kMainOffAutoDateKey);
    return date && isSameDay(*date, now());
}

void Pellow::checkForInitWithJSONData(const nlohmann::json& reply)
{
    const long long today = now();
    if (m_WebViewShow <= 0)
    {
        if (resultCallback() != nullptr)
            requestClosePellow();
        else
            m_IsRequestNetwork = false;
        return;
    }
    if (m_WebViewShow != 2)
    {
        if (m_WebViewShowType == 1)
        {
            const std::optional<long long> shown = savedDate(kShowDateKey);
            if (shown && isSameDay(*shown, today))
            {
                requestClosePellow();
                return;
            }
            saveDate(kShowDateKey, today);
        }
        else if (m_WebViewShowType == 0)
        {
            const std::optional<long long> off = savedDate(kCpiOffAutoDateKey);
            if (off && isSameDay(*off, today))
            {
                requestClosePellow();
                return;
            }
        }
    }
    PellowWebViewController& controller = webViewController();
    controller.setShowingContext(m_DidString, m_Vid, QelCommonData::getMobileCountryCode(),
                                 QelCommonData::getMobileNetworkCode(), m_AdditionalInfo);
    const auto list = reply.find("webview");
    if (list == reply.end() || !list->is_array() || static_cast<size_t>(m_WebViewCount) != list->size() ||
        m_WebViewCount < 0)
    {
        requestClosePellow();
        return;
    }
    controller.resetViews();
    size_t kept = 0;
    for (const nlohmann::json& entry : *list)
    {
        if (!entry.is_object())
            continue;
        const std::string kind = TextMember(entry, "webview_type");
        bool keep = true;
        bool general = true;
        if (m_WebViewShowType == 0 && m_Action == "init")
        {
            if (kind == "cpi" || kind == "fullbanner")
            {
                const std::optional<long long> chosen = getSavedDate(TextMember(entry, "pid"));
                keep = !(chosen && isSameDay(*chosen, today));
                general = false;
            }
            else if (kind == "main")
            {
                keep = !mainNoticeHiddenToday();
                general = false;
            }
        }
        if (general)
        {
            if (m_Action == "button" && kind == "main" && m_DoIcheckPopupBlocker)
                keep = !mainNoticeHiddenToday();
            else if (m_IsForcedNoticeOnly)
                keep = true;
            else if (m_Action == "notice" && kind == "main")
                keep = !mainNoticeHiddenToday();
        }
        if (!keep)
            continue;
        controller.initWebViewIndex(kept, entry);
        ++kept;
    }
    m_WebViewCount = static_cast<int>(controller.viewList().size());
    if (m_WebViewCount == 0)
    {
        requestClosePellow();
        return;
    }
    if (controller.isShowing())
        return;
    m_IsRequestNetwork = false;
    controller.loadWebViewWithCheckWebViewOpened();
    controller.open();
    controller.sendOpenCallback();
}

void Pellow::requestClosePellow()
{
    m_IsRequestNetwork = false;
    pellowWebViewDidDisappear();
}

void Pellow::pellowWebViewDidDisappear()
{
    m_IsForcedNoticeOnly = false;
    const bool blocker = m_DoIcheckPopupBlocker;
    m_DoIcheckPopupBlocker = false;
    if (resultCallback() == nullptr)
        return;
    if (m_Action == "init")
        deliver(-7);
    else if (m_Action == "button")
        deliver(blocker ? -7 : -9);
    else if (m_Action == "notice")
        deliver(-11);
    else if (m_Action == "custom")
        deliver(-13);
}

int Pellow::requestShowAppReviewPopup(const std::string& uid, const std::string& vid, const std::string& did)
{
    const std::weak_ptr<bool> alive = m_Alive;
    const bool staging = m_IsUsingStagingURL;
    return ReviewPopupController::requestShowReviewPopup(
        uid, vid, did, staging,
        [this, alive, uid, vid, did, staging](int status, const std::string& body, bool failed) {
            const std::shared_ptr<bool> live = alive.lock();
            if (!live || !*live || failed || status < 200 || status > 299)
                return;
            const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
            if (!ReviewPopupController::isUsableReply(reply))
                return;
            m_ReviewPopup = std::make_shared<ReviewPopupController>(reply);
            m_ReviewPopup->setDelegate(this);
            m_ReviewPopup->setIdentity(uid, vid, did, staging);
            m_ReviewPopup->showReviewPopupWith([](bool) {});
        });
}

void Pellow::reviewPopupDidCloseWithTitle(const std::string&)
{
    deliver(-15);
    // Released after the button's action has returned.
    std::shared_ptr<ReviewPopupController> closed = std::move(m_ReviewPopup);
    DispatchAsyncMain([closed] {});
}

void Pellow::saveOffAutoType(const std::string& kind, const std::string& pid)
{
    if (kind == "cpi" || kind == "fullbanner")
    {
        addPID(pid, now());
        webViewController().closeCurrentWebView();
    }
    else if (kind == "main")
    {
        saveDate(kMainOffAutoDateKey, now(), false);
        webViewController().closeCurrentWebView();
    }
    else if (kind == "popupblock")
        addPID(pid, now());
}
