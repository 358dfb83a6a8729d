/*
 * Exercises file access against real files: whole-file helpers, the File class with its position,
 * directory operations, lock detection and the application folders. The fixture gives each test a
 * folder; Path builds names inside it and WriteText fills them, after which a test acts and reads
 * the result back from disk or from the captured console. The current directory belongs to the
 * File class as a whole, not to one object, so TearDown clears it. The application folder test
 * changes settings outside the fixture and empties the persistent and cache paths itself.
 */
#include "Runtime/File/ApplicationFolders.h"
#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/File/PlatformFolders.h"
#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include "tests/Support/TestFolders.h"

namespace
{
// Files in the test's own folder.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Root = testfolders::TestFolder(); }
    // Drops the current directory, which would otherwise carry over into later tests and change
    // how they resolve relative paths.
    void TearDown() override { File::CleanupClass(); }
    std::string Path(const char* name) const { return AppendPathName(m_Root, name); }
    void WriteText(const char* name, const std::string& text)
    {
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on. The folder for name has to exist already.
        ASSERT_TRUE(WriteBytesToFile(text.data(), static_cast<int>(text.size()), Path(name)));
    }

    std::string m_Root;
};
} // namespace

TEST_F(FileTest, WriteThenReadWholeFiles)
{
    WriteText("a.txt", "hello world");
    EXPECT_TRUE(IsFileCreated(Path("a.txt")));
    EXPECT_FALSE(IsDirectoryCreated(Path("a.txt")));
    EXPECT_EQ(GetFileLength(Path("a.txt")), 11u);
    // A missing file reports length 0, so the length alone does not tell whether a file exists.
    EXPECT_EQ(GetFileLength(Path("missing")), 0u);

    std::string text = "untouched";
    EXPECT_TRUE(ReadStringFromFile(&text, Path("a.txt")));
    EXPECT_EQ(text, "hello world");
    // The marker text shows that a failed read leaves the caller's string as it was.
    text = "untouched";
    EXPECT_FALSE(ReadStringFromFile(&text, Path("missing")));
    EXPECT_EQ(text, "untouched");

    char buffer[16] = {};
    EXPECT_TRUE(ReadFromFile(Path("a.txt"), buffer, 0, 5));
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // This helper delivers the full count or fails: 12 bytes are asked of an 11-byte file.
    // File::Read, by contrast, returns a short count.
    EXPECT_FALSE(ReadFromFile(Path("a.txt"), buffer, 0, 12)); // longer than the file
    EXPECT_FALSE(ReadFromFile(Path("missing"), buffer, 0, 1));
}

TEST_F(FileTest, RelativePathsResolveAgainstTheCurrentDirectory)
{
    File::SetCurrentDirectory(m_Root);
    EXPECT_EQ(PathToAbsolutePath("x/y"), m_Root + "/x/y");
    EXPECT_EQ(PathToAbsolutePath("/abs"), "/abs");
    // Written by its path in the test folder, then looked up by bare name, which works only
    // through the current directory set above.
    WriteText("rel.bin", "12");
    EXPECT_TRUE(IsFileCreated("rel.bin"));
    // With the current directory cleared, a relative path comes back unchanged. TearDown makes the
    // same call again, so it has to bear being repeated.
    File::CleanupClass();
    EXPECT_EQ(PathToAbsolutePath("x/y"), "x/y");
    EXPECT_FALSE(IsFileCreated("rel.bin"));
}

TEST_F(FileTest, PositionTracksReadsWritesAndFailedSeeks)
{
    WriteText("data.bin", "0123456789");
    File file;
    ASSERT_TRUE(file.Open(Path("data.bin"), File::kReadWritePermission));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(file.GetPosition(), 4);
    // From offset 8 only two of the ten bytes remain.
    EXPECT_EQ(file.Read(8, buffer, 8), 2); // end of file: fewer bytes, no error
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.GetPosition(), 10);

    // A failed seek reads nothing and leaves -1; the next positioned read seeks again.
    EXPECT_EQ(file.Read(-5, buffer, 2), 0);
    EXPECT_EQ(file.GetPosition(), -1);
    // The position is -1 after the failed seek and the request is -1 too. The read must not take
    // that match as being in place already and skip the seek.
    EXPECT_EQ(file.Read(-1, buffer, 2), 0);
    EXPECT_EQ(file.Read(2, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(file.GetPosition(), 5);

    // Switching from reading to writing at the same position.
    EXPECT_TRUE(file.Write(5, "AB", 2));
    // The write replaced "56", so the file now holds 01234AB789 and the next read continues at 7
    // with "789".
    EXPECT_EQ(file.GetPosition(), 7);
    EXPECT_EQ(file.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // A failed seek stops a write as it stops a read; the text read back at the end shows that no
    // "Z" got in.
    EXPECT_FALSE(file.Write(-3, "Z", 1));
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetPath(), "");

    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, Path("data.bin")));
    EXPECT_EQ(text, "01234AB789");
}

