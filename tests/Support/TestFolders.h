#pragma once
// Folders of the running test program, made and removed by the project's test main
// (tests/Support/TestMain.cpp, linked into every test program):
//   - the program's folder, fresh under the system's temporary directory, which also becomes the
//     temporary directory (TMPDIR) of the program and of the processes it starts;
//   - a suite folder per test suite, alive from before SetUpTestSuite to after TearDownTestSuite,
//     whose "home" subfolder is the shell stand-in's home (KESTO_HOME), so the player's
//     "Library/Preferences" and caches land there and never in the build tree;
//   - a test folder per test, empty when the test starts, removed when it ends.
// Nothing is left behind, and two programs (or two builds) run at once never share a name.
#include <string>

namespace testfolders
{
// The running test's own folder, and a path inside it.
std::string TestFolder();
std::string TestPath(const std::string& name);
// The running test suite's folder: for what a suite's SetUpTestSuite makes and its tests share.
std::string SuiteFolder();
std::string SuitePath(const std::string& name);
// The stand-in's home folder of the running suite (below SuiteFolder()).
std::string HomeFolder();
// A fresh, empty folder named "<stem>-XXXXXX" inside the running test's folder (the suite's in
// SetUpTestSuite), for a fixture that needs several; it goes with the folder it lies in.
std::string NewFolder(const std::string& stem);
} // namespace testfolders
