#include "platform/services/QelActiveUser/Session/ActiveUserSession.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
constexpr long long kContinueSeconds = 10;
constexpr double kTimeoutSeconds = 10.0;

long long IntegerDefault(const std::string& key)
{
    const std::optional<DefaultsValue> v = NSUserDefaults::standardUserDefaults().objectForKey(key);
    if (!v || v->kind != DefaultsValue::kNumber)
        return 0;
    return v->IsRealNumber() ? static_cast<long long>(v->real) : v->integer;
}

void SetIntegerDefault(const std::string& key, long long value)
{
    DefaultsValue v;
    v.objCType = 'q';
    v.integer = value;
    NSUserDefaults::standardUserDefaults().setObject(v, key);
    NSUserDefaults::standardUserDefaults().synchronize();
}

long long Field(const nlohmann::json& entry, const char* key)
{
    return entry.is_object() && entry.contains(key) && entry[key].is_number() ? entry[key].get<long long>() : 0;
}

bool HasSessions(const nlohmann::json& data)
{
    return data.contains("sessions") && data["sessions"].is_array() && !data["sessions"].empty();
}
} // namespace

std::string ActiveUserSessionData::applicationDocumentsDirectory()
{
    const std::vector<std::string> folders =
        NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true);
    return folders.empty() ? std::string() : folders.front();
}

std::string ActiveUserSessionData::getDBFilePath()
{
    return applicationDocumentsDirectory() + "/AUSessionData.plist";
}

bool ActiveUserSessionData::checkDBFile()
{
    struct stat info
    {
    };
    return ::stat(getDBFilePath().c_str(), &info) == 0;
}

ActiveUserSession::ActiveUserSession(bool useTestServer, std::string vid)
    : m_UseTestServer(useTestServer), m_Vid(std::move(vid))
{
    m_This.sessionStart = qel::UnixTime();
    m_DidString = QelDownloadCheck::didStringFromPlist().value_or("");
}

long long ActiveUserSession::sessionConfigMaxNumber()
{
    return IntegerDefault("sessionConfigMaxNumber");
}
void ActiveUserSession::setSessionConfigMaxNumber(long long count)
{
    SetIntegerDefault("sessionConfigMaxNumber", count < 0 || count > 20 ? 1 : count);
}
long long ActiveUserSession::sessionConfigMaxTime()
{
    return IntegerDefault("sessionConfigMaxTime");
}
void ActiveUserSession::setSessionConfigMaxTime(long long seconds)
{
    SetIntegerDefault("sessionConfigMaxTime", seconds < 0 || seconds > 86400 ? 0 : seconds);
}

long long ActiveUserSession::getSessionLengthFromStart(long long start) const
{
    return qel::UnixTime() - start;
}

long long ActiveUserSession::getSessionLength() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return getSessionLengthFromStart(m_This.sessionStart);
}

void ActiveUserSession::storeDid()
{
    m_DidString = QelDownloadCheck::didStringFromPlist().value_or("");
    if (!m_DidString.empty())
        m_SessionData["did"] = m_DidString;
}

void ActiveUserSession::sessionStartResumeProcess()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadSessionData();
    storeDid();
    if (!HasSessions(m_SessionData))
        return startNewSessionData();
    const nlohmann::json& last = m_SessionData["sessions"].back();
    if (isSessionContinue(last))
    {
        m_This.sessionStart = Field(last, "start");
        return;
    }
    if (!m_DidString.empty() &&
        (isOneDayInterval(m_SessionData["sessions"].front()) || isSessionCountOver(m_SessionData)))
    {
        m_SessionData["api"] = "session_log";
        m_SessionData["appid"] = QelCommonData::getAppID();
        m_SessionData["vid"] = m_Vid;
        if (const std::optional<std::string> text =
                ActiveUserEncryptNetwork::convertDictionaryToJsonString(m_SessionData))
            sendSessionDataToServer(*text);
    }
    startNewSessionData();
}

void ActiveUserSession::sessionPauseProcess()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_This.sessionLength = getSessionLengthFromStart(m_This.sessionStart);
    if (!HasSessions(m_SessionData))
        m_SessionData["sessions"] = nlohmann::json::array({nlohmann::json::object()});
    nlohmann::json& last = m_SessionData["sessions"].back();
    last["start"] = m_This.sessionStart;
    last["length"] = m_This.sessionLength;
    storeDid();
    saveSessionData();
}

void ActiveUserSession::startNewSessionData()
{
    m_This.sessionStart = qel::UnixTime();
    const nlohmann::json entry = {{"start", m_This.sessionStart}, {"length", 0}};
    if (!m_SessionData.contains("sessions") || !m_SessionData["sessions"].is_array())
        m_SessionData["sessions"] = nlohmann::json::array();
    nlohmann::json& sessions = m_SessionData["sessions"];
    if (sessions.empty() || Field(sessions.back(), "start") != m_This.sessionStart)
        sessions.push_back(entry);
}

void ActiveUserSession::sendSessionDataToServer(const std::string& text)
{
    const std::string gateway = qel::ActiveUserSettings::FromSettings().gateway(m_UseTestServer);
    if (gateway.empty())
        return;
    ActiveUserEncryptNetwork network;
    network.setServerURL(gateway);
    const std::optional<nlohmann::json> reply =
        network.getDataFromServerWithNSData(qel::BytesOf(text), kTimeoutSeconds);
    if (!reply || !reply->is_object() || !reply->contains("errno"))
        return;
    if (reply->contains("config") && (*reply)["config"].is_object())
    {
        const nlohmann::json& config = (*reply)["config"];
        if (config.contains("session_max_num") && config["session_max_num"].is_number() &&
            config.contains("session_max_time") && config["session_max_time"].is_number())
            QelDownloadCheck::saveSessionConfigMaxCount(config["session_max_num"].get<long long>(),
                                                        config["session_max_time"].get<long long>());
    }
    const nlohmann::json& code = (*reply)["errno"];
    if (code.is_number() && code.get<double>() == 0)
    {
        removeSessionData();
        m_SessionData = setupNewSessionData();
    }
}

void ActiveUserSession::loadSessionData()
{
    const std::optional<std::string> content = uikit::ReadWholeFile(ActiveUserSessionData::getDBFilePath());
    nlohmann::json data = content ? nlohmann::json::parse(*content, nullptr, false) : nlohmann::json();
    if (data.is_discarded() || !data.is_object() || !data.contains("did"))
        data = setupNewSessionData();
    m_SessionData = std::move(data);
}

void ActiveUserSession::saveSessionData()
{
    std::error_code ignored;
    std::filesystem::create_directories(ActiveUserSessionData::applicationDocumentsDirectory(), ignored);
    if (!uikit::WriteFileAtomically(ActiveUserSessionData::getDBFilePath(), m_SessionData.dump()))
        NSLog("active user: the session file could not be written");
}

void ActiveUserSession::removeSessionData()
{
    std::remove(ActiveUserSessionData::getDBFilePath().c_str());
}

bool ActiveUserSession::isSessionContinue(const nlohmann::json& entry) const
{
    return qel::UnixTime() - Field(entry, "start") - Field(entry, "length") <= kContinueSeconds;
}

bool ActiveUserSession::isOneDayInterval(const nlohmann::json& entry) const
{
    return qel::UnixTime() - Field(entry, "start") > sessionConfigMaxTime();
}

bool ActiveUserSession::isSessionCountOver(const nlohmann::json& dictionary) const
{
    return static_cast<long long>(dictionary["sessions"].size()) >= sessionConfigMaxNumber();
}
