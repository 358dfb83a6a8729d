#include "platform/services/QelPush/TokenSenderDelegate.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/services/QelActiveUser/ActiveUser/QelDeviceId.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/CommonCrypto.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/URLLoading.h"

namespace
{
std::unique_ptr<TokenSenderDelegate>& Shared()
{
    static auto* shared = new std::unique_ptr<TokenSenderDelegate>();
    return *shared;
}

std::string CommonText(const nlohmann::json& common, const char* key)
{
    const auto found = common.find(key);
    return found != common.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string Setting(const char* key)
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle->objectForInfoDictionaryKey(key);
    std::string text = value != nullptr ? AnyStringValue(*value) : std::string();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

long long NumberOf(const nlohmann::json& value)
{
    return qel::WholeNumber(value);
}

bool AlertsAllowed()
{
    UIApplication* app = UIApplication::sharedApplication();
    const double version = std::atof(UIDevice::currentDevice()->systemVersion().c_str());
    const unsigned long types =
        version >= 8 ? app->currentUserNotificationTypes() : app->registeredRemoteNotificationTypes();
    return (types & 4) != 0;
}

const char* StatusName(int status)
{
    static const char* const names[] = {"register", "unregister", "login", "logout"};
    return status >= 0 && status <= 3 ? names[status] : "register";
}
} // namespace

// One request to the push service; its reply body gathers here.
struct TokenSenderDelegate::Request : NSURLConnectionDataDelegate
{
    TokenSenderDelegate* owner = nullptr;
    std::shared_ptr<NSURLConnection> connection;
    std::string text; // the JSON text sent
    bool keepState = false;
    std::string body;

