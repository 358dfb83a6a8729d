// codecgen --out <folder> [--commands <file>] [--include-prefix <path/>] <family.codec>...
// Writes the generated files into the folder (a file whose text is unchanged is left alone, so
// its dependants do not rebuild) and exits with 1, listing every refusal, when a description is
// refused.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/codecgen/CodecGen.h"

namespace
{
// Returns false only when the file cannot be opened; an empty file succeeds with empty text.
// Binary mode keeps the bytes as they are on disk, which the unchanged test in main compares.
bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    codecgen::Options options;
    std::string outFolder;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // An option takes the next argument as its value. As the last argument it has none, so it
        // falls through and is read as a family path: a trailing "--out" ends in "cannot read
        // --out".
        if ((a == "--out" || a == "--commands" || a == "--include-prefix") && i + 1 < argc)
        {
            const std::string v = argv[++i];
            if (a == "--out")
                outFolder = v;
            else if (a == "--include-prefix")
                options.headerIncludePrefix = v;
            else if (!ReadFile(v, options.commandsText))
            {
                std::fprintf(stderr, "codecgen: cannot read %s\n", v.c_str());
                return 1;
            }
            continue;
        }
        codecgen::Input in{a, {}};
        if (!ReadFile(a, in.text))
        {
            std::fprintf(stderr, "codecgen: cannot read %s\n", a.c_str());
            return 1;
        }
        options.families.push_back(std::move(in));
    }
    // Tested after the loop because the options may come in any order, even after the families.
    if (outFolder.empty())
    {
        std::fprintf(stderr, "usage: codecgen --out <folder> [--commands <file>] <family.codec>...\n");
        return 1;
    }
    std::vector<codecgen::Output> outputs;
    std::vector<std::string> errors;
    // Outputs are built in memory first, so a refusal returns before any file in the folder is
    // touched.
    if (!codecgen::Generate(options, outputs, errors))
    {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    for (const codecgen::Output& o : outputs)
    {
        const std::string path = outFolder + "/" + o.name;
        std::string old;
        // A file that does not exist yet fails the read and so gets written.
        if (ReadFile(path, old) && old == o.text)
            continue;
        // The stream creates no folders, so outFolder must already exist.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << o.text;
        if (!out)
        {
            std::fprintf(stderr, "codecgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
