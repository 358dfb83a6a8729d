#pragma once
// scripts/play as a person runs it, on the build the test program was made in (KESTO_BUILD_DIR and
// KESTO_SOURCE_DIR, defined by the program): a run into an output folder, with what it wrote.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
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
// and a new player's tutorial stands in the default route's way.
inline PlayRun PlayIn(const std::string& out, const std::string& arguments)
{
    const std::string command = std::string("KESTO_PLAY_PREBUILT=1 KESTO_BUILD_DIR=") + KESTO_BUILD_DIR +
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

// A run with a fresh home (--fresh) in a new output folder.
inline PlayRun Play(const std::string& arguments)
{
    return PlayIn(testfolders::NewFolder("play"), "--fresh " + arguments);
}
} // namespace playscript
