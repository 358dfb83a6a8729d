#pragma once
// How a child program that a fixture started ended, judged against the stop the fixture gave it:
// an exit with 0, or a death by the very signal the fixture sent, is a clean end; any other exit
// code or signal (a sanitizer's report at the child's shutdown, a crash in its exit handlers, an
// abort) is a bad one. A bad end nobody took from its fixture goes to the program's reporter:
// the test main turns it into a failure of the running test, a program without one (a benchmark)
// has it printed and counted. No GoogleTest here: benchmarks include it too.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace childend
{
struct End
{
    std::string name;    // the program, as its fixture names it
    bool ended = false;  // false: it never started, or no end was seen
    int exitCode = -1;   // when it exited
    int signal = 0;      // when a signal ended it
    int sent = 0;        // the signal its fixture sent it, 0 when it ended by itself
    bool hung = false;   // it did not end within its stop's time after `sent` and was killed
    std::string logTail; // the last lines of its log

    bool Bad() const { return ended && (hung || (signal != 0 ? signal != sent : exitCode != 0)); }
    // "kesto-content-server exited with 1 after SIGTERM; the end of its log: …"
    std::string Describe() const
    {
        std::string text = name;
        if (!ended)
            text += " did not end";
        else if (hung)
            text += " did not end within its time after " + SignalName(sent) + " and was killed";
        else if (signal != 0)
            text += " was ended by " + SignalName(signal);
        else
            text += " exited with " + std::to_string(exitCode);
        if (ended && !hung)
            text += sent != 0 ? " after " + SignalName(sent) : " before its fixture stopped it";
        return text + "; the end of its log:\n" + logTail;
    }
    static std::string SignalName(int number)
    {
        const char* name = sigabbrev_np(number);
        return name != nullptr ? std::string("SIG") + name : "signal " + std::to_string(number);
    }
};

// The last `lines` lines of `log`.
inline std::string Tail(const std::string& log, size_t lines = 20)
{
    size_t from = log.size();
    if (from > 0 && log[from - 1] == '\n')
        --from;
    for (size_t seen = 0; from > 0; --from)
        if (log[from - 1] == '\n' && ++seen == lines)
            break;
    return log.substr(from);
}

// The end a waitpid status tells, of the child `name` to which the fixture sent `sent` (0: none).
inline End FromStatus(const std::string& name, int status, int sent, const std::string& log)
{
    End end;
    end.name = name;
    end.ended = WIFEXITED(status) || WIFSIGNALED(status);
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.sent = sent;
    end.logTail = Tail(log);
    return end;
}

using Reporter = std::function<void(const End&)>;

struct Reports
{
    Reporter reporter;
    int bad = 0; // bad ends reported while no reporter was set
};
inline Reports& State()
{
    static Reports reports;
    return reports;
}

// The program's reporter of bad ends (empty: each is printed to stderr and counted); the one it
// replaces is given back.
inline Reporter SetReporter(Reporter reporter)
{
    return std::exchange(State().reporter, std::move(reporter));
}
// The bad ends reported while the program had no reporter.
inline int UnreportedBadEnds()
{
    return State().bad;
}
// A bad end to the program's reporter; a clean one is left alone.
inline void Report(const End& end)
{
    if (!end.Bad())
        return;
    if (State().reporter)
        return State().reporter(end);
    ++State().bad;
    std::fprintf(stderr, "error: %s\n", end.Describe().c_str());
}
} // namespace childend
