#pragma once
// This test program started again to run only one (disabled) test, with extra environment
// variables and its output in a log file; killed by its pid when it has not ended by itself when
// this goes. The two-process acceptance tests run their second player this way. An end of its own
// that was bad (an exit code other than 0, a signal: a crash or a sanitizer's report at its
// shutdown) and that its owner never asked for (ExitCode) goes to the program's reporter
// when this goes (ChildEnd.h), as does an end after the kill by another signal than SIGKILL's.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Support/ChildEnd.h"

extern char** environ;

namespace accept
{
class ChildTestProcess
{
public:
    ChildTestProcess(const char* test, const std::vector<std::string>& variables, const std::string& log)
        : m_Log(log), m_Name(std::string("the child run of ") + test)
    {
        char self[PATH_MAX] = {};
        if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0)
            return;
        std::vector<std::string> words = {self, std::string("--gtest_filter=") + test,
                                          "--gtest_also_run_disabled_tests"};
        std::vector<char*> argv, envp;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        for (char** e = environ; *e != nullptr; ++e)
            envp.push_back(*e);
        std::vector<std::string> own = variables;
        for (std::string& variable : own)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_Pid, self, &actions, nullptr, argv.data(), envp.data()) != 0)
            m_Pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildTestProcess()
    {
        if (Running())
        {
            ::kill(m_Pid, SIGKILL);
            int status = 0;
            if (::waitpid(m_Pid, &status, 0) == m_Pid)
                childend::Report(childend::FromStatus(m_Name, status, SIGKILL, Log()));
            return;
        }
        if (m_Ended && !m_Seen)
            childend::Report(childend::FromStatus(m_Name, m_Status, 0, Log()));
    }
    ChildTestProcess(const ChildTestProcess&) = delete;
    ChildTestProcess& operator=(const ChildTestProcess&) = delete;

    bool Started() const { return m_Pid > 0 || m_Ended; }
    // Reaps the process once it has ended.
    bool Running()
    {
        int status = 0;
        if (m_Pid > 0 && ::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            m_Pid = 0;
            m_Ended = true;
            m_Status = status;
            m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        return m_Pid > 0;
    }
    // The exit code once it ended by itself; -1 when it was signalled or is still running. Once
    // asked, the end is its owner's to judge.
    int ExitCode() const
    {
        m_Seen = m_Ended;
        return m_ExitCode;
    }
    // The signal that stopped it (a crash), 0 when it ended by itself or is still running. Asking
    // it leaves a bad exit code to the reporter.
    int Signal() const { return m_Signal; }
    std::string Log() const
    {
        std::ifstream in(m_Log, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string m_Log;
    std::string m_Name;
    pid_t m_Pid = 0;
    bool m_Ended = false;
    mutable bool m_Seen = false;
    int m_Status = 0;
    int m_ExitCode = -1;
    int m_Signal = 0;
};

} // namespace accept
