#pragma once
// The command line as handed to the engine. Options are written "-name", matched ignoring case.
#include <string>
#include <vector>

// Keeps the vector (not copied) and derives batch mode and automated from it.
void SetupArgv(int argc, const char** argv);
int GetArgc();
const char** GetArgv();

bool HasARGV(const std::string& name);
// The arguments after the first "-name" up to the next argument beginning with "-".
std::vector<std::string> GetValuesForARGV(const std::string& name);
std::string GetFirstValueForARGV(const std::string& name);

bool IsBatchmode();
bool IsAutomated();
// True when neither batch mode nor automated is set.
bool IsHumanControllingUs();
