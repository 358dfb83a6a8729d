/*
 * Joins, splits and normalises paths purely as text, keeping no state between calls. The longest
 * route is FlattenRelativePathAndRemoveMountpoint: RemoveMountpoint turns backslashes into '/' and
 * cuts the volume or share part, FindSeparatedPathComponents splits the rest, and the pieces that
 * survive are joined again. The simpler functions look for '/' alone, so a path with backslashes
 * has to go through ConvertSeparatorsToKesto before it reaches them.
 */
#include "Runtime/File/PathNameUtility.h"

std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    if (aSlash && bSlash)
        return a + b.substr(1);
    if (!aSlash && !bSlash)
        return a + '/' + b;
    return a + b;
}

std::string AppendPathNameExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + '.' + extension;
}

std::string GetPathNameExtension(const std::string& path)
{
    // Scans backwards and gives up at the first '/', so a dot in a directory name is not taken:
    // "a.b/c" yields an empty string.
    for (size_t i = path.size(); i-- > 0;)
    {
        if (path[i] == '.')
            return path.substr(i + 1);
        if (path[i] == '/')
            break;
    }
    return std::string();
}

std::string DeletePathNameExtension(const std::string& path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    // A dot before the last '/' belongs to a directory: "a.b/c" has its dot at 1 and its slash at
    // 3 and comes back whole.
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > dot)
        return path;
    return path.substr(0, dot);
}

std::string GetLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DeleteLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> FindSeparatedPathComponents(const char* data, size_t length, char separator)
{
    std::vector<std::string> components;
    size_t start = 0;
    // i runs one past the data so that the last piece is closed too; testing i == length first
    // keeps data[length] from being read.
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || data[i] == separator)
        {
            if (i > start)
                components.emplace_back(data + start, i - start);
            start = i + 1;
        }
    }
    return components;
}

void ConvertSeparatorsToKesto(std::string& path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
}

namespace
{
// count times: move p just after the next '/' at or after p; stops early when there is none.
size_t SkipSeparators(const std::string& path, size_t p, int count)
{
    for (int i = 0; i < count; ++i)
    {
        size_t slash = path.find('/', p);
        if (slash == std::string::npos)
            break;
        p = slash + 1;
    }
    return p;
}

// Keeps the '/' in front of q: the rest stays rooted.
void CutAt(std::string& path, size_t q)
{
    if (q > 0)
        path.erase(0, q - 1);
}
} // namespace

std::string RemoveMountpoint(const std::string& input)
{
    std::string path = input;
    ConvertSeparatorsToKesto(path);
    if (path.compare(0, 4, "//?/") == 0)
    {
        // p starts inside the volume or server name and n is the number of names to skip.
        // "//?/C:/a" skips one, "//?/UNC/srv/share/a" skips two, and both give "/a".
        size_t p = path.compare(4, 4, "UNC/") == 0 ? 9 : 5;
        int n = path.find(':', 4) != std::string::npos ? 1 : 2;
        CutAt(path, SkipSeparators(path, p, n));
    }
    if (path.compare(0, 4, "//./") == 0)
        CutAt(path, SkipSeparators(path, 5, 1));
    if (path.compare(0, 2, "//") == 0)
        CutAt(path, SkipSeparators(path, 3, 2)); // server and share
    // Handles a plain drive, "C:/a" becoming "/a", and also "//?/C:", where no slash follows p and
    // the cut above leaves "C:".
    size_t colon = path.find(':');
    if (colon != std::string::npos)
        path.erase(0, colon + 1);
    return path;
}

std::string FlattenRelativePathAndRemoveMountpoint(const std::string& input, bool makeRelative)
{
    std::string path = RemoveMountpoint(input);
    for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//"))
        path.erase(at, 1);
    if (path.empty())
        return path;

    bool leadingSlash = path.front() == '/';
    bool trailingSlash = path.back() == '/';
    std::vector<std::string> components = FindSeparatedPathComponents(path.data(), path.size(), '/');
    std::vector<std::string> kept;
    for (std::string& component : components)
    {
        if (component == ".")
            continue;
        // "a/b/../c" drops b and gives "a/c"; "../x" stays as it is, or becomes "x" with
        // makeRelative.
        if (component == "..")
        {
            // With nothing before it to cancel (or only ".." kept), it leads the path.
            if (kept.empty() || kept.back() == "..")
            {
                if (!makeRelative)
                    kept.push_back(component);
            }
            else
                kept.pop_back();
            continue;
        }
        kept.push_back(std::move(component));
    }
    // Both "/" and "a/.." leave no component and return an empty string, without the leading
    // slash.
    if (kept.empty())
        return std::string();

    std::string result;
    if (leadingSlash && !makeRelative)
        result += '/';
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i > 0)
            result += '/';
        result += kept[i];
    }
    if (trailingSlash)
        result += '/';
    return result;
}
