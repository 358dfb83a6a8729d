// The main of every test program: GoogleTest with a listener that gives the program, each suite
// and each test fresh folders (see TestFolders.h) and reports the seed of a shuffled order, so a
// failing order can be replayed with GTEST_RANDOM_SEED. A child program that a fixture stopped
// and that ended badly (ChildEnd.h) fails the test, or the suite's set-up or tear-down, that owned
// it, naming the child, how it ended and the end of its log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "tests/Support/ChildEnd.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/WorldAddress.h"

namespace
{
namespace fs = std::filesystem;

// A death test of the "threadsafe" style runs its test again in a new program, where GoogleTest
// forwards no events to the listener: the running suite's and test's folders reach it by these.
constexpr const char* kSuiteFolderVariable = "KESTO_TEST_SUITE_FOLDER";
constexpr const char* kTestFolderVariable = "KESTO_TEST_FOLDER";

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
        ::setenv(kSuiteFolderVariable, s.suite.c_str(), 1);
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Remove(State().suite); }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Folders& s = State();
        s.test = MakeFresh(s.suite, "test");
        ::setenv(kTestFolderVariable, s.test.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Remove(State().test); }
};

// GoogleTest's filter patterns: '*' any text, '?' any one character.
bool MatchesPattern(const char* pattern, const char* text)
{
    if (*pattern == '\0')
        return *text == '\0';
    if (*pattern == '*')
        return MatchesPattern(pattern + 1, text) || (*text != '\0' && MatchesPattern(pattern, text + 1));
    return *text != '\0' && (*pattern == '?' || *pattern == *text) && MatchesPattern(pattern + 1, text + 1);
}

bool MatchesAny(const std::string& patterns, const std::string& name)
{
    size_t from = 0;
    while (true)
    {
        const size_t end = patterns.find(':', from);
        if (MatchesPattern(patterns.substr(from, end - from).c_str(), name.c_str()))
            return true;
        if (end == std::string::npos)
            return false;
        from = end + 1;
    }
}

// As --gtest_filter reads "POSITIVE[-NEGATIVE]".
bool MatchesFilter(const std::string& filter, const std::string& name)
{
    const size_t dash = filter.find('-');
    const std::string positive = filter.substr(0, dash);
    return MatchesAny(positive.empty() ? "*" : positive, name) &&
           (dash == std::string::npos || !MatchesAny(filter.substr(dash + 1), name));
}

// A test group (kesto_test's GROUP) is one program holding the tests of several programs; each of
// its CTest entries runs the tests of one of them: --kesto_test_files=FILE[,FILE...] (paths from the
// source folder) keeps the tests defined in those files, among those --gtest_filter keeps. Answers
// false when it keeps none, so that an entry never passes by running nothing.
bool KeepTestsOfFiles(const std::string& files)
{
    std::vector<std::string> wanted;
    for (size_t from = 0; from <= files.size();)
    {
        const size_t end = std::min(files.find(',', from), files.size());
        if (end > from)
            wanted.push_back("/" + files.substr(from, end - from));
        from = end + 1;
    }
    const std::string filter = GTEST_FLAG_GET(filter);
    std::string kept;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const ::testing::TestInfo& info = *suite.GetTestInfo(j);
            const std::string file = "/" + fs::path(info.file()).lexically_normal().generic_string();
            const std::string name = std::string(info.test_suite_name()) + "." + info.name();
            const bool ours = std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
                return file.size() >= w.size() && file.compare(file.size() - w.size(), w.size(), w) == 0;
            });
            if (ours && MatchesFilter(filter, name))
                kept += (kept.empty() ? "" : ":") + name;
        }
    }
    if (kept.empty())
    {
        std::fprintf(stderr, "test main: no test of %s passes the filter \"%s\"\n", files.c_str(), filter.c_str());
        return false;
    }
    GTEST_FLAG_SET(filter, kept);
    return true;
}

// The folder `which` of the running program; outside a test (or a suite) there is none, and a path
// made from an empty folder would name one at the file system's root, which tests remove and
// rewrite: the program stops instead.
const std::string& Existing(const std::string& folder, const char* which)
{
    if (folder.empty())
    {
        std::fprintf(stderr, "test main: no %s folder here: asked for outside a running %s\n", which, which);
        std::abort();
    }
    return folder;
}

// In a death test's own program: the folders of the test that started it.
void AdoptTheStartersFolders()
{
    Folders& s = State();
    if (const char* suite = std::getenv(kSuiteFolderVariable))
        s.suite = suite;
    if (const char* test = std::getenv(kTestFolderVariable))
        s.test = test;
}
} // namespace

namespace testfolders
{
std::string TestFolder()
{
    return Existing(State().test, "test");
}
std::string TestPath(const std::string& name)
{
    return Existing(State().test, "test") + "/" + name;
}
std::string SuiteFolder()
{
    return Existing(State().suite, "suite");
}
std::string SuitePath(const std::string& name)
{
    return Existing(State().suite, "suite") + "/" + name;
}
std::string HomeFolder()
{
    return Existing(State().suite, "suite") + "/home";
}
std::string NewFolder(const std::string& stem)
{
    return MakeFresh(State().test.empty() ? Existing(State().suite, "suite") : State().test, stem);
}
} // namespace testfolders

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--gtest_internal_run_death_test=", 0) == 0)
            AdoptTheStartersFolders();
    ::testing::InitGoogleTest(&argc, argv);
    const std::string filesFlag = "--kesto_test_files=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(filesFlag, 0) == 0 && !KeepTestsOfFiles(argv[i] + filesFlag.size()))
            return 1;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FolderListener);
    childend::SetReporter([](const childend::End& end) { ADD_FAILURE() << end.Describe(); });
    const int failed = RUN_ALL_TESTS();
    childend::SetReporter({});
    return failed;
}
