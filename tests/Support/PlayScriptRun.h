#pragma once
// scripts/play as a person runs it, on the build the test program was made in (KESTO_BUILD_DIR and
// KESTO_SOURCE_DIR, defined by the program): a run into an output folder, with what it wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/TestFolders.h"

namespace playscript
{
inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text`.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each of `expected` as a part of a line of `lines`, each after the one before; the first missing
// one is named.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected)
{
    size_t at = 0;
    for (const std::string& want : expected)
    {
        while (at < lines.size() && lines[at].find(want) == std::string::npos)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "no line with \"" << want << "\" in its place";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The lines of `lines` that start with `start`, each ended by a newline.
inline std::string Starting(const std::vector<std::string>& lines, const std::string& start)
{
    std::string text;
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            text += line + "\n";
    return text;
}

struct PlayRun
{
    int exitCode = -1;
    std::string console;
    std::string playerLog;
    std::string serverLog;
    std::string infoJson; // the app settings the script wrote
};

// A run of the script into the output folder `out` (its home kept from the runs before it there),
// along the road to the lobby only (--route none): the road past it is the matchroad acceptance's,
// and a new player's tutorial stands in the default route's way. The programs are those of the
// build folder `build`.
inline PlayRun PlayIn(const std::string& out, const std::string& arguments, const std::string& build = KESTO_BUILD_DIR)
{
    const std::string command = std::string("KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=") + build +
                                " KESTO_PLAY_OUT=" + out + " timeout -s KILL 300 bash " + KESTO_SOURCE_DIR +
                                "/scripts/play --route none " + arguments + " > " + out + "/console.txt 2>&1";
    const int status = std::system(command.c_str());
    PlayRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.console = ReadText(out + "/console.txt");
    run.playerLog = ReadText(out + "/player.log");
    run.serverLog = ReadText(out + "/content-server.log");
    run.infoJson = ReadText(out + "/bundle/Info.json");
    return run;
}

// The process whose command line holds each of `parts`, -1 when none does.
inline pid_t ProcessWith(const std::vector<std::string>& parts)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string arguments = ReadText(entry.path().string() + "/cmdline");
        std::replace(arguments.begin(), arguments.end(), '\0', ' ');
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& part) { return arguments.find(part) != std::string::npos; }))
            return static_cast<pid_t>(std::stol(name));
    }
    return -1;
}

// The player of a run into `out` (its arguments name the run's frame folder) and its content
// server (they name the run's database); -1 when there is none.
inline pid_t PlayerOf(const std::string& out)
{
    return ProcessWith({"kesto-player ", out + "/frames "});
}
inline pid_t ContentServerOf(const std::string& out)
{
    return ProcessWith({"kesto-content-server ", out + "/account.db"});
}

// `play()` (a whole run of the script) on a thread of its own, while `seen()` is asked every tenth of
// a second, at most `looks` times; once it holds, the processes `victims()` names are killed with
// SIGKILL, all at once, as a machine that stops (none is killed unless each is found). A run that
// ends by itself first is not waited on further. `killed` tells whether the kill came; the result
// is play's.
template <class Play, class Seen, class Victims>
auto PlayKilledWhen(Play play, Seen seen, Victims victims, int looks, bool& killed) -> decltype(play())
{
    decltype(play()) run;
    std::atomic<bool> ended = false;
    std::thread playing([&] {
        run = play();
        ended = true;
    });
    bool came = false;
    for (int i = 0; i < looks && !came && !ended; ++i)
    {
        came = seen();
        if (!came)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::vector<pid_t> processes = came ? victims() : std::vector<pid_t>{};
    killed = !processes.empty() && std::all_of(processes.begin(), processes.end(), [](pid_t p) { return p > 0; });
    for (pid_t process : processes)
        killed = killed && ::kill(process, SIGKILL) == 0;
    playing.join();
    return run;
}

// A run with a fresh home (--fresh) in a new output folder.
inline PlayRun Play(const std::string& arguments)
{
    return PlayIn(testfolders::NewFolder("play"), "--fresh " + arguments);
}
} // namespace playscript