TEST_F(FileTest, AppendStartsAtTheEnd)
{
    WriteText("log.txt", "abc");
    File file;
    ASSERT_TRUE(file.Open(Path("log.txt"), File::kAppendPermission));
    // The position counts from the start of the file, so it is 3 at once and not 0.
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_TRUE(file.Write("de", 2));
    EXPECT_EQ(file.GetPosition(), 5);
    // Closed before reading back, so that the written bytes are in the file by then.
    file.Close();
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, Path("log.txt")));
    EXPECT_EQ(text, "abcde");
}

TEST_F(FileTest, AccessWithoutAnOpenFileIsReported)
{
    ConsoleCapture console;
    File file;
    char buffer[4];
    // Both forms, with and without an offset, are tried for reading and for writing, hence the
    // counts of 2. A read returns 0 here just as it can at the end of a file, so only the message
    // tells the two apart.
    EXPECT_EQ(file.Read(buffer, 4), 0);
    EXPECT_EQ(file.Read(0, buffer, 4), 0);
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Write(0, "x", 1));
    EXPECT_EQ(console.Count("Reading failed because the file was not opened"), 2);
    EXPECT_EQ(console.Count("Writing failed because the file was not opened"), 2);
}

TEST_F(FileTest, FailedOpenIsReportedUnlessSilent)
{
    // The folder "nothing" does not exist either, so the open has to fail.
    std::string missing = Path("nothing/here.bin");
    {
        ConsoleCapture console;
        File file;
        EXPECT_FALSE(file.Open(missing, File::kReadPermission));
        EXPECT_EQ(console.Count("Failed to open file at path: " + missing), 1);
        EXPECT_FALSE(file.IsOpen());
    }
    {
        // A new scope gives the silent open a capture of its own, so the message from the first
        // block cannot show up in it.
        ConsoleCapture console;
        File file;
        EXPECT_FALSE(file.Open(missing, File::kReadPermission, File::kSilentReturnOnOpenFail));
        EXPECT_EQ(console.Text(), "");
    }
}

// Five attempts, 0.2 s apart: the only slow test of this suite.
TEST_F(FileTest, RetriedOpenTakesAboutFourPausesAndLogsOnce)
{
    ConsoleCapture console;
    File file;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open(Path("missing.bin"), File::kReadPermission, File::kRetryOnOpenFail));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five attempts have four pauses between them, 4 * 0.2 = 0.8 s; the bound sits slightly lower
    // to allow for timer rounding. There is no upper bound, so a busy machine does not fail the
    // test.
    EXPECT_GE(elapsed, 0.79);
    EXPECT_EQ(console.Count("Failed to open file at path: "), 1);
}

TEST_F(FileTest, CreateDirectoryRecursive)
{
    std::string nested = Path("one/two/three");
    EXPECT_TRUE(CreateDirectory(Path("one")));
    EXPECT_TRUE(CreateDirectory(Path("one"))); // already there
    EXPECT_TRUE(CreateDirectoryRecursive(nested));
    EXPECT_TRUE(IsDirectoryCreated(Path("one/two")));
    EXPECT_TRUE(IsDirectoryCreated(nested));
    // Creating a path that is already complete counts as success.
    EXPECT_TRUE(CreateDirectoryRecursive(nested));

    // A regular file in the way stops the creation.
    WriteText("blocked", "x");
    EXPECT_FALSE(CreateDirectoryRecursive(Path("blocked/two/three")));
    EXPECT_FALSE(CreateDirectory(Path("blocked")));
    // Something already exists at this path, but it is a file, and only an existing directory
    // counts as success.
    EXPECT_FALSE(CreateDirectoryRecursive(Path("blocked")));
    EXPECT_FALSE(CreateDirectoryRecursive("no-slash-and-no-parent"));
}

