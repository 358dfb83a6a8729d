/*
 * Checks the path helpers as pure functions from text to text, with tables of literal inputs and
 * expected results. Each table row goes through the helper under test, and where two helpers split
 * a path, both halves are checked on the same row. A failing row prints its input path, so it can
 * be found without a debugger.
 */
#include "Runtime/File/PathNameUtility.h"

#include <gtest/gtest.h>

// An empty side adds no separator: "" with "b/c" stays relative instead of becoming "/b/c".
TEST(PathNameUtility, AppendPathNameJoinsWithExactlyOneSlash)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"},      {"", "b/c", "b/c"},
        {"a/b", "", "a/b"},  {"", "", ""},      {"/", "/x", "/x"},  {"a//", "//b", "a///b"}, // only one slash is
                                                                                             // dropped at the seam
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendPathName(c.a, c.b), c.joined) << '"' << c.a << "\" + \"" << c.b << '"';
}

// The extension starts after the last '.' of the last component. "file." has an empty extension
// but still loses its dot, so removing and re-appending an extension need not restore the path.
TEST(PathNameUtility, Extensions)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* withoutExtension;
    } cases[] = {
        {"dir/file.txt", "txt", "dir/file"},
        {"dir.d/file", "", "dir.d/file"}, // the only '.' is in a directory name
        {"a/b.tar.gz", "gz", "a/b.tar"},
        {"file", "", "file"},
        {"file.", "", "file"},
        {".hidden", "hidden", ""},
        {"A/B.PNG", "PNG", "A/B"}, // letter case is kept
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetPathNameExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(DeletePathNameExtension(c.path), c.withoutExtension) << c.path;
    }
    EXPECT_EQ(AppendPathNameExtension("a/b", "png"), "a/b.png");
    // An empty extension adds no trailing dot.
    EXPECT_EQ(AppendPathNameExtension("a/b", ""), "a/b");
}

// A trailing slash means an empty last component, and "/top" leaves "" rather than "/", so the
// root is not kept.
TEST(PathNameUtility, LastComponent)
{
    struct Case
    {
        const char* path;
        const char* last;
        const char* rest;
    } cases[] = {
        {"a/b/c", "c", "a/b"}, {"name", "name", ""}, {"a/b/", "", "a/b"}, {"/top", "top", ""}, {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.last) << c.path;
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.rest) << c.path;
    }
}

TEST(PathNameUtility, SeparatedComponentsSkipEmptyPieces)
{
    const char text[] = "//a/bc///d/";
    // sizeof counts the terminating NUL, hence the - 1.
    EXPECT_EQ(FindSeparatedPathComponents(text, sizeof(text) - 1, '/'), (std::vector<std::string>{"a", "bc", "d"}));
    EXPECT_EQ(FindSeparatedPathComponents("a;b", 3, ';'), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(FindSeparatedPathComponents("", 0, '/').empty());
    // Only length characters are looked at.
    EXPECT_EQ(FindSeparatedPathComponents("ab/cd", 4, '/'), (std::vector<std::string>{"ab", "c"}));
}

// The separator after the prefix stays, so a stripped path remains absolute. Server and share
// names both belong to the prefix.
TEST(PathNameUtility, RemoveMountpoint)
{
    struct Case
    {
        const char* path;
        const char* result;
    } cases[] = {
        {"C:\\a\\b", "/a/b"},
        {"\\\\server\\share\\dir\\file", "/dir/file"},
        {"\\\\?\\C:\\dir\\file", "/dir/file"},
        {"\\\\?\\UNC\\server\\share\\dir", "/dir"},
        {"\\\\.\\PhysicalDrive0\\x", "/x"},
        {"relative/path", "relative/path"},
        {"/abs/path", "/abs/path"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveMountpoint(c.path), c.result) << c.path;
}

// With makeRelative, a ".." that has nothing left to cancel is dropped: in "a/../../b" the first
// removes "a", the second vanishes, leaving "b". Without it, leading ".." pieces stay.
TEST(PathNameUtility, FlattenRelativePathAndRemoveMountpoint)
{
    struct Case
    {
        const char* path;
        bool makeRelative;
        const char* flat;
    } cases[] = {
        {"C:\\a\\..\\b\\.\\c/", true, "b/c/"},
        {"a/./b", true, "a/b"},
        {"a/b/../c", true, "a/c"},
        {"../a/b", true, "a/b"},
        {"../a/b", false, "../a/b"},
        {"/a/b/", true, "a/b/"},
        {"/a/b/", false, "/a/b/"},
        {"a//b", false, "a/b"},
        {"a/..", true, ""},
        {"./", true, ""},
        {"", true, ""},
        {"a/../../b", true, "b"},
        {"../../x", false, "../../x"},
        {"A/./B.TXT", false, "A/B.TXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlattenRelativePathAndRemoveMountpoint(c.path, c.makeRelative), c.flat)
            << '"' << c.path << "\" makeRelative=" << c.makeRelative;
}

// A drive prefix with backslash separators comes out as the relative path with '/' separators.
TEST(PathNameUtility, FlattenDrivePathWithBackslashesToRelative)
{
    EXPECT_EQ(FlattenRelativePathAndRemoveMountpoint("C:\\a\\..\\b\\.\\c/", true), "b/c/");
}
