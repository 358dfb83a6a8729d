// The player program's start-up as built: every script class the game's built scenes and prefabs
// reference is registered in the player executable itself (not only in test programs, which link
// the classes' files directly), and each launch asks the terms decision once (one "get_config").
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/Support/PlayScriptRun.h"
#include "tests/Support/TestFolders.h"

namespace
{
using playscript::PlayIn;
using playscript::PlayRun;
using playscript::ReadText;

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(PlayerStart, EveryScriptClassOfTheBuiltScenesIsRegisteredInThePlayer)
{
    const std::string folder = testfolders::NewFolder("classes");
    const std::string list = folder + "/scripts.txt";
    const std::string make = std::string(KESTO_MAKE_PLAY_DATA) + " --game --script-list " + list + " " + folder +
                             "/bundle > " + folder + "/make.txt 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << ReadText(folder + "/make.txt");
    const std::string scripts = ReadText(list);
    // The sponsor screen's level and the club creation's are among the scenes, and the toolkit's
    // widgets, camera and tweens, whose library registers its classes by its own list.
    for (const char* name : {":SponsorMissionPopup\n", ":ClubCreate_EmblemMark\n", ":UICamera\n", ":UILabel\n",
                             ":UISprite\n", ":UIPanel\n", ":TweenPosition\n", ":UIButtonMessage\n"})
        EXPECT_NE(scripts.find(name), std::string::npos) << name << scripts;
    EXPECT_GT(CountOf(scripts, "\n"), 300) << scripts;
    const std::string check =
        std::string(KESTO_PLAYER) + " --check-script-classes " + list + " > " + folder + "/check.txt 2>&1";
    const int status = std::system(check.c_str());
    const std::string report = ReadText(folder + "/check.txt");
    EXPECT_EQ(CountOf(report, "unknown script class"), 0) << report;
    EXPECT_NE(report.find("script classes checked: " + std::to_string(CountOf(scripts, "\n")) + ", unknown: 0"),
              std::string::npos)
        << report;
    EXPECT_EQ(status, 0) << report;
}

TEST(PlayerStart, EachLaunchAsksTheTermsDecisionOnce)
{
    const std::string out = testfolders::NewFolder("terms");
    const struct
    {
        const char* name;
        const char* arguments;
    } launches[] = {
        {"a first start, which agrees on the terms page", "--fast --fresh"},
        {"the next start, the terms agreed", "--fast"},
    };
    for (const auto& launch : launches)
    {
        SCOPED_TRACE(launch.name);
        const PlayRun run = PlayIn(out, launch.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.console;
        EXPECT_EQ(CountOf(run.serverLog, "api \"get_config\""), 1) << run.serverLog;
        // Both results of the module reach the account manager's object, which exists by then.
        EXPECT_EQ(CountOf(run.playerLog, "object QelDovraManager not found"), 0) << run.playerLog;
    }
}
} // namespace
