#pragma once
// The running benchmark program's own folder: made fresh ("kesto-bench-XXXXXX") under the
// temporary directory on first use and removed with everything in it when the program exits, so
// what a benchmark writes never outlives it and two runs at once never share a name.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h> // mkdtemp

namespace benchfolder
{
inline const std::string& Folder()
{
    struct Owned
    {
        std::string path;
        Owned()
        {
            std::error_code ec;
            std::filesystem::path parent = std::filesystem::temp_directory_path(ec);
            if (ec)
                parent = "/tmp";
            path = (parent / "kesto-bench-XXXXXX").string();
            if (::mkdtemp(path.data()) == nullptr)
            {
                std::fprintf(stderr, "benchmark: cannot make a temporary folder in %s\n", parent.c_str());
                std::abort();
            }
        }
        ~Owned()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Owned owned;
    return owned.path;
}

// A path inside the program's folder.
inline std::string Path(const std::string& name)
{
    return Folder() + "/" + name;
}
} // namespace benchfolder