    void connectionDidReceiveData(NSURLConnection& c, std::vector<uint8_t>& data) override
    {
        if (body.size() + data.size() > (1u << 20))
        {
            c.cancel();
            end(false);
            return;
        }
        body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override { end(true); }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override { end(false); }
    void end(bool answered)
    {
        if (owner == nullptr)
            return;
        TokenSenderDelegate* o = owner;
        owner = nullptr;
        o->finished(this, answered ? body : std::string());
    }
};

void TokenSenderDelegate::registerRuntimeClass()
{
    ActiveUserCollectVersion::registerModuleClass("TokenSenderDelegate", [](Class*) { return getVersion(); });
}

TokenSenderDelegate& TokenSenderDelegate::sharedInstance()
{
    if (!Shared())
        Shared() = std::make_unique<TokenSenderDelegate>();
    return *Shared();
}

void TokenSenderDelegate::resetForTesting()
{
    Shared().reset();
}

TokenSenderDelegate::TokenSenderDelegate() : m_Alive(std::make_shared<bool>(true)) {}

TokenSenderDelegate::~TokenSenderDelegate()
{
    *m_Alive = false;
    for (const auto& request : m_Requests)
    {
        request->owner = nullptr;
        if (request->connection)
            request->connection->cancel();
    }
}

std::string TokenSenderDelegate::tokenText(const std::vector<unsigned char>& token)
{
    std::string text;
    char digits[3];
    for (unsigned char byte : token)
    {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

std::string TokenSenderDelegate::digest(const std::string& body)
{
    unsigned char sum[20];
    CC_SHA1(body.data(), static_cast<CC_LONG>(body.size()), sum);
    return tokenText(std::vector<unsigned char>(sum, sum + 20));
}

std::string TokenSenderDelegate::pathForDataFile()
{
    const std::vector<std::string> folders =
        NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true);
    return (folders.empty() ? NSHomeDirectory() + "/Documents" : folders.front()) + "/" + kDataFile;
}

std::optional<std::string> TokenSenderDelegate::loadPushData()
{
    return uikit::ReadWholeFile(pathForDataFile());
}

bool TokenSenderDelegate::savePushData(const std::string& text)
{
    const std::string path = pathForDataFile();
    if (!uikit::WriteFileAtomically(path, text))
        return false;
    ::chmod(path.c_str(), 0600);
    return true;
}

bool TokenSenderDelegate::isEqualData(const std::string& text)
{
    const std::optional<std::string> saved = loadPushData();
    return saved && *saved == text;
}

std::optional<nlohmann::json> TokenSenderDelegate::getVIDFromFile()
{
    const std::optional<std::string> saved = loadPushData();
    const nlohmann::json state = saved ? nlohmann::json::parse(*saved, nullptr, false) : nlohmann::json();
    if (!state.is_object())
        return nlohmann::json(nullptr);
    if (!state.contains("vid"))
        return std::nullopt;
    return state["vid"];
}

nlohmann::json TokenSenderDelegate::registerDictionary(const std::string& token,
                                                       const std::optional<nlohmann::json>& vid, int vidStatus)
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    nlohmann::json request = {{"platform", "apns"},
                              {"appid", CommonText(common, "appid")},
                              {"mac", CommonText(common, "mac")},
                              {"device", CommonText(common, "device")},
                              {"token", token},
                              {"country", CommonText(common, "country")},
                              {"language", CommonText(common, "language")},
                              {"appver", CommonText(common, "appversion")},
                              {"libver", kVersion},
                              {"mcc", CommonText(common, "mcc")},
                              {"mnc", CommonText(common, "mnc")},
                              {"vidstatus", StatusName(vidStatus)}};
    if (vid)
        request["vid"] = *vid;
    return request;
}

bool TokenSenderDelegate::updatePushInfoInServer(const std::string& token)
{
    if (token.empty())
        return false;
    if (AlertsAllowed())
        sendRegister(token);
    else
        sendUnregister(token);
    return true;
}

void TokenSenderDelegate::sendRegister(const std::string& token)
{
    send("/api/register.php", registerDictionary(token, getVIDFromFile(), 0), true);
}

void TokenSenderDelegate::sendUnregister(const std::string& token)
{
    nlohmann::json request = registerDictionary(token, getVIDFromFile(), 1);
    request.erase("token");
    send("/api/unregister.php", request, true);
}

void TokenSenderDelegate::sendConfirm(long long id, long long type)
{
    const std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* identifier = bundle->objectForInfoDictionaryKey("CFBundleIdentifier");
    const nlohmann::json request = {{"platform", "apns"},
                                    {"appid", identifier != nullptr ? AnyStringValue(*identifier) : std::string()},
                                    {"mac", QelCommonData::getMacAddress()},
                                    {"type", type},
                                    {"id", id}};
    send("/api/confirm.php", request, false);
}

void TokenSenderDelegate::sendPromoCode(const nlohmann::json& userInfo)
{
    const auto qel = userInfo.is_object() ? userInfo.find("qel") : userInfo.end();
    if (!userInfo.is_object() || qel == userInfo.end() || !qel->is_object())
        return;
    sendConfirm(qel->contains("id") ? NumberOf((*qel)["id"]) : 0, qel->contains("t") ? NumberOf((*qel)["t"]) : 0);
}

void TokenSenderDelegate::defaultActionOnLaunch(const std::optional<nlohmann::json>& remoteNotification)
{
    if (const std::optional<std::string> saved = loadPushData())
    {
        const nlohmann::json state = nlohmann::json::parse(*saved, nullptr, false);
        if (!state.is_object() || !state.contains("token") || !state["token"].is_string())
            return;
        updatePushInfoInServer(state["token"].get<std::string>());
    }
    if (remoteNotification)
        sendPromoCode(*remoteNotification);
}

bool TokenSenderDelegate::setVID(const std::optional<std::string>& vid, int vidStatus)
{
    if (vidStatus < 0 || vidStatus > 3)
        return false;
    const std::optional<std::string> saved = loadPushData();
    if (!saved)
        return false;
    const nlohmann::json state = nlohmann::json::parse(*saved, nullptr, false);
    if (!state.is_object() || !state.contains("token") || !state["token"].is_string() ||
        state["token"].get<std::string>().empty())
        return false;
    const std::string given = vid.value_or(std::string());
    const auto savedVid = state.find("vid");
    const auto savedStatus = state.find("vidstatus");
    if (savedVid != state.end() && savedVid->is_string() && savedVid->get<std::string>() == given &&
        savedStatus != state.end() && savedStatus->is_string() &&
        savedStatus->get<std::string>() == StatusName(vidStatus))
        return false;
    const nlohmann::json sentVid = given.empty() ? nlohmann::json(nullptr) : nlohmann::json(given);
    send("/api/register.php", registerDictionary(state["token"].get<std::string>(), sentVid, vidStatus), true);
    return true;
}

bool TokenSenderDelegate::setVID(const std::optional<std::string>& vid)
{
    if (!Shared())
        return false;
    return Shared()->setVID(vid, vid ? 2 : 3);
}

void TokenSenderDelegate::send(const std::string& path, const nlohmann::json& dictionary, bool keepState)
{
    const std::weak_ptr<bool> alive = m_Alive;
    qel::AskDeviceId(
        [this, alive, path, dictionary, keepState](const std::string& did, long long code, const std::string&) {
            DispatchAsyncMain([this, alive, path, dictionary, keepState, did, code] {
                const std::shared_ptr<bool> live = alive.lock();
                if (!live || !*live || code != 0)
                    return;
                nlohmann::json request = dictionary;
                request["did"] = did;
                const std::string text = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                if (!keepState && isEqualData(text))
                    return;
                const std::string base = Setting(kServerSetting);
                std::shared_ptr<NSURL> url = NSURL::URLWithString(base + path);
                if (base.empty() || !url)
                    return;
                NSMutableURLRequest http(url);
                http.setHTTPMethod("POST");
                http.setHTTPBody(std::vector<uint8_t>(text.begin(), text.end()));
                http.setValueForHTTPHeaderField(digest(text), "QEL_DATA_VERIFY");
                http.setValueForHTTPHeaderField("text/xml", "Content-Type");
                http.setValueForHTTPHeaderField(std::to_string(text.size()), "Content-Length");
                http.setTimeoutInterval(10);
                http.setCachePolicy(NSURLRequestReloadIgnoringLocalCacheData);
                auto pending = std::make_shared<Request>();
                pending->owner = this;
                pending->text = text;
                pending->keepState = keepState;
                m_Requests.push_back(pending);
                pending->connection = NSURLConnection::connectionWithRequest(http, pending);
                if (!pending->connection)
                    finished(pending.get(), std::string());
            });
        });
}

void TokenSenderDelegate::finished(Request* request, const std::string& reply)
{
    std::shared_ptr<Request> kept;
    for (auto it = m_Requests.begin(); it != m_Requests.end(); ++it)
        if (it->get() == request)
        {
            kept = *it;
            m_Requests.erase(it);
            break;
        }
    if (!kept)
        return;
    kept->owner = nullptr;
    if (kept->connection)
        kept->connection->cancel();
    if (kept->keepState && reply.substr(0, reply.find('|')) == "0" && !reply.empty())
        savePushData(kept->text);
}
