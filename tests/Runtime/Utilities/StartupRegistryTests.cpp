#include "Runtime/Utilities/InitializeAndCleanup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// This executable links nothing that registers, so the table holds exactly the entries below.
namespace
{
std::vector<std::string> gLog;

void InitA()
{
    gLog.push_back("init A");
}
void InitB()
{
    gLog.push_back("init B");
}
void InitC()
{
    gLog.push_back("init C");
}
void InitLate()
{
    gLog.push_back("init late");
}
void CleanA()
{
    gLog.push_back("clean A");
}
void CleanB()
{
    gLog.push_back("clean B");
}
void CleanLate()
{
    gLog.push_back("clean late");
}

// Registered during static construction, as components do; order keys 5, 0, 0, 0.
RegisterRuntimeInitializeAndCleanup s_Late(&InitLate, &CleanLate, 5);
RegisterRuntimeInitializeAndCleanup s_A(&InitA, &CleanA, 0);
RegisterRuntimeInitializeAndCleanup s_B(&InitB, &CleanB, 0);
RegisterRuntimeInitializeAndCleanup s_C(&InitC, nullptr, 0); // no clean-up: skipped
} // namespace

TEST(StartupRegistry, InitializesByOrderKeyAndCleansUpInReverse)
{
    ASSERT_EQ(RegisterRuntimeInitializeAndCleanup::GetRegisteredCount(), 4);
    gLog.clear();
    RegisterRuntimeInitializeAndCleanup::ExecuteInitializations();
    // Equal keys keep their registration order (the sort is stable).
    EXPECT_EQ(gLog, (std::vector<std::string>{"init A", "init B", "init C", "init late"}));
    gLog.clear();
    RegisterRuntimeInitializeAndCleanup::ExecuteCleanup();
    EXPECT_EQ(gLog, (std::vector<std::string>{"clean late", "clean B", "clean A"}));
}

// Filling the table is for good: it runs in a child process, so the other tests keep the table of
// four entries.
TEST(StartupRegistryDeathTest, FullTableRefusesFurtherEntries)
{
    EXPECT_EXIT(
        {
            const int before = RegisterRuntimeInitializeAndCleanup::GetRegisteredCount();
            std::vector<RegisterRuntimeInitializeAndCleanup*> extra;
            for (int i = before; i < RegisterRuntimeInitializeAndCleanup::kMaxEntries + 3; ++i)
                extra.push_back(new RegisterRuntimeInitializeAndCleanup(nullptr, nullptr, 9));
            const int count = RegisterRuntimeInitializeAndCleanup::GetRegisteredCount();
            for (auto* e : extra)
                delete e;
            std::exit(count == RegisterRuntimeInitializeAndCleanup::kMaxEntries ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
