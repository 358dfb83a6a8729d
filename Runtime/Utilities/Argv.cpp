/*
 * Answers questions about the command line from the argument vector that SetupArgv stores. Until
 * that call the count is zero, so lookups find nothing and both mode flags are false.
 */
#include "Runtime/Utilities/Argv.h"

#include <strings.h>

namespace
{
int gArgc = 0;
const char** gArgv = nullptr;
bool gIsBatchmode = false;
bool gIsAutomated = false;

bool MatchesOption(const char* arg, const std::string& name)
{
    return arg != nullptr && arg[0] == '-' && strcasecmp(arg + 1, name.c_str()) == 0;
}
} // namespace

void SetupArgv(int argc, const char** argv)
{
    // A null vector forces the count to zero, which keeps the lookup loops from touching it.
    gArgc = argv != nullptr && argc > 0 ? argc : 0;
    gArgv = argv;
    // HasARGV reads the two globals above, so they must be set first.
    gIsBatchmode = HasARGV("batchmode");
    gIsAutomated = HasARGV("automated");
}

int GetArgc()
{
    return gArgc;
}
const char** GetArgv()
{
    return gArgv;
}

bool HasARGV(const std::string& name)
{
    for (int i = 0; i < gArgc; ++i)
        if (MatchesOption(gArgv[i], name))
            return true;
    return false;
}

std::vector<std::string> GetValuesForARGV(const std::string& name)
{
    std::vector<std::string> values;
    for (int i = 0; i < gArgc; ++i)
    {
        if (!MatchesOption(gArgv[i], name))
            continue;
        // "-size 10 20 -x" gives "10" and "20" for "size"; a value such as "-1" would end the
        // list.
        for (int j = i + 1; j < gArgc && gArgv[j] != nullptr && gArgv[j][0] != '-'; ++j)
            values.push_back(gArgv[j]);
        break;
    }
    return values;
}

std::string GetFirstValueForARGV(const std::string& name)
{
    std::vector<std::string> values = GetValuesForARGV(name);
    return values.empty() ? std::string() : values[0];
}

bool IsBatchmode()
{
    return gIsBatchmode;
}
bool IsAutomated()
{
    return gIsAutomated;
}
bool IsHumanControllingUs()
{
    return !(gIsBatchmode || gIsAutomated);
}
