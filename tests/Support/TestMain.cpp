// The main of every test program: GoogleTest with a listener that gives the program, each suite
// and each test fresh folders (see TestFolders.h) and reports the seed of a shuffled order, so a
// failing order can be replayed with GTEST_RANDOM_SEED.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "tests/Support/TestFolders.h"
#include "tests/Support/WorldAddress.h"

namespace
{
namespace fs = std::filesystem;

struct Folders
{
    pid_t owner = 0; // death-test children share the folders but never remove them
    int seed = 0;    // the order's seed (GoogleTest moves to the next one when the run ends)
    std::string program, suite, test;
};
Folders& State()
{
    static Folders folders;
    return folders;
}

std::string MakeFresh(const fs::path& parent, const std::string& stem)
{
    std::string pattern = (parent / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        std::fprintf(stderr, "test main: cannot make a temporary folder in %s\n", parent.c_str());
        std::abort();
    }
    return pattern;
}

void Remove(std::string& folder)
{
    if (folder.empty() || State().owner != ::getpid())
        return;
    std::error_code ec;
    fs::remove_all(folder, ec);
    folder.clear();
}

class FolderListener : public ::testing::EmptyTestEventListener
{
    void OnTestProgramStart(const ::testing::UnitTest& unit) override
    {
        Folders& s = State();
        s.owner = ::getpid();
        // The program's loopback world is named before any child starts, so children share it.
        testworld::Address();
        std::error_code ec;
        fs::path parent = fs::temp_directory_path(ec);
        if (ec)
            parent = "/tmp";
        s.program = MakeFresh(parent, "kesto-test");
        // Whatever a test or a process it starts puts in "the temporary directory" stays inside
        // the program's folder.
        ::setenv("TMPDIR", s.program.c_str(), 1);
        s.seed = unit.random_seed();
        if (GTEST_FLAG_GET(shuffle))
            std::printf("Tests shuffled with seed %d (replay: GTEST_RANDOM_SEED=%d)\n", s.seed, s.seed);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        if (GTEST_FLAG_GET(shuffle) && unit.Failed())
            std::printf("Failed in the order of seed %d (replay: GTEST_RANDOM_SEED=%d)\n", State().seed, State().seed);
        Remove(State().program);
    }
    void OnTestSuiteStart(const ::testing::TestSuite&) override
    {
        Folders& s = State();
        s.suite = MakeFresh(s.program, "suite");
        const std::string home = s.suite + "/home";
        fs::create_directories(home);
        ::setenv("KESTO_HOME", home.c_str(), 1);
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Remove(State().suite); }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Folders& s = State();
        s.test = MakeFresh(s.suite, "test");
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Remove(State().test); }
};
} // namespace

namespace testfolders
{
std::string TestFolder()
{
    return State().test;
}
std::string TestPath(const std::string& name)
{
    return State().test + "/" + name;
}
std::string SuiteFolder()
{
    return State().suite;
}
std::string SuitePath(const std::string& name)
{
    return State().suite + "/" + name;
}
std::string HomeFolder()
{
    return State().suite + "/home";
}
std::string NewFolder(const std::string& stem)
{
    return MakeFresh(State().test.empty() ? State().suite : State().test, stem);
}
} // namespace testfolders

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FolderListener);
    return RUN_ALL_TESTS();
}
