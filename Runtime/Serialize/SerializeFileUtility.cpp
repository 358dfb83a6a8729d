/*
 * Resolves paths and asks the file system about regular files; failure shows in the return value
 * (false, -1 or 0 bytes), and no state is kept between calls.
 */
#include "Runtime/Serialize/SerializeFileUtility.h"

#include <cstdio>

#include "Runtime/File/File.h"
#include <sys/stat.h>
#include <unistd.h>

namespace SerializeFileUtility
{
std::string MakeAbsolutePath(const std::string& input)
{
    // The engine's current directory first (File::SetCurrentDirectory), then the process's own.
    std::string path = PathToAbsolutePath(input);
    if (!path.empty() && path[0] == '/')
        return path;
    char buffer[4096];
    // Without a current directory the path goes back still relative.
    if (::getcwd(buffer, sizeof(buffer)) == nullptr)
        return path;
    std::string result = buffer;
    if (path.empty())
        return result;
    if (result.empty() || result.back() != '/')
        result += '/';
    return result + path;
}

bool IsFileCreated(const std::string& path)
{
    struct stat st;
    // A directory exists for stat too, but gives false here.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long long GetFileLength(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return (long long)st.st_size;
}

size_t ReadFileStart(const std::string& path, void* buffer, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return 0;
    // A file shorter than size gives a smaller count, and the rest of buffer keeps its old
    // content.
    size_t got = std::fread(buffer, 1, size, f);
    std::fclose(f);
    return got;
}
} // namespace SerializeFileUtility
