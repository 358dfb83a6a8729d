// Fuzz target: the command line as the player's start-up hands it to the engine. Input: the
// arguments separated by NUL bytes.
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Utilities/Argv.h"
#include "fuzz/Common/FuzzTarget.h"

// Cuts the input at its NUL bytes into an argument list, installs it through SetupArgv, queries it
// by its own options and some fixed names, then installs an empty command line.
void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1, "player");
    const char* text = reinterpret_cast<const char*>(data);
    // The bound is inclusive, so an empty input or a trailing NUL still yields a last, empty
    // argument: "a" plus NUL gives "a" at 0 and "" at 2.
    for (size_t at = 0; at <= size;)
    {
        const void* nul = std::memchr(text + at, 0, size - at);
        const size_t end = nul ? size_t(static_cast<const char*>(nul) - text) : size;
        arguments.emplace_back(text + at, end - at);
        at = end + 1;
    }
    std::vector<const char*> argv;
    // Pointers are taken only once the list is complete, because growing it could move the
    // strings.
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    SetupArgv(int(arguments.size()), argv.data());
    for (const std::string& argument : arguments)
        if (argument.size() > 1 && argument[0] == '-')
        {
            HasARGV(argument.substr(1));
            GetValuesForARGV(argument.substr(1));
            GetFirstValueForARGV(argument.substr(1));
        }
    HasARGV("batchmode");
    GetValuesForARGV("");
    IsBatchmode();
    IsAutomated();
    IsHumanControllingUs();
    SetupArgv(0, nullptr);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs; splitting the literals stops a NUL escape from
    // absorbing the digits after it as octal.
    const std::string lines[] = {
        "-batchmode"s,
        "-automated\0-logFile\0out.log\0-BATCHMODE"s,
        "-screen-width\0"
        "1024\0-screen-height\0"
        "768"s,
        "--\0-\0\0-x"s,
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::string& line : lines)
        seeds.emplace_back(line.begin(), line.end());
    return seeds;
}