// The rows mark the edges of each rule. "CVS" in either case must be the whole name, so "cvsroot"
// stays; ".tmp" must be the ending with its dot, so "tmp" and "file.tmpl" stay.
TEST(File, ShouldIgnoreFile)
{
    struct Case
    {
        const char* name;
        bool ignored;
    } cases[] = {
        {"", true},         {".hidden", true},    {"CVS", true},       {"cvs", true},
        {"backup~", true},  {"x.TMP", true},      {".tmp", true},      {"tmp", false},
        {"cvsroot", false}, {"file.tmpl", false}, {"data.bin", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldIgnoreFile(c.name, strlen(c.name)), c.ignored) << '"' << c.name << '"';
}

TEST_F(FileTest, FolderContentsDeleteAndMove)
{
    ASSERT_TRUE(CreateDirectoryRecursive(Path("tree/sub")));
    WriteText("tree/a.txt", "a");
    WriteText("tree/.hidden", "h");
    WriteText("tree/b.tmp", "t");
    WriteText("tree/sub/c.txt", "c");
    ASSERT_EQ(symlink(Path("tree/sub").c_str(), Path("link").c_str()), 0);

    std::set<std::string> names;
    EXPECT_TRUE(GetFolderContentsAtPath(Path("tree"), names));
    // The listing gives full paths, includes folders but does not enter them, and leaves out
    // ignored names such as .hidden and b.tmp.
    EXPECT_EQ(names, (std::set<std::string>{Path("tree/a.txt"), Path("tree/sub")}));
    EXPECT_FALSE(GetFolderContentsAtPath(Path("absent"), names));

    EXPECT_TRUE(MoveFileOrDirectory(Path("tree/a.txt"), Path("moved.txt")));
    EXPECT_TRUE(IsFileCreated(Path("moved.txt")));

    // Deleting a symbolic link removes the link, not what it points to.
    EXPECT_TRUE(DeleteFileOrDirectory(Path("link")));
    // Had the deletion followed the link, this file would be gone.
    EXPECT_TRUE(IsFileCreated(Path("tree/sub/c.txt")));

    // The folder still holds .hidden and b.tmp, which the listing above skips, so deletion cannot
    // rely on that filtered listing.
    EXPECT_TRUE(DeleteFileOrDirectory(Path("tree")));
    EXPECT_FALSE(IsDirectoryCreated(Path("tree")));
    // Deleting something that is not there is reported as a failure, and so is an empty path.
    EXPECT_FALSE(DeleteFileOrDirectory(Path("tree")));
    EXPECT_FALSE(DeleteFileOrDirectory(""));
}

TEST_F(FileTest, InUseWhileAnotherHandleHoldsAnExclusiveLock)
{
    ASSERT_TRUE(CreateDirectoryRecursive(Path("dir/inner")));
    WriteText("dir/inner/locked.bin", "x");
    WriteText("dir/free.bin", "y");
    EXPECT_FALSE(IsFileOrDirectoryInUse(Path("dir/inner/locked.bin")));
    EXPECT_FALSE(IsFileOrDirectoryInUse(Path("dir")));

    int fd = open(Path("dir/inner/locked.bin").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so a second open of the same file
    // conflicts even within this process. LOCK_NB makes the call fail instead of waiting if the
    // lock is taken.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileOrDirectoryInUse(Path("dir/inner/locked.bin")));
    // The locked file lies two levels down, so the check has to descend through the whole tree.
    EXPECT_TRUE(IsFileOrDirectoryInUse(Path("dir")));
    EXPECT_FALSE(IsFileOrDirectoryInUse(Path("dir/free.bin")));
    // Closing the only descriptor of this open file releases its lock.
    close(fd);
    EXPECT_FALSE(IsFileOrDirectoryInUse(Path("dir")));
    EXPECT_FALSE(IsFileOrDirectoryInUse(Path("absent")));
}

TEST_F(FileTest, ApplicationFolders)
{
    SetApplicationFolder("/app/Kesto.app");
    EXPECT_EQ(GetAppDataPath(), "/app/Kesto.app/Data");

    systeminfo::SetPersistentDataPath("");
    EXPECT_EQ(GetPersistentDataPathApplicationSpecific(), "");
    systeminfo::SetPersistentDataPath(Path("Documents/deep"));
    EXPECT_EQ(GetPersistentDataPathApplicationSpecific(), Path("Documents/deep"));
    // Asking for the path also creates the folder, including the missing parent "Documents".
    EXPECT_TRUE(IsDirectoryCreated(Path("Documents/deep")));

    // A regular file takes the place of the parent, so the folder cannot be created and the getter
    // returns an empty path.
    WriteText("Caches", "a file where the folder should be");
    systeminfo::SetTemporaryCachePath(Path("Caches/kesto"));
    EXPECT_EQ(GetTemporaryCachePathApplicationSpecific(), "");
    systeminfo::SetTemporaryCachePath(Path("Library/Caches"));
    EXPECT_EQ(GetTemporaryCachePathApplicationSpecific(), Path("Library/Caches"));

    // TearDown does not reset these two paths, so they are emptied here; otherwise they would keep
    // pointing into this test's folder.
    systeminfo::SetPersistentDataPath("");
    systeminfo::SetTemporaryCachePath("");
}
