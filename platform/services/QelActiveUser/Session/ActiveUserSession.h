#pragma once
// The active-user module's session recorder: each play session's start and length go into
// "AUSessionData.plist" in Documents (a JSON dictionary, written atomically, mode 0600); a resume
// within 10 seconds of the recorded end continues the session, a later one starts an entry and,
// when the server's limits say so, reports the recorded sessions ("session_log"). The steps are
// started from the main thread and from background queues: one lock keeps each step whole.
//
// The timer's refresh (a pause then a resume every 30 seconds) takes no new memory: the file's
// paths are made once, its text is written from one kept buffer, and a resume parses the file
// only when it may differ from the dictionary held: when a step changed the dictionary since the
// last write, or when the file's bytes (read into a kept buffer) are no longer those written.
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

struct ActiveUserSessionData
{
    long long sessionStart = 0;
    long long sessionLength = 0;
    static std::string applicationDocumentsDirectory();
    static std::string getDBFilePath();
    static bool checkDBFile();
};

class ActiveUserSession
{
public:
    // `vid` is the user id sent with reports (the active user's; empty when it has none).
    explicit ActiveUserSession(bool useTestServer, std::string vid = {});
    ~ActiveUserSession();

    void sessionStartResumeProcess();
    void sessionPauseProcess();
    // Takes a newly stored device id into the held dictionary (the next pause writes it), so the
    // timer's refresh on the main thread finds it there.
    void readStoredDid();

    static long long sessionConfigMaxNumber();
    static void setSessionConfigMaxNumber(long long count);
    static long long sessionConfigMaxTime();
    static void setSessionConfigMaxTime(long long seconds);

    long long getSessionLengthFromStart(long long start) const;
    long long getSessionLength() const;
    const ActiveUserSessionData& thisSessionData() const { return m_This; }

private:
    void startNewSessionData();
    static nlohmann::json setupNewSessionData() { return nlohmann::json::object(); }
    void sendSessionDataToServer(const std::string& text);
    void loadSessionData();
    void saveSessionData();
    void removeSessionData();
    bool isSessionContinue(const nlohmann::json& entry) const;
    bool isOneDayInterval(const nlohmann::json& entry) const;
    bool isSessionCountOver(const nlohmann::json& dictionary) const;
    void storeDid();

    class FileText;

    mutable std::mutex m_Mutex;
    nlohmann::json m_SessionData = nlohmann::json::object();
    // The dictionary is the text last written: true from a write until the dictionary changes.
    bool m_HeldIsWritten = false;
    std::string m_ReadText; // the file's bytes at the last resume
    std::string m_FolderPath;
    std::string m_FilePath;
    std::string m_TemporaryPath;
    std::unique_ptr<FileText> m_FileText;
    ActiveUserSessionData m_This;
    bool m_UseTestServer;
    std::string m_Vid;
    std::string m_DidString;
};
