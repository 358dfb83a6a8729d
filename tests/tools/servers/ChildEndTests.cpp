// How the fixtures' child programs end, as their stop reads it: the content server's fixture on
// small stand-in programs (shell scripts that write a base address, then end as the case asks once
// SIGTERM comes) and the test program's own child run. A clean end (0, or the signal sent) passes;
// an error exit, another signal or a stop that never ends is a bad end naming the program, how it
// ended and the end of its log, and one nobody took from its fixture fails the test that owned it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"

namespace
{
// A stand-in content server: `before` first, then its base address and a log line once its
// handler of SIGTERM is set, which runs `onStop` (the shell runs it as soon as the wait for its
// sleeping child is interrupted).
std::string StandIn(const std::string& name, const std::string& onStop, const std::string& before = "")
{
    const std::string program = testfolders::TestPath(name + ".sh");
    std::ofstream(program) << "#!/bin/sh\n"
                              "ulimit -c 0\n"
                           << before << "\n"
                           << "sleep 60 &\n"
                              "on_term() {\n  kill $!\n  "
                           << onStop
                           << "\n}\n"
                              "trap on_term TERM\n"
                              "printf 'http://127.0.0.1:1\\nclosing the world\\n'\n"
                              "wait\n"
                              "sleep 60\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

struct StopCase
{
    const char* name;
    std::string onStop, before;
    bool bad;
    std::string says; // part of the end's description
};

TEST(ContentServerStop, ReadsHowTheChildEndedAndJudgesItAgainstTheSignalSent)
{
    const StopCase cases[] = {
        {"clean", "exit 0", "", false, "exited with 0 after SIGTERM"},
        {"killed-by-term", "trap - TERM; kill -TERM $$", "", false, "was ended by SIGTERM after SIGTERM"},
        {"sanitizer-report", "echo 'ERROR: LeakSanitizer: detected memory leaks'; exit 1", "", true,
         "exited with 1 after SIGTERM; the end of its log:\nhttp://127.0.0.1:1\nclosing the world\n"
         "ERROR: LeakSanitizer: detected memory leaks"},
        {"crash", "kill -ABRT $$", "", true, "was ended by SIGABRT after SIGTERM"},
        {"ended-early", "exit 0", "echo 'no world to open'; exit 3", true,
         "exited with 3 before its fixture stopped it; the end of its log:\nno world to open"},
    };
    for (const StopCase& c : cases)
    {
        ContentServerProcess server(StandIn(c.name, c.onStop, c.before),
                                    testfolders::TestPath(std::string(c.name) + ".log"), {}, 30.0);
        ASSERT_EQ(server.Url(), c.before.empty() ? "http://127.0.0.1:1" : "") << c.name;
        const childend::End end = server.Stop();
        EXPECT_TRUE(end.ended) << c.name;
        EXPECT_EQ(end.Bad(), c.bad) << c.name << ": " << end.Describe();
        EXPECT_NE(end.Describe().find(std::string(c.name) + ".sh " + c.says), std::string::npos)
            << c.name << ": " << end.Describe();
    }
}

TEST(ContentServerStop, AChildThatOutlastsItsStopIsKilledAndItsEndIsBad)
{
    ContentServerProcess server(StandIn("stubborn", "sleep 5"), testfolders::TestPath("stubborn.log"), {}, 30.0);
    const auto start = std::chrono::steady_clock::now();
    const childend::End end = server.Stop(0.5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(end.Bad());
    EXPECT_TRUE(end.hung);
    EXPECT_NE(end.Describe().find("did not end within its time after SIGTERM and was killed"), std::string::npos)
        << end.Describe();
}

TEST(ContentServerStop, ABadEndNobodyTookFailsTheOwningTestAndACleanOneDoesNot)
{
    // The test main's reporter turns the bad end into a failure of this test, naming the child, its
    // status and its log's last lines.
    EXPECT_NONFATAL_FAILURE(
        {
            ContentServerProcess server(StandIn("leaky", "echo 'SUMMARY: AddressSanitizer: 64 byte(s) leaked'; exit 1"),
                                        testfolders::TestPath("leaky.log"), {}, 30.0);
        },
        "leaky.sh exited with 1 after SIGTERM; the end of its log:\nhttp://127.0.0.1:1\nclosing the world\n"
        "SUMMARY: AddressSanitizer: 64 byte(s) leaked");
    // A clean stop, and a kill the fixture gave, report nothing.
    childend::End reported;
    const childend::Reporter before = childend::SetReporter([&](const childend::End& end) { reported = end; });
    {
        ContentServerProcess clean(StandIn("tidy", "exit 0"), testfolders::TestPath("tidy.log"), {}, 30.0);
        ContentServerProcess killed(StandIn("killed", "exit 0"), testfolders::TestPath("killed.log"), {}, 30.0);
        killed.Kill();
    }
    childend::SetReporter(before);
    EXPECT_FALSE(reported.ended) << reported.Describe();
}

// What the child runs of the test program do: the case named by the variable.
TEST(ChildRunEnd, DISABLED_EndsAsAsked)
{
    const char* how = std::getenv("KESTO_CHILD_END");
    const std::string asked = how != nullptr ? how : "";
    if (asked == "fail")
        std::_Exit(4);
    if (asked == "crash")
    {
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    if (asked == "linger")
        std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST(ChildRunEnd, ABadEndOfItsOwnThatItsOwnerNeverAskedForFailsTheOwningTest)
{
    const auto runUntilEnd = [](const std::string& how) {
        auto child = std::make_unique<accept::ChildTestProcess>("ChildRunEnd.DISABLED_EndsAsAsked",
                                                                std::vector<std::string>{"KESTO_CHILD_END=" + how},
                                                                testfolders::TestPath(how + ".log"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (how != "linger" && child->Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return child;
    };
    EXPECT_NONFATAL_FAILURE(
        runUntilEnd("fail").reset(),
        "the child run of ChildRunEnd.DISABLED_EndsAsAsked exited with 4 before its fixture stopped it");
    // Its signal asked, a crash still fails the test.
    EXPECT_NONFATAL_FAILURE(
        {
            auto crashed = runUntilEnd("crash");
            EXPECT_EQ(crashed->Signal(), SIGABRT);
        },
        "the child run of ChildRunEnd.DISABLED_EndsAsAsked was ended by SIGABRT before its fixture stopped it");
    // Asked for, the end is its owner's; a clean end, and a child still running that the fixture
    // kills, report nothing.
    childend::End reported;
    const childend::Reporter before = childend::SetReporter([&](const childend::End& end) { reported = end; });
    {
        auto asked = runUntilEnd("fail");
        EXPECT_EQ(asked->ExitCode(), 4) << asked->Log();
        auto clean = runUntilEnd("clean");
        auto lingering = runUntilEnd("linger");
    }
    childend::SetReporter(before);
    EXPECT_FALSE(reported.ended) << reported.Describe();
}
} // namespace
