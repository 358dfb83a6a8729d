// A steady player frame (the play data's scripts, the run loop's turns, the present) asks nothing
// of the engine's allocators: started as main starts it, on the generated play data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/PlayerMain.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/TestFolders.h"

namespace
{
// Starts the player on the bundle, runs 30 ticks, then counts over 60 more; prints the figures and
// ends the process (0: no call, one present per tick).
[[noreturn]] void RunSteadyFramesAndExit(const std::string& bundle)
{
    uikit::ResetShell();
    uikit::SetMainBundlePath(bundle);
    static char name[] = "kesto-player";
    static char* argv[] = {name, nullptr};
    if (!KestoPlayerPrepare(1, argv) || !uikit::LaunchApplication("KestoAppController"))
        std::exit(2);
    uikit::RunTicks(30);
    // The active-user module's start checks the device id on its own work queue, in real time, so
    // it may still be at work after the virtual ticks: let it finish (and its answer reach the
    // main run loop) before the steady frames are counted.
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    uikit::RunTicks(5);
    const uint64_t presentedBefore = uikit::TotalPresentedFrames();
    const uint64_t before = GetMemoryManager().GetAllocationCallCount();
    uikit::RunTicks(60);
    const uint64_t calls = GetMemoryManager().GetAllocationCallCount() - before;
    const uint64_t presented = uikit::TotalPresentedFrames() - presentedBefore;
    std::fprintf(stderr, "calls=%llu presented=%llu\n", static_cast<unsigned long long>(calls),
                 static_cast<unsigned long long>(presented));
    // The player shuts down as its quit does, so nothing of the engine is left at the exit.
    KestoCleanupForQuit();
    std::exit(calls == 0 && presented == 60 ? 0 : 3);
}

TEST(PlayerFrameDeathTest, SteadyFramesMakeNoEngineAllocatorCalls)
{
    const std::string bundle = testfolders::TestPath("bundle");
    ASSERT_EQ(0, std::system((std::string(KESTO_MAKE_PLAY_DATA) + " " + bundle + " > /dev/null").c_str()));
    EXPECT_EXIT(RunSteadyFramesAndExit(bundle), ::testing::ExitedWithCode(0), "calls=0 presented=60");
}
} // namespace
