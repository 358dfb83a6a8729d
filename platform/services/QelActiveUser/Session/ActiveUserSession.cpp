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
constexpr size_t kTextRoom = 4096;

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
    return entry.is_object() && entry.contains(key) && entry[key].is_number() ? qel::WholeNumber(entry[key]) : 0;
}

// The recorded entries, none when missing or empty. Found in place: the dictionary's operator[]
// would make (and drop) a new member each time.
nlohmann::json* Sessions(nlohmann::json& data)
{
    const auto it = data.find("sessions");
    return it != data.end() && it->is_array() && !it->empty() ? &*it : nullptr;
}

// entry[key] = value, changing a present member in place.
void SetField(nlohmann::json& entry, const char* key, long long value)
{
    if (entry.is_object())
        if (const auto it = entry.find(key); it != entry.end())
        {
            *it = value;
            return;
        }
    entry[key] = value;
}
} // namespace

// The file's text: the dictionary's compact JSON (as dump() gives it), written into one kept
// buffer by one kept serializer instead of a new string and output each time.
class ActiveUserSession::FileText
{
public:
    FileText() : m_Serializer(nlohmann::detail::output_adapter<char, std::string>(m_Text), ' ') {}
    // None when the dictionary cannot be written as JSON (text that is not UTF-8).
    const std::string* of(const nlohmann::json& dictionary)
    {
        m_Text.clear();
        try
        {
            m_Serializer.dump(dictionary, false, false, 0);
        }
        catch (const nlohmann::json::exception&)
        {
            return nullptr;
        }
        return &m_Text;
    }
    const std::string& text() const { return m_Text; }
    void reserve(size_t bytes) { m_Text.reserve(bytes); }

private:
    std::string m_Text;
    nlohmann::detail::serializer<nlohmann::json> m_Serializer;
};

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
    : m_FolderPath(ActiveUserSessionData::applicationDocumentsDirectory()),
      m_FilePath(ActiveUserSessionData::getDBFilePath()), m_TemporaryPath(uikit::AtomicWriteTemporaryPath(m_FilePath)),
      m_FileText(std::make_unique<FileText>()), m_UseTestServer(useTestServer), m_Vid(std::move(vid))
{
    m_This.sessionStart = qel::UnixTime();
    QelDownloadCheck::storedDid(m_DidString);
    // Room for the file's text from the start (a few dozen bytes an entry), so that a file grown
    // by a few digits does not grow the buffers in a refresh.
    m_ReadText.reserve(kTextRoom);
    m_FileText->reserve(kTextRoom);
}

ActiveUserSession::~ActiveUserSession() = default;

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
    QelDownloadCheck::storedDid(m_DidString);
    if (m_DidString.empty())
        return;
    const auto it = m_SessionData.find("did");
    if (it != m_SessionData.end() && it->is_string() && it->get_ref<const std::string&>() == m_DidString)
        return;
    m_SessionData["did"] = m_DidString;
    m_HeldIsWritten = false;
}

void ActiveUserSession::readStoredDid()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    storeDid();
}

void ActiveUserSession::sessionStartResumeProcess()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadSessionData();
    storeDid();
    const nlohmann::json* sessions = Sessions(m_SessionData);
    if (sessions == nullptr)
        return startNewSessionData();
    const nlohmann::json& last = sessions->back();
    if (isSessionContinue(last))
    {
        m_This.sessionStart = Field(last, "start");
        return;
    }
    if (!m_DidString.empty() && (isOneDayInterval(sessions->front()) || isSessionCountOver(m_SessionData)))
    {
        m_HeldIsWritten = false;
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
    nlohmann::json* sessions = Sessions(m_SessionData);
    if (sessions == nullptr)
    {
        m_SessionData["sessions"] = nlohmann::json::array({nlohmann::json::object()});
        sessions = Sessions(m_SessionData);
    }
    nlohmann::json& last = sessions->back();
    SetField(last, "start", m_This.sessionStart);
    SetField(last, "length", m_This.sessionLength);
    storeDid();
    saveSessionData();
}

void ActiveUserSession::startNewSessionData()
{
    m_HeldIsWritten = false;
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
            QelDownloadCheck::saveSessionConfigMaxCount(qel::WholeNumber(config["session_max_num"]),
                                                        qel::WholeNumber(config["session_max_time"]));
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
    const bool read = uikit::ReadWholeFileInto(m_FilePath.c_str(), m_ReadText);
    if (m_HeldIsWritten && read && m_ReadText == m_FileText->text())
    {
        // The file holds the text last written from this dictionary: parsing it would give the
        // dictionary again.
        if (!m_SessionData.contains("did"))
        {
            m_SessionData = setupNewSessionData();
            m_HeldIsWritten = false;
        }
        return;
    }
    m_HeldIsWritten = false;
    nlohmann::json data = read ? nlohmann::json::parse(m_ReadText, nullptr, false) : nlohmann::json();
    if (data.is_discarded() || !data.is_object() || !data.contains("did"))
        data = setupNewSessionData();
    m_SessionData = std::move(data);
}

void ActiveUserSession::saveSessionData()
{
    m_HeldIsWritten = false;
    const std::string* text = m_FileText->of(m_SessionData);
    if (text == nullptr)
    {
        NSLog("active user: the session file could not be written (text that is not UTF-8)");
        return;
    }
    bool written = uikit::WriteFileAtomically(m_FilePath.c_str(), m_TemporaryPath.c_str(), *text);
    if (!written)
    {
        // The Documents folder is made when a write finds it missing.
        std::error_code ignored;
        std::filesystem::create_directories(m_FolderPath, ignored);
        written = uikit::WriteFileAtomically(m_FilePath.c_str(), m_TemporaryPath.c_str(), *text);
    }
    if (!written)
        NSLog("active user: the session file could not be written");
    m_HeldIsWritten = written;
}

void ActiveUserSession::removeSessionData()
{
    m_HeldIsWritten = false;
    std::remove(m_FilePath.c_str());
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
