#pragma once
// The content server program (kesto-content-server, as scripts/play starts it) as a child of the
// calling program (the road test, the road benchmark): started on a port the system picks with its
// output in a log file, its base address read from the first line that starts with "http://",
// stopped (SIGTERM, then waited for) when this goes. Its game and chat servers listen on the
// calling program's world address (WorldAddress.h) unless the options give --address. How it
// ended is read at its stop: Stop() gives it back to its owner, and an end that nobody took and
// that was bad (an exit code other than 0, a signal other than the one sent: a sanitizer's report
// or a crash at its shutdown) goes to the program's reporter when this goes (ChildEnd.h).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/ChildEnd.h"
#include "tests/Support/WorldAddress.h"

extern char** environ;

class ContentServerProcess
{
public:
    // Waits at most `seconds` (wall time) for the address: the server writes its design tables
    // before it listens.
    ContentServerProcess(const std::string& program, const std::string& logPath, std::vector<std::string> options = {},
                         double seconds = 300.0)
        : m_Log(logPath), m_Name(program.substr(program.rfind('/') + 1))
    {
        std::vector<std::string> words = {program};
        for (size_t i = 0; i + 1 < options.size(); ++i)
            if (options[i] == "--address")
                m_Address = options[i + 1];
        if (m_Address.empty())
        {
            m_Address = testworld::Address();
            words.insert(words.end(), {"--address", m_Address});
        }
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int failed = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
        {
            m_Pid = 0;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_Url.empty() && std::chrono::steady_clock::now() < deadline && Running())
        {
            for (const std::string& line : WholeLines(Log()))
                if (m_Url.empty() && line.rfind("http://", 0) == 0)
                    m_Url = line;
            if (m_Url.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~ContentServerProcess()
    {
        if (!m_Taken)
            childend::Report(Stop());
    }
    ContentServerProcess(const ContentServerProcess&) = delete;
    ContentServerProcess& operator=(const ContentServerProcess&) = delete;

    // Empty when the server did not start or never named its address.
    const std::string& Url() const { return m_Url; }
    // The loopback address its game and chat servers listen on.
    const std::string& Address() const { return m_Address; }
    // The app's "Info.json" for this server's loopback world, as scripts/play writes it: the base
    // address, the active-user module's key and its gateway with the test CA that verifies it, the
    // notice servers (the gateway's host), and
    // the account platform's hosts (their names, the second domain on the platform host's port,
    // the host table sending them to 127.0.0.1), the game server's host (the world's address). Waits at most `seconds`
    // for the gateway's lines; empty when they never came.
    std::string InfoJson(double seconds = 150.0)
    {
        std::string gateway, ca, platformPort;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!m_Url.empty())
        {
            for (const std::string& line : WholeLines(Log()))
            {
                if (line.rfind("gateway: https://", 0) == 0)
                    gateway = line.substr(9);
                else if (line.rfind("gateway CA: ", 0) == 0)
                    ca = line.substr(12);
                else if (line.rfind("platform port: ", 0) == 0)
                    platformPort = line.substr(15);
            }
            if (!platformPort.empty() && !gateway.empty() && !ca.empty())
                break;
            if (std::chrono::steady_clock::now() > deadline || !Running())
                return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (m_Url.empty())
            return {};
        return "{\n  \"UpdateURL\": \"" + m_Url + "\",\n  \"" + testworld::kHostSetting + "\": \"" + m_Address +
               "\",\n  \"QelActiveUserKey\": \"Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q\",\n" +
               "  \"QelActiveUserGateway\": \"" + gateway + "\",\n  \"QelActiveUserTestGateway\": \"" + gateway +
               "\",\n  \"TLSCABundle\": \"" + ca + "\",\n" + "  \"QelPellowServer\": \"" + NoticeBase(gateway) +
               "\",\n  \"QelPellowStagingServer\": \"" + NoticeBase(gateway) + "\",\n" + "  \"StoreServer\": \"" +
               NoticeBase(gateway) + "\",\n" + "  \"QelPushServer\": \"" + NoticeBase(gateway) + "\",\n" +
               "  \"SmeldServerProductionAPI\": \"api\",\n  \"SmeldServerProductionWeb\": \"web\",\n" +
               "  \"SmeldServerTestAPI\": \"api-test\",\n  \"SmeldServerTestWeb\": \"web-test\",\n" +
               "  \"SmeldServerTestAPIv1\": \"api-t1\",\n  \"SmeldServerTestWebv1\": \"web-t1\",\n" +
               "  \"SmeldServerStagingAPI\": \"api-stg\",\n  \"SmeldServerStagingWeb\": \"web-stg\",\n" +
               "  \"SmeldDomainNerrow\": \"nerrow.test:" + platformPort +
               "\",\n  \"SmeldDomainOrvane\": \"orvane.test\",\n" + "  \"SmeldAuthCookieName\": \"dovra2auth\",\n" +
               "  \"HostTable\": {\"api.nerrow.test\": \"127.0.0.1\", \"web.nerrow.test\": \"127.0.0.1\"}\n}\n";
    }
    // The notice and push services answer on the gateway's host.
    static std::string NoticeBase(const std::string& gateway)
    {
        const std::string path = "/gateway.php";
        return gateway.size() > path.size() && gateway.compare(gateway.size() - path.size(), path.size(), path) == 0
                   ? gateway.substr(0, gateway.size() - path.size())
                   : gateway;
    }
    std::string Log() const
    {
        std::ifstream in(m_Log, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Stops the server as this does when it goes: SIGTERM, then a wait of at most `seconds` for
    // its end, after which it is killed (SIGKILL) and its end is a bad one. A server that had
    // already ended is not signalled: its end is the one it had. The end is its owner's from then
    // on, and is not reported when this goes.
    [[nodiscard]] childend::End Stop(double seconds = 60.0)
    {
        m_Taken = true;
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            int status = 0;
            pid_t reaped = 0;
            while ((reaped = ::waitpid(m_Pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const bool hung = reaped == 0;
            if (hung)
            {
                ::kill(m_Pid, SIGKILL);
                ::waitpid(m_Pid, &status, 0);
            }
            m_End = childend::FromStatus(m_Name, status, SIGTERM, Log());
            m_End.ended = reaped != -1;
            m_End.hung = hung;
            m_Pid = 0;
        }
        return m_End;
    }
    // Ends the server at once with SIGKILL (no handler of its own runs), and reaps it.
    void Kill()
    {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGKILL);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_End = childend::FromStatus(m_Name, status, SIGKILL, Log());
        m_Pid = 0;
    }
    // Whether the server still runs. A server that ended early is reaped here, its end kept, and
    // not signalled later.
    bool Running()
    {
        int status = 0;
        const pid_t reaped = m_Pid > 0 ? ::waitpid(m_Pid, &status, WNOHANG) : 0;
        if (reaped > 0)
            m_End = childend::FromStatus(m_Name, status, 0, Log());
        if (reaped != 0)
            m_Pid = 0;
        return m_Pid > 0;
    }

    // The lines of `log` that its newline ends. The server's output reaches the file each time its
    // buffer fills, wherever that falls, so a line may stand cut short at the log's end for a while
    // (its base address "http://127.0.0.1:48575" as "http://127.0.0.1:48", a port as its first
    // digits) until the rest of it is written: that last, unfinished line is left out.
    static std::vector<std::string> WholeLines(const std::string& log)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end = log.find('\n'); end != std::string::npos; end = log.find('\n', start))
        {
            lines.push_back(log.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

private:
    std::string m_Log;
    std::string m_Name;
    pid_t m_Pid = 0;
    childend::End m_End;
    bool m_Taken = false;
    std::string m_Url;
    std::string m_Address;
};
