#pragma once
// A temporary library folder for the bundle cache, and a helper holding a file lock the way a
// writer in another place would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Runtime/File/File.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "tests/Support/TestFolders.h"

class CacheFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Library = testfolders::TestPath("Library");
        ASSERT_TRUE(CreateDirectory(m_Library));
        iphone::SetLibraryDirectory(m_Library);
        m_Root = AppendPathName(m_Library, "KestoCache");
    }
    void TearDown() override
    {
        ReleaseCachingManager();
        iphone::SetLibraryDirectory("");
    }
    std::string Shared(const std::string& relative = "") const
    {
        return relative.empty() ? AppendPathName(m_Root, "Shared")
                                : AppendPathName(AppendPathName(m_Root, "Shared"), relative);
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        ASSERT_TRUE(WriteBytesToFile(text.data(), static_cast<int>(text.size()), path)) << path;
    }

    std::string m_Library;
    std::string m_Root;
};

// Holds an exclusive advisory lock on a file (created when missing) until destroyed.
class HeldLock
{
public:
    explicit HeldLock(const std::string& path)
    {
        m_Fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        if (m_Fd >= 0)
            ::flock(m_Fd, LOCK_EX);
    }
    ~HeldLock()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int m_Fd;
};
